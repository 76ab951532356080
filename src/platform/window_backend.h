// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The seam between the platform core (window table, message queue, timers, surfaces, menus,
// dialogs built from templates: plain C++, shared by every backend) and a backend that shows
// them (Qt) or records them (the simulated backend used by tests): windows and painting. What
// is shown modally, printing and the system's files have interfaces of their own
// (dialog_backend.h, print_backend.h, system_backend.h).
//
// The core owns all state. It tells the backend what changed; the backend reads the state back
// through windowState() and shows it. Native input comes back through the input:: functions,
// which turn it into the messages the program's procedures receive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/window.h"

namespace platform {

enum class WindowKind {
    Custom,  // a window of a registered class: it has a pixel surface and a procedure of its own
    Dialog,  // a dialog built from a template; its controls are children
    PushButton,
    DefPushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    StaticText,
    ScrollBar,
    Edit,
    DropDownList,
    Icon,
    GrayRect,
    Staff,  // a window of class kStaffClass (staff.h): the backend draws its model itself
};

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;  // row-major, 0xRRGGBB
    Color& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct WindowState {
    Hwnd hwnd = 0;
    Hwnd parent = 0;  // child windows
    Hwnd owner = 0;   // top-level dialogs
    WindowKind kind = WindowKind::Custom;
    std::string className;
    const WindowClass* windowClass = nullptr;          // Custom
    const DialogTemplate* dialogTemplate = nullptr;    // Dialog
    const ControlTemplate* controlTemplate = nullptr;  // controls made from a template
    std::uint32_t style = 0;
    Rect rect;    // window rectangle: parent client coordinates, or screen for top-level
    Rect insets;  // non-client widths: left, top (caption + menu), right, bottom
    std::string text;
    int id = 0;
    bool enabled = true;
    bool visible = false;
    bool minimized = false;
    bool modal = false;                                 // a dialog run by dialogBox
    int check = 0;                                      // check boxes and radio buttons
    int scrollMin = 0, scrollMax = 100, scrollPos = 0;  // a scroll bar control
    struct WindowBar {
        int min = 0, max = 0, pos = 0;
    };
    WindowBar hBar, vBar;            // the window's own bars, with WS_HSCROLL and WS_VSCROLL
    std::vector<std::string> items;  // drop-down lists
    int selection = CB_ERR;
    Hmenu menu = 0;
    Surface surface;  // Custom windows only: the client area
};

enum class Change {
    Geometry,
    Text,
    Enabled,
    Visible,
    Minimized,
    Check,
    Scroll,
    Items,  // drop-down list items or selection
    Focus,
    Menu,  // the menu bar of this window needs redrawing
    Capture,
    Cursor,
    WindowScroll,  // a range or position of the window's own scroll bars
    Active,        // this top-level window became the active one
};

class WindowBackend {
  public:
    virtual ~WindowBackend() = default;

    // Time and waiting.
    virtual std::uint32_t tickCount() = 0;
    // Handles native events; blocks until at least one was handled, a message was posted from
    // another thread, or timeoutMs passed (UINT32_MAX: no timeout).
    virtual void waitForEvents(std::uint32_t timeoutMs) = 0;
    // Called from any thread after postMessageFromAnyThread: makes waitForEvents return.
    virtual void wake() = 0;
    // Handles the native events already waiting (input, repaints), without blocking: the loop
    // calls it when posted messages have had their turn, so that however many are queued the
    // user's input still comes in.
    virtual void handleWaitingEvents() {}
    virtual bool timerAvailable() { return true; }
    // Notices of timers started, refused and stopped (the simulated backend records them).
    virtual void timerSet(Hwnd, unsigned /*id*/, unsigned /*milliseconds*/, bool /*refused*/) {}
    virtual void timerKilled(Hwnd, unsigned /*id*/) {}

    // Facts.
    virtual int systemMetric(Metric metric) = 0;
    virtual TextMetrics textMetrics() = 0;
    virtual Size textExtent(const std::string& text) = 0;
    // Average character width and character height of a dialog font (0 points: the system font).
    virtual Size dialogBaseUnits(int points, const std::string& face) = 0;
    virtual std::uint16_t version() = 0;
    // The widths of what the desktop draws outside a top-level window's rectangle (left, top,
    // right, bottom); none by default.
    virtual Rect frameMargins(Hwnd /*hwnd*/) { return {}; }
    // What the user's keyboard layout types at the place of a letter, digit or comma key (named
    // by the US layout's key there), letters in upper case; empty: the US name stands.
    virtual std::string keyText(unsigned /*virtualKey*/) { return {}; }

    // Showing what the core holds.
    virtual void windowCreated(Hwnd hwnd) = 0;
    virtual void windowDestroyed(Hwnd hwnd) = 0;
    virtual void windowChanged(Hwnd hwnd, Change change) = 0;
    virtual void surfaceChanged(Hwnd hwnd, const Rect& area) = 0;
    virtual void drawText(Hwnd hwnd, Surface& surface, int x, int y, const std::string& text,
                          Color foreground, Color background, bool opaque, TextAlign align) = 0;
    virtual void cursorChanged(Cursor cursor) = 0;
    // A part of the window (accessible_parts.h) gained, lost or changed its mark.
    virtual void partMarkChanged(Hwnd /*hwnd*/, std::size_t /*index*/) {}
    // A staff control was handed a model (staff.h); staffOf(hwnd) reads it.
    virtual void staffChanged(Hwnd /*hwnd*/) {}
};

// The backend stays owned by the caller. Installing one resets the core: no windows, no
// messages, no timers, classes "button", "static" and "scrollbar" only.
void installWindowBackend(WindowBackend* backend);
WindowBackend* windowBackend();

const WindowState* windowState(Hwnd hwnd);

struct MenuItemState {
    int id = 0;
    std::string text;
    bool separator = false;
    bool grayed = false;
    Hmenu popup = 0;  // non-zero for a popup
    bool checked = false;
};
std::vector<MenuItemState> menuItems(Hmenu menu);
std::vector<Hwnd> childWindows(Hwnd parent);  // in creation order
std::vector<Hwnd> topLevelWindows();

// Runs the program's messages until finished() is true (checked after every message and every
// wait) or WM_QUIT arrives (which is then posted again for the outer loop).
void runModalLoop(const std::function<bool()>& finished);

// Milliseconds until the next timer is due (0 when one is due now); UINT32_MAX when none runs.
std::uint32_t timeUntilNextTimer();
bool timerRunning(Hwnd hwnd, unsigned id);
// postQuitMessage was called and its WM_QUIT has not been taken by the outermost loop yet.
bool quitPending();

// Hands every message that is ready (posted, paints, due timers) to its window; returns how many.
int dispatchPending();

// Native input, turned into messages as the program's procedures expect them.
namespace input {
void mouse(Hwnd hwnd, unsigned message, int x, int y);  // goes to the capture window when set
void buttonClicked(Hwnd control);       // a press and release on a button, check box or radio
void buttonRightPressed(Hwnd control);  // WM_RBUTTONDOWN on a button
void scrolled(Hwnd bar, unsigned code, int pos);
// A window's own scroll bar (SB_HORZ or SB_VERT): WM_HSCROLL or WM_VSCROLL with bar hwnd 0.
void windowScrolled(Hwnd hwnd, int which, unsigned code, int pos);
void activated(Hwnd topLevel);  // the desktop made this window the active one
// The user resized a window with a sizing border to this outer size.
void resized(Hwnd topLevel, int width, int height);
// WM_KEYDOWN to the window (dialogs: the dialog manager).
void key(Hwnd hwnd, unsigned virtualKey, bool shift = false);
void keyReleased(Hwnd hwnd, unsigned virtualKey);  // WM_KEYUP to the window
void editChanged(Hwnd edit, const std::string& text);
void comboSelected(Hwnd combo, int index);
void closeRequested(Hwnd topLevel);  // the window's close box
void moved(Hwnd topLevel, int x, int y);
void minimizeChanged(Hwnd topLevel, bool minimized);
void menuPopupOpening(Hwnd window, int position);  // sends WM_INITMENUPOPUP at once
void menuCommand(Hwnd window, int id);             // posts WM_COMMAND
void endSession();  // the desktop session ends: WM_QUERYENDSESSION then WM_ENDSESSION
// The system ends the program (a termination signal, the display gone): every top-level window
// gets WM_ENDSESSION(1), which runs the program's close sequence, and the message loop ends with
// exit code 0. Nobody is there to answer: while it runs, message boxes and modal dialogs are not
// shown and give the answer of a box closed without a choice (IDCANCEL, IDNO for Yes/No, IDOK
// for a lone OK), so that nothing is saved that the user did not ask for.
void terminate();
}  // namespace input

// True while input::terminate runs the close sequence.
bool terminating();

}  // namespace platform
