// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/midi_messages.h"

#include <string>

#include "midi/instruments.h"
#include "midi/panes.h"
#include "midi/ports.h"
#include "platform/midi.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "shell/number.h"
#include "shell/shell.h"

namespace midi {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::WParam;

namespace {

constexpr std::size_t kPatchFieldChars = 46;
constexpr long kFirstPatch = 1;
constexpr long kLastPatch = 128;

// Values read from files are not range-checked, so each field is masked to its bits: a bad
// channel or velocity must not spill into the neighbouring bytes of the message.
std::uint32_t packShortMessage(int command, int channel, int data1, int data2) {
    const auto status = (static_cast<std::uint32_t>(command) & 0xF0u) |
                        (static_cast<std::uint32_t>(channel) & 0x0Fu);
    return status | ((static_cast<std::uint32_t>(data1) & 0x7Fu) << 8) |
           ((static_cast<std::uint32_t>(data2) & 0x7Fu) << 16);
}

void enablePatchNumber(Hwnd dialog, bool enable) {
    platform::enableWindow(platform::getDlgItem(dialog, resources::IDC_PATCH_LABEL), enable);
    platform::enableWindow(platform::getDlgItem(dialog, resources::IDC_PATCH_EDIT), enable);
}

}  // namespace

int sendShortMessage(int command, int data1, int data2) {
    if (midiOut == 0)
        return 0;
    const std::uint32_t message =
        packShortMessage(command, settings::record.midiChannel, data1, data2);
    return platform::midiOutShortMsg(midiOut, message) == platform::MMSYSERR_NOERROR ? 1 : 0;
}

int noteOn(int note) {
    return sendShortMessage(0x90, note, settings::record.velocity);
}

// Note-Off carries the Note-On's velocity, not 0 or 64.
int noteOff(int note) {
    return sendShortMessage(0x80, note, settings::record.velocity);
}

int programChange(int program) {
    return sendShortMessage(0xC0, program, 0);
}

LResult MIDICHANNELDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    switch (message) {
        case platform::WM_INITDIALOG: {
            const Hwnd button = platform::getDlgItem(
                dialog, settings::record.midiChannel + resources::IDC_CHANNEL_FIRST);
            if (button != 0)
                platform::setFocus(button);
            return 0;  // the focus stays on the current channel's button
        }
        case platform::WM_COMMAND: {
            const int id = shell::commandId(wParam);
            // Escape (and the close box) keep the channel, as the close box always did.
            if (id == platform::IDCANCEL) {
                platform::endDialog(dialog, 0);
                return 1;
            }
            if (id < resources::IDC_CHANNEL_FIRST || id > resources::IDC_CHANNEL_LAST)
                return 0;
            settings::record.midiChannel =
                static_cast<std::int16_t>(id - resources::IDC_CHANNEL_FIRST);
            midi::updateChannelPane();
            if (settings::record.sendPatch != 0)
                programChange(settings::record.midiProgram);
            platform::endDialog(dialog, 1);
            return 1;
        }
        case platform::WM_CLOSE:
            platform::endDialog(dialog, 0);
            return 1;
        default:
            return 0;
    }
}

LResult MIDIPATCHDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam lParam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            platform::setDlgItemText(
                dialog, resources::IDC_PATCH_EDIT,
                shell::formatSingleValue(resources::IDS_INT_FMT, settings::record.midiProgram + 1));
            platform::checkDlgButton(
                dialog, resources::IDC_PATCH_SEND,
                settings::record.sendPatch != 0 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
            enablePatchNumber(dialog, settings::record.sendPatch != 0);
            platform::setDlgItemText(dialog, resources::IDC_PATCH_NAME,
                                     patchName(settings::record.midiProgram & 0x7F));
            return 1;
        case platform::WM_COMMAND:
            if (shell::endOnCancel(dialog, shell::commandId(wParam)))
                return 1;
            switch (shell::commandId(wParam)) {
                case resources::IDC_PATCH_EDIT: {
                    // The name follows the number as it is typed; none for a number out of range.
                    if (platform::hiWord(lParam) != platform::EN_CHANGE)
                        return 0;
                    const long patch = shell::readCheckedNumber(platform::getDlgItemText(
                        dialog, resources::IDC_PATCH_EDIT, kPatchFieldChars));
                    platform::setDlgItemText(dialog, resources::IDC_PATCH_NAME,
                                             patch >= kFirstPatch && patch <= kLastPatch
                                                 ? patchName(static_cast<int>(patch - 1))
                                                 : std::string());
                    return 1;
                }
                case resources::IDC_PATCH_SEND:
                    enablePatchNumber(dialog, platform::isDlgButtonChecked(
                                                  dialog, resources::IDC_PATCH_SEND) != 0);
                    return 1;
                case resources::IDC_OK: {
                    const long patch = shell::readCheckedNumber(platform::getDlgItemText(
                        dialog, resources::IDC_PATCH_EDIT, kPatchFieldChars));
                    if (patch < kFirstPatch || patch > kLastPatch) {
                        shell::showMessage(resources::IDS_PROGRAM_RANGE, nullptr,
                                           platform::MB_ICONEXCLAMATION);
                        platform::setFocus(platform::getDlgItem(dialog, resources::IDC_PATCH_EDIT));
                        return 1;
                    }
                    settings::record.sendPatch = static_cast<std::int16_t>(
                        platform::isDlgButtonChecked(dialog, resources::IDC_PATCH_SEND) != 0 ? 1
                                                                                             : 0);
                    settings::record.midiProgram = static_cast<std::int16_t>(patch - 1);
                    if (settings::record.sendPatch != 0)
                        programChange(settings::record.midiProgram);
                    platform::endDialog(dialog, 1);
                    midi::updatePatchPane();
                    return 1;
                }
                default:
                    return 0;
            }
        default:
            return 0;
    }
}

void toggleMidiThru() {
    if (midiIn == 0) {
        shell::showMessage(resources::IDS_NO_MIDI_IN_FOR_THRU, nullptr,
                           platform::MB_ICONEXCLAMATION);
    } else {
        // The input runs whenever the port is open (its notes are answers); Thru only decides
        // whether they are forwarded too.
        settings::record.midiThru = static_cast<std::int16_t>(settings::record.midiThru ^ 1);
    }
    settings::settingsChanged = 1;
    midi::updateThruPane();
}

void onMidiInOpen(WParam handle) {
    // Started whether or not Thru is on: a keyboard's notes answer the drills either way. A port
    // that will not start simply delivers nothing; there is no one to tell.
    (void)platform::midiInStart(static_cast<platform::MidiInHandle>(handle));
}

// Forwarded exactly as received: its own channel, every status, the result ignored.
void onMidiInData(LParam message) {
    if (settings::record.midiThru == 0 || midiOut == 0)
        return;
    (void)platform::midiOutShortMsg(midiOut, static_cast<std::uint32_t>(message));
}

}  // namespace midi
