// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The piano's computer keys are places on the keyboard, named by the letter a US layout prints
// there: on AZERTY or QWERTZ the same places play the same notes. A key event carries its place
// as the X keycode (Qt's native scan code on X11 and Wayland); what the user's layout types at a
// place comes from xkbcommon, over the X server's keymap.
#pragma once

#include <cstdint>
#include <string>

namespace platform::qt {

// The program's virtual key of the place of X keycode `keycode` (the US letter, digit or comma
// there); 0 for a place that plays nothing.
unsigned placeVirtualKey(std::uint32_t keycode);
// The X keycode of that place; 0 for none.
std::uint32_t placeKeycode(unsigned virtualKey);
// What the user's current layout types at the place of `virtualKey` without Shift, with letters
// in upper case ("W" at the place of Z on AZERTY); empty when it cannot be told (no X server).
std::string layoutKeyText(unsigned virtualKey);

}  // namespace platform::qt
