// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing a top-level window to the front when something outside the program asks for it (a
// later start of the program): restored when minimized, raised above the others and made the
// active window, even when the platform took it for the active one already and the user has
// since worked in another program.
#pragma once

#include "platform/types.h"

namespace platform {

void bringWindowToFront(Hwnd hwnd);

class WindowFrontBackend {
  public:
    virtual ~WindowFrontBackend() = default;
    // The desktop's part: raise and activate the real window.
    virtual void toFront(Hwnd hwnd) = 0;
};

// The backend stays owned by the caller; nullptr: only the platform's own state changes.
void installWindowFrontBackend(WindowFrontBackend* backend);

}  // namespace platform
