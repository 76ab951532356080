// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SoundFont operations on the built-in synthesiser behind a sound MIDI backend.
#pragma once

#include "platform/sound/sound_midi.h"
#include "platform/sound_fonts.h"

namespace platform::sound {

class SynthSoundFonts : public SoundFontBackend {
  public:
    explicit SynthSoundFonts(SoundMidiBackend& midi) : midi_(midi) {}

    std::vector<SoundFontInfo> list() override;
    std::string playing() override;
    std::string pending() override;
    void request(const std::string& path, const std::vector<int>& programs) override;
    SoundFontSwitch switchNow(std::string& failed) override;
    std::string presetName(int program) override;
    void pin(const std::vector<int>& programs) override;

  private:
    SoundMidiBackend& midi_;
};

}  // namespace platform::sound
