// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/device_names.h"

#include <set>

#include "platform/midi.h"

namespace platform::sound {

// Plain string work that makes system port names fit for devices, with lengths counted in bytes,
// not characters. uniqueNames() cuts through cutName() but does not call withoutAlsaAddress(), so
// a caller that wants the numbers gone strips them first.
std::string cutName(const std::string& name, std::size_t limit) {
    if (name.size() <= limit)
        return name;
    // name[end] is the first byte dropped; the early return above keeps that index inside the
    // string.
    std::size_t end = limit;
    // Step back over continuation bytes so that the cut lands on the start of a character.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

// Scans backwards, so "Synth 20:0" gives "Synth" while "Synth 2" comes back whole.
std::string withoutAlsaAddress(const std::string& systemName) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t end = systemName.size();
    std::size_t i = end;
    while (i > 0 && isDigit(systemName[i - 1]))
        --i;
    if (i == end || i == 0 || systemName[i - 1] != ':')
        return systemName;
    --i;
    const std::size_t colon = i;
    while (i > 0 && isDigit(systemName[i - 1]))
        --i;
    // i < 2 keeps a name that is nothing but an address, such as " 20:0", from becoming empty.
    if (i == colon || i < 2 || systemName[i - 1] != ' ')
        return systemName;
    return systemName.substr(0, i - 1);
}

std::vector<std::string> uniqueNames(const std::vector<std::string>& systemNames,
                                     const std::vector<std::string>& taken) {
    constexpr std::size_t limit = kMaxPnameLen - 1;
    std::set<std::string> used(taken.begin(), taken.end());
    std::vector<std::string> names;
    names.reserve(systemNames.size());
    for (const std::string& systemName : systemNames) {
        std::string name = cutName(systemName, limit);
        for (int n = 2; used.count(name) != 0; ++n) {
            const std::string suffix = " " + std::to_string(n);
            // Cuts systemName afresh, so suffixes never pile up: " 2" leaves 29 bytes for the
            // stem, " 10" leaves 28.
            name = cutName(systemName, limit - suffix.size()) + suffix;
        }
        used.insert(name);
        names.push_back(name);
    }
    return names;
}

}  // namespace platform::sound
