// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The daily goal's arithmetic: the time an answer counts, the days' figures and the streak.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "history/daily_goal.h"

namespace {

using history::DailyGoal;
using history::DayPractice;
using history::GoalKind;
using platform::AnswerRow;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kToday = 20614;  // 2026-06-10, local days counted in UTC here

// Sets just the fields the time arithmetic needs. With the reaction left at 0, an answer adds time
// only through its gap to the one before.
AnswerRow answer(std::int64_t time, std::int64_t session, int reactionMs = 0) {
    AnswerRow r;
    r.time = time;
    r.session = session;
    r.reactionMs = reactionMs;
    return r;
}

TEST(DailyGoal, AnAnswerCountsTheTimeSinceTheOneBeforeInItsSessionAtMostAMinute) {
    const AnswerRow before = answer(1000, 7);
    struct Case {
        const char* what;
        // Null stands for an answer with none before it.
        const AnswerRow* previous;
        AnswerRow row;
        std::int64_t seconds;
    };
    // The gap is used only when both answers share a session and time has not run backwards;
    // otherwise the reaction time stands in, cut to whole seconds, so 4500 ms counts 4. Either
    // figure is held between 0 and 60 seconds.
    const Case cases[] = {
        {"the gap in the session", &before, answer(1009, 7), 9},
        {"a pause counts a minute", &before, answer(5000, 7), 60},
        {"another session: its reaction time", &before, answer(1009, 8, 4500), 4},
        {"the first answer: its reaction time", nullptr, answer(1009, 7, 2000), 2},
        {"a long reaction held to a minute", nullptr, answer(1009, 7, 900000), 60},
        {"a clock set back: no gap", &before, answer(900, 7, 3000), 3},
        {"a damaged negative reaction", nullptr, answer(1009, 7, -5000), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(history::answerSeconds(c.previous, c.row), c.seconds) << c.what;
}

TEST(DailyGoal, TheDaysFiguresAndWhetherEachMetTheGoal) {
    // Nine o'clock UTC keeps these answers well away from midnight, where a few seconds could move
    // one to another day.
    const std::int64_t morning = kToday * kDay + 9 * 3600;
    // Yesterday gives 3 seconds of reaction and a gap of 10. Today opens a new session, so its
    // first answer counts its 5 seconds of reaction and not the night between; then come a gap of
    // 30 and one of 170, held to 60.
    const std::vector<AnswerRow> rows = {
        answer(morning - kDay, 1, 3000), answer(morning - kDay + 10, 1), answer(morning, 2, 5000),
        answer(morning + 30, 2),         answer(morning + 200, 2),  // after a pause: a minute
    };
    history::LocalOffsets offsets;
    const std::map<std::int64_t, DayPractice> days = history::practiceByDay(rows, offsets);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days.at(kToday - 1).answers, 2);
    EXPECT_EQ(days.at(kToday - 1).seconds, 13);
    EXPECT_EQ(days.at(kToday).answers, 3);
    EXPECT_EQ(days.at(kToday).seconds, 5 + 30 + 60);

    struct Case {
        DayPractice day;
        DailyGoal goal;
        bool met;
    };
    // Each kind looks at its own figure alone: 9999 seconds do not help a goal of answers, nor 500
    // answers a goal of minutes. Minutes are compared in seconds, so 5 needs 300 and 299 falls
    // short. A target of zero or less is not met, even by a day that reaches it.
    const Case cases[] = {
        {{10, 0}, {GoalKind::Answers, 10}, true}, {{9, 9999}, {GoalKind::Answers, 10}, false},
        {{1, 300}, {GoalKind::Minutes, 5}, true}, {{500, 299}, {GoalKind::Minutes, 5}, false},
        {{500, 9999}, {GoalKind::Off, 5}, false}, {{0, 0}, {GoalKind::Answers, 0}, false},
        {{3, 3}, {GoalKind::Answers, -2}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(history::goalMet(c.day, c.goal), c.met)
            << c.day.answers << " answers, " << c.day.seconds << " s";
}

TEST(DailyGoal, TheStreakCountsDaysInARowAndTodayBreaksNothingBeforeItsEnd) {
    const DailyGoal goal{GoalKind::Answers, 10};
    // A day's answers by its distance from today; a day missing had none.
    auto days = [](std::map<int, int> answersByAgo) {
        std::map<std::int64_t, DayPractice> out;
        // A negative distance gives a day after today, which the future-day case uses.
        for (const auto& [ago, answers] : answersByAgo)
            out[kToday - ago] = {answers, 0};
        return out;
    };
    struct Case {
        const char* what;
        std::map<int, int> answersByAgo;
        int streak;
    };
    // Counting goes backwards from today if today met the goal, otherwise from yesterday, and
    // stops at the first day that is missing or short. With 3, 10, 10 answers today is passed over
    // and the streak is 2.
    const Case cases[] = {
        {"no practice", {}, 0},
        {"today met, alone", {{0, 12}}, 1},
        {"today and the two days before", {{0, 10}, {1, 11}, {2, 30}}, 3},
        {"today not met yet: the run to yesterday holds", {{0, 3}, {1, 10}, {2, 10}}, 2},
        {"a day without practice breaks the run", {{0, 10}, {1, 10}, {3, 10}, {4, 10}}, 2},
        {"a day short of the goal breaks it too", {{1, 10}, {2, 9}, {3, 10}}, 1},
        {"yesterday missed, today not yet met", {{0, 5}, {2, 10}}, 0},
        {"a future day counts for nothing", {{-1, 50}, {0, 10}}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(history::streakOf(days(c.answersByAgo), kToday, goal), c.streak) << c.what;
    // Unlike the streak, a run must end on the very day asked for: the same two days give 2 up to
    // yesterday but 0 up to today, which has no answers yet.
    EXPECT_EQ(history::runEndingAt(days({{1, 10}, {2, 10}}), kToday - 1, goal), 2);
    EXPECT_EQ(history::runEndingAt(days({{1, 10}, {2, 10}}), kToday, goal), 0);
}

TEST(DailyGoal, TheKindIsWrittenInFixedWords) {
    for (GoalKind kind : {GoalKind::Off, GoalKind::Minutes, GoalKind::Answers})
        EXPECT_EQ(history::goalKindFromText(history::goalKindText(kind)), kind);
    // A translated word is not recognised, so the stored text must not follow the display
    // language. Unknown text turns the goal off instead of failing.
    EXPECT_EQ(history::goalKindFromText("Minuten"), GoalKind::Off);
    EXPECT_EQ(history::goalKindFromText(""), GoalKind::Off);
}

}  // namespace
