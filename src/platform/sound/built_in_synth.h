// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in synthesiser: FluidSynth with a General MIDI SoundFont, either playing through an
// audio driver or rendering offline into a buffer (tests and benchmarks).
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/midi.h"
#include "platform/sound_fonts.h"

// FluidSynth's own opaque types, so that its header stays out of ours.
struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_audio_driver_t;

namespace platform::sound {

// The [Synthesizer] section of ZULTRA.INI. Empty values mean "choose automatically".
struct SynthSettings {
    std::string soundFont;
    std::string audioDriver;
    std::string audioFile;  // where the "file" driver writes
};

SynthSettings readSynthSettings();

// Where Debian's General MIDI SoundFont packages put their fonts.
constexpr const char* kSystemSoundFontFolder = "/usr/share/sounds/sf2";

// The first General MIDI SoundFont that Debian's packages put in `folder`, or "": the
// alternatives link default-GM.sf2 first, then TimGM6mb, then FluidR3_GM.
std::string defaultSoundFont(const std::string& folder = kSystemSoundFontFolder);

// The drivers tried, in this order, when the configured one cannot be opened.
const std::vector<std::string>& fallbackAudioDrivers();

// Before any thread starts, once: writes into the environment what the sound libraries would
// write there when they open a device (the JACK and PulseAudio variables), since setenv() beside
// getenv() on another thread can read freed memory; and fixes malloc's thresholds so that the
// large blocks of SoundFonts go back to the system when a font goes (set before the desktop
// starts). The program's entry calls it first; silenceSoundLibraries() calls it too.
void prepareSoundEnvironment();

// Makes FluidSynth, libjack and ALSA quiet: the program reports what matters in its own words.
void silenceSoundLibraries();

class BuiltInSynth {
  public:
    static constexpr int kPeriodFrames = 256;
    static constexpr int kPeriods = 2;
    static constexpr double kSampleRate = 48000.0;

    BuiltInSynth();
    ~BuiltInSynth();
    BuiltInSynth(const BuiltInSynth&) = delete;
    BuiltInSynth& operator=(const BuiltInSynth&) = delete;

    // Plays through the configured audio driver, or the first of the others that opens. The
    // SoundFont goes on loading on a worker after this returns: messages sent meanwhile wait for
    // it in order and sound as soon as it is in. MMSYSERR_ERROR when no file is a SoundFont or no
    // audio output opens.
    MmResult open(const SynthSettings& settings);
    // The same synthesiser without any audio driver; render() drives it. The font is in when
    // this returns, unless `inBackground` asks for the loading of open().
    MmResult openOffline(const std::string& soundFont = {}, double sampleRate = kSampleRate,
                         bool inBackground = false);
    void close();
    bool isOpen() const { return synth_ != nullptr; }

    // A packed short message: status | data1 << 8 | data2 << 16. Data bytes without a status
    // byte (running status) and system-exclusive bytes are refused. Never waits for the font.
    MmResult send(std::uint32_t message);
    // Whether the SoundFont is still loading (messages are held until it is in).
    bool fontLoading() const { return !fontReady_.load(std::memory_order_acquire); }
    // Waits until the font is in (or failed to load).
    void awaitFont() const;

    // Offline only: the next `frames` samples, left and right mixed to one channel.
    std::vector<float> render(int frames);

    const std::string& driver() const { return driver_; }  // "" offline
    // While the font loads, the one being loaded.
    const std::string& soundFontPath() const { return fontLoading() ? expected_ : soundFont_; }
    // The SoundFont the settings named when it could not be used (missing, foreign, broken or
    // silent) and soundFontPath() took its place; "" otherwise. While the font loads, only a
    // named file that is no SoundFont at all is known to be one.
    const std::string& rejectedSoundFont() const {
        return fontLoading() ? expectedRejected_ : rejectedSoundFont_;
    }
    double sampleRate() const { return sampleRate_; }
    int periodFrames() const { return periodFrames_; }
    int periods() const { return periods_; }

    // Another SoundFont loads on a worker into a synthesiser of its own, with the samples of
    // `programs`, while this one goes on playing; asking for the font that plays cancels it.
    void beginSoundFont(const std::string& path, const std::vector<int>& programs);
    // The font asked for when it is still loading or has not been taken over; "" otherwise.
    const std::string& pendingSoundFont() const { return pending_; }
    // Between drills: a loaded font takes over (the one before is freed once its last note has
    // sounded); one that could not be used is dropped and named in `failed`.
    SoundFontSwitch takeOverSoundFont(std::string& failed);
    // Bank 0's `program` in the font that plays; "" when it has no such preset.
    std::string presetName(int program) const;
    // Loads and keeps these programs' samples until the next call.
    void pinPrograms(const std::vector<int>& programs);

    // A font loaded beside the one that plays (defined where it is used).
    struct Loaded;

  private:
    static constexpr int kChannels = 16;
    void selectProgram(int channel);
    void play(int status, int d1, int d2);
    bool chooseFont(const std::string& soundFont);
    void startLoading(const std::string& soundFont);
    void unsetPrograms();
    bool createSynth(double sampleRate, const std::string& audioFile);
    bool loadSoundFont(const std::string& soundFont);
    bool startFirstDriver(const SynthSettings& settings);
    bool startDriver(const std::string& driver, const std::string& audioFile);

    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_audio_driver_t* audio_ = nullptr;
    std::string driver_;
    std::string soundFont_;
    std::string rejectedSoundFont_;
    // Set before the font's worker starts and left alone by it.
    std::string expected_;
    std::string expectedRejected_;
    std::array<std::string, 128> expectedNames_;
    // The worker loading the font at opening; the messages sent until it is in, in order.
    mutable std::future<void> fontLoad_;
    std::atomic<bool> fontReady_{true};
    std::mutex earlyMutex_;
    std::vector<std::uint32_t> early_;
    int fontId_ = -1;
    std::array<bool, kChannels> selected_{};  // the channel has taken its preset
    std::array<int, kChannels> programs_{};   // the last program change of each channel
    std::vector<int> pinned_;
    std::string pending_;
    std::future<std::shared_ptr<Loaded>> loading_;
    // Loads given up for another before they ended, waited for only when the synthesiser closes.
    std::vector<std::future<std::shared_ptr<Loaded>>> abandoned_;
    // The synthesiser that loaded the font that plays, when it came by a switch: the font reads
    // its samples through that synthesiser's loader for as long as it plays.
    std::shared_ptr<Loaded> keeper_;
    // The last switch, until a drill's start after it has trimmed what it freed.
    std::optional<std::chrono::steady_clock::time_point> switchedAt_;
    double sampleRate_ = kSampleRate;
    int periodFrames_ = kPeriodFrames;
    int periods_ = kPeriods;
};

}  // namespace platform::sound
