// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a backend shows modally over the program's windows: message boxes, the open and save
// dialog, and the help browser. The core decides when; the backend shows and waits.
#pragma once

#include <string>

#include "platform/file_dialog.h"

namespace platform {

class DialogBackend {
  public:
    virtual ~DialogBackend() = default;

    // The backend shows the box and runs runModalLoop() until it is answered.
    virtual int messageBox(Hwnd owner, const std::string& text, const std::string& caption,
                           unsigned style) = 0;

    // The open or save dialog; runs runModalLoop() until answered. True with request.file set to
    // the chosen path. A backend without file dialogs answers as if cancelled.
    virtual bool fileDialog(FileDialogKind /*kind*/, OpenFileName& /*request*/) { return false; }

    // False, and nothing shown, when the help pages are missing.
    virtual bool showHelp(Hwnd owner, const std::string& file) = 0;
    virtual std::string helpLocation(const std::string& file) = 0;
    virtual void closeHelp() = 0;
};

// The backend stays owned by the caller; nullptr leaves boxes that answer IDCANCEL at once, file
// dialogs that are cancelled and no help.
void installDialogBackend(DialogBackend* backend);

}  // namespace platform
