// The MIDI ports: lists, opening by stored name, closing, the MIDI Ports dialog.
#pragma once

#include "platform/midi.h"
#include "platform/types.h"

namespace midi {

extern platform::MidiOutHandle midiOut;  // 0: closed
extern platform::MidiInHandle midiIn;    // 0: closed

// 1 when the MIDI Out port is open afterwards; the In port never makes it fail.
int openMidiPorts(platform::Hwnd notificationWindow);
void closeMidiPorts();

platform::LResult MIDIDEVDLGPROC(platform::Hwnd dialog, unsigned message,
                                 platform::WParam wParam, platform::LParam lParam);

}  // namespace midi
