// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the decisions made at start-up before any window exists: whether the platform version and
// the screen width suffice, and which files the command line opens. Each is a plain function fed
// from a table or a few boundary values, and a failing row prints its input.
struct VersionCase {
    std::uint16_t version;
    bool supported;
};

// The bytes have to be judged separately: as whole numbers 0x0903 (3.9) is greater than 0x0004
// (4.0), yet only the latter is accepted.
TEST(StartupChecks, VersionNeedsThreePointTenOrLater) {
    // Low byte major, high byte minor.
    const VersionCase cases[] = {
        {0x0A03, true},   // 3.10
        {0x0003, false},  // 3.0
        {0x0903, false},  // 3.9
        {0x0004, true},   // 4.0
        {0x5F03, true},   // 3.95
        {0x0002, false},  // 2.0
        {0x0A02, true},   // 2.10: the minor alone passes, as the check is written
    };
    for (const VersionCase& c : cases)
        EXPECT_EQ(app::versionSupported(c.version), c.supported) << std::hex << c.version;
}

// 612 is the fixed main window width, kMainWindowWidth, and an exact fit is enough. These literals
// have to follow that constant.
TEST(StartupChecks, ScreenMustHoldTheWindowWidth) {
    EXPECT_TRUE(app::screenWideEnough(612));
    EXPECT_FALSE(app::screenWideEnough(611));
    EXPECT_TRUE(app::screenWideEnough(1920));
}

struct CommandLineCase {
    std::string line;
    std::vector<app::CommandLineFile> files;
};

// In these rows a token without a dot opens nothing, and at most two files are taken. A dotless
// token starting with lower-case "/s" makes the file after it a score log, whereas
// "/srv/music/lesson.ZUL" has a dot and is a file. Otherwise "zus" in either case marks a log, but
// "A.B.ZUS" does not count.
TEST(CommandLine, WhatEachTokenOpens) {
    const CommandLineCase cases[] = {
        {"A.ZUL B.ZUS C.ZUL", {{"A.ZUL", false}, {"B.ZUS", true}}},
        {"/s LOG.TXT", {{"LOG.TXT", true}}},
        {"/S LOG.TXT", {{"LOG.TXT", false}}},
        {"x.zus", {{"x.zus", true}}},
        {"A.B.ZUS", {{"A.B.ZUS", false}}},
        {"/s A.B.ZUS", {{"A.B.ZUS", true}}},
        {"README a.zul README b.zus c.zul", {{"a.zul", false}, {"b.zus", true}}},
        {"/sanything one.zul", {{"one.zul", true}}},
        {"/srv/music/lesson.ZUL", {{"/srv/music/lesson.ZUL", false}}},
        {"/s /srv/logs/week.txt", {{"/srv/logs/week.txt", true}}},
        {"one.zul /s two.zul", {{"one.zul", false}, {"two.zul", true}}},
        {"   spaced.zul    out.zus   ", {{"spaced.zul", false}, {"out.zus", true}}},
        {"name.", {{"name.", false}}},
        {"", {}},
        {"README /s", {}},
    };
    for (const CommandLineCase& c : cases) {
        const std::vector<app::CommandLineFile> files = app::commandLineFiles(c.line);
        // Must be an ASSERT: the loop below indexes c.files by the size of the actual result.
        ASSERT_EQ(files.size(), c.files.size()) << "\"" << c.line << "\"";
        for (std::size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(files[i].name, c.files[i].name) << "\"" << c.line << "\"";
            EXPECT_EQ(files[i].scoreLog, c.files[i].scoreLog) << "\"" << c.line << "\" " << i;
        }
    }
}

}  // namespace
