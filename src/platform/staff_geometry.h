// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the marks of a staff land, as plain arithmetic that a backend's painter and the tests
// share. Vertical places are steps: one step per letter name, so a line and the space above it
// are one step apart; step 0 is the middle line of a staff, steps go up. Lengths are in staff
// spaces (the distance between two lines); x grows to the right and y downwards from the top of
// the control's drawing.
#pragma once

#include <string>
#include <vector>

#include "platform/staff.h"

namespace platform {

// The letters counted from C0: octave * 7 + letter.
int diatonicIndex(const StaffNote& note);
// The note's step on one staff of this clef (Treble or Bass; a grand staff is one of each).
int staffStep(const StaffNote& note, Clef staffClef);
// The steps of the ledger lines a head at this step needs, nearest the staff first: none inside
// the staff, one per line from just outside it out to the head.
std::vector<int> ledgerSteps(int step);
// Whether a note of a grand staff is written on the treble staff (else on the bass).
bool onTreble(const StaffNote& note, const StaffNote& lowestOnTreble);

// One accidental of a key signature: its step and whether it is a sharp (else a flat).
struct KeyAccidental {
    int step = 0;
    bool sharp = true;
    bool operator==(const KeyAccidental& o) const { return step == o.step && sharp == o.sharp; }
};
// The accidentals of a key signature (sharps when positive, flats when negative) in the order
// they are written, at the heights engravers give them on a treble or a bass staff.
std::vector<KeyAccidental> keySignature(int key, Clef staffClef);

// Heads of one chord on one staff, by step (any order, repeats allowed): for each, whether it is
// set to the right of the others, as the upper head of a second is.
std::vector<bool> headsShifted(const std::vector<int>& steps);
// The accidentals of one chord on one staff, by step: for each, its column counted leftwards
// from the heads (0 is nearest), so that no two closer than a seventh share a column. They are
// placed as engravers do: the highest first, then the lowest, then inwards in turn, unless
// taking them from the top down needs fewer columns (wide chords).
std::vector<int> accidentalColumns(const std::vector<int>& steps);
// Whether the stem of a chord (or a single note) with these steps goes up: the head farthest
// from the middle line decides, and a head on it or a tie takes the stem down.
bool stemUp(const std::vector<int>& steps);

// ---- the whole control ----------------------------------------------------------------------

// Nominal sizes in spaces; a backend's font table corrects its glyphs to them.
inline constexpr double kWholeHeadWidth = 1.55;
inline constexpr double kBlackHeadWidth = 1.36;
inline constexpr double kStemLength = 3.5;

struct StaffLayout {
    struct Staff {
        Clef clef = Clef::Treble;  // Treble or Bass
        double middle = 0;         // y of the middle line
        int clefStep = 0;          // the line the clef marks: G4 or F3
        std::vector<KeyAccidental> key;
        std::vector<double> keyX;  // x of each key accidental's left edge
    };
    struct Head {
        int staff = 0;  // index into staves
        int step = 0;
        double x = 0;  // left edge
        int alter = 0;
        bool accidental = false;  // a sign is written: alter's sign, or a natural for 0
        double accidentalX = 0;   // left edge of the sign
    };
    struct Ledger {
        int staff = 0;
        int step = 0;
        double x0 = 0, x1 = 0;
    };
    struct Stem {
        int staff = 0;
        double x = 0;
        double y0 = 0, y1 = 0;  // y0 at the heads, y1 at the free end
        bool up = true;
    };
    struct Column {
        NoteShape shape = NoteShape::Whole;
        Color color = kBlack;
        std::string caption;
        double x = 0, width = 0;
        double headsCenter = 0;  // the caption is centred here
        std::vector<Head> heads;
        std::vector<Ledger> ledgers;
        std::vector<Stem> stems;  // quarters: one per staff that holds heads
    };
    std::vector<Staff> staves;  // top first: one, or treble and bass
    double clefX = 0;
    std::vector<Column> columns;
    double width = 0, height = 0;
    double lineX0 = 0, lineX1 = 0;  // the five lines of each staff run between these
    double captionY = 0;            // the top of the caption line
    double y(int staff, int step) const { return staves[staff].middle - step * 0.5; }
};

// The width of the sign for this alteration, in spaces.
double accidentalWidth(int alter);
// The whole control. Its height is the same for every model whose notes fit the room kept above
// and below the staves; notes beyond it make the drawing taller rather than cut off.
StaffLayout layoutStaff(const StaffModel& model);

}  // namespace platform
