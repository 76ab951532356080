// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/panes.h"

#include <string>

#include "midi/instruments.h"
#include "midi/port_names.h"
#include "midi/ports.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace midi {

using resources::loadString;

void updateOutPortPane() {
    std::string port = portDisplayName(settings::portName(settings::record.midiOutPortName));
    if (outPortGone != 0)
        port = shell::formatText(loadString(resources::IDS_PORT_GONE_FMT), {port});
    platform::setWindowText(shell::outPortPane,
                            shell::formatText(loadString(resources::IDS_OUT_PORT_FMT), {port}));
}

void updateChannelPane() {
    // The record counts channels from 0, as the status byte does: a stored 9 shows as 10.
    platform::setWindowText(shell::channelPane,
                            shell::formatText(loadString(resources::IDS_CHANNEL_FMT),
                                              {std::to_string(settings::record.midiChannel + 1)}));
}

// The built-in synthesiser's instrument by name; another device's by number, or "Default" when
// no program is sent.
void updatePatchPane() {
    const bool sent = settings::record.sendPatch != 0;
    // Another device's instrument by its General MIDI name too, as most devices follow it.
    std::string patch = sent ? patchName(settings::record.midiProgram & 0x7F) : instrumentName(0);
    if (patch.empty())
        patch = sent ? std::to_string(settings::record.midiProgram + 1)
                     : loadString(resources::IDS_DEFAULT);
    platform::setWindowText(shell::patchPane,
                            shell::formatText(loadString(resources::IDS_PATCH_FMT), {patch}));
}

void updateThruPane() {
    const std::string state =
        loadString(settings::record.midiThru != 0 ? resources::IDS_ON : resources::IDS_OFF);
    platform::setWindowText(shell::thruPane,
                            shell::formatText(loadString(resources::IDS_THRU_FMT),
                                              {loadString(resources::IDS_MIDI_THRU), state}));
}

}  // namespace midi
