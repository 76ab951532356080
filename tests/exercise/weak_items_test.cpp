// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The weights of "Ask my weak items more often" and the draws that follow them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "exercise/toolkit.h"
#include "exercise/weak_items.h"

namespace {

using exercise::ItemHistory;

TEST(WeakItems, WeightFollowsTheShareOfRightFirstTriesAndReviewBringsItemsBack) {
    struct Case {
        const char* what;
        ItemHistory item;
        int weight;
    };
    const Case cases[] = {
        {"always right, asked today", {10, 10, 0}, 100},
        {"half right", {10, 5, 1}, 150},
        {"never right", {4, 0, 2}, 200},
        {"one in four missed", {8, 6, 0}, 125},
        {"always right but not asked for three days", {10, 10, 3}, 200},
        {"not asked in the window", {0, 0, 20}, 200},
        {"never asked", {0, 0, -1}, 200},
        {"more right than asked (a damaged history)", {3, 7, 0}, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exercise::itemWeight(c.item), c.weight) << c.what;
}

TEST(WeakItems, NoItemWeighsLessThanHalfAnother) {
    std::vector<ItemHistory> items;
    for (int asked = 0; asked <= 12; ++asked)
        for (int right = 0; right <= asked; ++right)
            for (int days : {-1, 0, 1, 2, 3, 30})
                items.push_back({asked, right, days});
    const std::vector<int> weights = exercise::itemWeights(items);
    ASSERT_EQ(weights.size(), items.size());
    for (int w : weights) {
        EXPECT_GE(w, exercise::kStrongWeight);
        EXPECT_LE(w, exercise::kWeakWeight);
    }
    EXPECT_EQ(exercise::kWeakWeight, 2 * exercise::kStrongWeight);
}

// Frequencies over 10,000 draws from a fixed history, within two points of the weights' shares
// (five standard deviations).
TEST(WeakItems, DrawsComeAsOftenAsTheirWeightsSay) {
    const std::vector<ItemHistory> history = {
        {10, 10, 0},  // strong
        {10, 5, 1},   // half
        {10, 0, 0},   // weak
        {10, 10, 5},  // strong, but due for review
        {0, 0, -1},   // new
    };
    const std::vector<int> weights = exercise::itemWeights(history);
    EXPECT_EQ(weights, (std::vector<int>{100, 150, 200, 200, 200}));
    exercise::randomState = exercise::RandomState{};
    exercise::seedRandom(4242);
    std::vector<int> count(weights.size(), 0);
    const int draws = 10000;
    for (int i = 0; i < draws; ++i) {
        const int index = exercise::weightedPick(weights);
        ASSERT_GE(index, 0);
        ++count[static_cast<std::size_t>(index)];
    }
    for (std::size_t i = 0; i < weights.size(); ++i)
        EXPECT_NEAR(static_cast<double>(count[i]) / draws, weights[i] / 850.0, 0.02) << i;
    EXPECT_EQ(exercise::weightedPick({0, 0}), -1);
    EXPECT_EQ(exercise::weightedPick({}), -1);
    EXPECT_EQ(exercise::weightedPick({0, 7}), 1);
}

// Descending sixths, the minor one weak: it comes twice as often, and every question is the
// item drawn, on the keyboard.
TEST(WeakItems, AWeakIntervalIsAskedMoreOftenInItsDirection) {
    const std::vector<exercise::IntervalItem> items = {
        {8, -1, exercise::itemWeight({6, 1, 0})},  // minor sixth, mostly missed
        {9, -1, exercise::itemWeight({6, 6, 0})},  // major sixth, always right
    };
    exercise::randomState = exercise::RandomState{};
    exercise::seedRandom(7);
    int minor = 0;
    const int draws = 10000;
    for (int i = 0; i < draws; ++i) {
        ASSERT_TRUE(exercise::chooseWeightedInterval(items));
        const int n0 = exercise::question.questionNotes[0];
        const int n1 = exercise::question.questionNotes[1];
        ASSERT_GE(n1, 1);
        ASSERT_TRUE(n0 - n1 == 8 || n0 - n1 == 9) << n0 << " " << n1;
        minor += n0 - n1 == 8 ? 1 : 0;
    }
    // Weights 183 and 100.
    EXPECT_NEAR(static_cast<double>(minor) / draws, 183.0 / 283.0, 0.02);
    EXPECT_FALSE(exercise::chooseWeightedInterval({{30, 1, 100}}));
}

}  // namespace

namespace {

platform::AnswerRow row(int drill, const char* asked, std::int64_t time, bool right) {
    platform::AnswerRow r;
    r.drill = drill;
    r.asked = asked;
    r.time = time;
    r.firstTryRight = right;
    return r;
}

// From a fixed history: the items the choice allows, each weighted from its own rows of the
// last two weeks and its last day asked; other drills' rows and unchosen items count for nothing.
TEST(WeakItems, IntervalItemsAreWeightedFromTheirRowsOfTheHistory) {
    const std::int64_t now = 1'800'000'000;
    const std::int64_t day = exercise::kDaySeconds;
    const std::vector<platform::AnswerRow> rows = {
        row(0, "-8", now - 100, false),      row(0, "-8", now - day, false),
        row(0, "-8", now - 2 * day, true),   row(0, "-8", now - 2 * day, false),
        row(0, "-9", now - 100, true),       row(0, "-9", now - day, true),
        row(0, "-9", now - 20 * day, false),  // outside the two weeks
        row(0, "+8", now - 5 * day, true),    // right, but five days ago: due for review
        row(1, "+9", now - 100, false),       // another drill
        row(0, "-5", now - 100, false),       // not chosen
    };
    const settings::IntervalSizes sixths = settings::intervalBit(8) | settings::intervalBit(9);
    struct Case {
        const char* what;
        int topic;
        int direction;
        std::vector<exercise::IntervalItem> expected;
    };
    const Case cases[] = {
        {"descending sixths", 0, settings::kDescending, {{8, -1, 175}, {9, -1, 100}}},
        {"both ways",
         0,
         settings::kBothDirections,
         {{8, 1, 200}, {8, -1, 175}, {9, 1, 200}, {9, -1, 100}}},
        {"harmonic sixths", 1, settings::kBothDirections, {{8, 0, 200}, {9, 0, 200}}},
    };
    for (const Case& c : cases) {
        const std::vector<exercise::IntervalItem> items =
            exercise::intervalItemsFromHistory(rows, c.topic, sixths, c.direction, now);
        ASSERT_EQ(items.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].size, c.expected[i].size) << c.what << " " << i;
            EXPECT_EQ(items[i].direction, c.expected[i].direction) << c.what << " " << i;
            EXPECT_EQ(items[i].weight, c.expected[i].weight) << c.what << " " << i;
        }
    }
}

}  // namespace
