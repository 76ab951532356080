// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The few facts about the system that start-up needs.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The platform version as a word: low byte major version, high byte minor version.
std::uint16_t getVersion();

// Takes the per-user single-instance lock; true when another copy of the program holds it.
// The lock goes with the process, so a crashed copy does not block the next start.
bool anotherInstanceRunning();

// $XDG_CONFIG_HOME/zultra, or ~/.config/zultra; created when missing.
std::string configDir();
// A base folder of the desktop's rules: the variable's value when it is an absolute path (a
// relative one is invalid and ignored), else the folder under the home folder
// ("XDG_DATA_HOME", ".local/share"). Not created.
std::string xdgBaseDir(const char* variable, const char* underHome);

}  // namespace platform
