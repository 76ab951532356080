// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// midi_gone_test.cpp on the real MIDI devices: a JACK server of the test's own with
// jack_midi_dump to play to and a sender to listen to, stopped and started again.
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <thread>

#include "midi_gone_support.h"
#include "platform/sim/sim.h"
#include "platform/sound/sound_midi.h"
#include "platform/window.h"
#include "real/jack_server.h"
#include "support/temp_dir.h"

namespace midigonetest {

namespace {

using namespace std::chrono_literals;

struct Installed {
    testsupport::TempDir config{"config"};
    realtest::JackServer server;
    realtest::Process dump;
    realtest::MidiSender sender;
    std::unique_ptr<platform::sound::SoundMidiBackend> midi;
};
std::unique_ptr<Installed> g_installed;

bool startPeers(Installed& i) {
    return i.dump.start({"jack_midi_dump", "dump"}) && i.server.waitForPort("dump:input", 5s) &&
           i.sender.open("sender") && i.server.waitForPort("sender:out", 5s);
}

}  // namespace

bool install(std::string& outName, std::string& inName) {
    g_installed = std::make_unique<Installed>();
    Installed& i = *g_installed;
    ::setenv("XDG_CONFIG_HOME", i.config.path().c_str(), 1);
    if (!i.server.start() || !startPeers(i))
        return false;
    platform::sim::reset();  // the windows that are told
    i.midi = std::make_unique<platform::sound::SoundMidiBackend>();
    platform::installMidiBackend(i.midi.get());
    outName = "dump:input";
    inName = "sender:out";
    return true;
}

void remove() {
    platform::installMidiBackend(nullptr);
    // Our client goes while the server still runs; then the peers and the server.
    if (g_installed)
        g_installed->midi.reset();
    g_installed.reset();
}

void takeAway() {
    Installed& i = *g_installed;
    // The test's own client first: libjack cannot close a client whose server is gone.
    i.sender.close();
    i.dump.stop();
    i.server.stop();
}

bool bringBack() {
    Installed& i = *g_installed;
    return i.server.restart() && startPeers(i);
}

void peersGo() {
    Installed& i = *g_installed;
    i.sender.close();
    i.dump.stop();
}

bool peersBack() {
    return startPeers(*g_installed);
}

void playToIn(std::uint32_t message) {
    g_installed->sender.send(static_cast<std::uint8_t>(message & 0xFF),
                             static_cast<std::uint8_t>((message >> 8) & 0x7F),
                             static_cast<std::uint8_t>((message >> 16) & 0x7F));
}

void waitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        platform::dispatchPending();
        std::this_thread::sleep_for(5ms);
    }
    platform::dispatchPending();
}

}  // namespace midigonetest
