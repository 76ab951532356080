// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's open and save file dialogs.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

enum : unsigned {
    OFN_HIDEREADONLY = 0x0004,
    OFN_OVERWRITEPROMPT = 0x0002,
    OFN_PATHMUSTEXIST = 0x0800,
    OFN_FILEMUSTEXIST = 0x1000,
    OFN_CREATEPROMPT = 0x2000,  // a name that does not exist is offered for creation
};

struct FileFilter {
    std::string description;  // "Setup Files (*.ZUL)"
    std::string pattern;      // "*.ZUL"; matched without regard to case
};

struct OpenFileName {
    Hwnd owner = 0;
    std::vector<FileFilter> filters;
    int filterIndex = 1;  // 1-based: the filter chosen first
    std::string file;     // in: the name proposed; out: the full path chosen
    std::string title;
    unsigned flags = 0;
    std::string defaultExtension;  // without its dot; added to a chosen name that has none
};

enum class FileDialogKind { Open, Save };

// Modal, like a message box: the owner is disabled meanwhile and posted messages go on. True
// with `file` set to the chosen full path; false when the user cancelled. The default extension
// is added to a chosen name without one; with OFN_CREATEPROMPT a name that does not exist is
// the user's to confirm, and No goes back to the dialog.
[[nodiscard]] bool getOpenFileName(OpenFileName& request);
[[nodiscard]] bool getSaveFileName(OpenFileName& request);

// Pure: the default extension added to a name whose last part has no dot.
std::string withDefaultExtension(const std::string& path, const std::string& extension);

}  // namespace platform
