// Start-up facts and the per-user configuration folder.
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/state.h"
#include "platform/system.h"

namespace platform {

std::uint16_t getVersion() {
    return core::be().version();
}

bool anotherInstanceRunning() {
    return core::be().anotherInstanceRunning();
}

std::string configDir() {
    namespace fs = std::filesystem;
    fs::path base;
    // A relative XDG_CONFIG_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".config";
    } else {
        base = ".config";
    }
    fs::path dir = base / "zultra";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir.string();
}

}  // namespace platform
