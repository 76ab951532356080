#include "platform/sound/built_in_synth.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>
#include <jack/jack.h>
#include <omp.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/posix/files.h"
#include "platform/profile.h"
#include "platform/program_files.h"

namespace platform::sound {

namespace {

constexpr const char* kDefaultsFile = "ZULTRA.INI";
constexpr const char* kSection = "Synthesizer";
constexpr std::size_t kPathSize = 4096;
// Far above any General MIDI SoundFont; a name that leads to more is not one.
constexpr std::uint64_t kMaxSoundFontBytes = std::uint64_t{2} << 30;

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

// A SoundFont whose instruments make no sound (sample headers that point past the data load
// and play silence) is no better than none: a short test note must be heard.
// A test note rendered offline from the font, on a synthesiser of its own: the program's one
// may already be feeding a sound card while its SoundFont loads, and the note must not be heard.
// False when the font plays silence (sample headers that point past its data load and then
// render nothing).
bool soundsAtAll(fluid_settings_t* settings, const std::string& font) {
    constexpr int kFrames = 4800;
    fluid_synth_t* probe = new_fluid_synth(settings);
    if (!probe)
        return false;
    float peak = 0.0f;
    if (fluid_synth_sfload(probe, font.c_str(), 1) != FLUID_FAILED) {
        // Without the effects, so that only the note itself is measured.
        fluid_synth_reverb_on(probe, -1, 0);
        fluid_synth_chorus_on(probe, -1, 0);
        std::vector<float> left(kFrames), right(kFrames);
        fluid_synth_program_change(probe, 0, 0);
        fluid_synth_noteon(probe, 0, 60, 100);
        fluid_synth_write_float(probe, kFrames, left.data(), 0, 1, right.data(), 0, 1);
        for (int i = 0; i < kFrames; ++i)
            peak = std::max({peak, std::abs(left[static_cast<std::size_t>(i)]),
                             std::abs(right[static_cast<std::size_t>(i)])});
    }
    delete_fluid_synth(probe);
    return peak > 0.001f;  // -60 dBFS
}
void quietJack(const char*) {}
// ALSA's handler is variadic; nothing of it is read.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

bool readable(const std::string& path) {
    return !path.empty() && access(path.c_str(), R_OK) == 0;
}

}  // namespace

void silenceSoundLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, level == FLUID_ERR ? fluidError : quietFluid, nullptr);
        jack_set_error_function(quietJack);
        jack_set_info_function(quietJack);
        snd_lib_error_set_handler(quietAlsa);
        // A MIDI port or the synthesiser looking for JACK must not start a server of its own.
        setenv("JACK_NO_START_SERVER", "1", 1);
    });
}

SynthSettings readSynthSettings() {
    SynthSettings s;
    s.soundFont = getPrivateProfileString(kSection, "SoundFont", "", kPathSize, kDefaultsFile);
    s.audioDriver = getPrivateProfileString(kSection, "AudioDriver", "", kPathSize, kDefaultsFile);
    s.audioFile = getPrivateProfileString(kSection, "AudioFile", "", kPathSize, kDefaultsFile);
    return s;
}

std::string defaultSoundFont() {
    static const char* const candidates[] = {
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    };
    for (const char* path : candidates)
        if (readable(path))
            return path;
    return {};
}

const std::vector<std::string>& fallbackAudioDrivers() {
    static const std::vector<std::string> drivers = {"pipewire", "pulseaudio", "alsa", "jack"};
    return drivers;
}

BuiltInSynth::BuiltInSynth() {
    silenceSoundLibraries();
}

BuiltInSynth::~BuiltInSynth() {
    close();
}

void BuiltInSynth::close() {
    // The driver pulls samples from the synthesiser on its own thread: it goes first.
    if (audio_)
        delete_fluid_audio_driver(audio_);
    if (synth_)
        delete_fluid_synth(synth_);
    if (settings_)
        delete_fluid_settings(settings_);
    audio_ = nullptr;
    synth_ = nullptr;
    settings_ = nullptr;
    driver_.clear();
    soundFont_.clear();
    rejectedSoundFont_.clear();
}

bool BuiltInSynth::createSynth(double sampleRate, const std::string& audioFile) {
    close();
    settings_ = new_fluid_settings();
    if (!settings_)
        return false;
    fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings_, "audio.period-size", kPeriodFrames);
    fluid_settings_setint(settings_, "audio.periods", kPeriods);
    fluid_settings_setstr(settings_, "audio.jack.id", "Zultra");
    fluid_settings_setint(settings_, "audio.jack.autoconnect", 1);
    if (!audioFile.empty())
        fluid_settings_setstr(settings_, "audio.file.name", audioFile.c_str());

    synth_ = new_fluid_synth(settings_);
    if (!synth_) {
        close();
        return false;
    }
    double rate = sampleRate;
    fluid_settings_getnum(settings_, "synth.sample-rate", &rate);
    sampleRate_ = rate;
    periodFrames_ = kPeriodFrames;
    periods_ = kPeriods;
    return true;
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
        // Checked first: a FIFO or a device would block or never end the library's reading, and
        // the loaders of other formats complain on stderr about what they reject.
        // Only a SoundFont the user named is tried with a test note: the system's own is a
        // packaged General MIDI font, and loading it a second time would slow every start.
        if (posix::readRegularFile(font, kMaxSoundFontBytes, nullptr) != FileCheck::Ok ||
            !fluid_is_soundfont(font.c_str()) ||
            (font != fallback && !soundsAtAll(settings_, font)))
            continue;
        if (fluid_synth_sfload(synth_, font.c_str(), 1) == FLUID_FAILED)
            continue;
        soundFont_ = font;
        break;
    }
    if (!soundFont.empty() && soundFont_ != soundFont)
        rejectedSoundFont_ = soundFont;
    return !soundFont_.empty();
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

MmResult BuiltInSynth::open(const SynthSettings& settings) {
    if (!createSynth(kSampleRate, settings.audioFile))
        return MMSYSERR_ERROR;
    // Reading the samples and connecting to a sound server each take tens of milliseconds, and
    // the synthesiser's calls may come from any thread: the SoundFont loads while the drivers
    // are tried. Until it is in, the driver plays silence, and nobody can play a note before
    // open() returns.
    bool fontLoaded = false;
    std::thread loader(
        [this, &settings, &fontLoaded] { fontLoaded = loadSoundFont(settings.soundFont); });
    const bool started = startFirstDriver(settings);
    loader.join();
    if (fontLoaded && started)
        return MMSYSERR_NOERROR;
    close();
    return MMSYSERR_ERROR;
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

MmResult BuiltInSynth::openOffline(const std::string& soundFont, double sampleRate) {
    if (createSynth(sampleRate, {}) && loadSoundFont(soundFont))
        return MMSYSERR_NOERROR;
    close();
    return MMSYSERR_ERROR;
}

MmResult BuiltInSynth::send(std::uint32_t message) {
    if (!synth_)
        return MMSYSERR_INVALHANDLE;
    const int status = static_cast<int>(message & 0xFF);
    const int d1 = static_cast<int>((message >> 8) & 0x7F);
    const int d2 = static_cast<int>((message >> 16) & 0x7F);
    if (status < 0x80 || status == 0xF0 || status == 0xF7)
        return MMSYSERR_ERROR;
    if (status >= 0xF0) {
        if (status == 0xFF)
            fluid_synth_system_reset(synth_);
        return MMSYSERR_NOERROR;  // clock, song position and the like mean nothing to a synth
    }
    // FluidSynth answers FLUID_FAILED for harmless cases (a Note-Off of a note that has ended),
    // so a well-formed message counts as delivered.
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
        case 0x80:
            fluid_synth_noteoff(synth_, channel, d1);
            break;
        case 0x90:
            if (d2 == 0)
                fluid_synth_noteoff(synth_, channel, d1);
            else
                fluid_synth_noteon(synth_, channel, d1, d2);
            break;
        case 0xA0:
            fluid_synth_key_pressure(synth_, channel, d1, d2);
            break;
        case 0xB0:
            fluid_synth_cc(synth_, channel, d1, d2);
            break;
        case 0xC0:
            fluid_synth_program_change(synth_, channel, d1);
            break;
        case 0xD0:
            fluid_synth_channel_pressure(synth_, channel, d1);
            break;
        case 0xE0:
            fluid_synth_pitch_bend(synth_, channel, d1 | (d2 << 7));
            break;
        default:
            break;
    }
    return MMSYSERR_NOERROR;
}

std::vector<float> BuiltInSynth::render(int frames) {
    if (!synth_ || audio_ || frames <= 0)
        return {};
    const auto n = static_cast<std::size_t>(frames);
    std::vector<float> left(n), right(n), mono(n);
    fluid_synth_write_float(synth_, frames, left.data(), 0, 1, right.data(), 0, 1);
    for (std::size_t i = 0; i < n; ++i)
        mono[i] = 0.5f * (left[i] + right[i]);
    return mono;
}

}  // namespace platform::sound
