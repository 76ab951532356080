// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/quick_box.h"

#include "exercise/session.h"
#include "platform/window.h"
#include "resources/resources.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace exercise {

// Opens a modeless answer box over the main window, from a stored template or one built at run
// time, and passes its button clicks to the running exercise module. Both openers keep the handle
// in shell::quickBox, and closing the box clears it.
platform::Hwnd openQuickBox(int templateId) {
    shell::quickBox = platform::createDialog(resources::dialogTemplate(templateId),
                                             shell::mainWindow, QUICKDLGPROC);
    return shell::quickBox;
}

platform::Hwnd openQuickBoxFrom(const platform::DialogTemplate& box) {
    shell::quickBox = platform::createDialog(box, shell::mainWindow, QUICKDLGPROC);
    return shell::quickBox;
}

platform::LResult QUICKDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                               platform::LParam lParam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            shell::placeQuickAnswerBox(dialog);
            return 1;
        case platform::WM_COMMAND:
            if (platform::hiWord(lParam) != platform::BN_CLICKED || platform::loWord(lParam) == 0)
                return 0;
            // The control id of the button is itself the message sent, so a template's ids must be
            // message numbers the module handles.
            callModule(static_cast<std::int16_t>(wParam), 0, 0);
            return 1;
        case platform::WM_CLOSE:
            platform::destroyWindow(dialog);
            // Cleared only while it still names this box, so that closing one box leaves another's
            // handle alone.
            if (shell::quickBox == dialog)
                shell::quickBox = 0;
            return 1;
        default:
            return 0;
    }
}

}  // namespace exercise
