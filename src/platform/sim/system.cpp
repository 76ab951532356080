// The simulation of the clipboard in memory, file locks another program can hold, a disk that can
// fill up and the single-instance answer.
#include "platform/sim/simulated.h"

#include "platform/posix/files.h"

#include <algorithm>
#include <limits>
#include <set>

namespace platform::sim {
namespace {

class SimSystem final : public SystemBackend {
  public:
    explicit SimSystem(Shared& shared)
        : cfg(shared.cfg), clock(shared.clock), errorList(shared.errorList) {}

    Config& cfg;
    std::uint32_t& clock;
    std::vector<std::string>& errorList;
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
    std::size_t writableBytes(const std::string&, std::size_t wanted) override {
        const std::size_t taken = std::min(wanted, diskLeft);
        if (diskLeft != std::numeric_limits<std::size_t>::max())
            diskLeft -= taken;
        return taken;
    }
};

std::unique_ptr<SimSystem>& currentSimSystem() {
    static std::unique_ptr<SimSystem> part;
    return part;
}

SimSystem& systemPart() {
    if (!currentSimSystem())
        reset();
    return *currentSimSystem();
}

}  // namespace

void resetSystem(Shared& shared) {
    auto fresh = std::make_unique<SimSystem>(shared);
    installSystemBackend(fresh.get());
    currentSimSystem() = std::move(fresh);
}

std::string clipboard() {
    return systemPart().clip;
}

void holdFileLock(const std::string& path) {
    systemPart().otherLocks.insert(path);
}

void releaseFileLock(const std::string& path) {
    systemPart().otherLocks.erase(path);
}

void limitDisk(std::size_t bytes) {
    systemPart().diskLeft = bytes;
}

}  // namespace platform::sim
