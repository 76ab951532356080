// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a desktop user tries in a window with scroll bars of its own: the wheel, over the window
// and over its bars, and the navigation keys. Both become the scroll codes of the window's bars.
#pragma once

namespace platform::qt {

struct ScrollAction {
    int which = -1;  // SB_VERT or SB_HORZ; -1: the key does not scroll
    unsigned code = 0;
};

// Up and Down move a line, Page Up and Page Down a page, Home and End to the first and last
// row, Left and Right a column.
ScrollAction scrollForKey(int qtKey);

// The wheel moves three lines a notch (120 units), as desktop lists do. Part notches from a
// touchpad add up in `pending`; the result is the lines to move now, negative toward the top.
int wheelLines(int delta, int& pending);

}  // namespace platform::qt
