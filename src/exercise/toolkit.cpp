// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/toolkit.h"

#include <algorithm>
#include <cstdlib>

#include "exercise/piano.h"
#include "midi/midi_messages.h"

namespace exercise {

// Holds the question that the drills share, and the draws and note handling that work on it.
// chooseInterval or chooseChord writes the key numbers, and the sounding and answered flags then
// record which notes are on and which marks are drawn. stopNotes needs those flags and keys to
// undo both, so it has to run before the question is cleared or redrawn. The random state is
// shared too: a draw by one function narrows what the next may return.
Question question;
RandomState randomState;
ChordShape chordShapes[kMaxChordShapes];
int chordShapeCount = 0;

// Replaces only the generator's state; the recent values and interval counts stay.
void seedRandom(std::uint16_t seed) {
    randomState.state = seed;
}

// A linear congruential step that relies on unsigned 32-bit wrap-around. The result comes from the
// upper half because the low bits of such a generator repeat quickly. From state 1 the new state
// is 2745024, which gives 41.
int nextRandom() {
    randomState.state = randomState.state * 214013u + 2531011u;
    return static_cast<int>((randomState.state >> 16) & 0x7FFFu);
}

// Draws again until the value is neither 0 nor among the last four results, whichever caller got
// those. hi must not be below lo. A range with five or more nonzero values is sure to hold a free
// one.
int randomInRange(int lo, int hi) {
    int v = 0;
    for (;;) {
        v = lo + nextRandom() % (hi - lo + 1);
        if (v == 0)
            continue;
        if (std::find(std::begin(randomState.recentValues), std::end(randomState.recentValues),
                      v) != std::end(randomState.recentValues))
            continue;
        break;
    }
    // The slots form a ring, so the new value replaces the oldest.
    randomState.recentValues[randomState.recentSlot] = static_cast<std::int16_t>(v);
    randomState.recentSlot =
        static_cast<std::uint16_t>((randomState.recentSlot + 1) % kRecentValueCount);
    return v;
}

void clearQuestion() {
    question = Question{};
}

namespace {

bool chosen(settings::IntervalSizes sizes, int size) {
    // The range is tested first, so intervalBit is never given a size outside the set.
    return size >= 0 && size <= settings::kLargestIntervalSize &&
           (sizes & settings::intervalBit(size)) != 0;
}

// Size 7 is counted in intervalCounts[6], and the unison has its own counter. Returning a
// reference lets chooseInterval increment it; size must be 0 to 24.
std::uint16_t& countOf(int size) {
    return size == 0 ? randomState.unisonCount : randomState.intervalCounts[size - 1];
}

// The least asked size; the first of equals. The octaves keep their place among the candidates
// whether chosen or not: the balancing has always counted them (their draws are thrown back), and
// leaving them out would change every later question of the default choice.
int balancedSize(int range, settings::IntervalSizes sizes) {
    int best = -1;
    // An unchosen unison has to be left out by the start value, because 0 % 12 would let it pass
    // the octave test below.
    for (int s = chosen(sizes, 0) ? 0 : 1; s <= range; ++s) {
        if (!chosen(sizes, s) && s % 12 != 0)
            continue;
        if (best < 0 || countOf(best) > countOf(s))
            best = s;
    }
    return best;
}

// A unison satisfies either direction, as both comparisons include equality.
bool asked(settings::IntervalSizes sizes, int direction, int note0, int note1) {
    if (!chosen(sizes, std::abs(note0 - note1)))
        return false;
    if (direction == settings::kAscending)
        return note1 >= note0;
    if (direction == settings::kDescending)
        return note1 <= note0;
    return true;
}

}  // namespace

settings::IntervalSizes askableSizes(int range, settings::IntervalSizes sizes) {
    const int top = std::clamp(range, 0, settings::kLargestIntervalSize);
    // Keeps the bits from 0 to top: a range of 7 gives the mask 0xFF, sizes 0 to 7.
    return sizes & ((settings::IntervalSizes{1} << (top + 1)) - 1);
}

void chooseInterval(int range, settings::IntervalSizes sizes, int direction) {
    // Nothing to ask would never end the loop; the drills refuse to start then.
    if (askableSizes(range, sizes) == 0)
        return;
    for (;;) {
        clearQuestion();
        const int note0 = randomInRange(1, 25);
        int note1 = 0;
        randomState.drawCounter = static_cast<std::int16_t>(randomState.drawCounter + 1);
        // Every third draw goes to the least asked size. Rejected draws advance this counter and
        // the size counts as well.
        if (randomState.drawCounter == 3) {
            const int best = balancedSize(range, sizes);
            // From note 20 a size of 7 goes down to 13. At the keyboard's edge the size shrinks:
            // 24 down from note 15 stops at 1 and gives 14, so the result still has to pass asked.
            note1 = note0 > 12 ? std::max(note0 - best, 1) : std::min(note0 + best, kKeyCount);
            randomState.drawCounter = 0;
        } else if (note0 > 12) {
            // note0 is now among the recent values, so a plain draw cannot repeat it, and a unison
            // comes only from the balanced draw.
            note1 = randomInRange(std::max(note0 - range, 1), note0);
        } else {
            note1 = randomInRange(note0, std::min(note0 + range, kKeyCount));
        }
        const int d = std::abs(note0 - note1);
        if (d <= kIntervalSizeCount)
            ++countOf(d);
        question.questionNotes[0] = static_cast<std::int16_t>(note0);
        question.questionNotes[1] = static_cast<std::int16_t>(note1);
        if (asked(sizes, direction, note0, note1))
            return;
    }
}

void chooseChord(int noteCount, int shapeCount) {
    // The chord exercises refuse to start without an enabled chord type; this only keeps a
    // stray call from dividing by zero.
    if (shapeCount < 1)
        return;
    // A root of at most 13 leaves 12 semitones above it on the keyboard. The shape's steps stack
    // up: root 8 with steps 4 and 3 gives 8, 12 and 15. Only notes are written; the flags stay as
    // they were.
    const int root = randomInRange(1, 13);
    const ChordShape& shape = chordShapes[nextRandom() % shapeCount];
    question.questionNotes[0] = static_cast<std::int16_t>(root);
    question.questionNotes[1] = static_cast<std::int16_t>(root + shape.lower);
    question.questionNotes[2] = static_cast<std::int16_t>(question.questionNotes[1] + shape.middle);
    if (noteCount == 4)
        question.questionNotes[3] =
            static_cast<std::int16_t>(question.questionNotes[2] + shape.upper);
}

// Does not set the sounding flags; stopNotes silences just the notes whose flag its caller has
// set.
int playNotes(int count, const std::int16_t* keys) {
    for (int i = 0; i < count; ++i)
        if (!midi::noteOn(keys[i] + kMidiNoteOffset))
            return 0;
    return 1;
}

void stopNotes(int count, int silence, int erase) {
    for (int i = 0; i < count; ++i) {
        if (silence && question.sounding[i] == 1) {
            midi::noteOff(question.questionNotes[i] + kMidiNoteOffset);
            question.sounding[i] = 0;
        }
        if (erase && question.answered[i] == 1) {
            drawMark(question.questionNotes[i], 0);
            question.answered[i] = 0;
        }
    }
}

void redrawMarks(int count) {
    for (int i = 0; i < count; ++i)
        if (question.answered[i] == 1)
            drawMark(question.questionNotes[i], 1, markIsAnswer(question.questionNotes[i]));
}

void markAnswered(int index) {
    drawMark(question.questionNotes[index], 1, true);
    question.answered[index] = 1;
}

void markShown(int index) {
    drawMark(question.questionNotes[index], 1, false);
    question.answered[index] = 1;
}

int firstUnanswered(int count) {
    for (int i = 0; i < count; ++i)
        if (question.answered[i] == 0)
            return i;
    return -1;
}

// When a key occurs twice in the question, the first press finds the earlier note and, once that
// is marked, the next press finds the later one.
int findUnanswered(int count, int key) {
    for (int i = 0; i < count; ++i)
        if (question.questionNotes[i] == key && question.answered[i] == 0)
            return i;
    return -1;
}

// With the first note on, gives the first silent one, so flags 1,1,0 give 2. Otherwise gives the
// one after the first sounding note, so 0,1,0 gives 2. It returns 0 when all or none sound, or
// only the last.
int nextToSound(int count) {
    if (question.sounding[0] == 1) {
        for (int i = 0; i < count; ++i)
            if (question.sounding[i] == 0)
                return i;
        return 0;
    }
    for (int i = 0; i < count - 1; ++i)
        if (question.sounding[i] == 1)
            return i + 1;
    return 0;
}

}  // namespace exercise
