// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The key options of a drill in a key as ZULTRA.INI keeps them, and the tonic they draw.
#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <fstream>
#include <string>
#include <vector>

#include "drills/drill_file.h"
#include "drills/drill_table.h"
#include "platform/profile.h"
#include "platform/sim/sim.h"
#include "settings/drill_options.h"
#include "settings/settings_record.h"
#include "settings/setup_file.h"

namespace {

using settings::FileDrillOptions;
using settings::KeyRange;

TEST(KeyOptions, TonicsAreNamedAndReadBackLowestFirst) {
    struct Case {
        std::string text;
        std::vector<int> tonics;
        std::string written;
    };
    const Case cases[] = {
        {"C,Eb,F#", {0, 3, 6}, "C,Eb,F#"},
        {" Bb , D ,Bb", {2, 10}, "D,Bb"},  // blanks, a repeat, any order
        {"H,C#,Db", {1}, "Db"},            // unknown names passed over; one spelling a class
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(settings::tonicsFromText(c.text), c.tonics);
        EXPECT_EQ(settings::tonicsText(c.tonics), c.written);
    }
}

TEST(KeyOptions, TheTonicDrawnIsCAnyOrOneOfThoseTicked) {
    FileDrillOptions o;
    o.keyRange = KeyRange::InC;
    o.tickedTonics = {2, 7};
    EXPECT_EQ(settings::drawTonic(o, 12345), 0);
    o.keyRange = KeyRange::Ticked;
    std::vector<int> seen;
    for (int r = 0; r < 10; ++r)
        seen.push_back(settings::drawTonic(o, r));
    EXPECT_EQ(seen, (std::vector<int>{2, 7, 2, 7, 2, 7, 2, 7, 2, 7}));
    o.tickedTonics.clear();  // ticked, but none: every key
    EXPECT_EQ(settings::drawTonic(o, 11), 11);
    o.keyRange = KeyRange::Any;
    EXPECT_EQ(settings::drawTonic(o, 25), 1);
    EXPECT_EQ(settings::drawTonic(o, 32767), 32767 % 12);
}

TEST(KeyOptions, TheFileGivesTheDefaults) {
    drills::DrillFile f;
    f.engine = drills::Engine::Key;
    f.keyChoice = drills::KeyChoice::AnyPerSession;
    f.keyTonics = {7, 0};
    f.keyDrone = true;
    f.cadenceTempo = 72;
    f.cadencePause = 30;
    const FileDrillOptions o = settings::defaultFileDrillOptions(f);
    EXPECT_EQ(o.keyRange, KeyRange::Ticked);
    EXPECT_EQ(o.tickedTonics, (std::vector<int>{0, 7}));
    EXPECT_FALSE(o.keyEachQuestion);
    EXPECT_TRUE(o.drone);
    EXPECT_EQ(o.cadenceTempo, 72);
    EXPECT_EQ(o.cadencePause, 30);
    f.keyTonics.clear();
    EXPECT_EQ(settings::defaultFileDrillOptions(f).keyRange, KeyRange::Any);
    f.keyChoice = drills::KeyChoice::C;
    EXPECT_EQ(settings::defaultFileDrillOptions(f).keyRange, KeyRange::InC);
}

// A start takes the options kept from the last read, as the classic drills keep theirs; they are
// read again after a write through the profile (the settings dialog's), a setup opened, or
// another drill file in the drill's place. An edit by another program alone is not seen.
TEST(KeptDrillOptions, AreReadAgainAfterAWriteASetupOpenedOrAnotherFile) {
    testsupport::XdgHome home{"XDG_CONFIG_HOME", "kept"};
    platform::sim::reset();
    settings::resetState();
    drills::resetDrills();
    drills::DrillFile f;
    f.id = "kept";
    f.name.en = "Kept";
    f.engine = drills::Engine::Key;
    for (const char* degree : {"1", "5"}) {
        drills::DrillItem item;
        item.key = degree;
        item.label.en = degree;
        item.notes = {degree[0] == '1' ? 0 : 7};
        f.items.push_back(item);
    }
    ASSERT_TRUE(drills::addDrill(f));
    const int drill = drills::drillIndex("kept");
    const std::string ini = platform::profilePath("ZULTRA.INI");
    auto editTempo = [&](int tempo) {
        std::ofstream(ini) << "[Drill kept]\nTempo=" << tempo << "\n";
    };
    auto tempo = [&] { return settings::keptFileDrillOptions(drill).cadenceTempo; };

    editTempo(90);
    EXPECT_EQ(tempo(), 90);
    editTempo(100);
    EXPECT_EQ(tempo(), 90) << "kept from the last read";
    ASSERT_TRUE(platform::writePrivateProfileString("Drill kept", "Drone", "1", "ZULTRA.INI"));
    EXPECT_EQ(tempo(), 100) << "a write through the profile";
    EXPECT_TRUE(settings::keptFileDrillOptions(drill).drone);

    editTempo(110);
    const std::string setup = home.path() + "/lesson.ZUL";
    ASSERT_EQ(settings::writeSetupFile(setup), 1);
    EXPECT_EQ(tempo(), 100) << "a setup written reads nothing";
    ASSERT_EQ(settings::readSetupFile(setup), 1);
    EXPECT_EQ(tempo(), 110) << "a setup opened";

    editTempo(120);
    drills::resetDrills();
    ASSERT_TRUE(drills::addDrill(f));
    EXPECT_EQ(tempo(), 120) << "the drill's file made anew";
    drills::resetDrills();
    settings::resetState();
}

}  // namespace
