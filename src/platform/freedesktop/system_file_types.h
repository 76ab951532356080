// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The file types of the system by the freedesktop rules: a shared-mime-info package in
// DIR/mime/packages and a desktop entry in DIR/applications that lists the type, for a DIR of
// $XDG_DATA_DIRS (by default /usr/local/share and /usr/share). The user's own folders
// ($XDG_DATA_HOME) do not count: they are what the first run writes.
#pragma once

#include <string>
#include <vector>

#include "platform/system_file_types.h"

namespace platform::freedesktop {

class SystemFileTypes : public SystemFileTypesBackend {
  public:
    bool knownSystemWide(const std::vector<FileType>& types) override;
};

// The folders of $XDG_DATA_DIRS in order: absolute ones only, the default when none is left.
std::vector<std::string> systemDataDirs();

}  // namespace platform::freedesktop
