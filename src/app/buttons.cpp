// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/buttons.h"

#include <iterator>

#include "drills/drill_table.h"

#include "platform/window.h"
#include "shell/main_layout.h"

namespace app {

namespace {

// The five classic buttons: each one's saved procedure, its right click its settings.
static_assert(std::size(shell::savedButtonProcs) == drills::kClassicDrillCount,
              "one saved procedure per classic drill button");

bool classicButton(int id) {
    return id >= shell::kFirstExerciseButton &&
           id < shell::kFirstExerciseButton + drills::kClassicDrillCount;
}

}  // namespace

platform::LResult BUTPROC(platform::Hwnd button, unsigned message, platform::WParam wParam,
                          platform::LParam lParam) {
    const int id = platform::getDlgCtrlId(button);
    // Posted, so that the settings dialog opens once the click itself has been handled.
    if (message == platform::WM_RBUTTONDOWN && classicButton(id))
        platform::postMessage(
            shell::mainWindow, platform::WM_COMMAND,
            static_cast<platform::WParam>(
                drills::kClassicRows[id - shell::kFirstExerciseButton].settingsCommand),
            0);

    // During a session buttons 1024 and 1026 carry the ids 1030 and 1031.
    int slot = id - shell::kFirstExerciseButton;
    if (id == shell::kRepeatButtonId)
        slot = 0;
    if (id == shell::kEndButtonId)
        slot = 2;
    if (slot < 0 || slot >= drills::kClassicDrillCount || shell::savedButtonProcs[slot] == nullptr)
        return platform::defWindowProc(button, message, wParam, lParam);
    return platform::callWindowProc(shell::savedButtonProcs[slot], button, message, wParam, lParam);
}

}  // namespace app
