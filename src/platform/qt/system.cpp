// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's clipboard; files and the single-instance question are the POSIX room's.
#include "platform/qt/views.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform::qt {

bool QtSystem::setClipboardText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(toQString(text));
    return true;
}

std::string QtSystem::clipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
}

}  // namespace platform::qt
