// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/daily_goal.h"

#include <algorithm>

#include "history/recorder.h"
#include "platform/profile.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "shell/shell.h"

namespace history {

// Turns answer rows into practice per local day, judges each day against the goal and counts the
// days in a row that met it. The running figures live in `following`: loadDailyGoal fills it from
// the defaults file and the history, goalAnswered adds to it answer by answer, and goalStatus and
// goalLineText report from it. Both goalAnswered and goalStatus first call moveTo, so a change of
// day is noticed without a timer. Until loadDailyGoal has run the goal is off and answers are not
// counted.
std::int64_t answerSeconds(const platform::AnswerRow* previous, const platform::AnswerRow& row) {
    std::int64_t seconds = 0;
    // A row stamped earlier than the one before it (a clock set back) would give negative time, so
    // it falls through to its reaction time, in whole seconds: 4900 ms counts 4.
    if (previous && previous->session == row.session && row.time >= previous->time)
        seconds = row.time - previous->time;
    else
        seconds = std::max(row.reactionMs, 0) / 1000;
    return std::min(seconds, kLongestAnswerSeconds);
}

std::map<std::int64_t, DayPractice> practiceByDay(const std::vector<platform::AnswerRow>& rows,
                                                  LocalOffsets& offsets) {
    std::map<std::int64_t, DayPractice> days;
    const platform::AnswerRow* previous = nullptr;
    for (const platform::AnswerRow& row : rows) {
        // operator[] starts a day at zero at its first answer; a day without answers has no entry,
        // which metOn takes as not met.
        DayPractice& day = days[dayOf(row.time, offsets.at(row.time))];
        ++day.answers;
        day.seconds += answerSeconds(previous, row);
        // Carried over midnight too: in one session the first answer after midnight still counts
        // the gap before it, on its own day.
        previous = &row;
    }
    return days;
}

bool goalMet(const DayPractice& day, const DailyGoal& goal) {
    if (goal.amount <= 0)
        return false;
    switch (goal.kind) {
        case GoalKind::Minutes:
            // Compared in seconds, so 10 minutes needs 600 and 599 is not enough.
            return day.seconds >= static_cast<std::int64_t>(goal.amount) * 60;
        case GoalKind::Answers:
            return day.answers >= goal.amount;
        case GoalKind::Off:
            break;
    }
    return false;
}

namespace {

bool metOn(const std::map<std::int64_t, DayPractice>& days, std::int64_t day,
           const DailyGoal& goal) {
    const auto at = days.find(day);
    return at != days.end() && goalMet(at->second, goal);
}

}  // namespace

int runEndingAt(const std::map<std::int64_t, DayPractice>& days, std::int64_t day,
                const DailyGoal& goal) {
    int run = 0;
    // A day missing from the map ends the loop, so it stops at the latest before the oldest day
    // read. With days 8, 9 and 10 met and 7 missing, a start at 10 gives 3.
    while (metOn(days, day, goal)) {
        ++run;
        --day;
    }
    return run;
}

int streakOf(const std::map<std::int64_t, DayPractice>& days, std::int64_t today,
             const DailyGoal& goal) {
    return runEndingAt(days, metOn(days, today, goal) ? today : today - 1, goal);
}

// The match is exact and case-sensitive: "Minutes" reads as off. Keep it in step with
// goalKindText, whose words are read back here.
GoalKind goalKindFromText(const std::string& text) {
    if (text == "minutes")
        return GoalKind::Minutes;
    if (text == "answers")
        return GoalKind::Answers;
    return GoalKind::Off;
}

const char* goalKindText(GoalKind kind) {
    switch (kind) {
        case GoalKind::Minutes:
            return "minutes";
        case GoalKind::Answers:
            return "answers";
        case GoalKind::Off:
            break;
    }
    return "off";
}

namespace {

constexpr const char* kSection = "Daily Goal";
constexpr const char* kKindKey = "Kind";
constexpr const char* kAmountKey = "Amount";
// The streak is counted over this many days at most.
constexpr std::int64_t kStreakLookBackDays = 400;
// The first, cheaper read of loadDailyGoal, taken before the long one.
constexpr std::int64_t kFirstLookBackDays = 32;

// Today is held apart from the run before it, so an answer that meets the goal lengthens the
// streak without another read of the history. `last` means something only while hasLast is true.
struct Following {
    DailyGoal goal;
    std::int64_t today = 0;  // the local day of `todays`
    DayPractice todays;
    int runToYesterday = 0;  // days in a row met, ending the day before `today`
    platform::AnswerRow last;
    bool hasLast = false;
};
Following following;

const std::string& defaultsFile() {
    return resources::loadString(resources::IDS_DEFAULTS_FILE);
}

bool on(const DailyGoal& goal) {
    return goal.kind != GoalKind::Off && goal.amount > 0;
}

std::int64_t localDay(std::int64_t time) {
    LocalOffsets offsets;
    return dayOf(time, offsets.at(time));
}

// A new day: yesterday's figures go into the run, today starts from nothing.
void moveTo(std::int64_t day) {
    // The same day keeps its figures; going on would wipe today's answers.
    if (day == following.today)
        return;
    // Only the very next day can carry the run on. With a run of 4 and day 100 met, moving to 101
    // gives 5, while moving to 102 gives 0 because 101 had no practice. This must be worked out
    // before today and todays are overwritten.
    const bool metYesterday =
        day == following.today + 1 && goalMet(following.todays, following.goal);
    following.runToYesterday = metYesterday ? following.runToYesterday + 1 : 0;
    following.today = day;
    following.todays = DayPractice{};
}

}  // namespace

DailyGoal dailyGoal() {
    return following.goal;
}

void loadDailyGoal() {
    const std::string kind =
        platform::getPrivateProfileString(kSection, kKindKey, "off", 16, defaultsFile());
    const int amount = platform::getPrivateProfileInt(kSection, kAmountKey, 0, defaultsFile());
    // Everything is cleared before the history is read, so each early return below leaves zero
    // figures rather than those of an earlier goal.
    following = Following{};
    following.goal = {goalKindFromText(kind), std::clamp(amount, 0, kLargestGoal)};
    const std::int64_t now = wallClock();
    following.today = localDay(now);
    if (!on(following.goal) || !recording())
        return;
    // A month first, which holds most streaks; the longest look back only for a streak that
    // reaches the month's first day.
    for (const std::int64_t lookBack : {kFirstLookBackDays, kStreakLookBackDays}) {
        std::vector<platform::AnswerRow> rows;
        // When the second, longer read fails, the figures of the first stay in place, since they
        // are replaced only after a read that worked.
        if (!platform::historyRead(rows, now - lookBack * kDaySeconds) || rows.empty())
            return;
        LocalOffsets offsets;
        const std::map<std::int64_t, DayPractice> days = practiceByDay(rows, offsets);
        const auto at = days.find(following.today);
        following.todays = at != days.end() ? at->second : DayPractice{};
        following.runToYesterday = runEndingAt(days, following.today - 1, following.goal);
        following.last = rows.back();
        following.hasLast = true;
        // The window opens in the middle of its oldest day, so a run that comes near the edge may
        // be cut short. For 32 days the limit is 30: a run of 29 ends well inside and is final,
        // one of 30 or more is counted again over the longer window.
        if (following.runToYesterday < lookBack - 2)
            return;
    }
}

bool setDailyGoal(const DailyGoal& goal) {
    // An amount of 0 or less is stored as off with 0, and 2000 is stored as 999.
    const DailyGoal kept{goal.amount > 0 ? goal.kind : GoalKind::Off,
                         std::clamp(goal.amount, 0, kLargestGoal)};
    const std::vector<platform::ProfileEntry> entries = {
        {kSection, kKindKey, goalKindText(kept.kind)},
        {kSection, kAmountKey, std::to_string(kept.amount)}};
    if (!platform::writePrivateProfileStrings(entries, defaultsFile()))
        return false;
    // Reached only after the write worked, so a failed write leaves the old goal running. The
    // history is read again because the days met depend on the goal.
    loadDailyGoal();
    return true;
}

void goalAnswered(const platform::AnswerRow& row) {
    if (!on(following.goal))
        return;
    // Must come before the counting, or the first answer of a new day would be added to yesterday.
    moveTo(localDay(row.time));
    ++following.todays.answers;
    following.todays.seconds += answerSeconds(following.hasLast ? &following.last : nullptr, row);
    following.last = row;
    following.hasLast = true;
}

// Not a plain read: asking after midnight closes yesterday's figures and starts today's from
// nothing.
GoalStatus goalStatus(std::int64_t now) {
    moveTo(localDay(now));
    GoalStatus s;
    s.goal = following.goal;
    s.today = following.todays;
    s.met = goalMet(s.today, s.goal);
    // With 3 days up to yesterday the streak is 3 while today is open and 4 once today is met, the
    // same rule as streakOf.
    s.streak = following.runToYesterday + (s.met ? 1 : 0);
    return s;
}

std::string goalLineText() {
    if (!on(following.goal))
        return {};
    const GoalStatus s = goalStatus(wallClock());
    using namespace resources;
    const bool minutes = s.goal.kind == GoalKind::Minutes;
    const int id = minutes ? (s.met ? IDS_GOAL_MINUTES_MET : IDS_GOAL_MINUTES)
                           : (s.met ? IDS_GOAL_ANSWERS_MET : IDS_GOAL_ANSWERS);
    // Minutes round down, so 599 seconds show as 9 and the full 10 appears just when goalMet turns
    // true.
    const std::int64_t done = minutes ? s.today.seconds / 60 : s.today.answers;
    std::string text =
        shell::formatText(loadString(id), {std::to_string(done), std::to_string(s.goal.amount)});
    // One day has a text of its own for the singular; a streak of 0 adds nothing.
    if (s.streak == 1)
        text += " " + loadString(IDS_GOAL_STREAK_ONE);
    else if (s.streak > 1)
        text += " " + shell::formatText(loadString(IDS_GOAL_STREAK), {std::to_string(s.streak)});
    return text;
}

void resetGoalState() {
    // Clears memory only; the goal in the defaults file stays and the next loadDailyGoal brings it
    // back.
    following = Following{};
}

}  // namespace history
