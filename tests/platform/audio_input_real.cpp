// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// audio_input_test.cpp on the real capture devices: a JACK server of the test's own, a client
// that plays flute notes rendered by FluidSynth into the program's input port, and the server
// stopped.
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <thread>

#include "audio_input_support.h"
#include "platform/audio/audio_input_backend.h"
#include "platform/sim/sim.h"
#include "platform/window.h"
#include "real/audio_peers.h"
#include "real/jack_server.h"
#include "support/temp_dir.h"

namespace audioinputtest {

namespace {

using namespace std::chrono_literals;

constexpr int kFlute = 73;

struct Installed {
    testsupport::TempDir config{"config"};
    realtest::JackServer server;
    realtest::AudioPlayer voice;
    std::unique_ptr<platform::audio::AudioInputBackendRt> input;
};
std::unique_ptr<Installed> g_installed;

}  // namespace

bool install(std::string& deviceName) {
    g_installed = std::make_unique<Installed>();
    Installed& i = *g_installed;
    ::setenv("XDG_CONFIG_HOME", i.config.path().c_str(), 1);
    if (!i.server.start() || !i.voice.open("voice") || !i.server.waitForPort("voice:out", 5s))
        return false;
    platform::sim::reset();  // the windows that are told
    i.input = std::make_unique<platform::audio::AudioInputBackendRt>("zultra-test");
    platform::installAudioInputBackend(i.input.get());
    deviceName = "JACK: voice";
    return true;
}

void remove() {
    platform::installAudioInputBackend(nullptr);
    if (g_installed)
        g_installed->input.reset();
    g_installed.reset();
}

void play(int midiNote, int cents) {
    Installed& i = *g_installed;
    i.voice.play(realtest::renderNote(kFlute, midiNote, cents, 0.6, i.voice.rate(), -20.0));
}

bool openedUnderItsName() {
    return g_installed->server.connected("voice:out", "zultra-test:input");
}

void takeAway() {
    Installed& i = *g_installed;
    // The test's own client first: libjack cannot close a client whose server is gone.
    i.voice.close();
    i.server.stop();
}

void sourceGoes() {
    g_installed->voice.close();
}

bool sourceBack() {
    Installed& i = *g_installed;
    return i.voice.open("voice") && i.server.waitForPort("voice:out", 5s);
}

void waitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 4s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        platform::dispatchPending();
        std::this_thread::sleep_for(5ms);
    }
    platform::dispatchPending();
}

}  // namespace audioinputtest
