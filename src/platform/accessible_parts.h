// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Parts of a window that a screen reader shows as objects of their own (the piano's keys): a
// name, a rectangle in the window's client area and the states a part can be in. A screen
// reader presses a part by a click at its centre.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

struct AccessiblePart {
    std::string name;
    Rect rect;
    bool marked = false;    // shows a mark (an answer or a note the question shows)
    bool answered = false;  // the mark is the learner's right answer, not a note shown
};

// How a screen reader reads a part's mark: "answered", "marked", or nothing.
std::string partMarkText(const AccessiblePart& part);

// Replaces the window's parts; an empty list removes them.
void setAccessibleParts(Hwnd hwnd, std::vector<AccessiblePart> parts);
// Changes one part's mark (answered implies marked); nothing when the window has no such part.
// A change is told to the backend, which tells a screen reader.
void markAccessiblePart(Hwnd hwnd, std::size_t index, bool marked, bool answered);
// The window's parts; empty when it has none.
const std::vector<AccessiblePart>& accessibleParts(Hwnd hwnd);

}  // namespace platform
