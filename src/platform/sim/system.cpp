// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation of the clipboard in memory, file locks another program can hold, a disk that can
// fill up and the single-instance answer.
#include "platform/sim/simulated.h"

#include "platform/posix/files.h"

#include <algorithm>
#include <limits>
#include <set>

namespace platform::sim {
namespace {

class SimSystem final : public SystemBackend, public Part {
  public:
    using Part::Part;

    std::string clip;
    std::set<std::string> ownLocks, otherLocks;
    std::size_t diskLeft = std::numeric_limits<std::size_t>::max();

    bool anotherInstanceRunning() override { return cfg.anotherInstance; }

    // The real files, read as the real backend reads them.
    FileCheck readRegularFile(const std::string& path, std::uint64_t maxBytes,
                              std::string* contents) override {
        return posix::readRegularFile(path, maxBytes, contents);
    }

    bool setClipboardText(const std::string& text) override {
        clip = text;
        return true;
    }
    std::string clipboardText() override { return clip; }

    bool lockFile(const std::string& path) override {
        if (otherLocks.count(path) || ownLocks.count(path))
            return false;
        ownLocks.insert(path);
        return true;
    }
    void unlockFile(const std::string& path) override { ownLocks.erase(path); }
    // The real files are synced as the real backend syncs them, and the order is kept.
    bool syncToDisk(const std::string& path) override {
        synced.push_back(path);
        return posix::syncToDisk(path);
    }
    std::vector<std::string> synced;
    std::size_t writableBytes(const std::string&, std::size_t wanted) override {
        const std::size_t taken = std::min(wanted, diskLeft);
        if (diskLeft != std::numeric_limits<std::size_t>::max())
            diskLeft -= taken;
        return taken;
    }
};

}  // namespace

void resetSystem(Shared& shared) {
    renew<SimSystem>(shared, installSystemBackend);
}

std::string clipboard() {
    return part<SimSystem>().clip;
}

std::vector<std::string> syncedToDisk() {
    return part<SimSystem>().synced;
}

void holdFileLock(const std::string& path) {
    part<SimSystem>().otherLocks.insert(path);
}

void releaseFileLock(const std::string& path) {
    part<SimSystem>().otherLocks.erase(path);
}

void limitDisk(std::size_t bytes) {
    part<SimSystem>().diskLeft = bytes;
}

}  // namespace platform::sim
