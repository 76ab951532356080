// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Chords of a key named by Roman numerals, and how four voices sing them one after another:
// common tones held, the other voices by the shortest way, the bass on the root below them.
// Worked out before anything sounds, off the note path.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "drills/key_spelling.h"

namespace drills {

// A chord of a key: its root as semitones above the tonic and its notes above the root.
struct KeyChord {
    int root = 0;
    std::vector<int> notes;  // [0] is 0, then the third, the fifth and any seventh
};

// The chord of a numeral in a mode: "I", "ii", "V7", "vii°" ("viio"), "♭VII" ("bVII"), "ii7",
// "Imaj7", "viiø7". The degree is counted in the major scale or in the natural minor, where V and
// vii° are taken on the raised seventh as the harmonic minor has them; the case gives the third,
// "°" and "ø" the fifth, "7" a minor seventh ("°7" a diminished one) and "maj7" a major one.
// Empty notes for a text that is not a numeral.
KeyChord chordOfNumeral(const std::string& numeral, Mode mode);

// The chord's notes as the key spells them: the root as spellInKey does, the others on the
// letters a third apart. The V of C minor gives G, B, D.
std::vector<Spelling> spellChord(const KeyChord& chord, const Key& key);

// Bass, tenor, alto and soprano as MIDI notes, lowest first.
using Voicing = std::array<int, 4>;

// Where the voices may sing. The upper three stay on the on-screen piano's 25 keys (MIDI 53 to
// 77); the bass sounds below them on the synthesiser, an octave or so under the keys, where it is
// heard as the bass and never mistaken for the question.
struct VoiceRanges {
    int lowestBass = 36;   // C2
    int highestBass = 58;  // a fifth below the bass's tonic to a third above fit in any key
    int lowestUpper = 53;  // F3
    int highestUpper = 77;
};

// The chords voiced in turn, `tonic` a MIDI note giving the key's pitch class. The first chord is
// in close position around the middle of the keys; each next one keeps the common tones and moves
// every upper voice at most a fourth, by the least motion in all, with no voice crossing another
// and no two upper neighbours more than an octave apart. The bass sings the root, from a fifth
// below its tonic to a third above, the tonic being the lowest of its pitch class at least a fifth
// above the bass's lowest note. A triad is complete; a seventh chord keeps its third and seventh.
// Empty when a chord is empty or the ranges cannot hold it.
std::vector<Voicing> voiceProgression(const std::vector<KeyChord>& chords, int tonic,
                                      const VoiceRanges& ranges = VoiceRanges());

// The cadence that sets a key: I–IV–V7–I in major, i–iv–V7–i in minor.
std::vector<KeyChord> cadenceChords(Mode mode);

}  // namespace drills
