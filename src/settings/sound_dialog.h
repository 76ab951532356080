// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Settings > Sound: the built-in synthesiser's SoundFont, chosen from the fonts on the machine or
// any other file, and kept in [Synthesizer] SoundFont of the defaults file.
#pragma once

#include <string>
#include <vector>

#include "platform/sound_fonts.h"
#include "platform/types.h"

namespace settings {

// Ends with 1 when another font was chosen (stored, and asked to load), 0 otherwise.
platform::LResult SOUNDDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                               platform::LParam lParam);

// The [Synthesizer] SoundFont value ("" for the system's default font).
std::string storedSoundFont();
// Writes it; false (and told) when the defaults file cannot be written.
bool storeSoundFont(const std::string& path);
// The value that the last choice in the dialog replaced, for when that choice cannot be used.
const std::string& soundFontBeforeChoice();

// "Vary the instrument": a drill's option (off unless set) and the instruments it picks from.
// The option is the drill's own key beside its other keys; the set is shared by the drills.
const std::vector<int>& varyCandidates();  // the programs the dialog offers, in its order
bool varyInstrument(int topic);
std::vector<int> varyPrograms();  // the ticked ones; piano, strings, flute and guitar until set
// Pure: the ticked programs kept in the defaults file, "0 48 73 24", and back (anything that is
// not one of the candidates is dropped).
std::string formatPrograms(const std::vector<int>& programs);
std::vector<int> parsePrograms(const std::string& text);

// Pure: "5.7 MB" for the sizes fonts have (one decimal, 1 MB = 1,048,576 bytes).
std::string megabytes(std::uint64_t bytes);
// Pure: the dialog's list: the fonts found, then the chosen or playing fonts that were not
// among them (files chosen with Other File), each once.
std::vector<platform::SoundFontInfo> soundFontChoices(std::vector<platform::SoundFontInfo> found,
                                                      const std::vector<std::string>& extra);

}  // namespace settings
