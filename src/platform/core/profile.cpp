// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Private-profile (INI) files: [section] headers and key=value lines.
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/core/profile_text.h"
#include "platform/core/state.h"
#include "platform/profile.h"
#include "platform/program_files.h"
#include "platform/system.h"

namespace platform {
namespace {

using core::sameNoCase;

namespace fs = std::filesystem;

struct ProfileText {
    std::vector<std::string> lines;
    // Each line's own end, so that writing one key leaves every other line's bytes as they
    // were (a file of mixed line ends, or a value that itself ends in CR); new lines get `eol`.
    std::vector<std::string> ends;
    std::string eol = "\n";  // the first line's, for the lines the writer adds
};

std::string joined(const ProfileText& t) {
    std::string text;
    for (std::size_t i = 0; i < t.lines.size(); ++i)
        text += t.lines[i] + (i < t.ends.size() ? t.ends[i] : t.eol);
    return text;
}

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.substr(b, e - b);
}

// Atomic, so that a write on any thread is counted for the program thread's readers.
std::atomic<std::uint64_t> writes{0};

// Far above any real defaults file (the classic reader stopped at 64 kB); a larger file is
// taken for what it is, something else, and reads as missing.
constexpr std::uint64_t kMaxProfileBytes = 1024 * 1024;

ProfileText parse(std::string text) {
    ProfileText t;
    // An editor may have put a UTF-8 byte-order mark before the first section.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    std::size_t begin = 0;
    bool first = true;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        const bool last = end == std::string::npos;
        if (last)
            end = text.size();
        std::string line = text.substr(begin, end - begin);
        std::string lineEnd = "\n";
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            lineEnd = "\r\n";
            if (first)
                t.eol = "\r\n";
        }
        first = false;
        t.lines.push_back(line);
        t.ends.push_back(lineEnd);
        begin = last ? end : end + 1;
    }
    return t;
}

ProfileText load(const std::string& path) {
    std::string text;
    if (readRegularFile(path, kMaxProfileBytes, text) != FileCheck::Ok)
        return ProfileText{};
    return parse(std::move(text));
}

// "[name]" gives true and the trimmed name.
bool sectionName(const std::string& line, std::string& name) {
    std::string s = trim(line);
    if (s.size() < 2 || s.front() != '[')
        return false;
    std::size_t close = s.find(']');
    if (close == std::string::npos)
        return false;
    name = trim(s.substr(1, close - 1));
    return true;
}

bool isComment(const std::string& line) {
    std::string s = trim(line);
    return !s.empty() && s.front() == ';';
}

// "key=value" gives true with both trimmed.
bool keyValue(const std::string& line, std::string& key, std::string& value) {
    if (isComment(line))
        return false;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos)
        return false;
    key = trim(line.substr(0, eq));
    value = trim(line.substr(eq + 1));
    return true;
}

// Index of the section header, or -1.
long findSection(const ProfileText& t, const std::string& section) {
    std::string name;
    for (std::size_t i = 0; i < t.lines.size(); ++i)
        if (sectionName(t.lines[i], name) && sameNoCase(name, section))
            return static_cast<long>(i);
    return -1;
}

// The line after the last line of the section that starts at `header`.
std::size_t sectionEnd(const ProfileText& t, std::size_t header) {
    std::string name;
    std::size_t i = header + 1;
    while (i < t.lines.size() && !sectionName(t.lines[i], name))
        ++i;
    return i;
}

bool lookupIn(const ProfileText& t, const std::string& section, const std::string& key,
              std::string& value) {
    long header = findSection(t, section);
    if (header < 0)
        return false;
    std::size_t end = sectionEnd(t, static_cast<std::size_t>(header));
    std::string k, v;
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < end; ++i) {
        if (keyValue(t.lines[i], k, v) && sameNoCase(k, key)) {
            // A value in matching quotes reads without them.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            value = v;
            return true;
        }
    }
    return false;
}

bool lookup(const std::string& section, const std::string& key, const std::string& file,
            std::string& value) {
    return lookupIn(load(profilePath(file)), section, key, value);
}

// One replace of the whole file: the old one stays until the new one is completely written.
bool save(const std::string& path, const ProfileText& t) {
    return replaceFile(path, joined(t)) == ReplaceResult::Ok;
}

// A line break (or a key that would read back as something else) in what is written would
// change the file's structure: refuse it rather than let outside text add sections or keys.
bool safeToWrite(const std::string& section, const std::string& key, const std::string& value) {
    auto hasBreak = [](const std::string& s) {
        return s.find_first_of("\r\n") != std::string::npos;
    };
    if (hasBreak(section) || hasBreak(key) || hasBreak(value))
        return false;
    std::string k = trim(key), sec = trim(section);
    if (sec.empty() || sec.find(']') != std::string::npos)
        return false;
    if (k.empty() || k.find('=') != std::string::npos || k.front() == ';' || k.front() == '[')
        return false;
    return true;
}

// Creates or replaces one key in the text.
void setKey(ProfileText& t, const ProfileEntry& entry) {
    std::string line = entry.key + "=" + entry.value;
    long header = findSection(t, entry.section);
    if (header < 0) {
        t.lines.push_back("[" + entry.section + "]");
        t.lines.push_back(line);
        t.ends.resize(t.lines.size(), t.eol);
        return;
    }
    std::size_t start = static_cast<std::size_t>(header) + 1;
    std::size_t end = sectionEnd(t, static_cast<std::size_t>(header));
    std::string k, v;
    for (std::size_t i = start; i < end; ++i) {
        if (keyValue(t.lines[i], k, v) && sameNoCase(k, entry.key)) {
            t.lines[i] = line;
            return;
        }
    }
    // New keys go after the section's last non-blank line, before the blank lines that part it
    // from the next section.
    std::size_t at = end;
    while (at > start && trim(t.lines[at - 1]).empty())
        --at;
    t.lines.insert(t.lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    t.ends.insert(t.ends.begin() + static_cast<std::ptrdiff_t>(at), t.eol);
}

}  // namespace

namespace core {

bool profileValue(const std::string& text, const std::string& section, const std::string& key,
                  std::string& value) {
    return lookupIn(parse(text), section, key, value);
}

std::string profileWithKey(const std::string& text, const std::string& section,
                           const std::string& key, const std::string& value) {
    ProfileText t = parse(text);
    if (!safeToWrite(section, key, value))
        return text;
    setKey(t, ProfileEntry{section, key, value});
    return joined(t);
}

int profileInt(const std::string& value) {
    std::size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        negative = value[i++] == '-';
    // Unsigned arithmetic wraps like the classic reader instead of overflowing.
    std::uint32_t n = 0;
    while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])))
        n = n * 10u + static_cast<std::uint32_t>(value[i++] - '0');
    if (negative)
        n = 0u - n;
    return static_cast<int>(n);
}

}  // namespace core

std::string profilePath(const std::string& file) {
    fs::path p(file);
    if (p.is_absolute())
        return p.string();
    return (fs::path(configDir()) / p).string();
}

int getPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& file) {
    std::string value;
    if (!lookup(section, key, file, value))
        return defaultValue;
    return core::profileInt(value);
}

std::string getPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, std::size_t size,
                                    const std::string& file) {
    if (size == 0)
        return std::string();
    std::string value;
    if (!lookup(section, key, file, value))
        value = defaultValue;
    if (value.size() > size - 1)
        value.resize(size - 1);
    return value;
}

std::vector<ProfileValue> getPrivateProfileValues(const std::string& section,
                                                  const std::vector<std::string>& keys,
                                                  const std::string& file) {
    const ProfileText t = load(profilePath(file));
    std::vector<ProfileValue> values(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        values[i].found = lookupIn(t, section, keys[i], values[i].value);
    return values;
}

std::uint64_t profileWrites() {
    return writes.load();
}

int profileIntOf(const std::string& value) {
    return core::profileInt(value);
}

bool writePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& file) {
    return writePrivateProfileStrings({{section, key, value}}, file);
}

bool writePrivateProfileStrings(const std::vector<ProfileEntry>& entries, const std::string& file) {
    ++writes;  // counted even when refused: a reader reads again rather than miss a change
    std::string path = profilePath(file);
    ProfileText t = load(path);
    // A file that holds something but reads as nothing (unreadable, or refused by the reader) is
    // left alone: writing our keys over it would lose everything else it keeps.
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!ec && size > 0 && t.lines.empty())
        return false;
    bool allSafe = true;
    for (const ProfileEntry& entry : entries) {
        if (safeToWrite(entry.section, entry.key, entry.value))
            setKey(t, entry);
        else
            allSafe = false;
    }
    return save(path, t) && allSafe;
}

}  // namespace platform
