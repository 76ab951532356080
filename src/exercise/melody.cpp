// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/melody.h"

#include <algorithm>

#include "exercise/answer_sound.h"
#include "exercise/families.h"
#include "exercise/piano.h"
#include "exercise/session.h"
#include "exercise/toolkit.h"
#include "settings/settings_record.h"

namespace exercise {

MelodyModuleState melodyState;

namespace {

constexpr int kHighestTonic = 8;  // C: tonics run from the lowest F to the C above it

// Semitones above the tonic of two octaves of a major scale, by scale degree.
constexpr int kMajorScale[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24};

const settings::SettingsRecord& record() {
    return settings::record;
}

void startMelody() {
    const MelodyRange range = melodyRangeFor(record().melodyRange, record().melodyScale);
    melodyState.melodyLow = range.low;
    melodyState.melodyHigh = range.high;
    melodyState.noteCount = melodyNoteCountFor(record().melodyNotes);
}

void compareMelodyNote(int key, int expected) {
    if (expected < 0)
        return;
    const int asked = question.questionNotes[expected];
    compareAnswer({{key}}, {{asked}}, answerStepHundredths(record().melodyDuration),
                  spokenNoteName(key), spokenNoteName(asked));
}

const DrillDescription melodyExercise = {
    kMelodyTopic,
    &melodyState.state,
    [] { return melodyState.noteCount; },
    [] { return int{record().melodyDuration}; },
    // After the last right note the note sounding then goes on for one more note duration.
    [] { return int{record().melodyDuration}; },
    [] { return int{record().melodyReference}; },
    [] { return int{record().melodyTimedTest}; },
    [] { return int{record().melodyTestDuration}; },
    startMelody,
    buildMelody,
    false,
    compareMelodyNote,
};

}  // namespace

MelodyRange melodyRangeFor(int rangeSetting, int scaleSetting) {
    const bool twoOctaves = rangeSetting == 1;
    if (scaleSetting == 0)
        return twoOctaves ? MelodyRange{0, 14} : MelodyRange{0, 7};
    return twoOctaves ? MelodyRange{1, kKeyCount} : MelodyRange{8, 20};
}

int melodyNoteCountFor(int notesSetting) {
    return std::clamp(notesSetting, kFewestMelodyNotes, kMostMelodyNotes);
}

void buildMelody() {
    buildMelodyOf(melodyState.noteCount, record().melodyScale == 0, melodyState.melodyLow,
                  melodyState.melodyHigh);
}

void buildMelodyOf(int n, bool diatonic, int low, int high) {
    clearQuestion();
    // Drawn for chromatic melodies too, where it is not used: it still enters the values that
    // the next draws avoid.
    const int tonic = randomInRange(0, kHighestTonic);
    const int span = high - low + 1;
    std::int16_t* notes = question.questionNotes;
    for (int i = 0; i < n; ++i) {
        int v = 0;
        do {
            v = low + nextRandom() % span;
            if (diatonic)
                v = tonic + kMajorScale[v];
        } while (i > 0 && v == notes[i - 1]);
        notes[i] = static_cast<std::int16_t>(v);
    }
    fitMelodyToKeyboard(notes, n);
}

void fitMelodyToKeyboard(std::int16_t* notes, int count) {
    const int highest = *std::max_element(notes, notes + count);
    if (highest > kKeyCount)
        for (int i = 0; i < count; ++i)
            notes[i] = static_cast<std::int16_t>(notes[i] - (highest - kKeyCount));
}

void melodyModule(std::int16_t message, std::int16_t param, std::int16_t refresh) {
    sequentialHandle(melodyExercise, message, param, refresh);
}

}  // namespace exercise
