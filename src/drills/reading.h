// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the reading drill: which notes a clef and a range leave to ask, where an item's
// lowest note may go so that all of it is readable, how the question is written, and the pace
// of a session in notes a minute.
#pragma once

#include <cstdint>
#include <vector>

#include "drills/drill_file.h"
#include "drills/spelling.h"

namespace drills {

// What the learner reads: the clef, the notes' range (MIDI, both ends included), whether notes
// off the key may be asked, and whether the question is in a key written as its signature.
struct ReadChoice {
    ReadClef clef = ReadClef::Treble;
    int lowest = 60;
    int highest = 77;
    bool accidentals = false;
    bool keySignatures = false;
};

// The notes a clef is read in without more than a few ledger lines, within the piano's F3 to F5:
// the treble clef from A3, the bass clef up to E4, both clefs all of it.
struct NoteSpan {
    int lowest = 0;
    int highest = -1;  // below `lowest`: none
};
NoteSpan clefSpan(ReadClef clef);

// The notes that may be asked, lowest first: within the range and the clef's span, and of the
// key's scale unless accidentals are asked (the key is C major without key signatures).
std::vector<int> readableNotes(const ReadChoice& choice, const Key& key);

// The lowest notes an item (semitones above its lowest note) may be put on so that every note
// of it is readable; empty when none.
std::vector<int> readRoots(const std::vector<int>& offsets, const ReadChoice& choice,
                           const Key& key);

// The question as it is written. One note: as the key names it, or a note off the key with a
// sharp or, when `flat`, a flat. Notes that all belong to the key are written as the key writes
// them; other intervals and chords by what they are (a minor third C–E♭, a chord by its kind).
std::vector<WrittenNote> writeRead(const std::vector<int>& notes, const Key& key, bool flat);

// Notes a minute: `notes` read right in `milliseconds`, rounded to the nearest; 0 for no time.
int notesPerMinute(std::int64_t notes, std::int64_t milliseconds);

}  // namespace drills
