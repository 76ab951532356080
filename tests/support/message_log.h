// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A window message as a test's window procedure saw it, for tests that check what arrived.
#pragma once

#include <vector>

#include "platform/types.h"

namespace testsupport {

struct LoggedMessage {
    platform::Hwnd hwnd;
    unsigned message;
    platform::WParam wParam;
    platform::LParam lParam;
};
using MessageLog = std::vector<LoggedMessage>;

}  // namespace testsupport
