// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What every audio input backend tells the window it was opened for: the pitch of what it hears,
// the silence after it, a level for a meter, and the device that went away, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "audio_input_support.h"
#include "platform/audio_input.h"
#include "platform/window.h"

namespace {

struct Heard {
    unsigned message;
    platform::WParam handle;
    platform::LParam lParam;
};
std::vector<Heard> heard;

platform::LResult listenerProc(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                               platform::LParam lParam) {
    switch (message) {
        case platform::MM_AUDIO_PITCH:
        case platform::MM_AUDIO_SILENT:
        case platform::MM_AUDIO_LEVEL:
        case platform::MM_AUDIO_GONE:
            heard.push_back({message, wParam, lParam});
            return 0;
        default:
            return platform::defWindowProc(hwnd, message, wParam, lParam);
    }
}

std::size_t count(unsigned message) {
    return static_cast<std::size_t>(std::count_if(
        heard.begin(), heard.end(), [message](const Heard& h) { return h.message == message; }));
}

std::vector<int> pitches() {
    std::vector<int> list;
    for (const Heard& h : heard)
        if (h.message == platform::MM_AUDIO_PITCH)
            list.push_back(platform::pitchCents(h.lParam));
    return list;
}

class AudioInput : public ::testing::Test {
  protected:
    void SetUp() override {
        heard.clear();
        ASSERT_TRUE(audioinputtest::install(deviceName));
        platform::WindowClass wc;
        wc.name = "ZultraAudioListener";
        wc.proc = listenerProc;
        ASSERT_TRUE(platform::registerClass(wc));
        window = platform::createWindow("ZultraAudioListener", "", 0, 0, 0, 10, 10, 0, 0);
        ASSERT_NE(window, 0u);
    }
    void TearDown() override {
        platform::audioInClose(handle);
        audioinputtest::remove();
    }

    void open(const platform::PitchDetection& detection = {}) {
        ASSERT_EQ(platform::audioInOpen(handle, deviceName, detection, window),
                  platform::AudioInResult::Ok)
            << platform::audioInLastError();
        ASSERT_NE(handle, 0u);
    }

    std::string deviceName;
    platform::Hwnd window = 0;
    platform::AudioInHandle handle = 0;
};

TEST_F(AudioInput, TheDeviceIsListedAndOneThatIsNotThereIsNotOpened) {
    // One device is the default, and it is not the one the test plays into (the system's own
    // capture is, never another program's output).
    const auto devices = platform::audioInputDevices();
    const auto played = std::find_if(devices.begin(), devices.end(),
                                     [this](const auto& d) { return d.name == deviceName; });
    ASSERT_NE(played, devices.end());
    EXPECT_FALSE(played->isDefault);
    EXPECT_EQ(
        std::count_if(devices.begin(), devices.end(), [](const auto& d) { return d.isDefault; }),
        1);

    platform::AudioInHandle none = 77;
    EXPECT_EQ(platform::audioInOpen(none, "no such device", {}, window),
              platform::AudioInResult::NoDevice);
    EXPECT_EQ(none, 0u);
    EXPECT_FALSE(platform::audioInLastError().empty());
}

// The pitch heard is the note played, to the cent within the detector's error, whether it is in
// tune or a semitone or a quarter-tone away; its end is told as silence, and nothing is heard
// after it. The meter reads a level well above the gate meanwhile.
TEST_F(AudioInput, ANoteIsHeardAtItsPitchAndItsEndAsSilence) {
    struct Case {
        int note;
        int cents;
    };
    const Case cases[] = {{69, 0}, {70, 0}, {57, 0}, {64, 50}, {50, -50}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note * 100 + c.cents);
        heard.clear();
        audioinputtest::play(c.note, c.cents);
        audioinputtest::waitFor([] { return count(platform::MM_AUDIO_SILENT) > 0; });
        const std::vector<int> list = pitches();
        ASSERT_GE(list.size(), 3u);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_NEAR(sorted[sorted.size() / 2], c.note * 100 + c.cents, 20);
        for (const Heard& h : heard) {
            if (h.message == platform::MM_AUDIO_PITCH) {
                EXPECT_EQ(h.handle, handle);
                EXPECT_GE(platform::pitchConfidence(h.lParam), 800);
                EXPECT_LE(platform::pitchConfidence(h.lParam), 1000);
            }
        }
        ASSERT_EQ(count(platform::MM_AUDIO_SILENT), 1u);
        EXPECT_EQ(heard.back().message == platform::MM_AUDIO_PITCH, false)
            << "a pitch after the silence";
        int loudest = 1000;
        for (const Heard& h : heard)
            if (h.message == platform::MM_AUDIO_LEVEL)
                loudest = std::min(loudest, static_cast<int>(h.lParam));
        EXPECT_LT(loudest, 400) << "louder than -40 dB";
        EXPECT_GT(loudest, 50) << "quieter than -5 dB";
    }
}

TEST_F(AudioInput, ASoundBelowTheGateIsNoPitch) {
    platform::PitchDetection deaf;
    deaf.gateDb = -3.0;
    open(deaf);
    audioinputtest::play(69, 0);
    audioinputtest::waitFor([] { return false; });
    EXPECT_EQ(count(platform::MM_AUDIO_PITCH), 0u);
    EXPECT_EQ(count(platform::MM_AUDIO_SILENT), 0u) << "silence after nothing heard";
    EXPECT_GT(count(platform::MM_AUDIO_LEVEL), 0u) << "the meter reads whatever the gate";
}

TEST_F(AudioInput, TheDeviceThatGoesIsToldOnce) {
    open();
    EXPECT_TRUE(audioinputtest::openedUnderItsName());
    audioinputtest::takeAway();
    audioinputtest::waitFor([] { return count(platform::MM_AUDIO_GONE) > 0; });
    audioinputtest::waitFor([] { return false; });
    ASSERT_EQ(count(platform::MM_AUDIO_GONE), 1u);
    for (const Heard& h : heard) {
        if (h.message == platform::MM_AUDIO_GONE) {
            EXPECT_EQ(h.handle, handle);
        }
    }
    platform::audioInClose(handle);
    handle = 0;
}

// The device goes while its server runs on: told once as gone; once it is back, an input opened
// anew hears it.
TEST_F(AudioInput, ASourceThatEndsIsToldOnceAndHeardAgainWhenOpenedAnew) {
    open();
    audioinputtest::sourceGoes();
    audioinputtest::waitFor([] { return count(platform::MM_AUDIO_GONE) > 0; });
    ASSERT_EQ(count(platform::MM_AUDIO_GONE), 1u);
    for (const Heard& h : heard) {
        if (h.message == platform::MM_AUDIO_GONE) {
            EXPECT_EQ(h.handle, handle);
        }
    }
    platform::audioInClose(handle);
    handle = 0;

    // Opened anew, the input has its first name again (on JACK: no client of the first opening
    // is left to take it).
    ASSERT_TRUE(audioinputtest::sourceBack());
    heard.clear();
    open();
    EXPECT_TRUE(audioinputtest::openedUnderItsName());
    audioinputtest::play(67, 0);
    audioinputtest::waitFor([] { return count(platform::MM_AUDIO_SILENT) > 0; });
    ASSERT_GE(pitches().size(), 3u);
    EXPECT_NEAR(pitches()[pitches().size() / 2], 6700, 20);
    EXPECT_EQ(count(platform::MM_AUDIO_GONE), 0u);
}

TEST_F(AudioInput, AClosedInputTellsNothingMore) {
    open();
    platform::audioInClose(handle);
    handle = 0;
    heard.clear();
    audioinputtest::play(69, 0);
    audioinputtest::takeAway();
    audioinputtest::waitFor([] { return false; });
    EXPECT_TRUE(heard.empty());
}

}  // namespace
