// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard focus after a message box over a modal dialog, on a real X server (Xvfb) with a
// real window manager (openbox), both of the test's own. The box is owned by the main window, as
// the program's message boxes are, while a modal dialog keeps the main window disabled; when the
// box goes, the keys must reach the dialog's control again, every time. Keys go through the X
// server (xdotool, XTEST) to whichever window has the X focus, as a user's would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/qt/qt_backend.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "real/jack_server.h"
#include "real/window_support.h"
#include "support/temp_dir.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

constexpr int kEdit = 10;
constexpr int kTries = 7;
int g_boxes = 0;

// As the Patch dialog does with a value out of range: OK raises a box and keeps the dialog.
LResult rangeDialogProc(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    if (message == WM_INITDIALOG)
        return 1;
    if (message != WM_COMMAND)
        return 0;
    if (wParam == IDOK) {
        ++g_boxes;
        messageBox(getParent(dialog) ? getParent(dialog) : topLevelWindows().front(),
                   "Out of range.", "Zultra", MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    if (wParam == IDCANCEL) {
        endDialog(dialog, IDCANCEL);
        return 1;
    }
    return 0;
}

DialogTemplate rangeDialog() {
    DialogTemplate t;
    t.id = 902;
    t.caption = "Range";
    t.cx = 120;
    t.cy = 50;
    t.fontPoints = 8;
    t.controls = {
        ControlTemplate{ControlKind::Edit, kEdit, "200", 4, 4, 60, 12},
        ControlTemplate{ControlKind::DefPushButton, IDOK, "OK", 4, 30, 40, 14},
        ControlTemplate{ControlKind::PushButton, IDCANCEL, "Cancel", 50, 30, 40, 14},
    };
    return t;
}

void xkey(const char* key) {
    const std::string command = std::string("xdotool key --clearmodifiers ") + key;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// With openbox managing the windows, and with no window manager at all.
class FocusUnderAWindowManager : public ::testing::TestWithParam<bool> {
  protected:
    static void SetUpTestSuite() {
        xvfb_ = new realtest::Process;
        openbox_ = new realtest::Process;
        dir_ = new testsupport::TempDir;
        const std::string display = realtest::startXvfb(*xvfb_, dir_->file("xvfb.txt"));
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }

    static void TearDownTestSuite() {
        delete openbox_;
        delete xvfb_;
        delete dir_;
    }

    void SetUp() override {
        if (GetParam()) {
            ASSERT_TRUE(openbox_->start({"openbox", "--sm-disable"}, dir_->file("openbox.txt")));
            // The window manager is there once it has named itself on the root window.
            const auto wmDeadline = std::chrono::steady_clock::now() + 10s;
            bool managed = false;
            while (!managed && std::chrono::steady_clock::now() < wmDeadline) {
                managed = std::system(
                              "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | "
                              "grep -q 'window id'") == 0;
            }
            ASSERT_TRUE(managed) << "openbox did not start: "
                                 << realtest::readFile(dir_->file("openbox.txt"));
        }
        ::setenv("XDG_CONFIG_HOME", dir_->path().c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        windowtest::application();
        backend_ = std::make_unique<qt::QtBackend>();
        platform::qt::installQtBackend(backend_.get());
        WindowClass main;
        main.name = "FocusMain";
        main.proc = defWindowProc;
        ASSERT_TRUE(registerClass(main));
    }

    void TearDown() override {
        backend_->forgetWindows();
        platform::qt::installQtBackend(nullptr);
        backend_.reset();
        openbox_->stop();
    }

    static realtest::Process* xvfb_;
    static realtest::Process* openbox_;
    static testsupport::TempDir* dir_;
    testsupport::TempDir runtime_;
    std::unique_ptr<qt::QtBackend> backend_;
};

realtest::Process* FocusUnderAWindowManager::xvfb_ = nullptr;
realtest::Process* FocusUnderAWindowManager::openbox_ = nullptr;
testsupport::TempDir* FocusUnderAWindowManager::dir_ = nullptr;

TEST_P(FocusUnderAWindowManager, ReturnsToTheDialogAfterEveryMessageBox) {
    const Hwnd main =
        createWindow("FocusMain", "Zultra", WS_CAPTION | WS_SYSMENU, 100, 100, 612, 300, 0, 0);
    ASSERT_NE(main, 0u);
    showWindow(main, ShowCmd::Show);
    ASSERT_TRUE(windowtest::runUntil([&] { return backend_->widget(main)->isActiveWindow(); }))
        << "the main window never got the focus";

    g_boxes = 0;
    int closedBoxes = 0;
    std::string trouble;
    QWidget* dialog = nullptr;
    enum { WaitDialog, WaitBox, WaitBoxGone } step = WaitDialog;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* active = QApplication::activeWindow();
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        switch (step) {
            case WaitDialog:
                // The dialog has the X focus and its edit field the keyboard: Return is OK.
                if (!active || active == backend_->widget(main) || box)
                    return;
                dialog = active;
                xkey("Return");
                step = WaitBox;
                return;
            case WaitBox:
                if (!box || !box->isActiveWindow())
                    return;
                xkey("Return");
                step = WaitBoxGone;
                return;
            case WaitBoxGone:
                if (box && box->isVisible())
                    return;
                ++closedBoxes;
                if (closedBoxes < kTries) {
                    step = WaitDialog;
                } else {
                    // The last key after the last box: Escape must reach the dialog too.
                    xkey("Escape");
                    driver.stop();
                }
                return;
        }
    });
    // Whatever goes wrong, the dialog ends and the test reports how far it came.
    QTimer::singleShot(60000, [&] {
        trouble =
            "stuck after " + std::to_string(closedBoxes) + " boxes; the X focus is on " +
            (QApplication::activeWindow() == backend_->widget(main) ? std::string("the main window")
             : QApplication::activeWindow()                         ? std::string("another window")
                                            : std::string("no window of ours"));
        for (Hwnd t : topLevelWindows())
            if (t != main && isWindow(t))
                endDialog(t, -2);
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->close();
    });
    driver.start();
    const int result = dialogBox(rangeDialog(), main, rangeDialogProc, 0);
    EXPECT_EQ(trouble, "");
    EXPECT_EQ(g_boxes, kTries);
    EXPECT_EQ(result, IDCANCEL);
    (void)dialog;
    destroyWindow(main);
}

INSTANTIATE_TEST_SUITE_P(X11, FocusUnderAWindowManager, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Openbox" : "NoWindowManager");
                         });

}  // namespace
