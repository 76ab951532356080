// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The five exercise settings dialogs. Each ends with 1 after OK, having stored every control
// into its topic's block of the settings record, and with 0 after Cancel, having changed
// nothing. What they store is read when the next session starts.
#pragma once

#include "platform/types.h"

namespace settings {

platform::LResult MELOPTDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                                platform::LParam lParam);
platform::LResult HAROPTDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                                platform::LParam lParam);
platform::LResult MLDYOPTDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                                 platform::LParam lParam);
platform::LResult THREECHORDSOPTDLGPROC(platform::Hwnd dialog, unsigned message,
                                        platform::WParam wParam, platform::LParam lParam);
platform::LResult FOURCHORDSOPTDLGPROC(platform::Hwnd dialog, unsigned message,
                                       platform::WParam wParam, platform::LParam lParam);
// The Intervals dialog of the two interval drills' settings: the sizes the drill asks and, for
// melodic intervals, their direction. What it chooses is kept when the settings dialog's OK is.
platform::LResult INTERVALCHOICEDLGPROC(platform::Hwnd dialog, unsigned message,
                                        platform::WParam wParam, platform::LParam lParam);

// The settings dialog of a topic (0..4): its template id and its procedure.
int settingsDialogTemplate(int topic);
platform::DlgProc settingsDialogProc(int topic);

}  // namespace settings
