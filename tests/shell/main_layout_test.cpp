// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_layout.h"

#include <gtest/gtest.h>

namespace {

// Checks the window geometry from shell/main_layout.h against numbers worked out by hand. Screen
// and font metrics go through computeMainLayout, whose result, with a client size and text
// measures, goes to computeChildLayout to place the controls. The tests share no state: each takes
// its own copy of these metrics and changes what it needs. The last test covers the staff pane's
// height and place, with a layout filled in by hand.
shell::LayoutInputs usualScreen() {
    shell::LayoutInputs in;
    in.cxScreen = 640;
    in.cyScreen = 480;
    in.cxDlgFrame = 4;
    in.cyDlgFrame = 4;
    in.cyCaption = 20;
    in.cyMenu = 18;
    in.tmHeight = 16;
    in.tmExternalLeading = 0;
    in.tmAveCharWidth = 7;
    return in;
}

// EXPECT rather than ASSERT lets one call report every wrong field. A failure points at this
// helper and not at the caller, so the id in the message tells which child was misplaced.
void expectPlacement(const shell::ChildPlacement& place, int id, int x, int y, int width,
                     int height) {
    EXPECT_EQ(place.id, id);
    EXPECT_EQ(place.x, x) << "id " << id;
    EXPECT_EQ(place.y, y) << "id " << id;
    EXPECT_EQ(place.width, width) << "id " << id;
    EXPECT_EQ(place.height, height) << "id " << id;
}

TEST(MainLayout, WorkedExampleOnA640By480Screen) {
    const shell::MainLayout layout = shell::computeMainLayout(usualScreen());
    EXPECT_EQ(layout.pianoHeight, 160);
    EXPECT_EQ(layout.pianoWidth, 593);
    EXPECT_EQ(layout.pianoLeft, 9);
    EXPECT_EQ(layout.lineHeight, 32);
    // The piano's 160 less two frames of 4 is 152, and 152 / 3 * 2 gives 100; multiplying first
    // would give 101.
    EXPECT_EQ(layout.blackKeyBottom, 100);
    EXPECT_EQ(layout.whiteKeyBottom, 149);
    EXPECT_EQ(layout.mainWidth, 612);
    EXPECT_EQ(layout.mainHeight, 326);
    EXPECT_EQ(layout.clockPosition.x, 539);
    EXPECT_EQ(layout.clockPosition.y, 200);
}

TEST(MainLayout, LeadingCountsInTheLineHeightAndDivisionsTruncate) {
    shell::LayoutInputs in = usualScreen();
    in.cyScreen = 600;
    in.cxDlgFrame = 3;
    in.cyDlgFrame = 3;
    in.tmHeight = 13;
    in.tmExternalLeading = 2;
    const shell::MainLayout layout = shell::computeMainLayout(in);
    EXPECT_EQ(layout.pianoHeight, 200);
    EXPECT_EQ(layout.pianoWidth, 591);
    EXPECT_EQ(layout.pianoLeft, 10);  // 21 / 2
    EXPECT_EQ(layout.lineHeight, 30);
    EXPECT_EQ(layout.blackKeyBottom, 128);  // (194 / 3) * 2, not 194 * 2 / 3
    EXPECT_EQ(layout.whiteKeyBottom, 191);
    EXPECT_EQ(layout.mainHeight, 4 * 30 + 200 + 20 + 18);
    EXPECT_EQ(layout.clockPosition.y, 7 + 30 + 200);
}

TEST(ChildLayout, WorkedExamplePlacesEveryChild) {
    const shell::MainLayout layout = shell::computeMainLayout(usualScreen());
    // 612 x 326 less the caption and the menu bar.
    const shell::ChildLayout children = shell::computeChildLayout(layout, 612, 288, 48, 16, 7);

    expectPlacement(children.piano, 1, 9, 32, 593, 160);
    // The top pane is inset by 4 in the first 32-pixel line, leaving a height of 24. The lower
    // three sit 4 below the piano's end at 192 and step by 153, their width of 148 plus a gap of
    // 5.
    expectPlacement(children.panes[0], 3, 9, 4, 268, 24);
    expectPlacement(children.panes[1], 4, 79, 196, 148, 24);
    expectPlacement(children.panes[2], 5, 232, 196, 148, 24);
    expectPlacement(children.panes[3], 6, 385, 196, 148, 24);
    expectPlacement(children.volumeLabel, -1, 305, 8, 48, 16);
    // The bar starts one character width after the label: 305 + 48 + 7 = 360.
    expectPlacement(children.volumeBar, 2, 360, 8, 226, 16);
    // The bar's right edge lies one average character width inside the piano's right edge.
    EXPECT_EQ(children.volumeBar.x + children.volumeBar.width, layout.pianoWidth - 7);

    // The rows start one line below the piano, 32 + 160 + 32 = 224, and two rows of 32 end at the
    // client height of 288.
    expectPlacement(children.buttons[0], 1024, 0, 224, 204, 32);
    expectPlacement(children.buttons[1], 1025, 204, 224, 204, 32);
    expectPlacement(children.buttons[2], 1026, 408, 224, 204, 32);
    expectPlacement(children.buttons[3], 1027, 0, 256, 204, 32);
    expectPlacement(children.buttons[4], 1028, 204, 256, 204, 32);
    expectPlacement(children.buttons[5], 1029, 408, 256, 204, 32);
}

TEST(ChildLayout, RemainderOfTheClientWidthGoesToTheThirdColumn) {
    const shell::MainLayout layout = shell::computeMainLayout(usualScreen());
    const shell::ChildLayout children = shell::computeChildLayout(layout, 610, 288, 48, 16, 7);
    // 610 / 3 is 203 with 1 left over, so the third column is 610 - 2 * 203 = 204 wide.
    const int expectedWidths[6] = {203, 203, 204, 203, 203, 204};
    const int expectedX[6] = {0, 203, 406, 0, 203, 406};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(children.buttons[i].width, expectedWidths[i]) << "button " << i;
        EXPECT_EQ(children.buttons[i].x, expectedX[i]) << "button " << i;
    }
    // Both rows fill the client width exactly.
    EXPECT_EQ(children.buttons[2].x + children.buttons[2].width, 610);
    EXPECT_EQ(children.buttons[5].x + children.buttons[5].width, 610);
}

}  // namespace

TEST(StaffPane, ItsHeightByItsSizeAndStaves) {
    struct Case {
        int size;
        bool grand;
        int height;
    };
    // Sizes outside 0 to 2 count as the nearest valid one: -1 gives the height of 0, and 5 that of
    // 2.
    const Case cases[] = {
        {0, false, 78}, {1, false, 104}, {2, false, 130}, {0, true, 132},
        {1, true, 176}, {2, true, 220},  {-1, false, 78}, {5, true, 220},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::staffPaneHeight(c.size, c.grand), c.height) << c.size << c.grand;
    shell::MainLayout layout;
    layout.pianoLeft = 10;
    layout.pianoWidth = 591;
    layout.lineHeight = 32;
    // The top is two button rows above the given 288: 288 - 2 * 32 = 224.
    const shell::ChildPlacement p = shell::staffPlacement(layout, 288, 104);
    EXPECT_EQ(p.id, shell::kStaffPaneId);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 224);  // where the buttons' rows began
    EXPECT_EQ(p.width, 591);
    EXPECT_EQ(p.height, 104);
}
