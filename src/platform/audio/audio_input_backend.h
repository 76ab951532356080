// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real capture devices, with the pitch detected on the capture thread: the JACK clients that
// offer audio ("JACK: system", a sound card's capture, first and the default while a server
// runs; other programs' outputs after it), then RtAudio's PulseAudio (PipeWire) and ALSA devices
// ("Pulse: ...", "ALSA: ..."). Under JACK the program is the client "zultra" (the name given)
// with the input port "zultra:input", connected at opening to the first audio output port of
// the chosen client.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio_input.h"

namespace platform::audio {

class AudioInputBackendRt final : public AudioInputBackend {
  public:
    // `clientName` names the program to JACK (and PulseAudio); tests give their own.
    explicit AudioInputBackendRt(std::string clientName = "zultra");
    ~AudioInputBackendRt() override;
    AudioInputBackendRt(const AudioInputBackendRt&) = delete;
    AudioInputBackendRt& operator=(const AudioInputBackendRt&) = delete;

    std::vector<AudioInputDevice> devices() override;
    AudioInResult open(AudioInHandle& handle, const std::string& device,
                       const PitchDetection& detection, Hwnd notify) override;
    void close(AudioInHandle handle) override;
    std::string lastError() override;

    struct Stream;

  private:
    AudioInResult openJack(std::unique_ptr<Stream> stream, const std::string& source,
                           const PitchDetection& detection, AudioInHandle& handle);
    void watch();

    std::string clientName_;
    std::mutex lock_;  // the streams, against the watcher
    std::map<AudioInHandle, std::unique_ptr<Stream>> streams_;
    AudioInHandle lastHandle_ = 0;
    std::string error_;
    bool stopping_ = false;
    std::thread watcher_;
};

}  // namespace platform::audio
