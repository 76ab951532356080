// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A melody drill while 64 keep-alive clients ask the live scores for values as fast as they
// can: the notes still reach the JACK peer on time, and the program's other messages (a posted
// one, a timer, a paint) are still served meanwhile.
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "exercise/melody.h"
#include "exercise/session.h"
#include "live/live_server.h"
#include "platform/http.h"
#include "platform/net/http_server.h"
#include "platform/window.h"
#include "real/drill_fixture.h"
#include "real/live_support.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

using namespace drilltest;

constexpr int kClients = 64;
// Counted from WM_USER, so it cannot be mistaken for a system message such as WM_TIMER or WM_PAINT
// in the same switch.
constexpr unsigned kProbeMessage = platform::WM_USER + 78;
constexpr unsigned kProbeTimer = 7;

// What the probe window has been served. The test clears it just before the flood starts, so
// anything counted before then is left out.
struct Probe {
    int posted = 0;
    int timers = 0;
    int paints = 0;
};
Probe probe;

platform::LResult PROBEPROC(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                            platform::LParam lParam) {
    switch (message) {
        case kProbeMessage:
            ++probe.posted;
            return 0;
        case platform::WM_TIMER:
            ++probe.timers;
            return 0;
        case platform::WM_PAINT:
            ++probe.paints;
            // beginPaint runs first, as the argument, and endPaint takes its result. As in Win32,
            // the pair marks the area as painted; without it the same paint would be asked for
            // again and again.
            platform::endPaint(hwnd, platform::beginPaint(hwnd));
            return 0;
        default:
            return platform::defWindowProc(hwnd, message, wParam, lParam);
    }
}

class FloodDrill : public DrillTest {
  protected:
    // SetUp calls this after writing the ini file and before starting the program, so the port and
    // the HTTP backend are both in place when the program starts.
    void startPeers() override {
        port = livetest::freePort();
        // Opened for appending, because truncating would lose the sections SetUp has just written.
        std::ofstream ini(platform::configDir() + "/ZULTRA.INI", std::ios::app);
        ini << "[Live Scores]\nPort=" << port << "\n";
        http_ = std::make_unique<platform::net::NetHttpBackend>();
        platform::installHttpBackend(http_.get());
    }
    // An ASSERT that fails midway leaves the clients running, and destroying a joinable
    // std::thread ends the process, so they are joined here first. After a full run the vector is
    // already empty. The HTTP backend goes last, once the base class has closed the program.
    void TearDown() override {
        stop = true;
        for (std::thread& t : clients)
            t.join();
        DrillTest::TearDown();
        platform::installHttpBackend(nullptr);
        http_.reset();
    }

    // Each client asks for a value, reads the whole answer and asks again, on one connection.
    void flood() {
        const std::string request =
            "GET /Zultra/MELODY/NOTES HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
            "\r\n\r\n";
        // The request is captured by value because the threads outlive this function. A failed
        // send or receive leaves the inner loop, and the client then connects afresh until stop is
        // set.
        for (int i = 0; i < kClients; ++i)
            clients.emplace_back([this, request] {
                while (!stop) {
                    const int s = livetest::connectTo(port);
                    if (s < 0)
                        continue;
                    char buffer[1024];
                    // Without MSG_NOSIGNAL, sending on a connection the server has closed would
                    // raise SIGPIPE and kill the whole test run.
                    while (!stop && ::send(s, request.data(), request.size(), MSG_NOSIGNAL) > 0 &&
                           ::recv(s, buffer, sizeof buffer, 0) > 0)
                        ++answers;
                    ::close(s);
                }
            });
    }

    int port = 0;
    std::atomic<bool> stop{false};
    std::atomic<long> answers{0};
    std::vector<std::thread> clients;
    std::unique_ptr<platform::net::NetHttpBackend> http_;
};

TEST_F(FloodDrill, NotesKeepTheirTimeAndTheProgramItsMessagesWhileClientsFloodTheLiveScores) {
    ASSERT_EQ(started_, 1);
    ASSERT_TRUE(runUntil([] { return platform::isWindowVisible(shell::mainWindow); }));
    ASSERT_NE(live::liveServer, 0u);
    chooseDumpAsOutPort();
    // A fatal failure inside the helper returns only from the helper, so it has to be checked
    // here.
    if (HasFatalFailure())
        return;

    platform::WindowClass cls;
    cls.name = "FloodProbe";
    cls.proc = PROBEPROC;
    ASSERT_TRUE(platform::registerClass(cls));
    const platform::Hwnd window = platform::createWindow("FloodProbe", "", 0, 0, 0, 40, 40, 0, 0);
    platform::showWindow(window, platform::ShowCmd::Show);
    probe = Probe{};

    flood();
    // The drill starts only once the flood is well under way, at roughly 156 answers per client on
    // average.
    ASSERT_TRUE(runUntil([&] { return answers > 10000; }, 10000)) << answers << " answers";

    constexpr int kNotes = 5;
    constexpr int kDuration = 40;  // hundredths of a second
    settings::SettingsRecord& s = settings::record;
    s.melodyRange = 0;
    s.melodyScale = 1;
    s.melodyReference = 1;
    s.melodyDuration = kDuration;
    s.melodyNotes = kNotes;
    s.melodyTimedTest = 0;
    ASSERT_NE(platform::setTimer(window, kProbeTimer, 50), 0u);
    QPushButton* melody = visibleWidget<QPushButton>(QStringLiteral("Melody"));
    ASSERT_NE(melody, nullptr);
    QTest::mouseClick(melody, Qt::LeftButton);
    // Posted and invalidated after the click, so both have to be served with the drill already
    // started.
    platform::postMessage(window, kProbeMessage, 0, 0);
    platform::invalidateRect(window, nullptr, true);
    ASSERT_TRUE(runUntil(
        [&] {
            return exercise::melodyState.state == exercise::STATE_WAITING &&
                   dumpedNotes().size() >= 2 * kNotes - 1;
        },
        15000))
        << "the melody did not play through under the flood";
    const long during = answers;
    platform::killTimer(window, kProbeTimer);
    // Four notes of 400 ms: a 50 ms timer comes about 32 times.
    EXPECT_EQ(probe.posted, 1);
    EXPECT_GE(probe.paints, 1);
    EXPECT_GE(probe.timers, 20);

    const std::vector<realtest::DumpedEvent> events = dumpedNotes();
    ASSERT_EQ(events.size(), static_cast<std::size_t>(2 * kNotes - 1));
    // The tolerance of the melody drill without clients (MelodyDrill): the figure itself is
    // measured by bench/live_flood_bench.
    const long long expected = kFramesPerSecond * kDuration / 100;
    // 60 ms is 2880 frames. With 19200 frames expected for 400 ms, a gap from 16320 to 22080
    // passes.
    const long long tolerance = kFramesPerSecond * 60 / 1000;
    // Note-Ons sit at the even indexes, so each gap runs from one start to the next: 0 to 2 first,
    // 6 to 8 last. Each is judged by itself, and the Note-Offs between are not timed.
    for (int i = 0; i + 1 < kNotes; ++i) {
        const long long on = events[static_cast<std::size_t>(2 * i)].frame;
        const long long next = events[static_cast<std::size_t>(2 * i + 2)].frame;
        EXPECT_LE(std::llabs(next - on - expected), tolerance) << "note " << i;
    }
    stop = true;
    for (std::thread& t : clients)
        t.join();
    // A thread can be joined only once, so the emptied vector leaves TearDown nothing to join
    // again.
    clients.clear();
    EXPECT_GT(during, 10000);
    platform::destroyWindow(window);
    QPushButton* end = visibleWidget<QPushButton>(QStringLiteral("End"));
    ASSERT_NE(end, nullptr);
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_TRUE(runUntil([] { return exercise::host.currentModule == nullptr; }));
}

}  // namespace
