// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Publishing to a class folder on the real store: a year of daily practice (about 200,000
// answers) snapshot into a folder, its time and the snapshot's size beside the live file's, and
// the snapshot read back whole as Compare and the gradebook read each learner.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/practice_history.h"
#include "platform/sqlite/sqlite_history.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDays = 365;
constexpr int kPerDay = 548;  // 200,020 answers: the same year as history_bench's

fs::path scratch() {
    return fs::temp_directory_path() / ("zultra-bench-class-" + std::to_string(::getpid()));
}

platform::AnswerRow row(std::int64_t time, int i) {
    static const char* const items[] = {"+7", "-3", "+4", "+12", "-5", "+2", "-9"};
    platform::AnswerRow r;
    r.time = time;
    r.drill = i % 6 == 5 ? -1 : i % 5;
    r.drillId = i % 6 == 5 ? "autumn.seconds" : "";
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

// The year written once, in the WAL store, for every benchmark of the run.
struct Year {
    platform::sqlite::SqliteHistory store;
    fs::path folder = scratch() / "class";
    fs::path live = scratch() / "data" / "history.sqlite";
    Year() {
        fs::create_directories(folder);
        platform::installPracticeHistoryBackend(&store);
        if (platform::historyOpen(live.string()) != platform::HistoryOpenResult::Opened)
            return;
        const std::int64_t start = 1767225600;  // 2026-01-01
        for (int d = 0; d < kDays; ++d) {
            for (int i = 0; i < kPerDay; ++i)
                platform::historyAppend(row(start + d * 86400 + i * 4, d * kPerDay + i));
            platform::historyCommit();
        }
        std::vector<platform::AnswerRow> rows;
        (void)platform::historyRead(rows, std::numeric_limits<std::int64_t>::max());
    }
    ~Year() {
        platform::historyClose();
        platform::installPracticeHistoryBackend(nullptr);
        std::error_code ignored;
        fs::remove_all(scratch(), ignored);
    }
};

Year& year() {
    static Year y;
    return y;
}

double megabytes(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0.0 : static_cast<double>(size) / 1e6;
}

// Score > Publish to Class Folder... on that year: VACUUM INTO a hidden temporary in the folder,
// synced, renamed over the last one. The program's thread waits for it.
void BM_Snapshot200000(benchmark::State& state) {
    Year& y = year();
    const std::string target = (y.folder / "ann@school.org.sqlite").string();
    for (auto _ : state) {
        if (platform::historySnapshot(target) != platform::SnapshotResult::Written) {
            state.SkipWithError("the snapshot was not written");
            return;
        }
    }
    state.counters["snapshot_MB"] = megabytes(target);
    // The live file with its write-ahead log: what a copy of the files would have taken.
    state.counters["live_MB"] = megabytes(y.live) + megabytes(y.live.string() + "-wal");
}
BENCHMARK(BM_Snapshot200000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One learner's snapshot read whole, as Compare and the gradebook read each file of the folder.
void BM_ReadSnapshot200000(benchmark::State& state) {
    Year& y = year();
    const std::string target = (y.folder / "bob.sqlite").string();
    if (platform::historySnapshot(target) != platform::SnapshotResult::Written) {
        state.SkipWithError("the snapshot was not written");
        return;
    }
    std::size_t count = 0;
    for (auto _ : state) {
        std::vector<platform::AnswerRow> rows;
        if (platform::historyReadFile(target, rows) != platform::HistoryOpenResult::Opened) {
            state.SkipWithError("the snapshot could not be read");
            return;
        }
        count = rows.size();
    }
    state.counters["rows"] = static_cast<double>(count);
}
BENCHMARK(BM_ReadSnapshot200000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
