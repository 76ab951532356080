// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the drill files and adds them to the drill table at start-up: the shipped ones
// (/usr/share/zultra/drills, or data/drills beside a build), then the user's own in
// $XDG_DATA_HOME/zultra/drills (default ~/.local/share/zultra/drills), whose file of the same
// name replaces a shipped one. A file with a fault is skipped; the others load.
#pragma once

#include <string>
#include <vector>

namespace drills {

// The folders read, in order.
std::vector<std::string> drillFolders();

struct LoadReport {
    int loaded = 0;
    // One line per skipped file: "<path>: line 12: unknown engine "keys"".
    std::vector<std::string> faults;
};
// Reads every "*.drill" file of the folders into the table. Call once, before the main window
// builds its Drills menu.
LoadReport loadDrillFiles();

}  // namespace drills
