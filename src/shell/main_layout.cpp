// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_layout.h"

#include "platform/window.h"

#include <cstdint>

namespace shell {

// Turns screen and font metrics into the pixel geometry of the main window and its children.
// currentLayoutInputs collects the metrics, computeMainLayout derives the base sizes from them,
// and computeChildLayout and staffPlacement place the children from that result, so they need a
// computed layout first. The calculations read and write none of the variables below, which hold
// the layout and window handles shared by the rest of the program until resetState clears them.
MainLayout mainLayout;

platform::Hwnd mainWindow = 0;
platform::Hwnd pianoWindow = 0;
platform::Hwnd exerciseButtons[6] = {};
platform::WndProc savedButtonProcs[5] = {};
platform::Hwnd outPortPane = 0, channelPane = 0, patchPane = 0, thruPane = 0;
platform::Hwnd volumeScrollBar = 0;
platform::Hwnd staffPane = 0;
platform::Hwnd quickBox = 0;
platform::Hwnd scoreWindow = 0;
platform::Hwnd scoreLogWindow = 0;

// Only the stored values are cleared; no window is destroyed and no button procedure is put back
// here.
void resetState() {
    mainLayout = MainLayout{};
    mainWindow = 0;
    pianoWindow = 0;
    for (platform::Hwnd& button : exerciseButtons)
        button = 0;
    for (platform::WndProc& proc : savedButtonProcs)
        proc = nullptr;
    outPortPane = channelPane = patchPane = thruPane = 0;
    volumeScrollBar = 0;
    staffPane = 0;
    quickBox = scoreWindow = scoreLogWindow = 0;
}

namespace {

// The layout arithmetic is 16-bit signed, so results wrap the way the window system's did.
int s16(int value) {
    // Keeps the low 16 bits and reads them as signed: 40000 becomes 40000 - 65536 = -25536.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

}  // namespace

LayoutInputs currentLayoutInputs(const platform::TextMetrics& font) {
    LayoutInputs in;
    in.cxScreen = platform::getSystemMetrics(platform::Metric::CxScreen);
    in.cyScreen = platform::getSystemMetrics(platform::Metric::CyScreen);
    in.cxDlgFrame = platform::getSystemMetrics(platform::Metric::CxDlgFrame);
    in.cyDlgFrame = platform::getSystemMetrics(platform::Metric::CyDlgFrame);
    in.cyCaption = platform::getSystemMetrics(platform::Metric::CyCaption);
    in.cyMenu = platform::getSystemMetrics(platform::Metric::CyMenu);
    in.tmHeight = font.height;
    in.tmExternalLeading = font.externalLeading;
    in.tmAveCharWidth = font.aveCharWidth;
    return in;
}

MainLayout computeMainLayout(const LayoutInputs& in) {
    MainLayout layout;
    // With a screen 480 high and dialog frames of 3, the piano is 160 high, 585 + 6 = 591 wide,
    // and starts at (612 - 591) / 2 = 10.
    layout.pianoHeight = s16(in.cyScreen / 3);
    layout.pianoWidth = s16(kPianoInnerWidth + 2 * in.cxDlgFrame);
    layout.pianoLeft = s16((kMainWindowWidth - layout.pianoWidth) / 2);
    layout.lineHeight = s16(2 * (in.tmHeight + in.tmExternalLeading));
    // Dividing before doubling drops the remainder first: (160 - 6) / 3 = 51, so the black keys
    // end at 102, while the white keys end at 151.
    layout.blackKeyBottom = s16(((layout.pianoHeight - 2 * in.cyDlgFrame) / 3) * 2);
    layout.whiteKeyBottom = s16(layout.pianoHeight - 2 * in.cyDlgFrame - 3);
    layout.mainWidth = kMainWindowWidth;
    // Four text rows surround the piano: one above it, one for the lower panes and two for the
    // buttons.
    layout.mainHeight = s16(4 * layout.lineHeight + layout.pianoHeight + in.cyCaption + in.cyMenu);
    layout.clockPosition.x = s16(layout.pianoLeft + layout.pianoWidth - 9 * in.tmAveCharWidth);
    layout.clockPosition.y = s16(layout.lineHeight / 4 + layout.lineHeight + layout.pianoHeight);
    return layout;
}

ChildLayout computeChildLayout(const MainLayout& layout, int clientWidth, int clientHeight,
                               int volumeWidth, int volumeHeight, int aveCharWidth) {
    const int line = layout.lineHeight;
    const int third = clientWidth / 3;
    const int rest = clientWidth % 3;
    const int upperRow = clientHeight - 2 * line;
    const int lowerRow = clientHeight - line;
    const int paneRow = line + layout.pianoHeight + 4;
    const int paneWidth = layout.pianoWidth / 4;
    const int halfPiano = layout.pianoWidth / 2;

    ChildLayout children{};
    children.piano = {kPianoId, layout.pianoLeft, line, layout.pianoWidth, layout.pianoHeight};

    const int rowY[2] = {upperRow, lowerRow};
    for (int i = 0; i < 6; ++i) {
        const int column = i % 3;
        // The last column takes the pixels lost by the division, so the row fills the client area:
        // 610 wide gives 203, 203 and 204.
        const int width = column == 2 ? third + rest : third;
        children.buttons[i] = {kFirstExerciseButton + i, column * third, rowY[i / 3], width, line};
    }

    children.panes[0] = {kOutPortPaneId, layout.pianoLeft, 4, halfPiano - 4 * aveCharWidth,
                         line - 8};
    // The lower panes are centred at a quarter, a half and three quarters of the window width.
    const int centres[3] = {153, 306, 459};
    for (int i = 0; i < 3; ++i)
        children.panes[i + 1] = {kOutPortPaneId + 1 + i, centres[i] - layout.pianoWidth / 8,
                                 paneRow, paneWidth, line - 8};

    const int labelX = layout.pianoLeft + halfPiano;
    children.volumeLabel = {kVolumeLabelId, labelX, line / 4, volumeWidth, volumeHeight};
    // The offsets cancel, so the bar's right end falls at pianoWidth - aveCharWidth whatever the
    // label's width.
    children.volumeBar = {
        kVolumeBarId, labelX + volumeWidth + aveCharWidth, line / 4,
        layout.pianoWidth - halfPiano - 2 * aveCharWidth - volumeWidth - layout.pianoLeft,
        line / 2};
    return children;
}

int staffPaneHeight(int size, bool grand) {
    // The space between two lines of the staff; a staff is four spaces, with as many again
    // above and below for ledger lines and a caption, and a grand staff two of them.
    const int space = 6 + 2 * (size < 0 ? 0 : size > 2 ? 2 : size);
    return space * (grand ? 22 : 13);
}

// The height without the staff must be passed, or the pane would slide down by its own height.
// With 288 and lines of 32 it starts at 224.
ChildPlacement staffPlacement(const MainLayout& layout, int classicClientHeight, int staffHeight) {
    // Where the buttons' rows begin in the classic window: they move down by the staff.
    return {kStaffPaneId, layout.pianoLeft, classicClientHeight - 2 * layout.lineHeight,
            layout.pianoWidth, staffHeight};
}

}  // namespace shell
