// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The core's own state and the helpers its files share. Not part of the platform interface.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/dialog_backend.h"
#include "platform/print_backend.h"
#include "platform/printing.h"
#include "platform/staff.h"
#include "platform/system_backend.h"
#include "platform/window.h"
#include "platform/window_backend.h"

namespace platform::core {

struct Window {
    WindowState st;
    WndProc proc = nullptr;
    DlgProc dlgProc = nullptr;
    bool needsPaint = false;
    Rect invalid;  // what the next paint covers (client coordinates); empty: nothing yet
    bool leftPressed = false;  // a WM_LBUTTONDOWN reached the built-in button procedure
    bool dialogEnded = false;
    int dialogResult = 0;
    std::vector<Hwnd> children;  // creation order
    StaffModel staff;            // WindowKind::Staff only
};

struct Timer {
    Hwnd hwnd = 0;
    unsigned id = 0;
    unsigned period = 0;
    std::uint32_t due = 0;
    std::uint64_t order = 0;  // ties between timers due at once go in the order they were set
};

struct MenuItem {
    int id = 0;
    std::string text;
    bool separator = false;
    bool grayed = false;
    Hmenu popup = 0;
    bool checked = false;
};

struct Menu {
    std::vector<MenuItem> items;
};

struct DcState {
    Hwnd hwnd = 0;
    bool paint = false;
    Color pen = kBlack;
    Color brush = kWhite;
    Color textColor = kBlack;
    Color bkColor = kWhite;
    BkMode bkMode = BkMode::Opaque;
    TextAlign align = TextAlign::Left;
    Point pos;
    bool printer = false;  // a printer context: text goes to the backend's page
    AbortProc abortProc = nullptr;
};

struct State {
    WindowBackend* backend = nullptr;
    std::map<Hwnd, std::unique_ptr<Window>> windows;
    std::vector<Hwnd> topLevel;  // creation order
    Hwnd lastHwnd = 0;
    std::vector<std::unique_ptr<WindowClass>> classes;  // stable addresses for WindowState
    std::deque<Msg> queue;
    int postedInARow = 0;  // posted messages taken since the others last had their turn
    std::vector<Timer> timers;
    std::uint64_t timerOrder = 0;
    std::map<Hmenu, Menu> menus;
    Hmenu lastMenu = 0;
    std::map<Hdc, DcState> dcs;
    Hdc lastDc = 0;
    Hwnd capture = 0;
    Hwnd focus = 0;
    Hwnd active = 0;  // the active top-level window
    int quitCode = 0;
    bool quitPending = false;  // WM_QUIT comes once the queue is empty
    KeyHook keyHook = nullptr;
    Cursor cursor = Cursor::Arrow;
    bool terminating = false;  // input::terminate is running the close sequence
};

State& state();

// The inbox of postMessageFromAnyThread lives outside State so that a reset never races with a
// library thread that is posting.
std::mutex& inboxMutex();
std::vector<Msg>& inbox();
// The backend that other threads wake, under inboxMutex: the window state itself is the main
// thread's alone and is replaced whole when a backend is installed.
WindowBackend*& inboxWaker();
void drainInbox();

// Handles must fit a message's 16-bit half: the next number after `last` that `inUse` does not
// hold, wrapping around to 1; 0 when every one is taken. Windows, menus and contexts alike.
template <typename Table>
std::uint32_t nextFreeHandle(std::uint32_t& last, const Table& inUse) {
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        last = last >= 0xFFFF ? 1 : last + 1;
        if (!inUse.count(last))
            return last;
    }
    return 0;
}

Window* find(Hwnd hwnd);
WindowBackend& be();
// The other installed backends, or stand-ins that refuse, cancel or take the portable way.
DialogBackend& dialogBackend();
PrintBackend& printBackend();
SystemBackend& systemBackend();
void notify(Hwnd hwnd, Change change);

// Registers the built-in classes; called when a backend is installed.
void registerBuiltInClasses();
// Creates a window without sending anything; used by createWindow and the dialog builder.
Window* makeWindow(WindowKind kind, const std::string& className, const WindowClass* cls,
                   const std::string& text, std::uint32_t style, Rect rect, Hwnd parent, int id);
void computeInsets(Window& w);
// The client area's top-left corner in screen coordinates.
Point clientOrigin(Hwnd hwnd);
// The window and every window that holds it are enabled.
bool effectivelyEnabled(Hwnd hwnd);
// A custom window's whole client area, or that of it and all its children, needs a paint.
void markPaint(Window& w);
void markPaintTree(Window& w);
void sendSize(Hwnd hwnd);
void sendMove(Hwnd hwnd);
void setMinimized(Hwnd hwnd, bool minimized, bool tellBackend);
// Adds a client rectangle to what the next paint covers.
void addInvalid(Window& w, const Rect& r);
void resetSurface(Window& w);
void destroyMenu(Hmenu menu);
Hmenu buildMenuBar(const MenuTemplate& tmpl);

LResult buttonProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam);
LResult staticProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam);
LResult dialogWindowProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam);

// The nested loop shared by runModalLoop and dialogBox; `filter` may take a message before it is
// dispatched (the dialog manager of a modal dialog).
// The dialog manager for a message to any dialog or its controls (keys: Enter, Escape, Tab).
bool dialogManagerTakes(Msg& msg);
// Fetches the next ready message; false when nothing is ready (it never waits).
bool nextMessage(Msg& msg, bool remove);
// Waits for the backend's events, at most until the next timer is due.
void waitOnce();
void modalLoop(const std::function<bool()>& finished, const std::function<bool(Msg&)>& filter);

// Class, section and key names compare without regard to ASCII case.
bool sameNoCase(const std::string& a, const std::string& b);

// The top-level window that holds hwnd (itself when it is top-level).
Hwnd topLevelOf(Hwnd hwnd);
bool isDialogControlOf(Hwnd dialog, Hwnd hwnd);

}  // namespace platform::core
