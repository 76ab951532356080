// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

#include "exercise_fixture.h"

namespace exercisetest {
namespace {

using exercise::question;
using exercise::randomState;

// Tests the random draws, the choice of intervals and chords, and the bookkeeping of a question's
// notes. The code under test works on two globals: randomState holds the generator, the recent
// values, the count per interval size and the draw counter, and question receives the chosen
// notes. Tests of random choices therefore start from a known randomState and read the outcome
// back from question. A reference routine is replayed from the same seeds to check the default
// interval choice. The last tests fill question by hand, and some of them check the MIDI messages
// sent and the window's pixels.
void resetRandom(std::uint16_t seed) {
    randomState = exercise::RandomState{};
    exercise::seedRandom(seed);
}

TEST(Random, SeedOneGivesTheGeneratorsKnownSequence) {
    resetRandom(1);
    EXPECT_EQ(exercise::nextRandom(), 41);
    EXPECT_EQ(exercise::nextRandom(), 18467);
    EXPECT_EQ(exercise::nextRandom(), 6334);
    EXPECT_EQ(exercise::nextRandom(), 26500);
}

TEST(Random, SeedingKeepsOnlyTheLow16Bits) {
    resetRandom(1);
    randomState.state = 0xABCD0001u;
    exercise::seedRandom(1);
    EXPECT_EQ(randomState.state, 1u);
}

TEST(Random, RangeDrawsAvoidZeroAndTheLastFourValuesOfEveryCaller) {
    resetRandom(7);
    std::deque<int> last;
    // The ranges overlap and alternate, so a value drawn for one range must also be barred from
    // the next. Even {0, 8} leaves a choice: eight nonzero values less at most four recent ones is
    // four.
    const int ranges[][2] = {{0, 8}, {1, 25}, {1, 13}, {0, 8}, {8, 20}, {1, 9}};
    for (int i = 0; i < 3000; ++i) {
        const int* r = ranges[i % 6];
        const int v = exercise::randomInRange(r[0], r[1]);
        ASSERT_NE(v, 0);
        ASSERT_GE(v, r[0]);
        ASSERT_LE(v, r[1]);
        ASSERT_EQ(std::count(last.begin(), last.end(), v), 0) << "draw " << i;
        last.push_back(v);
        // Four values are kept because the draw bars just the last four; a longer window would
        // fail on values that may return.
        if (last.size() > 4)
            last.pop_front();
    }
}

TEST(Random, RangeDrawRecordsItsValueInTheRing) {
    resetRandom(3);
    // Slot 3 is the last of the ring, so this draw must be stored there and move the slot round to
    // 0.
    randomState.recentSlot = 3;
    const int v = exercise::randomInRange(1, 25);
    EXPECT_EQ(randomState.recentValues[3], v);
    EXPECT_EQ(randomState.recentSlot, 0);
}

TEST(ChooseInterval, NeverAsksUnisonsOrOctavesAndStaysInRange) {
    for (int range : {7, 12, 18, 24}) {
        resetRandom(static_cast<std::uint16_t>(range));
        for (int i = 0; i < 500; ++i) {
            exercise::chooseInterval(range);
            const int n0 = question.questionNotes[0];
            const int n1 = question.questionNotes[1];
            const int d = std::abs(n0 - n1);
            ASSERT_GE(n0, 1);
            ASSERT_LE(n0, 25);
            ASSERT_GE(n1, 1);
            ASSERT_LE(n1, 25);
            ASSERT_NE(d % 12, 0) << n0 << " " << n1;
            ASSERT_LE(d, range);
            // Rising from the lower half, falling from the upper half.
            if (n0 <= 12)
                ASSERT_GT(n1, n0);
            else
                ASSERT_LT(n1, n0);
        }
    }
}

TEST(ChooseInterval, EveryThirdDrawOffersTheLeastDrawnSizeWithTiesToTheSmaller) {
    resetRandom(11);
    for (auto& count : randomState.intervalCounts)
        count = 5;
    // Counts are stored at size minus 1. Sizes 3 and 5 tie at 2 while the rest stand at 5, so the
    // smaller, 3, must win.
    randomState.intervalCounts[3 - 1] = 2;
    randomState.intervalCounts[5 - 1] = 2;
    // The counter goes from 2 to 3 on the next draw, which makes it the balancing one and sets the
    // counter back to 0.
    randomState.drawCounter = 2;
    exercise::chooseInterval(12);
    const int n0 = question.questionNotes[0];
    const int n1 = question.questionNotes[1];
    // Keys above 12 fall and the others rise, so the subtraction is arranged to give a positive
    // size only for the right direction. A step of 3 from either half stays within keys 1 to 25
    // and needs no clamping.
    EXPECT_EQ(n0 > 12 ? n0 - n1 : n1 - n0, 3);
    EXPECT_EQ(randomState.intervalCounts[3 - 1], 3);
    EXPECT_EQ(randomState.drawCounter, 0);
}

TEST(ChooseInterval, BalancingLooksOnlyAtSizesWithinTheRange) {
    resetRandom(11);
    for (auto& count : randomState.intervalCounts)
        count = 5;
    randomState.intervalCounts[9 - 1] = 0;  // beyond a range of 7
    randomState.intervalCounts[6 - 1] = 1;
    randomState.drawCounter = 2;
    exercise::chooseInterval(7);
    EXPECT_EQ(std::abs(question.questionNotes[0] - question.questionNotes[1]), 6);
}

TEST(ChooseInterval, BalancedOctaveIsCountedAndDiscarded) {
    resetRandom(5);
    for (auto& count : randomState.intervalCounts)
        count = 9;
    // The octave fits from either half, as 13 - 12 is 1 and 12 + 12 is 24, so the forced size 12
    // is not clamped to another.
    randomState.intervalCounts[12 - 1] = 0;
    randomState.drawCounter = 2;
    exercise::chooseInterval(12);
    // The octave was drawn and counted, then a fresh first note and an ordinary draw followed.
    EXPECT_EQ(randomState.intervalCounts[12 - 1], 1);
    EXPECT_EQ(randomState.drawCounter, 1);
    EXPECT_NE(std::abs(question.questionNotes[0] - question.questionNotes[1]) % 12, 0);
    int total = 0;
    for (auto count : randomState.intervalCounts)
        total += count;
    EXPECT_EQ(total, 23 * 9 + 2);  // every size but 12 at 9, plus the two draws
}

TEST(ChooseInterval, ClampedBalancedSizeThatMakesAnOctaveIsDiscarded) {
    // Every size but 24 has been drawn, and the next draw balances.
    auto prepared = [](std::uint16_t seed) {
        exercise::RandomState s;
        s.state = seed;
        s.drawCounter = 2;
        for (auto& count : s.intervalCounts)
            count = 1;
        s.intervalCounts[24 - 1] = 0;
        return s;
    };
    // Seeds are tried until one makes the first draw 13, the key from which 24 downwards has to be
    // clamped to an octave.
    for (std::uint16_t seed = 1; seed < 5000; ++seed) {
        randomState = prepared(seed);
        if (exercise::randomInRange(1, 25) != 13)
            continue;
        // The trial draw has moved the generator and filled a recent slot, so the state is built
        // again and chooseInterval repeats that same first draw of 13.
        randomState = prepared(seed);
        exercise::chooseInterval(24);
        // 13 - 24 is raised to key 1: an octave, counted and discarded; key 13 is then in the
        // recent values and cannot start the question that is kept.
        EXPECT_GE(randomState.intervalCounts[12 - 1], 2);
        EXPECT_NE(question.questionNotes[0], 13);
        EXPECT_NE(std::abs(question.questionNotes[0] - question.questionNotes[1]) % 12, 0);
        return;
    }
    FAIL() << "no seed starts on key 13";
}

// The interval draw as it stood before the learner could choose the intervals, kept as the
// reference that the default choice must follow draw for draw.
void referenceInterval(int range) {
    for (;;) {
        exercise::clearQuestion();
        const int note0 = exercise::randomInRange(1, 25);
        int note1 = 0;
        randomState.drawCounter = static_cast<std::int16_t>(randomState.drawCounter + 1);
        if (randomState.drawCounter == 3) {
            // The strict comparison below keeps the earlier size on a tie, so equal lowest counts
            // at sizes 3 and 5 give 3.
            int best = 1;
            for (int s = 2; s <= range; ++s)
                if (randomState.intervalCounts[best - 1] > randomState.intervalCounts[s - 1])
                    best = s;
            // Clamping can change the size: from key 13 a best of 24 gives max(-11, 1) = 1, a
            // difference of 12. The counts below therefore use the real difference, not best.
            note1 = note0 > 12 ? std::max(note0 - best, 1) : std::min(note0 + best, 25);
            randomState.drawCounter = 0;
        } else if (note0 > 12) {
            // note0 lies within the bounds but was just recorded as a recent value, so it cannot
            // come back as note1. From key 20 with a range of 7 the draw is over 13 to 20.
            note1 = exercise::randomInRange(std::max(note0 - range, 1), note0);
        } else {
            note1 = exercise::randomInRange(note0, std::min(note0 + range, 25));
        }
        const int d = std::abs(note0 - note1);
        // A difference of 0 has no slot and would index -1. Octaves are counted here, before the
        // test that discards them.
        if (d >= 1 && d <= 24)
            ++randomState.intervalCounts[d - 1];
        question.questionNotes[0] = static_cast<std::int16_t>(note0);
        question.questionNotes[1] = static_cast<std::int16_t>(note1);
        if (d % 12 != 0)
            return;
    }
}

TEST(ChooseInterval, TheDefaultChoiceAsksTodaysQuestionsDrawForDraw) {
    for (int range : {7, 12, 18, 24}) {
        for (std::uint16_t seed : {std::uint16_t{1}, std::uint16_t{977}, std::uint16_t{40000}}) {
            resetRandom(seed);
            std::vector<std::pair<int, int>> expected;
            for (int i = 0; i < 3000; ++i) {
                referenceInterval(range);
                expected.emplace_back(question.questionNotes[0], question.questionNotes[1]);
            }
            const exercise::RandomState after = randomState;
            resetRandom(seed);
            for (int i = 0; i < 3000; ++i) {
                exercise::chooseInterval(range, settings::kDefaultIntervalSizes,
                                         settings::kBothDirections);
                ASSERT_EQ(
                    std::make_pair(int{question.questionNotes[0]}, int{question.questionNotes[1]}),
                    expected[static_cast<std::size_t>(i)])
                    << "range " << range << " seed " << seed << " question " << i;
            }
            // Equal questions alone could hide an extra draw at the end, so the generator state
            // and the counts must match as well.
            EXPECT_EQ(randomState.state, after.state);
            EXPECT_TRUE(std::equal(std::begin(randomState.intervalCounts),
                                   std::end(randomState.intervalCounts),
                                   std::begin(after.intervalCounts)));
        }
    }
}

// Builds the bit set that chooseInterval and askableSizes take; listing a size twice changes
// nothing and an empty list gives 0.
settings::IntervalSizes sizesOf(std::initializer_list<int> sizes) {
    settings::IntervalSizes bits = 0;
    for (int s : sizes)
        bits |= settings::intervalBit(s);
    return bits;
}

// Only chosen sizes in the chosen direction come, and the balancing spreads the draws over the
// chosen sizes that the range allows, none left far behind.
TEST(ChooseInterval, AsksOnlyTheChosenSizesAndDirectionSpreadOverTheSet) {
    struct Case {
        const char* what;
        settings::IntervalSizes sizes;
        int direction;
        int range;
        std::vector<int> expected;  // the sizes that come
    };
    using settings::kAscending;
    using settings::kBothDirections;
    using settings::kDescending;
    const Case cases[] = {
        {"descending sixths", sizesOf({8, 9}), kDescending, 12, {8, 9}},
        {"ascending sixths", sizesOf({8, 9}), kAscending, 12, {8, 9}},
        {"thirds both ways", sizesOf({3, 4}), kBothDirections, 7, {3, 4}},
        {"sizes beyond the range never come", sizesOf({2, 9, 16}), kBothDirections, 12, {2, 9}},
        {"octaves and a unison when chosen",
         sizesOf({0, 12, 24}),
         kBothDirections,
         24,
         {0, 12, 24}},
        {"a double octave upwards", sizesOf({24}), kAscending, 24, {24}},
        {"a double octave downwards", sizesOf({24}), kDescending, 24, {24}},
        {"compound intervals", sizesOf({13, 17, 19, 23}), kBothDirections, 24, {13, 17, 19, 23}},
        {"one size", sizesOf({6}), kBothDirections, 7, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetRandom(321);
        std::vector<int> count(25, 0);
        const int draws = 2000;
        for (int i = 0; i < draws; ++i) {
            exercise::chooseInterval(c.range, c.sizes, c.direction);
            const int n0 = question.questionNotes[0];
            const int n1 = question.questionNotes[1];
            // These bounds also keep the difference at 24 or less, the last index of the 25 slots
            // in count.
            ASSERT_GE(std::min(n0, n1), 1);
            ASSERT_LE(std::max(n0, n1), 25);
            if (c.direction == kAscending) {
                ASSERT_GE(n1, n0);
            }
            if (c.direction == kDescending) {
                ASSERT_LE(n1, n0);
            }
            ++count[static_cast<std::size_t>(std::abs(n0 - n1))];
        }
        int total = 0;
        for (int size = 0; size <= 24; ++size) {
            const bool expected =
                std::find(c.expected.begin(), c.expected.end(), size) != c.expected.end();
            if (!expected) {
                EXPECT_EQ(count[static_cast<std::size_t>(size)], 0) << "size " << size;
            } else {
                // Each size must exceed a third of an even share: two sizes give 2000 / 2 / 3 =
                // 333 draws, four give 166.
                EXPECT_GT(count[static_cast<std::size_t>(size)],
                          draws / static_cast<int>(c.expected.size()) / 3)
                    << "size " << size;
            }
            total += count[static_cast<std::size_t>(size)];
        }
        EXPECT_EQ(total, draws);
    }
}

TEST(ChooseInterval, NothingAskableLeavesTheQuestionAndTheGeneratorAlone) {
    resetRandom(9);
    question = exercise::Question{};
    // The 5 is a marker that shows whether the question was cleared or rewritten; a state still
    // equal to the seed 9 shows that no random number was drawn.
    question.questionNotes[0] = 5;
    EXPECT_EQ(exercise::askableSizes(12, sizesOf({13, 14})), 0u);
    EXPECT_EQ(exercise::askableSizes(12, 0), 0u);
    EXPECT_EQ(exercise::askableSizes(7, sizesOf({0, 7, 8})), sizesOf({0, 7}));
    exercise::chooseInterval(12, sizesOf({13, 14}), settings::kBothDirections);
    EXPECT_EQ(question.questionNotes[0], 5);
    EXPECT_EQ(randomState.state, 9u);
}

TEST(ChooseChord, FitsTheKeyboard) {
    resetRandom(9);
    // The numbers of each shape add up to 11, so with the lowest key at most 13 the top of a
    // four-note chord is at most 24.
    exercise::chordShapes[0] = {4, 3, 4};
    exercise::chordShapes[1] = {3, 4, 4};
    exercise::chordShapes[2] = {4, 4, 3};
    for (int noteCount : {3, 4}) {
        for (int i = 0; i < 300; ++i) {
            exercise::chooseChord(noteCount, 3);
            const auto* n = question.questionNotes;
            ASSERT_GE(n[0], 1);
            ASSERT_LE(n[0], 13);
            ASSERT_LE(n[noteCount - 1], 24);
            for (int j = 1; j < noteCount; ++j)
                ASSERT_GT(n[j], n[j - 1]);
        }
    }
}

class NotesTest : public ExerciseTest {
  protected:
    // Replaces the whole question, so sounding and answered flags from an earlier step are gone
    // before the notes go in. The list must fit in questionNotes.
    void setQuestion(std::vector<int> notes) {
        question = exercise::Question{};
        for (std::size_t i = 0; i < notes.size(); ++i)
            question.questionNotes[i] = static_cast<std::int16_t>(notes[i]);
    }
};

TEST_F(NotesTest, PlayNotesStopsAtTheFirstFailure) {
    setQuestion({1, 5, 8});
    // Keys are sent 52 higher as MIDI notes: 1, 5 and 8 become 53, 57 and 60, in the order of the
    // question.
    EXPECT_EQ(exercise::playNotes(3, question.questionNotes), 1);
    EXPECT_EQ(sentMessages(), (std::vector<std::uint32_t>{noteOnMessage(53), noteOnMessage(57),
                                                          noteOnMessage(60)}));
    midi::midiOut = 0;
    EXPECT_EQ(exercise::playNotes(3, question.questionNotes), 0);
}

TEST_F(NotesTest, StopNotesSilencesAndErasesOnlyWhatItIsAskedTo) {
    platform::invalidateWindow(shell::pianoWindow);
    platform::updateWindow(shell::pianoWindow);
    setQuestion({8, 12, 15});
    // Only the first and third notes sound, so the middle one, MIDI note 64, must get no note-off
    // message.
    question.sounding[0] = 1;
    question.sounding[2] = 1;
    exercise::markAnswered(0);
    exercise::markAnswered(1);
    EXPECT_EQ(platform::getPixel(shell::pianoWindow, 178, 124), platform::kBlack);

    // The second argument asks for silence and the third for erasing; each is tested with the
    // other off, so neither effect can hide behind the other.
    exercise::stopNotes(3, 1, 0);
    EXPECT_EQ(sentMessages(), (std::vector<std::uint32_t>{noteOffMessage(60), noteOffMessage(67)}));
    EXPECT_EQ(question.answered[0], 1);
    EXPECT_EQ(question.answered[1], 1);
    EXPECT_EQ(platform::getPixel(shell::pianoWindow, 178, 124), platform::kBlack);

    exercise::stopNotes(3, 0, 1);
    EXPECT_EQ(sim::sentMidi().size(), 2u);
    EXPECT_EQ(question.answered[0], 0);
    EXPECT_EQ(question.answered[1], 0);
    EXPECT_EQ(platform::getPixel(shell::pianoWindow, 178, 124), platform::kWhite);
}

TEST_F(NotesTest, LookupsOfUnansweredNotes) {
    // Key 5 appears twice so that the lookup must pass over the answered copy and return index 2
    // once index 0 is done.
    setQuestion({5, 9, 5, 12});
    EXPECT_EQ(exercise::firstUnanswered(4), 0);
    EXPECT_EQ(exercise::findUnanswered(4, 5), 0);
    question.answered[0] = 1;
    EXPECT_EQ(exercise::firstUnanswered(4), 1);
    EXPECT_EQ(exercise::findUnanswered(4, 5), 2);
    EXPECT_EQ(exercise::findUnanswered(4, 7), -1);
    EXPECT_EQ(exercise::findUnanswered(2, 12), -1);  // beyond the count
    for (auto& a : question.answered)
        a = 1;
    EXPECT_EQ(exercise::firstUnanswered(4), -1);
}

TEST_F(NotesTest, NextToSoundIsTheNoteAfterTheSoundingOne) {
    struct Case {
        std::vector<int> sounding;
        int next;
    };
    // The position after the last sounding note wins, wrapping round to 0 after the fourth: {1, 1,
    // 0, 0} gives 2 and {0, 0, 0, 1} gives 0. With nothing sounding the answer is 0.
    const Case cases[] = {
        {{1, 0, 0, 0}, 1}, {{0, 1, 0, 0}, 2}, {{0, 0, 1, 0}, 3}, {{0, 0, 0, 1}, 0},
        {{0, 0, 0, 0}, 0}, {{1, 1, 1, 1}, 0}, {{1, 1, 0, 0}, 2},
    };
    setQuestion({1, 2, 3, 4});
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i)
            question.sounding[i] = static_cast<std::int16_t>(c.sounding[i]);
        EXPECT_EQ(exercise::nextToSound(4), c.next);
    }
}

}  // namespace
}  // namespace exercisetest
