// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A window brought to the front: the platform's state first, then the installed backend.
#include "platform/window_front.h"

#include "platform/window.h"

namespace platform {
namespace {
WindowFrontBackend*& installed() {
    static WindowFrontBackend* backend = nullptr;
    return backend;
}
}  // namespace

void installWindowFrontBackend(WindowFrontBackend* backend) {
    installed() = backend;
}

void bringWindowToFront(Hwnd hwnd) {
    if (!isWindow(hwnd))
        return;
    if (isIconic(hwnd))
        showWindow(hwnd, ShowCmd::Restore);
    setActiveWindow(hwnd);
    if (installed())
        installed()->toFront(hwnd);
}

}  // namespace platform
