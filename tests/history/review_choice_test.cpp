// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Today's review: which items it asks, in which order, and how many.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "history/review_choice.h"

namespace history {
// Read in a failure's message.
void PrintTo(const ReviewItem& r, std::ostream* os) {
    *os << r.drill << ":" << r.item;
}
}  // namespace history

namespace {

using history::ReviewItem;
using history::ReviewStat;
using platform::AnswerRow;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kNow = 20614 * kDay + 12 * 3600;  // 2026-06-10 12:00 UTC

// Drill, item, asked and right at the first try in the window, days since last asked.
ReviewStat stat(int drill, const char* item, int asked, int right, int days) {
    return {drill, item, asked, right, days};
}

TEST(ReviewChoice, WeakItemsFirstThenTheLongestLeftTheDrillsTakingTurns) {
    struct Case {
        const char* what;
        std::vector<ReviewStat> stats;
        int questions;
        std::vector<ReviewItem> review;
    };
    const Case cases[] = {
        {"nothing weak, nothing left for three days: no review",
         {stat(0, "+7", 10, 10, 0), stat(3, "major/0", 4, 4, 2)},
         20,
         {}},
        {"the weaker first, each weak item twice, and the drills alternate",
         {stat(0, "+7", 4, 3, 0), stat(0, "-3", 4, 1, 0), stat(1, "+4", 2, 0, 1),
          stat(0, "+5", 5, 5, 0)},
         20,
         {{1, "+4"}, {0, "-3"}, {1, "+4"}, {0, "+7"}, {0, "-3"}, {0, "+7"}}},
        {"same share: the more asked first; stale ones after every weak one, oldest first",
         {stat(3, "minor/0", 1, 0, 0), stat(3, "major/1", 0, 0, 9), stat(3, "major/0", 3, 0, 0),
          stat(3, "minor/2", 0, 0, 30), stat(3, "dim/0", 2, 2, 3)},
         20,
         {{3, "major/0"},
          {3, "minor/0"},
          {3, "minor/2"},
          {3, "major/1"},
          {3, "dim/0"},
          {3, "major/0"},
          {3, "minor/0"}}},
        {"the length caps the review: first askings before second ones",
         {stat(0, "+1", 2, 0, 0), stat(0, "+2", 2, 1, 0), stat(5, "a", 0, 0, 4)},
         3,
         {{0, "+1"}, {5, "a"}, {0, "+2"}}},
        {"a share compared as a fraction, not rounded: 1 of 3 is weaker than 2 of 5",
         {stat(0, "+2", 5, 2, 0), stat(0, "+1", 3, 1, 0)},
         2,
         {{0, "+1"}, {0, "+2"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(history::chooseReview(c.stats, c.questions), c.review) << c.what;
}

TEST(ReviewChoice, AReviewLastsAboutFiveMinutesAtTheLearnersPace) {
    struct Case {
        int seconds;
        int questions;
    };
    const Case cases[] = {{8, 37}, {5, 60}, {1, 60}, {30, 10}, {60, 10}, {0, 37}, {-4, 37}};
    for (const Case& c : cases)
        EXPECT_EQ(history::reviewQuestions(c.seconds), c.questions) << c.seconds;

    auto row = [](std::int64_t time, std::int64_t session) {
        AnswerRow r;
        r.time = time;
        r.session = session;
        return r;
    };
    // Gaps of 4 and 6 s count; the pause of five minutes and the step to another session do not.
    EXPECT_EQ(history::secondsPerQuestion(
                  {row(100, 1), row(104, 1), row(110, 1), row(410, 1), row(412, 2)}),
              5);
    EXPECT_EQ(history::secondsPerQuestion({}), history::kDefaultSecondsPerQuestion);
    EXPECT_EQ(history::secondsPerQuestion({row(100, 1)}), history::kDefaultSecondsPerQuestion);
}

TEST(ReviewChoice, StatsCountTheWindowAndTheLastAskingOfEachItemOfEachDrill) {
    auto row = [](std::int64_t time, int drill, const char* asked, bool right) {
        AnswerRow r;
        r.time = time;
        r.drill = drill;  // classic drills, known by their number
        r.asked = asked;
        r.firstTryRight = right;
        return r;
    };
    const std::vector<AnswerRow> rows = {
        row(kNow - 20 * kDay, 0, "+7", false),  // outside the window: only its day counts
        row(kNow - 2 * kDay, 0, "+7", true),   row(kNow - kDay - 1, 0, "+7", false),
        row(kNow - 3600, 1, "+7", true),   // another drill's item of the same name
        row(kNow + 60, 1, "+7", false),    // after now
        row(kNow - 3600, -1, "x", false),  // a drill this run does not have
        row(kNow - 60, 0, "", false),      // no item
    };
    std::vector<ReviewStat> stats = history::reviewStats(rows, kNow);
    ASSERT_EQ(stats.size(), 2u);
    const ReviewStat& melodic = stats[0].drill == 0 ? stats[0] : stats[1];
    const ReviewStat& harmonic = stats[0].drill == 0 ? stats[1] : stats[0];
    EXPECT_EQ(melodic.item, "+7");
    EXPECT_EQ(melodic.asked, 2);
    EXPECT_EQ(melodic.firstRight, 1);
    EXPECT_EQ(melodic.daysSinceAsked, 1);
    EXPECT_EQ(harmonic.asked, 1);
    EXPECT_EQ(harmonic.firstRight, 1);
    EXPECT_EQ(harmonic.daysSinceAsked, 0);
}

}  // namespace
