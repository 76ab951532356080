// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one settings dialog of the drills of drill files, built from what the drill's file offers:
// a box per item, weak items, Play My Answer, Vary the instrument and the direction. OK keeps
// the choices in the drill's section of ZULTRA.INI (settings/drill_options.h); Cancel and Escape
// keep what was there.
#pragma once

#include "platform/templates.h"
#include "platform/types.h"

namespace settings {

// The dialog of the drill at this index of the drill table (a drill of a file).
platform::DialogTemplate drillSettingsDialog(int drill);
// Runs it over `owner`: 1 after OK, 0 after Cancel or Escape (or for a classic drill).
int runDrillSettings(platform::Hwnd owner, int drill);

platform::LResult DRILLSETTINGSDLGPROC(platform::Hwnd dialog, unsigned message,
                                       platform::WParam wParam, platform::LParam lParam);

}  // namespace settings
