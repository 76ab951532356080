// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/buttons.h"

#include "platform/window.h"
#include "shell/main_layout.h"

namespace app {

namespace {

// The first settings command; 11 + topic opens that exercise's settings dialog.
constexpr int kFirstSettingsCommand = 11;
constexpr int kExerciseButtonCount = 5;

}  // namespace

platform::LResult BUTPROC(platform::Hwnd button, unsigned message, platform::WParam wParam,
                          platform::LParam lParam) {
    const int id = platform::getDlgCtrlId(button);
    const bool exerciseId = id >= shell::kFirstExerciseButton &&
                            id < shell::kFirstExerciseButton + kExerciseButtonCount;
    // Posted, so that the settings dialog opens once the click itself has been handled.
    if (message == platform::WM_RBUTTONDOWN && exerciseId)
        platform::postMessage(
            shell::mainWindow, platform::WM_COMMAND,
            static_cast<platform::WParam>(kFirstSettingsCommand + id - shell::kFirstExerciseButton),
            0);

    // During a session buttons 1024 and 1026 carry the ids 1030 and 1031.
    int slot = id - shell::kFirstExerciseButton;
    if (id == shell::kRepeatButtonId)
        slot = 0;
    if (id == shell::kEndButtonId)
        slot = 2;
    if (slot < 0 || slot >= kExerciseButtonCount || shell::savedButtonProcs[slot] == nullptr)
        return platform::defWindowProc(button, message, wParam, lParam);
    return platform::callWindowProc(shell::savedButtonProcs[slot], button, message, wParam, lParam);
}

}  // namespace app
