// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/sound_fonts_backend.h"

#include <cstdlib>

namespace platform::sound {

namespace {
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

std::vector<SoundFontInfo> SynthSoundFonts::list() {
    return findSoundFonts(soundFontFolders(environment("XDG_DATA_HOME"), environment("HOME")));
}

// While another Out port is open there is no synthesiser: nothing plays and nothing switches;
// the setting is read when the synthesiser opens again.
std::string SynthSoundFonts::playing() {
    const BuiltInSynth* synth = midi_.synth();
    return synth ? synth->soundFontPath() : std::string{};
}

std::string SynthSoundFonts::pending() {
    const BuiltInSynth* synth = midi_.synth();
    return synth ? synth->pendingSoundFont() : std::string{};
}

void SynthSoundFonts::request(const std::string& path, const std::vector<int>& programs) {
    if (BuiltInSynth* synth = midi_.synth())
        synth->beginSoundFont(path, programs);
}

SoundFontSwitch SynthSoundFonts::switchNow(std::string& failed) {
    BuiltInSynth* synth = midi_.synth();
    return synth ? synth->takeOverSoundFont(failed) : SoundFontSwitch::None;
}

std::string SynthSoundFonts::presetName(int program) {
    const BuiltInSynth* synth = midi_.synth();
    return synth ? synth->presetName(program) : std::string{};
}

void SynthSoundFonts::pin(const std::vector<int>& programs) {
    if (BuiltInSynth* synth = midi_.synth())
        synth->pinPrograms(programs);
}

}  // namespace platform::sound
