// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of the Progress and Compare windows, as plain functions of the rows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/practice_history.h"

namespace history {

constexpr std::int64_t kDaySeconds = 86400;
// The stretch the store sums rows over for the day chart: every offset of local time from UTC
// is a multiple of it, so that each stretch lies within one local day.
constexpr std::int64_t kPeriodSeconds = 900;

// The drill of a stored row: its index in this run's drill table, -1 for a drill this run does
// not have (its file removed). A row's id decides; rows without one are the classic drills'.
int drillOfRow(const platform::AnswerRow& row);
// Each row's `drill` turned into its index (drillOfRow); the rows and their ids are kept.
void mapDrills(std::vector<platform::AnswerRow>& rows);
// Which stored rows are the drill's, by its index in the table.
platform::DrillRows drillRows(int drill);
// What a list names a drill by: its short name, or the id of a drill this run does not have.
std::string drillListName(int drill, const std::string& id);

// a + b held to the range of int64 (stored times may be anything).
std::int64_t addClamped(std::int64_t a, std::int64_t b);

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
std::int64_t daysFromCivil(int year, int month, int day);
void civilFromDays(std::int64_t days, int& year, int& month, int& day);

// The local day of a time, with the offset of local time from UTC at that time (seconds).
// Rounded down, without a negation: any stored time has a day.
inline std::int64_t dayOf(std::int64_t time, int utcOffset) {
    const std::int64_t local = addClamped(time, utcOffset);
    const std::int64_t q = local / kDaySeconds;
    return local % kDaySeconds < 0 ? q - 1 : q;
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
// The same from the store's sums over periods of kPeriodSeconds.
std::vector<DayPoint> dayPointsOf(const std::vector<platform::PeriodFigures>& periods,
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
// The same from the store's groups of the drill's rows.
std::vector<ItemStat> itemStatsOf(const std::vector<platform::ItemFigures>& figures);

// One learner's line in Compare.
struct LearnerSummary {
    int answersThisWeek = 0;
    // By drill index, one for each drill of the table; -1: no answers this week.
    std::vector<int> firstRightPercent;
    // Drills this run does not have, by id: the share of the week's answers.
    std::map<std::string, int> otherDrillsPercent;
    int weakestDrill = -1;  // -1: no item asked twice
    std::string weakestItem;
};
// Over the seven days up to `now`; the weakest item is the weakest of those asked at least
// twice in any drill. The rows as stored: their drills are mapped here.
LearnerSummary summarise(const std::vector<platform::AnswerRow>& rows, std::int64_t now);

// A reading session's pace: the notes played right over the time from its start to its last
// answer.
struct SessionPace {
    std::int64_t session = 0;  // its start, seconds since 1970
    std::int64_t notes = 0;
    std::int64_t milliseconds = 0;
    int perMinute = 0;
};
// The drill's sessions among the rows, oldest first. Pure.
std::vector<SessionPace> sessionPaces(const std::vector<platform::AnswerRow>& rows,
                                      const platform::DrillRows& drill);
// The pace shown in Progress: the last session's notes per minute and the best; -1 for none.
struct PaceSummary {
    int last = -1;
    int best = -1;
};
PaceSummary paceSummary(const std::vector<SessionPace>& paces);

// The chart's days: the first day of a range of the last `days` days up to `today` (0 days:
// from the first day with practice, or today when there is none).
std::int64_t rangeFirstDay(const std::vector<DayPoint>& allPoints, std::int64_t today, int days);

}  // namespace history
