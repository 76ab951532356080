// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The daily goal: minutes or answers a day, and the streak of days in a row that met it. Off
// until the learner sets it. Kept in ZULTRA.INI, [Daily Goal] Kind=minutes|answers|off and
// Amount=N, names that never follow the language.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "history/stats.h"
#include "platform/practice_history.h"

namespace history {

enum class GoalKind { Off, Minutes, Answers };
struct DailyGoal {
    GoalKind kind = GoalKind::Off;
    int amount = 0;  // minutes or answers; a goal of 0 or less is off
};
constexpr int kLargestGoal = 999;

// What a day's practice adds up to.
struct DayPractice {
    int answers = 0;
    std::int64_t seconds = 0;
};

// The time an answer counts for: since the answer before it in the same session, at most
// kLongestAnswerSeconds (a pause is no practice); the first of a session counts its reaction
// time, held to the same.
constexpr std::int64_t kLongestAnswerSeconds = 60;
std::int64_t answerSeconds(const platform::AnswerRow* previous, const platform::AnswerRow& row);
// Each local day's practice, from rows oldest first; `offsets` gives each row its local day.
std::map<std::int64_t, DayPractice> practiceByDay(const std::vector<platform::AnswerRow>& rows,
                                                  LocalOffsets& offsets);
bool goalMet(const DayPractice& day, const DailyGoal& goal);
// The days in a row that met the goal, ending on `day` (0 when that day did not meet it).
int runEndingAt(const std::map<std::int64_t, DayPractice>& days, std::int64_t day,
                const DailyGoal& goal);
// The days in a row that met the goal, ending today, or ending yesterday while today's is not
// met yet: a day not over breaks no streak.
int streakOf(const std::map<std::int64_t, DayPractice>& days, std::int64_t today,
             const DailyGoal& goal);

// "minutes", "answers", anything else off; and the text written.
GoalKind goalKindFromText(const std::string& text);
const char* goalKindText(GoalKind kind);

// ---- the learner's goal, as the running program follows it ----

DailyGoal dailyGoal();
// Writes it and starts following it; false when the defaults file could not be written.
[[nodiscard]] bool setDailyGoal(const DailyGoal& goal);
// Reads the goal and, when one is set, the history's days that the streak needs; at start-up
// and when the goal changes, never on the way to a question.
void loadDailyGoal();
// An answer kept: today's figures grow in memory (the recorder calls it for every answer).
void goalAnswered(const platform::AnswerRow& row);
// Today's figures and the streak, as they stand at `now`.
struct GoalStatus {
    DailyGoal goal;
    DayPractice today;
    bool met = false;
    int streak = 0;
};
GoalStatus goalStatus(std::int64_t now);
// "Daily goal: 12 of 20 answers today. Streak: 3 days."; empty while no goal is set.
std::string goalLineText();
// Back to what a fresh process starts with.
void resetGoalState();

}  // namespace history
