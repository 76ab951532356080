// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt backend's start on a real X display (Xvfb of the test's own) with no D-Bus session bus:
// Qt's questions to the bus (a global menu bar for every new QMenuBar, the accessibility bridge
// at the first text shown) must not make libdbus run `dbus-launch --autolaunch`, which would
// start a bus daemon for the display that outlives the program. A `dbus-launch` of the test's
// own, first on PATH, notes every call.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/qt/qt_backend.h"
#include "real/jack_server.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

class SessionBus : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(bin_.path().empty());
        realtest::writeFile(bin_.file("dbus-launch"),
                            "#!/bin/sh\necho \"$@\" >> " + called() + "\nexit 1\n");
        ASSERT_EQ(::chmod(bin_.file("dbus-launch").c_str(), 0755), 0);
        display_ = realtest::startXvfb(xvfb_, xvfbOutput_.file("out"));
        ASSERT_FALSE(display_.empty()) << "Xvfb did not start";

        ::setenv("DISPLAY", display_.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);  // no user bus socket either
        ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        const char* path = std::getenv("PATH");
        ::setenv("PATH", (bin_.path() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    }

    std::string called() const { return bin_.file("called"); }

    testsupport::TempDir bin_;
    testsupport::TempDir xvfbOutput_;
    testsupport::TempDir runtime_;
    testsupport::TempDir config_;
    realtest::Process xvfb_;
    std::string display_;
};

TEST_F(SessionBus, WithoutOneNothingIsAutolaunched) {
    static int argc = 1;
    static char name[] = "zultra";
    static char* argv[] = {name, nullptr};
    {
        platform::qt::QtApplication application(argc, argv);
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // The backend makes a menu bar to measure it; a label's text reaches accessibility.
        platform::qt::QtBackend backend;
        QLabel label;
        label.setText(QStringLiteral("Zultra"));
        label.show();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(realtest::readFile(called()), "") << "dbus-launch was run";
}

}  // namespace
