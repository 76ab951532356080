// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the MIDI ports as the user reads them. The default Out port is the built-in
// synthesiser; files and the live scores keep the name the system gives it ("MIDI Mapper"),
// which old files hold too, and the user reads it as what it is, in the user's language.
#pragma once

#include <string>

namespace midi {

// The name a port has in files and in the port lists of the system.
inline constexpr const char* kDefaultOutStoredName = "MIDI Mapper";

// The name shown for a port kept under `stored` ("Built-in synthesiser" for the default Out port);
// every other port goes by its own name.
std::string portDisplayName(const std::string& stored);
// The name kept for the port shown as `shown`; the inverse of portDisplayName.
std::string portStoredName(const std::string& shown);

}  // namespace midi
