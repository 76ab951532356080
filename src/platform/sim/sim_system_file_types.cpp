// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sim/sim_system_file_types.h"

namespace platform::sim {

// Keeps a set of installed type names and tells whether a whole list of types is among them,
// comparing names alone.
void SystemFileTypes::install(const std::vector<FileType>& types) {
    for (const FileType& t : types)
        names_.insert(t.name);
}

// One missing name is enough for false, and an empty list gives true.
bool SystemFileTypes::knownSystemWide(const std::vector<FileType>& types) {
    for (const FileType& t : types)
        if (!names_.count(t.name))
            return false;
    return true;
}

}  // namespace platform::sim
