// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files handed over by a later start of the program: it hands them to this running copy, which
// opens them as if they had been named on its own command line and comes to the front.
#pragma once

#include <string>
#include <vector>

#include "platform/running_copy.h"

namespace app {

// How long a later start waits for the running copy to take its files.
constexpr unsigned kHandOverTimeoutMs = 2000;

// What a later start hands over for its command line: the files the command-line rule finds, by
// their full paths (the running copy has a current folder of its own).
std::vector<platform::HandedFile> filesToHand(const std::string& commandLine);

// In the running copy, on the main window's ZM_FILES_HANDED: for each start in turn the window
// comes to the front, a running drill ends and the files open (a setup file after the
// save-changes prompt when settings changed). While a modal dialog or message box is open the
// files wait, and open when it closes (the main window's WM_ENABLE).
void openHandedFiles();
void mainWindowEnabled();

}  // namespace app
