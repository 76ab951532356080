// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Today's review and the daily goal on a history of 200,000 answers (about 550 a day over a
// year, the last 60 days of which a review reads): the review's plan from rows in memory, the
// same with the read from the real store, and the daily goal's days and streak, from memory and
// from the store. All of it runs when the command is chosen or at start-up, never between a
// question and its first note.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "exercise/review_session.h"
#include "history/daily_goal.h"
#include "history/review_choice.h"
#include "platform/practice_history.h"
#include "platform/sqlite/sqlite_history.h"
#include "settings/settings_record.h"

namespace {

constexpr int kAnswers = 200000;
constexpr std::int64_t kNow = 1800000000;
constexpr std::int64_t kDay = 86400;

// Every classic drill, 24 interval items each way and the chords' kinds and inversions, a
// quarter missed, spread over a year in sessions of half an hour.
platform::AnswerRow row(int i) {
    static const char* const chords[] = {"major/0", "major/1", "major/2", "minor/0", "minor/1",
                                         "minor/2", "dim/0",   "dim/1",   "aug/0",   "dom7/0",
                                         "dom7/1",  "maj7/0",  "min7/0",  "min7/2"};
    platform::AnswerRow r;
    r.time = kNow - static_cast<std::int64_t>(kAnswers - i) * (365 * kDay / kAnswers);
    r.drill = i % 5;
    r.drillId = "";
    if (r.drill < 2) {
        const int size = 1 + (i / 5) % 24;
        r.asked = (r.drill == 0 && i % 2 == 1 ? "-" : "+") + std::to_string(size);
    } else if (r.drill == 2) {
        r.asked = std::to_string(3 + i % 6);
    } else {
        r.asked = chords[(i / 5) % 14];
    }
    // A quarter missed, spread over the items by a hash rather than in step with them.
    r.firstTryRight = ((static_cast<std::uint32_t>(i) * 2654435761u) >> 16) % 4 != 0;
    r.answered = r.firstTryRight ? r.asked : "?";
    r.reactionMs = 800 + i % 900;
    r.session = r.time - r.time % 1800;
    return r;
}

std::vector<platform::AnswerRow> history() {
    std::vector<platform::AnswerRow> rows;
    rows.reserve(kAnswers);
    for (int i = 0; i < kAnswers; ++i)
        rows.push_back(row(i));
    return rows;
}

void useFreshSettings() {
    settings::record = settings::freshStartRecord();
}

// The plan from the rows a review reads (the last 60 days), as the command makes it.
void BM_PlanReview(benchmark::State& state) {
    useFreshSettings();
    std::vector<platform::AnswerRow> rows;
    for (const platform::AnswerRow& r : history())
        if (r.time >= kNow - history::kReviewLookBackDays * kDay)
            rows.push_back(r);
    std::size_t planned = 0;
    for (auto _ : state) {
        const std::vector<history::ReviewItem> plan = exercise::planReview(rows, kNow);
        planned = plan.size();
        benchmark::DoNotOptimize(plan.data());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
    state.counters["items"] = static_cast<double>(planned);
}
BENCHMARK(BM_PlanReview)->Unit(benchmark::kMillisecond);

// The same from the whole year of rows, all of them looked at.
void BM_PlanReviewWholeYear(benchmark::State& state) {
    useFreshSettings();
    const std::vector<platform::AnswerRow> rows = history();
    for (auto _ : state) {
        const std::vector<history::ReviewItem> plan = exercise::planReview(rows, kNow);
        benchmark::DoNotOptimize(plan.data());
    }
}
BENCHMARK(BM_PlanReviewWholeYear)->Unit(benchmark::kMillisecond);

std::string scratch() {
    return (std::filesystem::temp_directory_path() /
            ("zultra-bench-" + std::to_string(::getpid()) + "-review.sqlite"))
        .string();
}

// What the command does on the real store: the read of 60 days, then the plan.
void BM_ReadAndPlanReview(benchmark::State& state) {
    useFreshSettings();
    const std::string path = scratch();
    platform::sqlite::SqliteHistory store;
    if (store.open(path) != platform::HistoryOpenResult::Opened) {
        state.SkipWithError("the store did not open");
        return;
    }
    for (const platform::AnswerRow& r : history())
        store.append(r);
    store.commit();
    // Read once before the timing: a read waits until the writer has every row on disk.
    std::vector<platform::AnswerRow> written;
    if (!store.read(written, 0) || written.size() != static_cast<std::size_t>(kAnswers)) {
        state.SkipWithError("the rows were not written");
        return;
    }
    for (auto _ : state) {
        std::vector<platform::AnswerRow> rows;
        if (!store.read(rows, kNow - history::kReviewLookBackDays * kDay)) {
            state.SkipWithError("the store did not read");
            break;
        }
        const std::vector<history::ReviewItem> plan = exercise::planReview(rows, kNow);
        benchmark::DoNotOptimize(plan.data());
    }
    store.close();
    for (const char* end : {"", "-wal", "-shm"})
        std::filesystem::remove(path + end);
}
BENCHMARK(BM_ReadAndPlanReview)->Unit(benchmark::kMillisecond);

// The daily goal's days and streak over the whole year, as its start-up reading makes them.
void BM_GoalDays(benchmark::State& state) {
    const std::vector<platform::AnswerRow> rows = history();
    const history::DailyGoal goal{history::GoalKind::Answers, 300};
    int streak = 0;
    for (auto _ : state) {
        history::LocalOffsets offsets;
        const auto days = history::practiceByDay(rows, offsets);
        streak = history::streakOf(days, kNow / kDay, goal);
        benchmark::DoNotOptimize(streak);
    }
    state.counters["streak"] = streak;
}
BENCHMARK(BM_GoalDays)->Unit(benchmark::kMillisecond);

// The same with the read of the whole year from the real store: what a start with a goal set
// adds, after the main window is shown, when the streak is longer than a month (a shorter one
// reads the last 32 days only).
void BM_ReadGoalDays(benchmark::State& state) {
    const std::int64_t lookBack = state.range(0);
    const std::string path = scratch();
    platform::sqlite::SqliteHistory store;
    if (store.open(path) != platform::HistoryOpenResult::Opened) {
        state.SkipWithError("the store did not open");
        return;
    }
    for (const platform::AnswerRow& r : history())
        store.append(r);
    store.commit();
    std::vector<platform::AnswerRow> written;
    if (!store.read(written, 0)) {
        state.SkipWithError("the rows were not written");
        return;
    }
    const history::DailyGoal goal{history::GoalKind::Answers, 300};
    for (auto _ : state) {
        std::vector<platform::AnswerRow> rows;
        if (!store.read(rows, kNow - lookBack * kDay)) {
            state.SkipWithError("the store did not read");
            break;
        }
        history::LocalOffsets offsets;
        const auto days = history::practiceByDay(rows, offsets);
        benchmark::DoNotOptimize(history::streakOf(days, kNow / kDay, goal));
    }
    store.close();
    for (const char* end : {"", "-wal", "-shm"})
        std::filesystem::remove(path + end);
}
BENCHMARK(BM_ReadGoalDays)->Arg(32)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
