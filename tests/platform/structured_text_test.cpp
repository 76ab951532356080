// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The structured-text reader: keys in the order written, the line of every key and value, each
// kind of value, and the line of a syntax fault.
#include <gtest/gtest.h>

#include <string>

#include "platform/structured_text.h"

namespace {

using platform::parseStructuredText;
using platform::TextEntry;
using platform::TextValue;
using Kind = platform::TextValue::Kind;

TEST(StructuredText, KeysKeepTheirOrderAndEveryValueItsLine) {
    const platform::StructuredTextResult read = parseStructuredText(R"(# a comment
zebra = "z"
apple = 3
name.fr = "Gammes"
name.en = "Scales"

[play]
tempo = 1.5
on = true
roots = [
  "F3",
  "C4",
]
when = 2026-01-04

[[item]]
key = "b"
[[item]]
key = "a"
)");
    ASSERT_TRUE(read.ok) << read.faultLine << ": " << read.fault;
    const TextValue& root = read.root;
    ASSERT_EQ(root.kind, Kind::Table);
    ASSERT_EQ(root.entries.size(), 5u);
    const char* keys[] = {"zebra", "apple", "name", "play", "item"};
    const int lines[] = {2, 3, 4, 7, 16};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(root.entries[i].key, keys[i]);
        EXPECT_EQ(root.entries[i].line, lines[i]) << keys[i];
    }
    EXPECT_EQ(root.entries[0].value.kind, Kind::Text);
    EXPECT_EQ(root.entries[0].value.text, "z");
    EXPECT_EQ(root.entries[1].value.kind, Kind::Integer);
    EXPECT_EQ(root.entries[1].value.integer, 3);

    // The two dotted keys share one table under "name", yet each entry keeps its own line.
    const TextValue& name = root.entries[2].value;
    ASSERT_EQ(name.entries.size(), 2u);
    EXPECT_EQ(name.entries[0].key, "fr");
    EXPECT_EQ(name.entries[1].key, "en");
    EXPECT_EQ(name.entries[1].line, 5);
    EXPECT_EQ(name.entries[1].value.text, "Scales");

    const TextValue& play = root.entries[3].value;
    EXPECT_EQ(play.line, 7);
    ASSERT_EQ(play.entries.size(), 4u);
    EXPECT_EQ(play.entries[0].value.kind, Kind::Number);
    EXPECT_DOUBLE_EQ(play.entries[0].value.number, 1.5);
    EXPECT_EQ(play.entries[1].value.kind, Kind::Boolean);
    EXPECT_TRUE(play.entries[1].value.boolean);
    const TextValue& roots = play.entries[2].value;
    ASSERT_EQ(roots.kind, Kind::List);
    ASSERT_EQ(roots.items.size(), 2u);
    EXPECT_EQ(roots.items[1].text, "C4");
    EXPECT_EQ(roots.items[0].line, 11);
    EXPECT_EQ(roots.items[1].line, 12);
    // A date has no kind of its own; it is kept as Other, with its characters as written.
    EXPECT_EQ(play.entries[3].value.kind, Kind::Other);
    EXPECT_EQ(play.entries[3].value.text, "2026-01-04");

    const TextValue& items = root.entries[4].value;
    ASSERT_EQ(items.kind, Kind::List);
    ASSERT_EQ(items.items.size(), 2u);
    // Each [[item]] header adds a table to the same list, placed at the line of that header.
    EXPECT_EQ(items.items[0].line, 16);
    EXPECT_EQ(items.items[1].line, 18);
    EXPECT_EQ(items.items[1].entries.at(0).value.text, "a");
}

TEST(StructuredText, ASyntaxFaultNamesItsLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"a = 1\nb = \n", 2},
        {"a = 1\na = 2\n", 2},
        {"a = \"open\n", 1},
        {"[t]\nx = [1, 2\ny = 3\n", 3},
        {"a = 1\nb = \"\xc3\x28\"\n", 2},
        {"a = 99999999999999999999\n", 1},
    };
    for (const Case& c : cases) {
        const platform::StructuredTextResult read = parseStructuredText(c.text);
        EXPECT_FALSE(read.ok) << c.text;
        EXPECT_EQ(read.faultLine, c.line) << c.text;
        EXPECT_FALSE(read.fault.empty()) << c.text;
    }
    // Empty text is a valid document, not a fault.
    EXPECT_TRUE(parseStructuredText("").ok);
}

}  // namespace
