// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The melody exercise (topic 2): a short random melody, repeated on the piano note by note.
#pragma once

#include <cstdint>

#include "exercise/toolkit.h"

namespace exercise {

constexpr int kMelodyTopic = 2;

void melodyModule(std::int16_t message, std::int16_t param, std::int16_t refresh);

struct MelodyModuleState {
    std::int16_t state = 0;
    // The drawn values: scale degrees of a diatonic melody, key numbers of a chromatic one.
    std::int16_t melodyLow = 0;
    std::int16_t melodyHigh = 0;
    int noteCount = 4;  // the session's melodyNotes, held to what the question record holds
};
extern MelodyModuleState melodyState;

struct MelodyRange {
    std::int16_t low;
    std::int16_t high;
};
// The values a melody is drawn from. A range other than two octaves (only a file can give one)
// counts as one octave: without a range every note would equal the one before and the builder
// could never finish.
MelodyRange melodyRangeFor(int rangeSetting, int scaleSetting);
// The note counts the settings dialog offers. A count from a file outside them is read as the
// nearest: a melody of one note would answer itself with its reference note.
constexpr int kFewestMelodyNotes = 4;
constexpr int kMostMelodyNotes = 9;
static_assert(kMostMelodyNotes <= kMaxQuestionNotes, "a melody fits the question record");
int melodyNoteCountFor(int notesSetting);

// Only a two-octave diatonic melody can climb past the last key: it is lowered as a whole, so
// that its highest note is the last key and it keeps its shape.
void fitMelodyToKeyboard(std::int16_t* notes, int count);

// Fills the question record with a new melody of melodyState.noteCount notes.
void buildMelody();
// The same draws for any melody: n notes of the values low..high (scale degrees of the major
// scale on a drawn tonic when diatonic, key numbers otherwise).
void buildMelodyOf(int n, bool diatonic, int low, int high);

}  // namespace exercise
