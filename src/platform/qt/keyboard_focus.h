// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A modal box or dialog takes the keyboard when it opens, also right after another one closed and
// under a window manager that prevents focus stealing (openbox): it asks for the activation again
// until the window manager has given it, and keeps it for a moment against a late hand-back of
// the focus to the window the last box stood over.
#pragma once

class QWidget;

namespace platform::qt {

// Raises and activates `window` and goes on asking while it is open, for `patienceMs`.
void takeKeyboard(QWidget* window, int patienceMs = 1500);

}  // namespace platform::qt
