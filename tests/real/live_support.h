// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the live-score tests and the benchmark share: the real program on the Qt backend
// offscreen with the real MIDI devices and the real local server on a free port of its own, and
// ways to run a client while the program goes on handling its messages.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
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
#include "real/window_support.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "scorelog/score_log.h"
#include "shell/main_layout.h"
#include "support/temp_dir.h"

namespace livetest {

// A port nothing listens on now: the system's pick for a socket bound to port 0. Never the
// program's default, which a user's copy may hold.
inline int freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

// A TCP connection to the loopback interface; -1 when it cannot be made.
inline int connectTo(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// Runs `work` on a thread of its own while the program handles its messages; false when it did
// not end within `ms`.
inline bool whilePumping(const std::function<void()>& work, int ms = 20000) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    const bool inTime = windowtest::runUntil([&] { return done.load(); }, ms);
    worker.join();
    return inTime;
}

// Standard output of a shell command, run while the program goes on.
inline std::string runCommand(const std::string& command) {
    std::string out;
    whilePumping([&] {
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    });
    return out;
}

class LiveProgram {
  public:
    // occupied: something else holds the ports before the program starts: `held` of them from
    // the configured one on, every port the program tries unless told.
    explicit LiveProgram(bool occupied = false, int held = live::kPortTries) {
        ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        port = freePort();
        for (int p = port; occupied && p < port + held && p <= 65535; ++p) {
            const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(p));
            // A port another program already holds is held all the same.
            if (::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                EXPECT_EQ(::listen(holder, 4), 0);
            }
            holders_.push_back(holder);
        }
        {
            // No first-run questions, and the synthesiser renders into a file.
            std::ofstream ini(platform::configDir() + "/ZULTRA.INI");
            ini << "[Zultra]\nuc=1\n[Synthesizer]\nAudioDriver=file\nAudioFile="
                << config_.file("synth.raw") << "\n[Live Scores]\nPort=" << port << "\n";
        }
        // A fresh process's scores: the tests run one after the other in this one.
        for (score::ScoreCounters& topic : score::counters)
            topic = score::ScoreCounters{};
        windowtest::application();
        backend_ = windowtest::installQtBackend();
        midi_ = std::make_unique<platform::sound::SoundMidiBackend>();
        platform::installMidiBackend(midi_.get());
        http_ = std::make_unique<platform::net::NetHttpBackend>();
        platform::installHttpBackend(http_.get());
        watchdog_.start(100);
        started = app::startProgram("", platform::ShowCmd::Show);
        windowtest::runUntil([] { return false; }, 200);
    }

    // The real end: the close sequence stops the server, the message loop returns, and the
    // server's threads are joined.
    ~LiveProgram() {
        if (started && platform::isWindow(shell::mainWindow)) {
            // These runs keep no score log: the close has nothing to offer for logging.
            scorelog::scoresUnlogged = 0;
            backend_->widget(shell::mainWindow)->close();
            EXPECT_EQ(app::runMessageLoop(), 0);
        }
        watchdog_.stop();
        EXPECT_TRUE(watchdog_.unexpected().empty())
            << "unexpected modal window: " << watchdog_.unexpected().front();
        platform::installHttpBackend(nullptr);
        http_.reset();
        backend_->forgetWindows();
        platform::installMidiBackend(nullptr);
        midi_.reset();
        platform::qt::installQtBackend(nullptr);
        backend_.reset();
        releasePort();
    }

    // The other program lets the ports go.
    void releasePort() {
        for (int holder : holders_)
            ::close(holder);
        holders_.clear();
    }
    std::string runtimeFolder() const { return runtime_.path(); }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    void startSession(int topic) {
        platform::postMessage(shell::mainWindow, platform::WM_COMMAND,
                              static_cast<platform::WParam>(shell::kFirstExerciseButton + topic));
        windowtest::runUntil([] { return false; }, 100);
    }
    void endSession() {
        platform::postMessage(shell::mainWindow, platform::WM_COMMAND,
                              static_cast<platform::WParam>(shell::kEndButtonId));
        windowtest::runUntil([] { return false; }, 100);
    }

    int port = 0;
    int started = 0;

  private:
    testsupport::TempDir config_{"config"};
    testsupport::TempDir runtime_{"runtime"};
    std::unique_ptr<platform::qt::QtBackend> backend_;
    std::unique_ptr<platform::sound::SoundMidiBackend> midi_;
    std::unique_ptr<platform::net::NetHttpBackend> http_;
    // A machine without MIDI In ports is told once that Thru is off; nothing else may ask.
    windowtest::ModalWatchdog watchdog_{{resources::loadString(resources::IDS_NO_MIDI_IN)}};
    std::vector<int> holders_;
};

}  // namespace livetest
