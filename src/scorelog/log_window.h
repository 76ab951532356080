// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The score log window: the open log's records as a table under a green header band, with both
// scroll bars, and the "&Log!" command that the menu bar carries while it is open.
#pragma once

#include <string>

#include "platform/types.h"

namespace scorelog {

constexpr int kLogColumns = 7;
// Right edges of the columns in average character widths.
constexpr int kLogColumnRight[kLogColumns] = {14, 23, 34, 43, 54, 65, 75};
constexpr platform::Color kHeaderGreen = 0x00FF00;

// The scroll ranges after a size change, and the positions clamped to them.
struct LogScroll {
    int maxRow = 0;
    int firstRow = 0;
    int maxColumn = 0;
    int firstColumn = 0;
};
LogScroll logScrollAfterSize(int recordCount, int clientWidth, int clientHeight, int lineHeight,
                             int charWidth, int firstRow, int firstColumn);
// The step a scroll code moves by, clamped to the range.
int logRowStep(unsigned code, int thumb, int firstRow, int maxRow, int rowsHeight, int lineHeight);
int logColumnStep(unsigned code, int thumb, int firstColumn, int maxColumn);

// Adds "&Log!" to the main window's menu bar, before "&Help".
void insertLogMenuItem();
// Creates the window over the piano, or refreshes it; sets its caption; enables the log's items.
void showScoreLogWindow();

// The window's scroll state, for tests and the screenshot.
struct LogWindowState {
    int lineHeight = 0;
    int charWidth = 0;
    int clientWidth = 0;
    int rowsHeight = 0;
    int firstRow = 0;
    int maxRow = 0;
    int firstColumn = 0;
    int maxColumn = 0;
};
const LogWindowState& logWindowState();

platform::LResult SCOREWNDPROC(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                               platform::LParam lParam);

}  // namespace scorelog
