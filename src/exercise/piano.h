// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The piano window: 25 keys, F to F over two octaves; key number + 52 is the MIDI note.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace exercise {

constexpr int kKeyCount = 25;
constexpr int kMidiNoteOffset = 52;
constexpr int kWhiteKeyCount = 15;

// x coordinates in the piano's client area: the narrow part of a white key between the black
// keys (upper) and its full width below them (lower).
struct WhiteKeyGeometry {
    int upperLeft, upperRight, lowerLeft, lowerRight;
};
extern const int whiteKeyNumbers[kWhiteKeyCount];
extern const WhiteKeyGeometry keyGeometry[kWhiteKeyCount];

// The key under a point of the piano's client area (0: left of the first key).
int keyAtPoint(int x, int y);
// Draws (on = 1) or erases (on = 0) the answer mark on a key, straight onto the window, and
// tells a screen reader: `answered` for the learner's right answer, otherwise a note shown.
void drawMark(int key, int on, bool answered = false);
// The key carries the learner's right answer (as a screen reader was told).
bool markIsAnswer(int key);
// "F3" .. "F5": the key's note name with its octave (middle C is C4).
std::string keyName(int key);
// Tells the platform where each key is, by name, with its mark, for screen readers.
void publishKeys(platform::Hwnd piano);
// Paints the keyboard (the platform erases the window to black first).
void paintKeyboard(platform::Hwnd hwnd);

// Free play: one note at a time while the left button is down and no exercise runs.
struct FreePlay {
    std::int16_t freePlayActive = 0;
    int freePlayNote = 0;
    bool freePlaySounding = true;  // false: MIDI Thru already plays the key's note
};
extern FreePlay freePlay;
void freePlayPress(platform::Hwnd hwnd, int x, int y);
void freePlayRelease();
// A key pressed and released on the computer or a MIDI keyboard; `heard` when MIDI Thru already
// sounds it.
void freePlayKeyDown(int key, bool heard);
void freePlayKeyUp(int key);

// Where a computer key's name goes on the piano: centred on the key, at the foot of a white key
// and the top of a black one, clear of the answer marks.
struct KeyNamePlace {
    int centreX;
    int top;
    bool onWhite;
};
KeyNamePlace keyNamePlace(int key, int whiteKeyBottom, int textHeight);
// Where a note's name goes: at the top of the narrow part of a white key, and at the top of a
// black key, below the computer key's name when that is shown; clear of the marks either way.
KeyNamePlace noteNamePlace(int key, int textHeight, bool keyNamesShown);
// The width a note's name has on its key: a black key, or the narrow part of a white one.
int noteNameRoom(int key);
// A note's name in the lines it is drawn in: whole when it fits `room` pixels as `width` measures
// it, else with its sharp on a line of its own ("Fa" over "#"), so that no name runs over the
// next key.
std::vector<std::string> noteNameLines(const std::string& name, int room,
                                       const std::function<int(const std::string&)>& width);

// The piano window's procedure: painting, free play, and the exercise session host.
platform::LResult PIANOWNDPROC(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                               platform::LParam lParam);

}  // namespace exercise
