// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Heap kept by the program's dialogs and message boxes: the real program on the Qt backend
// (offscreen), each dialog opened from its main-window command and closed again 1,000 times,
// each message box shown and answered 1,000 times; and by timed tests, 100 of them, each a
// session started from its button whose time runs out (its end and the result dialog). What is
// measured is the heap in use (mallinfo2's uordblks) after the run against after a warm-up; a
// dialog that keeps nothing shows a growth of about 0 bytes per opening.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/startup.h"
#include "exercise/session.h"
#include "platform/midi.h"
#include "platform/qt/qt_backend.h"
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

struct Program {
    testsupport::TempDir config;
    testsupport::TempDir runtime;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<platform::qt::QtBackend> backend;
    QuietMidi midi;

    Program() {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        // The folder first: without the file the first-run dialog would wait for a click.
        std::filesystem::create_directories(config.path() + "/zultra");
        realtest::writeFile(config.path() + "/zultra/ZULTRA.INI", "[Zultra]\nuc=1\n");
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

// Ends whatever modal window is open once its loop runs: a dialog with its Cancel result, a
// message box as if closed.
void closeWhatOpens() {
    QTimer::singleShot(0, [] {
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
        closeWhatOpens();  // not open yet
    });
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

void measure(benchmark::State& state, const std::function<void()>& openAndClose) {
    Program& p = program();
    for (int i = 0; i < 50; ++i) {  // warm-up: caches, fonts, first-time allocations
        closeWhatOpens();
        openAndClose();
        p.settle();
    }
    malloc_trim(0);
    const std::size_t before = heapInUse();
    std::size_t opened = 0;
    for (auto _ : state) {
        closeWhatOpens();
        openAndClose();
        p.settle();
        ++opened;
    }
    const std::size_t after = heapInUse();
    state.counters["heap_in_use_kB"] = static_cast<double>(after) / 1024.0;
    state.counters["kept_bytes_per_open"] =
        (static_cast<double>(after) - static_cast<double>(before)) / static_cast<double>(opened);
}

void command(int id) {
    platform::sendMessage(shell::mainWindow, platform::WM_COMMAND,
                          static_cast<platform::WParam>(id));
}

void BM_Dialog(benchmark::State& state, int commandId) {
    measure(state, [commandId] { command(commandId); });
}

void BM_MessageBox(benchmark::State& state) {
    measure(state, [] {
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
        // A question or two is played and its clock drawn, on the program's real timers.
        Program& p = program();
        for (int i = 0; i < 25; ++i) {
            p.backend->waitForEvents(10);
            platform::dispatchPending();
        }
        platform::sendMessage(shell::pianoWindow, exercise::EXM_TIMED_OUT);
    });
}

BENCHMARK(BM_TimedTest)->Iterations(100);
BENCHMARK_CAPTURE(BM_Dialog, MidiPorts, shell::kOutPortPaneId)->Iterations(1000);
BENCHMARK_CAPTURE(BM_Dialog, MidiChannel, shell::kChannelPaneId)->Iterations(1000);
BENCHMARK_CAPTURE(BM_Dialog, MidiPatch, shell::kPatchPaneId)->Iterations(1000);
BENCHMARK_CAPTURE(BM_Dialog, About, resources::IDM_ABOUT)->Iterations(1000);
BENCHMARK(BM_MessageBox)->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
