// Helpers that most of the program uses.
#pragma once

#include <string>

#include "platform/types.h"

namespace app {

// With a text the string id is ignored; without one (nullptr) the string-table text is shown.
// Owned by the main window, captioned "Zultra". Returns the button pressed.
int showMessage(int stringId, const char* text, unsigned style);
// 1 to retry, 0 when the user gave up on getting a timer.
int askTimerRetry();
// Centres the window over the reference window (or the screen) and keeps it on the screen.
void placeWindow(platform::Hwnd reference, platform::Hwnd window);
// Disables or enables the quick answer box, the score window and the score log window.
void enableModelessWindows(int enable);
// Puts the quick answer box at the main window's left edge, under the out-port pane.
void placeQuickAnswerBox(platform::Hwnd box);

}  // namespace app
