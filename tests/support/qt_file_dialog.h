// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the Qt backend's file dialog as a user would: waits for it, types the name into its
// file name field and presses its Open or Save button (Cancel for no name). A dialog that does
// not become ready in time is cancelled, so that none stays open.
#pragma once

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace testsupport {

inline QFileDialog* visibleFileDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// `ready` is asked on every tick while the dialog is open (to wait for its listing, or to look
// at it); the answer is given once it returns true. `failed` is set when the dialog had to be
// cancelled because it never became ready or lacked its widgets.
inline void answerNextQtFileDialog(const std::string& path,
                                   std::function<bool(QFileDialog*)> ready = {},
                                   bool* failed = nullptr, int patienceMs = 5000) {
    auto* timer = new QTimer();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QFileDialog* dialog = visibleFileDialog();
        if (!dialog) {
            if (clock->elapsed() > patienceMs) {
                if (failed)
                    *failed = true;
                timer->deleteLater();
            }
            return;
        }
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const bool late = clock->elapsed() > patienceMs;
        if (!buttons || !name || late) {
            if (failed)
                *failed = true;
            dialog->reject();
            timer->deleteLater();
            return;
        }
        if (ready && !ready(dialog))
            return;
        timer->stop();
        timer->deleteLater();
        if (path.empty()) {
            buttons->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        name->setText(QFile::decodeName(QByteArray::fromStdString(path)));
        const auto which = dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                           : QDialogButtonBox::Open;
        QPushButton* accept = buttons->button(which);
        if (accept) {
            accept->click();
        } else {
            if (failed)
                *failed = true;
            dialog->reject();
        }
    });
    timer->start();
}

}  // namespace testsupport
