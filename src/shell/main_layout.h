// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and its children: handles and layout, one of each for the whole run.
#pragma once

#include "platform/types.h"
#include "resources/message_ids.h"

namespace shell {

constexpr int kMainWindowWidth = 612;  // fixed: the window has no sizing border
constexpr int kPianoInnerWidth = 585;  // the keyboard's width inside the piano's frame
constexpr int kMaxVelocity = 127;      // the volume bar's range is 0 to this MIDI maximum
constexpr int kBlackKeyNameTop = 3;    // the computer keys' names on black keys start this low

// Control ids of the main window's children.
enum : int {
    kPianoId = 1,
    kVolumeBarId = 2,
    kOutPortPaneId = 3,
    kChannelPaneId = 4,
    kPatchPaneId = 5,
    kThruPaneId = 6,
    kStaffPaneId = 8,  // 7 is the feedback line (exercise/feedback.cpp)
    kVolumeLabelId = -1,
    kFirstExerciseButton = 1024,  // 1024 + topic; five exercise buttons, then the Score button
    kScoreButtonId = 1029,
    kRepeatButtonId = resources::EXM_REPEAT,  // button 1024 during a session
    kEndButtonId = resources::EXM_END,        // button 1026 during a session
};

struct MainLayout {
    int pianoHeight = 0;
    int pianoWidth = 0;
    int pianoLeft = 0;
    int lineHeight = 0;
    int blackKeyBottom = 0;
    int whiteKeyBottom = 0;
    int mainWidth = 0;
    int mainHeight = 0;
    platform::Point clockPosition;
};

struct LayoutInputs {
    int cxScreen = 0, cyScreen = 0;
    int cxDlgFrame = 0, cyDlgFrame = 0;
    int cyCaption = 0, cyMenu = 0;
    int tmHeight = 0, tmExternalLeading = 0, tmAveCharWidth = 0;
};

// Pure: the layout of the main window from the platform metrics and the default font.
MainLayout computeMainLayout(const LayoutInputs& in);
// The platform's metrics and the given font's, as computeMainLayout takes them.
LayoutInputs currentLayoutInputs(const platform::TextMetrics& font);

struct ChildPlacement {
    int id;
    int x, y, width, height;
};
// The children's rectangles (client width W, client height B, "Volume" extent Ew x Eh), in
// the order of creation: piano, the six exercise buttons, the four panes, label, scroll bar.
// The label's id is -1.
struct ChildLayout {
    ChildPlacement piano;
    ChildPlacement buttons[6];
    ChildPlacement panes[4];
    ChildPlacement volumeLabel;
    ChildPlacement volumeBar;
};
ChildLayout computeChildLayout(const MainLayout& layout, int clientWidth, int clientHeight,
                               int volumeWidth, int volumeHeight, int aveCharWidth);

// The staff pane goes under the lower panes, as wide as the piano, and the window grows by its
// height; hidden, the window keeps its classic size. Its height for a size (0 small, 1 medium,
// 2 large) and a single or grand staff: room for the staff, its ledger lines and a caption.
int staffPaneHeight(int size, bool grand);
// `classicClientHeight`: the client area's height without the staff.
ChildPlacement staffPlacement(const MainLayout& layout, int classicClientHeight, int staffHeight);

extern MainLayout mainLayout;

extern platform::Hwnd mainWindow;  // stored once its creation has returned
extern platform::Hwnd pianoWindow;
extern platform::Hwnd exerciseButtons[6];  // ids 1024 to 1029
extern platform::WndProc savedButtonProcs[5];
extern platform::Hwnd outPortPane, channelPane, patchPane, thruPane;
extern platform::Hwnd volumeScrollBar;
extern platform::Hwnd staffPane;  // 0 until the staff is first shown

// The modeless windows, 0 while closed: a message box or dialog disables them all.
extern platform::Hwnd quickBox;
extern platform::Hwnd scoreWindow;
extern platform::Hwnd scoreLogWindow;

// Forgets every handle, for a fresh start in the same process.
void resetState();

}  // namespace shell
