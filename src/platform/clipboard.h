// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop clipboard, for text.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform {

// Replaces the whole clipboard content with the text; false when the clipboard refused it.
bool setClipboardText(Hwnd owner, const std::string& text);
std::string getClipboardText();

}  // namespace platform
