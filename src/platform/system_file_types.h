// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the system already knows the program's file types: a package installed for every user
// declares them and a desktop entry of the system opens them. The first run then leaves the
// user's own folders alone instead of declaring the types a second time.
#pragma once

#include <vector>

#include "platform/desktop_integration.h"

namespace platform {

// True when every one of the types (by name) is declared system-wide and an application of the
// system opens it; false when any is missing or no backend is installed.
bool fileTypesKnownSystemWide(const std::vector<FileType>& types);

class SystemFileTypesBackend {
  public:
    virtual ~SystemFileTypesBackend() = default;
    virtual bool knownSystemWide(const std::vector<FileType>& types) = 0;
};

// The backend stays owned by the caller; nullptr: no type is known system-wide.
void installSystemFileTypesBackend(SystemFileTypesBackend* backend);

}  // namespace platform
