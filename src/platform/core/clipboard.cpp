// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard: the backend holds it (in memory when simulated, the desktop's otherwise).
#include "platform/clipboard.h"

#include "platform/core/state.h"

namespace platform {

bool setClipboardText(Hwnd, const std::string& text) {
    return core::systemBackend().setClipboardText(text);
}

std::string getClipboardText() {
    return core::systemBackend().clipboardText();
}

}  // namespace platform
