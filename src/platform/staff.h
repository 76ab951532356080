// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A staff of notes: a control the window backend draws with its own toolkit and a music font,
// from a model the program hands over. The program says what to show (clef, key, notes as they
// are spelled, colours); where each mark lands is the backend's business, worked out by the
// plain geometry below so that both backends and the tests agree on it.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

// The window class of the control: createWindow(kStaffClass, ...) as a child, WS_CHILD.
inline constexpr const char* kStaffClass = "ZultraStaff";

enum class Clef { Treble, Bass, Grand };

enum class NoteShape {
    Whole,    // intervals and chords: heads only, stacked
    Quarter,  // melodies: a head with a stem
};

// A note as written: its letter and octave, and the accidental its spelling asks for.
struct StaffNote {
    int letter = 0;  // 0 C, 1 D, 2 E, 3 F, 4 G, 5 A, 6 B
    int octave = 4;  // scientific: C4 is middle C
    int alter = 0;   // -2 double flat .. +2 double sharp
    // Whether an accidental is written: false when the key signature (or an earlier note of the
    // same bar) already says it; a natural sign is written as alter 0 with this set.
    bool showAccidental = false;
    bool operator==(const StaffNote& o) const {
        return letter == o.letter && octave == o.octave && alter == o.alter &&
               showAccidental == o.showAccidental;
    }
    bool operator!=(const StaffNote& o) const { return !(*this == o); }
};

// The notes that sound together (one head each, seconds set side by side), or one note of a
// melody.
struct StaffColumn {
    std::vector<StaffNote> notes;
    NoteShape shape = NoteShape::Whole;
    Color color = kBlack;
    std::string caption;  // under the column, e.g. "your answer"; may be empty
    bool operator==(const StaffColumn& o) const {
        return notes == o.notes && shape == o.shape && color == o.color && caption == o.caption;
    }
    bool operator!=(const StaffColumn& o) const { return !(*this == o); }
};

struct StaffModel {
    Clef clef = Clef::Treble;
    int keySignature = 0;  // sharps when positive, flats when negative, -7 .. 7
    std::vector<StaffColumn> columns;
    // What a screen reader says of the control, e.g. "Staff: C4, E♭4, G4"; the program words it.
    std::string accessibleName;
    // On a grand staff, the lowest note written on the treble staff; lower ones go on the bass.
    // Only the letter and octave count.
    StaffNote lowestOnTreble{0, 4, 0, false};
    bool operator==(const StaffModel& o) const {
        return clef == o.clef && keySignature == o.keySignature && columns == o.columns &&
               accessibleName == o.accessibleName && lowestOnTreble == o.lowestOnTreble;
    }
    bool operator!=(const StaffModel& o) const { return !(*this == o); }
};

// Hands the model to the control and repaints it. The control keeps a copy. Nothing happens for
// a window that is not a staff. A key signature outside -7 .. 7 is held to that range.
void setStaff(Hwnd staff, const StaffModel& model);
// The model the control shows now; an empty model for a window that is not a staff.
StaffModel staffOf(Hwnd staff);

}  // namespace platform
