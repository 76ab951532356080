// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The quick answer boxes shared by the interval and chord exercises.
#pragma once

#include "platform/templates.h"
#include "platform/types.h"

namespace exercise {

platform::LResult QUICKDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                               platform::LParam lParam);

// Creates the box from its template, modeless and owned by the main window, into shell::quickBox.
platform::Hwnd openQuickBox(int templateId);
// The same from a template built at run time (a drill file's box); the template must outlive
// the box.
platform::Hwnd openQuickBoxFrom(const platform::DialogTemplate& box);

}  // namespace exercise
