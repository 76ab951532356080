// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "score/counters.h"
#include "score/score_window.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace score {

// Fills the result field once, from lastScore as it stands when the dialog opens, so a later
// change of lastScore does not show in an open box. The command's id is not looked at: whatever
// control sends WM_COMMAND, the dialog ends with 0.
platform::LResult TIMEDDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam,
                               platform::LParam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            shell::placeWindow(shell::mainWindow, dialog);
            platform::setDlgItemText(dialog, resources::IDC_TIMED_SCORE, std::to_string(lastScore));
            return 1;
        case platform::WM_COMMAND:
            // OK and Escape alike.
            platform::endDialog(dialog, 0);
            return 1;
        default:
            return 0;
    }
}

}  // namespace score
