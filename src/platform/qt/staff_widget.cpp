// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/staff_widget.h"

#include <QPainter>

#include "platform/qt/accessibility.h"
#include "platform/qt/staff_paint.h"
#include "platform/qt/widgets.h"
#include "platform/staff.h"

namespace platform::qt {

StaffWidget::StaffWidget(Hwnd hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    installAccessibility();
}

void StaffWidget::modelChanged() {
    setAccessibleName(toQString(staffOf(hwnd_).accessibleName));
    update();
}

void StaffWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(kWindowColor));
    // Drawn afresh at the device's own resolution on every paint: nothing is cached as pixels,
    // so a HiDPI screen gets sharp lines and glyphs.
    paintStaff(painter, QRectF(rect()), staffOf(hwnd_), staffFont(), font());
}

}  // namespace platform::qt
