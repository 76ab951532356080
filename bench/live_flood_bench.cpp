// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A melody's timing and the File menu's opening while clients flood the live scores: the real
// program on the Qt backend offscreen plays melodies to jack_midi_dump on a JACK dummy server of
// its own (48000 frames a second, 256 frames a period: 5.33 ms), its live-score server on a free
// port, and 0 or 64 keep-alive clients asking for a value as fast as they can.
//  - The note-to-note intervals are the frames between a melody's successive Note-Ons at the
//    dump, whose nominal length is the note duration; the figures are their distance from it,
//    and the share of intervals within one period.
//  - A menu opening is a mouse click on the File title of the menu bar, queued behind whatever
//    the main thread has to do, until the File menu is shown (the program has prepared it in
//    between): what a click on the menu waits for.
//  - answers_per_s counts the clients' 200 answers; refused_per_s every other status (a 503
//    is no answer).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "exercise/melody.h"
#include "exercise/session.h"
#include "live/live_server.h"
#include "platform/http.h"
#include "platform/midi.h"
#include "platform/net/http_server.h"
#include "platform/qt/qt_backend.h"
#include "platform/sound/sound_midi.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "real/jack_server.h"
#include "real/live_support.h"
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
using Clock = std::chrono::steady_clock;

constexpr int kMelodies = 6;
constexpr int kNotes = 8;
constexpr int kDurationHundredths = 25;
constexpr long long kFramesPerSecond = 48000;  // the dummy server's rate and period
constexpr long long kPeriodFrames = 256;
constexpr long long kNominalFrames = kFramesPerSecond * kDurationHundredths / 100;
constexpr int kMenuOpenings = 100;
constexpr int kMelodyTopicButton = shell::kFirstExerciseButton + 2;

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

// Each client asks for a value, reads the answer and asks again on its connection; a refused
// or closed one connects again.
class Flood {
  public:
    Flood(int port, int clients) {
        const std::string request =
            "GET /Zultra/MELODY/NOTES HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
            "\r\n\r\n";
        for (int i = 0; i < clients; ++i)
            threads_.emplace_back([this, port, request] {
                while (!stop_) {
                    const int s = livetest::connectTo(port);
                    if (s < 0)
                        continue;
                    char buffer[1024];
                    ssize_t n = 0;
                    // An answer comes in one read (a value is a few bytes); a refusal is no
                    // answer, and the server closes after it.
                    while (!stop_ && ::send(s, request.data(), request.size(), MSG_NOSIGNAL) > 0 &&
                           (n = ::recv(s, buffer, sizeof buffer, 0)) > 0) {
                        if (n >= 12 && std::string(buffer, 12) == "HTTP/1.1 200")
                            ++answers;
                        else
                            ++refused;
                    }
                    ::close(s);
                }
            });
    }
    ~Flood() { stop(); }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;
    void stop() {
        stop_ = true;
        for (std::thread& t : threads_)
            t.join();
        threads_.clear();
    }
    std::atomic<long> answers{0};  // 200s
    std::atomic<long> refused{0};  // every other status

  private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// Notes the time the menu it watches is shown.
class ShowWatch : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            shownAt = Clock::now();
        return QObject::eventFilter(watched, event);
    }
    Clock::time_point shownAt{};
};

bool pumpUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        platform::dispatchPending();
    }
    return true;
}

std::vector<long long> noteOnFrames(const std::string& dumpFile) {
    std::vector<long long> frames;
    for (const realtest::DumpedEvent& e : realtest::dumpedEvents(realtest::readFile(dumpFile)))
        if (e.bytes.size() == 8 && e.bytes[0] == '9')
            frames.push_back(e.frame);
    return frames;
}

struct RunResult {
    std::vector<double> offMs;   // each interval's distance from the note duration
    std::vector<double> menuMs;  // each menu opening
    long answers = 0;
    long refused = 0;
    double seconds = 0;
    std::string trouble;
};

// One program run: kMelodies melodies, each a session of its own, then kMenuOpenings openings
// of the File menu, all with `clients` clients asking throughout.
RunResult runProgram(int clients) {
    RunResult result;
    testsupport::XdgHome config("XDG_CONFIG_HOME", "flood-config");
    testsupport::XdgHome data("XDG_DATA_HOME", "flood-data");
    testsupport::XdgHome runtime("XDG_RUNTIME_DIR", "flood-runtime");
    testsupport::TempDir files("flood");
    const int port = livetest::freePort();
    {
        std::ofstream ini(platform::configDir() + "/ZULTRA.INI");
        ini << "[Zultra]\nuc=1\nMIDI In Device=dump:input\n[Synthesizer]\nAudioDriver=file\n"
            << "AudioFile=" << files.file("synth.raw") << "\n[Live Scores]\nPort=" << port << "\n";
    }
    realtest::JackServer server;
    realtest::Process dump;
    if (!server.start()) {
        result.trouble = "jackd -d dummy did not start";
        return result;
    }
    const std::string dumpFile = files.file("dump.txt");
    if (!dump.start({"jack_midi_dump", "-a", "dump"}, dumpFile) ||
        !server.waitForPort("dump:input", 5s)) {
        result.trouble = "jack_midi_dump did not come up";
        return result;
    }
    testsupport::resetProgramState();
    auto backend = windowtest::installQtBackend();
    auto midi = std::make_unique<platform::sound::SoundMidiBackend>();
    platform::installMidiBackend(midi.get());
    platform::net::NetHttpBackend http;
    platform::installHttpBackend(&http);
    windowtest::ModalWatchdog watchdog{{resources::loadString(resources::IDS_NO_MIDI_IN)}};
    watchdog.start(100);

    if (app::startProgram("", platform::ShowCmd::Show) != 1 || live::liveServer == 0) {
        result.trouble = "the program or its live-score server did not start";
    } else {
        Flood flood(port, clients);
        const auto floodStart = Clock::now();
        if (clients > 0 && !pumpUntil([&] { return flood.answers > 10000; }, 10000))
            result.trouble = "the clients had no answers";
        settings::SettingsRecord& s = settings::record;
        s.melodyRange = 0;
        s.melodyScale = 1;
        s.melodyReference = 1;
        s.melodyDuration = kDurationHundredths;
        s.melodyNotes = kNotes;
        s.melodyTimedTest = 0;
        std::size_t before = 0;
        for (int m = 0; m < kMelodies && result.trouble.empty(); ++m) {
            platform::postMessage(shell::mainWindow, platform::WM_COMMAND, kMelodyTopicButton);
            std::vector<long long> onsets;
            const bool played = pumpUntil(
                [&] {
                    if (exercise::melodyState.state != exercise::STATE_WAITING)
                        return false;
                    onsets = noteOnFrames(dumpFile);
                    return onsets.size() >= before + kNotes;
                },
                15000);
            if (!played) {
                result.trouble = "melody " + std::to_string(m + 1) + " did not play through";
                break;
            }
            for (std::size_t i = before; i + 1 < before + kNotes; ++i)
                result.offMs.push_back(
                    static_cast<double>(std::llabs(onsets[i + 1] - onsets[i] - kNominalFrames)) *
                    1000.0 / kFramesPerSecond);
            before = onsets.size();
            platform::postMessage(shell::mainWindow, platform::WM_COMMAND, shell::kEndButtonId);
            pumpUntil([] { return exercise::host.currentModule == nullptr; }, 5000);
        }

        QWidget* main = backend->widget(shell::mainWindow);
        QMenuBar* bar = main ? main->findChild<QMenuBar*>() : nullptr;
        QMenu* file = bar && !bar->actions().isEmpty() ? bar->actions()[0]->menu() : nullptr;
        if (result.trouble.empty() && !file)
            result.trouble = "no File menu";
        if (result.trouble.empty()) {
            ShowWatch watch;
            file->installEventFilter(&watch);
            const QPoint title = bar->actionGeometry(bar->actions()[0]).center();
            for (int i = 0; i < kMenuOpenings; ++i) {
                watch.shownAt = {};
                const auto clicked = Clock::now();
                QMetaObject::invokeMethod(
                    bar, [bar, title] { QTest::mouseClick(bar, Qt::LeftButton, {}, title); },
                    Qt::QueuedConnection);
                if (!pumpUntil([&] { return watch.shownAt != Clock::time_point{}; }, 2000)) {
                    result.trouble = "the File menu did not open";
                    break;
                }
                result.menuMs.push_back(
                    std::chrono::duration<double, std::milli>(watch.shownAt - clicked).count());
                file->hide();
                pumpUntil([] { return false; }, 20);
            }
            file->removeEventFilter(&watch);
        }
        result.seconds = std::chrono::duration<double>(Clock::now() - floodStart).count();
        flood.stop();
        result.answers = flood.answers;
        result.refused = flood.refused;
    }
    if (platform::isWindow(shell::mainWindow)) {
        settings::settingsChanged = 0;
        scorelog::scoresUnlogged = 0;
        backend->widget(shell::mainWindow)->close();
        app::runMessageLoop();
    }
    watchdog.stop();
    if (result.trouble.empty() && !watchdog.unexpected().empty())
        result.trouble = "unexpected window: " + watchdog.unexpected().front();
    platform::installHttpBackend(nullptr);
    backend->forgetWindows();
    platform::installMidiBackend(nullptr);
    midi.reset();
    platform::qt::installQtBackend(nullptr);
    backend.reset();
    dump.stop();
    server.stop();
    return result;
}

void BM_MelodyAndMenuUnderFlood(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    RunResult all;
    for (auto _ : state) {
        RunResult r = runProgram(clients);
        if (!r.trouble.empty()) {
            state.SkipWithError(r.trouble.c_str());
            return;
        }
        all.offMs.insert(all.offMs.end(), r.offMs.begin(), r.offMs.end());
        all.menuMs.insert(all.menuMs.end(), r.menuMs.begin(), r.menuMs.end());
        all.answers += r.answers;
        all.refused += r.refused;
        all.seconds += r.seconds;
    }
    const double periodMs = 1000.0 * kPeriodFrames / kFramesPerSecond;
    const auto within = std::count_if(all.offMs.begin(), all.offMs.end(),
                                      [periodMs](double ms) { return ms <= periodMs; });
    state.counters["intervals"] = static_cast<double>(all.offMs.size());
    state.counters["period_ms"] = periodMs;
    state.counters["note_off_median_ms"] = percentile(all.offMs, 0.5);
    state.counters["note_off_p95_ms"] = percentile(all.offMs, 0.95);
    state.counters["note_off_max_ms"] = percentile(all.offMs, 1.0);
    state.counters["within_period_pct"] =
        all.offMs.empty()
            ? 0
            : 100.0 * static_cast<double>(within) / static_cast<double>(all.offMs.size());
    state.counters["menu_median_ms"] = percentile(all.menuMs, 0.5);
    state.counters["menu_p95_ms"] = percentile(all.menuMs, 0.95);
    state.counters["menu_max_ms"] = percentile(all.menuMs, 1.0);
    state.counters["answers_per_s"] =
        all.seconds > 0 ? static_cast<double>(all.answers) / all.seconds : 0;
    state.counters["refused_per_s"] =
        all.seconds > 0 ? static_cast<double>(all.refused) / all.seconds : 0;
}
// Without clients, then with 64, twice each in turn: a whole program run each.
BENCHMARK(BM_MelodyAndMenuUnderFlood)
    ->Arg(0)
    ->Arg(64)
    ->Arg(0)
    ->Arg(64)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    windowtest::application();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
