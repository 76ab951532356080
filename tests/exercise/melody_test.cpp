// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The melody builder's rules that need no session: the drawn range and the fit onto the keys.
#include <vector>

#include "exercise/melody.h"
#include "exercise_fixture.h"

namespace exercisetest {
namespace {

TEST(MelodyRange, FromTheRangeAndScaleSettings) {
    struct Case {
        int range, scale, low, high;
    };
    // A range that only a file can give counts as one octave; any nonzero scale is chromatic.
    const Case cases[] = {{0, 0, 0, 7},  {0, 1, 8, 20}, {1, 0, 0, 14},  {1, 1, 1, 25},
                          {1, 3, 1, 25}, {2, 0, 0, 7},  {-1, 1, 8, 20}, {32767, 0, 0, 7}};
    for (const Case& c : cases) {
        const exercise::MelodyRange r = exercise::melodyRangeFor(c.range, c.scale);
        EXPECT_EQ(r.low, c.low) << c.range << "/" << c.scale;
        EXPECT_EQ(r.high, c.high) << c.range << "/" << c.scale;
    }
}

TEST(MelodyFit, AMelodyPastTheLastKeyIsLoweredAsAWhole) {
    struct Case {
        std::vector<std::int16_t> drawn, fitted;
    };
    const Case cases[] = {
        // Tonic C (key 8) and the top degree, two octaves up at key 32: seven keys down.
        {{8, 32, 20, 15}, {1, 25, 13, 8}},  {{3, 27}, {1, 25}}, {{26, 12}, {25, 11}},
        {{1, 25, 13}, {1, 25, 13}},  // on the keyboard already
        {{8, 10, 12, 13}, {8, 10, 12, 13}},
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> notes = c.drawn;
        exercise::fitMelodyToKeyboard(notes.data(), static_cast<int>(notes.size()));
        EXPECT_EQ(notes, c.fitted);
    }
}

}  // namespace
}  // namespace exercisetest
