// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise buttons' procedure: a right click opens that exercise's settings.
#pragma once

#include "platform/types.h"

namespace app {

platform::LResult BUTPROC(platform::Hwnd button, unsigned message, platform::WParam wParam,
                          platform::LParam lParam);

}  // namespace app
