// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The staff's plain rules: which accidentals a key signature and a bar leave to be written, and
// what a screen reader is told.
#include <gtest/gtest.h>

#include <vector>

#include "drills/key_spelling.h"
#include "drills/spelling.h"
#include "exercise/staff_pane.h"

namespace {

using drills::Spelling;
using drills::WrittenNote;

TEST(StaffPane, TheAlterationASignatureGivesEachLetter) {
    struct Case {
        int letter, signature, alteration;
    };
    const Case cases[] = {
        {3, 1, 1},  {0, 1, 0},   {0, 2, 1},  {5, 5, 1},   {2, 5, 0}, {6, 5, 0},  {6, -1, -1},
        {2, -1, 0}, {2, -2, -1}, {3, -6, 0}, {0, -6, -1}, {4, 0, 0}, {6, 99, 1}, {3, -99, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exercise::signatureAlteration(c.letter, c.signature), c.alteration)
            << c.letter << " " << c.signature;
    for (int letter = 0; letter < 7; ++letter) {
        EXPECT_EQ(exercise::signatureAlteration(letter, 7), 1);
        EXPECT_EQ(exercise::signatureAlteration(letter, -7), -1);
    }
}

WrittenNote written(int fifths, int octave) {
    return WrittenNote{Spelling{fifths}, octave};
}

TEST(StaffPane, AccidentalsAreWrittenWhereNeitherSignatureNorBarSaysThem) {
    // In D major: F♯ as the signature has it, F♮ then written, the next F♮ not, F♯ again, and
    // an F of another octave as the signature has it.
    const std::vector<WrittenNote> melody = {written(6, 4), written(-1, 4), written(-1, 4),
                                             written(6, 4), written(6, 5)};
    const bool expected[] = {false, true, false, true, false};
    exercise::BarMemory bar;
    for (std::size_t i = 0; i < melody.size(); ++i) {
        const platform::StaffColumn column = exercise::staffColumn({melody[i]}, 2, bar);
        ASSERT_EQ(column.notes.size(), 1u);
        EXPECT_EQ(column.notes[0].showAccidental, expected[i]) << i;
        EXPECT_EQ(column.notes[0].alter, melody[i].spelling.accidental());
    }
    // A chord in C: C, E♭, G, with the flat written; C♭ major's own notes without signs.
    exercise::BarMemory fresh;
    const platform::StaffColumn chord =
        exercise::staffColumn({written(0, 4), written(-3, 4), written(1, 4)}, 0, fresh);
    ASSERT_EQ(chord.notes.size(), 3u);
    EXPECT_EQ(chord.notes[1].letter, 2);
    EXPECT_EQ(chord.notes[1].alter, -1);
    EXPECT_FALSE(chord.notes[0].showAccidental);
    EXPECT_TRUE(chord.notes[1].showAccidental);
    EXPECT_FALSE(chord.notes[2].showAccidental);
    exercise::BarMemory flats;
    for (const platform::StaffNote& n :
         exercise::staffColumn({written(-7, 4), written(-8, 4)}, -7, flats).notes)
        EXPECT_FALSE(n.showAccidental);
}

TEST(StaffPane, WhatAScreenReaderIsTold) {
    const std::vector<WrittenNote> asked = {written(0, 4), written(-3, 4), written(1, 4)};
    const std::vector<WrittenNote> answered = {written(0, 4), written(4, 4), written(1, 4)};
    EXPECT_EQ(exercise::staffName(asked, {}), "Staff: C4, E♭4, G4");
    EXPECT_EQ(exercise::staffName(asked, answered), "Staff: C4, E♭4, G4; your answer: C4, E4, G4");
    EXPECT_EQ(exercise::staffName({}, {}), "Staff: empty");
}

}  // namespace
