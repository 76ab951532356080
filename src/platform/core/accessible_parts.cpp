// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessible_parts.h"

#include <map>

#include "platform/window_backend.h"

namespace platform {

namespace {

// Keeps one list of parts per window in a function-local static map, which the functions that set,
// mark and read parts share. A list has to be installed before its parts can be marked; marks then
// change entries in place and reach the backend only when something differs.
std::map<Hwnd, std::vector<AccessiblePart>>& partsByWindow() {
    static std::map<Hwnd, std::vector<AccessiblePart>> parts;
    return parts;
}

}  // namespace

void setAccessibleParts(Hwnd hwnd, std::vector<AccessiblePart> parts) {
    if (parts.empty())
        partsByWindow().erase(hwnd);
    else
        partsByWindow()[hwnd] = std::move(parts);
}

std::string partMarkText(const AccessiblePart& part) {
    if (part.answered)
        return "answered";
    return part.marked ? "marked" : std::string();
}

void markAccessiblePart(Hwnd hwnd, std::size_t index, bool marked, bool answered) {
    auto it = partsByWindow().find(hwnd);
    if (it == partsByWindow().end() || index >= it->second.size())
        return;
    AccessiblePart& part = it->second[index];
    // A part cannot be answered without being marked: marked false with answered true is stored as
    // false and false.
    answered = answered && marked;
    if (part.marked == marked && part.answered == answered)
        return;  // a mark drawn again after a paint is no news to a screen reader
    part.marked = marked;
    part.answered = answered;
    if (WindowBackend* backend = windowBackend())
        backend->partMarkChanged(hwnd, index);
}

const std::vector<AccessiblePart>& accessibleParts(Hwnd hwnd) {
    // One shared empty list gives the returned reference something to refer to when the window has
    // no parts.
    static const std::vector<AccessiblePart> none;
    auto it = partsByWindow().find(hwnd);
    return it == partsByWindow().end() ? none : it->second;
}

}  // namespace platform
