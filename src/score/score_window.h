// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The score window and the dialogs around the scores.
#pragma once

#include "platform/types.h"
#include "resources/message_ids.h"

namespace score {

// Sent by the exercises to the score window: rewrite the row of the topic code in wParam.
using resources::EXM_SCORE_REFRESH;

// Rewrites one topic's row (topicCode 1024 + topic) of the score window `window`;
// nothing happens for a window of 0 or a code outside 1024..1028.
void refreshScoreRow(platform::Hwnd window, int topicCode);
// Rewrites the five rows; a window of 0 means the score window, if it is open.
void refreshAllScoreRows(platform::Hwnd window);

// The Score button's command: opens the score window, or closes the open one.
void toggleScoreWindow(platform::Hwnd owner);

// The drill of a file whose row the score window shows under the classic five: the last one
// started this run, -1 before any (the window is then the classic one).
extern int drillRow;
// A drill of a file starts: the window shows its row from now on (an open window is made again
// with it, where it was).
void showDrillRow(int drill);

// Where the score window goes, from the rectangles as the screen shows them: the main window's
// and the score window's own rectangles and their frames (with what the window manager draws
// around them). Pure, so that the arithmetic can be checked without windows.
struct ScorePlacementInputs {
    int screenHeight = 0;
    platform::Rect mainWindow, mainFrame;
    platform::Rect scoreWindow, scoreFrame;
};
struct ScorePlacement {
    bool moveMain = false;  // the screen is too short: the main window goes up to `main`
    platform::Point main;   // the main window's new top-left (window rectangle)
    platform::Point score;  // the score window's new top-left (window rectangle)
};
ScorePlacement scoreWindowPlacement(const ScorePlacementInputs& in);
// Puts the score window under the main window (moving the main window and the quick answer
// box up on a short screen).
void placeScoreWindow(platform::Hwnd window);

platform::LResult SCOREDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                               platform::LParam lParam);
platform::LResult RESETSCOREDLGPROC(platform::Hwnd dialog, unsigned message,
                                    platform::WParam wParam, platform::LParam lParam);
platform::LResult FORMULADLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                                 platform::LParam lParam);

// The timed-test result dialog.
platform::LResult TIMEDDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                               platform::LParam lParam);

}  // namespace score
