// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The first-run installation: the "Zultra Setup" dialog (2400), registering the setup and score
// log file types with the desktop, the "Zultra" menu folder, and the first-run counter "uc".
#pragma once

#include <vector>

#include "platform/desktop_integration.h"
#include "platform/types.h"

namespace first_run {

// Runs dialog 2400 over the main window, then counts firstRunCount up and writes it to the
// defaults file, whatever the user chose, so that the dialog is not offered again.
void runFirstRunSetup();

platform::LResult INITDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                              platform::LParam lParam);

// Setup files open with the program's path and the file, score logs with "/s" before the file.
std::vector<platform::FileType> zultraFileTypes(const std::string& modulePath);
// True when an installed package already declares both types for every user; the dialog then
// offers only the menu folder.
bool fileTypesKnownSystemWide();
// 1 when both types were registered, 0 otherwise (nothing is shown).
int registerExtensions();
// The menu folder "Zultra" with "Zultra", "Zultra Help", "Live Scores Spreadsheet"
// and "Readme"; every failure
// is shown, and the entries after a failed one are still added.
void createProgramGroup();

}  // namespace first_run
