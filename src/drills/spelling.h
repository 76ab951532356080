// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Notes written as the music names them: an interval by its quality (a minor third is C–E♭, an
// augmented second C–D♯), a chord by its kind, a scale by its steps, a melody in its key. The
// drills ask by sounding MIDI notes; this is what turns those into letters, signs and octaves.
#pragma once

#include <string>
#include <vector>

#include "drills/key_spelling.h"

namespace drills {

// A note as written: its spelling and the octave of its letter (B♯3 sounds as C4, C♭4 as B3).
struct WrittenNote {
    Spelling spelling;
    int octave = 4;
    int midi() const;
    bool operator==(const WrittenNote& other) const {
        return spelling == other.spelling && octave == other.octave;
    }
};

// The written note of that spelling that sounds `midi`.
WrittenNote writtenAs(int midi, Spelling spelling);
// "E♭4", "C𝄪5".
std::string writtenName(const WrittenNote& note);

enum class Quality { Diminished, Minor, Perfect, Major, Augmented };

// An interval by its number (1 unison, 3 a third, 8 the octave, up to 15) and its quality.
struct Interval {
    int number = 1;
    Quality quality = Quality::Perfect;
};

// Whether the number takes that quality: unisons, fourths, fifths and octaves are perfect, the
// others major or minor; either kind may be diminished or augmented.
bool isInterval(Interval interval);
int semitonesOf(Interval interval);
// Its step along the line of fifths: a major third is four fifths up, a minor third three down.
int fifthsOf(Interval interval);
// "m3", "P5", "A4", "d7", "M9" and back; an interval of number 0 for a text that is none.
Interval parseInterval(const std::string& text);
std::string intervalText(Interval interval);

// The interval a size in semitones is usually called (0 to 24): the tritone as an augmented
// fourth.
Interval usualInterval(int semitones);
// The note that interval above `lower`.
WrittenNote noteAbove(const WrittenNote& lower, Interval interval);

// An interval above the MIDI note `lower`, the lower note spelled so that the two carry the
// fewest accidentals: C♯–E for a minor third, D♭–F for a major one. Lower note first.
std::vector<WrittenNote> spellInterval(int lower, Interval interval);
// Two notes asked by their size alone (the classic interval drills), in the order given; a
// tritone is the augmented fourth or the diminished fifth, whichever is written more simply.
std::vector<WrittenNote> spellTwoNotes(int first, int second);

// The tones of a chord kind above its root, or empty for an unknown kind. Kinds are named as
// the practice history names them ("major", "dominant7", "halfdiminished7") or as drill files do
// ("dim", "7", "m7b5", "add9").
std::vector<Interval> chordTones(const std::string& kind);
// Every kind chordTones knows, each of the two namings.
std::vector<std::string> chordKinds();
// The notes of a chord of that kind, as given (MIDI, any order, any inversion or octave): the
// root taken from `inversion` (0 root position, 1 the third in the bass ...), spelled to carry
// the fewest accidentals. Empty when the notes are not of that kind.
std::vector<WrittenNote> spellChord(const std::vector<int>& notes, const std::string& kind,
                                    int inversion);

// The steps of a named scale from its root to its octave, as drill files name scales; empty for
// an unknown one.
std::vector<Interval> scaleSteps(const std::string& name);

// Notes in a key: each as the key spells it.
std::vector<WrittenNote> spellNotesInKey(const std::vector<int>& notes, const Key& key);
// The major key a melody is written in: of the keys holding the most of its notes, the one with
// the fewest accidentals.
Key melodyKey(const std::vector<int>& notes);
std::vector<WrittenNote> spellMelody(const std::vector<int>& notes);

// Any notes a drill plays, in the order given: a chord of a known kind on its lowest note (then
// in an inversion), a scale of a known name from its lowest note, two notes as an interval,
// otherwise as a melody.
std::vector<WrittenNote> spellNotes(const std::vector<int>& notes);

}  // namespace drills
