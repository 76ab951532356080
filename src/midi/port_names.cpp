// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/port_names.h"

#include "resources/marked_text.h"

namespace midi {

namespace {

// Both conversions below call this, so the text put on screen is the same text that is recognised
// when it is read back.
std::string defaultOutDisplayName() {
    return resources::translated(ZULTRA_TR("Ports", "Built-in synthesiser"));
}

}  // namespace

// Only an exact match is replaced, so an empty name stays empty.
std::string portDisplayName(const std::string& stored) {
    return stored == kDefaultOutStoredName ? defaultOutDisplayName() : stored;
}

std::string portStoredName(const std::string& shown) {
    return shown == defaultOutDisplayName() ? std::string(kDefaultOutStoredName) : shown;
}

}  // namespace midi
