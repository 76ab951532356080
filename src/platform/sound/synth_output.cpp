// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The synthesiser's audio output and the sound libraries' set-up: the environment and messages
// of FluidSynth, libjack and ALSA, the [Synthesizer] settings, and the drivers tried in order.
#include <alsa/asoundlib.h>
#include <fluidsynth.h>
#include <jack/jack.h>
#include <malloc.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "platform/program_files.h"
#include "platform/sound/built_in_synth.h"

namespace platform::sound {

namespace {

constexpr const char* kDefaultsFile = "ZULTRA.INI";
constexpr const char* kSection = "Synthesizer";
constexpr const char* kPulseMediaRole = "music";
constexpr std::size_t kPathSize = 4096;

void quietFluid(int, const char*, void*) {}

// The audio file the file driver writes, for the one notice when it can be written no more. Set
// before the driver's thread starts and read only by it.
std::string g_audioFile;
std::atomic<bool> g_audioFileFailed{false};

// FluidSynth's errors stay quiet but one: its file driver stops writing when the disk is full,
// and that is said once.
void fluidError(int, const char* message, void*) {
    if (message && std::strncmp(message, "Audio file write error", 22) == 0 &&
        !g_audioFileFailed.exchange(true)) {
        std::fprintf(stderr,
                     "zultra: the audio file %s cannot be written any more (is the disk full?); "
                     "the synthesiser goes on without it.\n",
                     g_audioFile.c_str());
    }
}

// What the file driver may write over: nothing, an empty file, or a WAV file as it writes them.
// Anything else (the defaults file, a document, a device) is left alone.
bool mayWriteAudioFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISREG(info.st_mode))
        return false;
    if (info.st_size == 0)
        return true;
    char header[12] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(header, sizeof header) && std::memcmp(header, "RIFF", 4) == 0 &&
           std::memcmp(header + 8, "WAVE", 4) == 0;
}

void quietJack(const char*) {}

// ALSA's handler is variadic; nothing of it is read.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void prepareSoundEnvironment() {
    static std::once_flag once;
    std::call_once(once, [] {
        // A MIDI port or the synthesiser looking for JACK must not start a server of its own.
        setenv("JACK_NO_START_SERVER", "1", 1);
        // What FluidSynth's PulseAudio driver would set on opening (its audio.pulseaudio.
        // media-role, "music" by default), set here instead: the driver opens on a worker while
        // the desktop's libraries read the environment on the main thread. createSynth() tells
        // the driver to leave the environment alone.
        setenv("PULSE_PROP_media.role", kPulseMediaRole, 1);
        // A font's samples and tables are large blocks. glibc raises its mmap threshold to the
        // size of each mapped block freed (and its trim threshold to twice that), after which
        // such blocks come from the arenas and stay there when freed: repeated font switches rose
        // from 21 MB to 31-38 MB anonymous with TimGM6mb. Set, the thresholds stay at glibc's
        // defaults: large blocks are mapped and go back on free. Set after the desktop's start
        // (which frees large blocks) they came too late: 26 MB after ten switches, not 21.5.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    });
}

void silenceSoundLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        prepareSoundEnvironment();
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, level == FLUID_ERR ? fluidError : quietFluid, nullptr);
        jack_set_error_function(quietJack);
        jack_set_info_function(quietJack);
        snd_lib_error_set_handler(quietAlsa);
    });
}

SynthSettings readSynthSettings() {
    SynthSettings s;
    s.soundFont = getPrivateProfileString(kSection, "SoundFont", "", kPathSize, kDefaultsFile);
    s.audioDriver = getPrivateProfileString(kSection, "AudioDriver", "", kPathSize, kDefaultsFile);
    s.audioFile = getPrivateProfileString(kSection, "AudioFile", "", kPathSize, kDefaultsFile);
    return s;
}

const std::vector<std::string>& fallbackAudioDrivers() {
    static const std::vector<std::string> drivers = {"pipewire", "pulseaudio", "alsa", "jack"};
    return drivers;
}

bool BuiltInSynth::startDriver(const std::string& driver, const std::string& audioFile) {
    // The file driver with no file named would write into whatever the current folder is.
    if (driver == "file" && audioFile.empty())
        return false;
    if (driver == "file") {
        if (!mayWriteAudioFile(audioFile)) {
            std::fprintf(stderr,
                         "zultra: the audio file %s is not a WAV file of this program; it is left "
                         "as it is and the sound goes to another output.\n",
                         audioFile.c_str());
            return false;
        }
        // Always a WAV file, so that the next run knows the file for its own.
        fluid_settings_setstr(settings_, "audio.file.type", "wav");
        g_audioFile = audioFile;
        g_audioFileFailed = false;
    }
    if (fluid_settings_setstr(settings_, "audio.driver", driver.c_str()) != FLUID_OK)
        return false;
    audio_ = new_fluid_audio_driver(settings_, synth_);
    if (!audio_)
        return false;
    driver_ = driver;
    int period = kPeriodFrames;
    int count = kPeriods;
    fluid_settings_getint(settings_, "audio.period-size", &period);
    fluid_settings_getint(settings_, "audio.periods", &count);
    periodFrames_ = period;
    periods_ = count;
    double rate = sampleRate_;
    fluid_settings_getnum(settings_, "synth.sample-rate", &rate);
    sampleRate_ = rate;
    return true;
}

bool BuiltInSynth::startFirstDriver(const SynthSettings& settings) {
    std::vector<std::string> offered;
    fluid_settings_foreach_option(
        settings_, "audio.driver", &offered, [](void* data, const char*, const char* option) {
            static_cast<std::vector<std::string>*>(data)->push_back(option);
        });
    std::vector<std::string> drivers;
    if (!settings.audioDriver.empty())
        drivers.push_back(settings.audioDriver);
    for (const std::string& d : fallbackAudioDrivers()) {
        if (d != settings.audioDriver &&
            std::find(offered.begin(), offered.end(), d) != offered.end())
            drivers.push_back(d);
    }
    for (const std::string& d : drivers)
        if (startDriver(d, settings.audioFile))
            return true;
    return false;
}

}  // namespace platform::sound
