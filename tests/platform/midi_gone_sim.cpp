// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// midi_gone_test.cpp on the simulated backend: the device table loses both ports and gets them
// back.
#include "midi_gone_support.h"
#include "platform/sim/sim.h"

namespace midigonetest {

namespace {
platform::sim::MidiConfig withPorts() {
    platform::sim::MidiConfig config;
    config.outs = {{"Built-in Synthesizer"}, {"server:out-port"}};
    config.ins = {{"server:in-port"}};
    return config;
}
}  // namespace

bool install(std::string& outName, std::string& inName) {
    platform::sim::reset();
    platform::sim::setMidiDevices(withPorts());
    outName = "server:out-port";
    inName = "server:in-port";
    return true;
}

void remove() {}

void takeAway() {
    platform::sim::MidiConfig config;
    config.outs = {{"Built-in Synthesizer"}};
    platform::sim::setMidiDevices(config);
}

bool bringBack() {
    platform::sim::setMidiDevices(withPorts());
    return true;
}

// The simulated table knows no server: its ports simply leave it and come back.
void peersGo() {
    takeAway();
}

bool peersBack() {
    return bringBack();
}

void playToIn(std::uint32_t message) {
    platform::sim::receiveMidi(0, message);  // the one In device
}

// Nothing to wait for on the simulated backend: the condition is asked once (a peer that plays
// until heard plays then) and what it sent is handled.
void waitFor(const std::function<bool()>& done) {
    (void)done();
    platform::sim::pump();
}

}  // namespace midigonetest
