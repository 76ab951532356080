// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Escape in every dialog of the program: the command of its Cancel button, and in the score log's
// question (Yes or No) that of No, as the close box gives.
#include <gtest/gtest.h>

#include <string>

#include "platform/sim/sim.h"
#include "platform/types.h"
#include "platform/window.h"
#include "resources/resources.h"

namespace {

using namespace platform;

int commandSeen = 0;

LResult recordingProc(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    if (message == WM_INITDIALOG)
        return 1;
    if (message == WM_COMMAND) {
        commandSeen = static_cast<int>(wParam & 0xFFFFu);
        endDialog(dialog, commandSeen);
        return 1;
    }
    return 0;
}

// The button a template calls Cancel, or No where there is no Cancel; 0 for none.
int cancelButton(const DialogTemplate& d) {
    for (const char* text : {"Cancel", "No"})
        for (const ControlTemplate& c : d.controls)
            if ((c.kind == ControlKind::PushButton || c.kind == ControlKind::DefPushButton) &&
                c.text == text)
                return c.id;
    return 0;
}

TEST(DialogEscape, EveryDialogWithCancelEndsAsCancelOnEscapeAndOnItsCloseBox) {
    platform::sim::reset();
    const Hwnd owner =
        createWindow("static", "Owner", WS_CAPTION | WS_VISIBLE, 0, 0, 600, 400, 0, 0);
    int withCancel = 0;
    for (int id = 0; id < 4000; ++id) {
        if (!resources::hasDialogTemplate(id))
            continue;
        const DialogTemplate& d = resources::dialogTemplate(id);
        const int cancel = cancelButton(d);
        if (cancel == 0)
            continue;
        ++withCancel;
        for (const bool escape : {true, false}) {
            SCOPED_TRACE("dialog " + std::to_string(id) + (escape ? " Escape" : " close box"));
            commandSeen = 0;
            platform::sim::onDialog([escape](Hwnd dialog) {
                if (escape)
                    platform::sim::key(dialog, VK_ESCAPE);
                else
                    platform::sim::close(dialog);
            });
            EXPECT_EQ(dialogBox(d, owner, recordingProc), cancel);
            EXPECT_EQ(commandSeen, cancel);
        }
    }
    // The five drills' settings, the interval choice, the score reset, the score log's question
    // and the others.
    EXPECT_GE(withCancel, 15) << withCancel;
    destroyWindow(owner);
}

}  // namespace
