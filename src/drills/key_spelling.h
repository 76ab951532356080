// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Notes and chords named as a key names them, and the scale degrees of a key: F sharp is F♯ in
// D major and G♭ in D♭ major, and the V of C minor is G–B♮–D.
#pragma once

#include <string>
#include <vector>

namespace drills {

enum class Mode { Major, Minor };

// A written note without its octave, as its place on the line of fifths: C is 0, G 1, D 2 ...,
// F -1, B♭ -2 ... One step along the line is a fifth, seven steps a sharp, so the letter and the
// accidental both follow from the place.
struct Spelling {
    int fifths = 0;
    int letter() const;      // 0 C, 1 D, 2 E, 3 F, 4 G, 5 A, 6 B
    int accidental() const;  // sharps above 0, flats below
    int pitchClass() const;  // 0 C ... 11 B
    bool operator==(const Spelling& other) const { return fifths == other.fifths; }
};

// A key with up to seven sharps or seven flats.
struct Key {
    Spelling tonic;
    Mode mode = Mode::Major;
    // Sharps in the signature above 0, flats below: D major is 2, C minor -3.
    int signature() const;
};

// The key of a signature (-7 to 7) in a mode: 2 and Major is D major, -3 and Minor is C minor.
Key keyOfSignature(int signature, Mode mode);
// All thirty keys, flats first, each mode in the order of its signature.
std::vector<Key> allKeys();

// A note's name with signs: "F♯", "B♭", "C", "F𝄪". Where `key` is given and its signature alters
// the letter, a note without an accidental is written with its natural: "B♮" in C minor.
std::string noteName(Spelling note);
std::string noteNameInKey(Spelling note, const Key& key);
// "D major", "C♯ minor".
std::string keyName(const Key& key);

// A pitch class as the key spells it. The key's seven notes keep its signature; the five others
// are named as degrees ♭2, ♭3, ♯4, ♭6 and ♭7 of the major are (and their raised forms in minor:
// 3, 6 and 7 are written with the letter of the minor's own degree).
Spelling spellInKey(int pitchClass, const Key& key);
// The spelling of `pitchClass` that uses `letter` (0 C ... 6 B).
Spelling spellWithLetter(int pitchClass, int letter);

// The scale degree of a note `semitones` above the tonic (any octave), as the history stores it:
// "1", "b2", "2", "b3", "3", "4", "#4", "5", "b6", "6", "b7", "7". In minor the key's own third,
// sixth and seventh are "b3", "b6" and "b7", as movable do with a do tonic names them.
std::string degreeKey(int semitones);
// The semitones above the tonic of a degree key, -1 when the text is not one.
int semitonesOfDegree(const std::string& degree);

// The notes a degree walks by step to the nearest tonic, as semitones above the tonic: the note
// itself first and the tonic (0 or 12) last. Going up in minor takes the raised sixth and seventh,
// going down the key's own; a chromatic note steps to its neighbour in the direction it leans.
std::vector<int> resolution(int semitones, Mode mode);

}  // namespace drills
