// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated system's file types: those a test has installed as a package would.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/system_file_types.h"

namespace platform::sim {

class SystemFileTypes : public SystemFileTypesBackend {
  public:
    // As a package would: the types are declared and an application opens them.
    void install(const std::vector<FileType>& types);
    void clear() { names_.clear(); }
    bool knownSystemWide(const std::vector<FileType>& types) override;

  private:
    std::set<std::string> names_;
};

}  // namespace platform::sim
