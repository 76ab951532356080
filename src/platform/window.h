// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows, messages, timers, painting, menus, dialogs and message boxes.
//
// Conventions shared by both backends:
// * Handles are small integers below 0x10000, so that a handle fits in a message's 16-bit half.
// * WM_COMMAND: wParam = command or control id; lParam = makeLong(control hwnd, notification).
// * WM_HSCROLL, WM_VSCROLL: wParam = scroll code; lParam = makeLong(thumb position, bar hwnd);
//   the bar hwnd is 0 for a window's own scroll bars (WS_HSCROLL, WS_VSCROLL).
// * WM_ACTIVATE: wParam = WA_ACTIVE or WA_INACTIVE; lParam = the window losing or gaining it.
// * WM_INITMENUPOPUP: wParam = popup menu handle; lParam = makeLong(position, 1 for the system
// menu).
// * Mouse messages: lParam = makeLong(x, y) in the window's client coordinates.
// * WM_SIZE: wParam = SIZE_*; lParam = makeLong(client width, client height).
// * WM_MOVE: lParam = makeLong(x, y) of the client area's origin on the screen.
// * WM_TIMER: wParam = timer id.
// * WM_KEYDOWN: wParam = virtual key; lParam = KEY_SHIFT when Shift was held with it.
// * Child rectangles are in the parent's client coordinates, top-level ones in screen coordinates.
#pragma once

#include <cstdint>
#include <string>

#include "platform/templates.h"
#include "platform/types.h"

namespace platform {

// ---- window classes -------------------------------------------------------------------------

struct WindowClass {
    std::string name;
    WndProc proc = nullptr;
    Color background = kWindowColor;  // what BeginPaint erases the client area to
    Cursor cursor = Cursor::Arrow;
    const ImageTemplate* cursorImage = nullptr;  // overrides `cursor` when set
    const ImageTemplate* icon = nullptr;
    const MenuTemplate* menu = nullptr;  // the menu bar of top-level windows of this class
};

// Classes "button", "static" and "scrollbar" exist from the start.
[[nodiscard]] bool registerClass(const WindowClass& windowClass);

// ---- windows --------------------------------------------------------------------------------

// Sends WM_CREATE before it returns; a WM_CREATE result of -1 destroys the window and gives 0.
// `id` is the control id of a child window.
[[nodiscard]] Hwnd createWindow(const std::string& className, const std::string& text,
                                std::uint32_t style, int x, int y, int width, int height,
                                Hwnd parent, int id);
bool destroyWindow(Hwnd hwnd);  // children first; each gets WM_DESTROY
bool isWindow(Hwnd hwnd);

bool moveWindow(Hwnd hwnd, int x, int y, int width, int height, bool repaint);
Rect getWindowRect(Hwnd hwnd);  // screen coordinates
// The window rectangle together with what a window manager draws around a top-level window
// (title bar, borders), in screen coordinates: what the user sees of it. The same as
// getWindowRect for children and where nothing is drawn around the window.
Rect getWindowFrameRect(Hwnd hwnd);
Rect getClientRect(Hwnd hwnd);  // (0, 0, width, height)
Point clientToScreen(Hwnd hwnd, Point p);
Point screenToClient(Hwnd hwnd, Point p);
Hwnd getParent(Hwnd hwnd);
std::uint32_t getWindowStyle(Hwnd hwnd);
std::string getClassName(Hwnd hwnd);

bool showWindow(Hwnd hwnd, ShowCmd cmd);  // returns whether it was visible before
bool isWindowVisible(Hwnd hwnd);
bool isIconic(Hwnd hwnd);
bool openIcon(Hwnd hwnd);      // restores a minimised window
void updateWindow(Hwnd hwnd);  // paints at once when the window needs painting
void invalidateWindow(Hwnd hwnd);
// Adds the rectangle (nullptr: the whole client area) to the area the next paint covers.
void invalidateRect(Hwnd hwnd, const Rect* rect, bool erase);
// Moves the client area's pixels inside `scroll` (nullptr: the whole client area) by dx, dy,
// keeping them inside `clip` (nullptr: the client area), and adds what was uncovered to the area
// the next paint covers.
void scrollWindow(Hwnd hwnd, int dx, int dy, const Rect* scroll, const Rect* clip);

void setWindowText(Hwnd hwnd, const std::string& text);
std::string getWindowText(Hwnd hwnd);
bool enableWindow(Hwnd hwnd, bool enable);  // returns whether it was disabled before
bool isWindowEnabled(Hwnd hwnd);
// Setting the focus also activates the focused window's top-level window.
Hwnd setFocus(Hwnd hwnd);  // returns the window that had the focus
Hwnd getFocus();
// The active top-level window gets WM_ACTIVATE(WA_ACTIVE), the one it replaces WA_INACTIVE.
Hwnd setActiveWindow(Hwnd hwnd);  // returns the one that was active
Hwnd getActiveWindow();

int getDlgCtrlId(Hwnd hwnd);
void setDlgCtrlId(Hwnd hwnd, int id);

// Window subclassing: the procedure that messages of this window go to.
WndProc getWindowProc(Hwnd hwnd);
WndProc setWindowProc(Hwnd hwnd, WndProc proc);  // returns the previous one
LResult callWindowProc(WndProc proc, Hwnd hwnd, unsigned message, WParam wParam, LParam lParam);
LResult defWindowProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam);

Hwnd setCapture(Hwnd hwnd);
void releaseCapture();
Hwnd getCapture();
Cursor setCursor(Cursor cursor);  // the cursor shown until the pointer moves to another class

// ---- messages -------------------------------------------------------------------------------

LResult sendMessage(Hwnd hwnd, unsigned message, WParam wParam = 0, LParam lParam = 0);
bool postMessage(Hwnd hwnd, unsigned message, WParam wParam = 0, LParam lParam = 0);
void postQuitMessage(int exitCode);
// Safe from any thread: libraries' own threads (MIDI input) hand work to the program's thread.
void postMessageFromAnyThread(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam);

// Waits for the next message (posted messages first, then paints, then due timers).
// Returns false when it takes WM_QUIT.
bool getMessage(Msg& msg);
bool peekMessage(Msg& msg, bool remove);
void translateMessage(const Msg& msg);
LResult dispatchMessage(const Msg& msg);
// Gives a dialog its keyboard handling (Enter, Escape, Tab); true when it took the message.
bool isDialogMessage(Hwnd dialog, Msg& msg);
// The program's keys, as accelerators are: the hook sees each key message of the program's own
// loop before any window or dialog manager does, and a true answer takes it. Modal loops show it
// only releases, so that a modal dialog keeps its keyboard.
using KeyHook = bool (*)(const Msg& msg);
void setKeyHook(KeyHook hook);
bool keyHookTakes(const Msg& msg);  // false for anything but WM_KEYDOWN and WM_KEYUP
int quitCode();

// ---- timers and time ------------------------------------------------------------------------

// Returns 0 when the platform refuses the timer. A timer of the same window and id replaces the
// running one. Expiries arrive as WM_TIMER with wParam = id, at most one pending at a time.
[[nodiscard]] unsigned setTimer(Hwnd hwnd, unsigned id, unsigned milliseconds);
bool killTimer(Hwnd hwnd, unsigned id);
// Milliseconds since an arbitrary start, unsigned 32-bit, wrapping.
std::uint32_t getCurrentTime();

// ---- message boxes --------------------------------------------------------------------------

// Modal: a nested loop runs while the box is open, so posted messages and timers go on.
// The owner (if any) is disabled meanwhile.
int messageBox(Hwnd owner, const std::string& text, const std::string& caption, unsigned style);

// ---- metrics --------------------------------------------------------------------------------

int getSystemMetrics(Metric metric);
TextMetrics getTextMetrics(Hwnd hwnd);  // of the window's default font
Size getTextExtent(Hwnd hwnd, const std::string& text);
// The name of a computer key as the user's keyboard shows it: `virtualKey` is a place (the US
// layout's letter, digit or comma there), the text is what the user's layout types at it ("W" at
// the place of Z on AZERTY); empty when the desktop cannot tell.
std::string getKeyText(unsigned virtualKey);

// ---- painting -------------------------------------------------------------------------------

// A drawing context on a window's own pixel surface. Drawing outside a paint request is real
// drawing that the next paint replaces.
using Hdc = std::uint32_t;

enum class BkMode { Opaque, Transparent };
enum class TextAlign { Left, Right };

Hdc beginPaint(Hwnd hwnd);  // erases the client area to the class background
// Erases only the area that needs painting and tells it (client coordinates) through `area`.
Hdc beginPaint(Hwnd hwnd, Rect* area);
void endPaint(Hwnd hwnd, Hdc dc);
Hdc getDc(Hwnd hwnd);
void releaseDc(Hwnd hwnd, Hdc dc);

void selectPen(Hdc dc, Color color);
void selectBrush(Hdc dc, Color color);
void fillRect(Hdc dc, const Rect& rect, Color color);  // right and bottom edges excluded
void fillRectWithBrush(Hdc dc, const Rect& rect);      // the selected brush
void moveTo(Hdc dc, int x, int y);
void lineTo(Hdc dc, int x, int y);  // the selected pen; end point excluded
void setTextColor(Hdc dc, Color color);
void setBkColor(Hdc dc, Color color);
void setBkMode(Hdc dc, BkMode mode);
void setTextAlign(Hdc dc, TextAlign align);
void textOut(Hdc dc, int x, int y, const std::string& text);

// The colour of a pixel of a window's surface (client coordinates): what was last drawn there.
Color getPixel(Hwnd hwnd, int x, int y);

// ---- menus ----------------------------------------------------------------------------------

using Hmenu = std::uint32_t;

enum : unsigned {
    MF_BYCOMMAND = 0x0000,
    MF_BYPOSITION = 0x0400,
    MF_ENABLED = 0x0000,
    MF_GRAYED = 0x0001,
    MF_STRING = 0x0000,
    MF_UNCHECKED = 0x0000,
    MF_CHECKED = 0x0008,
};

Hmenu getMenu(Hwnd hwnd);  // the menu bar of a top-level window
Hmenu getSubMenu(Hmenu menu, int position);
// By command the item is looked for in every popup too. Returns the previous state or -1.
int enableMenuItem(Hmenu menu, unsigned item, unsigned flags);
// MF_GRAYED or MF_ENABLED, with MF_CHECKED for a checked item; -1 when there is no such item.
int getMenuState(Hmenu menu, unsigned item, unsigned flags);
// Shows (MF_CHECKED) or clears a check mark beside an item. Returns the previous mark or -1.
int checkMenuItem(Hmenu menu, unsigned item, unsigned flags);
bool insertMenu(Hmenu menu, unsigned position, unsigned flags, int id, const std::string& text);
bool deleteMenu(Hmenu menu, unsigned position, unsigned flags);
int getMenuItemCount(Hmenu menu);
std::string getMenuString(Hmenu menu, unsigned item, unsigned flags);
void drawMenuBar(Hwnd hwnd);

// ---- dialogs --------------------------------------------------------------------------------

enum : int { BST_UNCHECKED = 0, BST_CHECKED = 1 };
constexpr int CB_ERR = -1;

// Modal: creates the dialog from its template, sends WM_INITDIALOG (lParam = initParam), runs a
// nested loop until endDialog, and returns the result.
int dialogBox(const DialogTemplate& tmpl, Hwnd owner, DlgProc proc, LParam initParam = 0);
// Modeless: the window stays until destroyed.
[[nodiscard]] Hwnd createDialog(const DialogTemplate& tmpl, Hwnd owner, DlgProc proc,
                                LParam initParam = 0);
bool endDialog(Hwnd dialog, int result);

Hwnd getDlgItem(Hwnd dialog, int id);
void setDlgItemText(Hwnd dialog, int id, const std::string& text);
std::string getDlgItemText(Hwnd dialog, int id, std::size_t maxChars);
void checkDlgButton(Hwnd dialog, int id, int check);
int isDlgButtonChecked(Hwnd dialog, int id);
void checkRadioButton(Hwnd dialog, int firstId, int lastId, int checkId);
int getButtonCheck(Hwnd button);

// Drop-down lists. comboSelectString selects the first item that begins with the text, ignoring
// case, and returns its index or CB_ERR.
int comboAddString(Hwnd combo, const std::string& text);
int comboSelectString(Hwnd combo, const std::string& text);
int comboSetCurSel(Hwnd combo, int index);
int comboGetCurSel(Hwnd combo);
int comboGetCount(Hwnd combo);
std::string comboGetItemText(Hwnd combo, int index);

// Scroll bar controls.
void setScrollRange(Hwnd bar, int minPos, int maxPos, bool redraw);
int setScrollPos(Hwnd bar, int pos, bool redraw);  // returns the previous position
int getScrollPos(Hwnd bar);
// Any bar: which = SB_HORZ or SB_VERT for a window's own bars, SB_CTL for a control. Each bar
// has its own range and position.
void setScrollRange(Hwnd hwnd, int which, int minPos, int maxPos, bool redraw);
int setScrollPos(Hwnd hwnd, int which, int pos, bool redraw);
int getScrollPos(Hwnd hwnd, int which);
void getScrollRange(Hwnd hwnd, int which, int& minPos, int& maxPos);

// ---- help -----------------------------------------------------------------------------------

enum class HelpCommand { Index, Quit };
// Opens (Index) or closes (Quit) the program's help; false when it cannot.
bool winHelp(Hwnd owner, const std::string& helpFile, HelpCommand command);
// Where the platform looks for the help pages of that help file, for a message that names it.
std::string helpLocation(const std::string& helpFile);

}  // namespace platform
