// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Heap kept by the program's dialogs and message boxes: the real program on the Qt backend
// (offscreen), each dialog opened from its main-window command, painted and closed again 1,000
// times, each message box shown, painted and answered 1,000 times; by timed tests, 100 and 400
// of them, each a session started from its button whose time runs out (its end and the result
// dialog); and by the practice history, the rows of 4,000 timed tests written to the real store.
// What is measured is the heap in use (mallinfo2's uordblks) after the run against after a
// warm-up, and over the run's second half alone, where what fills up once has filled: a part
// that keeps nothing shows a growth of about 0 bytes per opening. The cost of drawing without
// Qt's pixmap cache is the time of a repaint of the main window, with and without a cache.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPixmapCache>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "exercise/session.h"
#include "platform/midi.h"
#include "platform/practice_history.h"
#include "platform/qt/qt_backend.h"
#include "platform/sqlite/sqlite_history.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "real/jack_server.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "support/temp_dir.h"

namespace {

// One Out device that takes everything, so that the program starts without a sound card.
class QuietMidi : public platform::MidiBackend {
  public:
    int outCount() override { return 1; }
    platform::MmResult outCaps(int id, platform::MidiCaps& caps) override {
        if (id != 0)
            return platform::MMSYSERR_BADDEVICEID;
        caps.productName = "Quiet";
        return platform::MMSYSERR_NOERROR;
    }
    platform::MmResult outOpen(platform::MidiOutHandle& handle, int id) override {
        handle = id == 0 ? 1 : 0;
        return id == 0 ? platform::MMSYSERR_NOERROR : platform::MMSYSERR_BADDEVICEID;
    }
    platform::MmResult outShortMsg(platform::MidiOutHandle, std::uint32_t) override {
        return platform::MMSYSERR_NOERROR;
    }
    platform::MmResult outClose(platform::MidiOutHandle) override {
        return platform::MMSYSERR_NOERROR;
    }
    int inCount() override { return 1; }
    platform::MmResult inCaps(int id, platform::MidiCaps& caps) override {
        if (id != 0)
            return platform::MMSYSERR_BADDEVICEID;
        caps.productName = "Quiet In";
        return platform::MMSYSERR_NOERROR;
    }
    platform::MmResult inOpen(platform::MidiInHandle& handle, int id, platform::Hwnd) override {
        handle = id == 0 ? 1 : 0;
        return id == 0 ? platform::MMSYSERR_NOERROR : platform::MMSYSERR_BADDEVICEID;
    }
    platform::MmResult inStart(platform::MidiInHandle) override {
        return platform::MMSYSERR_NOERROR;
    }
    platform::MmResult inStop(platform::MidiInHandle) override {
        return platform::MMSYSERR_NOERROR;
    }
    platform::MmResult inClose(platform::MidiInHandle) override {
        return platform::MMSYSERR_NOERROR;
    }
};

// Counts the paints of the modal window open now, so that a dialog is closed only once it has
// been drawn, as a user sees it: what the style keeps for what it draws is kept at the paint.
class ModalPaints : public QObject {
  public:
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && static_cast<QWidget*>(watched)->window() == modal)
                ++count;
        }
        return false;
    }
};

// The offscreen platform says for every box shown that it cannot pass size hints on.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (!text.startsWith(QLatin1String("This plugin does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(text));
    if (type == QtFatalMsg)
        std::abort();
}

struct Program {
    testsupport::TempDir config;
    testsupport::TempDir runtime;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<platform::qt::QtBackend> backend;
    QuietMidi midi;
    ModalPaints paints;

    Program() {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        // The folder first: without the file the first-run dialog would wait for a click.
        std::filesystem::create_directories(config.path() + "/zultra");
        realtest::writeFile(config.path() + "/zultra/ZULTRA.INI", "[Zultra]\nuc=1\n");
        qInstallMessageHandler(quietOffscreenNotes);
        static int argc = 1;
        static char name[] = "dialog_memory_bench";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QApplication>(argc, argv);
        backend = std::make_unique<platform::qt::QtBackend>();
        backend->setImageLookup([](int id) -> const platform::ImageTemplate* {
            return resources::hasImage(id) ? &resources::image(id) : nullptr;
        });
        platform::qt::installQtBackend(backend.get());
        platform::installMidiBackend(&midi);
        if (app::startProgram("", platform::ShowCmd::Show) == 0)
            std::abort();  // nothing to measure without the program
        application->installEventFilter(&paints);
        settle();
    }

    // What the message loop does between two commands, deferred deletes included.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            backend->waitForEvents(0);
            platform::dispatchPending();
        }
    }
};

Program& program() {
    static Program* p = new Program;  // lives for the run
    return *p;
}

// Ends whatever modal window is open once its loop runs and it has been painted: a dialog with
// its Cancel result, a message box as if closed.
void closeWhatOpens() {
    QTimer::singleShot(0, [] {
        ModalPaints& paints = program().paints;
        if (!QApplication::activeModalWidget() || paints.count == 0) {
            closeWhatOpens();  // not open or not drawn yet
            return;
        }
        paints.count = 0;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->close();
            return;
        }
        for (platform::Hwnd t : platform::topLevelWindows()) {
            const platform::WindowState* st = platform::windowState(t);
            if (st && st->kind == platform::WindowKind::Dialog && st->modal) {
                platform::endDialog(t, 0);
                return;
            }
        }
        closeWhatOpens();
    });
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

void reportGrowth(benchmark::State& state, std::size_t before, std::size_t half, std::size_t after,
                  std::size_t count, std::size_t halfCount) {
    const auto perOne = [](std::size_t from, std::size_t to, std::size_t n) {
        return n == 0
                   ? 0.0
                   : (static_cast<double>(to) - static_cast<double>(from)) / static_cast<double>(n);
    };
    state.counters["heap_in_use_kB"] = static_cast<double>(after) / 1024.0;
    state.counters["kept_bytes_per_open"] = perOne(before, after, count);
    state.counters["kept_bytes_per_open_late"] = perOne(half, after, count - halfCount);
}

// `openAndClose` arms closeWhatOpens itself, just before what opens the modal window.
void measure(benchmark::State& state, const std::function<void()>& openAndClose) {
    Program& p = program();
    for (int i = 0; i < 50; ++i) {  // warm-up: caches, fonts, first-time allocations
        openAndClose();
        p.settle();
    }
    malloc_trim(0);
    const std::size_t before = heapInUse();
    const auto total = static_cast<std::size_t>(state.max_iterations);
    std::size_t opened = 0;
    std::size_t half = before;
    for (auto _ : state) {
        openAndClose();
        p.settle();
        if (++opened == total / 2)
            half = heapInUse();
    }
    reportGrowth(state, before, half, heapInUse(), opened, total / 2);
}

void command(int id) {
    platform::sendMessage(shell::mainWindow, platform::WM_COMMAND,
                          static_cast<platform::WParam>(id));
}

void BM_Dialog(benchmark::State& state, int commandId) {
    measure(state, [commandId] {
        closeWhatOpens();
        command(commandId);
    });
}

void BM_MessageBox(benchmark::State& state) {
    measure(state, [] {
        closeWhatOpens();
        platform::messageBox(shell::mainWindow, "Wrong note, retry?", "Zultra",
                             platform::MB_YESNO | platform::MB_ICONQUESTION);
    });
}

// A timed test of each topic in turn: its button starts the session, and the time running out
// ends it and shows the score. Heap in use after each one is a counter of the last run.
void BM_TimedTest(benchmark::State& state) {
    settings::SettingsRecord& s = settings::record;
    s.melodicTimedTest = s.harmonicTimedTest = s.melodyTimedTest = 1;
    s.chords3TimedTest = s.chords4TimedTest = 1;
    s.melodicQuick = s.harmonicQuick = s.chords3Quick = s.chords4Quick = 0;
    int topic = 0;
    measure(state, [&topic] {
        command(shell::kFirstExerciseButton + topic);
        topic = (topic + 1) % 5;
        // A question or two is played and its clock drawn, on the program's real timers, for
        // about a quarter of a second. The closing of the result dialog is armed only then: its
        // zero-time retries would wake every wait at once.
        Program& p = program();
        const std::uint32_t start = platform::getCurrentTime();
        while (platform::getCurrentTime() - start < 250) {
            p.backend->waitForEvents(10);
            platform::dispatchPending();
        }
        closeWhatOpens();
        platform::sendMessage(shell::pianoWindow, exercise::EXM_TIMED_OUT);
    });
}

// The rows that a timed test leaves in the practice history, 20 answers, written to the real
// store (a fresh file) by its writer; each test waits until its rows are on disk. The store's
// memory is SQLite's page cache (at most 2,000 KiB by SQLite's default) and its statements.
void BM_HistoryTimedTests(benchmark::State& state) {
    testsupport::TempDir data("history-memory");
    platform::sqlite::SqliteHistory store;
    if (store.open(data.path() + "/history.sqlite") != platform::HistoryOpenResult::Opened) {
        state.SkipWithError("the history file cannot be opened");
        return;
    }
    std::int64_t clock = 1'700'000'000;
    std::vector<platform::AnswerRow> none;
    const auto oneTest = [&] {
        const std::int64_t session = clock;
        for (int i = 0; i < 20; ++i) {
            platform::AnswerRow r;
            r.time = clock;
            clock += 3;
            r.drill = i % 5;
            r.asked = "M3";
            r.notes = "60 64";
            r.answered = i % 4 == 0 ? "m3" : "M3";
            r.firstTryRight = i % 4 != 0;
            r.reactionMs = 900 + 37 * i;
            r.keys = 2;
            r.hits = r.firstTryRight ? 2 : 1;
            r.session = session;
            store.append(r);
        }
        store.commit();
        // Returns once everything handed over is written; no row is that new.
        if (!store.read(none, std::numeric_limits<std::int64_t>::max()))
            std::abort();
    };
    for (int i = 0; i < 50; ++i)
        oneTest();
    malloc_trim(0);
    const std::size_t before = heapInUse();
    const auto total = static_cast<std::size_t>(state.max_iterations);
    std::size_t done = 0;
    std::size_t half = before;
    for (auto _ : state) {
        oneTest();
        if (++done == total / 2)
            half = heapInUse();
    }
    reportGrowth(state, before, half, heapInUse(), done, total / 2);
    std::error_code ignored;
    state.counters["file_kB"] =
        static_cast<double>(std::filesystem::file_size(data.path() + "/history.sqlite", ignored)) /
        1024.0;
    store.close();
}

// One repaint of every window the program shows, drawn by the style at once: with the program's
// setting (no pixmap cache) and, for comparison, with a cache of 1 MB.
void BM_Repaint(benchmark::State& state) {
    Program& p = program();
    const int programLimit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(static_cast<int>(state.range(0)));
    const auto repaintAll = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->repaint();
    };
    repaintAll();
    for (auto _ : state)
        repaintAll();
    QPixmapCache::setCacheLimit(programLimit);
    p.settle();
}

BENCHMARK(BM_TimedTest)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimedTest)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Dialog, MidiPorts, shell::kOutPortPaneId)->Iterations(1000);
BENCHMARK_CAPTURE(BM_Dialog, MidiChannel, shell::kChannelPaneId)->Iterations(1000);
BENCHMARK_CAPTURE(BM_Dialog, MidiPatch, shell::kPatchPaneId)->Iterations(1000);
BENCHMARK_CAPTURE(BM_Dialog, About, resources::IDM_ABOUT)->Iterations(1000);
BENCHMARK(BM_MessageBox)->Iterations(1000);
BENCHMARK(BM_HistoryTimedTests)->Iterations(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint)->ArgName("cache_kB")->Arg(0)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
