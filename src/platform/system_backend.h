// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a backend does for the program's files, the clipboard and the system: reads of files
// named from outside, the advisory lock of an appended file, the room left on the disk, the
// clipboard text and the single-instance question.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/program_files.h"

namespace platform {

class SystemBackend {
  public:
    virtual ~SystemBackend() = default;

    // Takes the per-user single-instance lock; true when another copy of the program holds it.
    virtual bool anotherInstanceRunning() { return false; }

    // Files named from outside (platform/program_files.h): the whole regular file into
    // *contents (nullptr: the checks only), opened without blocking.
    virtual FileCheck readRegularFile(const std::string& path, std::uint64_t maxBytes,
                                      std::string* contents) = 0;
    // An advisory lock that other programs taking the same lock respect; false when another
    // holds it.
    virtual bool lockFile(const std::string& /*path*/) { return true; }
    virtual void unlockFile(const std::string& /*path*/) {}
    // How many of `wanted` bytes the disk takes at the end of the file (a full disk takes fewer).
    virtual std::size_t writableBytes(const std::string& /*path*/, std::size_t wanted) {
        return wanted;
    }

    // A file's data, or a folder's entries, on the disk (fsync), so that a replaced file survives
    // a crash; false when it could not be done.
    virtual bool syncToDisk(const std::string& /*path*/) { return true; }

    // The clipboard holds one text at a time.
    virtual bool setClipboardText(const std::string&) { return false; }
    virtual std::string clipboardText() { return {}; }
};

// The backend stays owned by the caller. Until one is installed no file named from outside can
// be read, locks are always taken, the clipboard refuses text and no other instance runs.
void installSystemBackend(SystemBackend* backend);

}  // namespace platform
