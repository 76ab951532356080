// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ZULTRA.INI's sections never follow the language: a run in French and the next in English read
// and write the same sections, and what an earlier French run left under a translated section is
// read once and kept under the fixed one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/startup.h"
#include "platform/profile.h"
#include "platform/sim/sim_translation.h"
#include "platform/system.h"
#include "platform/translation.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "settings/practice_options.h"
#include "settings/settings_record.h"
#include "settings/sound_dialog.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;

class FixedSections : public testsupport::ProgramTest {
  protected:
    void beforeStart() override {
        // What an earlier French run wrote when the sections followed the language.
        std::ofstream(platform::configDir() + "/ZULTRA.INI", std::ios::app)
            << "[Int. harmoniques]\nPlay Answer=1\nVary Instrument=1\n";
        french_.add("Strings", "Harmonic Intervals", "Int. harmoniques");
        french_.add("Strings", "Melodic Intervals", "Int. mélodiques");
        platform::installTranslationBackend(&french_);
    }
    void TearDown() override {
        ProgramTest::TearDown();
        platform::installTranslationBackend(nullptr);
    }
    static std::string file() {
        std::ifstream in(platform::configDir() + "/ZULTRA.INI");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    sim::Catalogue french_{"fr"};
};

TEST_F(FixedSections, AFrenchRunThenAnEnglishRunKeepTheChoices) {
    ASSERT_EQ(started, 1);
    ASSERT_EQ(platform::getWindowText(child(1025)), "Int. harmoniques");
    // The French run reads the old translated section's choices...
    EXPECT_EQ(settings::practiceOptions.playAnswer[1], 1);
    EXPECT_TRUE(settings::varyInstrument(1));
    // ...and what it writes goes under the fixed names.
    settings::practiceOptions.playAnswer[0] = 1;
    ASSERT_TRUE(settings::writePracticeOptions(0));
    EXPECT_EQ(
        platform::getPrivateProfileString("Harmonic Intervals", "Play Answer", "", 8, "ZULTRA.INI"),
        "1");
    EXPECT_EQ(
        platform::getPrivateProfileString("Melodic Intervals", "Play Answer", "", 8, "ZULTRA.INI"),
        "1");
    EXPECT_EQ(file().find("[Int. mélodiques]"), std::string::npos) << file();

    // The next run, in English.
    sim::close(shell::mainWindow);
    ASSERT_FALSE(platform::isWindow(shell::mainWindow));
    platform::installTranslationBackend(nullptr);
    settings::record = settings::emptyRecord();
    settings::practiceOptions = settings::PracticeOptions{};
    sim::reset();
    sim::setMidiDevices(midiDevices());
    ASSERT_EQ(app::startProgram("", platform::ShowCmd::Show), 1);
    sim::pump();
    ASSERT_EQ(platform::getWindowText(child(1025)), "Harmonic Intervals");
    EXPECT_EQ(settings::practiceOptions.playAnswer[0], 1);
    EXPECT_EQ(settings::practiceOptions.playAnswer[1], 1);
    EXPECT_TRUE(settings::varyInstrument(1));
    EXPECT_FALSE(settings::varyInstrument(0));
    EXPECT_EQ(file().find("[Int. mélodiques]"), std::string::npos) << file();
}

}  // namespace
