// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The backend that audio_input_test.cpp runs on; each backend's test program defines these.
#pragma once

#include <functional>
#include <string>

namespace audioinputtest {

// Installs a window backend and an audio input backend that lists a capture device that can go
// away; `deviceName` is its name as the backend lists it.
bool install(std::string& deviceName);
void remove();
// A note sung or played into the device, `cents` off the tempered pitch of `midiNote`, at about
// -20 dB full scale; it sounds while the test waits, then stops.
void play(int midiNote, int cents);
// The open input is connected to the device under the name the backend gives it (on JACK the
// port "<client>:input" that other programs and scripts connect to).
bool openedUnderItsName();
// The device (its server) goes away.
void takeAway();
// The device goes while its server runs on (the JACK client that offered it ends), and comes back.
void sourceGoes();
bool sourceBack();
// Handles the program's messages until `done` holds or a few seconds have passed.
void waitFor(const std::function<bool()>& done);

}  // namespace audioinputtest
