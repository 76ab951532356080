// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader sees of the program's controls: fields, lists and bars are named by the
// label or button before them in the template's order (as a sighted user reads the dialog), and
// a control whose template gives it a name of its own carries that.
#pragma once

#include <QString>

#include <cstddef>

#include "platform/window_backend.h"

class QWidget;

namespace platform::qt {

// The program's own interfaces for Qt's accessibility (radio buttons as radio buttons); once.
void installAccessibility();
// Names a control just made from its window state.
void nameControl(QWidget* control, const WindowState& state);
// A label's or button's new text renames the control it labels.
void labelTextChanged(QWidget* label);
// Tells a screen reader that a part of the drawn window (a piano key) changed its mark.
void partMarkChanged(QWidget* surface, std::size_t index);
// The text a screen reader reads for a label: without mnemonic marks and the closing colon.
QString spokenLabel(const QString& text);

}  // namespace platform::qt
