// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The string table: every text the program shows, by number.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace resources {

// The text with this id, in the user's language when people read it; empty for an id the table
// lacks.
const std::string& loadString(int id);
// The text as the table writes it, never translated: for the names that files and other
// programs read (profile sections and keys).
const std::string& sourceString(int id);
// True for a text people read, which is translated.
bool isUserText(int id);
// Every entry, in id order (for tests and tools).
const std::vector<std::pair<int, std::string>>& stringTable();

}  // namespace resources
