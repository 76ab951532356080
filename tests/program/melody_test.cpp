// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The melody exercise, booted through the real start-up.
#include <algorithm>
#include <iterator>
#include <vector>

#include "exercise/melody.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "program_fixture.h"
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

// Runs the melody exercise in the simulated program and checks what it plays, how it takes answers
// and which notes it draws. The fixture fixes the settings, then start() opens the exercise by a
// click and keeps the melody and its start time, from which the tests work out the expected
// note-on and note-off times. Simulated time moves by explicit advances, so those times are exact.
// Tests that need other settings write them between SetUp and start(). The parameterised suites
// cover note counts and pitch ranges, including values that only a settings file can hold.
constexpr int kMelody = 2;
// Semitone offsets above the tonic over two octaves, so 12 and 24 are the tonic again.
constexpr int kMajorScale[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24};

class MelodyTest : public testsupport::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        settings::SettingsRecord& s = settings::record;
        s.melodyRange = 0;
        s.melodyScale = 0;
        s.melodyReference = 1;
        // A value of 50 gives the 500 ms between note starts that the expected times are built on.
        s.melodyDuration = 50;
        s.melodyNotes = 4;
        s.melodyTimedTest = 0;
        // Drops whatever start-up sent, so that index 0 in sentSince() is the first melody's first
        // note-on.
        sim::clearSentMidi();
    }
    void start() {
        sim::click(child(1026));
        sim::pump();
        ASSERT_EQ(exercise::host.currentModule, &exercise::melodyModule);
        // Taken before any time is advanced, so it is also the moment the first note sounds.
        t0 = sim::now();
        // A copy, because questionNotes is overwritten when the next melody is built, while the
        // tests still need the old notes.
        notes.assign(question.questionNotes,
                     question.questionNotes + exercise::melodyState.noteCount);
    }
    void end() {
        sim::click(child(1031));
        sim::pump();
        EXPECT_EQ(exercise::host.currentModule, nullptr);
    }
    // The tonic of the melody just built: the one value its builder draws through the
    // repetition guard, so the last one that guard recorded.
    static int lastTonic() {
        const auto& r = exercise::randomState;
        // recentSlot is where the next value will go, so the latest one lies a slot before it.
        // Adding the count less one before the modulo steps back without going negative: slot 0
        // wraps to the last slot.
        return r.recentValues[(r.recentSlot + exercise::kRecentValueCount - 1) %
                              exercise::kRecentValueCount];
    }
    static bool onScale(int offset) {
        return std::find(std::begin(kMajorScale), std::end(kMajorScale), offset) !=
               std::end(kMajorScale);
    }
    // A reference to the live counters, so each call sees the marks given so far.
    const score::ScoreCounters& counters() const { return score::counters[kMelody]; }

    std::uint32_t t0 = 0;
    std::vector<int> notes;
};

TEST_F(MelodyTest, PlaysNoteAfterNoteAndTakesTheAnswerInOrder) {
    start();
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(question.answered[0], 1);  // the reference: the user begins with the second note
    sim::advance(500);
    sim::advance(500);
    // The key comes at t0 + 1000, when the second note has just ended; answers are taken while the
    // melody is still playing.
    clickKey(notes[1]);  // while the third note sounds
    sim::advance(500);
    clickKey(notes[2]);
    EXPECT_EQ(counters().notes, 2);
    EXPECT_EQ(counters().hits, 2);
    sim::advance(700);  // the last note keeps sounding until the answer is complete
    clickKey(notes[3]);
    // Three and not four: the reference note is given, so it earns no mark.
    EXPECT_EQ(counters().notes, 3);
    EXPECT_EQ(counters().hits, 3);
    EXPECT_TRUE(sim::messageBoxes().empty());
    sim::advance(500);   // the last note for one more duration
    sim::advance(1000);  // a second of silence, then the next melody
    // The last note would end at t0 + 2000, but the final key comes at t0 + 2200, so it sounds for
    // another 500 ms to t0 + 2700. After a second of silence the next melody begins at t0 + 3700;
    // its first note is read from questionNotes, since notes still holds the old melody.
    EXPECT_EQ(sentSince(0), (std::vector<Sent>{{noteOn(notes[0]), t0},
                                               {noteOff(notes[0]), t0 + 500},
                                               {noteOn(notes[1]), t0 + 500},
                                               {noteOff(notes[1]), t0 + 1000},
                                               {noteOn(notes[2]), t0 + 1000},
                                               {noteOff(notes[2]), t0 + 1500},
                                               {noteOn(notes[3]), t0 + 1500},
                                               {noteOff(notes[3]), t0 + 2700},
                                               {noteOn(question.questionNotes[0]), t0 + 3700}}));
    end();
}

TEST_F(MelodyTest, AWrongNoteThenYesReplaysFromTheFirstNoteKeepingTheMarks) {
    start();
    sim::advance(2000);
    clickKey(notes[1]);
    // Queued before the wrong key, because the message box asks for its answer while that click is
    // being handled.
    sim::answerMessageBox(platform::IDYES);
    // A semitone up, or down when the third note is the last key, 25, which has no key above it.
    clickKey(notes[2] < 25 ? notes[2] + 1 : notes[2] - 1);  // not the third note
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Wrong note, retry?");
    // The wrong key counts as a retry, not as a note, so only the second note is marked.
    EXPECT_EQ(counters().notes, 1);
    EXPECT_EQ(counters().retry, 1);
    EXPECT_EQ(question.answered[1], 1);
    // Starts at index 1, past the first note-on. The replay cuts the fourth note, still sounding
    // at t0 + 2000, and starts the first note at that same moment.
    EXPECT_EQ(sentSince(1), (std::vector<Sent>{{noteOff(notes[0]), t0 + 500},
                                               {noteOn(notes[1]), t0 + 500},
                                               {noteOff(notes[1]), t0 + 1000},
                                               {noteOn(notes[2]), t0 + 1000},
                                               {noteOff(notes[2]), t0 + 1500},
                                               {noteOn(notes[3]), t0 + 1500},
                                               {noteOff(notes[3]), t0 + 2000},
                                               {noteOn(notes[0]), t0 + 2000}}));
    end();
}

struct NoteCountCase {
    int setting;  // melodyNotes, as a file may hold it
    int notes;    // what a melody then has
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; failures then name the setting instead of dumping bytes.
void PrintTo(const NoteCountCase& c, std::ostream* os) {
    *os << "melodyNotes " << c.setting;
}
class MelodyNoteCountTest : public MelodyTest,
                            public ::testing::WithParamInterface<NoteCountCase> {};

TEST_P(MelodyNoteCountTest, ARightAnswerTakesAKeyPerNote) {
    settings::record.melodyNotes = static_cast<std::int16_t>(GetParam().setting);
    // Without a reference the user answers the first note too, so n notes take n keys and give n
    // marks.
    settings::record.melodyReference = 0;
    start();
    const int n = GetParam().notes;
    EXPECT_EQ(exercise::melodyState.noteCount, n);
    // Slots past the melody's end must hold 0, which is no key, as keys run from 1.
    for (int i = n; i < exercise::kMaxQuestionNotes; ++i)
        EXPECT_EQ(question.questionNotes[i], 0) << i;
    for (int i = 0; i < n; ++i)
        clickKey(question.questionNotes[i]);
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_EQ(counters().notes, n);
    EXPECT_EQ(counters().hits, n);
    EXPECT_EQ(exercise::melodyState.state, exercise::STATE_ANSWERED);
    end();
    EXPECT_EQ(settings::record.melodyNotes, GetParam().setting);  // the setting itself stays
}

INSTANTIATE_TEST_SUITE_P(Counts, MelodyNoteCountTest,
                         // Outside the dialog's 4 to 9: the nearest of them.
                         ::testing::Values(NoteCountCase{4, 4}, NoteCountCase{9, 9},
                                           NoteCountCase{3, 4}, NoteCountCase{1, 4},
                                           NoteCountCase{0, 4}, NoteCountCase{-3, 4},
                                           NoteCountCase{10, 9}, NoteCountCase{12, 9},
                                           NoteCountCase{32767, 9}));

struct RangeCase {
    int range, scale;
    // Chosen by hand and not derived from scale: range 1 on scale 0 is checked by keys, since a
    // tonic of 8 plus 24 would be 32, past key 25, and lowered notes no longer keep to offsets
    // from the tonic.
    bool diatonic;
    int lowest, highest;  // keys (chromatic) or offsets above the tonic (diatonic)
};
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << "range " << c.range << ", scale " << c.scale;
}
class MelodyRangeTest : public MelodyTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(MelodyRangeTest, NotesStayInTheRangeAndNeverRepeatTheNoteBefore) {
    const RangeCase& c = GetParam();
    settings::record.melodyRange = static_cast<std::int16_t>(c.range);
    settings::record.melodyScale = static_cast<std::int16_t>(c.scale);
    settings::record.melodyNotes = 9;
    start();
    end();
    // Starting values beyond any possible key or offset, so the first note replaces both.
    int lowestSeen = 99, highestSeen = -99;
    for (int m = 0; m < 300; ++m) {
        // Builds melodies directly, without playing them; 300 melodies of 9 notes give 2700 draws.
        exercise::buildMelody();
        const int tonic = lastTonic();
        ASSERT_GE(tonic, 1);
        // A tonic of 8 at most keeps a one-octave melody within key 20.
        ASSERT_LE(tonic, 8);
        for (int i = 0; i < 9; ++i) {
            const int note = question.questionNotes[i];
            if (i > 0) {
                ASSERT_NE(note, question.questionNotes[i - 1]) << "melody " << m << ", note " << i;
            }
            // For example, note 17 on tonic 5 gives offset 12, the octave, which is on the scale.
            const int value = c.diatonic ? note - tonic : note;
            if (c.diatonic) {
                ASSERT_TRUE(onScale(value)) << note << " on tonic " << tonic;
            }
            lowestSeen = std::min(lowestSeen, value);
            highestSeen = std::max(highestSeen, value);
        }
    }
    // Equality, not a mere bound: both ends of the range must really turn up among the draws.
    EXPECT_EQ(lowestSeen, c.lowest);
    EXPECT_EQ(highestSeen, c.highest);
}

// Ranges other than 0 and 1 come only from a file: they are one octave.
INSTANTIATE_TEST_SUITE_P(
    Ranges, MelodyRangeTest,
    ::testing::Values(RangeCase{0, 0, true, 0, 12}, RangeCase{0, 1, false, 8, 20},
                      RangeCase{1, 1, false, 1, 25}, RangeCase{2, 0, true, 0, 12},
                      // lowered where it would climb past the last key
                      RangeCase{1, 0, false, 1, 25}, RangeCase{-1, 1, false, 8, 20},
                      RangeCase{7, 5, false, 8, 20}));

}  // namespace
