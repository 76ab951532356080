#include "platform/sound/device_names.h"

#include <set>

#include "platform/midi.h"

namespace platform::sound {

std::string cutName(const std::string& name, std::size_t limit) {
    if (name.size() <= limit) return name;
    std::size_t end = limit;
    // Step back over continuation bytes so that the cut lands on the start of a character.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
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
            name = cutName(systemName, limit - suffix.size()) + suffix;
        }
        used.insert(name);
        names.push_back(name);
    }
    return names;
}

}  // namespace platform::sound
