// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's setup commands that reach above the settings: the record's new values shown
// in the panes and the volume bar, the ports reopened, and the score question.
#pragma once

namespace app {

// The record was replaced: title, thru, channel and patch panes, volume bar, and with
// reopenPorts 1 the MIDI ports and the out-port pane.
void applySettings(int reopenPorts);
// "Reset Score?" when some topic has answers; Yes resets all five.
void askResetScore();
// Open Default Setup: the prompt without "Save as default", the defaults, the ports reopened.
void openDefaultSetup();

}  // namespace app
