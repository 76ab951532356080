// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where a staff's marks land: steps, ledger lines, key signatures, seconds, accidental columns,
// stems and the grand staff's split.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/staff_geometry.h"

using namespace platform;

namespace {

StaffNote note(int letter, int octave, int alter = 0, bool shown = false) {
    return StaffNote{letter, octave, alter, shown};
}

constexpr int C = 0, D = 1, E = 2, F = 3, G = 4, A = 5, B = 6;

TEST(StaffGeometry, AStepAndTheLedgerLinesOfEachNote) {
    struct Case {
        StaffNote n;
        Clef clef;
        int step;
        std::vector<int> ledgers;
    };
    const Case cases[] = {
        {note(B, 4), Clef::Treble, 0, {}},         // the middle line
        {note(E, 4), Clef::Treble, -4, {}},        // the bottom line
        {note(F, 5), Clef::Treble, 4, {}},         // the top line
        {note(G, 5), Clef::Treble, 5, {}},         // the space above: no ledger yet
        {note(D, 4), Clef::Treble, -5, {}},        // the space below
        {note(C, 4), Clef::Treble, -6, {-6}},      // middle C on its ledger line
        {note(B, 3), Clef::Treble, -7, {-6}},      // hangs under it
        {note(A, 3), Clef::Treble, -8, {-6, -8}},  // two lines
        {note(C, 6), Clef::Treble, 8, {6, 8}},     // two above
        {note(C, 4, -1), Clef::Treble, -6, {-6}},  // the accidental does not move the head
        {note(B, 3, 1), Clef::Treble, -7, {-6}},   // B sharp 3 sounds as C4 yet sits below
        {note(D, 3), Clef::Bass, 0, {}},           // the bass middle line
        {note(A, 3), Clef::Bass, 4, {}},           // its top line
        {note(G, 2), Clef::Bass, -4, {}},          // its bottom line
        {note(C, 4), Clef::Bass, 6, {6}},          // middle C above the bass staff
        {note(E, 2), Clef::Bass, -6, {-6}},        // the lowest string of a bass guitar
        {note(C, 2), Clef::Bass, -8, {-6, -8}},
    };
    for (const Case& c : cases) {
        const int step = staffStep(c.n, c.clef);
        EXPECT_EQ(step, c.step) << c.n.letter << c.n.octave;
        EXPECT_EQ(ledgerSteps(step), c.ledgers) << c.n.letter << c.n.octave;
    }
}

TEST(StaffGeometry, KeySignaturesInTheirOrderAndAtTheirHeights) {
    using K = KeyAccidental;
    struct Case {
        int key;
        Clef clef;
        std::vector<K> marks;
    };
    const Case cases[] = {
        {0, Clef::Treble, {}},
        // F C G D A E B: F5 C5 G5 D5 A4 E5 B4.
        {7,
         Clef::Treble,
         {{4, true}, {1, true}, {5, true}, {2, true}, {-1, true}, {3, true}, {0, true}}},
        // B E A D G C F: B4 E5 A4 D5 G4 C5 F4.
        {-7,
         Clef::Treble,
         {{0, false}, {3, false}, {-1, false}, {2, false}, {-2, false}, {1, false}, {-3, false}}},
        // F3 C3 G3 D3 A2 E3 B2.
        {7,
         Clef::Bass,
         {{2, true}, {-1, true}, {3, true}, {0, true}, {-3, true}, {1, true}, {-2, true}}},
        // B2 E3 A2 D3 G2 C3 F2.
        {-7,
         Clef::Bass,
         {{-2, false}, {1, false}, {-3, false}, {0, false}, {-4, false}, {-1, false}, {-5, false}}},
        {2, Clef::Treble, {{4, true}, {1, true}}},
        {-3, Clef::Bass, {{-2, false}, {1, false}, {-3, false}}},
        {9,
         Clef::Treble,
         {{4, true}, {1, true}, {5, true}, {2, true}, {-1, true}, {3, true}, {0, true}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keySignature(c.key, c.clef), c.marks) << c.key;
}

TEST(StaffGeometry, TheUpperHeadOfASecondMovesRight) {
    struct Case {
        std::vector<int> steps;
        std::vector<bool> shifted;
    };
    const Case cases[] = {
        {{-6, -4, -2}, {false, false, false}},  // a triad stacks
        {{-6, -5}, {false, true}},              // a second
        {{-5, -6}, {true, false}},              // given top first
        {{-6, -5, -4}, {false, true, false}},   // C D E: only D moves
        {{-6, -5, -4, -3}, {false, true, false, true}},
        {{-6, -6}, {false, true}},           // a unison spelled twice: C and C sharp
        {{-2, 0, 1}, {false, false, true}},  // the second at the top
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(headsShifted(c.steps), c.shifted) << ::testing::PrintToString(c.steps);
}

TEST(StaffGeometry, AccidentalsOfAChordTakeColumnsThatDoNotCollide) {
    struct Case {
        std::vector<int> steps;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {{-4}, {0}},
        {{-6, 0}, {0, 0}},               // a seventh apart: one column
        {{-6, -1}, {1, 0}},              // a sixth: two
        {{-6, -4, -2}, {1, 2, 0}},       // top first, then the bottom, then the middle
        {{-2, -6, -4}, {0, 1, 2}},       // in any order given
        {{-6, -6}, {0, 1}},              // a unison: two signs side by side
        {{-8, -4, 0, 4}, {1, 0, 1, 0}},  // top 0, bottom 1, then 0 and 4 each clear a column
    };
    for (const Case& c : cases) {
        const std::vector<int> columns = accidentalColumns(c.steps);
        EXPECT_EQ(columns, c.columns) << ::testing::PrintToString(c.steps);
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            for (std::size_t j = i + 1; j < c.steps.size(); ++j)
                if (columns[i] == columns[j]) {
                    EXPECT_GE(std::abs(c.steps[i] - c.steps[j]), 6);
                }
    }
}

TEST(StaffGeometry, TheFarthestHeadFromTheMiddleLineTurnsTheStem) {
    struct Case {
        std::vector<int> steps;
        bool up;
    };
    const Case cases[] = {
        {{-4}, true},    {{0}, false},     {{3}, false},
        {{-6, 1}, true}, {{-2, 2}, false}, {{-1, 5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stemUp(c.steps), c.up) << ::testing::PrintToString(c.steps);
}

// The layout of the control as a whole: which staff holds each head, and marks that never
// overlap.
TEST(StaffGeometry, AGrandStaffSplitsAtMiddleCUnlessTheProgramSaysOtherwise) {
    struct Case {
        StaffNote lowestOnTreble;
        StaffNote n;
        int staff, step;
    };
    const Case cases[] = {
        {note(C, 4), note(C, 4), 0, -6},    {note(C, 4), note(B, 3), 1, 5},
        {note(C, 4), note(C, 4, 1), 0, -6}, {note(C, 4), note(B, 3, 1), 1, 5},
        {note(A, 3), note(A, 3), 0, -8},    {note(A, 3), note(G, 3), 1, 3},
        {note(E, 4), note(D, 4), 1, 7},
    };
    for (const Case& c : cases) {
        StaffModel model;
        model.clef = Clef::Grand;
        model.lowestOnTreble = c.lowestOnTreble;
        model.columns = {StaffColumn{{c.n}, NoteShape::Whole, kBlack, ""}};
        const StaffLayout layout = layoutStaff(model);
        ASSERT_EQ(layout.staves.size(), 2u);
        EXPECT_EQ(layout.staves[0].clef, Clef::Treble);
        EXPECT_EQ(layout.staves[1].clef, Clef::Bass);
        ASSERT_EQ(layout.columns.at(0).heads.size(), 1u);
        EXPECT_EQ(layout.columns[0].heads[0].staff, c.staff) << c.n.letter << c.n.octave;
        EXPECT_EQ(layout.columns[0].heads[0].step, c.step) << c.n.letter << c.n.octave;
    }
    // The bass staff lies wholly below the treble staff, with room for middle C between them.
    StaffModel grand;
    grand.clef = Clef::Grand;
    const StaffLayout layout = layoutStaff(grand);
    EXPECT_GT(layout.y(1, 6), layout.y(0, -6));
    EXPECT_GT(layout.y(1, -4), layout.y(0, -4));
    EXPECT_GT(layout.captionY, layout.y(1, -6));
    EXPECT_GE(layout.height, layout.captionY + 1);
}

TEST(StaffGeometry, AChordsMarksKeepClearOfEachOtherAndOfTheColumnBefore) {
    StaffModel model;
    model.clef = Clef::Grand;
    model.keySignature = -3;
    // C major then a cluster C4 D#4 E4 F#4 and a low chord with a double flat.
    model.columns = {
        StaffColumn{{note(C, 4), note(E, 4, 0, true), note(G, 4)}, NoteShape::Whole, kBlack, ""},
        StaffColumn{{note(C, 4, 1, true), note(D, 4, 1, true), note(E, 4), note(F, 4, 1, true)},
                    NoteShape::Whole,
                    0xFF0000,
                    "your answer"},
        StaffColumn{{note(E, 2, -2, true), note(G, 2, -1, true), note(C, 3)},
                    NoteShape::Quarter,
                    kBlack,
                    ""},
    };
    const StaffLayout layout = layoutStaff(model);
    ASSERT_EQ(layout.columns.size(), 3u);
    double previousEnd = layout.staves[0].keyX.back() + 1.0;
    for (const StaffLayout::Column& column : layout.columns) {
        const double width = column.shape == NoteShape::Whole ? kWholeHeadWidth : kBlackHeadWidth;
        for (const StaffLayout::Head& h : column.heads) {
            EXPECT_GE(h.x, previousEnd);
            if (!h.accidental)
                continue;
            EXPECT_GE(h.accidentalX, previousEnd) << "a sign reaches into the column before";
            // No sign runs into a head of its staff.
            for (const StaffLayout::Head& other : column.heads)
                if (other.staff == h.staff) {
                    EXPECT_LE(h.accidentalX + accidentalWidth(h.alter), other.x);
                }
            // Nor into another sign close by.
            for (const StaffLayout::Head& other : column.heads) {
                if (&other == &h || !other.accidental || other.staff != h.staff ||
                    std::abs(other.step - h.step) >= 6)
                    continue;
                const bool apart =
                    h.accidentalX + accidentalWidth(h.alter) <= other.accidentalX ||
                    other.accidentalX + accidentalWidth(other.alter) <= h.accidentalX;
                EXPECT_TRUE(apart) << h.step << " and " << other.step;
            }
        }
        for (const StaffLayout::Head& h : column.heads)
            previousEnd = std::max(previousEnd, h.x + width);
        EXPECT_LE(previousEnd, column.x + column.width);
    }
    // The cluster: C and E stay, D and F move right; its ledger line runs under C alone.
    const StaffLayout::Column& cluster = layout.columns[1];
    EXPECT_EQ(cluster.caption, "your answer");
    EXPECT_EQ(cluster.color, 0xFF0000u);
    const double left = cluster.heads[0].x;
    EXPECT_EQ(cluster.heads[2].x, left);
    EXPECT_EQ(cluster.heads[1].x, left + kWholeHeadWidth);
    EXPECT_EQ(cluster.heads[3].x, left + kWholeHeadWidth);
    ASSERT_EQ(cluster.ledgers.size(), 1u);
    EXPECT_EQ(cluster.ledgers[0].staff, 0);
    EXPECT_EQ(cluster.ledgers[0].step, -6);
    EXPECT_LT(cluster.ledgers[0].x0, left);
    EXPECT_GT(cluster.ledgers[0].x1, left + kWholeHeadWidth);
    EXPECT_LT(cluster.ledgers[0].x1, left + 2 * kWholeHeadWidth);
    // The low quarter chord on the bass staff: E2 on a ledger line, stem up from it.
    const StaffLayout::Column& low = layout.columns[2];
    ASSERT_EQ(low.stems.size(), 1u);
    EXPECT_EQ(low.stems[0].staff, 1);
    EXPECT_TRUE(low.stems[0].up);
    EXPECT_DOUBLE_EQ(low.stems[0].y0, layout.y(1, -6));
    EXPECT_DOUBLE_EQ(low.stems[0].y1, layout.y(1, -1) - kStemLength);
    EXPECT_EQ(layout.columns[0].stems.size(), 0u) << "whole notes have no stem";

    // Quarter stems: down the left of a high note, up the right of a low one; a second's heads
    // sit either side of the stem whichever way it goes.
    struct StemCase {
        std::vector<StaffNote> notes;
        bool up;
        double x;  // from the column's unmoved heads, in head widths
    };
    const StemCase stems[] = {
        {{note(D, 5)}, false, 0},
        {{note(F, 4)}, true, 1},
        {{note(D, 5), note(E, 5)}, false, 1},
        {{note(F, 4), note(G, 4)}, true, 1},
    };
    for (const StemCase& c : stems) {
        StaffModel melody;
        melody.columns = {StaffColumn{c.notes, NoteShape::Quarter, kBlack, ""}};
        const StaffLayout laid = layoutStaff(melody);
        const StaffLayout::Column& column = laid.columns.at(0);
        ASSERT_EQ(column.stems.size(), 1u);
        EXPECT_EQ(column.stems[0].up, c.up) << c.notes[0].letter;
        EXPECT_DOUBLE_EQ(column.stems[0].x, column.heads[0].x + c.x * kBlackHeadWidth)
            << c.notes[0].letter;
    }
}

TEST(StaffGeometry, NotesNoStaffCanShowAreHeldToOnesItCan) {
    StaffModel model;
    model.columns = {StaffColumn{{note(9, 40, 5, true)}, NoteShape::Whole, kBlack, ""}};
    const StaffLayout layout = layoutStaff(model);
    const StaffLayout::Head& h = layout.columns.at(0).heads.at(0);
    EXPECT_EQ(h.step, staffStep(note(B, 8), Clef::Treble));
    EXPECT_EQ(h.alter, 2);
    EXPECT_LE(layout.columns[0].ledgers.size(), 12u);
}

TEST(StaffGeometry, NotesFarOffTheStaffMakeItTallerAndStayInside) {
    struct Case {
        Clef clef;
        StaffNote n;
        bool taller;
    };
    const Case cases[] = {
        {Clef::Treble, note(C, 6), false},         {Clef::Treble, note(A, 3), false},
        {Clef::Bass, note(E, 2, -1, true), false}, {Clef::Treble, note(C, 7), true},
        {Clef::Treble, note(C, 3), true},          {Clef::Grand, note(C, 1), true},
        {Clef::Grand, note(C, 7, 1, true), true},
    };
    for (const Case& c : cases) {
        StaffModel empty;
        empty.clef = c.clef;
        StaffModel model = empty;
        model.columns = {StaffColumn{{c.n}, NoteShape::Quarter, kBlack, ""}};
        const StaffLayout layout = layoutStaff(model);
        const double plain = layoutStaff(empty).height;
        EXPECT_EQ(layout.height > plain, c.taller) << c.n.letter << c.n.octave;
        const StaffLayout::Head& h = layout.columns.at(0).heads.at(0);
        const double y = layout.y(h.staff, h.step);
        EXPECT_GE(y - 0.5, 0.0) << c.n.letter << c.n.octave;
        EXPECT_LE(y + 0.5, layout.captionY) << c.n.letter << c.n.octave;
        for (const StaffLayout::Stem& stem : layout.columns[0].stems) {
            EXPECT_GE(std::min(stem.y0, stem.y1), 0.0);
            EXPECT_LE(std::max(stem.y0, stem.y1), layout.captionY);
        }
    }
}

}  // namespace
