// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drills/drill_loader.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "drills/drill_file.h"
#include "drills/drill_table.h"
#include "platform/desktop_integration.h"
#include "platform/program_files.h"
#include "platform/system.h"

namespace drills {
namespace {

const char* const kSuffix = ".drill";
// A drill file is a page of text; anything larger is not one, and is never read whole.
constexpr std::uint64_t kMaxDrillFileBytes = 256 * 1024;

// Why a file could not be read, or "" when it was.
std::string readFault(platform::FileCheck check) {
    switch (check) {
        case platform::FileCheck::Ok:
            return {};
        case platform::FileCheck::Missing:
            return "the file is gone";
        case platform::FileCheck::NotRegular:
            return "not a regular file";
        case platform::FileCheck::TooLarge:
            return "the file is larger than 256 kB, which no drill file is";
        case platform::FileCheck::Unreadable:
            return "the file cannot be read";
    }
    return "the file cannot be read";
}

bool isClassicId(const std::string& id) {
    for (int i = 0; i < kClassicDrillCount; ++i)
        if (id == kClassicRows[i].id)
            return true;
    return false;
}

}  // namespace

std::vector<std::string> drillFolders() {
    std::vector<std::string> folders;
    const std::string shipped = platform::shippedFilePath(platform::ShippedFile::DrillFolder);
    if (!shipped.empty())
        folders.push_back(shipped);
    folders.push_back(platform::xdgBaseDir("XDG_DATA_HOME", ".local/share") + "/zultra/drills");
    return folders;
}

LoadReport loadDrillFiles() {
    // By name, so that a later folder's file replaces an earlier one's of the same name and the
    // files are read in the order of their names.
    std::map<std::string, std::string> files;
    for (const std::string& folder : drillFolders())
        for (const std::string& name : platform::listFolder(folder, kSuffix))
            files[name] = folder + "/" + name;

    LoadReport report;
    for (const auto& file : files) {
        const std::string& name = file.first;
        const std::string& path = file.second;
        const std::string id = name.substr(0, name.size() - std::string(kSuffix).size());
        auto skip = [&](int line, const std::string& reason) {
            report.faults.push_back(
                path + ": " + (line > 0 ? "line " + std::to_string(line) + ": " : "") + reason);
        };
        if (isClassicId(id)) {
            skip(0, "\"" + id +
                        "\" is the name of a drill that comes with the program; give the "
                        "file another name");
            continue;
        }
        std::string text;
        if (const std::string fault =
                readFault(platform::readRegularFile(path, kMaxDrillFileBytes, text));
            !fault.empty()) {
            skip(0, fault);
            continue;
        }
        DrillReadResult read = readDrillText(id, text);
        if (!read.ok) {
            skip(read.fault.line, read.fault.reason);
            continue;
        }
        if (!addDrill(std::move(read.drill))) {
            skip(0, "a drill of this name is already loaded");
            continue;
        }
        ++report.loaded;
    }
    return report;
}

}  // namespace drills
