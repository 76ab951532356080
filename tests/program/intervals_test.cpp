// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The melodic and harmonic interval exercises, booted through the real start-up.
#include <cstdlib>
#include <string>
#include <vector>

#include "exercise/quick_box.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "platform/accessible_parts.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "score/counters.h"
#include "settings/settings_record.h"
#include "shell/shell.h"

namespace {

namespace sim = platform::sim;
using exercise::question;
using sessiondriver::clickKey;
using sessiondriver::noteOff;
using sessiondriver::noteOn;
using sessiondriver::Sent;
using sessiondriver::sentSince;

// A topic number does double duty: added to 1024 it gives the drill button's id, and it indexes
// score::counters.
constexpr int kMelodic = 0;
constexpr int kHarmonic = 1;

class IntervalsTest : public testsupport::ProgramTest {
  protected:
    // Any ASSERT that fails here keeps the test body from running. The counters and the settings
    // record are globals, so both are put in a known state before each test. The sent MIDI list is
    // emptied last, so sentSince(0) begins with the first note of the session under test.
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        sessiondriver::useIntervalSettings(false);
        for (auto& c : score::counters)
            c = score::ScoreCounters{};
        sim::clearSentMidi();
    }

    // The notes and the time are copied once the first question is up, because
    // question.questionNotes is overwritten when the next question comes. A test can then still
    // compare against n0 and n1 after the exercise has moved on. A failed ASSERT returns from this
    // helper alone, leaving the three values as they were.
    void start(int topic) {
        sim::click(child(1024 + topic));
        sim::pump();
        ASSERT_NE(exercise::host.currentModule, nullptr);
        t0 = sim::now();
        n0 = question.questionNotes[0];
        n1 = question.questionNotes[1];
    }
    // Ends the session with its button and checks that the host has let go of the module. It needs
    // a session that is still running.
    void end() {
        sim::click(child(1031));
        sim::pump();
        EXPECT_EQ(exercise::host.currentModule, nullptr);
    }
    // The quick box exists only while a session with the quick setting on is running, so its
    // handle is checked before a button is looked up in it.
    void pressQuick(int id) {
        ASSERT_NE(shell::quickBox, 0u);
        sim::click(platform::getDlgItem(shell::quickBox, id));
    }
    // The quick answer button that names the question's interval.
    int rightQuickButton() const {
        // Buttons are numbered by semitones from 2100, and an interval above 11 loses an octave:
        // keys 3 and 10 give 7 and button 2107, keys 3 and 17 give 14, then 2, and button 2102.
        // The absolute value is needed because a melodic question may go down.
        const int d = std::abs(n0 - n1);
        return 2100 + (d > 11 ? d - 12 : d);
    }
    // Goes one key up, or down from key 25, so the result stays on the 25-key piano: 7 gives 8 and
    // 25 gives 24. The result may happen to be the question's other note.
    int wrongKeyFor(int key) const { return key < 25 ? key + 1 : key - 1; }
    // Reads the client area row by row into one list, so two snapshots are equal exactly when no
    // pixel of the piano differs, whatever kind of mark was drawn.
    std::vector<platform::Color> pianoPixels() const {
        std::vector<platform::Color> out;
        const platform::Rect r = platform::getClientRect(shell::pianoWindow);
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x)
                out.push_back(platform::getPixel(shell::pianoWindow, x, y));
        return out;
    }
    // Returns a reference to the live counters, so each call in a test sees the counts as they
    // stand at that moment.
    const score::ScoreCounters& counters(int topic) const { return score::counters[topic]; }

    // Simulated time at which the first question started; the expected MIDI and timer entries are
    // written as offsets from it.
    std::uint32_t t0 = 0;
    // The first question's two keys, numbered from 1 as on the piano; start() fills them in and
    // later questions do not change them.
    int n0 = 0, n1 = 0;
};

TEST_F(IntervalsTest, MelodicTimelineWithTheReferenceMark) {
    // Taken before the session starts, because the reference mark is already on the piano when
    // start() returns.
    const auto painted = pianoPixels();
    start(kMelodic);
    EXPECT_EQ(question.answered[0], 1);  // the reference note is marked at once
    EXPECT_NE(pianoPixels(), painted);
    // The first step ends note 0 and starts note 1; the second goes halfway into note 1, so the
    // answer arrives while a note timer is still running.
    sim::advance(1000);
    sim::advance(500);
    clickKey(n1);
    // The reference note was given and is not scored, so one right click makes one note and one
    // hit.
    EXPECT_EQ(counters(kMelodic).notes, 1);
    EXPECT_EQ(counters(kMelodic).hits, 1);
    EXPECT_EQ(question.answered[1], 1);
    sim::advance(1000);
    EXPECT_EQ(pianoPixels(), painted);  // the note stopped and the marks went
    sim::advance(1000);
    // Read after the pause has run out, when the question already holds the next pair of notes.
    const int next0 = question.questionNotes[0];
    // Note 1 began at 1000 and was answered at 1500. It sounds for one more second from the
    // answer, to 2500, and not to 2000 as its own timer would have it. The pause then lasts until
    // 3500.
    EXPECT_EQ(sentSince(0), (std::vector<Sent>{{noteOn(n0), t0},
                                               {noteOff(n0), t0 + 1000},
                                               {noteOn(n1), t0 + 1000},
                                               {noteOff(n1), t0 + 2500},
                                               {noteOn(next0), t0 + 3500}}));
    // The timer set at t0 + 1500 is the answer's. It takes the place of the one set at t0 + 1000,
    // which would have fired at 2000; the last two belong to the pause and to the next question's
    // first note.
    EXPECT_EQ(sessiondriver::questionTimersSince(t0),
              (std::vector<std::pair<std::uint32_t, unsigned>>{{t0, 1000},
                                                               {t0 + 1000, 1000},
                                                               {t0 + 1500, 1000},
                                                               {t0 + 2500, 1000},
                                                               {t0 + 3500, 1000}}));
    end();
}

TEST_F(IntervalsTest, MelodicSecondNoteKeepsSoundingUntilAnswered) {
    settings::record.melodicReference = 0;
    // The setting counts hundredths of a second: 50 makes the first note stop after 500 ms.
    settings::record.melodicDuration = 50;
    start(kMelodic);
    sim::advance(500);
    // Six times the note's length goes by with no answer, and the list below still has no Note-Off
    // for note 1.
    sim::advance(3000);
    EXPECT_EQ(
        sentSince(0),
        (std::vector<Sent>{{noteOn(n0), t0}, {noteOff(n0), t0 + 500}, {noteOn(n1), t0 + 500}}));
    // With no reference mark both notes have to be given, first note first, and both are scored.
    clickKey(n0);
    clickKey(n1);
    EXPECT_EQ(counters(kMelodic).notes, 2);
    EXPECT_EQ(counters(kMelodic).hits, 2);
    sim::advance(1000);
    // The three messages checked above are skipped. The answer came at t0 + 3500 and the note
    // rings for one more second, hence 4500.
    EXPECT_EQ(sentSince(3), (std::vector<Sent>{{noteOff(n1), t0 + 4500}}));
    end();
}

TEST_F(IntervalsTest, MelodicNotesMustComeInOrder) {
    // With the reference on, note 0 would count as given and n1 would be the right key to press
    // first.
    settings::record.melodicReference = 0;
    start(kMelodic);
    // The reply is set before the click because the box opens and has to be answered while the
    // click is being handled.
    sim::answerMessageBox(platform::IDNO);
    clickKey(n1);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Wrong note, retry?");
    EXPECT_EQ(counters(kMelodic).hits, 0);
    end();
}

// The parameter tells whether the higher note is clicked first; ::testing::Bool() below runs the
// test with both values.
class HarmonicOrderTest : public IntervalsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HarmonicOrderTest, AnswersInEitherOrder) {
    start(kHarmonic);
    ASSERT_LT(n0, n1);  // note 0 is the lower note
    // Both notes are still sounding at this point, so the time of their Note-Offs shows whether
    // the answer stopped them.
    sim::advance(300);
    const bool higherFirst = GetParam();
    clickKey(higherFirst ? n1 : n0);
    clickKey(higherFirst ? n0 : n1);
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_EQ(counters(kHarmonic).notes, 2);
    EXPECT_EQ(counters(kHarmonic).hits, 2);
    sim::advance(1000);
    const int next0 = question.questionNotes[0];
    const int next1 = question.questionNotes[1];
    // Unlike a melodic question, the finished answer silences both notes at once, at 300, with no
    // extra second. Only the pause of 1000 ms follows, so the next pair starts together at 1300.
    EXPECT_EQ(sentSince(0), (std::vector<Sent>{{noteOn(n0), t0},
                                               {noteOn(n1), t0},
                                               {noteOff(n0), t0 + 300},
                                               {noteOff(n1), t0 + 300},
                                               {noteOn(next0), t0 + 1300},
                                               {noteOn(next1), t0 + 1300}}));
    end();
}

INSTANTIATE_TEST_SUITE_P(Orders, HarmonicOrderTest, ::testing::Bool());

TEST_F(IntervalsTest, HarmonicReferenceMarksTheLowerNote) {
    settings::record.harmonicReference = 1;
    start(kHarmonic);
    // The lower note is given from the start, which leaves the upper one as the whole answer: one
    // note and one hit instead of two.
    EXPECT_EQ(question.answered[0], 1);
    EXPECT_EQ(question.answered[1], 0);
    clickKey(n1);
    EXPECT_EQ(counters(kHarmonic).notes, 1);
    EXPECT_EQ(counters(kHarmonic).hits, 1);
    end();
}

TEST_F(IntervalsTest, WrongKeyThenYesTakesTheNoteBackAndReplays) {
    start(kMelodic);
    sim::advance(200);
    // Yes asks for a retry. The wrong note is then taken out of the count and the retry counter
    // goes up instead.
    sim::answerMessageBox(platform::IDYES);
    clickKey(wrongKeyFor(n1));
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(counters(kMelodic).notes, 0);
    EXPECT_EQ(counters(kMelodic).hits, 0);
    EXPECT_EQ(counters(kMelodic).retry, 1);
    // The reference mark outlives the retry, while note 1 is still open.
    EXPECT_EQ(question.answered[0], 1);
    EXPECT_EQ(question.answered[1], 0);
    sim::advance(1000);
    // The replay cuts note 0 off at 200 and starts it anew at the same moment. It then gets its
    // full second, so note 1 begins at 1200 and not at 1000.
    EXPECT_EQ(sentSince(0), (std::vector<Sent>{{noteOn(n0), t0},
                                               {noteOff(n0), t0 + 200},
                                               {noteOn(n0), t0 + 200},
                                               {noteOff(n0), t0 + 1200},
                                               {noteOn(n1), t0 + 1200}}));
    // The same question goes on: the right key still counts.
    clickKey(n1);
    EXPECT_EQ(counters(kMelodic).notes, 1);
    EXPECT_EQ(counters(kMelodic).hits, 1);
    end();
}

// A screen reader is told each change of a key's mark, and tells a note the question shows
// (the reference, the right note after a wrong one) from the learner's right answer.
TEST_F(IntervalsTest, AScreenReaderHearsShownNotesAsMarkedAndRightAnswersAsAnswered) {
    using Mark = sim::PartMarkRecord;
    // A mark record holds the window, the key's part, whether it is marked and whether that mark
    // is an answer.
    const platform::Hwnd piano = shell::pianoWindow;
    // Parts are indexed from 0 and keys from 1, so key 1 is part 0.
    auto key = [](int note) { return static_cast<std::size_t>(note - 1); };
    {
        // The record of marks keeps growing, so its length is noted before the session starts and
        // only later entries are compared.
        const std::size_t before = sim::partMarks().size();
        start(kMelodic);
        // Equal notes would share one part, and the four expected entries could not be told apart.
        ASSERT_NE(n0, n1);
        sim::advance(1500);
        clickKey(n1);
        // Checked before the clock moves on, since the mark is gone one second after the answer.
        EXPECT_EQ(platform::accessibleParts(piano)[key(n1)].answered, true);
        sim::advance(1000);  // the marks go with the note
        const std::vector<Mark> told(sim::partMarks().begin() + static_cast<long>(before),
                                     sim::partMarks().end());
        // The reference is reported as marked but not answered, and the clicked note as both.
        // Removing the marks is reported too, one entry for each key with both flags off.
        EXPECT_EQ(told, (std::vector<Mark>{{piano, key(n0), true, false},
                                           {piano, key(n1), true, true},
                                           {piano, key(n0), false, false},
                                           {piano, key(n1), false, false}}));
        end();
    }
    {
        // A fresh session gives n0 and n1 new values, so key() has to be applied to them again
        // below.
        start(kMelodic);
        sim::advance(200);
        // No gives up the note: the program marks the right key itself, which must not be told as
        // the learner's answer.
        sim::answerMessageBox(platform::IDNO);
        clickKey(wrongKeyFor(n1));
        const auto& parts = platform::accessibleParts(piano);
        EXPECT_TRUE(parts[key(n1)].marked);
        EXPECT_FALSE(parts[key(n1)].answered) << "a note shown after a wrong key is no answer";
        EXPECT_EQ(platform::partMarkText(parts[key(n1)]), "marked");
        end();
    }
}

TEST_F(IntervalsTest, WrongKeyThenNoCountsTheNoteShowsTheRightOneAndReplays) {
    start(kMelodic);
    sim::advance(200);
    sim::answerMessageBox(platform::IDNO);
    clickKey(wrongKeyFor(n1));
    // No leaves the miss in the count: one note, no hit and no retry, the reverse of what Yes
    // does.
    EXPECT_EQ(counters(kMelodic).notes, 1);
    EXPECT_EQ(counters(kMelodic).hits, 0);
    EXPECT_EQ(counters(kMelodic).retry, 0);
    EXPECT_EQ(question.answered[1], 1);  // the right note is marked
    // Replayed with everything shown: note 0, note 1 for d more, the pause, the next question.
    sim::advance(1000);
    sim::advance(1000);
    sim::advance(1000);
    // The replay restarts note 0 at 200 and gives each note 1000 ms, so note 1 sounds from 1200 to
    // 2200 without waiting for a click. The pause then ends at 3200, where the question already
    // holds the next notes.
    EXPECT_EQ(sentSince(0), (std::vector<Sent>{{noteOn(n0), t0},
                                               {noteOff(n0), t0 + 200},
                                               {noteOn(n0), t0 + 200},
                                               {noteOff(n0), t0 + 1200},
                                               {noteOn(n1), t0 + 1200},
                                               {noteOff(n1), t0 + 2200},
                                               {noteOn(question.questionNotes[0]), t0 + 3200}}));
    // The next question has started and has not added to the count by itself.
    EXPECT_EQ(counters(kMelodic).notes, 1);
    end();
}

TEST_F(IntervalsTest, MelodicAnswerDuringTheFirstNoteSkipsTheSecond) {
    start(kMelodic);
    sim::advance(300);
    clickKey(n1);
    EXPECT_EQ(counters(kMelodic).hits, 1);
    sim::advance(1000);  // the answer's second replaces the note's timer
    sim::advance(1000);
    // Answered at 300, note 0 sounds on until 1300 and the pause runs to 2300. No Note-On for n1
    // appears between them.
    EXPECT_EQ(sentSince(0), (std::vector<Sent>{{noteOn(n0), t0},
                                               {noteOff(n0), t0 + 1300},
                                               {noteOn(question.questionNotes[0]), t0 + 2300}}));
    end();
}

TEST_F(IntervalsTest, HarmonicNoShowsTheNoteAndTheFullyShownReplayLastsOneSecond) {
    settings::record.harmonicDuration = 50;
    start(kHarmonic);
    // The lower note is answered first, so the wrong key that follows is charged to the upper one:
    // two notes, one hit.
    clickKey(n0);
    sim::answerMessageBox(platform::IDNO);
    clickKey(wrongKeyFor(n1));  // never n1; n0 is answered already, so wrong as well
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(counters(kHarmonic).notes, 2);
    EXPECT_EQ(counters(kHarmonic).hits, 1);
    EXPECT_EQ(question.answered[1], 1);
    sim::advance(1000);
    sim::advance(1000);
    // The clock does not move before the first advance, so the first playing, its end and the
    // replay all carry the time t0. The order of the entries is what tells them apart.
    EXPECT_EQ(sentSince(0), (std::vector<Sent>{{noteOn(n0), t0},
                                               {noteOn(n1), t0},
                                               {noteOff(n0), t0},
                                               {noteOff(n1), t0},
                                               {noteOn(n0), t0},
                                               {noteOn(n1), t0},
                                               {noteOff(n0), t0 + 1000},
                                               {noteOff(n1), t0 + 1000},
                                               {noteOn(question.questionNotes[0]), t0 + 2000},
                                               {noteOn(question.questionNotes[1]), t0 + 2000}}));
    // The first playing uses the setting, 500 ms. The replay with both notes shown takes 1000 ms
    // regardless of it, then comes the pause, and the next question is back at 500.
    EXPECT_EQ(sessiondriver::questionTimersSince(t0),
              (std::vector<std::pair<std::uint32_t, unsigned>>{
                  {t0, 500}, {t0, 1000}, {t0 + 1000, 1000}, {t0 + 2000, 500}}));
    end();
}

TEST_F(IntervalsTest, LeftOfTheFirstKeyIsAWrongAnswer) {
    start(kMelodic);
    sim::answerMessageBox(platform::IDNO);
    // The leftmost pixel column belongs to no key, yet a press there is handled as an answer and
    // brings up the retry box. The button is released again so that the mouse is not left held
    // down.
    sim::leftDown(shell::pianoWindow, 0, 10);
    sim::leftUp(shell::pianoWindow, 0, 10);
    EXPECT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(counters(kMelodic).notes, 1);
    EXPECT_EQ(counters(kMelodic).hits, 0);
    end();
}

TEST_F(IntervalsTest, MelodicRepeatCountsExceptAfterTheAnswerAndInThePause) {
    start(kMelodic);
    // Repeating in the middle of note 0 restarts it at once, so its Note-Off and the new Note-On
    // share the time 300.
    sim::advance(300);
    sim::click(child(1030));
    EXPECT_EQ(counters(kMelodic).repeat, 1);
    EXPECT_EQ(
        sentSince(0),
        (std::vector<Sent>{{noteOn(n0), t0}, {noteOff(n0), t0 + 300}, {noteOn(n0), t0 + 300}}));
    sim::advance(1000);
    clickKey(n1);
    // The number of messages is taken after the answer; from here the one thing still to be sent
    // is the end of note 1.
    const std::size_t sent = sim::sentMidi().size();
    sim::click(child(1030));  // the last note still sounds
    sim::advance(1000);
    sim::click(child(1030));  // the pause
    clickKey(n1);             // keys are ignored in the pause too
    EXPECT_EQ(counters(kMelodic).repeat, 1);
    EXPECT_EQ(counters(kMelodic).notes, 1);
    EXPECT_EQ(sim::sentMidi().size(), sent + 1);  // only note 1's Note-Off
    end();
}

TEST_F(IntervalsTest, HarmonicRepeatIsNotCountedInThePause) {
    start(kHarmonic);
    sim::click(child(1030));
    EXPECT_EQ(counters(kHarmonic).repeat, 1);
    // With both notes given the harmonic exercise goes straight to its pause, so the second click
    // on repeat falls into it without any advance.
    clickKey(n0);
    clickKey(n1);
    sim::click(child(1030));
    EXPECT_EQ(counters(kHarmonic).repeat, 1);
    end();
}

TEST_F(IntervalsTest, RangeZeroAsksAtMostAFifthAndDisablesTheSixthsAndSevenths) {
    // The range and the quick setting are stored before start(), so that the first question and
    // the box are made with them.
    settings::record.harmonicRange = 0;
    settings::record.harmonicQuick = 1;
    start(kHarmonic);
    // Buttons 2101 to 2107 stand for 1 to 7 semitones and stay enabled; 2108 to 2111, the
    // intervals of 8 to 11, are greyed.
    for (int id = 2101; id <= 2111; ++id)
        EXPECT_EQ(platform::isWindowEnabled(platform::getDlgItem(shell::quickBox, id)), id < 2108)
            << id;
    // Questions vary, so forty in a row are tried. Two right clicks lead to the pause and one
    // second ends it, which brings the next question.
    for (int i = 0; i < 40; ++i) {
        // No absolute value is needed: note 0 of a harmonic question is the lower one.
        EXPECT_LE(question.questionNotes[1] - question.questionNotes[0], 7);
        clickKey(question.questionNotes[0]);
        clickKey(question.questionNotes[1]);
        sim::advance(1000);
    }
    end();
}

TEST_F(IntervalsTest, QuickBoxSitsUnderTheOutPortPaneAndGoesAtTheEnd) {
    settings::record.melodicQuick = 1;
    start(kMelodic);
    ASSERT_NE(shell::quickBox, 0u);
    // The global handle and the dialog found by its resource id must be the same window.
    EXPECT_EQ(sim::findDialog(resources::DLG_QUICK_INTERVALS), shell::quickBox);
    const platform::Rect box = platform::getWindowRect(shell::quickBox);
    EXPECT_EQ(box.left, platform::getWindowRect(shell::mainWindow).left);
    // Over the piano, under the names of its black keys.
    EXPECT_EQ(box.top,
              shell::quickAnswerBoxTop(platform::clientToScreen(shell::pianoWindow, {0, 0}).y,
                                       platform::getTextMetrics(shell::pianoWindow).height));
    end();
    // Both are checked: the handle could be cleared with the window still open, or the window
    // closed with a stale handle left behind.
    EXPECT_EQ(shell::quickBox, 0u);
    EXPECT_EQ(sim::findDialog(resources::DLG_QUICK_INTERVALS), 0u);
}

// The melodic reference setting and the number of notes that one quick answer should then score.
struct QuickCountCase {
    int reference;
    int notes;
};
// GoogleTest finds this by the parameter's type, so it has to stay in the same namespace as the
// struct; a failure then names the case in words instead of bytes.
void PrintTo(const QuickCountCase& c, std::ostream* os) {
    *os << "reference " << c.reference;
}
class MelodicQuickCountTest : public IntervalsTest,
                              public ::testing::WithParamInterface<QuickCountCase> {};

TEST_P(MelodicQuickCountTest, QuickAnswerCountsTheFirstNoteOnlyWithoutTheMark) {
    settings::record.melodicQuick = 1;
    settings::record.melodicReference = static_cast<std::int16_t>(GetParam().reference);
    start(kMelodic);
    // One button names the whole interval, so it answers whatever is still open: both notes
    // without the mark, the second alone with it.
    pressQuick(rightQuickButton());
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_EQ(counters(kMelodic).notes, GetParam().notes);
    EXPECT_EQ(counters(kMelodic).hits, GetParam().notes);
    EXPECT_EQ(question.answered[0], 1);
    EXPECT_EQ(question.answered[1], 1);
    end();
}

INSTANTIATE_TEST_SUITE_P(References, MelodicQuickCountTest,
                         ::testing::Values(QuickCountCase{0, 2}, QuickCountCase{1, 1}));

// An interval set by hand, the button pressed for it and whether that button is right.
struct WideQuickCase {
    int range;
    int low, high;  // the question's notes
    int button;
    bool right;
};
void PrintTo(const WideQuickCase& c, std::ostream* os) {
    *os << "range " << c.range << ", keys " << c.low << " and " << c.high << ", button "
        << c.button;
}
class WideQuickTest : public IntervalsTest, public ::testing::WithParamInterface<WideQuickCase> {};

TEST_P(WideQuickTest, ButtonsNameTheIntervalClassBeyondTheOctave) {
    const WideQuickCase& c = GetParam();
    settings::record.harmonicRange = static_cast<std::int16_t>(c.range);
    settings::record.harmonicQuick = 1;
    start(kHarmonic);
    sim::advance(1000);  // the notes have stopped, nothing is marked: the question can be set
    // The flags are added so that one check covers both notes. Changing a note that still sounds
    // would send its Note-Off to another key.
    ASSERT_EQ(question.sounding[0] + question.sounding[1], 0);
    question.questionNotes[0] = static_cast<std::int16_t>(c.low);
    question.questionNotes[1] = static_cast<std::int16_t>(c.high);
    // A reply is prepared only for the wrong button, the one case in which the retry box opens.
    if (!c.right)
        sim::answerMessageBox(platform::IDNO);
    pressQuick(c.button);
    EXPECT_EQ(sim::messageBoxes().size(), c.right ? 0u : 1u);
    // With no reference both notes are scored. A wrong button still earns the lower note's hit and
    // misses the upper one, so hits are 1 and not 0.
    EXPECT_EQ(counters(kHarmonic).notes, 2);
    EXPECT_EQ(counters(kHarmonic).hits, c.right ? 2 : 1);
    end();
}

// Keys 3 and 17 are 14 apart, less 12 is 2, so 2102 is right and 2101 wrong. Keys 2 and 20 are 18
// apart, giving 2106. Keys 5 and 16 are 11 apart, the widest interval that is not folded back.
INSTANTIATE_TEST_SUITE_P(
    Ranges, WideQuickTest,
    ::testing::Values(WideQuickCase{2, 3, 17, 2102, true}, WideQuickCase{2, 3, 17, 2101, false},
                      WideQuickCase{3, 3, 17, 2102, true}, WideQuickCase{3, 3, 17, 2101, false},
                      WideQuickCase{2, 2, 20, 2106, true}, WideQuickCase{3, 5, 16, 2111, true}));

TEST_F(IntervalsTest, QuickAnswersAreIgnoredAfterTheAnswerAndInThePause) {
    settings::record.melodicQuick = 1;
    start(kMelodic);
    // This completes the question. The presses before the advance come while the note still rings,
    // those after it come in the pause.
    clickKey(n1);
    pressQuick(2101);
    pressQuick(rightQuickButton());
    sim::advance(1000);
    pressQuick(2101);
    pressQuick(rightQuickButton());
    // An empty list shows that no press was judged wrong, and the unchanged counts below show that
    // none was judged right.
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_EQ(counters(kMelodic).notes, 1);
    EXPECT_EQ(counters(kMelodic).hits, 1);
    end();
}

TEST_F(IntervalsTest, QuickBoxIsDisabledDuringTheRetryPrompt) {
    settings::record.melodicQuick = 1;
    start(kMelodic);
    // Starts as true so that the check below also fails if the prompt never opened and the
    // callback did not run.
    bool enabledDuringPrompt = true;
    sim::answerMessageBox([&](const sim::MessageBoxRecord&) {
        enabledDuringPrompt = platform::isWindowEnabled(shell::quickBox);
        return platform::IDYES;
    });
    // The callback runs inside this call, and the box is enabled again by the time the call
    // returns.
    clickKey(wrongKeyFor(n1));
    EXPECT_FALSE(enabledDuringPrompt);
    EXPECT_TRUE(platform::isWindowEnabled(shell::quickBox));
    end();
}

}  // namespace
