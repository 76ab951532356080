// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Real peers for the audio input tests: a note rendered by FluidSynth offline, and a JACK client
// of the test's own that plays it from its output port "<name>:out", as a singer into a
// microphone.
#pragma once

#include <string>
#include <vector>

namespace realtest {

// `seconds` of a General MIDI program (0-based: 73 is the flute) playing `midiNote`, `cents` off
// (by pitch bend), in mono at `rate`, scaled so that its RMS is `rmsDb` dB full scale. Empty when
// the SoundFont cannot be loaded.
std::vector<float> renderNote(
    int program, int midiNote, int cents, double seconds, unsigned rate, double rmsDb,
    const std::string& soundFont = "/usr/share/sounds/sf2/default-GM.sf2");

class AudioPlayer {
  public:
    AudioPlayer() = default;
    ~AudioPlayer() { close(); }
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool open(const std::string& name);
    void close();
    unsigned rate() const;
    // Plays the samples from the next period on, then silence; a sound still playing is replaced.
    void play(std::vector<float> samples);
    bool playing() const;

  private:
    struct Impl;
    Impl* impl_ = nullptr;
};

}  // namespace realtest
