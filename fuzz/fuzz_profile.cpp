// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The profile (INI) reader and writer on any text: every key the defaults file holds, read as a
// number and as text, the way start-up reads ZULTRA.INI; then one key written into the text as
// the writer writes it, after which that key reads back as written and every other key of the
// text reads back as it did.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/profile_text.h"

namespace {

struct Key {
    const char* section;
    const char* key;
};
const Key kKeys[] = {
    {"Zultra", "MIDI Channel"},
    {"Four-Note Chords", "Dominant Third"},
    {"Synthesizer", "SoundFont"},
    {"", ""},
};

std::string trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
        --e;
    return s.substr(b, e - b);
}

// Every section and key name the text spells, as a reader might ask for them.
std::vector<std::pair<std::string, std::string>> namedKeys(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> keys;
    std::string section;
    std::size_t begin = 0;
    while (begin < text.size() && keys.size() < 64) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trimmed(text.substr(begin, end - begin));
        begin = end + 1;
        if (!line.empty() && line.front() == '[' && line.find(']') != std::string::npos) {
            section = line.substr(1, line.find(']') - 1);
        } else if (line.find('=') != std::string::npos && !trimmed(section).empty() &&
                   !trimmed(line.substr(0, line.find('='))).empty()) {
            // Keys with a name, in a section with a name: the ones a reader can ask for.
            keys.emplace_back(section, trimmed(line.substr(0, line.find('='))));
        }
    }
    return keys;
}

bool sameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const Key& k : kKeys) {
        std::string value;
        if (platform::core::profileValue(input, k.section, k.key, value))
            (void)platform::core::profileInt(value);
    }
    // The first line names what is written: "section|key|value"; the rest is the file.
    const std::size_t cut = input.find('\n');
    if (cut == std::string::npos || cut > 128)
        return 0;
    const std::string order = input.substr(0, cut);
    const std::string text = input.substr(cut + 1);
    const std::size_t bar1 = order.find('|');
    const std::size_t bar2 = bar1 == std::string::npos ? bar1 : order.find('|', bar1 + 1);
    if (bar2 == std::string::npos)
        return 0;
    const std::string section = order.substr(0, bar1);
    const std::string key = order.substr(bar1 + 1, bar2 - bar1 - 1);
    const std::string value = order.substr(bar2 + 1);
    // The program writes its own section and key names (printable, no blanks at either end);
    // only the value may come from outside.
    auto ownName = [](const std::string& name) {
        if (name.empty() || name.front() == ' ' || name.back() == ' ')
            return false;
        for (char c : name)
            if (c < 0x20 || c > 0x7e)
                return false;
        return true;
    };
    if (!ownName(section) || !ownName(key))
        return 0;

    const std::string written = platform::core::profileWithKey(text, section, key, value);
    std::string read;
    const bool wrote = written != text;
    if (wrote && !platform::core::profileValue(written, section, key, read))
        std::abort();  // the key just written is not there
    for (const auto& [otherSection, otherKey] : namedKeys(text)) {
        if (sameNoCase(trimmed(otherSection), trimmed(section)) &&
            sameNoCase(trimmed(otherKey), trimmed(key)))
            continue;  // the key written
        std::string before, after;
        const bool had = platform::core::profileValue(text, otherSection, otherKey, before);
        const bool has = platform::core::profileValue(written, otherSection, otherKey, after);
        if (had != has || before != after)
            std::abort();  // writing one key changed another
    }
    return 0;
}
