// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// MIDI devices. Out device ids run from 0 to midiOutGetNumDevs() - 1, and MIDI_MAPPER (-1)
// names the mapper when there is one. An opened In port posts MM_MIM_OPEN (wParam = handle) to
// its callback window at once, and after midiInStart MM_MIM_DATA (wParam = handle, lParam = the
// short message packed as status | data1 << 8 | data2 << 16) for every short message received.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace platform {

using MidiOutHandle = std::uint32_t;  // 0: none
using MidiInHandle = std::uint32_t;   // 0: none

constexpr int MIDI_MAPPER = -1;
constexpr std::size_t kMaxPnameLen = 32;  // product names hold at most 31 characters

enum MmResult : unsigned {
    MMSYSERR_NOERROR = 0,
    MMSYSERR_ERROR = 1,
    MMSYSERR_BADDEVICEID = 2,
    MMSYSERR_ALLOCATED = 4,
    MMSYSERR_INVALHANDLE = 5,
    MMSYSERR_NOMEM = 7,
};

struct MidiCaps {
    std::string productName;  // at most 31 characters, unique among the devices of a direction
};

int midiOutGetNumDevs();
MmResult midiOutGetDevCaps(int deviceId, MidiCaps& caps);
[[nodiscard]] MmResult midiOutOpen(MidiOutHandle& handle, int deviceId);
[[nodiscard]] MmResult midiOutShortMsg(MidiOutHandle handle, std::uint32_t message);
MmResult midiOutClose(MidiOutHandle handle);
// An opened Out port that stands in something else for what the settings named: the built-in
// synthesiser with another SoundFont than the configured one, which could not be used. False
// when nothing was replaced.
bool midiOutGetStandIn(MidiOutHandle handle, std::string& wanted, std::string& used);

// Reads the system's MIDI devices again, so that ports that came or went since are seen (a
// keyboard plugged in, a synthesiser or JACK server started or stopped). Open ports stay open;
// device ids may name other ports from now on.
void midiRescanDevices();

// While a window is named here, an open port whose device goes away (its JACK server stopped,
// or that of the built-in synthesiser heard through JACK) posts MM_MIDI_GONE to it once: wParam the
// handle, lParam 1 for an Out port and 0 for an In port. The handle stays valid for closing; what
// is sent to it goes nowhere, and the port does not come back by itself: it is opened again once
// the device is listed again. 0 stops the notices.
void midiWatchPorts(Hwnd window);

int midiInGetNumDevs();
MmResult midiInGetDevCaps(int deviceId, MidiCaps& caps);
[[nodiscard]] MmResult midiInOpen(MidiInHandle& handle, int deviceId, Hwnd callbackWindow);
[[nodiscard]] MmResult midiInStart(MidiInHandle handle);
MmResult midiInStop(MidiInHandle handle);
MmResult midiInClose(MidiInHandle handle);

// What a MIDI backend provides; the functions above forward to the installed one.
class MidiBackend {
  public:
    virtual ~MidiBackend() = default;
    virtual void rescan() {}  // a backend whose device tables are always current has nothing to do
    virtual void watch(Hwnd) {}  // a backend whose ports never go away has nothing to tell
    virtual int outCount() = 0;
    virtual MmResult outCaps(int deviceId, MidiCaps& caps) = 0;
    virtual MmResult outOpen(MidiOutHandle& handle, int deviceId) = 0;
    virtual MmResult outShortMsg(MidiOutHandle handle, std::uint32_t message) = 0;
    virtual MmResult outClose(MidiOutHandle handle) = 0;
    virtual bool outStandIn(MidiOutHandle, std::string& /*wanted*/, std::string& /*used*/) {
        return false;
    }
    virtual int inCount() = 0;
    virtual MmResult inCaps(int deviceId, MidiCaps& caps) = 0;
    virtual MmResult inOpen(MidiInHandle& handle, int deviceId, Hwnd callbackWindow) = 0;
    virtual MmResult inStart(MidiInHandle handle) = 0;
    virtual MmResult inStop(MidiInHandle handle) = 0;
    virtual MmResult inClose(MidiInHandle handle) = 0;
};

// The backend stays owned by the caller; nullptr leaves a system without MIDI devices.
void installMidiBackend(MidiBackend* backend);

}  // namespace platform
