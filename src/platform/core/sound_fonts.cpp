// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Finding SoundFonts and reading their INFO chunk, and the forwarders to the installed backend.
#include "platform/sound_fonts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Finds SoundFont files in folders, reads a name and a licence from the INFO list at the start of
// each, and passes playing and switching on to an installed backend. findSoundFonts gathers paths
// by extension and keeps those that readSoundFontInfo can parse. The backend pointer is shared by
// the forwarders through a static that starts null; until installSoundFontBackend sets it, they
// return empty results or do nothing. Searching and reading work without a backend.
SoundFontBackend*& installed() {
    static SoundFontBackend* backend = nullptr;
    return backend;
}

// Builds the number byte by byte, so the host's byte order does not matter: 1A 01 00 00 gives
// 0x11A, or 282. The casts come before the shifts because a promoted int would overflow when p[3]
// is 0x80 or more.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// INFO strings are zero-padded to an even length and may lack their terminator.
std::string infoText(const std::vector<unsigned char>& data, std::size_t at, std::size_t size) {
    // The caller must have checked that at + size lies within data; nothing here does.
    std::string text(reinterpret_cast<const char*>(data.data() + at), size);
    // Without a terminator find gives npos, the largest value, and the minimum then keeps the
    // whole text.
    text.resize(std::min(text.find('\0'), text.size()));
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A comment may run to many lines; the first that speaks of a licence is the one shown.
std::string licenceLine(const std::string& comment) {
    // Either line-end character ends a line, so "\r\n" yields an extra empty line, which cannot
    // match. In "A\r\nLicence: X" the pieces are "A", "" and "Licence: X".
    std::size_t start = 0;
    while (start < comment.size()) {
        std::size_t end = comment.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = comment.size();
        const std::string line = comment.substr(start, end - start);
        const std::string l = lower(line);
        // The stem "licen" covers both spellings, licence and license. The search is on the
        // lowered copy, while the line returned keeps its own case.
        if (l.find("licen") != std::string::npos || l.find("public domain") != std::string::npos)
            return line;
        start = end + 1;
    }
    return {};
}

bool hasSoundFontExtension(const fs::path& path) {
    const std::string ext = lower(path.extension().string());
    return ext == ".sf2" || ext == ".sf3";
}

}  // namespace

// Fills info only on success; on false the caller's value is untouched.
bool readSoundFontInfo(const std::string& path, SoundFontInfo& info) {
    std::error_code error;
    // Not a FIFO or a device: reading one would block or never end.
    if (!fs::is_regular_file(path, error))
        return false;
    const std::uintmax_t bytes = fs::file_size(path, error);
    if (error)
        return false;
    std::ifstream in(path, std::ios::binary);
    // The fixed head holds "RIFF" at 0, a size at 4, "sfbk" at 8, "LIST" at 12, the list's size at
    // 16 and "INFO" at 20. The chunks follow from byte 24.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    if (std::string(reinterpret_cast<char*>(head), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(head) + 8, 4) != "sfbk" ||
        std::string(reinterpret_cast<char*>(head) + 12, 4) != "LIST" ||
        std::string(reinterpret_cast<char*>(head) + 20, 4) != "INFO")
        return false;
    // The INFO list holds a few short strings; a size beyond the file or beyond reason is a
    // broken or foreign file.
    const std::uint32_t listSize = le32(head + 16);
    if (listSize < 4 || listSize > 1u << 20 || listSize > bytes)
        return false;
    // The list's size counts the "INFO" tag already read with the head, hence four bytes less. The
    // lower bound of 4 above keeps this unsigned subtraction from wrapping.
    std::vector<unsigned char> data(listSize - 4);
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
        return false;

    SoundFontInfo found;
    found.path = path;
    found.bytes = bytes;
    std::string copyright, comment;
    // Each chunk is a four-byte id, a four-byte size and its data; fewer than eight bytes left
    // cannot hold another header.
    for (std::size_t at = 0; at + 8 <= data.size();) {
        const std::string id(reinterpret_cast<const char*>(data.data() + at), 4);
        const std::size_t size = le32(data.data() + at + 4);
        // Written as a subtraction so that a huge size cannot overflow a sum; the loop condition
        // guarantees at + 8 fits. A chunk that overruns the list ends the walk, but the strings
        // found before it still count.
        if (size > data.size() - at - 8)
            break;
        if (id == "INAM")
            found.name = infoText(data, at + 8, size);
        else if (id == "ICOP")
            copyright = infoText(data, at + 8, size);
        else if (id == "ICMT")
            comment = infoText(data, at + 8, size);
        // Odd-sized data is followed by a pad byte: a size of 5 advances by 8 + 5 + 1 = 14. This
        // may step past the end when the last pad is absent, and the loop condition then stops.
        at += 8 + size + (size & 1);
    }
    if (found.name.empty())
        found.name = fs::path(path).stem().string();
    found.licence = licenceLine(comment);
    if (found.licence.empty())
        found.licence = copyright;
    info = std::move(found);
    return true;
}

// The result follows the order of the folders, and the order of the paths within each. When a file
// can be reached by several paths, the first one that reads successfully is listed.
std::vector<SoundFontInfo> findSoundFonts(const std::vector<std::string>& folders) {
    std::vector<SoundFontInfo> fonts;
    std::set<std::string> seen;  // real paths, so that a link and its target count once
    for (const std::string& folder : folders) {
        std::error_code error;
        std::vector<std::string> paths;
        fs::recursive_directory_iterator it(folder,
                                            fs::directory_options::follow_directory_symlink |
                                                fs::directory_options::skip_permission_denied,
                                            error);
        // A link back up the tree would make the walk endless; the depth is bounded.
        constexpr int kMaxDepth = 8;
        // An error, such as a missing folder, ends the walk of this folder only; paths already
        // gathered are still read.
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            // Entries directly in the folder have depth 0, so those at depth 8 are still examined
            // but not entered.
            if (it.depth() >= kMaxDepth)
                it.disable_recursion_pending();
            if (hasSoundFontExtension(it->path()))
                paths.push_back(it->path().string());
        }
        // Directory iteration has no fixed order; sorting makes the list, and the choice among
        // duplicate paths, repeatable.
        std::sort(paths.begin(), paths.end());
        for (const std::string& path : paths) {
            std::error_code ignored;
            const std::string real = fs::canonical(path, ignored).string();
            SoundFontInfo info;
            // canonical gives an empty path on failure. The read comes last so that a file already
            // listed is not opened again.
            if (real.empty() || seen.count(real) != 0 || !readSoundFontInfo(path, info))
                continue;
            seen.insert(real);
            fonts.push_back(std::move(info));
        }
    }
    return fonts;
}

// Equal strings match even when no such file exists. Otherwise the file system compares
// identities, so a link equals its target, and an error counts as different.
bool sameSoundFontFile(const std::string& a, const std::string& b) {
    if (a == b)
        return true;
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

// The system folders come first, so findSoundFonts prefers their path to a user's link to the same
// file. With no usable variable and no home, they are the only ones.
std::vector<std::string> soundFontFolders(const std::string& xdgDataHome, const std::string& home) {
    std::vector<std::string> folders = {"/usr/share/sounds/sf2", "/usr/share/soundfonts"};
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/')
        folders.push_back(xdgDataHome + "/soundfonts");
    else if (!home.empty())
        folders.push_back(home + "/.local/share/soundfonts");
    return folders;
}

// The pointer is stored without taking ownership, so the backend must outlive its use here; null
// uninstalls it.
void installSoundFontBackend(SoundFontBackend* backend) {
    installed() = backend;
}

std::vector<SoundFontInfo> listSoundFonts() {
    return installed() ? installed()->list() : std::vector<SoundFontInfo>{};
}

std::string playingSoundFont() {
    return installed() ? installed()->playing() : std::string{};
}

std::string pendingSoundFont() {
    return installed() ? installed()->pending() : std::string{};
}

void requestSoundFont(const std::string& path, const std::vector<int>& programs) {
    if (installed())
        installed()->request(path, programs);
}

// The text is cleared first, so a value from an earlier call cannot remain when there is no
// backend.
SoundFontSwitch switchSoundFont(std::string& failed) {
    failed.clear();
    return installed() ? installed()->switchNow(failed) : SoundFontSwitch::None;
}

std::string soundFontPresetName(int program) {
    return installed() ? installed()->presetName(program) : std::string{};
}

void pinSoundFontPrograms(const std::vector<int>& programs) {
    if (installed())
        installed()->pin(programs);
}

}  // namespace platform
