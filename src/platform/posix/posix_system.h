// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system backend without a desktop: files, locks and the single-instance question through
// the system's own calls. Installed first thing, so that the sound backend's workers read the
// settings before the desktop exists; the desktop's backend builds on it and adds the clipboard.
#pragma once

#include <cstdint>
#include <string>

#include "platform/posix/files.h"
#include "platform/posix/single_instance.h"
#include "platform/system_backend.h"

namespace platform::posix {

class PosixSystem : public SystemBackend {
  public:
    bool anotherInstanceRunning() override { return instance_.anotherRunning(); }
    FileCheck readRegularFile(const std::string& path, std::uint64_t maxBytes,
                              std::string* contents) override {
        return posix::readRegularFile(path, maxBytes, contents);
    }
    bool lockFile(const std::string& path) override { return fileLocks_.lock(path); }
    void unlockFile(const std::string& path) override { fileLocks_.unlock(path); }
    bool syncToDisk(const std::string& path) override { return posix::syncToDisk(path); }

  private:
    SingleInstance instance_;
    FileLocks fileLocks_;
};

}  // namespace platform::posix
