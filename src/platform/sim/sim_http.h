// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated local server's own reset, run by sim::reset(). Not for tests.
#pragma once

namespace platform::sim {
void resetHttp();
}
