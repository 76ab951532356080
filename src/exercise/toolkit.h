// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What every exercise shares: the current question, the random draws that build questions, and
// the playing, silencing, lookup and marking of the question's notes.
#pragma once

#include <cstdint>

#include "settings/practice_options.h"

namespace exercise {

constexpr int kMaxQuestionNotes = 9;

// Notes are key numbers 1 to 25; index 0 is the note played first (sequential exercises) or the
// lowest note (simultaneous ones).
struct Question {
    std::int16_t questionNotes[kMaxQuestionNotes] = {};
    std::int16_t answered[kMaxQuestionNotes] = {};  // 1 exactly while the note's mark is drawn
    std::int16_t sounding[kMaxQuestionNotes] = {};  // 1 between the note's Note-On and Note-Off
};
extern Question question;

constexpr int kRecentValueCount = 4;
constexpr int kIntervalSizeCount = 24;

// Never reset while the program runs (only the generator is reseeded at each session start), so
// the repetition guard and the interval balancing carry over from session to session.
struct RandomState {
    std::uint32_t state = 1;
    std::int16_t recentValues[kRecentValueCount] = {};
    std::uint16_t recentSlot = 0;
    std::uint16_t intervalCounts[kIntervalSizeCount] = {};  // index = size - 1
    std::uint16_t unisonCount = 0;
    std::int16_t drawCounter = 0;
};
extern RandomState randomState;

struct ChordShape {
    std::int16_t lower = 0;
    std::int16_t middle = 0;
    std::int16_t upper = 0;
};
constexpr int kMaxChordShapes = 17;
extern ChordShape chordShapes[kMaxChordShapes];
extern int chordShapeCount;

void seedRandom(std::uint16_t seed);
int nextRandom();                   // 0 to 32767
int randomInRange(int lo, int hi);  // never 0, never one of the last four results
void clearQuestion();
// An interval of at most `range` semitones of the chosen sizes, in the chosen direction (the
// second note above the first is ascending). The defaults ask what the drills always asked, by
// the same draws.
void chooseInterval(int range, settings::IntervalSizes sizes = settings::kDefaultIntervalSizes,
                    int direction = settings::kBothDirections);
// The sizes that `chooseInterval` can give with that range: none means it could never finish.
settings::IntervalSizes askableSizes(int range, settings::IntervalSizes sizes);
void chooseChord(int noteCount, int shapeCount);

// 1 when every Note-On went out, 0 at the first failure (the later notes are not sent).
int playNotes(int count, const std::int16_t* keys);
void stopNotes(int count, int silence, int erase);
void redrawMarks(int count);
// Draws the note's mark and records it as answered: the learner's right answer.
void markAnswered(int index);
// The same for a note the question shows (the reference note, the answer after a wrong one):
// the learner goes on past it, but a screen reader reads it as marked, not answered.
void markShown(int index);
int firstUnanswered(int count);
int findUnanswered(int count, int key);
int nextToSound(int count);

}  // namespace exercise
