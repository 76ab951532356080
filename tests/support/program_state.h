// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program's state as a fresh process has it, for tests that start the program, or
// parts of it, many times in one process: one call instead of globals reset by hand.
#pragma once

#include "app/main_window.h"
#include "drills/drill_table.h"
#include "exercise/session.h"
#include "live/live_server.h"
#include "midi/ports.h"
#include "score/counters.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace testsupport {

inline void resetProgramState() {
    // The classic drills alone, before the counters are sized to the table.
    drills::resetDrills();
    app::resetState();
    exercise::resetState();
    scorelog::resetState();
    live::resetState();
    score::resetState();
    midi::resetState();
    settings::resetState();
    shell::resetState();
}

}  // namespace testsupport
