// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// audio_input_test.cpp on the simulated backend: a note is the frames a detector would give for
// it, and the device leaves the table.
#include "audio_input_support.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_audio_input.h"

namespace audioinputtest {

namespace {
const char* const kDevice = "USB Headset";

std::vector<platform::sim::SimAudioDevice> table(bool withHeadset) {
    std::vector<platform::sim::SimAudioDevice> devices(1);
    devices[0].name = "Built-in Microphone";
    devices[0].isDefault = true;
    if (withHeadset) {
        devices.emplace_back();
        devices.back().name = kDevice;
    }
    return devices;
}
}  // namespace

bool install(std::string& deviceName) {
    platform::sim::reset();
    platform::sim::setAudioInputDevices(table(true));
    deviceName = kDevice;
    return true;
}

void remove() {}

// Half a second of frames of 256 samples at 48 kHz, with the meter read every ninth.
void play(int midiNote, int cents) {
    for (int frame = 0; frame < 90; ++frame) {
        if (frame % 9 == 0)
            platform::sim::hearLevel(-20.0);
        platform::sim::hearPitch(midiNote + cents / 100.0, 0.95, -20.0);
    }
    platform::sim::hearSilence();
    platform::sim::hearLevel(-90.0);
}

bool openedUnderItsName() {
    return platform::sim::audioInListening();
}

void takeAway() {
    platform::sim::setAudioInputDevices(table(false));
}

// The simulated table knows no server: the device simply leaves it and comes back.
void sourceGoes() {
    takeAway();
}

bool sourceBack() {
    platform::sim::setAudioInputDevices(table(true));
    return true;
}

void waitFor(const std::function<bool()>& done) {
    (void)done();
    platform::sim::pump();
}

}  // namespace audioinputtest
