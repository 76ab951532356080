// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The timing of a drill's notes with the practice history on and off: the real program on the
// Qt backend offscreen plays melodic intervals to jack_midi_dump on a JACK dummy server of its
// own (48000 frames a second), every question answered at once so that each one hands its row
// to the writer. The figures are the frames between a question's two Note-Ons, whose nominal
// length is the note duration: the median and the 95th percentile of their distance from it,
// and the largest. A history that disturbed the note path would widen them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "exercise/intervals.h"
#include "exercise/session.h"
#include "exercise/toolkit.h"
#include "history/recorder.h"
#include "platform/midi.h"
#include "platform/practice_history.h"
#include "platform/qt/qt_backend.h"
#include "platform/sound/sound_midi.h"
#include "platform/sqlite/sqlite_history.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "real/jack_server.h"
#include "real/window_support.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "support/program_state.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

constexpr int kQuestions = 40;
constexpr int kDurationHundredths = 30;
constexpr long long kNominalFrames = 48000LL * kDurationHundredths / 100;

double percentile(std::vector<long long> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return static_cast<double>(values[at]);
}

// One run of the program: kQuestions melodic questions, answered as soon as they wait.
// Returns the distances from the nominal interval, in frames; empty when the run failed.
std::vector<long long> runDrill(bool keepHistory, std::string& trouble) {
    testsupport::XdgHome config("XDG_CONFIG_HOME", "onset-config");
    testsupport::XdgHome data("XDG_DATA_HOME", "onset-data");
    testsupport::XdgHome runtime("XDG_RUNTIME_DIR", "onset-runtime");
    testsupport::TempDir files("onset");
    {
        std::ofstream ini(platform::configDir() + "/ZULTRA.INI");
        ini << "[Zultra]\nuc=1\nMIDI In Device=dump:input\n[Synthesizer]\nAudioDriver=file\n"
            << "AudioFile=" << files.file("synth.raw")
            << "\n[History]\nKeep=" << (keepHistory ? 1 : 0) << "\n";
    }
    realtest::JackServer server;
    realtest::Process dump;
    if (!server.start()) {
        trouble = "jackd -d dummy did not start";
        return {};
    }
    const std::string dumpFile = files.file("dump.txt");
    if (!dump.start({"jack_midi_dump", "-a", "dump"}, dumpFile) ||
        !server.waitForPort("dump:input", 5s)) {
        trouble = "jack_midi_dump did not come up";
        return {};
    }
    testsupport::resetProgramState();
    auto backend = windowtest::installQtBackend();
    auto midi = std::make_unique<platform::sound::SoundMidiBackend>();
    platform::installMidiBackend(midi.get());
    platform::sqlite::SqliteHistory store;
    platform::installPracticeHistoryBackend(&store);
    windowtest::ModalWatchdog watchdog{{resources::loadString(resources::IDS_NO_MIDI_IN)}};
    watchdog.start(100);

    std::vector<long long> distances;
    if (app::startProgram("", platform::ShowCmd::Show) == 1 &&
        history::recording() == keepHistory) {
        settings::record.melodicQuick = 0;
        settings::record.melodicDuration = kDurationHundredths;
        settings::record.melodicReference = 1;
        settings::record.melodicTimedTest = 0;
        platform::postMessage(shell::mainWindow, platform::WM_COMMAND, 1024);
        int answered = 0;
        QElapsedTimer clock;
        clock.start();
        bool waiting = false;
        while (answered < kQuestions && clock.elapsed() < 120000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            platform::dispatchPending();
            const bool nowWaiting = exercise::melodicModule.state == exercise::STATE_WAITING &&
                                    exercise::question.sounding[1] == 1;
            if (nowWaiting && !waiting) {
                // What a click on the right key does once the piano has found the key.
                exercise::callModule(exercise::EXM_KEY, exercise::question.questionNotes[1], 1);
                ++answered;
            }
            waiting = nowWaiting;
        }
        platform::postMessage(shell::mainWindow, platform::WM_COMMAND, 1031);
        windowtest::runUntil([] { return exercise::host.currentModule == nullptr; }, 5000);
        std::vector<platform::AnswerRow> rows;
        if (answered < kQuestions)
            trouble = "the drill stopped after " + std::to_string(answered) + " questions";
        else if (keepHistory && platform::historyRead(rows, 0) &&
                 static_cast<int>(rows.size()) < kQuestions)
            trouble = "the history kept " + std::to_string(rows.size()) + " answers";
    } else {
        trouble = "the program did not start as asked";
    }
    if (platform::isWindow(shell::mainWindow)) {
        settings::settingsChanged = 0;
        scorelog::scoresUnlogged = 0;
        backend->widget(shell::mainWindow)->close();
        app::runMessageLoop();
    }
    watchdog.stop();
    if (!watchdog.unexpected().empty())
        trouble = "unexpected window: " + watchdog.unexpected().front();
    backend->forgetWindows();
    platform::installPracticeHistoryBackend(nullptr);
    platform::installMidiBackend(nullptr);
    midi.reset();
    platform::qt::installQtBackend(nullptr);
    backend.reset();
    windowtest::runUntil([] { return false; }, 300);  // the last notes reach the dump
    dump.stop();
    server.stop();

    // Note-Ons only, in pairs: each question's first and second note.
    std::vector<long long> onsets;
    for (const realtest::DumpedEvent& e : realtest::dumpedEvents(realtest::readFile(dumpFile)))
        if (e.bytes.size() == 8 && e.bytes[0] == '9')
            onsets.push_back(e.frame);
    for (std::size_t i = 0; i + 1 < onsets.size(); i += 2)
        distances.push_back(std::llabs(onsets[i + 1] - onsets[i] - kNominalFrames));
    return distances;
}

void BM_NoteOnsets(benchmark::State& state) {
    const bool keep = state.range(0) == 1;
    std::vector<long long> all;
    for (auto _ : state) {
        std::string trouble;
        const std::vector<long long> d = runDrill(keep, trouble);
        if (!trouble.empty()) {
            state.SkipWithError(trouble.c_str());
            return;
        }
        all.insert(all.end(), d.begin(), d.end());
    }
    state.counters["intervals"] = static_cast<double>(all.size());
    state.counters["median_off_frames"] = percentile(all, 0.5);
    state.counters["p95_off_frames"] = percentile(all, 0.95);
    const auto largest = std::max_element(all.begin(), all.end());
    state.counters["max_off_frames"] = all.empty() ? 0 : static_cast<double>(*largest);
    // Which question it was: the first ones of a process also pay for warming up.
    state.counters["max_at_question"] =
        all.empty() ? 0 : static_cast<double>(largest - all.begin() + 1);
}
// History off with [History] Keep=0 (0) and on (1), twice each in turn: a whole program run
// each, so that the first run's warming up falls on both alike.
BENCHMARK(BM_NoteOnsets)->Arg(0)->Arg(1)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    windowtest::application();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
