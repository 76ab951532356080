// The profile (INI) reader on any text: every key the defaults file holds, read as a number and
// as text, the way start-up reads ZULTRA.INI.
#include <cstddef>
#include <cstdint>
#include <string>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const Key& k : kKeys) {
        std::string value;
        if (platform::core::profileValue(text, k.section, k.key, value))
            (void)platform::core::profileInt(value);
    }
    // A section and key named by the input itself, so that every spelling gets looked up.
    const std::size_t cut = text.find('\n');
    if (cut != std::string::npos && cut < 64) {
        const std::string name = text.substr(0, cut);
        std::string value;
        if (platform::core::profileValue(text, name, name, value))
            (void)platform::core::profileInt(value);
    }
    return 0;
}
