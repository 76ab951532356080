// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/piano.h"

#include <string>
#include <vector>

#include "exercise/answer_sound.h"
#include "exercise/keyboard.h"
#include "midi/midi_messages.h"
#include "platform/accessible_parts.h"
#include "platform/window.h"
#include "shell/main_layout.h"

namespace exercise {

// Ascending order matters, because the searches below stop at the first entry at or past the
// wanted key. An entry shares its index with keyGeometry. A step of two between neighbours (1, 3)
// means a black key lies between them; a step of one (7, 8) means none does.
const int whiteKeyNumbers[kWhiteKeyCount] = {1, 3, 5, 7, 8, 10, 12, 13, 15, 17, 19, 20, 22, 24, 25};

// Both ends of a range belong to the key. Lower ranges abut (39, then 40), while a black key fills
// the gap between two upper ranges: key 2 covers x = 26 to 47, between 25 and 48. Where no black
// key intervenes, the upper ranges abut too (157, then 158).
const WhiteKeyGeometry keyGeometry[kWhiteKeyCount] = {
    {1, 25, 1, 39},       {48, 68, 40, 78},     {92, 112, 79, 118},   {134, 157, 119, 157},
    {158, 182, 158, 198}, {207, 231, 199, 238}, {254, 277, 239, 277}, {278, 302, 278, 316},
    {326, 345, 317, 355}, {369, 389, 356, 395}, {411, 434, 396, 434}, {435, 460, 435, 475},
    {484, 508, 476, 515}, {531, 554, 516, 554}, {555, 582, 555, 582},
};

// Mouse and keyboard play share this one record, so a note started by either ends the one the
// other left sounding.
FreePlay freePlay;

// The names begin at F because key 1 is MIDI note 53: 53 / 12 - 1 gives octave 3, hence F3. Key 8
// is note 60, C4. The key must be at least 1, or the index turns negative.
std::string keyName(int key) {
    static const char* const names[12] = {"F", "F#", "G",  "G#", "A",  "A#",
                                          "B", "C",  "C#", "D",  "D#", "E"};
    const int note = key + kMidiNoteOffset;
    return std::string(names[(key - 1) % 12]) + std::to_string(note / 12 - 1);
}

void publishKeys(platform::Hwnd piano) {
    const int blackBottom = shell::mainLayout.blackKeyBottom;
    const int whiteBottom = shell::mainLayout.whiteKeyBottom;
    std::vector<platform::AccessiblePart> parts;
    int white = 0;
    for (int key = 1; key <= kKeyCount; ++key) {
        platform::AccessiblePart part;
        part.name = keyName(key);
        // `white` is the next white key not yet reached, so at a black key it already indexes the
        // right-hand neighbour and `white - 1` the left-hand one.
        if (white < kWhiteKeyCount && whiteKeyNumbers[white] == key) {
            const WhiteKeyGeometry& g = keyGeometry[white++];
            part.rect = {g.lowerLeft, blackBottom, g.lowerRight + 1, whiteBottom};
        } else {
            part.rect = {keyGeometry[white - 1].upperRight + 1, 1, keyGeometry[white].upperLeft,
                         blackBottom};
        }
        // The whole list is replaced below, so marks set by drawMark are carried over first;
        // otherwise each repaint would drop them. Before the first publication the sizes differ
        // and the parts keep their default marks.
        const auto& old = platform::accessibleParts(piano);
        if (old.size() == static_cast<std::size_t>(kKeyCount)) {
            part.marked = old[static_cast<std::size_t>(key - 1)].marked;
            part.answered = old[static_cast<std::size_t>(key - 1)].answered;
        }
        parts.push_back(part);
    }
    platform::setAccessibleParts(piano, std::move(parts));
}

int keyAtPoint(int x, int y) {
    if (y < shell::mainLayout.blackKeyBottom) {
        for (int i = 0; i < kWhiteKeyCount; ++i) {
            // The first white key ending at or after x decides. If x falls before its start, the
            // point is in the gap to its left, which is the black key numbered one lower: x = 30
            // stops at key 3 (48 to 68) and gives 2.
            if (keyGeometry[i].upperRight >= x)
                return keyGeometry[i].upperLeft <= x ? whiteKeyNumbers[i] : whiteKeyNumbers[i] - 1;
        }
    } else {
        for (int i = 0; i < kWhiteKeyCount; ++i)
            if (keyGeometry[i].lowerRight >= x)
                return whiteKeyNumbers[i];
    }
    // The client area is 585 pixels wide but the last key ends at x = 582: the two black
    // columns beyond it belong to the key on their left, as every boundary pixel does.
    return kKeyCount;
}

bool markIsAnswer(int key) {
    // The bound is the published list, so the answer is false while no keys have been published.
    const auto& parts = platform::accessibleParts(shell::pianoWindow);
    return key >= 1 && key <= static_cast<int>(parts.size()) &&
           parts[static_cast<std::size_t>(key - 1)].answered;
}

void drawMark(int key, int on, bool answered) {
    // This range check also keeps the search below inside the table, since the last white key is
    // number 25.
    if (key < 1 || key > kKeyCount)
        return;
    // Erasing clears the answered flag along with the mark, whatever `answered` says.
    platform::markAccessiblePart(shell::pianoWindow, static_cast<std::size_t>(key - 1), on != 0,
                                 on != 0 && answered);
    int i = 0;
    while (whiteKeyNumbers[i] < key)
        ++i;
    const bool white = whiteKeyNumbers[i] == key;
    const int blackBottom = shell::mainLayout.blackKeyBottom;
    int x = 0;
    int y = 0;
    if (white) {
        x = (keyGeometry[i].lowerLeft + keyGeometry[i].lowerRight) / 2;
        y = (shell::mainLayout.whiteKeyBottom + blackBottom) / 2;
    } else {
        // Here `i` is the white key to the right; key 1 is white, so `i - 1` exists. Key 2 gives
        // (25 + 48) / 2 = 36.
        x = (keyGeometry[i - 1].upperRight + keyGeometry[i].upperLeft) / 2;
        y = blackBottom - blackBottom / 4;
    }
    const platform::Color keyColor = white ? platform::kWhite : platform::kBlack;
    const platform::Color markColor = white ? platform::kBlack : platform::kWhite;

    const platform::Hwnd piano = shell::pianoWindow;
    const platform::Hdc dc = platform::getDc(piano);
    // Erasing draws the same lines in the key's own colour, so the shape must stay identical for
    // both.
    platform::selectPen(dc, on ? markColor : keyColor);
    auto line = [dc](int x0, int y0, int x1, int y1) {
        platform::moveTo(dc, x0, y0);
        platform::lineTo(dc, x1, y1);
    };
    line(x, y, x + 5, y);
    for (int k = 1; k <= 5; ++k)
        line(x - 1, y + k, x + 5, y + k);
    line(x, y + 6, x + 4, y + 6);
    line(x + 5, y + 4, x + 5, y - 14);
    platform::releaseDc(piano, dc);
}

void paintKeyboard(platform::Hwnd hwnd) {
    // The keys as a screen reader sees them, where the layout puts them now.
    publishKeys(hwnd);
    const platform::Hdc dc = platform::beginPaint(hwnd);
    platform::selectBrush(dc, platform::kWhite);
    platform::selectPen(dc, platform::kWhite);
    const int blackBottom = shell::mainLayout.blackKeyBottom;
    const int whiteBottom = shell::mainLayout.whiteKeyBottom;
    // Only white keys are filled; the black keys are the black background left between the upper
    // parts.
    for (const WhiteKeyGeometry& g : keyGeometry) {
        platform::fillRectWithBrush(dc, {g.upperLeft, 1, g.upperRight, blackBottom});
        platform::fillRectWithBrush(dc, {g.lowerLeft, blackBottom, g.lowerRight, whiteBottom});
    }
    if (showKeyNames != 0) {
        const int textHeight = platform::getTextMetrics(hwnd).height;
        platform::setBkMode(dc, platform::BkMode::Transparent);
        for (int key = 1; key <= kKeyCount; ++key) {
            const std::string name = computerKeyName(key);
            const KeyNamePlace place = keyNamePlace(key, whiteBottom, textHeight);
            const int width = platform::getTextExtent(hwnd, name).cx;
            platform::setTextColor(dc, place.onWhite ? platform::kBlack : platform::kWhite);
            platform::textOut(dc, place.centreX - width / 2, place.top, name);
        }
    }
    if (showNoteNames != kNoNoteNames) {
        const int textHeight = platform::getTextMetrics(hwnd).height;
        platform::setBkMode(dc, platform::BkMode::Transparent);
        for (int key = 1; key <= kKeyCount; ++key) {
            const std::string name = noteName(key, showNoteNames == kSolfegeNames);
            const KeyNamePlace place = noteNamePlace(key, textHeight, showKeyNames != 0);
            const auto measure = [hwnd](const std::string& text) {
                return platform::getTextExtent(hwnd, text).cx;
            };
            platform::setTextColor(dc, place.onWhite ? platform::kBlack : platform::kWhite);
            int top = place.top;
            // The same measure decides the split and centres each line separately.
            for (const std::string& line : noteNameLines(name, noteNameRoom(key), measure)) {
                platform::textOut(dc, place.centreX - measure(line) / 2, top, line);
                top += textHeight;
            }
        }
    }
    platform::endPaint(hwnd, dc);
}

KeyNamePlace keyNamePlace(int key, int whiteKeyBottom, int textHeight) {
    int i = 0;
    // Stopping at the last entry keeps the index within the table even for a key above 25.
    while (i + 1 < kWhiteKeyCount && whiteKeyNumbers[i] < key)
        ++i;
    // Away from the answer marks: at the foot of a white key, at the top of a black one.
    if (whiteKeyNumbers[i] == key)
        return {(keyGeometry[i].lowerLeft + keyGeometry[i].lowerRight) / 2,
                whiteKeyBottom - textHeight - 2, true};
    return {(keyGeometry[i - 1].upperRight + keyGeometry[i].upperLeft) / 2, shell::kBlackKeyNameTop,
            false};
}

KeyNamePlace noteNamePlace(int key, int textHeight, bool keyNamesShown) {
    int i = 0;
    while (i + 1 < kWhiteKeyCount && whiteKeyNumbers[i] < key)
        ++i;
    // A white key's name is centred on its narrow part, not its full width: key 1 gives 13 here
    // but 20 in keyNamePlace.
    if (whiteKeyNumbers[i] == key)
        return {(keyGeometry[i].upperLeft + keyGeometry[i].upperRight) / 2, 3, true};
    return {(keyGeometry[i - 1].upperRight + keyGeometry[i].upperLeft) / 2,
            keyNamesShown ? 3 + textHeight + 2 : 3, false};
}

int noteNameRoom(int key) {
    int i = 0;
    while (i + 1 < kWhiteKeyCount && whiteKeyNumbers[i] < key)
        ++i;
    if (whiteKeyNumbers[i] == key)
        return keyGeometry[i].upperRight - keyGeometry[i].upperLeft;
    // The columns strictly between the two white keys: for key 2, 48 - 25 - 1 = 22.
    return keyGeometry[i].upperLeft - keyGeometry[i - 1].upperRight - 1;
}

std::vector<std::string> noteNameLines(const std::string& name, int room,
                                       const std::function<int(const std::string&)>& width) {
    // A pixel of the key's own colour on each side keeps the name apart from its neighbours'.
    const std::size_t sharp = name.find('#');
    // With a room of 22, a name may be 20 pixels wide; "Fa#" at 21 becomes "Fa" and "#". A name
    // without a sharp stays whole even when too wide, and a leading sharp is not split, as that
    // would leave an empty first line.
    if (width(name) <= room - 2 || sharp == std::string::npos || sharp == 0)
        return {name};
    return {name.substr(0, sharp), name.substr(sharp)};
}

void freePlayPress(platform::Hwnd hwnd, int x, int y) {
    if (freePlay.freePlayActive == 1 && freePlay.freePlaySounding)
        midi::noteOff(freePlay.freePlayNote);  // a key of the keyboard still held
    freePlay.freePlayActive = 1;
    freePlay.freePlayNote = keyAtPoint(x, y) + kMidiNoteOffset;
    freePlay.freePlaySounding = true;
    midi::noteOn(freePlay.freePlayNote);
    // Capture brings the button's release to this window even when the pointer has left it.
    platform::setCapture(hwnd);
}

void freePlayRelease() {
    if (freePlay.freePlayActive != 1)
        return;
    platform::releaseCapture();
    freePlay.freePlayActive = 0;
    // The note is silenced only if free play started it; one heard through MIDI Thru is not ended
    // here.
    if (freePlay.freePlaySounding)
        midi::noteOff(freePlay.freePlayNote);
}

void freePlayKeyDown(int key, bool heard) {
    // One note at a time, as with the mouse: a new key ends the one still held.
    if (freePlay.freePlayActive == 1 && freePlay.freePlaySounding)
        midi::noteOff(freePlay.freePlayNote);
    freePlay.freePlayActive = 1;
    freePlay.freePlayNote = key + kMidiNoteOffset;
    // Set only after the previous note has been ended, since that test needs the old note's flag.
    freePlay.freePlaySounding = !heard;
    if (freePlay.freePlaySounding)
        midi::noteOn(freePlay.freePlayNote);
}

void freePlayKeyUp(int key) {
    // Releasing a key that a newer one has replaced does nothing: press A, press B, release A, and
    // B goes on sounding.
    if (freePlay.freePlayActive != 1 || freePlay.freePlayNote != key + kMidiNoteOffset)
        return;
    freePlay.freePlayActive = 0;
    if (freePlay.freePlaySounding)
        midi::noteOff(freePlay.freePlayNote);
}

}  // namespace exercise
