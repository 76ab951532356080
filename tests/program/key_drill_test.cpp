// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A drill in a key in the whole program: the cadence's MIDI bytes, then the question's note; an
// answer in another octave is right and the note then walks to the tonic; Repeat plays the
// cadence again; the history keeps the degree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "drills/key_question.h"
#include "exercise/item_drill.h"
#include "exercise/piano.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "platform/practice_history.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using exercise::question;
using sessiondriver::noteOff;
using sessiondriver::noteOn;
using sessiondriver::Sent;

// Keeps the practice history in memory, so that a test can look at the rows once the session has
// ended. Opening succeeds whatever the path and no write is reported as failed, which keeps the
// program on its normal course without a file on disk.
class Rows : public platform::PracticeHistoryBackend {
  public:
    platform::HistoryOpenResult open(const std::string&) override {
        open_ = true;
        return platform::HistoryOpenResult::Opened;
    }
    bool isOpen() override { return open_; }
    void append(const platform::AnswerRow& row) override { rows.push_back(row); }
    void commit() override {}
    bool writeFailed() override { return false; }
    // Hands back a copy of the rows in the order they were appended. The number passed with the
    // vector is ignored, so nothing is filtered out.
    bool read(std::vector<platform::AnswerRow>& out, std::int64_t) override {
        out = rows;
        return true;
    }
    bool deleteAll() override {
        rows.clear();
        return true;
    }
    void close() override { open_ = false; }
    platform::HistoryOpenResult readFile(const std::string&,
                                         std::vector<platform::AnswerRow>&) override {
        return platform::HistoryOpenResult::Failed;
    }
    std::vector<platform::AnswerRow> rows;

  private:
    bool open_ = false;
};

// Builds a drill with one item for each degree of the scale. The key is fixed to C, which lets the
// tests expect exact notes: with tonic 0 a degree's semitones are simply added to MIDI note 60.
drills::DrillFile degreesInC() {
    drills::DrillFile f;
    f.id = "degrees";
    f.name.en = "Degrees";
    f.group.en = "In a key";
    f.engine = drills::Engine::Key;
    f.keyChoice = drills::KeyChoice::C;
    f.cadenceTempo = 120;  // half a second a chord
    // Counted in hundredths of a second: 40 is the 400 ms between the end of the last chord at
    // 2000 ms and the question at 2400 ms.
    f.cadencePause = 40;
    f.chordLength = 150;
    const char* degrees[] = {"1", "2", "3", "4", "5", "6", "7"};
    for (const char* d : degrees) {
        drills::DrillItem item;
        item.key = d;
        item.label.en = std::string(d) + " (x)";
        // Held as semitones above the tonic, not as a pitch: "5" gives 7, which in C is MIDI note
        // 67.
        item.notes = {drills::semitonesOfDegree(d)};
        f.items.push_back(item);
    }
    return f;
}

// Starts from a copy of the degrees drill, so the key of C and the half second a chord stay the
// same. The items must be cleared, or the phrases would be added behind the seven degrees.
drills::DrillFile cadencesInC() {
    drills::DrillFile f = degreesInC();
    f.id = "cadences";
    f.name.en = "Cadences";
    // Without a pause the last chord follows the third directly, at 1500 ms.
    f.cadencePause = 0;
    f.items.clear();
    const char* keys[] = {"perfect", "deceptive"};
    for (const char* k : keys) {
        drills::DrillItem item;
        item.key = k;
        item.label.en = k;
        item.notes = {0};
        f.items.push_back(item);
    }
    // Phrases belong to the items by position: the first is "perfect" and ends on I, the second is
    // "deceptive" and ends on vi. Reordering one list means reordering the other.
    f.phrases = {{"I", "IV", "V", "I"}, {"I", "IV", "V", "vi"}};
    return f;
}

// The MIDI of a chord of MIDI notes sounding, or stopping, at `time`.
void chord(std::vector<Sent>& out, const drills::Voicing& v, bool on, std::uint32_t time) {
    for (int note : v) {
        // noteOn() and noteOff() take a key of the piano, while a voicing holds MIDI notes, so the
        // offset comes off first.
        const int key = note - exercise::kMidiNoteOffset;
        // Messages are added in the order of the voicing, bass first. The tests compare whole
        // vectors, so this order counts as much as the notes and times do.
        out.push_back({on ? noteOn(key) : noteOff(key), time});
    }
}

class KeyDrillTest : public testsupport::ProgramTest {
  protected:
    // The drills go into the table here because start() looks up their place in it to find the
    // menu entry.
    void beforeStart() override {
        platform::installPracticeHistoryBackend(&store);
        drills::addDrill(degreesInC());
        drills::addDrill(cadencesInC());
        drills::DrillFile inD = degreesInC();
        inD.id = "in-d";
        inD.keyChoice = drills::KeyChoice::AnyPerQuestion;
        // With a single tonic to draw from, a new key for each question still has to be D, two
        // semitones above C.
        inD.keyTonics = {2};
        drills::addDrill(inD);
    }
    // A failed ASSERT in here leaves this function but not the test that called it.
    void start(const std::string& id = "degrees") {
        // Cleared before the drill is chosen, so that message 0 is the first one of this session;
        // sentSince(0) relies on it.
        sim::clearSentMidi();
        ASSERT_TRUE(sim::chooseMenu(shell::mainWindow,
                                    resources::IDM_DRILL_FIRST + drills::drillIndex(id)));
        sim::pump();
        ASSERT_NE(exercise::host.currentModule, nullptr);
        // The simulated clock stands still until a test advances it, so this is also the time of
        // the first chord. Expected times are counted from here.
        t0 = sim::now();
    }
    // Selects by position, not by time, so messages that share a millisecond keep the order in
    // which they were sent.
    std::vector<Sent> sentSince(std::size_t first) const {
        std::vector<Sent> out;
        const auto& all = sim::sentMidi();
        for (std::size_t i = first; i < all.size(); ++i)
            out.push_back({all[i].message, all[i].time});
        return out;
    }
    // The expected cadence in C major from `at`, then the question's note.
    std::vector<Sent> cadenceThenQuestion(std::uint32_t at) const {
        const std::vector<drills::Voicing> cadence =
            drills::cadenceVoicings(0, drills::Mode::Major);
        std::vector<Sent> out;
        // Each chord stops in the same millisecond as the next one starts, with the Note-Offs
        // first. For i = 1 that is chord 0 off and then chord 1 on, both at `at` + 500.
        for (std::size_t i = 0; i < cadence.size(); ++i) {
            if (i > 0)
                chord(out, cadence[i - 1], false, at + 500 * static_cast<std::uint32_t>(i));
            chord(out, cadence[i], true, at + 500 * static_cast<std::uint32_t>(i));
        }
        chord(out, cadence.back(), false, at + 2000);
        // Reads the question as it stands at the time of the call, so the expected messages have
        // to be built before the drill moves on to another one.
        out.push_back({noteOn(question.questionNotes[0]), at + 2400});
        return out;
    }
    Rows store;
    std::uint32_t t0 = 0;
};

TEST_F(KeyDrillTest, TheCadenceThenTheNoteAndAnAnswerInAnotherOctaveResolves) {
    start();
    ASSERT_NE(shell::quickBox, 0u);
    EXPECT_EQ(platform::getWindowText(
                  platform::getDlgItem(shell::quickBox, resources::IDC_QUICK_ITEM_FIRST)),
              "1 (x)");
    const int asked = question.questionNotes[0];
    // C4 is the tonic: the degree's note is above it on the keys.
    const int semitones =
        exercise::itemDrill.asked >= 0
            ? degreesInC().items[static_cast<std::size_t>(exercise::itemDrill.asked)].notes[0]
            : -1;
    // `asked` is a key of the piano, so adding the offset gives the MIDI note. For the fifth
    // degree that is 60 + 7 = 67.
    EXPECT_EQ(asked + exercise::kMidiNoteOffset, 60 + semitones);
    // Six steps of 400 ms make 2400 ms, which just reaches the question's note.
    for (int i = 0; i < 6; ++i)
        sim::advance(400);
    EXPECT_EQ(sentSince(0), cadenceThenQuestion(t0));

    // Repeat plays the cadence and the question again.
    sim::clearSentMidi();
    // Pressed as the question's note has just begun, which is why a Note-Off for it comes ahead of
    // the new cadence.
    sim::click(child(shell::kRepeatButtonId));
    sim::pump();
    const std::uint32_t repeated = sim::now();
    for (int i = 0; i < 6; ++i)
        sim::advance(400);
    const std::vector<Sent> again = sentSince(0);
    const std::vector<Sent> expected = cadenceThenQuestion(repeated);
    ASSERT_GE(again.size(), expected.size());
    // The question's note stops first, then the cadence starts over.
    EXPECT_EQ(again[0], (Sent{noteOff(asked), repeated}));
    EXPECT_EQ(std::vector<Sent>(again.begin() + 1, again.begin() + 1 + expected.size()), expected);

    // A key an octave away is right, and the note walks to the nearest tonic.
    sim::clearSentMidi();
    // Goes an octave up where the keyboard has room and an octave down otherwise, so that the key
    // clicked exists.
    const int other = asked + 12 <= exercise::kKeyCount ? asked + 12 : asked - 12;
    sessiondriver::clickKey(other);
    EXPECT_EQ(score::counters[static_cast<std::size_t>(drills::drillIndex("degrees"))].hits, 1);
    EXPECT_EQ(exercise::itemDrill.state, exercise::STATE_PAUSE);
    for (int i = 0; i < 5; ++i)
        sim::advance(1000);
    std::vector<int> walked;
    for (const Sent& s : sentSince(0)) {
        // The mask drops the channel from the status byte. A Note-On with velocity 0 is a release
        // in MIDI, so it must not count as a step of the walk.
        if ((s.message & 0xF0u) == 0x90u && ((s.message >> 16) & 0xFFu) != 0)
            walked.push_back(static_cast<int>((s.message >> 8) & 0xFFu));
    }
    const std::vector<int> walk =
        drills::resolutionNotes(0, asked + exercise::kMidiNoteOffset, drills::Mode::Major);
    // Only the start of the list is compared, since the next question's cadence may already have
    // begun within these five seconds.
    ASSERT_GE(walked.size(), walk.size());
    EXPECT_EQ(std::vector<int>(walked.begin(), walked.begin() + static_cast<long>(walk.size())),
              walk);

    // A MIDI keyboard's note two octaves below the keys answers the next question too.
    sim::advance(1000);
    for (int i = 0; i < 6; ++i)
        sim::advance(400);
    const int next = question.questionNotes[0] + exercise::kMidiNoteOffset;
    // The status is in the low byte, then the note, then a velocity of 90. If the question is note
    // 67, the message carries 43.
    sim::receiveMidi(0, 0x90u | (static_cast<std::uint32_t>(next - 24) << 8) | (90u << 16));
    sim::pump();
    EXPECT_EQ(score::counters[static_cast<std::size_t>(drills::drillIndex("degrees"))].hits, 2);

    sim::click(child(shell::kEndButtonId));
    sim::pump();
    ASSERT_GE(store.rows.size(), 1u);
    EXPECT_EQ(store.rows[0].drillId, "degrees");
    // Turns the semitones of the first question back into its degree, as the history names it: 0
    // gives "1", 7 gives "5" and 11 gives "7". `semitones` was taken before the drill moved on, so
    // it still belongs to row 0.
    EXPECT_EQ(store.rows[0].asked, std::to_string(semitones == 0   ? 1
                                                  : semitones == 2 ? 2
                                                  : semitones == 4 ? 3
                                                  : semitones == 5 ? 4
                                                  : semitones == 7 ? 5
                                                  : semitones == 9 ? 6
                                                                   : 7));
    EXPECT_TRUE(store.rows[0].firstTryRight);
}

// What the learner sees is made once the first chord is out, so that its making does not delay
// it: at the first Note-On neither the quick box nor the feedback line (which hides the lower
// panes) is there yet, and both are once the start is handled.
TEST_F(KeyDrillTest, TheFirstChordIsSentBeforeTheQuickBoxAndTheFeedbackLineAreMade) {
    // Both kinds of drill are tried, as one opens with a cadence and the other with the phrase
    // itself.
    for (const char* id : {"degrees", "cadences"}) {
        SCOPED_TRACE(id);
        // `box` and `panes` start with the values that fail the checks below, so the test cannot
        // pass if the callback never runs.
        bool seen = false, box = true, panes = false;
        // Has to be set before start(), because the first chord goes out while start() is still
        // handling the menu.
        sim::onMidiSent([&](const sim::SentMidi& m) {
            if (seen || (m.message & 0xF0u) != 0x90u)
                return;
            seen = true;
            box = shell::quickBox != 0;
            panes = platform::isWindowVisible(shell::channelPane);
        });
        start(id);
        // The callback holds references to variables of this pass of the loop, so it is removed
        // before they go out of scope.
        sim::onMidiSent(nullptr);
        EXPECT_TRUE(seen);
        EXPECT_FALSE(box);
        EXPECT_TRUE(panes) << "no feedback line yet";
        EXPECT_NE(shell::quickBox, 0u);
        EXPECT_FALSE(platform::isWindowVisible(shell::channelPane)) << "the line in their place";
        sim::click(child(shell::kEndButtonId));
        sim::pump();
        // Ending the session brings the panes back, which also gives the second drill the same
        // starting point as the first.
        EXPECT_TRUE(platform::isWindowVisible(shell::channelPane));
    }
}

TEST_F(KeyDrillTest, APhraseSoundsVoiceLedAndIsNamedInTheQuickBoxOnly) {
    start("cadences");
    ASSERT_NE(shell::quickBox, 0u);
    const int asked = exercise::itemDrill.asked;
    ASSERT_TRUE(asked == 0 || asked == 1);
    std::vector<drills::KeyChord> chords;
    // Rebuilds the phrase from the item asked, as the two differ in their last chord alone.
    for (const char* n : {"I", "IV", "V", asked == 0 ? "I" : "vi"})
        chords.push_back(drills::chordOfNumeral(n, drills::Mode::Major));
    const std::vector<drills::Voicing> voiced = drills::voiceProgression(chords, 0);
    for (int i = 0; i < 4; ++i)
        sim::advance(500);
    // Three chords lead to the last, whose upper voices are the question and whose bass is held.
    std::vector<Sent> expected;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            chord(expected, voiced[i - 1], false, t0 + 500 * static_cast<std::uint32_t>(i));
        chord(expected, voiced[i], true, t0 + 500 * static_cast<std::uint32_t>(i));
    }
    chord(expected, voiced[2], false, t0 + 1500);
    // Voice 0 is the bass. The upper voices are sent ahead of it, unlike in the chords before,
    // where chord() starts with the bass.
    for (int v : {1, 2, 3, 0})
        expected.push_back(
            {noteOn(voiced[3][static_cast<std::size_t>(v)] - exercise::kMidiNoteOffset),
             t0 + 1500});
    const std::vector<Sent> sent = sentSince(0);
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(std::vector<Sent>(sent.begin(), sent.begin() + static_cast<long>(expected.size())),
              expected);
    const std::size_t index = static_cast<std::size_t>(drills::drillIndex("cadences"));
    // A key of the piano does not answer a phrase; its button does.
    sessiondriver::clickKey(question.questionNotes[0]);
    // `notes` counts the answers taken, right or wrong, so 0 shows that the key was passed over
    // and not marked wrong.
    EXPECT_EQ(score::counters[index].notes, 0);
    sim::click(platform::getDlgItem(shell::quickBox, resources::IDC_QUICK_ITEM_FIRST + asked));
    EXPECT_EQ(score::counters[index].notes, 1);
    EXPECT_EQ(score::counters[index].hits, 1);
    sim::click(child(shell::kEndButtonId));
    sim::pump();
    ASSERT_GE(store.rows.size(), 1u);
    EXPECT_EQ(store.rows[0].asked, asked == 0 ? "perfect" : "deceptive");
}

TEST_F(KeyDrillTest, TheKeysOfTheFileAreTheOnlyOnesDrawn) {
    start("in-d");
    // Several questions are needed, since a key drawn at random could be D once by chance.
    for (int question = 0; question < 3; ++question) {
        EXPECT_EQ(exercise::itemDrill.tonic, 2);
        ASSERT_EQ(exercise::itemDrill.cadence.size(), 4u);
        // The first voice is the bass, and the remainder by 12 drops its octave: 2 is D.
        EXPECT_EQ(exercise::itemDrill.cadence.back()[0] % 12, 2) << "the cadence ends on D";
        sim::click(platform::getDlgItem(
            shell::quickBox, resources::IDC_QUICK_ITEM_FIRST + exercise::itemDrill.asked));
        // Six seconds leave time for the answered note to resolve and the next question to be set.
        for (int i = 0; i < 12; ++i)
            sim::advance(500);
    }
    sim::click(child(shell::kEndButtonId));
    sim::pump();
}

}  // namespace
