// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real detector on short rendered notes: the pitch it reports in several timbres and
// registers, a quarter-tone off, the gate, and what it tells. (The SoundFont's low voices are
// themselves up to half a semitone sharp: the voice is heard in its middle register.)
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/audio/pitch_detector.h"
#include "real/audio_peers.h"

namespace {

using platform::audio::PitchDetector;

struct Told final : platform::audio::Listener {
    std::vector<int> pitches;
    int silences = 0;
    int silencesBeforeEnd = 0;  // a silence between two pitches
    std::vector<int> levels;
    void pitch(int note, int confidence) override {
        silencesBeforeEnd = silences;
        pitches.push_back(note);
        EXPECT_GE(confidence, 800);
        EXPECT_LE(confidence, 1000);
    }
    void silent() override { ++silences; }
    void level(int value) override { levels.push_back(value); }
};

int median(std::vector<int> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Told listen(const std::vector<float>& sound, const platform::PitchDetection& detection = {}) {
    PitchDetector detector(48000, detection);
    EXPECT_TRUE(detector.ok());
    Told told;
    // In pieces of a JACK period, as the capture thread gets them, then a quarter second of quiet.
    for (std::size_t at = 0; at < sound.size(); at += 256)
        detector.feed(sound.data() + at, std::min<std::size_t>(256, sound.size() - at), &told);
    const std::vector<float> quiet(12000, 0.0f);
    detector.feed(quiet.data(), quiet.size(), &told);
    return told;
}

TEST(PitchDetector, HearsTheNoteInEachTimbreAndRegister) {
    struct Case {
        const char* timbre;
        int program;  // 0-based
        int note;
        int cents;
    };
    const Case cases[] = {
        {"voice oohs", 53, 57, 0}, {"voice oohs", 53, 64, 0}, {"flute", 73, 81, 0},
        {"clarinet", 71, 43, 0},   {"piano", 0, 64, 0},       {"violin", 40, 76, -50},
        {"trumpet", 56, 62, 50},   {"trumpet", 56, 82, 0},  // yinfft hears this one an octave low
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.timbre) + " " + std::to_string(c.note * 100 + c.cents));
        const std::vector<float> sound =
            realtest::renderNote(c.program, c.note, c.cents, 0.5, 48000, -20.0);
        ASSERT_FALSE(sound.empty()) << "no General MIDI SoundFont";
        const Told told = listen(sound);
        ASSERT_GE(told.pitches.size(), 20u);
        EXPECT_NEAR(median(told.pitches), c.note * 100 + c.cents, 15);
        EXPECT_EQ(told.silences, 1) << "one silence, after the note";
        EXPECT_EQ(told.silencesBeforeEnd, 0);
    }
}

// Noise has no pitch, however loud; a note below the gate is not heard; the meter reads both,
// about 20 times a second, and the silence after them at its floor.
TEST(PitchDetector, NoiseAndQuietNotesAreNoPitchButTheMeterReadsThem) {
    std::mt19937 random(7);
    std::normal_distribution<float> gauss(0.0f, 0.1f);  // -20 dB RMS
    std::vector<float> noise(24000);
    for (float& s : noise)
        s = gauss(random);
    const Told noisy = listen(noise);
    EXPECT_TRUE(noisy.pitches.empty());
    EXPECT_EQ(noisy.silences, 0);
    ASSERT_GE(noisy.levels.size(), 9u);  // half a second and a quarter
    EXPECT_NEAR(noisy.levels[3], 200, 10);
    EXPECT_EQ(noisy.levels.back(), 1000);

    const std::vector<float> quiet = realtest::renderNote(73, 69, 0, 0.5, 48000, -60.0);
    const Told unheard = listen(quiet);
    EXPECT_TRUE(unheard.pitches.empty());
    EXPECT_NEAR(unheard.levels[3], 600, 30);
    platform::PitchDetection sensitive;
    sensitive.gateDb = -70.0;
    EXPECT_NEAR(median(listen(quiet, sensitive).pitches), 6900, 15);
}

TEST(PitchDetector, TheParametersCarryTheirRange) {
    EXPECT_EQ(platform::audio::levelParam(0.5), 0);
    EXPECT_EQ(platform::audio::levelParam(-12.34), 123);
    EXPECT_EQ(platform::audio::levelParam(-250.0), 1000);
    EXPECT_EQ(platform::audio::levelParam(-INFINITY), 1000);
    EXPECT_EQ(platform::audio::noteParam(69.123), 6912);
    EXPECT_EQ(platform::audio::noteParam(-3.0), 0);
    EXPECT_EQ(platform::audio::noteParam(200.0), 12799);
}

}  // namespace
