// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The backend that platform_test.cpp runs on; each backend's test program defines it.
#pragma once

// Installs a fresh backend: no windows, no messages, no timers.
void installTestBackend();

#include <functional>
#include <string>

// Answers the next open or save dialog as its user would: `path` typed and accepted, or "" to
// cancel. `whileOpen` runs while the dialog is shown.
void answerNextFileDialog(const std::string& path, std::function<void()> whileOpen);

// Answers the next message box as its user would: presses the button of `answer` (IDOK, IDYES
// ...), first checking its "Do not show this again" box when `checkNeverAgain`. The box's check
// box label lands in `checkText` ("" when it has none).
void answerNextMessageBox(int answer, bool checkNeverAgain, std::string* checkText);
// The next message box is answered with the Return key.
void answerNextMessageBoxWithReturn();
#include <vector>

#include "platform/desktop_integration.h"

// Declares the types for every user, as an installed package does (the system's own folders:
// $XDG_DATA_DIRS on the desktop).
void installSystemFileTypes(const std::vector<platform::FileType>& types);
