// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "exercise_fixture.h"
#include "platform/accessible_parts.h"

namespace exercisetest {
namespace {

using exercise::drawMark;
using exercise::keyAtPoint;

// A layout of its own, so that the table's band edges stay put whatever the platform's metrics.
constexpr int kBlackKeyBottom = 100;
constexpr int kWhiteKeyBottom = 149;

struct PointCase {
    int x, y, key;
};

TEST(KeyAtPoint, GivesTheKeyUnderThePoint) {
    shell::mainLayout.blackKeyBottom = kBlackKeyBottom;
    shell::mainLayout.whiteKeyBottom = kWhiteKeyBottom;
    const PointCase cases[] = {
        {30, 50, 2},   // F sharp
        {150, 50, 7},  // B
        {160, 50, 8},  // C
        {30, 120, 1},  // F below the black keys
        {40, 120, 3},  // G
        {0, 50, 0},    // left of the first key
        {1, 50, 1},     {25, 50, 1},   {26, 50, 2},    {47, 50, 2},   {48, 50, 3},
        {157, 50, 7},  // a boundary pixel belongs to the key on its left
        {158, 50, 8},   {39, 120, 1},  {0, 120, 1},    {157, 120, 7}, {158, 120, 8},
        {99, 99, 5},                                  // the last row of the black-key band
        {99, 100, 5},   {70, 99, 4},   {70, 100, 3},  // the lower band starts at blackKeyBottom
        {555, 50, 25},  {554, 50, 24}, {540, 50, 24},  {582, 50, 25}, {582, 140, 25},
        {583, 50, 25},  {584, 50, 25}, {584, 140, 25},  // beyond the last key: the last F
        {300, 151, 13},                                 // below the white keys
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(keyAtPoint(c.x, c.y), c.key) << "x " << c.x << " y " << c.y;
}

class PianoTest : public ExerciseTest {
  protected:
    void paint() {
        platform::invalidateWindow(shell::pianoWindow);
        platform::updateWindow(shell::pianoWindow);
    }
    platform::Color pixel(int x, int y) const {
        return platform::getPixel(shell::pianoWindow, x, y);
    }
    // The pixels of a box, one character per pixel: '#' black, '.' white, '?' other.
    std::vector<std::string> picture(int left, int top, int width, int height) const {
        std::vector<std::string> rows;
        for (int y = top; y < top + height; ++y) {
            std::string row;
            for (int x = left; x < left + width; ++x) {
                const platform::Color c = pixel(x, y);
                row += c == platform::kBlack ? '#' : c == platform::kWhite ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    std::vector<std::string> snapshot() const { return picture(0, 0, 585, 152); }
};

TEST_F(PianoTest, PaintsTheKeysWithBlackGapsAndLines) {
    paint();
    EXPECT_EQ(platform::getClientRect(shell::pianoWindow).width(), 585);
    // White key parts, black keys in the gaps, one-pixel lines between white keys.
    EXPECT_EQ(pixel(1, 1), platform::kWhite);
    EXPECT_EQ(pixel(24, 99), platform::kWhite);
    EXPECT_EQ(pixel(25, 50), platform::kBlack);  // right edge excluded: the first F sharp
    EXPECT_EQ(pixel(47, 50), platform::kBlack);
    EXPECT_EQ(pixel(48, 50), platform::kWhite);
    EXPECT_EQ(pixel(38, 148), platform::kWhite);
    EXPECT_EQ(pixel(39, 120), platform::kBlack);  // between F and G below the black keys
    EXPECT_EQ(pixel(40, 120), platform::kWhite);
    EXPECT_EQ(pixel(157, 50), platform::kBlack);  // between B and C through both bands
    EXPECT_EQ(pixel(157, 120), platform::kBlack);
    EXPECT_EQ(pixel(100, 149), platform::kBlack);  // bottom edge excluded
    EXPECT_EQ(pixel(100, 0), platform::kBlack);    // the top row stays black
    EXPECT_EQ(pixel(581, 148), platform::kWhite);
    EXPECT_EQ(pixel(582, 120), platform::kBlack);
    EXPECT_EQ(pixel(0, 120), platform::kBlack);
}

// Columns x - 1 to x + 5, rows y - 13 to y + 6 around the anchor (x, y).
const std::vector<std::string> kMarkShape = {
    "......#", "......#", "......#", "......#", "......#", "......#", "......#",
    "......#", "......#", "......#", "......#", "......#", "......#",
    ".######",  // y: the head's top row and the stem
    "#######", "#######", "#######", "#######",
    "######.",  // y + 5: the stem has ended
    ".####..",  // y + 6
};

std::vector<std::string> inverted(const std::vector<std::string>& rows) {
    std::vector<std::string> out = rows;
    for (std::string& row : out)
        for (char& ch : row)
            ch = ch == '#' ? '.' : '#';
    return out;
}

TEST_F(PianoTest, WhiteKeyMarkIsANoteShapeAnchoredInTheLowerBand) {
    paint();
    drawMark(8, 1);
    // Anchor x = (158 + 198) / 2 = 178, y = (149 + 100) / 2 = 124.
    EXPECT_EQ(picture(177, 111, 7, 20), kMarkShape);
    EXPECT_EQ(pixel(177, 110), platform::kWhite);  // nothing above the stem
    EXPECT_EQ(pixel(176, 124), platform::kWhite);
}

TEST_F(PianoTest, BlackKeyMarkIsWhiteAndAnchoredInTheBlackBand) {
    paint();
    drawMark(2, 1);
    // Anchor x = (25 + 48) / 2 = 36, y = 100 - 100 / 4 = 75.
    EXPECT_EQ(picture(35, 62, 7, 20), inverted(kMarkShape));
}

TEST_F(PianoTest, MarkThenEraseLeavesTheKeyAsPainted) {
    paint();
    const auto painted = snapshot();
    for (int key : {1, 2, 8, 9, 13, 24, 25}) {
        drawMark(key, 1);
        EXPECT_NE(snapshot(), painted) << "key " << key;
        drawMark(key, 0);
        EXPECT_EQ(snapshot(), painted) << "key " << key;
    }
}

TEST_F(PianoTest, PaintRemovesMarks) {
    paint();
    const auto painted = snapshot();
    drawMark(13, 1);
    paint();
    EXPECT_EQ(snapshot(), painted);
}

// What the piano tells a screen reader of a key's mark: each change once, a mark drawn again
// (as after a paint) not at all, and the kind of mark kept across a paint.
TEST_F(PianoTest, AKeysMarkChangesAreToldOnceEachWithTheirKind) {
    using Mark = platform::sim::PartMarkRecord;
    paint();
    const platform::Hwnd piano = shell::pianoWindow;
    const std::size_t before = platform::sim::partMarks().size();
    drawMark(8, 1);        // a note shown
    drawMark(8, 1);        // drawn again
    drawMark(8, 1, true);  // now the learner's answer
    paint();
    EXPECT_TRUE(exercise::markIsAnswer(8)) << "a paint forgot the answer";
    drawMark(8, 1, exercise::markIsAnswer(8));  // redrawn after the paint
    drawMark(2, 0);                             // a key without a mark erased
    drawMark(26, 1);                            // no such key
    drawMark(8, 0);
    const std::vector<Mark> told(platform::sim::partMarks().begin() + static_cast<long>(before),
                                 platform::sim::partMarks().end());
    EXPECT_EQ(told,
              (std::vector<Mark>{
                  {piano, 7, true, false}, {piano, 7, true, true}, {piano, 7, false, false}}));
    const std::vector<std::pair<platform::AccessiblePart, std::string>> texts = {
        {{"C4", {}, false, false}, ""},
        {{"C4", {}, true, false}, "marked"},
        {{"C4", {}, true, true}, "answered"},
    };
    for (const auto& [part, text] : texts)
        EXPECT_EQ(platform::partMarkText(part), text);
}

TEST_F(PianoTest, FreePlaySoundsOneNoteWhileTheButtonIsDown) {
    sim::leftDown(shell::pianoWindow, 160, 50);  // C, MIDI 60
    EXPECT_EQ(platform::getCapture(), shell::pianoWindow);
    EXPECT_EQ(sentMessages(), std::vector<std::uint32_t>{noteOnMessage(60)});
    // Moving to another key changes nothing; the release far outside the window still ends it.
    sim::leftUp(shell::pianoWindow, -200, 400);
    EXPECT_EQ(platform::getCapture(), 0u);
    EXPECT_EQ(sentMessages(), (std::vector<std::uint32_t>{noteOnMessage(60), noteOffMessage(60)}));
    // A second release has nothing to end.
    sim::leftUp(shell::pianoWindow, 160, 50);
    EXPECT_EQ(sim::sentMidi().size(), 2u);
}

TEST_F(PianoTest, FreePlayLeftOfTheFirstKeySoundsNote52) {
    sim::leftDown(shell::pianoWindow, 0, 50);
    sim::leftUp(shell::pianoWindow, 0, 50);
    EXPECT_EQ(sentMessages(), (std::vector<std::uint32_t>{noteOnMessage(52), noteOffMessage(52)}));
}

}  // namespace
// The names a screen reader reads: F3 to F5, sharps for the black keys, middle C as C4.
TEST(KeyNames, RunFromF3ToF5) {
    std::string all;
    for (int key = 1; key <= exercise::kKeyCount; ++key)
        all += exercise::keyName(key) + " ";
    EXPECT_EQ(all,
              "F3 F#3 G3 G#3 A3 A#3 B3 C4 C#4 D4 D#4 E4 F4 F#4 G4 G#4 A4 A#4 B4 C5 C#5 D5 D#5 E5 "
              "F5 ");
}

}  // namespace exercisetest
