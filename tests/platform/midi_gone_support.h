// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The backend that midi_gone_test.cpp runs on; each backend's test program defines these.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace midigonetest {

// Installs a window backend and a MIDI backend that lists an Out port and an In port of one
// server (or device) that can go away and come back; `outName`/`inName` are their product names.
bool install(std::string& outName, std::string& inName);
void remove();
// The server stops: every port of it goes at once.
void takeAway();
// The server runs again with the same ports.
bool bringBack();
// The server runs on while the clients (or devices) of both ports end, and start again.
void peersGo();
bool peersBack();
// The In port's peer plays a short message (status, then two data bytes).
void playToIn(std::uint32_t message);
// Handles the program's messages until `done` holds or a few seconds have passed.
void waitFor(const std::function<bool()>& done);

}  // namespace midigonetest
