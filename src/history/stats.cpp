// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/stats.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "score/counters.h"

namespace history {

// Turns rows of practice answers into day points, item tallies and a learner's summary, and
// converts between civil dates and day numbers. A row's time is shifted by the local offset to
// find its day, the rows are tallied in ordered maps, and the tallies become rounded percentages
// and scores. The summary runs the item tally once per drill and depends on its weakest-first
// order. Nothing is remembered between calls except the last hour's offset, which lives in the
// LocalOffsets object that the caller passes in.
std::int64_t daysFromCivil(int year, int month, int day) {
    // The algorithm counts years from March, so that the leap day ends a year.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t days, int& year, int& month, int& day) {
    // Moves day zero back to 1 March of year 0, so that a 400-year era starts right after a leap
    // day.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters only on an era's final
    // day: 146096 gives 145999 / 365 = 399, where without it the result would be year 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Remembers just the latest hour, so rows in time order reach the library once per hour of
// practice.
int LocalOffsets::at(std::int64_t time) {
    const std::int64_t hour = time / 3600;
    if (hour == hour_)
        return offset_;
    hour_ = hour;
    const std::time_t t = static_cast<std::time_t>(time);
    // The standard library's own: only the program's thread asks, and it copies the result.
    const std::tm* shared = std::localtime(&t);
    // A time the library cannot convert counts as UTC, and that answer is remembered for the hour
    // too.
    if (shared == nullptr) {
        offset_ = 0;
        return offset_;
    }
    const std::tm local = *shared;
    // Reads the local clock as if it were UTC; the difference is the offset. The day number keeps
    // it right across midnight: 84600 shown as 00:30 the next day gives 88200, so 3600.
    const std::int64_t wall =
        daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * kDaySeconds +
        local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    offset_ = static_cast<int>(wall - time);
    return offset_;
}

namespace {

struct DayCounts {
    int answers = 0;
    int firstRight = 0;
    int keys = 0;
    int hits = 0;
    int retries = 0;
    int repeats = 0;
};

// Rounds to the nearest whole number: 2 of 3 gives (200 + 1) / 3 = 67. An empty whole gives 0
// instead of a division by zero.
int percent(int part, int whole) {
    return whole > 0 ? (part * 100 + whole / 2) / whole : 0;
}

// The score counters are 16-bit; a day's sums are held to what they can count.
int asCounter(int value) {
    return std::clamp(value, 0, 32767);
}

}  // namespace

std::vector<DayPoint> dayPoints(const std::vector<platform::AnswerRow>& rows, int drill,
                                std::int64_t firstDay, LocalOffsets& offsets) {
    // The map's key order puts the points oldest first; a day without rows gets no point.
    std::map<std::int64_t, DayCounts> days;
    for (const platform::AnswerRow& r : rows) {
        if (r.drill != drill)
            continue;
        const std::int64_t day = dayOf(r.time, offsets.at(r.time));
        if (day < firstDay)
            continue;
        DayCounts& c = days[day];
        ++c.answers;
        c.firstRight += r.firstTryRight ? 1 : 0;
        c.keys += r.keys;
        c.hits += r.hits;
        c.retries += r.retries;
        c.repeats += r.repeats;
    }
    std::vector<DayPoint> points;
    points.reserve(days.size());
    for (const auto& [day, c] : days) {
        DayPoint p;
        p.day = day;
        p.answers = c.answers;
        p.firstRightPercent = percent(c.firstRight, c.answers);
        // The score comes from the day's summed counters, not from an average of scores per
        // answer.
        p.score = score::computeScore(asCounter(c.keys), asCounter(c.hits), asCounter(c.retries),
                                      asCounter(c.repeats))
                      .score;
        points.push_back(p);
    }
    return points;
}

std::vector<ItemStat> itemStats(const std::vector<platform::AnswerRow>& rows, int drill,
                                std::int64_t since) {
    struct Counts {
        int asked = 0;
        int firstRight = 0;
        std::map<std::string, int> wrong;
    };
    std::map<std::string, Counts> items;
    for (const platform::AnswerRow& r : rows) {
        if (r.drill != drill || r.time < since)
            continue;
        // A row that is not right at first but has an empty or matching answer raises only the
        // asked count.
        Counts& c = items[r.asked];
        ++c.asked;
        if (r.firstTryRight)
            ++c.firstRight;
        else if (!r.answered.empty() && r.answered != r.asked)
            ++c.wrong[r.answered];
    }
    std::vector<ItemStat> stats;
    for (const auto& [item, c] : items) {
        ItemStat s;
        s.item = item;
        s.asked = c.asked;
        s.firstRight = c.firstRight;
        s.firstRightPercent = percent(c.firstRight, c.asked);
        // The map's order breaks ties: the first of the equally frequent answers.
        for (const auto& [answer, count] : c.wrong)
            if (count > s.heardAsCount) {
                s.heardAs = answer;
                s.heardAsCount = count;
            }
        stats.push_back(s);
    }
    std::sort(stats.begin(), stats.end(), [](const ItemStat& a, const ItemStat& b) {
        // Compared as fractions, so that 1 of 3 is weaker than 2 of 5 whatever the rounding.
        const long long left = static_cast<long long>(a.firstRight) * b.asked;
        const long long right = static_cast<long long>(b.firstRight) * a.asked;
        if (left != right)
            return left < right;
        if (a.asked != b.asked)
            return a.asked > b.asked;
        // Items are unique map keys, so this last test leaves no ties and the order is repeatable.
        return a.item < b.item;
    });
    return stats;
}

LearnerSummary summarise(const std::vector<platform::AnswerRow>& rows, std::int64_t now) {
    LearnerSummary s;
    const std::int64_t since = now - 7 * kDaySeconds;
    int asked[kTopicCount] = {};
    int right[kTopicCount] = {};
    for (const platform::AnswerRow& r : rows) {
        // Both ends of the week are included; the drill test keeps the array indexes in range.
        if (r.time < since || r.time > now || r.drill < 0 || r.drill >= kTopicCount)
            continue;
        ++s.answersThisWeek;
        ++asked[r.drill];
        right[r.drill] += r.firstTryRight ? 1 : 0;
    }
    const ItemStat* weakest = nullptr;
    // Holds the lists until the end, because weakest points into one of them.
    std::vector<ItemStat> perDrill[kTopicCount];
    for (int d = 0; d < kTopicCount; ++d) {
        if (asked[d] > 0)
            s.firstRightPercent[d] = percent(right[d], asked[d]);
        perDrill[d] = itemStats(rows, d, since);
        for (const ItemStat& item : perDrill[d]) {
            if (item.asked < 2 || item.firstRight == item.asked)
                continue;
            // Strictly weaker, so on equal shares the earlier drill keeps its place.
            const bool weaker =
                !weakest || static_cast<long long>(item.firstRight) * weakest->asked <
                                static_cast<long long>(weakest->firstRight) * item.asked;
            if (weaker) {
                weakest = &item;
                s.weakestDrill = d;
            }
            break;  // the drill's list is sorted: its first candidate is its weakest
        }
    }
    if (weakest)
        s.weakestItem = weakest->item;
    return s;
}

// Today counts as one of the days: 7 days up to day 100 start at 94. Without a range, the points
// must be oldest first, and a first point after today is held at today.
std::int64_t rangeFirstDay(const std::vector<DayPoint>& allPoints, std::int64_t today, int days) {
    if (days > 0)
        return today - days + 1;
    return allPoints.empty() ? today : std::min(allPoints.front().day, today);
}

}  // namespace history
