// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of the Progress and Compare windows, as plain functions of the rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/practice_history.h"

namespace history {

constexpr int kTopicCount = 5;
constexpr std::int64_t kDaySeconds = 86400;

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
std::int64_t daysFromCivil(int year, int month, int day);
void civilFromDays(std::int64_t days, int& year, int& month, int& day);

// The local day of a time, with the offset of local time from UTC at that time (seconds).
inline std::int64_t dayOf(std::int64_t time, int utcOffset) {
    const std::int64_t local = time + utcOffset;
    return local >= 0 ? local / kDaySeconds : -((-local + kDaySeconds - 1) / kDaySeconds);
}

// The offset of local time from UTC at a time, remembered per hour: the statistics of a year
// of answers ask it for every row.
class LocalOffsets {
  public:
    int at(std::int64_t time);

  private:
    std::int64_t hour_ = -1;
    int offset_ = 0;
};

// One point of a day chart: a day with practice in the drill.
struct DayPoint {
    std::int64_t day = 0;
    int answers = 0;
    int firstRightPercent = 0;  // of the questions answered right at the first try
    int score = 0;              // the score formula over the day's counts
};
// The points of the drill on the days from firstDay on, oldest first. `offsets` gives each row
// its local day.
std::vector<DayPoint> dayPoints(const std::vector<platform::AnswerRow>& rows, int drill,
                                std::int64_t firstDay, LocalOffsets& offsets);

struct ItemStat {
    std::string item;
    int asked = 0;
    int firstRight = 0;
    int firstRightPercent = 0;
    std::string heardAs;  // the most frequent wrong first answer; "" when none
    int heardAsCount = 0;
};
// The items of the drill asked at or after `since`, the weakest first: the lowest share of right
// first answers, then the most asked, then the item's text.
std::vector<ItemStat> itemStats(const std::vector<platform::AnswerRow>& rows, int drill,
                                std::int64_t since);

// One learner's line in Compare.
struct LearnerSummary {
    int answersThisWeek = 0;
    int firstRightPercent[kTopicCount] = {-1, -1, -1, -1, -1};  // -1: no answers this week
    int weakestDrill = -1;                                      // -1: no item asked twice
    std::string weakestItem;
};
// Over the seven days up to `now`; the weakest item is the weakest of those asked at least
// twice in any drill.
LearnerSummary summarise(const std::vector<platform::AnswerRow>& rows, std::int64_t now);

// The chart's days: the first day of a range of the last `days` days up to `today` (0 days:
// from the first day with practice, or today when there is none).
std::int64_t rangeFirstDay(const std::vector<DayPoint>& allPoints, std::int64_t today, int days);

}  // namespace history
