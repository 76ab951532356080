// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Everything sent to the MIDI Out port, the channel and patch dialogs, and MIDI Thru.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace midi {

// Packs status | channel, data1 << 8, data2 << 16. 1 when sent.
int sendShortMessage(int command, int data1, int data2);
int noteOn(int note);
int noteOff(int note);
int programChange(int program);

platform::LResult MIDICHANNELDLGPROC(platform::Hwnd dialog, unsigned message,
                                     platform::WParam wParam, platform::LParam lParam);
platform::LResult MIDIPATCHDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                                   platform::LParam lParam);

void toggleMidiThru();                        // command 6
void onMidiInOpen(platform::WParam handle);   // MM_MIM_OPEN
void onMidiInData(platform::LParam message);  // MM_MIM_DATA

}  // namespace midi
