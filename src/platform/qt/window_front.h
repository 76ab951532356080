// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real window raised and activated by Qt (the window manager may still keep it behind the
// window that has the user's attention, as its focus rules say).
#pragma once

#include "platform/window_front.h"

namespace platform::qt {

class WindowFront : public WindowFrontBackend {
  public:
    void toFront(Hwnd hwnd) override;
};

}  // namespace platform::qt
