// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in synthesiser rendered offline: the right pitch, silence before a note, decay after
// it, a timbre that follows the program; and the audio driver chosen from the settings.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <thread>
#include <vector>

#include "platform/sound/built_in_synth.h"
#include "real/jack_server.h"
#include "support/posix_files.h"
#include "support/sound_font_files.h"
#include "support/temp_dir.h"

namespace {

using platform::MMSYSERR_ERROR;
using platform::MMSYSERR_NOERROR;
using platform::sound::BuiltInSynth;

// Pitch, timbre and level are measured on one known font, whatever the machine's default-GM.sf2
// points to (FluidR3_GM's piano, for one, is 20 to 30 cents sharp).
constexpr const char* kTestFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr double kRate = 48000.0;
constexpr int kChannel = 12;
constexpr double kPi = 3.14159265358979323846;

std::uint32_t shortMessage(int status, int d1, int d2 = 0) {
    return static_cast<std::uint32_t>(status | (d1 << 8) | (d2 << 16));
}
std::uint32_t noteOn(int note, int velocity = 100) {
    return shortMessage(0x90 | kChannel, note, velocity);
}
std::uint32_t noteOff(int note, int velocity = 100) {
    return shortMessage(0x80 | kChannel, note, velocity);
}
std::uint32_t programChange(int program) {
    return shortMessage(0xC0 | kChannel, program);
}

int frames(double seconds) {
    return static_cast<int>(seconds * kRate);
}

double rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

double midiFrequency(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Normalised autocorrelation; the shortest lag whose peak comes close to the best one is the
// period, so that neither the harmonics nor the sub-octave lags (2T, 3T) fool it.
double fundamental(const std::vector<float>& s, double rate) {
    const std::size_t minLag = static_cast<std::size_t>(rate / 2000.0);
    const std::size_t maxLag = static_cast<std::size_t>(rate / 50.0);
    const std::size_t n = s.size() - maxLag - 1;
    std::vector<double> r(maxLag + 2, 0.0);
    double energy = 0;
    for (std::size_t i = 0; i < n; ++i)
        energy += double(s[i]) * s[i];
    for (std::size_t lag = minLag - 1; lag <= maxLag + 1; ++lag) {
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i)
            sum += double(s[i]) * s[i + lag];
        r[lag] = sum / energy;
    }
    double best = 0;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag)
        best = std::max(best, r[lag]);
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
        if (r[lag] >= 0.85 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
            const double shift = 0.5 * (a - c) / (a - 2 * b + c);
            return rate / (double(lag) + shift);
        }
    }
    return 0;
}

// Amplitudes of the first harmonics (Goertzel under a Hann window), scaled to sum to 1.
std::vector<double> harmonicProfile(const std::vector<float>& s, double f0, int count) {
    std::vector<double> amplitudes;
    const std::size_t n = s.size();
    for (int h = 1; h <= count; ++h) {
        const double w = 2 * kPi * f0 * h / kRate;
        double re = 0, im = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(n - 1));
            re += hann * s[i] * std::cos(w * double(i));
            im -= hann * s[i] * std::sin(w * double(i));
        }
        amplitudes.push_back(std::hypot(re, im));
    }
    const double total = std::accumulate(amplitudes.begin(), amplitudes.end(), 0.0);
    for (double& a : amplitudes)
        a /= total;
    return amplitudes;
}

double profileDistance(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        d += std::abs(a[i] - b[i]);
    return d;
}

std::vector<float> slice(const std::vector<float>& s, double from, double to) {
    return {s.begin() + frames(from), s.begin() + frames(to)};
}

class OfflineSynth : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(synth.openOffline(kTestFont), MMSYSERR_NOERROR); }

    // A note of one program: `held` seconds of Note-On, then `after` seconds after Note-Off.
    std::vector<float> play(int program, int note, double held, double after) {
        EXPECT_EQ(synth.send(programChange(program)), MMSYSERR_NOERROR);
        EXPECT_EQ(synth.send(noteOn(note)), MMSYSERR_NOERROR);
        std::vector<float> out = synth.render(frames(held));
        EXPECT_EQ(synth.send(noteOff(note)), MMSYSERR_NOERROR);
        std::vector<float> tail = synth.render(frames(after));
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    }

    BuiltInSynth synth;
};

TEST(OfflineSynthDefault, UsesADebianGeneralMidiSoundFont) {
    BuiltInSynth synth;
    ASSERT_EQ(synth.openOffline(), MMSYSERR_NOERROR);
    EXPECT_EQ(synth.soundFontPath(), platform::sound::defaultSoundFont());
    EXPECT_FALSE(synth.soundFontPath().empty());
    EXPECT_EQ(synth.driver(), "");
    EXPECT_EQ(synth.sampleRate(), kRate);
}

// The chain on a folder standing in for /usr/share/sounds/sf2: the alternatives link first, then
// the small font, then the big one; a link that leads nowhere is passed over.
TEST(DefaultSoundFont, TakesTheFirstOfTheChainThatCanBeRead) {
    struct Case {
        std::vector<std::string> files;  // "name" a file, "name>target" a symbolic link
        std::string expected;            // "" for none
    };
    const std::vector<Case> cases = {
        {{"default-GM.sf2>FluidR3_GM.sf2", "TimGM6mb.sf2", "FluidR3_GM.sf2"}, "default-GM.sf2"},
        {{"TimGM6mb.sf2", "FluidR3_GM.sf2"}, "TimGM6mb.sf2"},
        {{"FluidR3_GM.sf2"}, "FluidR3_GM.sf2"},
        {{"default-GM.sf2>gone.sf2", "FluidR3_GM.sf2"}, "FluidR3_GM.sf2"},
        {{"Other.sf2", "timgm6mb.sf2"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        testsupport::TempDir folder("sf2");
        ASSERT_FALSE(folder.path().empty());
        std::string listed;
        for (const std::string& entry : c.files) {
            listed += entry + " ";
            const std::size_t arrow = entry.find('>');
            if (arrow == std::string::npos)
                realtest::writeFile(folder.file(entry), "RIFF");
            else
                ASSERT_EQ(::symlink(folder.file(entry.substr(arrow + 1)).c_str(),
                                    folder.file(entry.substr(0, arrow)).c_str()),
                          0);
        }
        EXPECT_EQ(platform::sound::defaultSoundFont(folder.path()),
                  c.expected.empty() ? "" : folder.file(c.expected))
            << listed;
    }
}

TEST_F(OfflineSynth, KeysSoundAtTheirPitch) {
    for (int key : {1, 8, 25}) {
        const int note = key + 52;
        for (int program : {0, 56, 73}) {  // piano, trumpet, flute
            SCOPED_TRACE("key " + std::to_string(key) + " program " + std::to_string(program));
            const std::vector<float> s = play(program, note, 0.6, 0.4);
            const double f = fundamental(slice(s, 0.1, 0.5), kRate);
            EXPECT_NEAR(f, midiFrequency(note), midiFrequency(note) * 0.01);
        }
    }
}

TEST_F(OfflineSynth, SilentBeforeTheNoteOnAndDecaysAfterTheNoteOff) {
    const std::vector<float> before = synth.render(frames(0.2));
    for (float v : before)
        ASSERT_LT(std::abs(v), 1e-5f);  // below -100 dB

    // An organ holds its sound for as long as the key is down: a release is the only way down.
    const std::vector<float> released = play(19, 60, 0.5, 1.5);
    BuiltInSynth other;
    ASSERT_EQ(other.openOffline(kTestFont), MMSYSERR_NOERROR);
    ASSERT_EQ(other.send(programChange(19)), MMSYSERR_NOERROR);
    ASSERT_EQ(other.send(noteOn(60)), MMSYSERR_NOERROR);
    const std::vector<float> held = other.render(frames(2.0));

    const double sounding = rms(released, frames(0.1), frames(0.4));
    EXPECT_GT(sounding, 0.01);
    EXPECT_GT(rms(held, frames(1.6), frames(1.9)), 0.5 * sounding);
    EXPECT_LT(rms(released, frames(1.6), frames(1.9)), 0.05 * sounding);
}

TEST_F(OfflineSynth, ProgramChangeChangesTheTimbre) {
    const int note = 60;
    auto profileOf = [&](int program) {
        BuiltInSynth s;
        EXPECT_EQ(s.openOffline(kTestFont), MMSYSERR_NOERROR);
        EXPECT_EQ(s.send(programChange(program)), MMSYSERR_NOERROR);
        EXPECT_EQ(s.send(noteOn(note)), MMSYSERR_NOERROR);
        const std::vector<float> out = s.render(frames(0.5));
        return harmonicProfile(slice(out, 0.1, 0.5), midiFrequency(note), 8);
    };
    const auto piano = profileOf(0);
    EXPECT_LT(profileDistance(piano, profileOf(0)), 0.02);  // the measure itself is stable
    EXPECT_GT(profileDistance(piano, profileOf(73)), 0.3);  // flute
    EXPECT_GT(profileDistance(piano, profileOf(56)), 0.3);  // trumpet
}

// At opening the font loads on a worker: what is sent before it is in waits for it and then
// sounds, all of it and in the order sent (a Note-Off before its Note-On would leave the note
// hanging, a program change after the note a piano where a flute was asked for).
TEST(SynthStart, MessagesSentWhileTheFontLoadsSoundInOrder) {
    const int note = 60;
    auto profileOf = [&](int program) {
        BuiltInSynth s;
        EXPECT_EQ(s.openOffline(kTestFont), MMSYSERR_NOERROR);
        s.send(programChange(program));
        s.send(noteOn(note));
        return harmonicProfile(slice(s.render(frames(0.5)), 0.1, 0.5), midiFrequency(note), 8);
    };
    BuiltInSynth synth;
    ASSERT_EQ(synth.openOffline(kTestFont, kRate, true), MMSYSERR_NOERROR);
    ASSERT_TRUE(synth.fontLoading());
    EXPECT_EQ(synth.soundFontPath(), kTestFont);
    EXPECT_EQ(synth.presetName(0), "Piano 1");  // from the file's preset headers meanwhile
    EXPECT_EQ(synth.presetName(73), "Flute TB");
    // A fifth left sounding would take the pitch down an octave (their common fundamental).
    for (std::uint32_t message : {programChange(73), noteOn(67), noteOff(67), noteOn(note)})
        EXPECT_EQ(synth.send(message), MMSYSERR_NOERROR);
    EXPECT_EQ(synth.send(0x45), MMSYSERR_ERROR);  // refused at once, not queued
    const bool sentWhileLoading = synth.fontLoading();
    synth.awaitFont();
    ASSERT_TRUE(sentWhileLoading);
    EXPECT_FALSE(synth.fontLoading());
    EXPECT_EQ(synth.presetName(73), "Flute TB");

    const std::vector<float> out = synth.render(frames(0.6));
    EXPECT_GT(rms(out, 0, out.size()), 0.01);
    EXPECT_NEAR(fundamental(slice(out, 0.1, 0.5), kRate), midiFrequency(note),
                midiFrequency(note) * 0.01);
    const auto heard = harmonicProfile(slice(out, 0.1, 0.5), midiFrequency(note), 8);
    const auto flute = profileOf(73);
    const auto piano = profileOf(0);
    EXPECT_LT(profileDistance(heard, flute), 0.05);
    EXPECT_GT(profileDistance(heard, piano), 0.2);
    // The messages after the font is in play straight away, as before.
    EXPECT_EQ(synth.send(noteOff(note)), MMSYSERR_NOERROR);
    synth.render(frames(2.0));
    const std::vector<float> tail = synth.render(frames(0.2));
    EXPECT_LT(rms(tail, 0, tail.size()), 0.001);
}

// A switch between drills: the new font's instrument is heard from then on (TimGM6mb with piano
// and flute exchanged, so that program 0 turns into a flute), the old one until then; a font
// that cannot be used leaves the one that plays.
TEST(SoundFontSwitch, TheNewFontsInstrumentSoundsAfterTheSwitch) {
    testsupport::TempDir dir("switch");
    const std::string swapped = dir.file("swapped.sf2");
    ASSERT_TRUE(testsupport::writeBytes(swapped, testsupport::swappedPrograms(0, 73)));
    const std::string truncated = dir.file("truncated.sf2");
    ASSERT_TRUE(testsupport::writeBytes(truncated, testsupport::truncatedSoundFont()));
    BuiltInSynth synth;
    ASSERT_EQ(synth.openOffline(kTestFont), MMSYSERR_NOERROR);
    // A program change first unless `program` is negative.
    auto profileOf = [&](int program) {
        if (program >= 0) {
            EXPECT_EQ(synth.send(programChange(program)), MMSYSERR_NOERROR);
        }
        EXPECT_EQ(synth.send(noteOn(60)), MMSYSERR_NOERROR);
        const std::vector<float> out = synth.render(frames(0.5));
        EXPECT_EQ(synth.send(noteOff(60)), MMSYSERR_NOERROR);
        synth.render(frames(1.5));
        return harmonicProfile(slice(out, 0.1, 0.5), midiFrequency(60), 8);
    };
    auto switched = [&] {
        std::string failed;
        for (int tries = 0; tries < 500; ++tries) {
            const auto result = synth.takeOverSoundFont(failed);
            if (result != platform::SoundFontSwitch::Loading)
                return result;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return platform::SoundFontSwitch::Loading;
    };
    const auto piano = profileOf(0);
    const auto flute = profileOf(73);
    ASSERT_GT(profileDistance(piano, flute), 0.3);

    synth.beginSoundFont(truncated, {0});
    EXPECT_EQ(switched(), platform::SoundFontSwitch::Failed);
    EXPECT_EQ(synth.soundFontPath(), kTestFont);
    EXPECT_LT(profileDistance(profileOf(0), piano), 0.05);

    synth.beginSoundFont(swapped, {0});
    EXPECT_EQ(synth.pendingSoundFont(), swapped);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(profileDistance(profileOf(0), piano), 0.05);  // loaded or not, not yet taken over
    EXPECT_EQ(switched(), platform::SoundFontSwitch::Switched);
    EXPECT_EQ(synth.soundFontPath(), swapped);
    EXPECT_EQ(synth.presetName(0), "Flute TB");
    // The channel keeps its program (0, the last one given) and plays it from the new font.
    EXPECT_LT(profileDistance(profileOf(-1), flute), 0.05);
    EXPECT_LT(profileDistance(profileOf(0), flute), 0.05);
    EXPECT_LT(profileDistance(profileOf(73), piano), 0.05);
}

TEST_F(OfflineSynth, UsesTheChannelAndVelocityOfEachMessage) {
    // A Note-Off on another channel leaves the note sounding; a softer note is quieter.
    ASSERT_EQ(synth.send(programChange(19)), MMSYSERR_NOERROR);
    ASSERT_EQ(synth.send(noteOn(60, 120)), MMSYSERR_NOERROR);
    const std::vector<float> loud = synth.render(frames(0.3));
    ASSERT_EQ(synth.send(shortMessage(0x80 | 3, 60, 120)), MMSYSERR_NOERROR);
    const std::vector<float> still = synth.render(frames(1.0));
    EXPECT_GT(rms(still, frames(0.7), frames(1.0)), 0.5 * rms(loud, frames(0.1), frames(0.3)));
    ASSERT_EQ(synth.send(noteOff(60)), MMSYSERR_NOERROR);
    synth.render(frames(2.0));

    ASSERT_EQ(synth.send(noteOn(60, 30)), MMSYSERR_NOERROR);
    const std::vector<float> soft = synth.render(frames(0.3));
    EXPECT_LT(rms(soft, frames(0.1), frames(0.3)), 0.6 * rms(loud, frames(0.1), frames(0.3)));
}

TEST_F(OfflineSynth, RefusesWhatIsNoShortMessage) {
    EXPECT_EQ(synth.send(0x3C), MMSYSERR_ERROR);  // a data byte without status
    EXPECT_EQ(synth.send(0xF0), MMSYSERR_ERROR);  // system exclusive
    EXPECT_EQ(synth.send(0xF7), MMSYSERR_ERROR);
    EXPECT_EQ(synth.send(0xF8), MMSYSERR_NOERROR);  // a clock tick means nothing, harmlessly
    // A Note-Off of a note that never sounded is not an error.
    EXPECT_EQ(synth.send(noteOff(61)), MMSYSERR_NOERROR);

    BuiltInSynth closed;
    EXPECT_EQ(closed.send(noteOn(60)), platform::MMSYSERR_INVALHANDLE);
    EXPECT_TRUE(closed.render(64).empty());
}

// The audio driver comes from ZULTRA.INI; here no other sound path exists, so what opens is
// exactly what the settings asked for.
class SynthSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(config.path().empty());
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        // No PulseAudio, no ALSA device, no JACK server: every automatic choice fails.
        setenv("PULSE_SERVER", "unix:/nonexistent/pulse", 1);
        setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
        setenv("JACK_DEFAULT_SERVER", "zultra-test-no-such-server", 1);
    }
    void writeDefaults(const std::string& text) {
        ASSERT_EQ(std::system(("mkdir -p " + config.path() + "/zultra").c_str()), 0);
        realtest::writeFile(config.path() + "/zultra/ZULTRA.INI", text);
    }
    testsupport::TempDir config;
};

TEST_F(SynthSettingsTest, ReadsTheSynthesizerSection) {
    writeDefaults(
        "[Zultra]\nuc=1\n[Synthesizer]\nSoundFont=/x/y.sf2\nAudioDriver=file\n"
        "AudioFile=/tmp/out.wav\n");
    const auto s = platform::sound::readSynthSettings();
    EXPECT_EQ(s.soundFont, "/x/y.sf2");
    EXPECT_EQ(s.audioDriver, "file");
    EXPECT_EQ(s.audioFile, "/tmp/out.wav");

    writeDefaults("[Zultra]\nuc=1\n");
    const auto empty = platform::sound::readSynthSettings();
    EXPECT_EQ(empty.soundFont, "");
    EXPECT_EQ(empty.audioDriver, "");
    EXPECT_EQ(empty.audioFile, "");
}

TEST_F(SynthSettingsTest, TheFileDriverWritesTheNamedFile) {
    const std::string wav = config.file("out.wav");
    BuiltInSynth synth;
    ASSERT_EQ(synth.open({"", "file", wav}), MMSYSERR_NOERROR);
    EXPECT_EQ(synth.driver(), "file");
    EXPECT_EQ(synth.periodFrames(), 256);  // FluidSynth would take 64 frames by 16 periods
    EXPECT_EQ(synth.periods(), 2);
    synth.send(noteOn(60));
    // The file driver renders in real time on its own thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    synth.close();
    EXPECT_GT(realtest::readFile(wav).size(), 1000u);
}

TEST_F(SynthSettingsTest, NoAudioOutputFailsQuietly) {
    realtest::CapturedOutput output;
    BuiltInSynth synth;
    EXPECT_EQ(synth.open({}), MMSYSERR_ERROR);
    EXPECT_EQ(synth.open({"", "file", ""}), MMSYSERR_ERROR);  // nowhere to write
    EXPECT_EQ(synth.open({"", "no-such-driver", ""}), MMSYSERR_ERROR);
    EXPECT_FALSE(synth.isOpen());
    EXPECT_EQ(output.finish(), "");
}

TEST_F(SynthSettingsTest, ASoundFontThatWillNotLoadFallsBackToTheSystemOne) {
    const std::string bad = config.file("broken.sf2");
    realtest::writeFile(bad, "not a SoundFont");
    // Names that lead to no file at all: a FIFO would block the loader, a device never end.
    const std::string fifo = config.file("fifo.sf2");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = config.file("zero.sf2");
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    // A real SoundFont whose sample headers all point past its sample data loads, but is silent.
    std::string silent = realtest::readFile(kTestFont);
    const std::size_t shdr = silent.find("shdr");
    ASSERT_NE(shdr, std::string::npos);
    const std::uint32_t shdrSize =
        static_cast<std::uint8_t>(silent[shdr + 4]) |
        static_cast<std::uint8_t>(silent[shdr + 5]) << 8 |
        static_cast<std::uint8_t>(silent[shdr + 6]) << 16 |
        static_cast<std::uint32_t>(static_cast<std::uint8_t>(silent[shdr + 7])) << 24;
    for (std::size_t record = shdr + 8; record + 46 <= shdr + 8 + shdrSize; record += 46) {
        // start, end, loop start, loop end: far beyond the data.
        for (std::size_t field = 20; field < 36; ++field)
            silent[record + field] = field % 4 == 3 ? '\x7f' : '\xf0';
    }
    const std::string silentFont = config.file("silent.sf2");
    realtest::writeFile(silentFont, silent);
    for (const std::string& font :
         {bad, fifo, zero, config.path(), silentFont, config.file("missing.sf2")}) {
        BuiltInSynth synth;
        ASSERT_EQ(synth.openOffline(font), MMSYSERR_NOERROR) << font;
        EXPECT_EQ(synth.soundFontPath(), platform::sound::defaultSoundFont()) << font;
        EXPECT_EQ(synth.rejectedSoundFont(), font);
    }
    BuiltInSynth good;
    ASSERT_EQ(good.openOffline(platform::sound::defaultSoundFont()), MMSYSERR_NOERROR);
    EXPECT_EQ(good.rejectedSoundFont(), "");
}

// The file driver writes over nothing but a WAV file of its own: not the defaults file that
// AudioFile names by mistake, not a device.
TEST_F(SynthSettingsTest, TheFileDriverLeavesAFileThatIsNotItsOwnWav) {
    writeDefaults("[Zultra]\nuc=1\n");
    const std::string ini = config.path() + "/zultra/ZULTRA.INI";
    for (const std::string& target : {ini, std::string("/dev/null")}) {
        realtest::CapturedOutput output;
        BuiltInSynth synth;
        EXPECT_EQ(synth.open({"", "file", target}), MMSYSERR_ERROR) << target;
        const std::string said = output.finish();
        EXPECT_NE(said.find("is not a WAV file of this program"), std::string::npos) << said;
    }
    EXPECT_EQ(realtest::readFile(ini), "[Zultra]\nuc=1\n");

    // Its own WAV file from an earlier run is written again.
    const std::string wav = config.file("again.wav");
    for (int run = 0; run < 2; ++run) {
        BuiltInSynth synth;
        ASSERT_EQ(synth.open({"", "file", wav}), MMSYSERR_NOERROR) << "run " << run;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(realtest::readFile(wav).compare(0, 4, "RIFF"), 0);
}

// A disk that fills while the file driver writes: said once, not silently.
TEST_F(SynthSettingsTest, AFullDiskIsToldOnce) {
    const std::string wav = config.file("full.wav");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    std::string said;
    {
        realtest::CapturedOutput output;
        // Files may grow to 64 kB: the driver's 192 kB a second pass that within a second.
        struct rlimit small = saved;
        small.rlim_cur = 64 * 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        {
            BuiltInSynth synth;
            if (synth.open({"", "file", wav}) == MMSYSERR_NOERROR) {
                synth.send(noteOn(60));
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            }
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);
        said = output.finish();
    }
    std::signal(SIGXFSZ, previousHandler);
    const std::string notice = "cannot be written any more";
    const std::size_t first = said.find(notice);
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(notice, first + 1), std::string::npos) << said;
}

}  // namespace
