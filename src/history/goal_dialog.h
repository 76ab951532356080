// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Settings, "Daily Goal...": the dialog that sets the daily goal.
#pragma once

#include "platform/types.h"

namespace history {

void dailyGoalCommand(platform::Hwnd owner);
platform::LResult GOALDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                              platform::LParam lParam);

}  // namespace history
