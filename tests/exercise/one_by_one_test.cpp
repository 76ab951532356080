// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The chords a chord-by-chord progression draws.
#include <gtest/gtest.h>

#include <vector>

#include "exercise/one_by_one.h"

namespace {

TEST(ChordByChordRules, AProgressionOpensAsAskedAndNoChordFollowsItself) {
    // The draw takes the first or the last place offered, so the offers show in the result.
    auto first = [](const std::vector<int>& offered) { return offered.front(); };
    auto last = [](const std::vector<int>& offered) { return offered.back(); };
    struct Case {
        int length, count, opening;
        bool takeLast;
        std::vector<int> places;
    };
    const Case cases[] = {
        {4, 5, 0, false, {0, 1, 0, 1}}, {4, 5, 0, true, {0, 4, 3, 4}},
        {3, 5, -1, true, {4, 3, 4}},  // no opening: any chord first
        {3, 5, 7, false, {0, 1, 0}},  // an opening beyond the choices is none
        {3, 1, 0, false, {0, 0, 0}},  // one choice: it may follow itself
        {0, 5, 0, false, {}},           {2, 0, -1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " of " << c.count << " from " << c.opening);
        EXPECT_EQ(exercise::progressionPlaces(
                      c.length, c.count, c.opening,
                      c.takeLast ? std::function<int(const std::vector<int>&)>(last)
                                 : std::function<int(const std::vector<int>&)>(first)),
                  c.places);
    }
}

}  // namespace
