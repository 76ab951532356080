// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the drills of files: the note length from the tempo, the roots that keep an item
// on the piano, and which items can be asked at all.
#include <gtest/gtest.h>

#include "drills/drill_file.h"
#include "exercise/item_drill.h"

namespace {

using exercise::RootRange;

TEST(ItemDrillRules, MelodicNotesLastAsTheTempoSays) {
    struct Case {
        int tempo, hundredths;
    };
    for (const Case c : {Case{60, 100}, Case{100, 60}, Case{120, 50}, Case{240, 25}, Case{7, 857},
                         Case{0, 100}, Case{-5, 100}})
        EXPECT_EQ(exercise::melodicNoteHundredths(c.tempo), c.hundredths) << c.tempo;
}

TEST(ItemDrillRules, RootsKeepTheItemOnThePiano) {
    struct Case {
        int lowest, highest, span;
        RootRange expected;
    };
    // Keys 1..25 are the MIDI notes 53..77.
    const Case cases[] = {
        {53, 65, 7, {1, 13}},    // the default range, a triad
        {53, 77, 12, {1, 13}},   // an octave's top held to the last key
        {40, 60, 0, {1, 8}},     // roots below the piano start at its first key
        {70, 90, 12, {13, 13}},  // a range above what fits: the highest root that fits
        {53, 77, 24, {1, 1}},    // two octaves fit on one root only
        {53, 77, 25, {0, -1}},   // wider than the piano: none
    };
    for (const Case& c : cases) {
        const RootRange r = exercise::rootRange(c.lowest, c.highest, c.span);
        EXPECT_EQ(r.low, c.expected.low) << c.lowest << ".." << c.highest << " span " << c.span;
        EXPECT_EQ(r.high, c.expected.high) << c.lowest << ".." << c.highest << " span " << c.span;
    }
}

TEST(ItemDrillRules, OnlyItemsThatFitAQuestionAndThePianoAreAsked) {
    drills::DrillItem item;
    item.notes = {0, 4, 7};
    EXPECT_TRUE(exercise::askable(item));
    item.notes = {0, 2, 4, 5, 7, 9, 11, 12, 14};  // nine notes: the question's most
    EXPECT_TRUE(exercise::askable(item));
    item.notes.push_back(16);
    EXPECT_FALSE(exercise::askable(item));
    item.notes = {0, 25};
    EXPECT_FALSE(exercise::askable(item));
    item.notes.clear();
    EXPECT_FALSE(exercise::askable(item));
}

}  // namespace
