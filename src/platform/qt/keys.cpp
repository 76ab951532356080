// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The key filters: the dialog manager's keys and the keys that play the piano.
#include "platform/qt/views.h"

#include "platform/qt/keyboard_layout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace platform::qt {

bool DialogKeys::eventFilter(QObject* object, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return false;
    auto* frame = dynamic_cast<FrameWidget*>(widget->window());
    if (!frame || frame->kind() != WindowKind::Dialog || !impl_->find(frame->hwnd()))
        return false;
    unsigned virtualKey = 0;
    bool shift = false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            virtualKey = VK_RETURN;
            break;
        case Qt::Key_Escape:
            virtualKey = VK_ESCAPE;
            break;
        case Qt::Key_Tab:
            virtualKey = VK_TAB;
            break;
        case Qt::Key_Backtab:
            // Qt reports Shift+Tab as a key of its own.
            virtualKey = VK_TAB;
            shift = true;
            break;
        default:
            return false;
    }
    input::key(frame->hwnd(), virtualKey, shift);
    return true;
}

unsigned programVirtualKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<unsigned>(key);  // Qt's codes for these are their ASCII codes
    switch (key) {
        case Qt::Key_Comma:
            return VK_OEM_COMMA;
        case Qt::Key_Period:
            return VK_OEM_PERIOD;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        default:
            return 0;
    }
}

bool ProgramKeys::eventFilter(QObject* object, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return false;
    auto* frame = dynamic_cast<FrameWidget*>(widget->window());
    if (!frame || !impl_->find(frame->hwnd()))
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // The control that has Qt's keyboard: Tab in a window that is not a dialog moves it through
    // Qt's own focus chain, which the core does not follow.
    const Hwnd focused = impl_->hwndOf(widget);
    const int qtKey = keyEvent->key();
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        // A dialog's Return is the dialog manager's; elsewhere it presses the focused button.
        const View* view = impl_->find(focused);
        if (!press || frame->kind() == WindowKind::Dialog || !view ||
            (view->kind != WindowKind::PushButton && view->kind != WindowKind::DefPushButton) ||
            QApplication::activeModalWidget() != nullptr || keyEvent->isAutoRepeat() ||
            (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        input::key(focused, VK_RETURN);
        return true;
    }
    // The piano's keys go by their place, whatever the layout prints on them.
    unsigned virtualKey = placeVirtualKey(keyEvent->nativeScanCode());
    if (virtualKey == 0)
        virtualKey = programVirtualKey(qtKey);
    if (virtualKey == 0 || keyEvent->isAutoRepeat())
        return virtualKey != 0 && QApplication::activeModalWidget() == nullptr &&
               !qobject_cast<QLineEdit*>(widget);
    if (QApplication::activeModalWidget() != nullptr || qobject_cast<QLineEdit*>(widget)) {
        // The keyboard is the modal window's or the field's; a release is still told (and Qt
        // handles it as well), so that a note of free play held when it opened ends.
        if (!press)
            input::keyReleased(frame->hwnd(), virtualKey);
        return false;
    }
    if (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Escape in a dialog is the dialog manager's, which hands it on itself.
    if (virtualKey == VK_ESCAPE && frame->kind() == WindowKind::Dialog)
        return false;
    // To the window with the focus, as a key goes, when it is inside this frame.
    Hwnd target = frame->hwnd();
    for (Hwnd w = focused; w != 0; w = getParent(w))
        if (w == frame->hwnd()) {
            target = focused;
            break;
        }
    if (press)
        input::key(target, virtualKey);
    else
        input::keyReleased(target, virtualKey);
    return true;
}

}  // namespace platform::qt
