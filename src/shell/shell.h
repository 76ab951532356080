// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers that most of the program uses.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/types.h"

namespace shell {

// Shortens a UTF-8 text to at most `limit` bytes, at a character's start.
void cutToBytes(std::string& text, std::size_t limit);

// With a text the string id is ignored; without one (nullptr) the string-table text is shown.
// Owned by the main window, captioned "Zultra". Returns the button pressed.
int showMessage(int stringId, const char* text, unsigned style);
// 1 to retry, 0 when the user gave up on getting a timer.
int askTimerRetry();
// Centres the window over the reference window (or the screen) and keeps it on the screen.
void placeWindow(platform::Hwnd reference, platform::Hwnd window);
// Pure: where placeWindow puts a window of this size, given the reference window's rectangle
// (nullptr: the screen).
platform::Point placementFor(const platform::Rect* reference, platform::Size window,
                             platform::Size screen);
// The procedure of a modal dialog with OK and Cancel, centred over the main window: OK ends it
// with 1, Cancel (and Escape) with 0, other commands are ignored.
platform::LResult centredOkCancelProc(platform::Hwnd dialog, unsigned message,
                                      platform::WParam wParam, platform::LParam lParam);
// Disables or enables the quick answer box, the score window and the score log window.
void enableModelessWindows(int enable);
// Puts the quick answer box at the main window's left edge, over the piano just under the names
// of the black keys, so that no key name the piano draws is hidden.
void placeQuickAnswerBox(platform::Hwnd box);
// The box's top in screen coordinates: under the black keys' names of a piano whose client area
// starts at `pianoClientTop`, drawn in a font `nameHeight` pixels high.
int quickAnswerBoxTop(int pianoClientTop, int nameHeight);

// The program's texts carry "%s" and "%i" fields; each takes the next value, in order. A field
// without a value stays empty, and no value is ever read as a format, so a text from a file or a
// device name cannot change what is shown.
std::string formatText(const std::string& format, const std::vector<std::string>& values);
// A value in one dialog field, by a string-table format that begins with a clipboard tab
// ("\t%i", "\t%i%%"): the format is used without its tab.
std::string formatSingleValue(int formatId, int value);
// An exercise button's caption: the string as far as its 20-character buffer holds it.
std::string buttonCaption(int stringId);

// Two names equal but for the case of their ASCII letters (extensions, names from requests).
bool sameIgnoringCase(const std::string& a, const std::string& b);

// The control a dialog's WM_COMMAND comes from (the low word of wParam).
int commandId(platform::WParam wParam);
// Every dialog's Cancel button ends it with 0: true when `command` was Cancel and it did.
bool endOnCancel(platform::Hwnd dialog, int command);

// "<< Score" while the score window is open, "Score >>" while it is closed.
void setScoreButtonLabel(int scoreWindowOpen);

}  // namespace shell
