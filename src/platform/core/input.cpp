// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The translation of native input into the messages the program's procedures receive.
#include "platform/core/state.h"

namespace platform {

using namespace core;

namespace input {

// A captured window takes the mouse even when the pointer is over another window, and this branch
// comes before the enabled test. The point goes from hwnd's client area through screen coordinates
// into the capture window's own, so it can be negative or past its edges. A capture handle that no
// longer finds a window is ignored.
void mouse(Hwnd hwnd, unsigned message, int x, int y) {
    State& s = state();
    if (s.capture && find(s.capture)) {
        Point p = screenToClient(s.capture, clientToScreen(hwnd, Point{x, y}));
        postMessage(s.capture, message, 0, makeLong(p.x, p.y));
        return;
    }
    // A disabled window, or one inside a disabled window (the owner of a modal dialog), gets no
    // mouse input.
    if (!effectivelyEnabled(hwnd))
        return;
    if (message == WM_MOUSEMOVE) {
        Window* w = find(hwnd);
        if (w && w->st.windowClass && w->st.kind == WindowKind::Custom)
            setCursor(w->st.windowClass->cursor);
    }
    postMessage(hwnd, message, 0, makeLong(x, y));
}

// The native click carries no position, so a press and a release are posted at the centre: a
// control of 80 by 24 gets both at 40, 12.
void buttonClicked(Hwnd control) {
    if (!effectivelyEnabled(control))
        return;
    Rect c = getClientRect(control);
    LParam at = makeLong(c.width() / 2, c.height() / 2);
    postMessage(control, WM_LBUTTONDOWN, 0, at);
    postMessage(control, WM_LBUTTONUP, 0, at);
}

void buttonRightPressed(Hwnd control) {
    if (!effectivelyEnabled(control))
        return;
    Rect c = getClientRect(control);
    postMessage(control, WM_RBUTTONDOWN, 0, makeLong(c.width() / 2, c.height() / 2));
}

// The parent receives the message, with the bar's handle beside the position so that it can tell
// its bars apart. A bar without a parent gets it itself.
void scrolled(Hwnd bar, unsigned code, int pos) {
    Window* w = find(bar);
    if (!w || !effectivelyEnabled(bar))
        return;
    Hwnd target = w->st.parent ? w->st.parent : bar;
    postMessage(target, WM_HSCROLL, code, makeLong(pos, static_cast<int>(bar)));
}

void windowScrolled(Hwnd hwnd, int which, unsigned code, int pos) {
    Window* w = find(hwnd);
    if (!w || !effectivelyEnabled(hwnd))
        return;
    // Any value other than SB_VERT counts as horizontal, here and in the message chosen below.
    const std::uint32_t style = which == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    if (!(w->st.style & style))
        return;
    postMessage(hwnd, which == SB_VERT ? WM_VSCROLL : WM_HSCROLL, code, makeLong(pos, 0));
}

void activated(Hwnd topLevel) {
    if (find(topLevel))
        setActiveWindow(topLevel);
}

void resized(Hwnd topLevel, int width, int height) {
    Window* w = find(topLevel);
    if (!w || w->st.parent || !(w->st.style & WS_THICKFRAME))
        return;
    if (width == w->st.rect.width() && height == w->st.rect.height())
        return;
    // r refers to the stored rectangle, so the window changes in place and keeps its corner: 640
    // by 480 at 100, 50 becomes 100, 50, 740, 530.
    Rect& r = w->st.rect;
    r = Rect{r.left, r.top, r.left + width, r.top + height};
    resetSurface(*w);
    markPaint(*w);
    notify(topLevel, Change::Geometry);
    sendSize(topLevel);
}

void key(Hwnd hwnd, unsigned virtualKey, bool shift) {
    if (!effectivelyEnabled(hwnd))
        return;
    postMessage(hwnd, WM_KEYDOWN, virtualKey, shift ? KEY_SHIFT : 0);
}

void keyReleased(Hwnd hwnd, unsigned virtualKey) {
    if (!effectivelyEnabled(hwnd))
        return;
    postMessage(hwnd, WM_KEYUP, virtualKey, 0);
}

// Without a template the text is kept as typed. Text equal to the stored one ends here, so the
// parent hears EN_CHANGE only for a real change.
void editChanged(Hwnd edit, const std::string& text) {
    Window* w = find(edit);
    if (!w || !effectivelyEnabled(edit))
        return;
    const std::string kept =
        w->st.controlTemplate ? keptEditText(*w->st.controlTemplate, text) : text;
    if (kept != text) {
        // The widget shows what was typed until it is told what the field kept.
        w->st.text = kept;
        notify(edit, Change::Text);
        return;
    }
    if (kept == w->st.text)
        return;
    setWindowText(edit, kept);
    // The handle is looked up again after setWindowText instead of trusting w, which would dangle
    // if the window had gone.
    if (Window* typed = find(edit); typed && typed->st.parent)
        sendMessage(typed->st.parent, WM_COMMAND, static_cast<WParam>(typed->st.id),
                    makeLong(static_cast<int>(edit), EN_CHANGE));
}

void comboSelected(Hwnd combo, int index) {
    Window* w = find(combo);
    if (!w || !effectivelyEnabled(combo))
        return;
    // With three items only 0 to 2 pass; -1, no selection, is dropped.
    if (index < 0 || index >= static_cast<int>(w->st.items.size()))
        return;
    if (w->st.selection != index) {
        w->st.selection = index;
        notify(combo, Change::Items);
    }
    // Sent even when the same item is picked again; only the redraw notice above depends on a
    // change.
    if (w->st.parent)
        sendMessage(w->st.parent, WM_COMMAND, static_cast<WParam>(w->st.id),
                    makeLong(static_cast<int>(combo), CBN_SELCHANGE));
}

void closeRequested(Hwnd topLevel) {
    if (!effectivelyEnabled(topLevel))
        return;
    postMessage(topLevel, WM_CLOSE, 0, 0);
}

void moved(Hwnd topLevel, int x, int y) {
    Window* w = find(topLevel);
    if (!w)
        return;
    Rect& r = w->st.rect;
    // Both are read before r is overwritten, since r is the stored rectangle itself.
    int width = r.width(), height = r.height();
    r = Rect{x, y, x + width, y + height};
    sendMove(topLevel);
}

void minimizeChanged(Hwnd topLevel, bool minimized) {
    setMinimized(topLevel, minimized, false);
}

void menuPopupOpening(Hwnd window, int position) {
    Hmenu popup = getSubMenu(getMenu(window), position);
    // Sent, not posted, so the procedure has finished with the popup before this returns.
    sendMessage(window, WM_INITMENUPOPUP, popup, makeLong(position, 0));
}

void menuCommand(Hwnd window, int id) {
    if (!effectivelyEnabled(window))
        return;
    postMessage(window, WM_COMMAND, static_cast<WParam>(id), 0);
}

// Every window is asked even after one refuses, then all are told the common result: one 0 among
// three answers gives each a 0. A procedure may destroy windows, hence isWindow before each send.
void endSession() {
    std::vector<Hwnd> tops = topLevelWindows();
    bool agreed = true;
    for (Hwnd t : tops)
        if (isWindow(t) && sendMessage(t, WM_QUERYENDSESSION, 0, 0) == 0)
            agreed = false;
    for (Hwnd t : tops)
        if (isWindow(t))
            sendMessage(t, WM_ENDSESSION, agreed ? 1 : 0, 0);
}

void terminate() {
    State& s = state();
    if (s.terminating)
        return;  // a second signal while the first one's close sequence runs
    // While this is set, messageBox answers at once without showing anything, so no procedure can
    // hold up the ending with a question.
    s.terminating = true;
    for (Hwnd t : topLevelWindows())
        if (isWindow(t))
            sendMessage(t, WM_ENDSESSION, 1, 0);
    state().terminating = false;
    postQuitMessage(0);
}

}  // namespace input

}  // namespace platform
