// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SoundFont operations every backend shares: what plays, a switch that takes over only at a
// switching point, a font that cannot be used leaving the one that plays, and preset names.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sound_fonts.h"
#include "sound_fonts_support.h"
#include "support/sound_font_files.h"
#include "support/temp_dir.h"

namespace {

using platform::SoundFontSwitch;

// Follows a font from request to playing: a request only makes it pending, and the swap or the
// failure shows up at a later call of switchSoundFont(). SetUp() writes one usable font and two
// bad ones into a temporary folder, then installs the backend with them. Each test requests fonts,
// lets switchWhenLoaded() poll to the end of the load, and compares the playing font, the pending
// font and the preset names.
class SoundFonts : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        fonts.playing = testsupport::kTestSoundFont;
        // The folder must be the last part of this path: the synthesiser's install() cuts it off
        // to get XDG_DATA_HOME, so "/x/soundfonts" gives "/x".
        fonts.userFolder = dir.file("soundfonts");
        std::filesystem::create_directories(fonts.userFolder);
        fonts.swapped = fonts.userFolder + "/Swapped.sf2";
        ASSERT_TRUE(testsupport::writeBytes(fonts.swapped, testsupport::swappedPrograms(0, 73)));
        fonts.truncated = dir.file("truncated.sf2");
        ASSERT_TRUE(testsupport::writeBytes(fonts.truncated, testsupport::truncatedSoundFont()));
        fonts.notAFont = dir.file("text.sf2");
        ASSERT_TRUE(testsupport::writeBytes(fonts.notAFont, "RIFF but not a SoundFont"));
        fonts.missing = dir.file("missing.sf2");
        soundfonttest::install(fonts);
    }
    void TearDown() override { soundfonttest::remove(); }

    // Switching points until the load has ended one way or the other.
    SoundFontSwitch switchWhenLoaded(std::string& failed) {
        // The limit turns a load that does not end into a failed expectation instead of a hang.
        // With the synthesiser each round sleeps 10 ms, so 1000 rounds wait about ten seconds.
        for (int tries = 0; tries < 1000; ++tries) {
            const SoundFontSwitch result = platform::switchSoundFont(failed);
            if (result != SoundFontSwitch::Loading)
                return result;
            soundfonttest::letLoadsRun();
        }
        return SoundFontSwitch::Loading;
    }

    testsupport::TempDir dir{"fonts"};
    soundfonttest::Fonts fonts;
};

TEST_F(SoundFonts, AnotherFontPlaysFromTheSwitchingPointOn) {
    EXPECT_EQ(platform::playingSoundFont(), fonts.playing);
    EXPECT_EQ(platform::soundFontPresetName(73), "Flute TB");
    std::string failed;
    EXPECT_EQ(platform::switchSoundFont(failed), SoundFontSwitch::None);

    platform::requestSoundFont(fonts.swapped, {0});
    // Nothing changes before a switching point, however far the load has come.
    soundfonttest::letLoadsRun();
    EXPECT_EQ(platform::playingSoundFont(), fonts.playing);
    EXPECT_EQ(platform::pendingSoundFont(), fonts.swapped);
    EXPECT_EQ(platform::soundFontPresetName(0), "Piano 1");

    EXPECT_EQ(switchWhenLoaded(failed), SoundFontSwitch::Switched);
    EXPECT_EQ(failed, "");
    EXPECT_EQ(platform::playingSoundFont(), fonts.swapped);
    EXPECT_EQ(platform::pendingSoundFont(), "");
    EXPECT_EQ(platform::soundFontPresetName(0), "Flute TB");
    EXPECT_EQ(platform::soundFontPresetName(73), "Piano 1");
    // MIDI programs end at 127, so 128 is the first number without a name and gives an empty
    // string.
    EXPECT_EQ(platform::soundFontPresetName(128), "");
    EXPECT_EQ(platform::switchSoundFont(failed), SoundFontSwitch::None);
}

TEST_F(SoundFonts, AFontThatCannotBeUsedLeavesTheOneThatPlays) {
    // Each round must end with nothing pending and the first font still playing, which is also the
    // state the next round starts from.
    for (const std::string& bad : {fonts.truncated, fonts.notAFont, fonts.missing}) {
        SCOPED_TRACE(bad);
        platform::requestSoundFont(bad, {0});
        std::string failed;
        EXPECT_EQ(switchWhenLoaded(failed), SoundFontSwitch::Failed);
        EXPECT_EQ(failed, bad);
        EXPECT_EQ(platform::playingSoundFont(), fonts.playing);
        EXPECT_EQ(platform::pendingSoundFont(), "");
        EXPECT_EQ(platform::soundFontPresetName(0), "Piano 1");
        EXPECT_EQ(platform::switchSoundFont(failed), SoundFontSwitch::None);
    }
}

TEST_F(SoundFonts, TheLastRequestWinsAndTheFontThatPlaysCancels) {
    platform::requestSoundFont(fonts.notAFont, {0});
    // This replaces the unusable font before any switching point, so its failure is not reported:
    // the first result other than Loading is Switched.
    platform::requestSoundFont(fonts.swapped, {0});
    std::string failed;
    EXPECT_EQ(switchWhenLoaded(failed), SoundFontSwitch::Switched);
    EXPECT_EQ(platform::playingSoundFont(), fonts.swapped);

    platform::requestSoundFont(fonts.playing, {0});
    // Asking for the playing font also withdraws the request just made for the other one, so
    // nothing is pending and the next switching point answers None.
    platform::requestSoundFont(fonts.swapped, {0});  // the one that plays: nothing to do
    EXPECT_EQ(platform::pendingSoundFont(), "");
    EXPECT_EQ(switchWhenLoaded(failed), SoundFontSwitch::None);
    EXPECT_EQ(platform::playingSoundFont(), fonts.swapped);
}

TEST_F(SoundFonts, TheUsersFolderIsListedWithTheFontsOwnName) {
    bool listed = false;
    for (const platform::SoundFontInfo& font : platform::listSoundFonts()) {
        // The list may hold other fonts too, so the test's own is picked out by its path.
        if (font.path != fonts.swapped)
            continue;
        listed = true;
        // The name comes from inside the font; the file itself is called Swapped.sf2.
        EXPECT_EQ(font.name, "TimGM6mb1.sf2");
        EXPECT_EQ(font.bytes, std::filesystem::file_size(fonts.swapped));
    }
    EXPECT_TRUE(listed);
}

}  // namespace
