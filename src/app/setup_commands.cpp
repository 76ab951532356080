// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/setup_commands.h"

#include <algorithm>
#include <iterator>

#include "drills/drill_table.h"
#include "midi/panes.h"
#include "midi/ports.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "score/counters.h"
#include "settings/defaults.h"
#include "settings/settings_record.h"
#include "settings/setup_file.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace app {

// Shows a replaced settings record in the title, panes and volume bar, and offers to clear the
// score. The default-setup command runs in a fixed order: save prompt, defaults read, display
// refreshed, ports reopened, score question last.
void applySettings(int reopenPorts) {
    settings::updateTitle();
    midi::updateThruPane();
    midi::updateChannelPane();
    midi::updatePatchPane();
    platform::setScrollPos(shell::volumeScrollBar, settings::record.velocity, true);
    // Closing comes first so the new record's ports are opened afresh; the out-port pane is
    // refreshed only after that attempt.
    if (reopenPorts == 1) {
        midi::closeMidiPorts();
        // A port that cannot be opened is reported by the port step; the settings stay read.
        (void)midi::openMidiPorts(shell::mainWindow);
        midi::updateOutPortPane();
    }
}

void askResetScore() {
    bool anyNotes = false;
    // One topic with notes is enough to ask; with every count at zero the user sees no question.
    for (const score::ScoreCounters& topic : score::counters)
        anyNotes = anyNotes || topic.notes != 0;
    if (!anyNotes)
        return;
    if (shell::showMessage(resources::IDS_RESET_SCORE_QUESTION, nullptr,
                           platform::MB_ICONEXCLAMATION | platform::MB_YESNO) != platform::IDYES)
        return;
    int all[drills::kClassicDrillCount];
    std::fill(std::begin(all), std::end(all), 1);
    score::resetScores(all);
}

void openDefaultSetup() {
    // Ask before reading the defaults, as they replace the record that holds the unsaved changes.
    if (settings::settingsChanged == 1)
        settings::askSaveChanges(0);
    settings::readDefaults();
    applySettings(1);
    askResetScore();
}

}  // namespace app
