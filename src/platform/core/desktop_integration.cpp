// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop functions, forwarded to the installed desktop backend.
#include <filesystem>
#include <system_error>

#include "platform/desktop_integration.h"

namespace platform {
namespace {
DesktopBackend*& installed() {
    static DesktopBackend* backend = nullptr;
    return backend;
}
}  // namespace

void installDesktopBackend(DesktopBackend* backend) {
    installed() = backend;
}

std::string getModuleFileName() {
    return installed() ? installed()->moduleFileName() : std::string();
}

std::string shippedFilePath(ShippedFile file) {
    return installed() ? installed()->shippedFile(file) : std::string();
}

bool registerFileTypes(const std::vector<FileType>& types) {
    return installed() && installed()->registerTypes(types);
}

bool programEntryInstalledSystemWide() {
    return installed() && installed()->programEntryInstalled();
}

bool openInBrowser(const std::string& url) {
    return installed() && installed()->openUrl(url);
}

bool createMenuFolder(const std::string& name) {
    return installed() && installed()->createFolder(name);
}

// An entry for a file that is not there would only fail when the user chooses it, so it is
// refused here, the same on every desktop.
bool addMenuItem(const std::string& folder, const MenuItem& item) {
    std::error_code ec;
    if (item.target.empty() || !std::filesystem::is_regular_file(item.target, ec))
        return false;
    return installed() && installed()->addItem(folder, item);
}

}  // namespace platform
