// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Menu bars and their popups, built from the core's menus and kept in step with them.
#include "platform/qt/views.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace platform::qt {

// What a menu shows, to tell whether an update only changes states or needs a rebuild.
std::vector<std::string> menuShape(const std::vector<MenuItemState>& items) {
    // A popup's own items follow it, one ">" deeper per level: a popup "File" holding command 5
    // "Open" gives "P|File", ">C5|Open". Grayed and checked states are left out on purpose, so a
    // change in them alone leaves the shape equal.
    std::vector<std::string> shape;
    for (const MenuItemState& item : items) {
        if (item.separator) {
            shape.push_back("-");
        } else {
            shape.push_back((item.popup ? "P" : "C" + std::to_string(item.id)) + "|" + item.text);
            if (item.popup) {
                for (const std::string& inner : menuShape(menuItems(item.popup))) {
                    shape.push_back(">" + inner);
                }
            }
        }
    }
    return shape;
}

// Only checked items are checkable, so that the others keep Qt's plain look; the program sets
// the mark itself after a click, which Qt's own toggling must not get ahead of.
void showCheck(QAction* action, bool checked) {
    // Checkable goes first, since Qt shows a mark only on a checkable action.
    action->setCheckable(checked);
    action->setChecked(checked);
}

// Arrow and page clicks only tell the program; it moves the thumb itself. `report` gets the

// ---- menus ----------------------------------------------------------------------------------

void QtBackend::Impl::fillPopup(QMenu* menu, Hmenu popup, Hwnd hwnd) {
    // Appends without clearing, so the menu must come in empty. Each item makes exactly one
    // action, in order; refreshStates pairs them by index and relies on that.
    for (const MenuItemState& item : menuItems(popup)) {
        if (item.separator) {
            menu->addSeparator();
        } else if (item.popup) {
            QMenu* inner = menu->addMenu(toQString(item.text));
            // A submenu is grayed through the action that stands for it in its parent.
            inner->menuAction()->setEnabled(!item.grayed);
            fillPopup(inner, item.popup, hwnd);
        } else {
            QAction* action = menu->addAction(toQString(item.text));
            action->setEnabled(!item.grayed);
            showCheck(action, item.checked);
            // Copied out, because the item list is a temporary that is gone before a click
            // arrives.
            const int id = item.id;
            QObject::connect(action, &QAction::triggered, [hwnd, id] {
                // The window may have been destroyed since the menu was filled.
                if (windowState(hwnd))
                    input::menuCommand(hwnd, id);
            });
        }
    }
}

void QtBackend::Impl::refreshStates(QMenu* menu, const std::vector<MenuItemState>& items) {
    const QList<QAction*> actions = menu->actions();
    // The lists can differ in length when the program has changed the menu; the surplus on either
    // side is left alone.
    const auto count = std::min(static_cast<std::size_t>(actions.size()), items.size());
    for (std::size_t i = 0; i < count; ++i) {
        QAction* action = actions[static_cast<qsizetype>(i)];
        action->setEnabled(!items[i].grayed);
        // An action that opens a submenu carries no check mark.
        if (!items[i].popup)
            showCheck(action, items[i].checked);
        if (items[i].popup && action->menu())
            refreshStates(action->menu(), menuItems(items[i].popup));
    }
}

void QtBackend::Impl::buildMenu(View& view, const WindowState& state) {
    QMenuBar* bar = view.menuBar;
    // Clearing takes the actions off the bar but does not delete the popups, which are its
    // children; the loop below does that.
    bar->clear();
    for (QPointer<QMenu>& menu : view.popups) {
        // Null for separators and plain commands, which have no popup. Deletion is deferred, so a
        // menu whose code is still running can return first.
        if (menu)
            menu->deleteLater();
    }
    view.popups.clear();
    const Hwnd hwnd = view.hwnd;
    const std::vector<MenuItemState> items = menuItems(state.menu);
    view.menuShape = menuShape(items);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItemState& item = items[i];
        if (item.separator) {
            bar->addSeparator();
            // An empty entry keeps the index equal to the item's position: with File, a separator
            // and Help, position 2 still finds Help.
            view.popups.emplace_back();
        } else if (item.popup) {
            auto* menu = new QMenu(toQString(item.text), bar);
            bar->addMenu(menu);
            menu->menuAction()->setEnabled(!item.grayed);
            fillPopup(menu, item.popup, hwnd);
            const int position = static_cast<int>(i);
            // Captures the handle and position, not the view, and both are looked up again when
            // the menu opens.
            QObject::connect(menu, &QMenu::aboutToShow, [this, hwnd, position] {
                if (!windowState(hwnd))
                    return;
                // The program prepares its items first; only then does refreshPopup read them, so
                // the user sees the new state.
                input::menuPopupOpening(hwnd, position);
                refreshPopup(hwnd, position);
            });
            view.popups.emplace_back(menu);
        } else {
            QAction* action = bar->addAction(toQString(item.text));
            action->setEnabled(!item.grayed);
            const int id = item.id;
            QObject::connect(action, &QAction::triggered, [hwnd, id] {
                if (windowState(hwnd))
                    input::menuCommand(hwnd, id);
            });
            view.popups.emplace_back();
        }
    }
}

void QtBackend::Impl::refreshPopup(Hwnd hwnd, int position) {
    View* view = find(hwnd);
    const WindowState* state = windowState(hwnd);
    // Program code has just run, so the window, its view or this position may no longer exist.
    if (!view || !state || position >= static_cast<int>(view->popups.size()))
        return;
    QMenu* menu = view->popups[static_cast<std::size_t>(position)];
    const std::vector<MenuItemState> bar = menuItems(state->menu);
    // The item at this position may have been removed or have turned into a plain command.
    if (!menu || position >= static_cast<int>(bar.size()) ||
        !bar[static_cast<std::size_t>(position)].popup) {
        return;
    }
    const Hmenu popup = bar[static_cast<std::size_t>(position)].popup;
    const std::vector<MenuItemState> items = menuItems(popup);
    // The program may have inserted or deleted items while it prepared the popup.
    if (static_cast<std::size_t>(menu->actions().size()) != items.size()) {
        // Only the contents are replaced; the QMenu itself must survive, as it is about to be
        // shown.
        menu->clear();
        fillPopup(menu, popup, hwnd);
    } else {
        refreshStates(menu, items);
    }
    view->menuShape = menuShape(bar);
}

void QtBackend::Impl::syncMenu(Hwnd hwnd) {
    View* view = find(hwnd);
    const WindowState* state = windowState(hwnd);
    if (!view || !view->menuBar || !state)
        return;
    const std::vector<MenuItemState> items = menuItems(state->menu);
    // Same items and texts: updating the states in place keeps the menus alive, even open ones.
    if (menuShape(items) == view->menuShape) {
        const QList<QAction*> actions = view->menuBar->actions();
        for (std::size_t i = 0; i < items.size() && i < static_cast<std::size_t>(actions.size());
             ++i) {
            QAction* action = actions[static_cast<qsizetype>(i)];
            action->setEnabled(!items[i].grayed);
            if (items[i].popup && action->menu())
                refreshStates(action->menu(), menuItems(items[i].popup));
        }
        return;
    }
    // Rebuilding deletes the menus; not while one of them is open or about to open.
    if (QApplication::activePopupWidget() || view->menuBar->activeAction()) {
        // One retry at a time, however many changes come in while a menu is open.
        if (!view->menuRebuildPending) {
            view->menuRebuildPending = true;
            // Runs from the event loop, after the current event has returned. With the bar as
            // context, Qt drops the call if the bar is deleted first.
            QTimer::singleShot(0, view->menuBar, [this, hwnd] {
                if (View* v = find(hwnd)) {
                    // Lowered before the retry, so that syncMenu can put the rebuild off again if
                    // a menu is still open.
                    v->menuRebuildPending = false;
                    v->menuShape.clear();
                    syncMenu(hwnd);
                }
            });
        }
        return;
    }
    buildMenu(*view, *state);
}

}  // namespace platform::qt
