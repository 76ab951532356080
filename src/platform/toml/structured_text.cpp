// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The structured-text reader on toml++. A parser has no device and no state to simulate, so this
// room is linked wherever the interface is used instead of being installed at start-up.
#include <algorithm>
#include <sstream>
#include <string_view>
#include <tuple>
#include <utility>

#include <toml++/toml.h>

#include "platform/structured_text.h"

namespace platform {
namespace {

int lineOf(const toml::source_region& region) {
    return static_cast<int>(region.begin.line);
}

TextValue convert(const toml::node& node);

TextValue convertTable(const toml::table& table) {
    TextValue out;
    out.kind = TextValue::Kind::Table;
    out.line = lineOf(table.source());
    // toml++ keeps a table's keys sorted; the reader wants them as written, so they are put back
    // in the order of their places in the text.
    std::vector<std::pair<toml::source_position, TextEntry>> entries;
    for (auto&& [key, value] : table) {
        TextEntry entry;
        entry.key = std::string(key.str());
        entry.line = lineOf(key.source());
        entry.value = convert(value);
        if (entry.line == 0)
            entry.line = entry.value.line;
        entries.emplace_back(key.source().begin, std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.line, a.first.column) < std::tie(b.first.line, b.first.column);
    });
    for (auto& e : entries)
        out.entries.push_back(std::move(e.second));
    return out;
}

TextValue convert(const toml::node& node) {
    if (const toml::table* table = node.as_table())
        return convertTable(*table);
    TextValue out;
    out.line = lineOf(node.source());
    switch (node.type()) {
        case toml::node_type::array:
            out.kind = TextValue::Kind::List;
            for (const toml::node& item : *node.as_array())
                out.items.push_back(convert(item));
            break;
        case toml::node_type::string:
            out.kind = TextValue::Kind::Text;
            out.text = node.as_string()->get();
            break;
        case toml::node_type::integer:
            out.kind = TextValue::Kind::Integer;
            out.integer = node.as_integer()->get();
            break;
        case toml::node_type::floating_point:
            out.kind = TextValue::Kind::Number;
            out.number = node.as_floating_point()->get();
            break;
        case toml::node_type::boolean:
            out.kind = TextValue::Kind::Boolean;
            out.boolean = node.as_boolean()->get();
            break;
        default: {
            out.kind = TextValue::Kind::Other;
            std::ostringstream written;
            node.visit([&](const auto& value) { written << value; });
            out.text = written.str();
            break;
        }
    }
    return out;
}

}  // namespace

StructuredTextResult parseStructuredText(const std::string& text) {
    StructuredTextResult result;
    try {
        const toml::table root = toml::parse(std::string_view(text));
        result.root = convertTable(root);
        result.root.line = 1;
        result.ok = true;
    } catch (const toml::parse_error& error) {
        result.faultLine = std::max(1, lineOf(error.source()));
        result.fault = std::string(error.description());
    }
    return result;
}

}  // namespace platform
