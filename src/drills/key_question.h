// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The notes of a question heard in a key: the cadence that sets it, the note asked as a degree,
// the degree an answer on any key of any octave gives, and the walk to the tonic after it. Plain
// arithmetic, worked out before anything sounds.
#pragma once

#include <string>
#include <vector>

#include "drills/key_spelling.h"
#include "drills/voicing.h"

namespace drills {

// The key of a tonic's pitch class as it is most often written: the signature with fewer
// accidentals; of the two with six, F♯ major and E♭ minor.
Key commonKey(int tonicPitchClass, Mode mode);

// The tonic the question's notes are counted from: the one of its pitch class from F♯3 (54) to
// F4 (65), so that every degree above it and the tonic an octave up are on the piano's keys.
int questionTonic(int tonicPitchClass);

// The cadence's chords in four voices, the bass below the keys (voiced once a key).
const std::vector<Voicing>& cadenceVoicings(int tonicPitchClass, Mode mode);

// The note a degree is asked on: `semitones` above the question's tonic.
int questionNote(int tonicPitchClass, int semitones);

// The drone under a key's cadence and question: its tonic an octave below the cadence's bass
// tonic, so that no Note-Off of the bass (which sings that pitch class on one note only)
// silences it.
int droneNote(int tonicPitchClass);

// The degree of a note answered in the key, from any octave: "5" for any G in C.
std::string answeredDegree(int tonicPitchClass, int midiNote);

// The notes that walk from the question's note to the nearest tonic by step, the note first.
std::vector<int> resolutionNotes(int tonicPitchClass, int midiNote, Mode mode);

}  // namespace drills
