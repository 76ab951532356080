// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/notice_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>

#include "platform/notice.h"

namespace platform::qt {

namespace {

// An icon and three buttons of a usual title bar, with its margins.
constexpr int kTitleBarExtras = 4 * 28 + 24;

}  // namespace

void offerNeverAgain(QMessageBox* box, unsigned style) {
    if ((style & MB_NEVERAGAIN) == 0)
        return;
    box->setCheckBox(new QCheckBox(QString::fromStdString(noticeCheckText()), box));
}

int neverAgainAnswer(const QMessageBox* box) {
    const QCheckBox* check = box ? box->checkBox() : nullptr;
    return check && check->isChecked() ? IDF_NEVERAGAIN : 0;
}

int captionRoom(int captionWidth) {
    return captionWidth + kTitleBarExtras;
}

void fitCaption(QMessageBox* box) {
    // Title bars use a bold face of about the application's size.
    QFont title = QApplication::font();
    title.setBold(true);
    const int room = captionRoom(QFontMetrics(title).horizontalAdvance(box->windowTitle()));
    // QMessageBox sizes itself from its layout, so the room is a spacer across its grid.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace platform::qt
