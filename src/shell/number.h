// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a number typed into a dialog field.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

// Leading blanks and tabs are skipped, then an optional sign, then decimal digits up to the
// first other character; no digits read as 0. The value wraps to signed 16 bits.
std::int16_t readNumber(const std::string& text);

// The same reading without the wrap, for fields whose range is checked: the value saturates
// at the limits of `long`, so a huge number never passes as a small one.
long readCheckedNumber(const std::string& text);

}  // namespace shell
