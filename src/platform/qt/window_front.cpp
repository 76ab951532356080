// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/window_front.h"

#include <QApplication>
#include <QWidget>

#include "platform/qt/widgets.h"

namespace platform::qt {

// Looks up the frame among the top-level widgets and restores it first if minimised, since raising
// alone would not show it. A handle without a top-level frame is silently ignored.
void WindowFront::toFront(Hwnd hwnd) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* frame = dynamic_cast<FrameWidget*>(widget);
        if (!frame || frame->hwnd() != hwnd)
            continue;
        if (frame->isMinimized())
            frame->showNormal();
        frame->raise();
        frame->activateWindow();
        return;
    }
}

}  // namespace platform::qt
