// The piano window: 25 keys, F to F over two octaves; key number + 52 is the MIDI note.
#pragma once

#include "platform/types.h"

namespace exercise {

constexpr int kKeyCount = 25;
constexpr int kMidiNoteOffset = 52;

// The key under a point of the piano's client area (0: left of the first key).
int keyAtPoint(int x, int y);
// Draws (on = 1) or erases (on = 0) the answer mark on a key, straight onto the window.
void drawMark(int key, int on);

// The piano window's procedure: painting, free play, and the exercise session host.
platform::LResult PIANOWNDPROC(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                               platform::LParam lParam);

}  // namespace exercise
