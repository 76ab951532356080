// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Simulated capture devices: a table the test sets, and what an open input hears, fed frame by
// frame and judged against the thresholds it was opened with, as the real detector judges.
#pragma once

#include <string>
#include <vector>

#include "platform/audio_input.h"

namespace platform::sim {

struct SimAudioDevice {
    std::string name;
    bool isDefault = false;
    AudioInResult failOpen = AudioInResult::Ok;  // what opening it gives
    std::string reason;                          // audioInLastError() after such a failure
};

struct AudioInOpenRecord {
    std::string device;  // as the program named it ("": the default)
    std::string opened;  // the device that was opened
    PitchDetection detection;
    Hwnd notify = 0;
    bool closed = false;
};

// The system's capture devices from now on (sim::reset() leaves none). An open input whose device
// left the table is gone: its window gets MM_AUDIO_GONE once and it hears nothing more, even when
// the device comes back.
void setAudioInputDevices(const std::vector<SimAudioDevice>& devices);

// One analysis frame heard by every open input (or only those of `device` when named), posted and
// handled at once as by pump(). A frame whose level is below an input's gate, or whose confidence
// is below its threshold, is no pitch: the input posts MM_AUDIO_SILENT if it heard one before.
void hearPitch(double midiNote, double confidence = 0.95, double levelDb = -20.0,
               const std::string& device = {});
// The sound stops: MM_AUDIO_SILENT for every input that heard a pitch.
void hearSilence(const std::string& device = {});
// A meter reading: MM_AUDIO_LEVEL, whatever the gate.
void hearLevel(double levelDb, const std::string& device = {});

// Every opening, in order; closing marks its record.
const std::vector<AudioInOpenRecord>& audioInOpens();
// Some input is open (the program listens).
bool audioInListening();

// sim::reset() runs it. Not for tests.
void resetAudioInput();

}  // namespace platform::sim
