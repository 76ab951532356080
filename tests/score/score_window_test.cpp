// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "score/score_window.h"

namespace {

using platform::Rect;

// A main window 612 x 311 whose window manager adds a 22-pixel title bar and 3-pixel borders,
// and a score window 440 x 108 with the same frame, left at 60.
Rect mainAt(int top) {
    return Rect{10, top, 622, top + 311};
}
Rect mainFrameAt(int top) {
    return Rect{7, top - 22, 625, top + 314};
}
const Rect kScore{60, 22, 500, 130};
const Rect kScoreFrame{57, 0, 503, 133};

TEST(ScoreWindowPlacement, GoesUnderTheMainFrameOrMovesTheMainWindowUp) {
    struct Case {
        const char* what;
        int screenHeight;
        int mainTop;
        bool frames;
        bool moveMain;
        int mainY;   // the main window's new top, when it moves
        int scoreY;  // the score window's new top
    };
    const Case cases[] = {
        {"room enough, no frames", 900, 200, false, false, 0, 511},
        {"room enough: under the main frame's bottom, by the score frame's top", 900, 200, true,
         false, 0, 514 + 22},
        {"exactly enough room", 514 + 133, 200, true, false, 0, 514 + 22},
        {"one pixel short: both end at the bottom", 514 + 132, 200, true, true,
         646 - 336 - 133 + 22, 646 - 133 + 22},
        {"short screen without frames", 600, 200, false, true, 600 - 311 - 108,
         600 - 311 - 108 + 311},
        {"too short even for that: the main frame goes to the top", 400, 200, true, true, 22,
         336 + 22},
        {"main window high up, screen just short", 470, 30, true, true, 470 - 336 - 133 + 22,
         470 - 133 + 22},
    };
    for (const Case& c : cases) {
        score::ScorePlacementInputs in;
        in.screenHeight = c.screenHeight;
        in.mainWindow = mainAt(c.mainTop);
        in.mainFrame = c.frames ? mainFrameAt(c.mainTop) : mainAt(c.mainTop);
        in.scoreWindow = kScore;
        in.scoreFrame = c.frames ? kScoreFrame : kScore;
        const score::ScorePlacement p = score::scoreWindowPlacement(in);
        EXPECT_EQ(p.moveMain, c.moveMain) << c.what;
        EXPECT_EQ(p.main.x, 10) << c.what;
        EXPECT_EQ(p.main.y, c.moveMain ? c.mainY : c.mainTop) << c.what;
        EXPECT_EQ(p.score.x, 60) << c.what;  // its own horizontal position
        EXPECT_EQ(p.score.y, c.scoreY) << c.what;
    }
}

}  // namespace
