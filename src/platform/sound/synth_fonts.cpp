// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The synthesiser's SoundFonts: the one chosen at opening and loaded on a worker, another loaded
// beside it on a synthesiser of its own and taken over between drills, preset names and pins.
#include <fluidsynth.h>
#include <malloc.h>
#include <omp.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/posix/files.h"
#include "platform/sound/built_in_synth.h"

namespace platform::sound {

namespace {

// Far above any General MIDI SoundFont; a name that leads to more is not one.
constexpr std::uint64_t kMaxSoundFontBytes = std::uint64_t{2} << 30;

// The loudest sample of a short test note on channel 0's first program, on a synthesiser that
// plays nothing else; the note is silenced again before this returns.
float testNotePeak(fluid_synth_t* synth) {
    constexpr int kFrames = 4800;
    fluid_synth_reverb_on(synth, -1, 0);
    fluid_synth_chorus_on(synth, -1, 0);
    std::vector<float> left(kFrames), right(kFrames);
    fluid_synth_program_change(synth, 0, 0);
    fluid_synth_noteon(synth, 0, 60, 100);
    fluid_synth_write_float(synth, kFrames, left.data(), 0, 1, right.data(), 0, 1);
    float peak = 0.0f;
    for (int i = 0; i < kFrames; ++i)
        peak = std::max({peak, std::abs(left[static_cast<std::size_t>(i)]),
                         std::abs(right[static_cast<std::size_t>(i)])});
    fluid_synth_all_sounds_off(synth, -1);
    // The voices end at the next rendering; until then they hold the font's samples.
    fluid_synth_write_float(synth, 64, left.data(), 0, 1, right.data(), 0, 1);
    return peak;
}

bool readable(const std::string& path) {
    return !path.empty() && access(path.c_str(), R_OK) == 0;
}

std::uint32_t littleEndian32(const unsigned char* b) {
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// Bank 0's preset names from the font's preset headers, found by seeking past the samples: a
// few reads of a file that FluidSynth takes tens of milliseconds to load. Empty names for what
// is not found; the file has passed fluid_is_soundfont.
std::array<std::string, 128> readPresetNames(const std::string& path) {
    std::array<std::string, 128> names;
    std::ifstream in(path, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return names;
    const std::uint64_t riffEnd = std::uint64_t{8} + littleEndian32(header + 4);
    std::uint64_t at = 12;
    while (at + 12 <= riffEnd) {
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(header), sizeof header))
            return names;
        const std::uint64_t size = littleEndian32(header + 4);
        if (std::memcmp(header, "LIST", 4) == 0 && std::memcmp(header + 8, "pdta", 4) == 0) {
            std::uint64_t sub = at + 12;
            const std::uint64_t end = at + 8 + size;
            while (sub + 8 <= end) {
                in.seekg(static_cast<std::streamoff>(sub));
                if (!in.read(reinterpret_cast<char*>(header), 8))
                    return names;
                const std::uint64_t length = littleEndian32(header + 4);
                if (std::memcmp(header, "phdr", 4) == 0) {
                    constexpr std::size_t kRecord = 38;  // name[20], preset, bank, ...
                    // The last record only ends the list.
                    for (std::uint64_t n = 0; n + 1 < length / kRecord && n < 65536; ++n) {
                        unsigned char record[kRecord];
                        if (!in.read(reinterpret_cast<char*>(record), kRecord))
                            return names;
                        const int preset = record[20] | record[21] << 8;
                        const int bank = record[22] | record[23] << 8;
                        if (bank == 0 && preset < 128 &&
                            names[static_cast<std::size_t>(preset)].empty())
                            names[static_cast<std::size_t>(preset)] =
                                std::string(reinterpret_cast<const char*>(record),
                                            strnlen(reinterpret_cast<const char*>(record), 20));
                    }
                    return names;
                }
                sub += 8 + length + (length & 1);
            }
            return names;
        }
        at += 8 + size + (size & 1);
    }
    return names;
}

// Parsing a font allocates and frees many small blocks on the loading thread, whose malloc arena
// keeps the freed pages: about 2 MB with FluidR3_GM and 2.7 MB with TimGM6mb, for as long as
// the program runs. Called on that thread once the font's tables are built.
void releaseFreedMemory() {
    malloc_trim(0);
}

}  // namespace

std::string defaultSoundFont(const std::string& folder) {
    static const char* const candidates[] = {"default-GM.sf2", "TimGM6mb.sf2", "FluidR3_GM.sf2"};
    for (const char* name : candidates) {
        const std::string path = folder + "/" + name;
        if (readable(path))
            return path;
    }
    return {};
}

// A SoundFont loaded on a synthesiser of its own, to be moved over to the one that plays.
struct BuiltInSynth::Loaded {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_sfont_t* font = nullptr;  // owned by `synth` until it moves
    ~Loaded() {
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }
};

namespace {

// On a worker: everything that reads the file, so that the synthesiser that plays never waits
// for it. Null when the file cannot be used.
std::shared_ptr<BuiltInSynth::Loaded> loadBeside(const std::string& path,
                                                 const std::vector<int>& programs) {
    omp_set_num_threads(1);
    if (posix::readRegularFile(path, kMaxSoundFontBytes, nullptr) != FileCheck::Ok ||
        !fluid_is_soundfont(path.c_str()))
        return nullptr;
    auto loaded = std::make_shared<BuiltInSynth::Loaded>();
    // This synthesiser only loads the font, plays its test note and then lends the font its
    // loader for as long as the font plays: with the playing one's 256 voices, reverb and chorus
    // it would take 3.8 MB, with 16 voices and neither 1.2 MB.
    loaded->settings = new_fluid_settings();
    if (!loaded->settings)
        return nullptr;
    fluid_settings_setint(loaded->settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(loaded->settings, "synth.polyphony", 16);
    fluid_settings_setint(loaded->settings, "synth.reverb.active", 0);
    fluid_settings_setint(loaded->settings, "synth.chorus.active", 0);
    loaded->synth = new_fluid_synth(loaded->settings);
    if (!loaded->synth)
        return nullptr;
    const int id = fluid_synth_sfload(loaded->synth, path.c_str(), 0);
    if (id == FLUID_FAILED)
        return nullptr;
    // Pinned before the test note, so that a drill's piano is read once.
    for (int program : programs)
        fluid_synth_pin_preset(loaded->synth, id, 0, program & 0x7F);
    if (testNotePeak(loaded->synth) <= 0.001f)  // -60 dBFS
        return nullptr;
    // The test note's preset would hold its samples until the font moves over.
    fluid_synth_unset_program(loaded->synth, 0);
    releaseFreedMemory();
    loaded->font = fluid_synth_get_sfont_by_id(loaded->synth, id);
    return loaded->font ? loaded : nullptr;
}

}  // namespace

void BuiltInSynth::beginSoundFont(const std::string& path, const std::vector<int>& programs) {
    awaitFont();
    if (!synth_)
        return;
    if (loading_.valid())
        abandoned_.push_back(std::move(loading_));
    std::error_code ignored;
    if (path == soundFont_ || std::filesystem::equivalent(path, soundFont_, ignored)) {
        pending_.clear();
        return;
    }
    pending_ = path;
    loading_ = std::async(std::launch::async, loadBeside, path, programs);
}

SoundFontSwitch BuiltInSynth::takeOverSoundFont(std::string& failed) {
    if (fontLoading())
        return pending_.empty() ? SoundFontSwitch::None : SoundFontSwitch::Loading;
    abandoned_.erase(std::remove_if(abandoned_.begin(), abandoned_.end(),
                                    [](const auto& f) {
                                        return f.wait_for(std::chrono::seconds(0)) ==
                                               std::future_status::ready;
                                    }),
                     abandoned_.end());
    if (pending_.empty() || !loading_.valid())
        return SoundFontSwitch::None;
    if (loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return SoundFontSwitch::Loading;
    std::shared_ptr<Loaded> loaded = loading_.get();
    const std::string path = pending_;
    pending_.clear();
    if (!loaded || !synth_) {
        failed = path;
        return SoundFontSwitch::Failed;
    }
    fluid_synth_remove_sfont(loaded->synth, loaded->font);
    // Adding a font gives every channel that holds a preset the new font's one, whose samples
    // it reads there and then, on this thread (the piano and the drum kit of FluidR3_GM are
    // 18 MB); a channel without a preset stays without. Each channel takes the new font's
    // preset when it next plays; the old font goes once its last voice has ended.
    unsetPrograms();
    const int id = fluid_synth_add_sfont(synth_, loaded->font);
    if (id == FLUID_FAILED) {
        fluid_synth_add_sfont(loaded->synth, loaded->font);  // freed with its synthesiser
        failed = path;
        return SoundFontSwitch::Failed;
    }
    loaded->font = nullptr;
    if (fontId_ >= 0)
        fluid_synth_sfunload(synth_, fontId_, 0);
    fontId_ = id;
    pinned_.clear();
    // The font replaced and the synthesiser that loaded it go here. They were built on a loading
    // worker, in that thread's malloc arena, and are freed into it from this thread: the trim
    // hands the arena's free pages back.
    keeper_ = std::move(loaded);
    releaseFreedMemory();
    // FluidSynth frees a font whose samples still sound later, from a timer of its own; a drill
    // started after that trims once more.
    switchedAt_ = std::chrono::steady_clock::now();
    soundFont_ = path;
    rejectedSoundFont_.clear();
    return SoundFontSwitch::Switched;
}

std::string BuiltInSynth::presetName(int program) const {
    if (!synth_ || program < 0 || program > 127)
        return {};
    if (fontLoading())
        return expectedNames_[static_cast<std::size_t>(program)];
    if (fontId_ < 0)
        return {};
    fluid_sfont_t* font = fluid_synth_get_sfont_by_id(synth_, fontId_);
    fluid_preset_t* preset = font ? fluid_sfont_get_preset(font, 0, program) : nullptr;
    const char* name = preset ? fluid_preset_get_name(preset) : nullptr;
    return name ? name : "";
}

void BuiltInSynth::pinPrograms(const std::vector<int>& programs) {
    awaitFont();
    if (!synth_ || fontId_ < 0)
        return;
    // Its timer tries every 100 ms; a second is well past the last voice of a drill's end.
    if (switchedAt_ && std::chrono::steady_clock::now() - *switchedAt_ > std::chrono::seconds(1)) {
        releaseFreedMemory();
        switchedAt_.reset();
    }
    for (int program : pinned_)
        if (std::find(programs.begin(), programs.end(), program) == programs.end())
            fluid_synth_unpin_preset(synth_, fontId_, 0, program);
    for (int program : programs)
        if (std::find(pinned_.begin(), pinned_.end(), program) == pinned_.end())
            fluid_synth_pin_preset(synth_, fontId_, 0, program & 0x7F);
    pinned_ = programs;
}

bool BuiltInSynth::loadSoundFont(const std::string& soundFont) {
    // FluidSynth reads the samples with an OpenMP team of one thread per core. For a General
    // MIDI font of a few megabytes, making the team costs more than it saves (about 15 ms on one
    // thread against 50 to 85 ms with fifteen, measured at start-up), and the team then spins on
    // every core for a while. The setting holds for the calling thread only.
    omp_set_num_threads(1);
    std::vector<std::string> fonts;
    if (!soundFont.empty())
        fonts.push_back(soundFont);
    // A configured SoundFont that will not load is not worth going without sound for.
    std::string fallback = defaultSoundFont();
    if (!fallback.empty() && fallback != soundFont)
        fonts.push_back(fallback);
    for (const std::string& font : fonts) {
        std::error_code ignored;
        // The system's own font is a packaged General MIDI font, loaded straight away; one the
        // user named is tried with a test note on a synthesiser of its own first (the program's
        // one may already be feeding a sound card), and then moves over, so that it is read once.
        if (font == fallback || std::filesystem::equivalent(font, fallback, ignored)) {
            // Checked first: a FIFO or a device would block or never end the library's reading,
            // and the loaders of other formats complain on stderr about what they reject.
            if (posix::readRegularFile(font, kMaxSoundFontBytes, nullptr) != FileCheck::Ok ||
                !fluid_is_soundfont(font.c_str()))
                continue;
            // Without selecting a preset on every channel: that would read the samples of the
            // first program and the drum kit sixteen channels' worth before anything is played.
            const int id = fluid_synth_sfload(synth_, font.c_str(), 0);
            if (id == FLUID_FAILED)
                continue;
            releaseFreedMemory();
            fontId_ = id;
        } else {
            std::shared_ptr<Loaded> loaded = loadBeside(font, {});
            if (!loaded)
                continue;
            fluid_synth_remove_sfont(loaded->synth, loaded->font);
            // As at a switch: with no preset on any channel, adding the font reads no samples
            // (a new synthesiser's channels hold program 0, so the piano and the drum kit, 16 MB
            // of FluidR3_GM, would be read and dropped again).
            unsetPrograms();
            const int id = fluid_synth_add_sfont(synth_, loaded->font);
            if (id == FLUID_FAILED) {
                fluid_synth_add_sfont(loaded->synth, loaded->font);
                continue;
            }
            loaded->font = nullptr;
            fontId_ = id;
            keeper_ = std::move(loaded);
        }
        soundFont_ = font;
        break;
    }
    if (!soundFont.empty() && soundFont_ != soundFont)
        rejectedSoundFont_ = soundFont;
    return !soundFont_.empty();
}

// The font that loadSoundFont() is going to load, found by the checks that read only a file's
// first bytes, and its preset names; from here on messages wait for startLoading()'s worker.
bool BuiltInSynth::chooseFont(const std::string& soundFont) {
    std::vector<std::string> fonts;
    if (!soundFont.empty())
        fonts.push_back(soundFont);
    const std::string fallback = defaultSoundFont();
    if (!fallback.empty() && fallback != soundFont)
        fonts.push_back(fallback);
    for (const std::string& font : fonts) {
        if (posix::readRegularFile(font, kMaxSoundFontBytes, nullptr) == FileCheck::Ok &&
            fluid_is_soundfont(font.c_str())) {
            expected_ = font;
            break;
        }
    }
    if (expected_.empty())
        return false;
    if (!soundFont.empty() && expected_ != soundFont)
        expectedRejected_ = soundFont;
    expectedNames_ = readPresetNames(expected_);
    fontReady_.store(false, std::memory_order_release);
    return true;
}

void BuiltInSynth::startLoading(const std::string& soundFont) {
    fontLoad_ = std::async(std::launch::async, [this, soundFont] {
        loadSoundFont(soundFont);
        // What was sent meanwhile plays now, before anything sent after it: send() queues for
        // as long as the flag is down, and the flag goes up under the same lock.
        std::lock_guard<std::mutex> lock(earlyMutex_);
        for (std::uint32_t message : early_)
            play(static_cast<int>(message & 0xFF), static_cast<int>((message >> 8) & 0x7F),
                 static_cast<int>((message >> 16) & 0x7F));
        early_.clear();
        early_.shrink_to_fit();
        fontReady_.store(true, std::memory_order_release);
    });
}

}  // namespace platform::sound
