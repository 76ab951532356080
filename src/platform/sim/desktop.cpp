// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation of a desktop that records the file types and menu folders it was given.
#include "platform/sim/simulated.h"

#include <algorithm>

namespace platform::sim {
namespace {

// Answers the program's desktop requests from the test's configuration and keeps what was asked
// for in lists that the test reads back. Queries return values of cfg.desktop. Requests that would
// change the desktop look at a failure setting there first and, when it applies, return false and
// record nothing. Menu items go into a folder that createFolder recorded before, so that call has
// to come first.
class SimDesktop final : public DesktopBackend, public Part {
  public:
    using Part::Part;

    // One entry per successful registerTypes call, so a repeated registration shows up as a second
    // list instead of merging with the first.
    std::vector<std::vector<FileType>> fileTypes;
    std::vector<MenuFolderRecord> folders;
    std::vector<std::string> openedUrls;

    std::string moduleFileName() override { return cfg.desktop.modulePath; }

    std::string shippedFile(ShippedFile file) override {
        switch (file) {
            case ShippedFile::HelpIndex:
                return cfg.desktop.helpIndex;
            case ShippedFile::Spreadsheet:
                return cfg.desktop.spreadsheet;
            case ShippedFile::Readme:
                return cfg.desktop.readme;
            case ShippedFile::Icon:
                return cfg.desktop.icon;
            case ShippedFile::DrillFolder:
                return cfg.desktop.drillFolder;
        }
        // Reached for a value that no case names; the path is then empty.
        return {};
    }

    bool programEntryInstalled() override { return cfg.desktop.packageEntry; }

    bool openUrl(const std::string& url) override {
        if (cfg.desktop.noBrowser)
            return false;
        openedUrls.push_back(url);
        return true;
    }

    bool registerTypes(const std::vector<FileType>& types) override {
        if (cfg.desktop.failFileTypes)
            return false;
        fileTypes.push_back(types);
        return true;
    }

    bool createFolder(const std::string& name) override {
        if (cfg.desktop.failMenuFolder)
            return false;
        // A folder created again under the same name starts empty and moves to the end: after A
        // and B, creating A once more leaves B, A, with A's old items gone.
        folders.erase(std::remove_if(folders.begin(), folders.end(),
                                     [&](const MenuFolderRecord& f) { return f.name == name; }),
                      folders.end());
        folders.push_back(MenuFolderRecord{name, {}});
        return true;
    }

    bool addItem(const std::string& folder, const MenuItem& item) override {
        const auto& fail = cfg.desktop.failItems;
        // Compared by item name alone, so a listed name fails in whichever folder it is added to.
        if (std::find(fail.begin(), fail.end(), item.name) != fail.end())
            return false;
        for (MenuFolderRecord& f : folders) {
            if (f.name == folder) {
                f.items.push_back(item);
                return true;
            }
        }
        // No folder of that name was recorded, for instance because createFolder failed; the item
        // is dropped.
        return false;
    }
};

}  // namespace

void resetDesktop(Shared& shared) {
    renew<SimDesktop>(shared, installDesktopBackend);
}

const std::vector<std::vector<FileType>>& registeredFileTypes() {
    return part<SimDesktop>().fileTypes;
}

const std::vector<MenuFolderRecord>& menuFolders() {
    return part<SimDesktop>().folders;
}

const std::vector<std::string>& urlsOpened() {
    return part<SimDesktop>().openedUrls;
}

}  // namespace platform::sim
