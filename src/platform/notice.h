// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Notices the user may turn off: a message box that carries a "Do not show this again" check box.
#pragma once

#include <string>

namespace platform {

// A messageBox style bit: the box carries a check box labelled with noticeCheckText().
constexpr unsigned MB_NEVERAGAIN = 0x00100000;
// Or'd into messageBox's answer when the user left that check box checked.
constexpr int IDF_NEVERAGAIN = 0x0100;

// The check box's label; the program sets it from its string table before it shows the box.
void setNoticeCheckText(const std::string& text);
const std::string& noticeCheckText();

}  // namespace platform
