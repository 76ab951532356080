// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SoundFont INFO reader on any bytes, as the Sound dialog's list reads every *.sf2 and *.sf3
// file in the font folders. A file it accepts is a RIFF "sfbk" form, named by its INAM (or its
// file name) without a zero byte or trailing blanks, with its size and a licence without a zero
// byte; and the folder search finds that same font in the file's folder.
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sound_fonts.h"

namespace {

namespace fs = std::filesystem;

// A name as the list shows it: no zero byte, no blank at its end.
bool clean(const std::string& text) {
    return text.find('\0') == std::string::npos &&
           (text.empty() || !std::isspace(static_cast<unsigned char>(text.back())));
}

// The licence is a line of the comment, or else the copyright text as it stands.
bool licenceText(const std::string& text) {
    return text.find('\0') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path folder = [] {
        const fs::path made =
            fs::temp_directory_path() / ("zultra-fuzz-fonts-" + std::to_string(::getpid()));
        fs::create_directories(made);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(folder, ec);
        });
        return made;
    }();
    const std::string path = (folder / "font.sf2").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::SoundFontInfo info;
    const bool read = platform::readSoundFontInfo(path, info);
    if (read) {
        if (size < 24 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "sfbk", 4) != 0)
            std::abort();
        if (info.path != path || info.bytes != size || info.name.empty() || !clean(info.name) ||
            !licenceText(info.licence))
            std::abort();
    }
    const std::vector<platform::SoundFontInfo> found = platform::findSoundFonts({folder.string()});
    if (found.size() != (read ? 1u : 0u))
        std::abort();
    if (read && (found[0].name != info.name || found[0].licence != info.licence))
        std::abort();
    return 0;
}
