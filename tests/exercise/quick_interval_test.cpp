// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The interval a quick answer button names for the question asked.
#include <gtest/gtest.h>

#include "exercise/intervals.h"

namespace {

TEST(QuickAnswerSize, AButtonNamesItsIntervalFromTheBassAndTheClassicBoxLiftsCompoundOnes) {
    struct Case {
        int button, asked;
        bool compoundButtons;
        int named;
    };
    const Case cases[] = {
        {7, 12, false, 7},    // an octave answered "perf 5th": a fifth, never a twelfth
        {7, 12, true, 7},     //
        {5, 12, false, 5},    //
        {12, 12, true, 12},   // the octave's own button
        {7, 7, false, 7},     //
        {7, 19, false, 19},   // a twelfth: the classic box names its interval within the octave
        {2, 14, false, 14},   //
        {1, 13, false, 13},   //
        {11, 23, false, 23},  //
        {7, 19, true, 7},     // a box of its own compound buttons names each exactly
        {19, 19, true, 19},   //
        {12, 24, true, 12},   //
        {0, 12, true, 0},     // the unison
        {24, 24, true, 24},   // the double octave
    };
    for (const Case& c : cases)
        EXPECT_EQ(exercise::quickAnswerSize(c.button, c.asked, c.compoundButtons), c.named)
            << c.button << " for " << c.asked << (c.compoundButtons ? " with" : " without")
            << " compound buttons";
}

}  // namespace
