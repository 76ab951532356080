// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What `zultra --help` prints, in the user's language, without a display: only Qt's core and the
// program's catalogue are used.
#pragma once

#include <string>

namespace platform::qt {

std::string usageText(int& argc, char** argv);

}  // namespace platform::qt
