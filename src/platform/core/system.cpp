// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up facts and the per-user configuration folder.
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/state.h"
#include "platform/system.h"

namespace platform {

// Answers start-up questions through the backends and derives the per-user folders from the
// environment, which xdgBaseDir reads afresh on each call.
std::uint16_t getVersion() {
    return core::be().version();
}

bool anotherInstanceRunning() {
    return core::systemBackend().anotherInstanceRunning();
}

// An unset, empty or relative variable falls back to HOME; without HOME too, the result is
// underHome itself, relative to the working directory.
std::string xdgBaseDir(const char* variable, const char* underHome) {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv(variable);
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / underHome).string();
    return underHome;
}

std::string configDir() {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(xdgBaseDir("XDG_CONFIG_HOME", ".config")) / "zultra";
    std::error_code ec;
    // Errors are dropped: the path is returned even when the folder could not be created.
    fs::create_directories(dir, ec);
    return dir.string();
}

}  // namespace platform
