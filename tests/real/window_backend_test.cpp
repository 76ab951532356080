// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt backend offscreen: windows, controls, menus, dialogs, message boxes, time and the
// instance lock, each driven through real Qt events and read back from the core.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/single_instance.h"
#include "platform/program_files.h"
#include "platform/qt/qt_backend.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "resources/resources.h"
#include "support/message_log.h"
#include "support/temp_dir.h"
#include "window_support.h"

using namespace platform;
using windowtest::application;
using windowtest::runUntil;

namespace {

using Logged = testsupport::LoggedMessage;
// Shared by the test procedures and received(). SetUp() empties it, but makeMain() fills it again,
// so a test that counts the messages of one step clears it just before that step.
std::vector<Logged> g_log;

// Every test window records what it receives; WM_CLOSE is only recorded, so that a close box
// can be seen not to remove the window by itself.
LResult recordingProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    // The entry is written before the default handling, so a message sent from inside
    // defWindowProc stands after the one that caused it.
    g_log.push_back({hwnd, message, wParam, lParam});
    if (message == WM_CLOSE)
        return 0;
    return defWindowProc(hwnd, message, wParam, lParam);
}

// Returns copies in order of arrival, front the oldest and back the latest, so a result stays
// valid when g_log is cleared or grows. Messages of every recording window are mixed in it: where
// the window matters, the caller must compare hwnd.
std::vector<Logged> received(unsigned message) {
    std::vector<Logged> out;
    for (const Logged& l : g_log)
        if (l.message == message)
            out.push_back(l);
    return out;
}

// Pumps Qt's queue and the core's queue in turn, because handling one can fill the other: a Qt
// click posts a core message, and its handling may change a widget again. It does not wait for
// anything due later; a step that needs time uses runUntil() instead.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        dispatchPending();
    }
}

// The window class holds a pointer to this template, so it is a static that outlives the
// WindowClass local in SetUp(). The tests address the bar by position, 0 for File and 1 for Help,
// and the items by their commands 100 to 102.
const MenuTemplate& testMenu() {
    static const MenuTemplate menu{
        7,
        {MenuItemTemplate{0,
                          "&File",
                          false,
                          false,
                          {MenuItemTemplate{100, "&New", false, false, {}},
                           MenuItemTemplate{0, "", true, false, {}},
                           MenuItemTemplate{101, "E&xit", false, false, {}}}},
         MenuItemTemplate{
             0, "&Help", false, false, {MenuItemTemplate{102, "&Contents", false, false, {}}}}}};
    return menu;
}

// Gives each test a new backend, two registered window classes and an empty log. TestMain has the
// menu; TestKeys has a black background, so its area stands out from the white main window in the
// pixel tests.
class QtBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Qt needs its application object before the first widget, so this comes ahead of the
        // backend and of every window.
        application();
        backend_ = std::make_unique<qt::QtBackend>();
        platform::qt::installQtBackend(backend_.get());
        g_log.clear();

        WindowClass main;
        main.name = "TestMain";
        main.proc = recordingProc;
        main.menu = &testMenu();
        ASSERT_TRUE(registerClass(main));
        WindowClass keys;
        keys.name = "TestKeys";
        keys.proc = recordingProc;
        keys.background = kBlack;
        ASSERT_TRUE(registerClass(keys));
    }

    void TearDown() override {
        // The windows are let go first, while the backend is still installed. It is then
        // uninstalled before it is deleted, so the core does not keep a pointer to a dead object,
        // and settle() drains what is still queued before the next test.
        backend_->forgetWindows();
        platform::qt::installQtBackend(nullptr);
        backend_.reset();
        settle();
    }

    // The height includes the menu bar: with 300 the client area is 300 less CyMenu high. A failed
    // creation is reported with EXPECT because gtest's ASSERT macros can only return from void
    // functions.
    Hwnd makeMain(int height = 300) {
        Hwnd h = createWindow("TestMain", "Main", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 10, 20,
                              612, height, 0, 0);
        EXPECT_NE(h, 0u);
        showWindow(h, ShowCmd::Show);
        settle();
        return h;
    }

    // Gives null both when the handle has no widget and when the widget is of another type, so one
    // null check in the caller covers the two.
    template <typename T>
    T* widgetAs(Hwnd hwnd) {
        return dynamic_cast<T*>(backend_->widget(hwnd));
    }

    // Members are built in this order before SetUp() runs and destroyed in reverse, so both
    // folders are there before the backend is created and outlast it.
    testsupport::XdgHome config_{"XDG_CONFIG_HOME", "config"};
    testsupport::XdgHome runtime_{"XDG_RUNTIME_DIR", "runtime"};
    std::unique_ptr<qt::QtBackend> backend_;
};

TEST_F(QtBackendTest, MetricsDescribeOurWidgets) {
    // The caption counts as nothing because Qt leaves the window manager's title bar out of a
    // widget's size. The dialog frame is 4 pixels on each side, which the child window tests rely
    // on: 593 wide outside is 593 - 2 * 4 = 585 inside.
    EXPECT_EQ(getSystemMetrics(Metric::CyCaption), 0);
    EXPECT_EQ(getSystemMetrics(Metric::CxDlgFrame), 4);
    EXPECT_EQ(getSystemMetrics(Metric::CyDlgFrame), 4);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(getSystemMetrics(Metric::CxScreen), screen.width());
    EXPECT_EQ(getSystemMetrics(Metric::CyScreen), screen.height());
    EXPECT_GT(getSystemMetrics(Metric::CyMenu), 10);
    EXPECT_EQ(getVersion(), 0x0004);

    const TextMetrics tm = getTextMetrics(0);
    EXPECT_GT(tm.height, 8);
    EXPECT_GT(tm.aveCharWidth, 3);
    EXPECT_GE(tm.externalLeading, 0);
    // The extent's height is the font's line height whatever the text, and one more character must
    // make it wider. An empty text is zero wide.
    const Size one = getTextExtent(0, "Volume");
    EXPECT_EQ(one.cy, tm.height);
    EXPECT_GT(getTextExtent(0, "Volume:").cx, one.cx);
    EXPECT_EQ(getTextExtent(0, "").cx, 0);
    // The session clock is erased over eight average widths: they must hold its widest text.
    EXPECT_GE(8 * tm.aveCharWidth, getTextExtent(0, "00:00:00").cx);
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("DejaVu Sans"));
}

TEST_F(QtBackendTest, TopLevelWindowHasMenuBarOverAFullWidthClient) {
    const Hwnd h = makeMain();
    QWidget* outer = backend_->widget(h);
    QWidget* client = backend_->clientWidget(h);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(client, nullptr);
    const int menuHeight = getSystemMetrics(Metric::CyMenu);

    EXPECT_TRUE(outer->isVisible());
    EXPECT_EQ(outer->size(), QSize(612, 300));
    EXPECT_EQ(outer->minimumSize(), outer->maximumSize()) << "the window has no sizing border";
    EXPECT_EQ(getClientRect(h).width(), 612);
    // The bar takes the top strip of the window and the client the rest. Were the menu 22 pixels
    // high, the client would start at y 22 and be 278 high, together the full 300.
    EXPECT_EQ(client->geometry(), QRect(0, menuHeight, 612, 300 - menuHeight));
    EXPECT_EQ(outer->windowTitle(), QStringLiteral("Main"));

    auto* bar = outer->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 612, menuHeight));
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(bar->actions()[1]->text(), QStringLiteral("&Help"));
    QMenu* file = bar->actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->actions().size(), 3);
    // The separator is an action of its own, so Exit stands at index 2 although it is only the
    // second command.
    EXPECT_TRUE(file->actions()[1]->isSeparator());
    EXPECT_EQ(file->actions()[2]->text(), QStringLiteral("E&xit"));

    setWindowText(h, "Zultra - UNTITLED");
    EXPECT_EQ(outer->windowTitle(), QStringLiteral("Zultra - UNTITLED"));
}

TEST_F(QtBackendTest, MenuPopupAsksTheProgramAndChoosingPostsTheCommand) {
    // The procedure installed below captures nothing, so it reaches the handle through a static.
    // It is set anew on each run, before that procedure is in place.
    static Hmenu s_fileMenu = 0;
    const Hwnd h = makeMain();
    s_fileMenu = getSubMenu(getMenu(h), 0);
    // The program prepares the popup while it opens: here it grays "New".
    setWindowProc(h, [](Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) -> LResult {
        // Only the core's menu is changed here, not the Qt action. The check further down
        // therefore proves that the backend copies the item states to Qt after this message has
        // been handled.
        if (message == WM_INITMENUPOPUP && wParam == s_fileMenu)
            enableMenuItem(s_fileMenu, 100, MF_BYCOMMAND | MF_GRAYED);
        return recordingProc(hwnd, message, wParam, lParam);
    });
    auto* bar = backend_->widget(h)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QMenu* file = bar->actions()[0]->menu();
    ASSERT_TRUE(file->actions()[0]->isEnabled());

    // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
    file->popup(QPoint(0, 0));
    ASSERT_TRUE(runUntil([&] { return !received(WM_INITMENUPOPUP).empty(); }));
    const auto opened = received(WM_INITMENUPOPUP);
    EXPECT_EQ(opened[0].wParam, s_fileMenu);
    // The low word is the popup's position in the bar, 0 for File.
    EXPECT_EQ(loWord(opened[0].lParam), 0);
    EXPECT_FALSE(file->actions()[0]->isEnabled()) << "the states are read back after the program";
    // Index 2 is Exit, whose command is 101. The command is posted and not sent, so the test has
    // to pump events before it can find it in the log.
    file->actions()[2]->trigger();
    file->hide();
    ASSERT_TRUE(runUntil([&] { return !received(WM_COMMAND).empty(); }));
    EXPECT_EQ(received(WM_COMMAND)[0].wParam, 101u);

    // A bar item grayed by position follows drawMenuBar.
    enableMenuItem(getMenu(h), 1, MF_BYPOSITION | MF_GRAYED);
    // The gray flag was set in the core's menu; this call is what brings Qt's bar into line with
    // it, so the Qt action is looked at only afterwards.
    drawMenuBar(h);
    EXPECT_FALSE(bar->actions()[1]->isEnabled());
    // Inserting an item changes the bar's shape: it is rebuilt with the new command.
    insertMenu(getMenu(h), 2, MF_BYPOSITION | MF_STRING, 31, "&Log!");
    drawMenuBar(h);
    ASSERT_EQ(bar->actions().size(), 3);
    EXPECT_EQ(bar->actions()[2]->text(), QStringLiteral("&Log!"));
    // The Exit command from above is still in the log; left there, the count of exactly one
    // command below would fail.
    g_log.clear();
    bar->actions()[2]->trigger();
    settle();
    ASSERT_EQ(received(WM_COMMAND).size(), 1u);
    EXPECT_EQ(received(WM_COMMAND)[0].wParam, 31u);
}

TEST_F(QtBackendTest, GrayedBarItemsStayGrayedWhenTheWindowIsEnabledAgain) {
    // A session grays the whole bar; a message box then disables and re-enables the window.
    const Hwnd h = makeMain();
    auto* bar = backend_->widget(h)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    enableMenuItem(getMenu(h), 0, MF_BYPOSITION | MF_GRAYED);
    drawMenuBar(h);
    ASSERT_FALSE(bar->actions()[0]->isEnabled());
    enableWindow(h, false);
    enableWindow(h, true);
    settle();
    // Two states are kept apart: the bar as a widget comes back with its window, while each item
    // keeps the state the program gave it. Help, which was not grayed, shows that the items are
    // not simply all left disabled.
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_FALSE(bar->actions()[0]->isEnabled()) << "the grayed File item came back usable";
    EXPECT_TRUE(bar->actions()[1]->isEnabled());
}

TEST_F(QtBackendTest, SurfaceAndChildFrameAreWhatTheGrabShows) {
    const Hwnd h = makeMain();
    const Hwnd child =
        createWindow("TestKeys", "", WS_CHILD | WS_VISIBLE | WS_DLGFRAME, 9, 32, 593, 120, h, 1);
    ASSERT_NE(child, 0u);
    settle();
    // The size given to createWindow is the outer one. The frame takes 4 pixels on each side, so
    // 593 by 120 outside leaves 585 by 112 for the client.
    EXPECT_EQ(getClientRect(child).width(), 585);
    QWidget* childClient = backend_->clientWidget(child);
    ASSERT_NE(childClient, nullptr);
    EXPECT_EQ(childClient->size(), QSize(585, 112));

    const Hdc dc = getDc(child);
    // The right and bottom of the rectangle are not painted: this one covers columns 1 to 24 and
    // rows 1 to 49. The line below likewise covers columns 30 to 39 and stops short of 40.
    fillRect(dc, Rect{1, 1, 25, 50}, kWhite);
    selectPen(dc, 0xFF0000);
    moveTo(dc, 30, 60);
    lineTo(dc, 40, 60);
    releaseDc(child, dc);
    settle();

    QWidget* outer = backend_->widget(h);
    // grab() renders the window with all its children, so the pixels show how the frame, the
    // child's surface and the main client lie over each other and not just what one surface holds.
    const QImage shot = outer->grab().toImage();
    auto at = [&](int x, int y) {  // a pixel of the child's client area, as the screen shows it
        const QPoint p = childClient->mapTo(outer, QPoint(x, y));
        // QImage::pixel() returns the alpha in the top byte; it is masked off because the core's
        // colours have none.
        return shot.pixel(p) & 0xFFFFFFu;
    };
    EXPECT_EQ(at(0, 0), kBlack);
    EXPECT_EQ(at(1, 1), kWhite);
    EXPECT_EQ(at(24, 49), kWhite);
    EXPECT_EQ(at(25, 1), kBlack) << "right edge excluded";
    EXPECT_EQ(at(24, 50), kBlack) << "bottom edge excluded";
    EXPECT_EQ(at(30, 60), 0xFF0000u);
    EXPECT_EQ(at(39, 60), 0xFF0000u);
    EXPECT_EQ(at(40, 60), kBlack) << "end point excluded";
    // The frame: a black outline at the child's outer edge, around the client area.
    QWidget* childOuter = backend_->widget(child);
    const QPoint corner = childOuter->mapTo(outer, QPoint(0, 0));
    // The child was placed at 9, 32 in its parent's client area, and that area begins below the
    // menu bar, so the bar's height is added in the coordinates of the outer widget.
    EXPECT_EQ(corner, QPoint(9, 32 + getSystemMetrics(Metric::CyMenu)));
    EXPECT_EQ(shot.pixel(corner) & 0xFFFFFFu, kBlack);
    EXPECT_EQ(childClient->mapTo(childOuter, QPoint(0, 0)), QPoint(4, 4));
    // The main window's own client is its white class background.
    EXPECT_EQ(shot.pixel(backend_->clientWidget(h)->mapTo(outer, QPoint(2, 2))) & 0xFFFFFFu,
              kWhite);
}

TEST_F(QtBackendTest, MouseOnACustomWindowArrivesInClientCoordinates) {
    const Hwnd h = makeMain();
    const Hwnd keys =
        createWindow("TestKeys", "", WS_CHILD | WS_VISIBLE | WS_DLGFRAME, 9, 32, 593, 120, h, 1);
    settle();
    QWidget* client = backend_->clientWidget(keys);
    QTest::mousePress(client, Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(31, 41));
    QTest::mousePress(client, Qt::RightButton, {}, QPoint(5, 6));
    settle();
    // Creating and showing the windows also leaves messages in the log, so only the three mouse
    // messages for this one child are kept, in order of arrival.
    std::vector<Logged> mouse;
    for (const Logged& l : g_log)
        if (l.hwnd == keys && (l.message == WM_LBUTTONDOWN || l.message == WM_LBUTTONUP ||
                               l.message == WM_RBUTTONDOWN))
            mouse.push_back(l);
    ASSERT_EQ(mouse.size(), 3u);
    EXPECT_EQ(mouse[0].message, WM_LBUTTONDOWN);
    // The position is packed with x in the low word and y in the high word. It counts from the
    // client's corner, inside the frame, so it equals the point given to QTest with nothing added.
    EXPECT_EQ(mouse[0].lParam, makeLong(30, 40));
    EXPECT_EQ(mouse[1].message, WM_LBUTTONUP);
    EXPECT_EQ(mouse[1].lParam, makeLong(31, 41));
    EXPECT_EQ(mouse[2].message, WM_RBUTTONDOWN);
    EXPECT_EQ(mouse[2].lParam, makeLong(5, 6));

    // A disabled window hears nothing.
    g_log.clear();
    enableWindow(keys, false);
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(30, 40));
    settle();
    // Only a press addressed to the disabled child fails here; one logged for another window would
    // be allowed.
    for (const Logged& l : received(WM_LBUTTONDOWN))
        EXPECT_NE(l.hwnd, keys);
}

TEST_F(QtBackendTest, ButtonsReportClicksAndRightPresses) {
    static WndProc s_buttonProc = nullptr;
    static std::vector<unsigned> s_buttonSaw;
    // The static survives the test body, so entries from an earlier run in the same process are
    // dropped first.
    s_buttonSaw.clear();
    const Hwnd h = makeMain();
    const Hwnd button = createWindow("button", "&Melody", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0,
                                     200, 204, 32, h, 1026);
    const Hwnd check = createWindow("button", "Thru", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 300,
                                    200, 100, 20, h, 7);
    settle();
    // setWindowProc() returns the procedure that was there. The new one notes each message and
    // hands it on with callWindowProc(), so the button keeps its built-in behaviour, the click
    // report included.
    s_buttonProc = setWindowProc(button, [](Hwnd hwnd, unsigned m, WParam w, LParam l) -> LResult {
        s_buttonSaw.push_back(m);
        return callWindowProc(s_buttonProc, hwnd, m, w, l);
    });

    auto* push = widgetAs<QPushButton>(button);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->text(), QStringLiteral("&Melody"));
    EXPECT_EQ(push->geometry(), QRect(0, 200, 204, 32));
    QTest::mouseClick(push, Qt::LeftButton);
    settle();
    auto commands = received(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 1026u);
    // The button's handle is in the low word and the notification code in the high word; wParam
    // holds the control's number, 1026.
    EXPECT_EQ(commands[0].lParam, makeLong(static_cast<int>(button), BN_CLICKED));

    g_log.clear();
    s_buttonSaw.clear();
    QTest::mousePress(push, Qt::RightButton);
    QTest::mouseRelease(push, Qt::RightButton);
    settle();
    EXPECT_TRUE(received(WM_COMMAND).empty()) << "a right press is not a click";
    // Exactly one message is expected for the press and release together: the press comes through,
    // the release of the right button does not.
    ASSERT_EQ(s_buttonSaw.size(), 1u);
    EXPECT_EQ(s_buttonSaw[0], WM_RBUTTONDOWN);

    // The check box changes only when the core says so, so it toggles exactly once a click.
    auto* box = widgetAs<QCheckBox>(check);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked()) << "Qt must not toggle it on its own";
    // The click is only queued until now. Here the core handles it, toggles its own state and sets
    // the widget from that. The check before this line catches a toggle by Qt, which together with
    // the core's would make two for one click.
    settle();
    EXPECT_EQ(getButtonCheck(check), BST_CHECKED);
    EXPECT_TRUE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    settle();
    EXPECT_EQ(getButtonCheck(check), BST_UNCHECKED);
    EXPECT_FALSE(box->isChecked());

    // From here on the widget is read without settle() in between: text, enabled state, geometry
    // and visibility must reach Qt within the call itself.
    setWindowText(button, "End");
    EXPECT_EQ(push->text(), QStringLiteral("End"));
    enableWindow(button, false);
    EXPECT_FALSE(push->isEnabled());
    moveWindow(button, 10, 210, 100, 30, true);
    EXPECT_EQ(push->geometry(), QRect(10, 210, 100, 30));
    showWindow(button, ShowCmd::Hide);
    EXPECT_FALSE(push->isVisible());
}

TEST_F(QtBackendTest, ALabelTooLongForItsButtonIsShownSmallerNotCut) {
    const Hwnd h = makeMain();
    // The last e is written as \x65 because a hex escape takes in every hex digit that follows. A
    // plain e after \xA9 would be read as part of the same number, which no longer fits a char.
    const Hwnd wide = createWindow("button", "4te augment\xC3\xA9\x65 / 5te diminu\xC3\xA9\x65",
                                   WS_CHILD | WS_VISIBLE, 0, 0, 400, 24, h, 1);
    const Hwnd narrow = createWindow("button", "4te augment\xC3\xA9\x65 / 5te diminu\xC3\xA9\x65",
                                     WS_CHILD | WS_VISIBLE, 0, 30, 150, 24, h, 2);
    auto* roomy = widgetAs<QPushButton>(wide);
    auto* tight = widgetAs<QPushButton>(narrow);
    ASSERT_TRUE(roomy && tight);
    EXPECT_EQ(roomy->text(), QString::fromUtf8("4te augment\xC3\xA9\x65 / 5te diminu\xC3\xA9\x65"));
    // With 400 pixels the label has room, so the font must be the application's own and not merely
    // one of equal size. The same text in 150 pixels must get a smaller one.
    EXPECT_EQ(roomy->font(), QApplication::font());
    EXPECT_LT(QFontInfo(tight->font()).pixelSize(), QFontInfo(QApplication::font()).pixelSize());
    // The measure is the text's advance in the reduced font, compared with the button's full
    // width.
    EXPECT_LE(QFontMetrics(tight->font()).horizontalAdvance(tight->text()), tight->width());
    // Widened again, it goes back to the common size.
    moveWindow(narrow, 0, 30, 400, 24, true);
    EXPECT_EQ(QFontInfo(tight->font()).pixelSize(), QFontInfo(QApplication::font()).pixelSize());
}

TEST_F(QtBackendTest, ScrollBarTellsTheProgramAndMovesOnlyWhenItSetsThePosition) {
    const Hwnd h = makeMain();
    const Hwnd bar =
        createWindow("scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 360, 8, 226, 16, h, 2);
    setScrollRange(bar, 0, 127, false);
    setScrollPos(bar, 100, false);
    settle();
    auto* qbar = widgetAs<QScrollBar>(bar);
    ASSERT_NE(qbar, nullptr);
    EXPECT_EQ(qbar->minimum(), 0);
    EXPECT_EQ(qbar->maximum(), 127);
    EXPECT_EQ(qbar->value(), 100);

    struct Case {
        QAbstractSlider::SliderAction action;
        unsigned code;
    };
    // Each case pairs one Qt action with the code the program must receive. The program here never
    // sets the position, so all four cases start from the same value of 100.
    for (const Case& c : {Case{QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
                          Case{QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
                          Case{QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
                          Case{QAbstractSlider::SliderPageStepSub, SB_PAGEUP}}) {
        g_log.clear();
        qbar->triggerAction(c.action);
        // Checked before settle(), when the program cannot have reacted yet: the value must not
        // have moved on Qt's side alone.
        EXPECT_EQ(qbar->value(), 100) << "the thumb waits for the program";
        settle();
        const auto scrolls = received(WM_HSCROLL);
        ASSERT_EQ(scrolls.size(), 1u) << c.code;
        // A scroll message goes to the bar's parent, not to the bar, which is named by its handle
        // in the high word. A program with several bars tells them apart by that.
        EXPECT_EQ(scrolls[0].hwnd, h);
        EXPECT_EQ(scrolls[0].wParam, c.code);
        EXPECT_EQ(hiWord(scrolls[0].lParam), bar);
    }

    // Dragging: the thumb follows the pointer and the release reports where it stopped.
    g_log.clear();
    // These three calls play a drag: press, move to 40, release. The move gives the tracking
    // message and the release the final position. The number in between is left open, so only the
    // first and the last message are checked.
    qbar->setSliderDown(true);
    qbar->setSliderPosition(40);
    qbar->setSliderDown(false);
    settle();
    const auto drags = received(WM_HSCROLL);
    ASSERT_GE(drags.size(), 2u);
    EXPECT_EQ(drags.front().wParam, SB_THUMBTRACK);
    EXPECT_EQ(loWord(drags.front().lParam), 40);
    EXPECT_EQ(drags.back().wParam, SB_THUMBPOSITION);
    EXPECT_EQ(loWord(drags.back().lParam), 40);

    // The program's own call moves the thumb at once, without events being pumped.
    setScrollPos(bar, 64, true);
    EXPECT_EQ(qbar->value(), 64);
}

TEST_F(QtBackendTest, StaticTextKeepsItsAlignmentAndShowsMnemonicsAsText) {
    const Hwnd h = makeMain();
    struct Case {
        std::uint32_t style;
        Qt::Alignment horizontal;
    };
    int y = 0;
    for (const Case& c : {Case{SS_LEFT, Qt::AlignLeft}, Case{SS_CENTER, Qt::AlignHCenter},
                          Case{SS_RIGHT, Qt::AlignRight}}) {
        // A single ampersand marks a mnemonic and is dropped, a double one stands for one real
        // ampersand, so the label reads "Notes & hits". The position is advanced within the call,
        // which puts the three labels at y 20, 40 and 60; the geometry check below reads the same
        // y.
        const Hwnd label = createWindow("static", "&Notes && hits", WS_CHILD | WS_VISIBLE | c.style,
                                        5, y += 20, 200, 18, h, -1);
        auto* qlabel = widgetAs<QLabel>(label);
        ASSERT_NE(qlabel, nullptr);
        EXPECT_EQ(qlabel->alignment() & Qt::AlignHorizontal_Mask, c.horizontal);
        EXPECT_EQ(qlabel->text(), QStringLiteral("Notes & hits"));
        EXPECT_EQ(qlabel->geometry(), QRect(5, y, 200, 18));
    }
}

// Sizes are in dialog units, not pixels: a horizontal unit is a quarter of the base width and a
// vertical one an eighth of the base height. The tests convert them with dialogBaseUnits() for the
// same 8 points.
DialogTemplate testDialog() {
    DialogTemplate t;
    t.id = 900;
    t.caption = "Settings";
    t.hasCaption = true;
    t.hasSystemMenu = true;
    t.x = 10;
    t.y = 10;
    t.cx = 160;
    t.cy = 80;
    t.fontPoints = 8;
    // The numbers 10, 11 and 12 are what testDialogProc and the tests use to find the edit field,
    // the list and the check box. The 60 units of the drop-down list include its opened part;
    // closed, it must be lower than that.
    t.controls = {
        ControlTemplate{ControlKind::StaticText, -1, "&Name:", 4, 4, 40, 8, SS_LEFT},
        ControlTemplate{ControlKind::Edit, 10, "", 48, 4, 100, 12},
        ControlTemplate{ControlKind::DropDownList, 11, "", 48, 20, 100, 60},
        ControlTemplate{ControlKind::CheckBox, 12, "&Timed", 4, 36, 60, 10},
        ControlTemplate{ControlKind::DefPushButton, IDOK, "OK", 20, 60, 50, 14},
        ControlTemplate{ControlKind::PushButton, IDCANCEL, "Cancel", 90, 60, 50, 14},
    };
    return t;
}

// What the dialog held when it ended, kept outside because its controls are gone once dialogBox()
// has returned. The selection starts at -2, which is no list index, so a procedure that never
// answered is told apart from a real choice.
struct DialogOutcome {
    std::string name;
    int selection = -2;
    bool checked = false;
};
DialogOutcome g_outcome;

// Returning 1 from WM_INITDIALOG leaves the initial focus to the dialog code; gridDialogProc
// returns 0 because it sets the focus itself.
LResult testDialogProc(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    if (message == WM_INITDIALOG) {
        comboAddString(getDlgItem(dialog, 11), "Alpha");
        comboAddString(getDlgItem(dialog, 11), "Beta");
        comboSetCurSel(getDlgItem(dialog, 11), 0);
        setDlgItemText(dialog, 10, "start");
        return 1;
    }
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        // The controls are read before endDialog(), while they still exist. This happens for
        // Cancel as well as for OK; the dialog's result tells the two apart.
        g_outcome.name = getDlgItemText(dialog, 10, 64);
        g_outcome.selection = comboGetCurSel(getDlgItem(dialog, 11));
        g_outcome.checked = isDlgButtonChecked(dialog, 12) == BST_CHECKED;
        endDialog(dialog, static_cast<int>(wParam));
        return 1;
    }
    return 0;
}

TEST_F(QtBackendTest, ModalDialogTakesTypingSelectionAndTheEnterKey) {
    const Hwnd h = makeMain();
    const DialogTemplate tmpl = testDialog();
    const Size units = backend_->dialogBaseUnits(8, "");
    g_outcome = {};
    // An ASSERT inside the timer's lambda leaves only the lambda, not the test. This flag is set
    // once all the layout checks have been passed, so the test can tell afterwards that they ran.
    bool checkedLayout = false;
    bool ownerDisabled = false;

    // The user acts once the dialog is up: the nested loop keeps Qt's timers going.
    QTimer::singleShot(50, [&] {
        // dialogBox() returns only when the dialog has ended, so its handle has to be found from
        // outside, among the top-level windows by their kind.
        Hwnd dialog = 0;
        for (Hwnd t : topLevelWindows())
            if (windowState(t)->kind == WindowKind::Dialog)
                dialog = t;
        ASSERT_NE(dialog, 0u);
        ownerDisabled = !isWindowEnabled(h);
        QWidget* frame = backend_->widget(dialog);
        QWidget* client = backend_->clientWidget(dialog);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_TRUE(frame->isModal());
        // The template's 160 by 80 units become pixels here. Were the base units 8 by 16, the
        // client would be 160 * 8 / 4 = 320 wide and 80 * 16 / 8 = 160 high.
        EXPECT_EQ(client->size(), QSize(160 * units.cx / 4, 80 * units.cy / 8));
        auto* label = dynamic_cast<QLabel*>(backend_->widget(getDlgItem(dialog, -1)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QStringLiteral("Name:"));
        auto* combo = dynamic_cast<QComboBox*>(backend_->widget(getDlgItem(dialog, 11)));
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->count(), 2);
        EXPECT_LT(combo->height(), 60 * units.cy / 8) << "the closed list is one line high";
        auto* edit = dynamic_cast<QLineEdit*>(backend_->widget(getDlgItem(dialog, 10)));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("start"));
        checkedLayout = true;

        edit->selectAll();
        QTest::keyClicks(edit, "Zoe");
        combo->setCurrentIndex(1);
        // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so
        // the test emits it itself to stand for the user's pick.
        emit combo->activated(1);
        QTest::mouseClick(backend_->widget(getDlgItem(dialog, 12)), Qt::LeftButton);
        // Enter comes from a second timer so that the nested loop can first handle the typing, the
        // selection and the click on the check box; the dialog procedure reads all three when it
        // ends. The pointer is captured by value because this lambda outlives the locals of the
        // outer one.
        QTimer::singleShot(20, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
    });
    const int result = dialogBox(tmpl, h, testDialogProc, 0);
    EXPECT_TRUE(checkedLayout);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(result, IDOK) << "Enter chooses the default button";
    EXPECT_EQ(g_outcome.name, "Zoe");
    EXPECT_EQ(g_outcome.selection, 1);
    EXPECT_TRUE(g_outcome.checked);
    EXPECT_TRUE(isWindowEnabled(h));
    // The widget is not expected to be gone the moment dialogBox() returns; its removal is
    // finished by the events pumped here.
    settle();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog's widget is gone";
}

// A grid of plain push buttons and no default one, like the MIDI channel dialog.
DialogTemplate gridDialog() {
    DialogTemplate t;
    t.id = 901;
    t.caption = "Grid";
    t.cx = 100;
    t.cy = 40;
    t.fontPoints = 8;
    // The disabled text 53 stands between "2" and "3", so moving the focus has to pass over it:
    // from 52 backwards leads to 51, forwards to 54.
    t.controls = {
        ControlTemplate{ControlKind::PushButton, 51, "1", 4, 4, 20, 14},
        ControlTemplate{ControlKind::PushButton, 52, "2", 28, 4, 20, 14},
        ControlTemplate{ControlKind::StaticText, 53, "Off", 4, 24, 40, 8, SS_LEFT},
        ControlTemplate{ControlKind::PushButton, 54, "3", 52, 4, 20, 14},
    };
    return t;
}

// Should a key not end the dialog, the test fails instead of waiting for ever.
void endDialogLater(QWidget* dialogWidget) {
    // The pointer turns null when the dialog's widget is deleted. A timer that fires after the
    // dialog has ended therefore does nothing and cannot end the dialog of a later test. The
    // result -2 is no button's number, so the caller's comparison fails.
    const QPointer<QWidget> still = dialogWidget;
    QTimer::singleShot(2000, [still] {
        for (Hwnd t : topLevelWindows())
            if (still && windowState(t)->kind == WindowKind::Dialog)
                endDialog(t, -2);
    });
}

LResult gridDialogProc(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    if (message == WM_INITDIALOG) {
        // The text is disabled so that the colours of a disabled label can be checked, and the
        // focus goes to the second button, not the first, so that a result of 52 shows the focus
        // was followed.
        enableWindow(getDlgItem(dialog, 53), false);
        setFocus(getDlgItem(dialog, 52));
        return 0;
    }
    if (message == WM_COMMAND && (wParam == 51 || wParam == 52 || wParam == 54)) {
        endDialog(dialog, static_cast<int>(wParam));
        return 1;
    }
    return 0;  // IDOK and IDCANCEL are ignored: only a button ends it
}

TEST_F(QtBackendTest, EnterChoosesTheFocusedButtonOfAModalDialog) {
    const Hwnd h = makeMain();
    bool looked = false;
    QTimer::singleShot(50, [&] {
        QWidget* dialogWidget = QApplication::activeModalWidget();
        ASSERT_NE(dialogWidget, nullptr);
        QWidget* focus = dialogWidget->focusWidget();
        ASSERT_NE(focus, nullptr);
        auto* button = dynamic_cast<QPushButton*>(focus);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("2"));
        EXPECT_TRUE(dialogWidget->testAttribute(Qt::WA_KeyboardFocusChange))
            << "the focused button shows its focus frame";
        // A disabled text must stay readable on the dialog face.
        auto* label = dialogWidget->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(label->isEnabled());
        const QColor text = label->palette().color(QPalette::Disabled, QPalette::WindowText);
        const QColor face = label->palette().color(QPalette::Window);
        // Lightness runs from 0 to 255. On a face of 240, for example, the text may be no lighter
        // than 192; the difference is taken without sign, so a dark face with lighter text passes
        // too.
        EXPECT_GE(std::abs(face.lightness() - text.lightness()), 48)
            << text.name().toStdString() << " on " << face.name().toStdString();
        looked = true;
        QTest::keyClick(focus, Qt::Key_Return);
        endDialogLater(dialogWidget);
    });
    // The template has no default button and the procedure ignores IDOK, so 52 can only come from
    // Enter pressing the button that has the focus.
    EXPECT_EQ(dialogBox(gridDialog(), h, gridDialogProc, 0), 52);
    EXPECT_TRUE(looked);
}

// Shift+Tab reaches Qt as a key of its own (Backtab); it must move backwards, not like Tab.
TEST_F(QtBackendTest, ShiftTabMovesTheFocusBackwardsInADialog) {
    const Hwnd h = makeMain();
    QTimer::singleShot(50, [&] {
        QWidget* dialogWidget = QApplication::activeModalWidget();
        ASSERT_NE(dialogWidget, nullptr);
        QWidget* focus = dialogWidget->focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        // Lets the focus move take effect before the focused widget is asked for again; Enter then
        // goes to the button the focus has reached, and the dialog's result names it.
        settle();
        focus = dialogWidget->focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Return);
        endDialogLater(dialogWidget);
    });
    // From "2" backwards is "1"; forwards would have been "3".
    EXPECT_EQ(dialogBox(gridDialog(), h, gridDialogProc, 0), 51);
}

// Accepts the initialisation and leaves everything else unhandled, so no button ends the dialog.
// The test makes it without a modal loop and destroys it itself.
LResult plainDialogProc(Hwnd, unsigned message, WParam, LParam) {
    return message == WM_INITDIALOG;
}

// Every text of the program's dialogs, at the sizes their templates give, is shown whole: check
// boxes and radio buttons are as wide as their label needs (a few pixels of the style's margin
// aside), and a static text fits its height.
TEST_F(QtBackendTest, TheProgramsDialogTextsFitTheirControls) {
    // Tries every number from 0 to 2999 and skips those without a template, so a new dialog in
    // that range is covered without being listed here. One numbered 3000 or above would not be
    // looked at.
    for (int id = 0; id < 3000; ++id) {
        if (!resources::hasDialogTemplate(id))
            continue;
        const Hwnd dialog = createDialog(resources::dialogTemplate(id), 0, plainDialogProc, 0);
        ASSERT_NE(dialog, 0u) << id;
        QWidget* client = backend_->clientWidget(dialog);
        for (Hwnd control : childWindows(dialog)) {
            QWidget* widget = backend_->widget(control);
            ASSERT_NE(widget, nullptr);
            const std::string where =
                "dialog " + std::to_string(id) + " '" + getWindowText(control) + "'";
            // Both rectangles are in the client's coordinates: the control must lie wholly inside,
            // not merely overlap it.
            EXPECT_TRUE(client->rect().contains(widget->geometry())) << where << " lies outside";
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                // A label without text, or one that shows a picture, has no wording to measure.
                if (label->text().isEmpty() || !label->pixmap().isNull())
                    continue;
                // heightForWidth() gives the height the text needs at the label's present width,
                // line breaks included, so a text that wraps into one line too many is caught.
                EXPECT_LE(label->heightForWidth(label->width()), label->height()) << where;
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                if (qobject_cast<QPushButton*>(widget))
                    continue;  // fitted by a smaller size
                // The slack is 3 pixels: a box 80 wide passes with a wish of 83 and fails with 84.
                EXPECT_LE(button->sizeHint().width(), button->width() + 3) << where;
            }
        }
        destroyWindow(dialog);
    }
    settle();
}

TEST_F(QtBackendTest, EscapeAndTheCloseBoxCancelADialog) {
    const Hwnd h = makeMain();
    const DialogTemplate tmpl = testDialog();
    for (bool closeBox : {false, true}) {
        QTimer::singleShot(50, [&] {
            QWidget* dialogWidget = QApplication::activeModalWidget();
            ASSERT_NE(dialogWidget, nullptr);
            if (closeBox) {
                dialogWidget->close();
            } else {
                // Without a focused child the key goes to the dialog itself, so Escape is
                // delivered either way.
                QWidget* focus =
                    dialogWidget->focusWidget() ? dialogWidget->focusWidget() : dialogWidget;
                QTest::keyClick(focus, Qt::Key_Escape);
            }
        });
        EXPECT_EQ(dialogBox(tmpl, h, testDialogProc, 0), IDCANCEL) << "close box: " << closeBox;
    }
}

TEST_F(QtBackendTest, MainWindowCloseBoxOnlyAsksTheProgram) {
    const Hwnd h = makeMain();
    QWidget* outer = backend_->widget(h);
    // close() takes the same path as the user's close box. The test's procedure returns 0 for
    // WM_CLOSE without the default handling, so the window must still be there afterwards.
    outer->close();
    settle();
    EXPECT_EQ(received(WM_CLOSE).size(), 1u);
    EXPECT_TRUE(isWindow(h));
    EXPECT_TRUE(outer->isVisible()) << "the program destroys the window, not Qt";
    destroyWindow(h);
    settle();
    EXPECT_EQ(backend_->widget(h), nullptr);
}

TEST_F(QtBackendTest, NativeMoveAndMinimiseReachTheProgram) {
    const Hwnd h = makeMain();
    QWidget* outer = backend_->widget(h);
    g_log.clear();
    outer->move(50, 60);  // the window manager's frame goes there, our widget inside it
    ASSERT_TRUE(runUntil([&] { return !received(WM_MOVE).empty(); }));
    const QPoint at = outer->geometry().topLeft();
    // The widget may end up to the right of 50 because a window manager's frame can take room
    // beside it. The core is therefore compared with the place Qt reports, not with the one asked
    // for.
    EXPECT_GE(at.x(), 50);
    EXPECT_EQ(getWindowRect(h).left, at.x());
    EXPECT_EQ(getWindowRect(h).top, at.y());
    EXPECT_EQ(getWindowRect(h).width(), 612);
    // WM_MOVE carries the corner of the client area, not of the window, hence the menu bar's
    // height on top of y.
    EXPECT_EQ(received(WM_MOVE).back().lParam,
              makeLong(at.x(), at.y() + getSystemMetrics(Metric::CyMenu)));

    // The program moving its window is not reported back as a move of the user's.
    g_log.clear();
    moveWindow(h, 70, 80, 612, 300, false);
    settle();
    // The single message is the one moveWindow() itself causes. A second would mean that Qt's move
    // event had come back as if the user had moved the window.
    EXPECT_EQ(received(WM_MOVE).size(), 1u);
    EXPECT_EQ(outer->geometry().topLeft(), QPoint(70, 80));

    g_log.clear();
    outer->setWindowState(Qt::WindowMinimized);
    settle();
    EXPECT_TRUE(isIconic(h));
    ASSERT_FALSE(received(WM_SIZE).empty());
    EXPECT_EQ(received(WM_SIZE).back().wParam, SIZE_MINIMIZED);
    // Restoring is checked without settle(): both the core's state and Qt's must have changed by
    // the time the call returns.
    openIcon(h);
    EXPECT_FALSE(isIconic(h));
    EXPECT_FALSE(outer->isMinimized());
}

TEST_F(QtBackendTest, MessageBoxAnswersWhileTheProgramRunsOn) {
    const Hwnd h = makeMain();
    struct Case {
        unsigned style;
        QMessageBox::StandardButton press;  // NoButton: the Escape key
        int answer;
    };
    for (const Case& c :
         {Case{MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes, IDYES},
          Case{MB_YESNO | MB_ICONQUESTION, QMessageBox::No, IDNO},
          Case{MB_RETRYCANCEL | MB_ICONEXCLAMATION, QMessageBox::Retry, IDRETRY},
          Case{MB_RETRYCANCEL | MB_ICONEXCLAMATION, QMessageBox::NoButton, IDCANCEL},
          Case{MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL, QMessageBox::Ok, IDOK}}) {
        // Without this the WM_USER message of the previous case would still be in the log and
        // would satisfy the check made while the box is open.
        g_log.clear();
        postMessage(h, WM_USER + 5);  // handled by the nested loop while the box is open
        bool sawBox = false;
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            sawBox = true;
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Zultra"));
            EXPECT_EQ(box->text(), QStringLiteral("Wrong note, retry?"));
            // The message was posted before the box opened and nothing else pumps events, so
            // finding it here shows that the box's own loop hands the program's messages on.
            EXPECT_EQ(!received(WM_USER + 5).empty(), true);
            if (c.press == QMessageBox::NoButton) {
                // Escape must pick the box's Cancel button, so the retry question answers IDCANCEL
                // although no button was clicked.
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                box->button(c.press)->click();
            }
        });
        EXPECT_EQ(messageBox(h, "Wrong note, retry?", "Zultra", c.style), c.answer);
        EXPECT_TRUE(sawBox);
        EXPECT_TRUE(isWindowEnabled(h));
    }
}

TEST_F(QtBackendTest, OpenFileDialogChoosesAFileAndAsksBeforeANewOne) {
    const Hwnd h = makeMain();
    const testsupport::TempDir openDir("open");
    const std::string dir = openDir.path();
    { std::ofstream(dir + "/old.ZUS") << "x"; }
    OpenFileName options;
    options.owner = h;
    options.title = "Zultra - Open Score Log";
    options.filters = {{"Score Files (*.ZUS)", "*.ZUS"}};
    options.defaultExtension = "ZUS";
    options.flags = OFN_CREATEPROMPT;
    // The chosen path, or "" when cancelled.
    auto getOpenFileName = [](OpenFileName request) {
        return platform::getOpenFileName(request) ? request.file : std::string();
    };

    // A timer plays the user: it answers whichever window is modal, one step at a time.
    std::vector<std::string> steps;
    // The test sets this before each call and the timer reads it: a path is typed in and accepted,
    // an empty text cancels the dialog.
    std::string choose;
    QTimer user;
    user.setInterval(30);
    QObject::connect(&user, &QTimer::timeout, [&] {
        // When the question opens over the file dialog, the active modal widget is the question,
        // so each tick answers the window that is waiting for the user.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            steps.push_back("dialog " + dialog->windowTitle().toStdString());
            if (choose.empty()) {
                dialog->reject();
            } else {
                // The name typed into the dialog's file name field, then Open.
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!name) {
                    // The missing field is noted as a step and the dialog is cancelled, so the
                    // test fails on the list of steps with a clear reason and does not hang in the
                    // dialog.
                    steps.push_back("no file name field");
                    dialog->reject();
                    return;
                }
                name->setText(QString::fromStdString(choose));
                // QFileDialog declares accept() as protected, while it is public in QDialog. The
                // call is virtual, so through the base class it still runs the file dialog's own
                // version, which checks the name.
                static_cast<QDialog*>(dialog)->accept();
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            steps.push_back("box " + box->text().toStdString());
            box->button(QMessageBox::Yes)->click();
        }
    });
    user.start();
    choose = dir + "/old.ZUS";
    EXPECT_EQ(getOpenFileName(options), dir + "/old.ZUS");
    choose = dir + "/new";
    // The name was typed without an extension, so ZUS is appended before the file is looked for.
    // That file does not exist, hence the question, which the timer answers with Yes.
    EXPECT_EQ(getOpenFileName(options), dir + "/new.ZUS");
    choose.clear();
    EXPECT_EQ(getOpenFileName(options), "");
    user.stop();
    // The steps of all three calls in one list: the existing file needs only the dialog, the new
    // one the dialog and the question, and the cancelled one only the dialog.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "dialog Zultra - Open Score Log", "dialog Zultra - Open Score Log",
                         "box " + dir + "/new.ZUS\nThis file does not exist.\nCreate the file?",
                         "dialog Zultra - Open Score Log"}));
    EXPECT_TRUE(isWindowEnabled(h));
}

TEST_F(QtBackendTest, TimersAndOtherThreadsWakeTheWait) {
    const Hwnd h = makeMain();
    const std::uint32_t start = getCurrentTime();
    ASSERT_NE(setTimer(h, 1, 30), 0u);
    Msg msg;
    // Other messages may come before the timer's; they are dispatched as the program's loop would
    // do, until the timer's own message turns up.
    do {
        ASSERT_TRUE(getMessage(msg));
        dispatchMessage(msg);
    } while (msg.message != WM_TIMER);
    EXPECT_EQ(msg.wParam, 1u);
    // The difference is taken in 32 unsigned bits, so it stays right if the clock wraps in
    // between: from 0xFFFFFFF0 to 0x14 gives 36.
    EXPECT_GE(static_cast<std::uint32_t>(getCurrentTime() - start), 30u) << "never early";
    // Left running, the timer would go on ending the wait below, which must be ended by the other
    // thread alone.
    killTimer(h, 1);

    // Nothing is due; only the message from another thread can end the wait.
    settle();
    // The delay gives this thread time to be waiting in getMessage() when the message is posted,
    // so the post has to wake it and is not simply found in the queue.
    std::thread poster([h] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        postMessageFromAnyThread(h, WM_USER + 9, 42, 0);
    });
    do {
        ASSERT_TRUE(getMessage(msg));
    } while (msg.message != WM_USER + 9);
    // The thread must be joined before its object is destroyed, or the program is terminated.
    poster.join();
    EXPECT_EQ(msg.wParam, 42u);
}

TEST_F(QtBackendTest, DrawTextFillsItsBoxAndKeepsPixelsPlainRgb) {
    const Hwnd h = makeMain();
    const Size extent = getTextExtent(h, "00:01:05");
    const Hdc dc = getDc(h);
    setTextColor(dc, kBlack);
    setBkColor(dc, 0x00FF00);
    setBkMode(dc, BkMode::Opaque);
    // With right alignment 300 is the edge just past the text. For an extent of 60 by 16 the box
    // covers columns 240 to 299 and rows 100 to 115.
    setTextAlign(dc, TextAlign::Right);
    textOut(dc, 300, 100, "00:01:05");
    releaseDc(h, dc);

    bool sawText = false;
    // The scan takes in a margin of 10 pixels around the box, so text or background painted
    // outside it is noticed as well.
    for (int y = 90; y < 100 + extent.cy + 10; ++y) {
        for (int x = 300 - extent.cx - 10; x < 310; ++x) {
            const Color c = getPixel(h, x, y);
            // The top byte must stay zero even where glyph edges are blended; a leftover alpha
            // value there would break plain comparisons with the colours.
            ASSERT_EQ(c & 0xFF000000u, 0u) << x << "," << y;
            const bool inBox = x >= 300 - extent.cx && x < 300 && y >= 100 && y < 100 + extent.cy;
            if (!inBox) {
                EXPECT_EQ(c, kWhite) << x << "," << y;
            } else if (c != 0x00FF00) {
                sawText = true;
            }
        }
    }
    EXPECT_TRUE(sawText);
    // The bottom left corner shows that the opaque background fills the whole box, not just the
    // area behind the glyphs.
    EXPECT_EQ(getPixel(h, 300 - extent.cx, 100 + extent.cy - 1), 0x00FF00u);
}

// Qt's own listeners (the accessibility cache among them) learn of a destroyed window's widgets:
// were their connections cut, each would keep an entry for every widget ever made.
TEST_F(QtBackendTest, ADestroyedWindowsWidgetsTellQtOfTheirEnd) {
    const Hwnd h = makeMain();
    const Hwnd dialog = createDialog(gridDialog(), h, gridDialogProc, 0);
    ASSERT_NE(dialog, 0u);
    int ends = 0;
    // Serves as the context of the connections below: they end with it. It is declared after the
    // counter and so destroyed first, which keeps the lambda from writing to a counter that is
    // gone.
    QObject listener;
    // The dialog and one of its buttons are watched, since the end of a child widget has to be
    // announced as well as that of the window.
    for (QWidget* widget : {backend_->widget(dialog), backend_->widget(getDlgItem(dialog, 51))})
        QObject::connect(widget, &QObject::destroyed, &listener, [&ends] { ++ends; });
    destroyWindow(dialog);
    backend_->waitForEvents(0);  // as the message loop waits: the widgets go
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(backend_->widget(dialog), nullptr);
}

// Another copy takes the lock as that copy would: an instance of its own (a lock is held by an
// open file or a bound socket, so a second instance in this process is a second holder).
TEST_F(QtBackendTest, OneInstanceHoldsTheLock) {
    // The other holder must ask first: asking is what takes a free lock, so the program's own
    // question after it finds the lock held.
    auto other = std::make_unique<posix::SingleInstance>();
    ASSERT_FALSE(other->anotherRunning()) << "that copy takes the free lock";
    EXPECT_TRUE(anotherInstanceRunning());
    other.reset();  // that copy ends (or crashes): its lock goes with it

    // With the lock free again, this question takes it for the program. The next one finds the
    // program itself as the holder and must still answer no.
    EXPECT_FALSE(anotherInstanceRunning());
    EXPECT_FALSE(anotherInstanceRunning()) << "asking again is not another instance";
    posix::SingleInstance second;
    EXPECT_TRUE(second.anotherRunning()) << "a second copy would find it held";
}

// The lock needs no folder: with a runtime folder that cannot be written (or is not there), a
// second copy is still refused.
TEST_F(QtBackendTest, TheLockHoldsWithoutAWritableRuntimeFolder) {
    ::setenv("XDG_RUNTIME_DIR", "/nonexistent/zultra-runtime", 1);
    // Made only after the variable has been changed, so the lock is taken with the missing folder
    // already in force.
    auto other = std::make_unique<posix::SingleInstance>();
    ASSERT_FALSE(other->anotherRunning());
    EXPECT_TRUE(anotherInstanceRunning());
    other.reset();
    // Another settings folder is another copy's business.
    const testsupport::XdgHome otherConfig{"XDG_CONFIG_HOME", "other-config"};
    EXPECT_NE(posix::instanceLockName(), std::string());
    posix::SingleInstance elsewhere;
    EXPECT_FALSE(elsewhere.anotherRunning());
}

TEST_F(QtBackendTest, HelpOpensTheIndexPageAndCloses) {
    const Hwnd h = makeMain();
    ASSERT_TRUE(winHelp(h, "ZULTRA.HLP", HelpCommand::Index));
    QTextBrowser* help = nullptr;
    // winHelp() returns only success or failure, so the help window is looked for among Qt's
    // top-level widgets, as the visible text browser.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QTextBrowser*>(w); b && b->isVisible())
            help = b;
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->source().toLocalFile().endsWith(QStringLiteral("/index.html")));
    EXPECT_FALSE(help->toPlainText().isEmpty());
    winHelp(h, "ZULTRA.HLP", HelpCommand::Quit);
    // The pointer is still used after Quit, so the help window has to be hidden by that call and
    // not deleted within it.
    EXPECT_FALSE(help->isVisible());
}

}  // namespace
