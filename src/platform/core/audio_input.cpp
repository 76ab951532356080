// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The audio input functions, forwarded to the installed audio input backend. Without one the
// system has nothing to capture from, and says so.
#include "platform/audio_input.h"

namespace platform {
namespace {
AudioInputBackend*& installed() {
    static AudioInputBackend* backend = nullptr;
    return backend;
}
}  // namespace

void installAudioInputBackend(AudioInputBackend* backend) {
    installed() = backend;
}

std::vector<AudioInputDevice> audioInputDevices() {
    return installed() ? installed()->devices() : std::vector<AudioInputDevice>{};
}

AudioInResult audioInOpen(AudioInHandle& handle, const std::string& device,
                          const PitchDetection& detection, Hwnd notify) {
    handle = 0;
    if (!installed())
        return AudioInResult::NoDevice;
    return installed()->open(handle, device, detection, notify);
}

void audioInClose(AudioInHandle handle) {
    if (installed() && handle != 0)
        installed()->close(handle);
}

std::string audioInLastError() {
    return installed() ? installed()->lastError() : std::string("no audio input on this system");
}

}  // namespace platform
