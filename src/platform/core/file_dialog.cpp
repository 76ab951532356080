// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The open and save dialogs: modal over their owner, shown by the dialog backend.
#include "platform/file_dialog.h"

#include <filesystem>
#include <system_error>

#include "platform/core/state.h"
#include "platform/program_files.h"

namespace platform {
namespace {

// A name that does not exist yet is the user's to confirm (a folder is left to the caller).
bool newFileConfirmed(const OpenFileName& request, const std::string& path) {
    std::error_code ec;
    if (fileExists(path) || std::filesystem::is_directory(path, ec))
        return true;
    const int answer =
        messageBox(request.owner, path + "\nThis file does not exist.\nCreate the file?",
                   request.title, MB_YESNO | MB_ICONQUESTION);
    return answer == IDYES;
}

bool runFileDialog(FileDialogKind kind, OpenFileName& request) {
    for (;;) {
        Hwnd top = core::topLevelOf(request.owner);
        const bool reenable = top && isWindowEnabled(top);
        if (reenable)
            enableWindow(top, false);
        OpenFileName answer = request;
        const bool chosen = core::dialogBackend().fileDialog(kind, answer);
        if (reenable && isWindow(top))
            enableWindow(top, true);
        if (!chosen || answer.file.empty())
            return false;
        answer.file = withDefaultExtension(answer.file, request.defaultExtension);
        // No goes back to the dialog.
        if (kind == FileDialogKind::Open && (request.flags & OFN_CREATEPROMPT) &&
            !newFileConfirmed(request, answer.file))
            continue;
        request.file = answer.file;
        return true;
    }
}

}  // namespace

bool getOpenFileName(OpenFileName& request) {
    return runFileDialog(FileDialogKind::Open, request);
}

bool getSaveFileName(OpenFileName& request) {
    return runFileDialog(FileDialogKind::Save, request);
}

std::string withDefaultExtension(const std::string& path, const std::string& extension) {
    if (extension.empty())
        return path;
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (nameStart >= path.size() || path.find('.', nameStart) != std::string::npos)
        return path;
    return path + "." + extension;
}

}  // namespace platform
