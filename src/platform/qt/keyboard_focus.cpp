// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/keyboard_focus.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace platform::qt {

namespace {

constexpr int kAskEveryMs = 40;

void activate(QWidget* window) {
    window->raise();
    window->activateWindow();
    if (QWindow* handle = window->windowHandle())
        handle->requestActivate();
}

}  // namespace

void takeKeyboard(QWidget* window, int patienceMs) {
    if (!window)
        return;
    activate(window);
    // The timer belongs to the window, so that it goes with it.
    auto* timer = new QTimer(window);
    timer->setInterval(kAskEveryMs);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QPointer<QWidget> watched(window);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, watched, clock, patienceMs] {
        if (!watched || !watched->isVisible() || clock->elapsed() > patienceMs) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        // A box over this one (the next question) has the keyboard by right.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != watched.data())
            return;
        if (!watched->isActiveWindow())
            activate(watched.data());
    });
    timer->start();
}

}  // namespace platform::qt
