// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill-file reader on any text. A file it accepts must hold a drill the engines can play as
// the format promises (every note on the piano, patterns that rise from their root, ranges kept);
// a file it refuses must name a line of the text, or none, and a reason.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "drills/drill_file.h"

namespace {

void require(bool promise) {
    if (!promise)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const drills::DrillReadResult read = drills::readDrillText("fuzz", text);
    if (!read.ok) {
        const long lines = std::count(text.begin(), text.end(), '\n') + 1;
        require(read.fault.line >= 0 && read.fault.line <= lines);
        require(!read.fault.reason.empty());
        return 0;
    }
    const drills::DrillFile& d = read.drill;
    require(d.id == "fuzz" && !d.name.en.empty() && !d.name.in("fr").empty());
    require(d.tempo >= 20 && d.tempo <= 300);
    require(d.chordLength >= 10 && d.chordLength <= 1000);
    require(d.melodyNotes >= 4 && d.melodyNotes <= 9);
    require(d.lowestRoot >= 53 && d.lowestRoot <= d.highestRoot && d.highestRoot <= 77);
    if (d.engine == drills::Engine::Melody) {
        require(d.items.empty());
        return 0;
    }
    require(d.items.size() >= 2);
    std::set<std::string> keys;
    for (const drills::DrillItem& item : d.items) {
        require(keys.insert(item.key).second);
        require(!item.label.en.empty());
        require(item.notes.size() >= 2 && item.notes.front() == 0);
        require(std::adjacent_find(item.notes.begin(), item.notes.end(),
                                   [](int a, int b) { return b <= a; }) == item.notes.end());
        require(item.notes.back() <= 24 && d.highestRoot + item.notes.back() <= 77);
    }
    return 0;
}
