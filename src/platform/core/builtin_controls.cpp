// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in controls: the button procedure (push buttons, check boxes, radio groups) and the
// static and scroll bar procedures, with the registration of their classes.
#include <algorithm>

#include "platform/core/state.h"

namespace platform::core {

LResult staticProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    return defWindowProc(hwnd, message, wParam, lParam);
}

LResult buttonProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    Window* w = find(hwnd);
    if (!w)
        return 0;
    switch (message) {
        case WM_KEYDOWN:
            // Space presses the button that has the keyboard, as a click does (the desktop's own
            // Space reaches the program as this key when the program takes the keyboard).
            // Return and Enter press a push button outside dialogs too (a dialog's Return is
            // the dialog manager's, which presses the focused or the default button).
            if (wParam != VK_SPACE &&
                !(wParam == VK_RETURN && (w->st.kind == WindowKind::PushButton ||
                                          w->st.kind == WindowKind::DefPushButton)))
                return defWindowProc(hwnd, message, wParam, lParam);
            w->leftPressed = true;
            return buttonProc(hwnd, WM_LBUTTONUP, 0, 0);
        case WM_LBUTTONDOWN:
            w->leftPressed = true;
            return 0;
        case WM_LBUTTONUP: {
            // A click is a press and a release on the same button; a release alone is not.
            if (!w->leftPressed)
                return 0;
            w->leftPressed = false;
            if (!w->st.enabled || w->st.kind == WindowKind::GroupBox)
                return 0;
            if (w->st.kind == WindowKind::CheckBox) {
                w->st.check = w->st.check ? BST_UNCHECKED : BST_CHECKED;
                notify(hwnd, Change::Check);
            } else if (w->st.kind == WindowKind::RadioButton) {
                Window* parent = find(w->st.parent);
                if (parent) {
                    // The group is the run of controls from the last group start up to this
                    // button, and on to the next group start.
                    const auto& sib = parent->children;
                    auto self = std::find(sib.begin(), sib.end(), hwnd);
                    auto starts = [](Hwnd h) {
                        Window* c = find(h);
                        return c && c->st.controlTemplate && c->st.controlTemplate->groupStart;
                    };
                    auto first = self;
                    while (first != sib.begin() && !starts(*first))
                        --first;
                    auto last = self + 1;
                    while (last != sib.end() && !starts(*last))
                        ++last;
                    for (auto it = first; it != last; ++it) {
                        Window* c = find(*it);
                        if (!c || c->st.kind != WindowKind::RadioButton)
                            continue;
                        int want = *it == hwnd ? BST_CHECKED : BST_UNCHECKED;
                        if (c->st.check != want) {
                            c->st.check = want;
                            notify(*it, Change::Check);
                        }
                    }
                } else if (w->st.check != BST_CHECKED) {
                    w->st.check = BST_CHECKED;
                    notify(hwnd, Change::Check);
                }
            }
            Hwnd parent = w->st.parent;
            int id = w->st.id;
            if (parent)
                sendMessage(parent, WM_COMMAND, static_cast<WParam>(id),
                            makeLong(static_cast<int>(hwnd), BN_CLICKED));
            return 0;
        }
        default:
            return defWindowProc(hwnd, message, wParam, lParam);
    }
}

void registerBuiltInClasses() {
    auto add = [](const char* name, WndProc proc) {
        auto c = std::make_unique<WindowClass>();
        c->name = name;
        c->proc = proc;
        c->background = kButtonFace;
        state().classes.push_back(std::move(c));
    };
    add("button", buttonProc);
    add("static", staticProc);
    add("scrollbar", staticProc);
    // A drop-down list a window makes itself, as a dialog's template makes one.
    add("combobox", staticProc);
    // The staff takes no input and paints nothing of its own: the backend draws its model.
    add(kStaffClass, staticProc);
    state().classes.back()->background = kWindowColor;
}

}  // namespace platform::core
