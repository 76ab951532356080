// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Sound dialog's rules: sizes as shown, the instrument set as kept in the defaults file, and
// the list of choices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sim/sim.h"
#include "settings/sound_dialog.h"
#include "support/temp_dir.h"

namespace {

TEST(SoundDialog, SizesInMegabytes) {
    const struct {
        std::uint64_t bytes;
        const char* shown;
    } cases[] = {
        {0, "0.0 MB"},           {5969788, "5.7 MB"},  // TimGM6mb
        {148398306, "141.5 MB"},                       // FluidR3_GM
        {1048576, "1.0 MB"},     {1101005, "1.1 MB"},  // just over 1.05
        {1101004, "1.0 MB"},                           // just under
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings::megabytes(c.bytes), c.shown) << c.bytes;
}

TEST(SoundDialog, TheInstrumentSetReadsBackAsWritten) {
    const struct {
        const char* text;
        std::vector<int> programs;
    } cases[] = {
        {"0 48 73 24", {0, 48, 73, 24}},
        {"73,0", {73, 0}},
        {"", {}},
        {"0 0 48", {0, 48}},      // each once
        {"5 300 -1 x 48", {48}},  // not offered, out of range, not a number
        {"  19   56 ", {19, 56}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settings::parsePrograms(c.text), c.programs) << c.text;
        EXPECT_EQ(settings::parsePrograms(settings::formatPrograms(c.programs)), c.programs);
    }
    EXPECT_EQ(settings::formatPrograms({0, 48, 73}), "0 48 73");
}

TEST(SoundDialog, ChoicesAreTheFontsFoundThenTheOthersOnce) {
    std::vector<platform::SoundFontInfo> found(2);
    found[0].path = "/a.sf2";
    found[1].path = "/b.sf2";
    const auto choices =
        settings::soundFontChoices(found, {"", "/b.sf2", "/mine/x.sf2", "/mine/x.sf2"});
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].path, "/a.sf2");
    EXPECT_EQ(choices[1].path, "/b.sf2");
    EXPECT_EQ(choices[2].path, "/mine/x.sf2");
    EXPECT_EQ(choices[2].name, "/mine/x.sf2");  // no such file: named by its path

    // The system's default-GM.sf2 that plays is the font of the list it leads to.
    testsupport::TempDir dir("sf");
    std::ofstream(dir.file("Fluid.sf2")) << "RIFF";
    std::filesystem::create_symlink(dir.file("Fluid.sf2"), dir.file("default-GM.sf2"));
    found.resize(1);
    found[0].path = dir.file("Fluid.sf2");
    EXPECT_EQ(settings::soundFontChoices(found, {dir.file("default-GM.sf2")}).size(), 1u);
}

}  // namespace
