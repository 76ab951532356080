// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the real program's start asks of a JACK server: every client it opens costs the server
// tens of milliseconds before the first window, so a start opens one for MIDI (lists, the probe
// for a server and the ports it opens) and one for the synthesiser, and rescans open none.
#include <gtest/gtest.h>

#include <jack/jack.h>
#include <QApplication>
#include <QWidget>

#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/midi.h"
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
#include "shell/main_layout.h"
#include "support/temp_dir.h"

using namespace std::chrono_literals;
using windowtest::application;
using windowtest::runUntil;

namespace {

// A client of the test's own that notes every client the server registers.
class ClientCounter {
  public:
    bool open() {
        jack_status_t status{};
        client_ = jack_client_open("counter", JackNoStartServer, &status);
        if (!client_)
            return false;
        jack_set_client_registration_callback(client_, registered, this);
        return jack_activate(client_) == 0;
    }
    ~ClientCounter() {
        if (client_)
            jack_client_close(client_);
    }
    // The clients registered since open() whose names begin with `prefix`.
    std::vector<std::string> named(const std::string& prefix) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> found;
        for (const std::string& name : names_)
            if (name.rfind(prefix, 0) == 0)
                found.push_back(name);
        return found;
    }

  private:
    static void registered(const char* name, int opened, void* self) {
        auto* counter = static_cast<ClientCounter*>(self);
        if (!opened)
            return;
        std::lock_guard<std::mutex> lock(counter->mutex_);
        counter->names_.emplace_back(name);
    }
    jack_client_t* client_ = nullptr;
    std::mutex mutex_;
    std::vector<std::string> names_;
};

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names)
        text += (text.empty() ? "" : ", ") + n;
    return text;
}

struct StartCase {
    const char* label;
    bool midiSource;  // a JACK MIDI port for the program to open as its MIDI In
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.label;
}

class StartOnJack : public ::testing::TestWithParam<StartCase> {
  protected:
    void SetUp() override {
        ASSERT_FALSE(config_.path().empty());
        ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        // JACK is the synthesiser's only sound path, as on a studio machine.
        ::setenv("PULSE_SERVER", "unix:/nonexistent/pulse", 1);
        ::setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
        {
            std::ofstream ini(platform::configDir() + "/ZULTRA.INI");
            ini << "[Zultra]\nuc=1\n[Synthesizer]\nAudioDriver=jack\n";
        }
        ASSERT_TRUE(server_.start()) << "jackd -d dummy did not start";
        if (GetParam().midiSource) {
            ASSERT_TRUE(seq_.start({"jack_midiseq", "seq", "24000", "0", "60", "12000"}));
            ASSERT_TRUE(server_.waitForPort("seq:out", 5s)) << "jack_midiseq did not come up";
        }
        ASSERT_TRUE(counter_.open());
        application();
        // In the order of the program's entry: the sound backend first, then the desktop.
        midi_ = std::make_unique<platform::sound::SoundMidiBackend>(true);
        backend_ = windowtest::installQtBackend();
        platform::installMidiBackend(midi_.get());

        // Without a MIDI source on the server the program says so; any other box is a fault.
        watchdog_ = std::make_unique<windowtest::ModalWatchdog>(
            GetParam().midiSource
                ? std::vector<std::string>{}
                : std::vector<std::string>{resources::loadString(resources::IDS_NO_MIDI_IN)});
        watchdog_->start(50);
        started_ = app::startProgram("", platform::ShowCmd::Show);
    }

    void TearDown() override {
        if (started_ && platform::isWindow(shell::mainWindow)) {
            backend_->widget(shell::mainWindow)->close();
            EXPECT_EQ(app::runMessageLoop(), 0);
        }
        if (watchdog_) {
            watchdog_->stop();
            EXPECT_TRUE(watchdog_->unexpected().empty())
                << "unexpected modal window: " << watchdog_->unexpected().front();
        }
        if (backend_)
            backend_->forgetWindows();
        // The program's JACK clients go while the server still runs.
        platform::installMidiBackend(nullptr);
        midi_.reset();
        platform::qt::installQtBackend(nullptr);
        backend_.reset();
        seq_.stop();
        server_.stop();
    }

    testsupport::TempDir config_;
    testsupport::TempDir runtime_;
    realtest::JackServer server_;
    realtest::Process seq_;
    ClientCounter counter_;
    std::unique_ptr<platform::qt::QtBackend> backend_;
    std::unique_ptr<platform::sound::SoundMidiBackend> midi_;
    std::unique_ptr<windowtest::ModalWatchdog> watchdog_;
    int started_ = 0;
};

TEST_P(StartOnJack, OpensOneClientForMidiAndOneForTheSynthesizer) {
    ASSERT_EQ(started_, 1);
    ASSERT_TRUE(platform::isWindow(shell::mainWindow));
    ASSERT_NE(midi_->synth(), nullptr);
    EXPECT_EQ(midi_->synth()->driver(), "jack");

    // Rescans, as after a port came or went, ask the client that is there.
    midi_->rescan();
    midi_->rescan();
    // Registrations reach the counter on its own thread; give the last one time to arrive.
    runUntil([] { return false; }, 300);

    const std::vector<std::string> clients = counter_.named("Zultra");
    EXPECT_LE(clients.size(), 2u) << "clients opened: " << joined(clients);
    EXPECT_FALSE(clients.empty()) << "the counter saw not even the synthesiser's client";
    // The synthesiser keeps its own name: its outputs are where saved connections look.
    EXPECT_GE(server_.ports("^Zultra:").size(), 2u);
    EXPECT_EQ(midi_->jackClientOpens(), 1);
    if (GetParam().midiSource) {
        // The MIDI In port rides on the MIDI client: no client of its own.
        EXPECT_TRUE(server_.connected("seq:out", "Zultra MIDI:In"));
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, StartOnJack,
                         ::testing::Values(StartCase{"NoMidiPorts", false},
                                           StartCase{"WithAMidiSource", true}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
