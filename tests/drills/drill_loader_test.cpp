// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The loader on a shipped folder of the test's own and a temporary $XDG_DATA_HOME.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drills/drill_loader.h"
#include "drills/drill_table.h"
#include "platform/sim/sim.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string drillText(const std::string& name) {
    return "engine = \"name\"\nname.en = \"" + name +
           "\"\n[[item]]\nkey = \"a\"\nlabel.en = \"A\"\nnotes = [0, 4]\n"
           "[[item]]\nkey = \"b\"\nlabel.en = \"B\"\nnotes = [0, 3]\n";
}

// Makes the parent folders first, so a test can write below user() without preparing it. The
// stream is a temporary that closes at the end of its statement, so the text is on disk before the
// loader looks for it.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Both folders are members and are built before SetUp runs, which is why shipped.path() can go
// into the simulated desktop's configuration. The drill table is no member and outlives a test, so
// it is reset before and after each one.
class DrillLoader : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::sim::Config config;
        config.desktop.drillFolder = shipped.path();
        platform::sim::reset(config);
        drills::resetDrills();
    }
    void TearDown() override { drills::resetDrills(); }

    fs::path user() const { return fs::path(data.path()) / "zultra" / "drills"; }
    // An unknown id gives an empty string instead of a negative index into the table, so a missing
    // drill shows as a failed comparison. The name is read through the drill's file, so ask only
    // for ids that come from files.
    std::string nameOf(const std::string& id) const {
        const int index = drills::drillIndex(id);
        return index < 0 ? std::string() : drills::drillAt(index).file->name.en;
    }

    testsupport::TempDir shipped{"shipped-drills"};
    testsupport::XdgHome data{"XDG_DATA_HOME", "data"};
};

TEST_F(DrillLoader, TheShippedFolderComesFirstThenTheUsersOwn) {
    EXPECT_EQ(drills::drillFolders(), (std::vector<std::string>{shipped.path(), user().string()}));
    // Without a shipped folder (a simulated desktop that ships none) the user's folder is read.
    platform::sim::reset();
    EXPECT_EQ(drills::drillFolders(), (std::vector<std::string>{user().string()}));
}

TEST_F(DrillLoader, UsersFilesAppearAndReplaceShippedOnesAndFaultyFilesAreSkipped) {
    write(fs::path(shipped.path()) / "scales.drill", drillText("Shipped Scales"));
    write(fs::path(shipped.path()) / "chords.drill", drillText("Shipped Chords"));
    write(user() / "scales.drill", drillText("My Scales"));
    write(user() / "mine.drill", drillText("Mine"));
    write(user() / "broken.drill", "engine = \"name\"\nname.en = \"B\"\nengine = \"keys\"\n");
    write(user() / "typo.drill", drillText("Typo") + "[play]\ntempi = 100\n");
    write(user() / "melody.drill", drillText("Not the classic one"));
    write(user() / "notes.txt", drillText("Not a drill file"));
    write(user() / ".hidden.drill", drillText("Hidden"));
    fs::create_directories(user() / "folder.drill");
    // The added run of 307200 characters is one long comment, so only the size of this file is at
    // fault.
    write(user() / "huge.drill", drillText("Huge") + std::string(300 * 1024, '#'));

    const drills::LoadReport report = drills::loadDrillFiles();
    // Scales counts once although both folders have it; with chords and mine that makes three.
    EXPECT_EQ(report.loaded, 3);
    EXPECT_EQ(nameOf("scales"), "My Scales");
    EXPECT_EQ(nameOf("chords"), "Shipped Chords");
    EXPECT_EQ(nameOf("mine"), "Mine");
    EXPECT_EQ(drills::drillCount(), drills::kClassicDrillCount + 3);
    EXPECT_EQ(drills::drillAt(drills::drillIndex("melody")).classic, drills::kMelody);
    const std::string folder = user().string() + "/";
    // The faults come in the order of the file names, not in the order the files were written
    // above. The text file, the hidden file and the folder are passed over without a fault.
    EXPECT_EQ(report.faults,
              (std::vector<std::string>{
                  folder + "broken.drill: line 3: Error while parsing key-value pair: cannot "
                           "redefine existing string 'engine'",
                  folder + "huge.drill: the file is larger than 256 kB, which no drill file is",
                  folder + "melody.drill: \"melody\" is the name of a drill that comes with the "
                           "program; give the file another name",
                  folder + "typo.drill: line 12: unknown key \"tempi\" in [play] of the name "
                           "engine (allowed: style, direction, tempo, length, roots)",
              }));
}

TEST_F(DrillLoader, NoFoldersMeanNoDrillsAndNoFaults) {
    // The user's folder was not written to in this test, so neither folder holds a drill file.
    fs::remove_all(shipped.path());
    const drills::LoadReport report = drills::loadDrillFiles();
    EXPECT_EQ(report.loaded, 0);
    EXPECT_TRUE(report.faults.empty());
    EXPECT_EQ(drills::drillCount(), drills::kClassicDrillCount);
}

}  // namespace
