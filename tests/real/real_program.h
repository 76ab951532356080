// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole real program for one test: the Qt backend, the real MIDI backend and the freedesktop
// backend installed as main() installs them, started, and ended through its close box. A fixture
// says only what its test needs besides, through the hooks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/startup.h"
#include "platform/desktop_integration.h"
#include "platform/freedesktop/freedesktop.h"
#include "platform/midi.h"
#include "platform/qt/qt_backend.h"
#include "platform/sound/sound_midi.h"
#include "platform/system.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "shell/main_layout.h"
#include "support/temp_dir.h"
#include "window_support.h"

namespace windowtest {

class RealProgram : public ::testing::Test {
  protected:
    // A box or dialog that nobody expects would stop the test: the watchdog records and closes it.
    // The `allowed` boxes it closes quietly (a machine without MIDI In ports is told once that
    // Thru is off), the dialogs titled as in `leaveOpen` it leaves to the test.
    explicit RealProgram(
        std::vector<std::string> allowed = {resources::loadString(resources::IDS_NO_MIDI_IN)},
        std::vector<std::string> leaveOpen = {}, int watchMs = 200)
        : watchdog_(std::move(allowed), std::move(leaveOpen)), watchMs_(watchMs) {}

    // What a fixture adds, in the order SetUp and TearDown call them; all empty here.
    // The files the start reads, once the defaults file is written.
    virtual void writeFiles() {}
    // Before the first window: a translation, as main() installs it.
    virtual void beforeWindows() {}
    // Once the MIDI backend is there, before the watch and the start.
    virtual void beforeStart() {}
    // Before the close box: changes the test made are forgotten, so that no prompt asks.
    virtual void beforeClose() {}
    // After the message loop and the watch, before the windows are forgotten.
    virtual void afterClose() {}
    // Undo beforeStart, before the MIDI backend goes, and beforeWindows, after the Qt one went.
    virtual void uninstallStart() {}
    virtual void uninstallWindows() {}

    void SetUp() override {
        writeQuietDefaults(platform::configDir(), audioDir_.file("out.raw"), firstStart_);
        writeFiles();
        if (HasFatalFailure())
            return;
        platform::installDesktopBackend(&desktop_);
        application();
        beforeWindows();
        backend_ = installQtBackend();
        midi_ = std::make_unique<platform::sound::SoundMidiBackend>();
        platform::installMidiBackend(midi_.get());
        beforeStart();
        watchdog_.start(watchMs_);
        started_ = app::startProgram("", platform::ShowCmd::Show);
    }

    void TearDown() override {
        if (!backend_)
            return;  // the files could not be written: nothing was installed
        if (started_ && platform::isWindow(shell::mainWindow)) {
            beforeClose();
            // The real end: the close box, the close sequence, the message loop returning.
            backend_->widget(shell::mainWindow)->close();
            EXPECT_EQ(app::runMessageLoop(), 0);
            EXPECT_FALSE(platform::isWindow(shell::mainWindow));
        }
        watchdog_.stop();
        EXPECT_TRUE(watchdog_.unexpected().empty())
            << "unexpected modal window: " << watchdog_.unexpected().front();
        afterClose();
        backend_->forgetWindows();
        uninstallStart();
        platform::installMidiBackend(nullptr);
        midi_.reset();
        platform::qt::installQtBackend(nullptr);
        backend_.reset();
        uninstallWindows();
        platform::installDesktopBackend(nullptr);
    }

    testsupport::XdgHome config_{"XDG_CONFIG_HOME", "config"};
    testsupport::XdgHome runtime_{"XDG_RUNTIME_DIR", "runtime"};
    testsupport::XdgHome data_{"XDG_DATA_HOME", "data"};
    testsupport::TempDir audioDir_{"audio"};
    bool firstStart_ = false;  // set in a derived constructor: no defaults file yet
    platform::freedesktop::FreedesktopBackend desktop_;
    std::unique_ptr<platform::qt::QtBackend> backend_;
    std::unique_ptr<platform::sound::SoundMidiBackend> midi_;
    ModalWatchdog watchdog_;
    int started_ = 0;

  private:
    int watchMs_;
};

}  // namespace windowtest
