// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the Progress window's three rooms share: the store's figures (progress_data.cpp), the
// painting (progress_paint.cpp) and the window with its controls (progress_window.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "platform/practice_history.h"
#include "platform/types.h"

namespace history::parts {

std::int64_t nowTime();
std::int64_t today();
std::string buttonsPart(int index);
int buttonHeight(platform::Hwnd hwnd);
// Tells the user about a file, in a box.
void tell(int stringId, const std::string& path);
// The store's rows of the chosen drill, as the list names them.
platform::DrillRows chosenRows();
// The chosen drill's days and its items over the range, read from the store.
void readView();
// The drill list's entries, read from the store; the choice kept where it is still there.
void readDrillList();

// The items table's part of the layout: all of it, less its last line while a daily goal is set,
// which tells the goal there.
platform::Rect itemsTable(const platform::Rect& table, int lineHeight);

void paintProgress(platform::Hwnd hwnd);
void paintCompare(platform::Hwnd hwnd);

// A score log or history file chosen by the user; "" when none.
std::string chooseFile(platform::Hwnd owner, bool withHistories);

}  // namespace history::parts
