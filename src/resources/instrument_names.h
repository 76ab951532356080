// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The General MIDI instrument names, for programs that the SoundFont in use does not name.
#pragma once

#include <string>

namespace resources {

// Program 0-127 (shown 1-128); "" outside that range.
const std::string& generalMidiName(int program);

}  // namespace resources
