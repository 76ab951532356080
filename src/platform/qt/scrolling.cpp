// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/scrolling.h"

#include <Qt>

#include "platform/types.h"

namespace platform::qt {

namespace {

constexpr int kUnitsPerNotch = 120;
constexpr int kLinesPerNotch = 3;

}  // namespace

ScrollAction scrollForKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Up:
            return {SB_VERT, SB_LINEUP};
        case Qt::Key_Down:
            return {SB_VERT, SB_LINEDOWN};
        case Qt::Key_PageUp:
            return {SB_VERT, SB_PAGEUP};
        case Qt::Key_PageDown:
            return {SB_VERT, SB_PAGEDOWN};
        case Qt::Key_Home:
            return {SB_VERT, SB_TOP};
        case Qt::Key_End:
            return {SB_VERT, SB_BOTTOM};
        case Qt::Key_Left:
            return {SB_HORZ, SB_LINEUP};
        case Qt::Key_Right:
            return {SB_HORZ, SB_LINEDOWN};
        default:
            return {};
    }
}

int wheelLines(int delta, int& pending) {
    // A wheel turned toward the user (negative delta) moves the view down the list.
    pending += delta;
    const int notches = pending / kUnitsPerNotch;
    pending -= notches * kUnitsPerNotch;
    return -notches * kLinesPerNotch;
}

}  // namespace platform::qt
