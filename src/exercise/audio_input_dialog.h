// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Settings > Audio Input...: the input to listen to, a level meter and a tuner so that the
// learner sees that the program hears them, the thresholds, and the drills that take answers
// sung or played. The input is open only while the dialog shows.
#pragma once

#include "platform/types.h"

namespace exercise {

// The meter's length for a level in dB full scale times -10 (what the platform tells): empty at
// -60 dB and below, full at 0 dB, `full` pixels long.
int meterLength(int levelTenthsBelowFullScale, int full);

platform::LResult AUDIOINPUTDLGPROC(platform::Hwnd dialog, unsigned message,
                                    platform::WParam wParam, platform::LParam lParam);

}  // namespace exercise
