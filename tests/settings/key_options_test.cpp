// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The key options of a drill in a key as ZULTRA.INI keeps them, and the tonic they draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drills/drill_file.h"
#include "settings/drill_options.h"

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

}  // namespace
