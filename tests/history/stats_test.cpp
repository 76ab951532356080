// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of the Progress and Compare windows over a small fixed history, the names of
// the items, and the chart's arithmetic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/items.h"
#include "history/progress_window.h"
#include "history/stats.h"
#include "score/counters.h"

namespace {

using history::ItemStat;
using platform::AnswerRow;

// Seconds in a day. Row times count seconds from 1970-01-01, so a time divided by this gives a day
// number.
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kJune10 = 20614 * kDay;  // 2026-06-10 00:00 UTC

// Builds one row from what was asked and what was answered first. A right first answer gives 1 key
// and no retry; a wrong one gives 2 keys, 1 hit and 1 retry, as if the second key was right. The
// sums in the DayPoints test rest on these figures.
AnswerRow answer(std::int64_t time, int drill, const std::string& asked, const std::string& first) {
    AnswerRow r;
    r.time = time;
    r.drill = drill;
    r.asked = asked;
    r.answered = first;
    r.firstTryRight = first == asked;
    r.keys = first == asked ? 1 : 2;
    r.hits = 1;
    r.retries = first == asked ? 0 : 1;
    return r;
}

// Melodic intervals on three days, and one harmonic answer that must stay out of their table.
std::vector<AnswerRow> fixedHistory() {
    // The days start at 09:00 UTC and the last row falls at 09:06, which keeps all rows well away
    // from midnight.
    const std::int64_t d1 = kJune10 + 9 * 3600, d2 = d1 + kDay, d3 = d1 + 2 * kDay;
    return {
        answer(d1, 0, "+7", "+7"),        answer(d1 + 60, 0, "+7", "+7"),
        answer(d1 + 120, 0, "-3", "-4"),  answer(d1 + 180, 0, "+4", "+3"),
        answer(d2, 0, "+7", "+5"),        answer(d2 + 60, 0, "-3", "-4"),
        answer(d2 + 120, 0, "+9", "+9"),  answer(d2 + 180, 0, "+9", "+8"),
        answer(d2 + 240, 0, "+2", "+2"),  answer(d2 + 300, 0, "+2", "+1"),
        answer(d3, 0, "+7", "+7"),        answer(d3 + 60, 0, "-3", "-3"),
        answer(d3 + 120, 0, "+4", "+5"),  answer(d3 + 180, 0, "+9", "+9"),
        answer(d3 + 240, 0, "+9", "+10"), answer(d3 + 300, 0, "+12", "+12"),
        answer(d3 + 360, 1, "+7", "+6"),
    };
}

// Checks order, shares and the usual mistake for each item of one drill. When two wrong answers
// are equally frequent, the expected one is the first in string order: "+9" was heard once as "+8"
// and once as "+10", and "+10" is expected because '1' sorts before '8'.
TEST(ItemStats, TheWeakestItemsComeFirstWithWhatTheyWereHeardAs) {
    struct Expected {
        const char* item;
        int asked, percent;
        // Empty when the item was never missed, as for "+12".
        const char* heardAs;
    };
    // 0 of 2, then 1 of 3; 2 of 4 before 1 of 2 (equal shares: the more asked first).
    const Expected expected[] = {{"+4", 2, 0, "+3"},  {"-3", 3, 33, "-4"}, {"+9", 4, 50, "+10"},
                                 {"+2", 2, 50, "+1"}, {"+7", 4, 75, "+5"}, {"+12", 1, 100, ""}};
    // The second argument picks the drill and the third is the earliest time let in; 0 takes the
    // whole history.
    const std::vector<ItemStat> stats = history::itemStats(fixedHistory(), 0, 0);
    // This must stop the test on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(stats.size(), std::size(expected));
    for (std::size_t i = 0; i < stats.size(); ++i) {
        SCOPED_TRACE(expected[i].item);
        EXPECT_EQ(stats[i].item, expected[i].item);
        EXPECT_EQ(stats[i].asked, expected[i].asked);
        EXPECT_EQ(stats[i].firstRightPercent, expected[i].percent);
        EXPECT_EQ(stats[i].heardAs, expected[i].heardAs);
    }
    // From the third day on only.
    const std::vector<ItemStat> lastDay = history::itemStats(fixedHistory(), 0, kJune10 + 2 * kDay);
    // The third day asked "+7", "-3", "+4", "+9" and "+12" but not "+2", which therefore gets no
    // entry rather than one with a count of 0.
    ASSERT_EQ(lastDay.size(), 5u);
    // "+4" has 0 of 1 and "+9" has 1 of 2. The other three are all 1 of 1, so their order is left
    // open here.
    EXPECT_EQ(lastDay[0].item, "+4");
    EXPECT_EQ(lastDay[1].item, "+9");
    // Drill 1 has the single row that asked "+7" and was answered "+6".
    const std::vector<ItemStat> harmonic = history::itemStats(fixedHistory(), 1, 0);
    ASSERT_EQ(harmonic.size(), 1u);
    EXPECT_EQ(harmonic[0].heardAs, "+6");
}

TEST(DayPoints, OnePointPerDayWithPracticeFromTheRangeOn) {
    history::LocalOffsets offsets;
    const std::vector<history::DayPoint> all = history::dayPoints(fixedHistory(), 0, 0, offsets);
    ASSERT_EQ(all.size(), 3u);
    // The third day would have 7 answers if the harmonic row were counted with drill 0.
    const int answers[3] = {4, 6, 6};
    // 2 of 4, 2 of 6 and 4 of 6. The last is 66.7, so the share is rounded to the nearest whole
    // number and not cut off.
    const int percent[3] = {50, 33, 67};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(all[i].day, 20614 + i);
        EXPECT_EQ(all[i].answers, answers[i]);
        EXPECT_EQ(all[i].firstRightPercent, percent[i]);
    }
    // The day's score is the formula over the day's sums: day 1 has 6 keys, 4 hits, 2 retries.
    EXPECT_EQ(all[0].score, score::computeScore(6, 4, 2, 0).score);
    // The third argument is a day number, not a time, and that day itself is included: 20615
    // leaves the second and third days.
    EXPECT_EQ(history::dayPoints(fixedHistory(), 0, 20615, offsets).size(), 2u);
    // A drill without rows gives no points at all, not days with zero answers.
    EXPECT_EQ(history::dayPoints(fixedHistory(), 3, 0, offsets).size(), 0u);

    // A range of 7 days includes today, so it starts 6 days back: 20616 - 6 = 20610. It may start
    // before the first point.
    EXPECT_EQ(history::rangeFirstDay(all, 20616, 7), 20610);
    // A length of 0 means everything, starting at the first point's day; without points the range
    // is today alone.
    EXPECT_EQ(history::rangeFirstDay(all, 20616, 0), 20614);
    EXPECT_EQ(history::rangeFirstDay({}, 20616, 0), 20616);
}

TEST(Summary, OneLineOfALearnersWeek) {
    std::vector<AnswerRow> rows = fixedHistory();
    rows.push_back(answer(kJune10 - 30 * kDay, 3, "major/0", "minor"));  // a month before
    rows.push_back(answer(kJune10 + 2 * kDay, 3, "minor/1", "minor/1"));
    // The moment of the summary is noon on the third day, after all rows.
    const history::LearnerSummary s = history::summarise(rows, kJune10 + 2 * kDay + 12 * 3600);
    // The 17 rows of the fixed history and the "minor/1" row; the one a month old is left out.
    EXPECT_EQ(s.answersThisWeek, 18);
    EXPECT_EQ(s.firstRightPercent[0], 50);  // 8 of 16
    EXPECT_EQ(s.firstRightPercent[1], 0);
    // -1 marks a drill without answers, which keeps it apart from a drill with 0 percent right.
    EXPECT_EQ(s.firstRightPercent[2], -1);
    // The shares cover the week too: with the wrong answer of a month before, this would be 50.
    EXPECT_EQ(s.firstRightPercent[3], 100);
    // "+4" in drill 0 and "+7" in drill 1 both stand at 0 percent; the expected one is "+4", asked
    // twice against once.
    EXPECT_EQ(s.weakestDrill, 0);
    EXPECT_EQ(s.weakestItem, "+4");
}

TEST(Calendar, CivilDatesAndScoreLogStamps) {
    struct Case {
        int y, m, d;
        std::int64_t days;
    };
    // The epoch, the day before it (a negative number), the day after the leap day of 2000, and a
    // late date in a year without one.
    for (const Case& c : {Case{1970, 1, 1, 0}, Case{1969, 12, 31, -1}, Case{2000, 3, 1, 11017},
                          Case{2026, 12, 26, 20813}}) {
        EXPECT_EQ(history::daysFromCivil(c.y, c.m, c.d), c.days);
        int y = 0, m = 0, d = 0;
        history::civilFromDays(c.days, y, m, d);
        // Packs the date into one number, such as 20261226, so that a single comparison covers
        // year, month and day.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
    }
    struct Stamp {
        const char* text;
        bool ok;
        std::int64_t day;
    };
    // Stamps read month-day-year with a two-digit year: 26 means 2026 and 99 means 1999. A month
    // of 13 and a heading without digits are refused.
    for (const Stamp& s :
         {Stamp{"12-26-26 09:30", true, 20813}, Stamp{"01-02-99 00:00", true, 10593},
          Stamp{"13-01-20 10:00", false, 0}, Stamp{"Date-Time", false, 0}}) {
        SCOPED_TRACE(s.text);
        std::int64_t day = 0;
        EXPECT_EQ(history::scoreLogDay(s.text, day), s.ok);
        if (s.ok) {
            EXPECT_EQ(day, s.day);
        }
    }
    history::LocalOffsets offsets;
    EXPECT_EQ(history::dayOf(kJune10 - 1, offsets.at(kJune10 - 1)), 20613);
    // The division must round down: cutting towards zero would put the second before the epoch on
    // day 0.
    EXPECT_EQ(history::dayOf(-1, 0), -1);
}

TEST(Items, WhatWasAskedAndTheNamesShown) {
    const std::int16_t fifth[] = {5, 12};
    const std::int16_t down[] = {20, 17};
    // Gaps of 3 and 5 semitones: a major triad with its root, 13, on top.
    const std::int16_t majorFirst[] = {5, 8, 13};
    // The gaps are all 3, so the inversions of this chord sound alike and it is given as inversion
    // 0.
    const std::int16_t dim7[] = {2, 5, 8, 11};
    EXPECT_EQ(history::askedItem(0, fifth, 2), "+7");
    EXPECT_EQ(history::askedItem(0, down, 2), "-3");
    EXPECT_EQ(history::askedItem(3, majorFirst, 3), "major/1");
    EXPECT_EQ(history::askedItem(4, dim7, 4), "diminished7/0");
    // For drill 2 the item is just the number of notes.
    EXPECT_EQ(history::askedItem(2, dim7, 4), "4");
    // An interval answer is measured from the first note: key 11 less 5 gives "+6", where 12 was
    // due.
    EXPECT_EQ(history::keyAnswerItem(0, fifth, 2, 11, 12), "+6");
    // A melody answer is measured from the key that was due: 7 less 5 gives "+2".
    EXPECT_EQ(history::keyAnswerItem(2, dim7, 4, 7, 5), "+2");
    EXPECT_EQ(history::keyAnswerItem(3, majorFirst, 3, 7, 0), "~2");

    struct Name {
        int topic;
        const char* item;
        const char* shown;
    };
    // The topic decides how an item is read. Topic 0 names the direction and topic 1 does not; -15
    // is split into 12 and 3 semitones; a chord without a slash gets no inversion.
    for (const Name& n :
         {Name{0, "+7", "perfect fifth up"}, Name{0, "-15", "minor third plus an octave down"},
          Name{1, "+24", "two octaves"}, Name{1, "+6", "tritone"},
          Name{3, "major/1", "major, first inversion"},
          Name{4, "halfdiminished7/3", "half-diminished seventh, third inversion"},
          Name{3, "minor", "minor"}, Name{3, "~2", "a key 2 semitones above the root"},
          Name{2, "5", "5-note melodies"}}) {
        EXPECT_EQ(history::itemName(n.topic, n.item), n.shown);
    }
}

TEST(Chart, DaysAndPercentagesInThePlotArea) {
    // The plot is 500 wide, so each of 5 days gets a slot of 100: 40 + 50 = 90 and 40 + 4 * 100 +
    // 50 = 490.
    const platform::Rect plot{40, 100, 540, 301};
    EXPECT_EQ(history::chartX(10, 10, 5, plot), 90);   // the first day's slot middle
    EXPECT_EQ(history::chartX(14, 10, 5, plot), 490);  // the last one
    // The bottom edge lies outside the area, so 0 percent falls on row 300, and a value above 100
    // is held at the top row.
    EXPECT_EQ(history::chartY(0, plot), 300);
    EXPECT_EQ(history::chartY(100, plot), 100);
    EXPECT_EQ(history::chartY(150, plot), 100);
    const history::ProgressLayout l = history::progressLayout(612, 450, 7, 16);
    // Buttons, plot and table follow each other downwards without overlapping and stay inside a
    // window of 612 by 450.
    EXPECT_LT(l.buttons.bottom, l.plot.top);
    EXPECT_LT(l.plot.bottom, l.table.top);
    EXPECT_LE(l.table.bottom, 450);
    EXPECT_LE(l.plot.right, 612);
}

}  // namespace
