// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icons and the piano cursor, drawn as character rows so that both backends can
// build them without image files.
#include <cstdio>
#include <cstdlib>
#include <map>

#include "resources/resources.h"

namespace resources {

namespace {

using platform::ImageTemplate;

// Colours are 24-bit numbers with red in the high byte and blue in the low one: kNoteBlue is 0x1E
// red, 0x50 green and 0xC8 blue. A Win32 COLORREF runs the other way, so a value taken from one
// must have its red and blue bytes swapped first.
constexpr std::uint32_t kInk = 0x000000;
constexpr std::uint32_t kPaper = 0xFFFFFF;
constexpr std::uint32_t kNoteBlue = 0x1E50C8;
constexpr std::uint32_t kRuleGray = 0x808080;

// A stylised keyboard under two beamed notes.
ImageTemplate programIcon() {
    ImageTemplate image;
    image.id = kProgramIcon;
    // Width and height are written by hand and must agree with the rows: 32 strings of 32
    // characters. Two strings stand on each source line, so 16 lines make the 32 rows. Nothing in
    // this function compares them, so a row added or dropped has to be counted.
    image.width = 32;
    image.height = 32;
    // Each character of a row is one pixel and its letter is the key into this palette. The dot
    // has no entry: it marks the pixels outside the drawing. A new letter in the rows needs its
    // colour here as well.
    image.palette = {{'k', kInk}, {'w', kPaper}, {'b', kNoteBlue}};
    // Row 0 is the top. The keyboard fills rows 16 to 31: rows 17 to 25 hold the black keys with
    // white between them, and rows 26 to 30 only white keys and the lines that divide them.
    image.rows = {
        "....................bbbb........", "...............bbbbbbbbb........",
        "...........bbbbbbbbb...b........", "...........bbbb........b........",
        "...........b...........b........", "...........b...........b........",
        "...........b...........b........", "...........b...........b........",
        "...........b.......bbbbb........", "...........b......bbbbbb........",
        ".......bbbbb......bbbbbb........", "......bbbbbb.......bbbb.........",
        "......bbbbbb....................", ".......bbbb.....................",
        "................................", "................................",
        ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.", ".kwwwkkkwkkkwwkwwkkkwkkkwkkkwwk.",
        ".kwwwkkkwkkkwwkwwkkkwkkkwkkkwwk.", ".kwwwkkkwkkkwwkwwkkkwkkkwkkkwwk.",
        ".kwwwkkkwkkkwwkwwkkkwkkkwkkkwwk.", ".kwwwkkkwkkkwwkwwkkkwkkkwkkkwwk.",
        ".kwwwkkkwkkkwwkwwkkkwkkkwkkkwwk.", ".kwwwkkkwkkkwwkwwkkkwkkkwkkkwwk.",
        ".kwwwkkkwkkkwwkwwkkkwkkkwkkkwwk.", ".kwwwkkkwkkkwwkwwkkkwkkkwkkkwwk.",
        ".kwwwwkwwwkwwwkwwwkwwwkwwwkwwwk.", ".kwwwwkwwwkwwwkwwwkwwwkwwwkwwwk.",
        ".kwwwwkwwwkwwwkwwwkwwwkwwwkwwwk.", ".kwwwwkwwwkwwwkwwwkwwwkwwwkwwwk.",
        ".kwwwwkwwwkwwwkwwwkwwwkwwwkwwwk.", ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    };
    return image;
}

// A ruled page with a dog-ear and a note.
ImageTemplate scoreLogIcon() {
    ImageTemplate image;
    image.id = kScoreLogIcon;
    image.width = 32;
    image.height = 32;
    // Gray serves twice, for the shaded fold in the corner and for the ruled lines, so changing it
    // changes both.
    image.palette = {{'k', kInk}, {'w', kPaper}, {'b', kNoteBlue}, {'g', kRuleGray}};
    // The rules lie on rows 9, 13, 17, 21 and 25, four apart. Where the note crosses one, its blue
    // replaces the gray, as there is one character and so one colour for each pixel.
    image.rows = {
        "................................", "....kkkkkkkkkkkkkkkkkk..........",
        "....kwwwwwwwwwwwwwwwwkk.........", "....kwwwwwwwwwwwwwwwwkgk........",
        "....kwwwwwwwwwwwwwwwwkggk.......", "....kwwwwwwwwwwwwwwwwkgggk......",
        "....kwwwwwwwwwwwwwwwwkggggk.....", "....kwwwwwwwwwwwwwwwwwwwwwwk....",
        "....kwwwwwwwwwwwwwwwwwwwwwwk....", "....kwwggggggggggggggggggwwk....",
        "....kwwwwwwwwwwwwwwwwwwwwwwk....", "....kwwwwwwwwwwwwwwwwwwwwwwk....",
        "....kwwwwwwwwwwwwwwwwwwwwwwk....", "....kwwggggggggggggggggggwwk....",
        "....kwwwwwwwwwwwwwbwwwwwwwwk....", "....kwwwwwwwwwwwwwbbbwwwwwwk....",
        "....kwwwwwwwwwwwwwbbbwwwwwwk....", "....kwwgggggggggggbgbbgggwwk....",
        "....kwwwwwwwwwwwwwbwbbwwwwwk....", "....kwwwwwwwwwwwwwbwwbwwwwwk....",
        "....kwwwwwwwwwwwwwbwwwwwwwwk....", "....kwwgggggggggggbggggggwwk....",
        "....kwwwwwwwwwwwwwbwwwwwwwwk....", "....kwwwwwwwwwbbbbbwwwwwwwwk....",
        "....kwwwwwwwwbbbbbbwwwwwwwwk....", "....kwwggggggbbbbbbggggggwwk....",
        "....kwwwwwwwwwbbbbwwwwwwwwwk....", "....kwwwwwwwwwwwwwwwwwwwwwwk....",
        "....kwwwwwwwwwwwwwwwwwwwwwwk....", "....kwwwwwwwwwwwwwwwwwwwwwwk....",
        "....kkkkkkkkkkkkkkkkkkkkkkkk....", "................................",
    };
    return image;
}

// An arrow with a note beside it. The note is outlined in white so that it stays visible over
// the black keys.
ImageTemplate pianoCursor() {
    ImageTemplate image;
    image.id = kPianoCursor;
    image.width = 32;
    image.height = 32;
    // The hot spot is the pixel that counts as the pointer's position, here column 0 of row 0,
    // where the black tip of the arrow is drawn. If the arrow is moved within the rows, these two
    // must move with it.
    image.hotX = 0;
    image.hotY = 0;
    image.palette = {{'k', kInk}, {'w', kPaper}};
    image.rows = {
        "k...............................", "kk..............................",
        "kwk.............................", "kwwk............................",
        "kwwwk...........................", "kwwwwk..........................",
        "kwwwwwk.........................", "kwwwwwwk........................",
        "kwwwwwwwk.......................", "kwwwwwwwwk......................",
        "kwwwwwkkkkk.....................", "kwwkwwk........www..............",
        "kwk.kwwk.......wkkww............", "kk..kwwk.......wkkww............",
        "k....kwwk......wkwkw............", ".....kwwk......wkwkw............",
        "......kk.......wkwkw............", "...............wkwww............",
        "...............wkwww............", "...............wkw..............",
        "............wwwwkw..............", "...........wwkkwkw..............",
        "...........wkkkkk...............", "...........wkkkkw...............",
        "...........wwkkww...............", "............wwww................",
        "................................", "................................",
        "................................", "................................",
        "................................", "................................",
    };
    return image;
}

// A blue disc with a white letter i, built like the other icons but filed under the number that
// the system uses for its own information icon.
ImageTemplate informationIcon() {
    ImageTemplate image;
    image.id = kInformationIcon;
    image.width = 32;
    image.height = 32;
    // The disc has a blue of its own, slightly lighter than kNoteBlue, so a change to the notes'
    // colour does not reach it.
    image.palette = {{'k', kInk}, {'w', kPaper}, {'b', 0x2060D0}};
    image.rows = {
        "................................", "..............kkkk..............",
        "..........kkkkbbbbkkkk..........", "........kkkbbbbbbbbbbkkk........",
        ".......kkbbbbbbbbbbbbbbkk.......", "......kbbbbbbbbbbbbbbbbbbk......",
        ".....kbbbbbbbbwwwwbbbbbbbbk.....", "....kbbbbbbbbbwwwwbbbbbbbbbk....",
        "...kkbbbbbbbbbwwwwbbbbbbbbbkk...", "...kbbbbbbbbbbwwwwbbbbbbbbbbk...",
        "..kkbbbbbbbbbbbbbbbbbbbbbbbbkk..", "..kbbbbbbbbbbbbbbbbbbbbbbbbbbk..",
        "..kbbbbbbbbbwwwwwwbbbbbbbbbbbk..", "..kbbbbbbbbbwwwwwwbbbbbbbbbbbk..",
        ".kbbbbbbbbbbbbwwwwbbbbbbbbbbbbk.", ".kbbbbbbbbbbbbwwwwbbbbbbbbbbbbk.",
        ".kbbbbbbbbbbbbwwwwbbbbbbbbbbbbk.", ".kbbbbbbbbbbbbwwwwbbbbbbbbbbbbk.",
        "..kbbbbbbbbbbbwwwwbbbbbbbbbbbk..", "..kbbbbbbbbbbbwwwwbbbbbbbbbbbk..",
        "..kbbbbbbbbbbbwwwwbbbbbbbbbbbk..", "..kkbbbbbbbbbbwwwwbbbbbbbbbbkk..",
        "...kbbbbbbbbbbwwwwbbbbbbbbbbk...", "...kkbbbbbbbwwwwwwwwbbbbbbbkk...",
        "....kbbbbbbbwwwwwwwwbbbbbbbk....", ".....kbbbbbbbbbbbbbbbbbbbbk.....",
        "......kbbbbbbbbbbbbbbbbbbk......", ".......kkbbbbbbbbbbbbbbkk.......",
        "........kkkbbbbbbbbbbkkk........", "..........kkkkbbbbkkkk..........",
        "..............kkkk..............", "................................",
    };
    return image;
}

// Builds the table of images on the first call and keeps it until the program ends. The language
// guarantees that a local static is initialised once, even if two threads arrive together. The map
// is const afterwards, so references into it stay valid.
const std::map<int, ImageTemplate>& images() {
    static const std::map<int, ImageTemplate> all = [] {
        std::map<int, ImageTemplate> m;
        // The loop variable is a copy because the elements of a braced list are const and could
        // not be moved from. A new image must be added to this list, or hasImage() and image()
        // will not find it.
        for (ImageTemplate image :
             {programIcon(), scoreLogIcon(), pianoCursor(), informationIcon()}) {
            // The id is taken out before the move, so the key does not depend on an object whose
            // contents are being given away.
            const int id = image.id;
            // emplace leaves an existing entry alone: if two templates had the same id, the first
            // in the list would stay and the second would be dropped without a word. Ids must
            // therefore differ.
            m.emplace(id, std::move(image));
        }
        return m;
    }();
    return all;
}

}  // namespace

// Lets a caller ask about an id that may be unknown, since image() ends the program for one.
bool hasImage(int id) {
    return images().count(id) != 0;
}

// Hands out a reference into the static table, not a copy, so the caller neither owns nor frees it
// and may keep it for as long as the program runs.
const platform::ImageTemplate& image(int id) {
    auto it = images().find(id);
    if (it == images().end()) {
        std::fprintf(stderr, "resources: no image %d\n", id);
        // Unlike an assert, this also stops a release build, and it keeps the end iterator from
        // being dereferenced below. The message goes to stderr first so that the missing number is
        // known.
        std::abort();
    }
    return it->second;
}

}  // namespace resources
