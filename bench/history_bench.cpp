// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice history on the real store: appending 100,000 answers (what the program's thread
// pays, and the time until the writer has them on disk), and the Progress window's first
// opening on a year of daily practice (about 200,000 answers) until its first paint, each in a
// fresh process, on the Qt backend offscreen, with the anonymous memory it leaves after closing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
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

// The anonymous memory of this process (RssAnon), in kB.
long anonymousKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("RssAnon:", 0) == 0)
            return std::atol(line.c_str() + 8);
    return -1;
}

// In a fresh process (see main): the store opened on the file, then the Progress window's first
// opening timed from the command to its first paint, then closed. Prints the time (ms), and the
// anonymous memory before the opening and after the closing (kB), both once a bare window has
// been painted so that Qt's own first-use caches are not counted as the window's.
int firstOpening(const std::string& path, int range) {
    platform::sqlite::SqliteHistory store;
    if (store.open(path) != platform::HistoryOpenResult::Opened)
        return 1;
    platform::installPracticeHistoryBackend(&store);
    {
        platform::WindowClass c;
        c.name = "BENCHBARE";
        c.proc = platform::defWindowProc;
        (void)platform::registerClass(c);
        const platform::Hwnd bare =
            platform::createWindow("BENCHBARE", "Bare", platform::WS_CAPTION, 0, 0, 300, 200, 0, 0);
        platform::showWindow(bare, platform::ShowCmd::Show);
        platform::updateWindow(bare);
        platform::destroyWindow(bare);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    const long before = anonymousKb();
    history::progress.range = range;
    const auto start = Clock::now();
    history::showProgress();
    platform::updateWindow(history::progress.window);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const std::size_t drills = history::progress.drills.size();
    platform::sendMessage(history::progress.window, platform::WM_CLOSE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    const long after = anonymousKb();
    std::printf("%.3f %ld %ld %zu\n", ms, before, after, drills);
    platform::installPracticeHistoryBackend(nullptr);
    return 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The first opening, each run in a process of its own (the program opens Progress once, not a
// hundred times warm): the median of seven runs.
void BM_ProgressFirstOpening(benchmark::State& state) {
    if (yearFile().empty()) {
        state.SkipWithError("the year's history was not made");
        return;
    }
    std::vector<double> times, growth;
    for (auto _ : state) {
        for (int run = 0; run < 7; ++run) {
            const std::string command = "/proc/" + std::to_string(::getpid()) +
                                        "/exe --first-opening '" + yearFile() + "' " +
                                        std::to_string(state.range(0));
            FILE* child = ::popen(command.c_str(), "r");
            if (!child) {
                state.SkipWithError("no child");
                return;
            }
            double ms = 0;
            long before = 0, after = 0;
            std::size_t drills = 0;
            const int read = std::fscanf(child, "%lf %ld %ld %zu", &ms, &before, &after, &drills);
            if (::pclose(child) != 0 || read != 4 || drills == 0) {
                state.SkipWithError("the child's opening failed");
                return;
            }
            times.push_back(ms);
            growth.push_back(static_cast<double>(after - before));
        }
    }
    state.counters["first_open_ms"] = median(times);
    state.counters["anon_growth_kB"] = median(growth);
}
// 30 days (the window's first range) and everything.
BENCHMARK(BM_ProgressFirstOpening)->Arg(1)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    platform::qt::QtBackend backend;
    platform::qt::installQtBackend(&backend);
    if (argc == 4 && std::string(argv[1]) == "--first-opening") {
        const int status = firstOpening(argv[2], std::atoi(argv[3]));
        backend.forgetWindows();
        platform::qt::installQtBackend(nullptr);
        return status;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    backend.forgetWindows();
    platform::qt::installQtBackend(nullptr);
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(yearFile() + suffix);
    return 0;
}
