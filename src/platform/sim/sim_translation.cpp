// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sim/sim_translation.h"

namespace platform::sim {

std::string Catalogue::translate(const char* context, const char* source) {
    const auto it = texts_.find({context, source});
    if (it != texts_.end())
        return it->second;
    return rule_ ? rule_(source) : std::string(source);
}

}  // namespace platform::sim
