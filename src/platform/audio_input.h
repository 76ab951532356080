// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Audio input with pitch detection: a microphone or an instrument heard through a capture device.
// The backend captures and detects pitch on a thread of its own and posts what it heard to the
// window named at opening, on the program thread, like MIDI input:
//   MM_AUDIO_PITCH  wParam the handle, lParam packPitch(...): a pitch heard, once per analysis
//                   frame while one is heard (the program decides when it is stable)
//   MM_AUDIO_SILENT wParam the handle: what was heard stopped (below the gate, or no pitch);
//                   once, after the last MM_AUDIO_PITCH of a sound
//   MM_AUDIO_LEVEL  wParam the handle, lParam the level in dB full scale times -10 (0 .. 1000),
//                   about 20 times a second, for a meter: the RMS of the samples since the last
//                   reading, whatever the gate (0 is full scale, 1000 is -100 dB or quieter)
//   MM_AUDIO_GONE   wParam the handle: the device went away; the handle stays valid for closing
// The program never receives, stores or sends the audio itself, only these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

enum : unsigned {
    MM_AUDIO_PITCH = 970,
    MM_AUDIO_SILENT = 971,
    MM_AUDIO_LEVEL = 972,
    MM_AUDIO_GONE = 973,
};

using AudioInHandle = std::uint32_t;  // 0: none

struct AudioInputDevice {
    std::string name;  // as the system names it; what the settings store
    bool isDefault = false;
};

// Thresholds of the detector; the program keeps them as settings.
struct PitchDetection {
    double confidence = 0.8;  // the detector's own confidence, 0..1, below which nothing is heard
    double gateDb = -50.0;    // a frame quieter than this is silence
};

enum class AudioInResult {
    Ok,
    NoDevice,  // nothing to capture from, or the named device is not there
    Refused,   // the system refused access (permission, device busy)
    Failed,    // anything else; the reason text says what
};

std::vector<AudioInputDevice> audioInputDevices();
// An empty name opens the system's default input.
[[nodiscard]] AudioInResult audioInOpen(AudioInHandle& handle, const std::string& device,
                                        const PitchDetection& detection, Hwnd notify);
void audioInClose(AudioInHandle handle);
// The reason of the last failed open, in the system's words, for the program's message.
std::string audioInLastError();

// A heard pitch packed into an LParam: the MIDI note number in hundredths (6900 for A4, 6912 a
// little sharp) and the confidence in thousandths.
constexpr LParam packPitch(int noteHundredths, int confidenceThousandths) {
    return static_cast<LParam>((static_cast<std::uint32_t>(noteHundredths) & 0xFFFFu) |
                               (static_cast<std::uint32_t>(confidenceThousandths) & 0xFFFFu) << 16);
}
constexpr int pitchCents(LParam lParam) {
    return static_cast<int>(lParam & 0xFFFF);
}
constexpr int pitchConfidence(LParam lParam) {
    return static_cast<int>((lParam >> 16) & 0xFFFF);
}

// What an audio input backend provides; the functions above forward to the installed one.
class AudioInputBackend {
  public:
    virtual ~AudioInputBackend() = default;
    virtual std::vector<AudioInputDevice> devices() = 0;
    virtual AudioInResult open(AudioInHandle& handle, const std::string& device,
                               const PitchDetection& detection, Hwnd notify) = 0;
    virtual void close(AudioInHandle handle) = 0;
    virtual std::string lastError() = 0;
};

// The backend stays owned by the caller; nullptr leaves a system without audio input.
void installAudioInputBackend(AudioInputBackend* backend);

}  // namespace platform
