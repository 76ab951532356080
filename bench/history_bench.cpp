// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice history on the real store: appending 100,000 answers (what the program's thread
// pays, and the time until the writer has them on disk), and the Progress window opened on a
// year of daily practice (about 200,000 answers) until its first paint, on the Qt backend
// offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "history/progress_window.h"
#include "history/recorder.h"
#include "platform/practice_history.h"
#include "platform/qt/qt_backend.h"
#include "platform/sqlite/sqlite_history.h"
#include "platform/window.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string scratch(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("zultra-bench-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

platform::AnswerRow row(std::int64_t time, int i) {
    platform::AnswerRow r;
    r.time = time;
    r.drill = i % 5;
    static const char* const items[] = {"+7", "-3", "+4", "+12", "-5", "+2", "-9"};
    r.asked = items[i % 7];
    r.firstTryRight = i % 4 != 0;
    r.answered = r.firstTryRight ? r.asked : items[(i + 1) % 7];
    r.retries = r.firstTryRight ? 0 : 1;
    r.reactionMs = 800 + i % 900;
    r.notes = "5 12";
    r.keys = r.firstTryRight ? 2 : 3;
    r.hits = 2;
    r.session = time - time % 1800;
    return r;
}

// 100,000 answers appended and handed over in questions' batches of one: the worst case, a
// commit per answer. "queue" is what the program's thread spent, the rest the writer's.
void BM_Append100000(benchmark::State& state) {
    const std::string path = scratch("append.sqlite");
    double queued = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        std::filesystem::remove(path + "-wal");
        std::filesystem::remove(path + "-shm");
        platform::sqlite::SqliteHistory store;
        if (store.open(path) != platform::HistoryOpenResult::Opened) {
            state.SkipWithError("the store did not open");
            break;
        }
        state.ResumeTiming();
        const auto start = Clock::now();
        for (int i = 0; i < 100000; ++i) {
            store.append(row(1700000000 + i * 20, i));
            if (state.range(0) == 1 || i % state.range(0) == 0)
                store.commit();
        }
        store.commit();
        queued += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::vector<platform::AnswerRow> rows;
        // The read waits for the writer: the time until every answer is in the file.
        if (!store.read(rows, std::numeric_limits<std::int64_t>::max()))
            state.SkipWithError("the read failed");
        store.close();
    }
    state.counters["queue_ms"] = benchmark::Counter(queued, benchmark::Counter::kAvgIterations);
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
}
// A commit per answer (a question of one answer) and one per 50 (a session).
BENCHMARK(BM_Append100000)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

// A year of daily practice: 548 answers a day over 365 days, about 200,000 in all.
const std::string& yearFile() {
    static const std::string path = [] {
        const std::string p = scratch("year.sqlite");
        platform::sqlite::SqliteHistory store;
        if (store.open(p) != platform::HistoryOpenResult::Opened)
            return std::string();
        const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
        int i = 0;
        for (int day = 364; day >= 0; --day) {
            for (int a = 0; a < 548; ++a, ++i)
                store.append(row(now - day * 86400 - 6 * 3600 + a * 30, i));
            store.commit();
        }
        store.close();
        return p;
    }();
    return path;
}

// The part of the opening that is the store's: every row of the year read.
void BM_ReadYear(benchmark::State& state) {
    platform::sqlite::SqliteHistory store;
    if (yearFile().empty() || store.open(yearFile()) != platform::HistoryOpenResult::Opened) {
        state.SkipWithError("the year's history did not open");
        return;
    }
    std::vector<platform::AnswerRow> rows;
    for (auto _ : state) {
        if (!store.read(rows, std::numeric_limits<std::int64_t>::min()))
            state.SkipWithError("the read failed");
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["answers"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_ReadYear)->Unit(benchmark::kMillisecond);

// From the command to the window's first paint: the history read, the statistics, the chart.
void BM_ProgressFirstPaint(benchmark::State& state) {
    platform::sqlite::SqliteHistory store;
    if (yearFile().empty() || store.open(yearFile()) != platform::HistoryOpenResult::Opened) {
        state.SkipWithError("the year's history did not open");
        return;
    }
    platform::installPracticeHistoryBackend(&store);
    history::progress.range = static_cast<int>(state.range(0));
    for (auto _ : state) {
        history::showProgress();
        platform::updateWindow(history::progress.window);
        state.PauseTiming();
        platform::sendMessage(history::progress.window, platform::WM_CLOSE);
        // The closed window's widgets go at the next turn of Qt's loop, as in the program:
        // left pending, they would pile up and slow every later opening.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["drills"] = static_cast<double>(history::progress.drills.size());
    platform::installPracticeHistoryBackend(nullptr);
}
// 30 days (the window's first range) and everything.
BENCHMARK(BM_ProgressFirstPaint)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    platform::qt::QtBackend backend;
    platform::qt::installQtBackend(&backend);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    backend.forgetWindows();
    platform::qt::installQtBackend(nullptr);
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(yearFile() + suffix);
    return 0;
}
