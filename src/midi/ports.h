// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI ports: lists, opening by stored name, closing, the MIDI Ports dialog.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/midi.h"
#include "platform/types.h"

namespace midi {

extern platform::MidiOutHandle midiOut;  // 0: closed
extern platform::MidiInHandle midiIn;    // 0: closed
// 1 once the run has told that the configured SoundFont was replaced; a fresh start clears it.
extern int standInTold;

// 1 when the MIDI Out port is open afterwards; the In port never makes it fail. The window gets
// the In port's notices and those of ports that go away.
[[nodiscard]] int openMidiPorts(platform::Hwnd notificationWindow);
// Tells once that the configured SoundFont was replaced, when the Out port says so.
void tellStandIn();
// Also forgets ports that went away: what opens next is chosen afresh.
void closeMidiPorts();

// A port whose JACK server stopped is closed and told, and opened again by its stored name once
// the system lists it again: looked for on the notification window's timer kPortRetryTimerId
// every kPortRetryMilliseconds while one is away, and at the MIDI Ports dialog's OK.
constexpr unsigned kPortRetryTimerId = 1076;
constexpr unsigned kPortRetryMilliseconds = 2000;
// 1 while the chosen port of that direction is away.
extern int outPortGone;
extern int inPortGone;
// MM_MIDI_GONE (wParam the handle, lParam 1 for Out).
void onMidiPortGone(platform::WParam handle, platform::LParam out);
// ZM_TELL_PORTS_GONE: one box naming the ports that went away since the last one.
void tellPortsGone();
// Opens the ports that are away and listed again; quiet about those still away.
void reopenGonePorts();
// The notification window's part of the above: MM_MIDI_GONE, ZM_TELL_PORTS_GONE and the retry
// timer go to their handlers; false for every other message.
bool handlePortNotice(unsigned message, platform::WParam wParam, platform::LParam lParam);

platform::LResult MIDIDEVDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                                 platform::LParam lParam);

// One port of a direction: its device id (MIDI_MAPPER for the mapper) and product name.
struct PortEntry {
    std::int16_t deviceId = 0;
    char name[platform::kMaxPnameLen] = {};
};

// Built again at every opening of a port of that direction and of the MIDI Ports dialog; a count
// of 0 means not built.
// The lists hold one entry more than there are devices, for the mapper.
extern std::vector<PortEntry> outPortList;
extern std::vector<PortEntry> inPortList;
extern int outPortCount;
extern int inPortCount;

// Back to what a fresh process starts with (tests start the program many times in one process).
void resetState();

// Open one port by the stored name, or the entry at defaultIndex when no name is stored.
// Both store the name of the port taken (empty when the stored name matched no port).
[[nodiscard]] int openOutPort(int defaultIndex);
[[nodiscard]] int openInPort(platform::Hwnd notificationWindow, int defaultIndex);

// A system-modal box with the string; closeProgram 1 then closes the main window.
void showMidiError(int stringId, int closeProgram);
// "No MIDI In port available..." with its "Do not show this again" check box, unless the user
// checked that box before (remembered in ZULTRA.INI).
void tellNoMidiIn();
void fillPortLists(platform::Hwnd dialog);

}  // namespace midi
