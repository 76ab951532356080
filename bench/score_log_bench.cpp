// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The score log at its largest (1579 records, the most a file takes): opening the file, and
// painting the log window once on the real Qt backend (offscreen), a window of the piano's size
// and one tall enough to show every record.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/qt/qt_backend.h"
#include "platform/window.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "scorelog/log_file.h"
#include "scorelog/log_window.h"
#include "scorelog/score_log.h"

namespace {

constexpr int kFullLog = 1579;

std::string fullLogFile() {
    // The static initialiser runs the lambda on the first call alone, so one file serves the whole
    // process and later calls only return its path. The process id in the name keeps runs at the
    // same time apart.
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() /
                               ("zultra-bench-" + std::to_string(::getpid()) + ".ZUS"))
                                  .string();
        std::ofstream out(p, std::ios::binary);
        const scorelog::HeaderBytes header = scorelog::newFileHeader();
        out.write(reinterpret_cast<const char*>(header.data()), header.size());
        for (int i = 0; i < kFullLog; ++i) {
            scorelog::ScoreLogRecord r;
            r.dateTime = {'1', '2', '-', '2', '4', '-', '2', '6', ' ', '1', '8', ':', '3', '0'};
            // The first value of a topic is 0 when i + t divides by 3, otherwise 1; the second
            // stays within 40 to 99. Record 10, topic 2 gives 12 % 3 = 0, so 0, and 40 + 72 % 60 =
            // 52.
            for (int t = 0; t < 5; ++t)
                r.topics[t] = {static_cast<std::int16_t>((i + t) % 3 != 0),
                               static_cast<std::int16_t>(40 + (i * 7 + t) % 60)};
            // The last record gives 1578 * 13 = 20514; the modulo keeps the value within 16 bits
            // if the count grows.
            r.totalSeconds = static_cast<std::int16_t>(i * 13 % 30000);
            const scorelog::RecordBytes bytes = scorelog::toBytes(r);
            out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        // The stream closes as the lambda returns, so the file is complete before a caller opens
        // it.
        return p;
    }();
    return path;
}

void BM_OpenFullLog(benchmark::State& state) {
    // Fetched before the loop, so that writing the file is not timed.
    const std::string path = fullLogFile();
    std::vector<scorelog::ScoreLogRecord> records;
    for (auto _ : state) {
        // The vector is reused, so each read has to replace its contents: appending would give
        // 3158 records on the second pass and end the run.
        if (scorelog::readScoreLog(path, records) != 1 || records.size() != kFullLog) {
            state.SkipWithError("the full log did not open");
            break;
        }
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(BM_OpenFullLog)->Unit(benchmark::kMicrosecond);

// One paint of the whole client area: the header band and every row that fits.
void BM_PaintLogWindow(benchmark::State& state) {
    std::vector<scorelog::ScoreLogRecord> records;
    scorelog::readScoreLog(fullLogFile(), records);
    scorelog::scoreLogRecords = records;
    const int height = static_cast<int>(state.range(0));
    const platform::Hwnd log = platform::createWindow(
        resources::loadString(resources::IDS_SCORE_CLASS), "bench",
        platform::WS_OVERLAPPEDWINDOW | platform::WS_VSCROLL | platform::WS_HSCROLL, 0, 0, 585,
        height, 0, 0);
    platform::showWindow(log, platform::ShowCmd::Show);
    // The first paint happens here, outside the timing.
    platform::updateWindow(log);
    for (auto _ : state) {
        // Without a newly invalid area, the update would have nothing to paint.
        platform::invalidateRect(log, nullptr, true);
        platform::updateWindow(log);
    }
    // With 16-pixel lines, a client height of 260 gives 259 / 16 = 16 rows. The divisor is at
    // least 1, and the count stops at the size of the log.
    state.counters["rows"] = static_cast<double>(
        std::min(kFullLog, (platform::getClientRect(log).height() - 1) /
                               std::max(scorelog::logWindowState().lineHeight, 1)));
    platform::destroyWindow(log);
}
// The piano's client size, and a window that holds all 1579 rows.
BENCHMARK(BM_PaintLogWindow)
    ->Arg(260)
    ->Arg((kFullLog + 1) * 16 + 60)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt chooses its platform while this is constructed, so the variable is set first; a value
    // already in the environment wins.
    QApplication application(argc, argv);
    platform::qt::QtBackend backend;
    platform::qt::installQtBackend(&backend);
    platform::WindowClass log;
    log.name = resources::loadString(resources::IDS_SCORE_CLASS);
    log.proc = scorelog::SCOREWNDPROC;
    if (!platform::registerClass(log))
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    backend.forgetWindows();
    // The backend is a local of main, so its pointer is withdrawn before it is destroyed.
    platform::qt::installQtBackend(nullptr);
    // If a filter skipped both benchmarks, this call writes the file first and then removes it.
    std::filesystem::remove(fullLogFile());
    return 0;
}
