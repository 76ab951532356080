// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any stored value, as a damaged history or another learner's file gives it, has a day, a name
// and a line in every statistic without undefined behaviour (the suite runs under UBSan).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "history/export.h"
#include "history/items.h"
#include "history/stats.h"

namespace {

constexpr std::int64_t kMin = INT64_MIN;
constexpr std::int64_t kMax = INT64_MAX;

TEST(ExtremeValues, DaysOfAnyTime) {
    struct Case {
        std::int64_t time;
        int offset;
        std::int64_t day;
    };
    const Case cases[] = {
        {kMin, 0, kMin / 86400 - 1},
        {kMin, -3600, kMin / 86400 - 1},
        {kMax, 0, kMax / 86400},
        {kMax, 7200, kMax / 86400},
        {-1, 0, -1},
        {-86400, 0, -1},
        {-86401, 0, -2},
        {86399, 3600, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(history::dayOf(c.time, c.offset), c.day) << c.time << " " << c.offset;
}

TEST(ExtremeValues, NamesOfAnyStoredItem) {
    struct Case {
        int drill;
        const char* item;
        const char* name;
    };
    const Case cases[] = {
        {0, "-2147483648", "2147483648 down"},
        {0, "+2147483647", "2147483647 up"},
        {0, "-99999999999999999999", "2147483648 down"},
        {1, "-2147483648", "2147483648"},
        {3, "major/-2147483648", "major"},
        {3, "major/99999999999", "major"},
        {2, "-2147483648", "a note -2147483648 semitones off"},
        {-1, "-2147483648", "-2147483648"},
        {17, "+7", "+7"},  // a drill this run does not have: the item as stored
    };
    for (const Case& c : cases)
        EXPECT_EQ(history::itemName(c.drill, c.item), c.name) << c.drill << " " << c.item;
    EXPECT_EQ(history::signedNumber(INT_MIN), "-2147483648");
    EXPECT_EQ(history::itemNumber("-2147483649"), INT_MIN);
}

TEST(ExtremeValues, StatisticsOfRowsOfAnyValue) {
    std::vector<platform::AnswerRow> rows;
    for (std::int64_t time : {kMin, kMin + 1, std::int64_t{-1}, std::int64_t{0}, kMax - 1, kMax})
        for (int value : {INT_MIN, -1, INT_MAX}) {
            platform::AnswerRow r;
            r.time = time;
            r.session = time;
            r.drill = 0;
            r.asked = std::to_string(value);
            r.answered = "+" + std::to_string(value);
            r.keys = r.hits = r.retries = r.repeats = r.reactionMs = value;
            rows.push_back(r);
        }
    history::LocalOffsets offsets;
    const std::vector<history::DayPoint> points = history::dayPoints(rows, 0, kMin, offsets);
    EXPECT_EQ(points.size(), 4u);  // kMin and kMin + 1 share a day, as kMax - 1 and kMax do
    const std::vector<history::DayPoint> summed = history::dayPointsOf(
        platform::periodFiguresOf(rows, history::drillRows(0), history::kPeriodSeconds), kMin,
        offsets);
    ASSERT_EQ(summed.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(summed[i].day, points[i].day);
        EXPECT_EQ(summed[i].answers, points[i].answers);
        EXPECT_EQ(summed[i].score, points[i].score);
    }
    EXPECT_EQ(history::itemStats(rows, 0, kMin).size(), 3u);
    const history::LearnerSummary week = history::summarise(rows, kMax);
    EXPECT_EQ(week.answersThisWeek, 6);  // those of the last week before kMax
    EXPECT_EQ(history::summarise(rows, kMin).answersThisWeek, 3);
    const std::string csv = history::csvText(rows, offsets);
    EXPECT_NE(csv.find("-9223372036854775808,-9223372036854775808,Melodic Intervals"),
              std::string::npos);
    EXPECT_NE(csv.find("-2147483.648"), std::string::npos);
}

}  // namespace
