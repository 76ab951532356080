// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files through the system's own calls: a read that never blocks on what a name leads to, and
// the advisory locks that every copy of the program takes on a file it appends to.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/program_files.h"

namespace platform::posix {

// The whole regular file into *contents (nullptr: the checks only). Opened without blocking,
// so that a FIFO opens at once and is then refused for what it is.
FileCheck readRegularFile(const std::string& path, std::uint64_t maxBytes, std::string* contents);

// The data of a file, or the entries of a folder, on the disk before this returns (fsync).
bool syncToDisk(const std::string& path);

// flock locks, one per path, held until unlocked or the object goes.
class FileLocks {
  public:
    FileLocks() = default;
    ~FileLocks();
    FileLocks(const FileLocks&) = delete;
    FileLocks& operator=(const FileLocks&) = delete;

    // False when the file cannot be opened, or another (this object included) holds its lock.
    bool lock(const std::string& path);
    void unlock(const std::string& path);

  private:
    std::map<std::string, int> held_;  // path -> descriptor holding its flock
};

}  // namespace platform::posix
