// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Course window's first opening with the bundled course (41 lessons) on a history of 200,000
// answers (a fifth of them the lessons', or all), until its first paint: each run in a fresh
// process, on the Qt backend offscreen and the real store. Also the start-up's reading of the
// course files.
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
#include <map>
#include <string>
#include <vector>

#include "course/course_window.h"
#include "drills/course_loader.h"
#include "drills/drill_loader.h"
#include "drills/drill_table.h"
#include "history/recorder.h"
#include "platform/practice_history.h"
#include "platform/qt/qt_backend.h"
#include "platform/sqlite/sqlite_history.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kAnswers = 200000;

std::string scratch(const std::string& name) {
    return (fs::temp_directory_path() / ("zultra-bench-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// $XDG_DATA_HOME with the shipped drills and the bundled course as the user's own: the loader
// reads them there without a desktop backend to say where the shipped ones are.
std::string dataHome() {
    static const std::string home = [] {
        const fs::path h = scratch("data");
        fs::create_directories(h / "zultra" / "drills");
        fs::create_directories(h / "zultra" / "courses");
        const fs::path source(ZULTRA_SOURCE_DIR);
        for (const auto& e : fs::directory_iterator(source / "data" / "drills"))
            fs::copy_file(e.path(), h / "zultra" / "drills" / e.path().filename());
        for (const auto& e : fs::directory_iterator(source / "data" / "course"))
            fs::copy_file(e.path(), h / "zultra" / "courses" / e.path().filename());
        return h.string();
    }();
    return home;
}

std::vector<std::string> lessonIds() {
    std::vector<std::string> ids;
    for (const drills::Course& c : drills::courses())
        for (const drills::Track& t : c.tracks)
            for (const drills::Lesson& l : t.lessons)
                ids.push_back(l.drillId);
    return ids;
}

// One answer in `every` a lesson's, in turn, the others the classic drills', 20 seconds apart.
std::string makeHistory(int every) {
    const std::string p = scratch("course-" + std::to_string(every) + ".sqlite");
    const std::vector<std::string> lessons = lessonIds();
    platform::sqlite::SqliteHistory store;
    if (lessons.empty() || store.open(p) != platform::HistoryOpenResult::Opened)
        return std::string();
    const std::int64_t start = static_cast<std::int64_t>(std::time(nullptr)) - 20 * kAnswers;
    for (int i = 0; i < kAnswers; ++i) {
        platform::AnswerRow r;
        r.time = start + i * 20;
        r.session = r.time - r.time % 1800;
        r.firstTryRight = i % 7 != 0;
        if (i % every == 0) {
            r.drill = -1;
            r.drillId = lessons[static_cast<std::size_t>(i / every) % lessons.size()];
            r.asked = "a";
        } else {
            r.drill = i % 5;
            r.asked = "+4";
        }
        r.answered = r.firstTryRight ? r.asked : "b";
        store.append(r);
        if (i % 500 == 499)
            store.commit();
    }
    store.close();
    return p;
}

std::map<int, std::string>& madeHistories() {
    static std::map<int, std::string> made;
    return made;
}

const std::string& historyFile(int every) {
    std::map<int, std::string>& made = madeHistories();
    if (made.count(every) == 0)
        made[every] = makeHistory(every);
    return made[every];
}

void loadCourse() {
    drills::resetDrills();
    (void)drills::loadDrillFiles();
    (void)drills::loadCourseFiles();
}

// In a fresh process: the course loaded and the store opened, then the window's opening timed
// from the command to its first paint. Prints the time (ms) and the number of lessons.
int firstOpening(const std::string& path) {
    loadCourse();
    platform::sqlite::SqliteHistory store;
    if (store.open(path) != platform::HistoryOpenResult::Opened)
        return 1;
    platform::installPracticeHistoryBackend(&store);
    history::openHistory();
    if (!history::recording())
        return 1;
    const auto start = Clock::now();
    course::showCourse();
    platform::updateWindow(course::view.window);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::size_t lessons = 0;
    for (const course::LessonRow& r : course::view.shown.rows)
        lessons += r.lesson >= 0 && r.standing.answered > 0 ? 1 : 0;
    platform::sendMessage(course::view.window, platform::WM_CLOSE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("%.3f %zu\n", ms, lessons);
    history::closeHistory();
    platform::installPracticeHistoryBackend(nullptr);
    return 0;
}

// The start-up's part: the drill files and the course files read, the lessons made.
void BM_LoadCourseFiles(benchmark::State& state) {
    for (auto _ : state)
        loadCourse();
    state.counters["lessons"] = static_cast<double>(lessonIds().size());
}
BENCHMARK(BM_LoadCourseFiles)->Unit(benchmark::kMillisecond);

void BM_CourseWindowFirstOpening(benchmark::State& state) {
    loadCourse();
    const std::string& path = historyFile(static_cast<int>(state.range(0)));
    if (path.empty()) {
        state.SkipWithError("the history was not made");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        for (int run = 0; run < 7; ++run) {
            const std::string command =
                "/proc/" + std::to_string(::getpid()) + "/exe --first-opening '" + path + "'";
            FILE* child = ::popen(command.c_str(), "r");
            if (!child) {
                state.SkipWithError("no child");
                return;
            }
            double ms = 0;
            std::size_t lessons = 0;
            const int read = std::fscanf(child, "%lf %zu", &ms, &lessons);
            if (::pclose(child) != 0 || read != 2 || lessons < 40) {
                state.SkipWithError("the child's opening failed");
                return;
            }
            times.push_back(ms);
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["first_paint_ms"] = times.empty() ? 0 : times[times.size() / 2];
}
// A fifth of the answers the lessons', and all of them (about 4,900 a lesson).
BENCHMARK(BM_CourseWindowFirstOpening)
    ->Arg(5)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const bool child = argc == 3 && std::string(argv[1]) == "--first-opening";
    // A child opening inherits the parent's data folder.
    if (!child)
        ::setenv("XDG_DATA_HOME", dataHome().c_str(), 1);
    QApplication application(argc, argv);
    platform::qt::QtBackend backend;
    platform::qt::installQtBackend(&backend);
    int status = 0;
    if (child) {
        status = firstOpening(argv[2]);
    } else {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        for (const auto& made : madeHistories())
            for (const char* suffix : {"", "-wal", "-shm"})
                fs::remove(made.second + suffix);
        fs::remove_all(dataHome());
    }
    backend.forgetWindows();
    platform::qt::installQtBackend(nullptr);
    return status;
}
