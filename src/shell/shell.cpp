// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/shell.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "shell/main_layout.h"

namespace shell {

namespace {

// Gives the rest of the program its shared text, message box, window placement and dialog helpers.
// Texts come from the string table by id, are filled in by formatText where they carry fields, and
// are shortened by cutToBytes where a length limit applies. Placement is split into pure
// arithmetic and a wrapper that asks the platform for rectangles and moves the window. The window
// helpers read the handles kept with the main layout, so those must be current when they are
// called.
constexpr std::size_t kMessageLength = 255;

}  // namespace

void cutToBytes(std::string& text, std::size_t limit) {
    if (text.size() <= limit)
        return;
    // Never inside a character: a UTF-8 sequence cut short would read as another code page.
    std::size_t end = limit;
    // text[end] is the first byte to be dropped; while it is a continuation byte, the cut would
    // split a character. "aé" is three bytes, so a limit of 2 steps back to 1 and leaves "a".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
}

std::string buttonCaption(int stringId) {
    constexpr std::size_t kCaptionBuffer = 20;
    std::string text = resources::loadString(stringId);
    // One of the 20 places is kept back for a terminator, so at most 19 bytes remain.
    cutToBytes(text, kCaptionBuffer - 1);
    return text;
}

// One pass over the format; inserted values go straight to the output and are not scanned again.
// "%i%%" with the value 80 gives "80%".
std::string formatText(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        // A '%' at the very end has no field letter after it and is copied as it stands.
        if (ch != '%' || i + 1 >= format.size()) {
            out += ch;
            continue;
        }
        const char field = format[i + 1];
        if (field == '%') {
            out += '%';
            ++i;
        } else if (field == 's' || field == 'i' || field == 'd') {
            if (next < values.size())
                out += values[next];
            // Advances even when the values have run out, so each surplus field simply stays
            // empty.
            ++next;
            ++i;
        } else {
            // An unknown field keeps its '%', and the next turn of the loop copies the character
            // after it: "%x" stays "%x".
            out += ch;
        }
    }
    return out;
}

std::string formatSingleValue(int formatId, int value) {
    std::string format = resources::loadString(formatId);
    if (!format.empty() && format[0] == '\t')
        format.erase(0, 1);
    return formatText(format, {std::to_string(value)});
}

int showMessage(int stringId, const char* text, unsigned style) {
    std::string shown = text != nullptr ? std::string(text) : resources::loadString(stringId);
    // Only string-table texts are cut; a text passed in by the caller is shown at full length.
    if (text == nullptr)
        cutToBytes(shown, kMessageLength);
    return platform::messageBox(mainWindow, shown, resources::kProductName, style);
}

int askTimerRetry() {
    const int answer = showMessage(resources::IDS_NEED_TIMER, nullptr,
                                   platform::MB_ICONEXCLAMATION | platform::MB_RETRYCANCEL);
    // Any answer other than Cancel counts as a retry.
    return answer == platform::IDCANCEL ? 0 : 1;
}

platform::Point placementFor(const platform::Rect* reference, platform::Size window,
                             platform::Size screen) {
    int left = 0, top = 0, width = screen.cx, height = screen.cy;
    if (reference != nullptr) {
        left = reference->left;
        top = reference->top;
        width = reference->width();
        height = reference->height();
    }
    platform::Point p;
    p.x = left + (width - window.cx) / 2;
    // The right and bottom limits come before the zero checks, so a window larger than the screen
    // ends at 0 and keeps its top left corner visible. On a 640-pixel screen, a 200-pixel window
    // over a reference at 500 that is 300 wide is centred at 550 and then pulled back to 440.
    if (p.x > screen.cx - window.cx)
        p.x = screen.cx - window.cx;
    if (p.x < 0)
        p.x = 0;
    p.y = top + (height - window.cy) / 2;
    if (p.y > screen.cy - window.cy)
        p.y = screen.cy - window.cy;
    if (p.y < 0)
        p.y = 0;
    return p;
}

void placeWindow(platform::Hwnd reference, platform::Hwnd window) {
    const platform::Size screen{platform::getSystemMetrics(platform::Metric::CxScreen),
                                platform::getSystemMetrics(platform::Metric::CyScreen)};
    const platform::Rect own = platform::getWindowRect(window);
    const platform::Size size{own.width(), own.height()};
    platform::Point p;
    if (reference != 0) {
        const platform::Rect ref = platform::getWindowRect(reference);
        p = placementFor(&ref, size, screen);
    } else {
        p = placementFor(nullptr, size, screen);
    }
    // Moves the window without changing the size it already has.
    platform::moveWindow(window, p.x, p.y, size.cx, size.cy, false);
}

platform::LResult centredOkCancelProc(platform::Hwnd dialog, unsigned message,
                                      platform::WParam wParam, platform::LParam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            placeWindow(mainWindow, dialog);
            return 1;
        case platform::WM_COMMAND:
            // Compares the whole wParam, unlike commandId, so a command with anything above its
            // low word matches neither button. It is still reported as handled.
            if (wParam == static_cast<platform::WParam>(platform::IDOK))
                platform::endDialog(dialog, 1);
            else if (wParam == static_cast<platform::WParam>(platform::IDCANCEL))
                platform::endDialog(dialog, 0);
            return 1;
        default:
            return 0;
    }
}

void enableModelessWindows(int enable) {
    const platform::Hwnd windows[] = {shell::quickBox, shell::scoreWindow, shell::scoreLogWindow};
    for (platform::Hwnd window : windows)
        if (window != 0)
            platform::enableWindow(window, enable != 0);
}

// With the client area at 100 and names 16 pixels high, the result is 100 + 3 + 16 + 1 = 120, one
// pixel below the names.
int quickAnswerBoxTop(int pianoClientTop, int nameHeight) {
    return pianoClientTop + kBlackKeyNameTop + nameHeight + 1;
}

void placeQuickAnswerBox(platform::Hwnd box) {
    const platform::Rect main = platform::getWindowRect(mainWindow);
    const platform::Rect own = platform::getWindowRect(box);
    // Before the piano exists (a stand-in main window) the box hangs under the out-port pane.
    int top = platform::getWindowRect(outPortPane).bottom;
    if (pianoWindow != 0)
        top = quickAnswerBoxTop(platform::clientToScreen(pianoWindow, {0, 0}).y,
                                platform::getTextMetrics(pianoWindow).height);
    platform::moveWindow(box, main.left, top, own.width(), own.height(), true);
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    // The size test has to come first: std::equal is given no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, which a plain char can
               // hold for non-ASCII bytes; hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The high word carries the notification code, so 0x00010401 yields 0x0401, control 1025.
int commandId(platform::WParam wParam) {
    return static_cast<int>(wParam & 0xFFFF);
}

// After true the dialog has been ended, and the caller should handle the command no further.
bool endOnCancel(platform::Hwnd dialog, int command) {
    if (command != resources::IDC_CANCEL)
        return false;
    platform::endDialog(dialog, 0);
    return true;
}

void setScoreButtonLabel(int scoreWindowOpen) {
    const std::string& score = resources::loadString(resources::IDS_SCORE);
    const std::string label =
        scoreWindowOpen != 0 ? resources::loadString(resources::IDS_SCORE_OPEN_PREFIX) + score
                             : score + resources::loadString(resources::IDS_SCORE_CLOSED_SUFFIX);
    // The Score button is the sixth of the exercise buttons, index 1029 - 1024 = 5, and its handle
    // must already be stored.
    platform::setWindowText(exerciseButtons[kScoreButtonId - kFirstExerciseButton], label);
}

}  // namespace shell
