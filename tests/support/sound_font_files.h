// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SoundFont files for tests, made from the packaged TimGM6mb: one whose programs are swapped (so
// that a switch is heard and named), a truncated one, and files that are no SoundFont at all.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

constexpr const char* kTestSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out.flush());
}

// TimGM6mb with bank 0's programs `a` and `b` exchanged in the preset headers: program `a` then
// plays (and is named as) the other's instrument. Empty when the font is not as expected.
inline std::string swappedPrograms(int a, int b) {
    std::string font = readBytes(kTestSoundFont);
    const std::size_t phdr = font.find("phdr");
    if (phdr == std::string::npos)
        return {};
    const auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(font[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(font[at + 1])) << 8;
    };
    const std::size_t size = u16(phdr + 4) | static_cast<std::size_t>(u16(phdr + 6)) << 16;
    int found = 0;
    for (std::size_t record = phdr + 8; record + 38 <= phdr + 8 + size; record += 38) {
        const unsigned program = u16(record + 20), bank = u16(record + 22);
        if (bank != 0 || (program != unsigned(a) && program != unsigned(b)))
            continue;
        const unsigned other = program == unsigned(a) ? unsigned(b) : unsigned(a);
        font[record + 20] = static_cast<char>(other & 0xFF);
        font[record + 21] = static_cast<char>(other >> 8);
        ++found;
    }
    return found == 2 ? font : std::string{};
}

// The first `keep` bytes of TimGM6mb: its headers say more than the file holds.
inline std::string truncatedSoundFont(std::size_t keep = 300000) {
    return readBytes(kTestSoundFont).substr(0, keep);
}

}  // namespace testsupport
