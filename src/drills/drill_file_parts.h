// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the drill-file reader's two rooms share: the file and its items (drill_file.cpp), and the
// sections that set how a drill plays, its key, its reading and its options
// (drill_file_sections.cpp). A fault is thrown with its line and caught once, at the top.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "drills/drill_file.h"
#include "platform/structured_text.h"

namespace drills::file_parts {

// The on-screen piano: 25 keys from F3 to F5. Every note a drill plays is on it.
constexpr int kLowestKey = 53;
constexpr int kHighestKey = 77;

struct Fault {
    int line;
    std::string reason;
};

// drill_file.cpp, and the course files' reader
std::string listed(const std::vector<std::string>& names);
[[noreturn]] void fail(int line, std::string reason);
std::string quoted(const std::string& text);
// A fault on the first key of `table` that `allowed` does not hold.
void allowOnly(const platform::TextValue& table, const std::vector<std::string>& allowed,
               const std::string& section);
const platform::TextEntry* entry(const platform::TextValue& table, const std::string& key);
std::string text(const platform::TextEntry& e, const std::string& name);
int integer(const platform::TextEntry& e, int lowest, int highest, const std::string& unit);
bool boolean(const platform::TextEntry& e);
int choice(const platform::TextEntry& e, const std::string& what,
           const std::vector<std::string>& words);
// A text in each language: name.en = "...", name.fr = "...", at most `maxLength` characters;
// English is required unless the text is only a shorter form of another (the quick answers).
Texts texts(const platform::TextEntry& e, const std::string& prefix, std::size_t maxLength,
            bool englishRequired = true);
// Lower-case letters, digits and hyphens, as the history keeps a key.
bool isKey(const std::string& key);

// drill_file_sections.cpp
void readPlay(const platform::TextEntry& e, DrillFile& drill);
void readKey(const platform::TextEntry& e, DrillFile& drill);
void readRead(const platform::TextEntry& e, DrillFile& drill);
void readOptions(const platform::TextEntry& e, DrillFile& drill);

}  // namespace drills::file_parts
