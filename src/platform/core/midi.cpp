// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI device functions, forwarded to the installed MIDI backend.
#include "platform/midi.h"

namespace platform {
namespace {
// Holds one process-wide pointer to a MIDI backend and passes every MIDI call on to it. The
// pointer starts null, and each function tests it first: without a backend the device counts are
// 0, calls that name a device id answer MMSYSERR_BADDEVICEID and calls that name a handle answer
// MMSYSERR_INVALHANDLE. Otherwise the backend's own result is returned unchanged.
MidiBackend*& installed() {
    static MidiBackend* backend = nullptr;
    return backend;
}
}  // namespace

// The pointer is borrowed: replacing it, or passing null, neither deletes the previous backend nor
// closes handles that it gave out.
void installMidiBackend(MidiBackend* backend) {
    installed() = backend;
}

int midiOutGetNumDevs() {
    return installed() ? installed()->outCount() : 0;
}

MmResult midiOutGetDevCaps(int deviceId, MidiCaps& caps) {
    return installed() ? installed()->outCaps(deviceId, caps) : MMSYSERR_BADDEVICEID;
}

// The handle is zeroed before the backend is consulted, so the caller never keeps an old value
// when none is installed.
MmResult midiOutOpen(MidiOutHandle& handle, int deviceId) {
    handle = 0;
    return installed() ? installed()->outOpen(handle, deviceId) : MMSYSERR_BADDEVICEID;
}

MmResult midiOutShortMsg(MidiOutHandle handle, std::uint32_t message) {
    return installed() ? installed()->outShortMsg(handle, message) : MMSYSERR_INVALHANDLE;
}

MmResult midiOutClose(MidiOutHandle handle) {
    return installed() ? installed()->outClose(handle) : MMSYSERR_INVALHANDLE;
}

void midiRescanDevices() {
    if (installed())
        installed()->rescan();
}

void midiWatchPorts(Hwnd window) {
    if (installed())
        installed()->watch(window);
}

// With no backend this is false and both strings keep what they held.
bool midiOutGetStandIn(MidiOutHandle handle, std::string& wanted, std::string& used) {
    return installed() && installed()->outStandIn(handle, wanted, used);
}

int midiInGetNumDevs() {
    return installed() ? installed()->inCount() : 0;
}

MmResult midiInGetDevCaps(int deviceId, MidiCaps& caps) {
    return installed() ? installed()->inCaps(deviceId, caps) : MMSYSERR_BADDEVICEID;
}

MmResult midiInOpen(MidiInHandle& handle, int deviceId, Hwnd callbackWindow) {
    handle = 0;
    return installed() ? installed()->inOpen(handle, deviceId, callbackWindow)
                       : MMSYSERR_BADDEVICEID;
}

MmResult midiInStart(MidiInHandle handle) {
    return installed() ? installed()->inStart(handle) : MMSYSERR_INVALHANDLE;
}

MmResult midiInStop(MidiInHandle handle) {
    return installed() ? installed()->inStop(handle) : MMSYSERR_INVALHANDLE;
}

MmResult midiInClose(MidiInHandle handle) {
    return installed() ? installed()->inClose(handle) : MMSYSERR_INVALHANDLE;
}

}  // namespace platform
