// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three- and four-note chord exercises and their quick answer boxes, booted through the real
// start-up.
#include <string>
#include <vector>

#include "exercise/chords.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "score/counters.h"
#include "settings/settings_record.h"

namespace {

namespace sim = platform::sim;
using exercise::question;
using sessiondriver::clickKey;
using sessiondriver::noteOff;
using sessiondriver::noteOn;
using sessiondriver::Sent;
using sessiondriver::sentSince;

// Drives the two chord topics through the simulated window, clock and MIDI output. kChordRows
// states for each settings flag which intervals must be asked and which quick button names them;
// enableOnly() sets flags from such rows, start() opens the topic and copies the question's notes,
// and the tests answer by piano key or quick button. Results are read from the score counters, the
// module's state, the message boxes and the MIDI events sent. The settings must be in place before
// start(), and end() closes the module again.
constexpr int kChords3 = 3;
constexpr int kChords4 = 4;

// One row per chord the settings can enable: where its flag is, the intervals it is built of
// from the bass up, and the quick answer button that names it.
struct ChordRow {
    int topic;
    int typeIndex;  // -1: augmented (three notes) or diminished seventh (four notes)
    // In semitones between neighbouring notes: {4, 3} on a bass of 1 gives the notes 1, 5 and 8.
    std::vector<int> shape;
    // The inversions of one chord share a button, since it names the kind of chord and not its
    // position.
    int button;
};
// GoogleTest finds this overload by the argument's type and uses it to describe the row when a
// parameterised test fails.
void PrintTo(const ChordRow& c, std::ostream* os) {
    *os << "topic " << c.topic << ", flag " << c.typeIndex;
}

// In the order in which each topic's chords are entered.
const std::vector<ChordRow> kChordRows = {
    {kChords3, 0, {4, 3}, 2201},     {kChords3, 1, {3, 5}, 2201},
    {kChords3, 2, {5, 4}, 2201},     {kChords3, 3, {3, 4}, 2202},
    {kChords3, 4, {4, 5}, 2202},     {kChords3, 5, {5, 3}, 2202},
    {kChords3, 6, {3, 3}, 2203},     {kChords3, 7, {3, 6}, 2203},
    {kChords3, 8, {6, 3}, 2203},     {kChords3, -1, {4, 4}, 2204},
    {kChords4, 8, {4, 3, 3}, 2113},  {kChords4, 9, {3, 3, 2}, 2113},
    {kChords4, 10, {3, 2, 4}, 2113}, {kChords4, 11, {2, 4, 3}, 2113},
    {kChords4, 0, {4, 3, 4}, 2114},  {kChords4, 1, {3, 4, 1}, 2114},
    {kChords4, 2, {4, 1, 4}, 2114},  {kChords4, 3, {1, 4, 3}, 2114},
    {kChords4, 4, {3, 4, 3}, 2115},  {kChords4, 5, {4, 3, 2}, 2115},
    {kChords4, 6, {3, 2, 3}, 2115},  {kChords4, 7, {2, 3, 4}, 2115},
    {kChords4, 12, {3, 3, 4}, 2117}, {kChords4, 13, {3, 4, 2}, 2117},
    {kChords4, 14, {4, 2, 3}, 2117}, {kChords4, 15, {2, 3, 3}, 2117},
    {kChords4, -1, {3, 3, 3}, 2116},
};

class ChordsTest : public testsupport::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        settings::SettingsRecord& s = settings::record;
        s.chords3Reference = s.chords4Reference = 0;
        s.chords3Duration = s.chords4Duration = 200;
        s.chords3TimedTest = s.chords4TimedTest = 0;
        s.chords3Quick = s.chords4Quick = 1;
        // Every test starts with no chord enabled and has to switch on its own; NoChordTest relies
        // on this empty state.
        enableOnly({});
        // Drops what the start-up sent, so that index 0 in sentSince() is the first note of the
        // first chord.
        sim::clearSentMidi();
    }
    // Clears every chord flag of both topics, then sets the rows given.
    static void enableOnly(const std::vector<ChordRow>& rows) {
        settings::SettingsRecord& s = settings::record;
        for (auto& f : s.chords3Types)
            f = 0;
        for (auto& f : s.chords4Types)
            f = 0;
        s.chords3Augmented = s.chords4DiminishedSeventh = 0;
        for (const ChordRow& r : rows)
            flag(r) = 1;
    }
    // The augmented triad and the diminished seventh have fields of their own outside the type
    // arrays. Index -1 selects those fields and must not reach the arrays.
    static std::int16_t& flag(const ChordRow& r) {
        settings::SettingsRecord& s = settings::record;
        if (r.topic == kChords3)
            return r.typeIndex < 0 ? s.chords3Augmented : s.chords3Types[r.typeIndex];
        return r.typeIndex < 0 ? s.chords4DiminishedSeventh : s.chords4Types[r.typeIndex];
    }
    // Keeps the order of kChordRows, which the test of the entry order compares against position
    // by position.
    static std::vector<ChordRow> rowsOf(int topic) {
        std::vector<ChordRow> out;
        for (const ChordRow& r : kChordRows)
            if (r.topic == topic)
                out.push_back(r);
        return out;
    }

    void start(int t) {
        topic = t;
        n = t == kChords3 ? 3 : 4;
        // The topic buttons are numbered from 1024, so topic 3 is button 1027 and topic 4 is
        // button 1028.
        sim::click(child(1024 + t));
        sim::pump();
        ASSERT_NE(exercise::host.currentModule, nullptr);
        t0 = sim::now();
        // A copy, because the question is overwritten when the next chord is asked while the tests
        // still compare against this one.
        notes.assign(question.questionNotes, question.questionNotes + n);
    }
    void end() {
        sim::click(child(1031));
        sim::pump();
        EXPECT_EQ(exercise::host.currentModule, nullptr);
    }
    // Gives 0 while no quick box is open, which pressQuick() turns into a failure instead of a
    // click on nothing.
    platform::Hwnd quickButton(int id) const {
        return shell::quickBox ? platform::getDlgItem(shell::quickBox, id) : 0;
    }
    void pressQuick(int id) {
        ASSERT_NE(quickButton(id), 0u);
        ASSERT_TRUE(platform::isWindowEnabled(quickButton(id))) << id;
        sim::click(quickButton(id));
    }
    // Reads the question as it stands now, not the copy in `notes`: 1, 5, 8 gives {4, 3}.
    std::vector<int> intervals() const {
        std::vector<int> out;
        for (int i = 1; i < n; ++i)
            out.push_back(question.questionNotes[i] - question.questionNotes[i - 1]);
        return out;
    }
    std::int16_t moduleState() const {
        return topic == kChords3 ? exercise::chords3Module.state : exercise::chords4Module.state;
    }
    // Depends on start() having set the topic; before that the index is 0.
    const score::ScoreCounters& counters() const { return score::counters[topic]; }
    int answeredCount() const {
        int count = 0;
        for (int i = 0; i < n; ++i)
            count += question.answered[i];
        return count;
    }

    int topic = 0, n = 0;
    std::uint32_t t0 = 0;
    std::vector<int> notes;
};

TEST_F(ChordsTest, OnlyMajorFundamentalAsksRootPositionMajorChordsNamedByMaj) {
    enableOnly({kChordRows[0]});
    start(kChords3);
    EXPECT_EQ(sim::findDialog(resources::DLG_QUICK_CHORDS3), shell::quickBox);
    for (int id = 2201; id <= 2204; ++id)
        EXPECT_EQ(platform::isWindowEnabled(quickButton(id)), id == 2201) << id;
    // The chord sounds at once, all three notes together, for the chord duration.
    EXPECT_EQ(sentSince(0),
              (std::vector<Sent>{
                  {noteOn(notes[0]), t0}, {noteOn(notes[0] + 4), t0}, {noteOn(notes[0] + 7), t0}}));
    // The chord duration of 200 from SetUp() comes out as a timer of 2000 on the simulated clock.
    EXPECT_EQ(sessiondriver::questionTimersSince(t0).front().second, 2000u);
    for (int q = 0; q < 30; ++q) {
        ASSERT_EQ(intervals(), (std::vector<int>{4, 3})) << "question " << q;
        ASSERT_GE(question.questionNotes[0], 1);
        ASSERT_LE(question.questionNotes[0], 13);
        pressQuick(2201);
        ASSERT_EQ(counters().notes, q + 1);
        ASSERT_EQ(counters().hits, q + 1);
        EXPECT_EQ(answeredCount(), 3);
        EXPECT_EQ(moduleState(), exercise::STATE_PAUSE);
        // Lets the pause run out so that the next round finds a new question; the counters then
        // grow by one note and one hit per round.
        sim::advance(1000);
    }
    EXPECT_TRUE(sim::messageBoxes().empty());
    end();
    EXPECT_EQ(shell::quickBox, 0u);
}

TEST_F(ChordsTest, ClickedNotesInAnyOrderCompleteTheChord) {
    enableOnly(rowsOf(kChords4));
    start(kChords4);
    sim::advance(500);
    for (int i : {2, 0, 3, 1})
        clickKey(notes[i]);
    EXPECT_EQ(counters().notes, 4);
    EXPECT_EQ(counters().hits, 4);
    EXPECT_EQ(moduleState(), exercise::STATE_PAUSE);
    EXPECT_TRUE(sim::messageBoxes().empty());
    // Every note stops with the last right key.
    const auto sent = sentSince(4);
    // The first four events are the chord's note-ons and are skipped. The four left are its
    // note-offs, so the clicks sent nothing of their own. They come at 500, before the 2000 of the
    // chord's duration is over, because the answer cuts the chord short.
    ASSERT_EQ(sent.size(), 4u);
    for (const Sent& s : sent)
        EXPECT_EQ(s.time, t0 + 500);
    end();
}

class ChordRowTest : public ChordsTest, public ::testing::WithParamInterface<ChordRow> {};

// Runs once for each row of kChordRows. With a single flag set the random choice has one outcome,
// so the shape and the button can be compared exactly.
TEST_P(ChordRowTest, EachFlagAsksItsChordAndEnablesItsButton) {
    const ChordRow& row = GetParam();
    enableOnly({row});
    start(row.topic);
    EXPECT_EQ(intervals(), row.shape);
    EXPECT_LE(question.questionNotes[n - 1], 24);
    EXPECT_EQ(exercise::chordButton(row.topic), row.button);
    // The button ranges of the two boxes. For the four-note row {4, 3, 4}, 2114 must be enabled
    // while 2113 and 2115 to 2117 are disabled.
    const int first = row.topic == kChords3 ? 2201 : 2113;
    const int last = row.topic == kChords3 ? 2204 : 2117;
    for (int id = first; id <= last; ++id)
        EXPECT_EQ(platform::isWindowEnabled(quickButton(id)), id == row.button) << id;
    pressQuick(row.button);
    EXPECT_EQ(counters().hits, 1);
    EXPECT_TRUE(sim::messageBoxes().empty());
    end();
}

INSTANTIATE_TEST_SUITE_P(Chords, ChordRowTest, ::testing::ValuesIn(kChordRows));

TEST_F(ChordsTest, EveryEnabledChordIsEnteredInTheTablesOrder) {
    for (int t : {kChords3, kChords4}) {
        const std::vector<ChordRow> rows = rowsOf(t);
        enableOnly(rows);
        // The return value is the number of entries filled: 10 for the three-note chords and 17
        // for the four-note chords when all are enabled.
        ASSERT_EQ(exercise::buildChordShapes(t), static_cast<int>(rows.size()));
        // The random number k picks entry k mod count: with all of them, the dominant sevenths
        // come first among the four-note chords although the settings list them third.
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const exercise::ChordShape& s = exercise::chordShapes[k];
            // A three-note chord has two intervals, so `upper` is compared for four notes only.
            std::vector<int> shape = {s.lower, s.middle};
            if (t == kChords4)
                shape.push_back(s.upper);
            EXPECT_EQ(shape, rows[k].shape) << "topic " << t << ", entry " << k;
        }
    }
}

struct QuickAfterClicksCase {
    int clicked;  // notes clicked before the quick answer; 4: the chord is complete (the pause)
};
void PrintTo(const QuickAfterClicksCase& c, std::ostream* os) {
    *os << c.clicked << " notes clicked";
}
class QuickAfterClicksTest : public ChordsTest,
                             public ::testing::WithParamInterface<QuickAfterClicksCase> {};

TEST_P(QuickAfterClicksTest, AQuickAnswerCountsOneNoteWhateverWasClickedBefore) {
    enableOnly(rowsOf(kChords4));
    start(kChords4);
    const int clicked = GetParam().clicked;
    // Starts at the second note and wraps round: three clicks take notes 1, 2 and 3 and leave the
    // bass open, and the fourth click takes note 0.
    for (int i = 0; i < clicked; ++i)
        clickKey(notes[(i + 1) % 4]);  // not in the chord's order
    ASSERT_EQ(counters().notes, clicked);
    pressQuick(exercise::chordButton(kChords4));
    // The quick answer adds one note and one hit however many notes were still open: two clicks
    // before it give 3 and 3. After four clicks the chord is already complete and the module
    // pauses, yet the answer still counts, giving 5 and 5.
    EXPECT_EQ(counters().notes, clicked + 1);
    EXPECT_EQ(counters().hits, clicked + 1);
    EXPECT_EQ(answeredCount(), 4);
    EXPECT_EQ(moduleState(), exercise::STATE_PAUSE);
    EXPECT_TRUE(sim::messageBoxes().empty());
    end();
}

INSTANTIATE_TEST_SUITE_P(Clicks, QuickAfterClicksTest,
                         ::testing::Values(QuickAfterClicksCase{0}, QuickAfterClicksCase{2},
                                           QuickAfterClicksCase{3}, QuickAfterClicksCase{4}));

TEST_F(ChordsTest, AWrongQuickAnswerThenNoNamesTheChordAndGoesOn) {
    // Two kinds, so that one button is always wrong.
    enableOnly({kChordRows[10], kChordRows[18]});  // dominant and minor seventh, fundamental
    start(kChords4);
    // Which of the two chords is asked is random, so the module is consulted for the right button.
    // The wrong one is the other enabled button, since pressQuick() refuses a disabled one.
    const int right = exercise::chordButton(kChords4);
    const int wrong = right == 2113 ? 2115 : 2113;
    // The replies are queued before the click because the boxes open while it is being handled.
    // They are used in order: No to the retry, then OK to the box that names the chord.
    sim::answerMessageBox(platform::IDNO);
    sim::answerMessageBox(platform::IDOK);
    pressQuick(wrong);
    ASSERT_EQ(sim::messageBoxes().size(), 2u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Wrong chord, retry?");
    EXPECT_EQ(sim::messageBoxes()[1].text,
              right == 2113 ? "Dominant 7th. chord" : "Minor 7th. chord");
    // The failed chord counts as one note asked without a hit. Retry stays 0 because it counts
    // only a Yes.
    EXPECT_EQ(counters().notes, 1);
    EXPECT_EQ(counters().hits, 0);
    EXPECT_EQ(counters().retry, 0);
    EXPECT_EQ(answeredCount(), 4);  // the whole chord shown on the piano
    EXPECT_EQ(moduleState(), exercise::STATE_PAUSE);
    // Not played again: the notes stop, a second of silence, the next chord.
    sim::advance(1000);
    const auto sent = sentSince(0);
    // Four note-ons and four note-offs at t0, as the clock has not moved before the answer, then
    // four note-ons of the next chord 1000 later.
    ASSERT_EQ(sent.size(), 12u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sent[static_cast<std::size_t>(i)], (Sent{noteOn(notes[i]), t0}));
        EXPECT_EQ(sent[static_cast<std::size_t>(4 + i)], (Sent{noteOff(notes[i]), t0}));
        EXPECT_EQ(sent[static_cast<std::size_t>(8 + i)].time, t0 + 1000);
    }
    end();
}

TEST_F(ChordsTest, AWrongQuickAnswerThenYesCountsARetryAndPlaysTheChordAgain) {
    enableOnly({kChordRows[0], kChordRows[3]});  // major and minor, fundamental
    start(kChords3);
    // Moves the clock away from t0 so that the replay's events can be told from those of the first
    // playing.
    sim::advance(300);
    const int right = exercise::chordButton(kChords3);
    sim::answerMessageBox(platform::IDYES);
    pressQuick(right == 2201 ? 2202 : 2201);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(counters().retry, 1);
    // A retried answer is not scored yet; the note is counted only when the chord is finally
    // named, which then gives one note and one hit.
    EXPECT_EQ(counters().notes, 0);
    EXPECT_EQ(answeredCount(), 0);
    // Skips the three note-ons of the first playing. The old notes must stop before the same ones
    // start again.
    EXPECT_EQ(sentSince(3), (std::vector<Sent>{{noteOff(notes[0]), t0 + 300},
                                               {noteOff(notes[1]), t0 + 300},
                                               {noteOff(notes[2]), t0 + 300},
                                               {noteOn(notes[0]), t0 + 300},
                                               {noteOn(notes[1]), t0 + 300},
                                               {noteOn(notes[2]), t0 + 300}}));
    pressQuick(right);  // the same chord is still the question
    EXPECT_EQ(counters().notes, 1);
    EXPECT_EQ(counters().hits, 1);
    end();
}

TEST_F(ChordsTest, AWrongClickAsksForTheNoteNotTheChord) {
    enableOnly({kChordRows[0]});
    start(kChords3);
    sim::answerMessageBox(platform::IDNO);
    // The chord's intervals are 4 and 3, so one semitone above the bass is not one of its notes.
    clickKey(notes[0] + 1);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Wrong note, retry?");
    end();
}

// After No the chord is played again with every note shown; naming it then is still right.
TEST_F(ChordsTest, ARightQuickAnswerDuringTheFullyShownReplayIsRight) {
    enableOnly({kChordRows[0]});
    settings::record.chords3Reference = 1;
    start(kChords3);
    clickKey(notes[1]);
    sim::answerMessageBox(platform::IDNO);
    clickKey(notes[0] + 1);  // wrong; No shows the last note
    // Only one note was clicked correctly; the No filled in the others, so all three count as
    // answered while the replay is still running.
    ASSERT_EQ(answeredCount(), 3);
    ASSERT_EQ(moduleState(), exercise::STATE_PLAYING);
    pressQuick(2201);
    EXPECT_EQ(sim::messageBoxes().size(), 1u);  // only the wrong note's prompt
    // The right click gives 1 note and 1 hit, the wrong one makes it 2 and 1, and the quick answer
    // 3 and 2.
    EXPECT_EQ(counters().notes, 3);
    EXPECT_EQ(counters().hits, 2);
    sim::advance(1000);
    sim::advance(1000);
    EXPECT_NE(question.sounding[0], 0);  // the next chord
    end();
}

class NoChordTest : public ChordsTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoChordTest, ADrillWithNoChordEnabledDoesNotStart) {
    const int t = GetParam();
    sim::answerMessageBox(platform::IDOK);
    // Taken before the click, to show that a refused start leaves the controls as they were.
    const auto before = sessiondriver::controlsSnapshot();
    sim::click(child(1024 + t));
    sim::pump();
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text,
              t == kChords3 ? "No chord is selected in the Three-Note Chords settings."
                            : "No chord is selected in the Four-Note Chords settings.");
    EXPECT_EQ(exercise::host.currentModule, nullptr);
    EXPECT_EQ(shell::quickBox, 0u);
    EXPECT_EQ(sessiondriver::controlsSnapshot(), before);
    EXPECT_TRUE(sim::sentMidi().empty());
    // Any one chord is enough.
    enableOnly({t == kChords3 ? kChordRows[9] : kChordRows[26]});
    start(t);
    end();
}

INSTANTIATE_TEST_SUITE_P(Topics, NoChordTest, ::testing::Values(kChords3, kChords4));

}  // namespace
