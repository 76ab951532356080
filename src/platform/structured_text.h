// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Structured text that people write by hand (TOML: sections, "key = value", # comments, lists in
// brackets), read into a plain tree whose every value knows the line it was written on, so that
// a reader of such files can name the line of each fault. Reading is pure: no files, no state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct TextEntry;

struct TextValue {
    enum class Kind {
        Text,
        Integer,
        Number,  // with a fraction or an exponent
        Boolean,
        List,
        Table,
        Other,  // a date or a time
    };
    Kind kind = Kind::Table;
    int line = 0;                    // 1 is the first line
    std::string text;                // Text; Other: as written
    std::int64_t integer = 0;        // Integer
    double number = 0;               // Number
    bool boolean = false;            // Boolean
    std::vector<TextValue> items;    // List
    std::vector<TextEntry> entries;  // Table: its keys in the order the file gives them
};

struct TextEntry {
    std::string key;
    int line = 0;  // the key's line
    TextValue value;
};

struct StructuredTextResult {
    bool ok = false;
    TextValue root;     // a Table when ok
    int faultLine = 0;  // the syntax fault's line when !ok
    std::string fault;  // and what is wrong there, in English
};

StructuredTextResult parseStructuredText(const std::string& text);

}  // namespace platform
