// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Basic types and message numbers of the program's platform layer.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Window handles are small integers; 0 means "no window".
using Hwnd = std::uint32_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

using WndProc = LResult (*)(Hwnd, unsigned message, WParam, LParam);
// A dialog procedure returns nonzero when it handled the message (WM_INITDIALOG: nonzero
// lets the dialog manager put the focus on the first control).
using DlgProc = LResult (*)(Hwnd, unsigned message, WParam, LParam);

struct Point {
    int x = 0;
    int y = 0;
};

struct Size {
    int cx = 0;
    int cy = 0;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
};

struct Msg {
    Hwnd hwnd = 0;
    unsigned message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

// Colours are 0xRRGGBB.
using Color = std::uint32_t;
constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kWindowColor = 0xFFFFFF;  // the window background colour
constexpr Color kButtonFace = 0xC0C0C0;   // dialogs and gray rectangles

inline constexpr std::uint16_t loWord(LParam v) {
    return static_cast<std::uint16_t>(v & 0xFFFF);
}
inline constexpr std::uint16_t hiWord(LParam v) {
    return static_cast<std::uint16_t>((static_cast<std::uintptr_t>(v) >> 16) & 0xFFFF);
}
inline constexpr LParam makeLong(int lo, int hi) {
    return static_cast<LParam>((static_cast<std::uint32_t>(hi & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(lo & 0xFFFF));
}

// Window messages. The program's own messages start at WM_USER (1024).
enum : unsigned {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUERYENDSESSION = 0x0011,
    WM_QUIT = 0x0012,
    WM_ENDSESSION = 0x0016,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_HSCROLL = 0x0114,
    WM_VSCROLL = 0x0115,
    WM_INITMENUPOPUP = 0x0117,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    MM_MIM_OPEN = 961,
    MM_MIM_CLOSE = 962,
    MM_MIM_DATA = 963,
    MM_MIDI_GONE = 964,  // midiWatchPorts
    WM_USER = 1024,
};

// Window styles.
enum : std::uint32_t {
    WS_CHILD = 0x40000000,
    WS_VISIBLE = 0x10000000,
    WS_DISABLED = 0x08000000,
    WS_POPUP = 0x80000000,
    WS_CAPTION = 0x00C00000,
    WS_BORDER = 0x00800000,
    WS_DLGFRAME = 0x00400000,
    WS_SYSMENU = 0x00080000,
    WS_THICKFRAME = 0x00040000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_MAXIMIZEBOX = 0x00010000,
    WS_OVERLAPPEDWINDOW = 0x00CF0000,  // caption, system menu, sizing border, both boxes
    WS_VSCROLL = 0x00200000,
    WS_HSCROLL = 0x00100000,
    // Control-specific low bits.
    BS_PUSHBUTTON = 0x0000,
    BS_DEFPUSHBUTTON = 0x0001,
    BS_AUTOCHECKBOX = 0x0003,
    BS_GROUPBOX = 0x0007,
    BS_AUTORADIOBUTTON = 0x0009,
    BS_TYPEMASK = 0x000F,
    SBS_HORZ = 0x0000,
    SS_LEFT = 0x0000,
    SS_CENTER = 0x0001,
    SS_RIGHT = 0x0002,
    ES_AUTOHSCROLL =
        0x0080,  // the edit field scrolls while typing instead of stopping at its width
};

// Scroll bar notification codes (WM_HSCROLL wParam).
enum : unsigned {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// Which scroll bar: a window's own horizontal or vertical bar, or a scroll bar control.
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2 };

// WM_ACTIVATE wParam: the window lost or gained the activation.
enum : unsigned { WA_INACTIVE = 0, WA_ACTIVE = 1 };

// WM_SIZE types.
enum : unsigned { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1 };

// Dialog and message box results.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Message box styles.
enum : unsigned {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_YESNO = 0x0004,
    MB_RETRYCANCEL = 0x0005,
    MB_ICONHAND = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
    MB_DEFBUTTON2 = 0x0100,  // Return answers with the second button (No, Cancel), not the first
    MB_SYSTEMMODAL = 0x1000,
    MB_TYPEMASK = 0x000F,
    MB_ICONMASK = 0x00F0,
    MB_DEFMASK = 0x0F00,
};

// Virtual key codes that the dialog manager and tests use.
// Button notification carried in WM_COMMAND's lParam high word.
enum : unsigned { BN_CLICKED = 0 };
// Drop-down list notification: the user picked an item (the one shown included).
enum : unsigned { CBN_SELCHANGE = 1 };
// Edit notification: the user changed the field's text.
enum : unsigned { EN_CHANGE = 0x0300 };

enum : unsigned { VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_SPACE = 0x20 };
// Letters and digits are their upper-case ASCII codes ('A', '7'); the comma and full stop keys
// have codes of their own.
enum : unsigned { VK_OEM_COMMA = 0xBC, VK_OEM_PERIOD = 0xBE };
// WM_KEYDOWN's lParam: the key came with Shift held (Shift+Tab moves backwards in a dialog).
constexpr LParam KEY_SHIFT = 0x10000;

// System metrics.
enum class Metric {
    CxScreen,
    CyScreen,
    CxDlgFrame,
    CyDlgFrame,
    CyCaption,
    CyMenu,
    CxVScroll,  // width of a window's vertical scroll bar
    CyHScroll,  // height of a window's horizontal scroll bar
};

struct TextMetrics {
    int height = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
};

enum class ShowCmd { Hide, Show, Minimize, Restore };

enum class Cursor { Arrow, Wait, Piano };

}  // namespace platform
