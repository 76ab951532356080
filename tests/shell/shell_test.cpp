// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim.h"
#include "platform/window.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;

// Checks the shell's helpers in two groups. The first tests call functions that work on plain
// values: window placement, the quick answer box's top, cutting text to a byte limit and filling
// in text fields. The ShellHelpers tests need a simulated desktop and a main window in the global
// shell::mainWindow, which the fixture creates before each test and clears afterwards; they queue
// message box answers first, then read what the simulation recorded.
struct PlacementCase {
    const char* what;
    bool withReference;
    platform::Rect reference;
    platform::Size window;
    platform::Point expected;
};

// The window is centred first and then pushed back onto the screen. For the case that sticks out
// right, 500 + (140 - 200) / 2 is 470, and 470 + 200 passes 640, so x becomes 440. The limit at 0
// wins over the one at the far edge: a window 800 wide would otherwise end up at 640 - 800 = -160.
TEST(PlaceWindow, CentresAndKeepsOnTheScreen) {
    const platform::Size screen{640, 480};
    const PlacementCase cases[] = {
        {"centred on the screen", false, {}, {612, 326}, {14, 77}},
        {"centred over the reference", true, {100, 50, 400, 250}, {100, 100}, {200, 100}},
        {"sticks out right: right edge on the screen edge",
         true,
         {500, 100, 640, 200},
         {200, 50},
         {440, 125}},
        {"sticks out left and up: at 0, 0", true, {-300, -200, -100, -100}, {100, 80}, {0, 0}},
        {"sticks out at the bottom", true, {0, 400, 200, 480}, {100, 150}, {50, 330}},
        {"wider than the screen: left edge at 0", false, {}, {700, 100}, {0, 190}},
        {"wider and taller than the screen", true, {0, 0, 10, 10}, {800, 600}, {0, 0}},
    };
    for (const PlacementCase& c : cases) {
        const platform::Point p =
            shell::placementFor(c.withReference ? &c.reference : nullptr, c.window, screen);
        EXPECT_EQ(p.x, c.expected.x) << c.what;
        EXPECT_EQ(p.y, c.expected.y) << c.what;
    }
}

// The quick answer box starts below the black keys' names, which start kBlackKeyNameTop down.
TEST(QuickAnswerBox, SitsUnderTheBlackKeysNames) {
    struct Case {
        int pianoTop, nameHeight, top;
    };
    for (const Case& c : {Case{100, 16, 120}, Case{0, 13, 17}, Case{250, 0, 254}}) {
        EXPECT_EQ(shell::quickAnswerBoxTop(c.pianoTop, c.nameHeight), c.top);
        // Uses the expected top, so it ties the table to kBlackKeyNameTop: raising that constant
        // above 4 fails here, because the box would overlap the names.
        EXPECT_GE(c.top, c.pianoTop + shell::kBlackKeyNameTop + c.nameHeight);
    }
}

// Texts held to an old buffer's length are cut at a character, never inside one.
TEST(CutToBytes, KeepsWholeCharacters) {
    struct Case {
        const char* text;
        std::size_t limit;
        const char* kept;
    };
    // The limit counts bytes. The text before the accented letter takes 13 and the letter itself
    // two, so a limit of 14 drops the whole letter and 15 keeps it. The three-byte character does
    // not fit in 2, which leaves an empty string.
    const Case cases[] = {
        {"Melodic", 19, "Melodic"},
        {"Intervalles m\xC3\xA9lodiques", 14, "Intervalles m"},
        {"Intervalles m\xC3\xA9lodiques", 15, "Intervalles m\xC3\xA9"},
        {"\xE2\x82\xAC", 2, ""},
        {"abc", 0, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        shell::cutToBytes(text, c.limit);
        EXPECT_EQ(text, c.kept) << c.text << " to " << c.limit;
    }
}

// Values are passed as strings even for %i, and a doubled percent sign gives one without using up
// a value.
TEST(FormatText, FieldsTakeTheValuesInOrder) {
    EXPECT_EQ(shell::formatText("Out Port: %s", {"MIDI Mapper"}), "Out Port: MIDI Mapper");
    EXPECT_EQ(shell::formatText("%s: %s", {"MIDI Thru", "On"}), "MIDI Thru: On");
    EXPECT_EQ(shell::formatText("MIDI Channel: %i", {"13"}), "MIDI Channel: 13");
    EXPECT_EQ(shell::formatText("\t%i%%", {"75"}), "\t75%");
    EXPECT_EQ(shell::formatText("Out Port: %s", {""}), "Out Port: ");
}

TEST(FormatText, ValuesAreNeverReadAsFormats) {
    // A device or file name with a percent sign is shown as it is.
    EXPECT_EQ(shell::formatText("Out Port: %s", {"100%s %i%%"}), "Out Port: 100%s %i%%");
    // A field with no value left becomes empty text.
    EXPECT_EQ(shell::formatText("%s and %s", {"one"}), "one and ");
    EXPECT_EQ(shell::formatText("trailing %", {}), "trailing %");
}

// The helpers against a simulated desktop: a stand-in main window of the usual size.
class ShellHelpers : public ::testing::Test {
  protected:
    // The simulation is reset before anything is registered or created, so each test starts
    // without the previous one's windows, answers and records. The ASSERT lines keep a test body
    // from running without its main window.
    void SetUp() override {
        sim::reset();
        platform::WindowClass windowClass;
        windowClass.name = "ShellTestMain";
        windowClass.proc = platform::defWindowProc;
        ASSERT_TRUE(platform::registerClass(windowClass));
        shell::mainWindow = platform::createWindow("ShellTestMain", "Zultra", platform::WS_CAPTION,
                                                   20, 30, 612, 326, 0, 0);
        ASSERT_NE(shell::mainWindow, 0u);
    }
    void TearDown() override {
        platform::destroyWindow(shell::mainWindow);
        shell::mainWindow = 0;
        // The streamed front() is evaluated only when the check fails, that is when the list has
        // an entry.
        EXPECT_TRUE(sim::errors().empty()) << sim::errors().front();
    }
};

TEST_F(ShellHelpers, ShowMessageIsOwnedByTheMainWindowAndCaptioned) {
    // The answer must be queued before the call, since showMessage returns it.
    sim::answerMessageBox(platform::IDYES);
    EXPECT_EQ(
        shell::showMessage(0, "Reset Score?", platform::MB_ICONEXCLAMATION | platform::MB_YESNO),
        platform::IDYES);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    const sim::MessageBoxRecord& box = sim::messageBoxes()[0];
    EXPECT_EQ(box.owner, shell::mainWindow);
    EXPECT_EQ(box.caption, "Zultra");
    EXPECT_EQ(box.text, "Reset Score?");
    EXPECT_EQ(box.style, platform::MB_ICONEXCLAMATION | platform::MB_YESNO);
    // The owner is disabled while the box is open, which makes the box modal to the main window.
    EXPECT_FALSE(box.ownerWasEnabled);
}

// The answers are used in the order queued: Retry gives 1 and Cancel gives 0.
TEST_F(ShellHelpers, AskTimerRetryGivesUpOnlyOnCancel) {
    sim::answerMessageBox(platform::IDRETRY);
    sim::answerMessageBox(platform::IDCANCEL);
    EXPECT_EQ(shell::askTimerRetry(), 1);
    EXPECT_EQ(shell::askTimerRetry(), 0);
    ASSERT_EQ(sim::messageBoxes().size(), 2u);
    EXPECT_EQ(sim::messageBoxes()[0].text,
              "Zultra needs a timer, close one or more aplications and retry.");
    EXPECT_EQ(sim::messageBoxes()[0].style,
              platform::MB_ICONEXCLAMATION | platform::MB_RETRYCANCEL);
}

// The popup starts at 0, 0, so the expected 226, 143 can only come from the move.
TEST_F(ShellHelpers, PlaceWindowMovesOverTheMainWindowKeepingTheSize) {
    platform::WindowClass popupClass;
    popupClass.name = "ShellTestPopup";
    popupClass.proc = platform::defWindowProc;
    ASSERT_TRUE(platform::registerClass(popupClass));
    const platform::Hwnd popup =
        platform::createWindow("ShellTestPopup", "", platform::WS_POPUP, 0, 0, 200, 100, 0, 0);
    shell::placeWindow(shell::mainWindow, popup);
    const platform::Rect r = platform::getWindowRect(popup);
    EXPECT_EQ(r.left, 20 + (612 - 200) / 2);
    EXPECT_EQ(r.top, 30 + (326 - 100) / 2);
    EXPECT_EQ(r.width(), 200);
    EXPECT_EQ(r.height(), 100);
    // The popup was created without a parent, so destroying the main window in TearDown is not
    // relied on to remove it.
    platform::destroyWindow(popup);
}

}  // namespace
