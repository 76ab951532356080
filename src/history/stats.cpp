// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/stats.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <map>

#include "drills/drill_table.h"
#include "drills/reading.h"
#include "score/counters.h"

namespace history {

// Turns stored answer rows, or sums already made of them, into practice figures: points per day,
// items by weakness, a week's summary and the pace of sessions. Rows are matched to this run's
// drill table through their id or classic index, and times become local days through LocalOffsets
// and dayOf. Counts gather in ordered maps first and become percentages last. The variants for
// rows and for sums end in the same pointOf and statsOf, so both round and sort alike. Between
// calls only the caller's LocalOffsets remembers anything: the last hour it was asked about.
int drillOfRow(const platform::AnswerRow& row) {
    if (!row.drillId.empty())
        return drills::drillIndex(row.drillId);
    return row.drill >= 0 && row.drill < drills::kClassicDrillCount ? row.drill : -1;
}

// Mapping twice does no harm: a row with an id is looked up by it again, and one without keeps its
// classic index or stays at -1.
void mapDrills(std::vector<platform::AnswerRow>& rows) {
    for (platform::AnswerRow& r : rows)
        r.drill = drillOfRow(r);
}

platform::DrillRows drillRows(int drill) {
    if (drill < 0 || drill >= drills::drillCount())
        return {};
    const drills::Drill& d = drills::drillAt(drill);
    return {d.id, d.classic};
}

std::string drillListName(int drill, const std::string& id) {
    if (drill >= 0 && drill < drills::drillCount())
        return drills::drillShortName(drill);
    return id;
}

std::int64_t addClamped(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // A sum overflows only when both numbers have the same sign, so the sign of b tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
}

std::int64_t daysFromCivil(int year, int month, int day) {
    // The algorithm counts years from March, so that the leap day ends a year.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    // Division rounds toward zero, so a negative year is first moved down by 399: year -1 falls in
    // era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    // Months count from March as 0, and (153 * mp + 2) / 5 is the number of days before the month:
    // April, mp 1, gives 31.
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day 0 to 1970-01-01. That date itself
    // has y 1969, era 4, yoe 369 and doy 306, so doe is 135080 and 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t days, int& year, int& month, int& day) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The leap days are taken out before dividing by 365. The last term matters only on the era's
    // last day, 146096, which would otherwise give year 400 instead of 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int LocalOffsets::at(std::int64_t time) {
    const std::int64_t hour = time / 3600;
    // A time the calendar cannot hold (a damaged row) is taken as UTC.
    constexpr std::int64_t kCalendarLimit = std::int64_t{1} << 52;
    if (time > kCalendarLimit || time < -kCalendarLimit) {
        hour_ = -1;
        offset_ = 0;
        return 0;
    }
    if (hour == hour_)
        return offset_;
    hour_ = hour;
    const std::time_t t = static_cast<std::time_t>(time);
    // The standard library's own: only the program's thread asks, and it copies the result.
    const std::tm* shared = std::localtime(&t);
    // The offset 0 is remembered for this hour too, so its other rows are also taken as UTC.
    if (shared == nullptr) {
        offset_ = 0;
        return offset_;
    }
    const std::tm local = *shared;
    const std::int64_t wall =
        daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * kDaySeconds +
        local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // The local clock reading, counted as if it were UTC, minus the real time: two hours east of
    // UTC, time 0 reads 02:00 and gives 7200.
    offset_ = static_cast<int>(wall - time);
    return offset_;
}

namespace {

// Sums of stored ints in 64 bits: no count of rows makes them overflow.
struct DayCounts {
    int answers = 0;
    int firstRight = 0;
    std::int64_t keys = 0;
    std::int64_t hits = 0;
    std::int64_t retries = 0;
    std::int64_t repeats = 0;
};

int percent(int part, int whole) {
    // Half the divisor is added to round to the nearest: 2 of 3 gives 201 / 3 = 67. With nothing
    // counted the result is 0.
    return whole > 0 ? static_cast<int>((static_cast<std::int64_t>(part) * 100 + whole / 2) / whole)
                     : 0;
}

// The score counters are 16-bit; a day's sums are held to what they can count.
int asCounter(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, 32767));
}

DayPoint pointOf(std::int64_t day, const DayCounts& c) {
    DayPoint p;
    p.day = day;
    p.answers = c.answers;
    p.firstRightPercent = percent(c.firstRight, c.answers);
    p.score = score::computeScore(asCounter(c.keys), asCounter(c.hits), asCounter(c.retries),
                                  asCounter(c.repeats))
                  .score;
    return p;
}

}  // namespace

std::vector<DayPoint> dayPoints(const std::vector<platform::AnswerRow>& rows, int drill,
                                std::int64_t firstDay, LocalOffsets& offsets) {
    // The map keeps the days in order, which makes the points oldest first; a day without practice
    // gets no point.
    std::map<std::int64_t, DayCounts> days;
    for (const platform::AnswerRow& r : rows) {
        if (drillOfRow(r) != drill)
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
    for (const auto& [day, c] : days)
        points.push_back(pointOf(day, c));
    return points;
}

std::vector<DayPoint> dayPointsOf(const std::vector<platform::PeriodFigures>& periods,
                                  std::int64_t firstDay, LocalOffsets& offsets) {
    std::map<std::int64_t, DayCounts> days;
    // The limit below is rounded toward zero, so a period under it would start before the lowest
    // int64 and the multiplication would overflow; such a period starts at kMin instead.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    for (const platform::PeriodFigures& f : periods) {
        // The period's first second, held to the range of a time.
        const std::int64_t start =
            f.period < kMin / kPeriodSeconds ? kMin : f.period * kPeriodSeconds;
        const std::int64_t day = dayOf(start, offsets.at(start));
        if (day < firstDay)
            continue;
        DayCounts& c = days[day];
        c.answers += f.answers;
        c.firstRight += f.firstRight;
        // These are sums already, so they are added with a clamp; pointOf then cuts them to the
        // counters' range.
        c.keys = addClamped(c.keys, f.keys);
        c.hits = addClamped(c.hits, f.hits);
        c.retries = addClamped(c.retries, f.retries);
        c.repeats = addClamped(c.repeats, f.repeats);
    }
    std::vector<DayPoint> points;
    points.reserve(days.size());
    for (const auto& [day, c] : days)
        points.push_back(pointOf(day, c));
    return points;
}

namespace {

struct ItemCounts {
    int asked = 0;
    int firstRight = 0;
    std::map<std::string, int> wrong;
};

std::vector<ItemStat> statsOf(const std::map<std::string, ItemCounts>& items) {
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
        // Items come from map keys and are distinct, so this last comparison leaves no ties and
        // the order is the same on every run.
        return a.item < b.item;
    });
    return stats;
}

}  // namespace

std::vector<ItemStat> itemStats(const std::vector<platform::AnswerRow>& rows, int drill,
                                std::int64_t since) {
    std::map<std::string, ItemCounts> items;
    for (const platform::AnswerRow& r : rows) {
        if (r.time < since || drillOfRow(r) != drill)
            continue;
        ItemCounts& c = items[r.asked];
        ++c.asked;
        // A miss lowers the share in any case, but it counts as a confusion only when the stored
        // answer names another item.
        if (r.firstTryRight)
            ++c.firstRight;
        else if (!r.answered.empty() && r.answered != r.asked)
            ++c.wrong[r.answered];
    }
    return statsOf(items);
}

std::vector<ItemStat> itemStatsOf(const std::vector<platform::ItemFigures>& figures) {
    std::map<std::string, ItemCounts> items;
    for (const platform::ItemFigures& f : figures) {
        // One item can come in several groups, split by its answer and by whether the first try
        // was right; they are added up here.
        ItemCounts& c = items[f.asked];
        c.asked += f.count;
        if (f.firstTryRight)
            c.firstRight += f.count;
        else if (!f.answered.empty() && f.answered != f.asked)
            c.wrong[f.answered] += f.count;
    }
    return statsOf(items);
}

LearnerSummary summarise(const std::vector<platform::AnswerRow>& rows, std::int64_t now) {
    LearnerSummary s;
    const int count = drills::drillCount();
    // -1 keeps a drill without answers apart from one with 0 percent right.
    s.firstRightPercent.assign(static_cast<std::size_t>(count), -1);
    const std::int64_t since = addClamped(now, -7 * kDaySeconds);
    std::vector<int> asked(static_cast<std::size_t>(count)), right(asked.size());
    std::map<std::string, std::pair<int, int>> others;  // asked and right, by id
    std::vector<platform::AnswerRow> week;
    for (const platform::AnswerRow& r : rows) {
        if (r.time < since)
            continue;
        const int drill = drillOfRow(r);
        if (drill >= 0) {
            // The items count every row from the week's start, as they always have.
            week.push_back(r);
            week.back().drill = drill;
        }
        // A row later than now may already be in week, so it can affect the weakest item but not
        // the answer count or the percentages.
        if (r.time > now || (drill < 0 && r.drillId.empty()))
            continue;  // later than now, or no drill at all (a damaged row)
        ++s.answersThisWeek;
        // A drill known only by its id counts toward the week's answers and gets its own share,
        // but cannot provide the weakest item.
        if (drill < 0) {
            ++others[r.drillId].first;
            others[r.drillId].second += r.firstTryRight ? 1 : 0;
            continue;
        }
        ++asked[drill];
        right[drill] += r.firstTryRight ? 1 : 0;
    }
    for (const auto& [id, counts] : others)
        s.otherDrillsPercent[id] = percent(counts.second, counts.first);
    std::vector<ItemStat> weakest;
    for (int d = 0; d < count; ++d) {
        if (asked[d] > 0)
            s.firstRightPercent[d] = percent(right[d], asked[d]);
        for (const ItemStat& item : itemStats(week, d, since)) {
            // One answer is too little to judge by, and an item with no miss is not weak. A drill
            // where this passes over every item offers no candidate.
            if (item.asked < 2 || item.firstRight == item.asked)
                continue;
            // Compared as fractions: 1 of 4 against 1 of 3 gives 3 < 4, so it is weaker. On equal
            // shares the drill earlier in the table stays.
            const bool weaker =
                weakest.empty() || static_cast<long long>(item.firstRight) * weakest[0].asked <
                                       static_cast<long long>(weakest[0].firstRight) * item.asked;
            if (weaker) {
                weakest = {item};
                s.weakestDrill = d;
            }
            break;  // the drill's list is sorted: its first candidate is its weakest
        }
    }
    if (!weakest.empty())
        s.weakestItem = weakest[0].item;
    return s;
}

std::int64_t rangeFirstDay(const std::vector<DayPoint>& allPoints, std::int64_t today, int days) {
    // Today is one of the days: 7 days up to day 100 start at day 94.
    if (days > 0)
        return today - days + 1;
    // Relies on the points being oldest first. Points that all lie after today do not push the
    // start past it.
    return allPoints.empty() ? today : std::min(allPoints.front().day, today);
}

std::vector<SessionPace> sessionPaces(const std::vector<platform::AnswerRow>& rows,
                                      const platform::DrillRows& drill) {
    std::map<std::int64_t, SessionPace> sessions;
    for (const platform::AnswerRow& row : rows) {
        if (!platform::isDrillRow(row, drill) || row.session <= 0 || row.time < row.session)
            continue;
        SessionPace& p = sessions[row.session];
        p.session = row.session;
        p.notes += std::max(row.hits, 0);
        // Its answer came reactionMs after the question was asked.
        const std::int64_t end =
            addClamped((row.time - row.session) * 1000, std::max(row.reactionMs, 0));
        // The latest end counts, whatever the order of the rows: a session started at 1000 with a
        // row at 1010 and a reaction of 1500 ms lasts 11500 ms.
        p.milliseconds = std::max(p.milliseconds, end);
    }
    std::vector<SessionPace> out;
    // Keys are the start times, so the sessions come out oldest first, as paceSummary needs to
    // find the last one.
    for (auto& [start, p] : sessions) {
        p.perMinute = drills::notesPerMinute(p.notes, p.milliseconds);
        out.push_back(p);
    }
    return out;
}

PaceSummary paceSummary(const std::vector<SessionPace>& paces) {
    PaceSummary s;
    for (const SessionPace& p : paces) {
        // A session without measurable time has no pace, so it neither replaces the last one nor
        // competes for the best.
        if (p.milliseconds <= 0)
            continue;
        s.last = p.perMinute;
        s.best = std::max(s.best, p.perMinute);
    }
    return s;
}

}  // namespace history
