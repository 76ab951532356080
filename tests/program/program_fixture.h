// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Boots the whole program on the simulated backend the way a user's start does, with a fresh
// configuration folder of its own, and ends it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

#include "platform/sim/sim.h"
#include "platform/sqlite/sqlite_history.h"

namespace testsupport {

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // What the simulated machine offers; override before SetUp runs (in the derived constructor
    // or by overriding these).
    virtual platform::sim::Config simConfig() const { return {}; }
    // Default: the mapper, out ports "Test Synth" and "Second Synth", in port "Test Keyboard".
    virtual platform::sim::MidiConfig midiDevices() const;
    virtual std::string commandLine() const { return ""; }
    // Runs on the fresh simulated platform just before the start-up: script the answers to what
    // the start-up shows here.
    virtual void beforeStart() {}

    // The main window's child with this control id (buttons 1024..1031, panes 3..6, bar 2, piano
    // 1).
    platform::Hwnd child(int id) const;

    // The test's own $XDG_CONFIG_HOME; the defaults file goes in its "zultra" folder.
    XdgHome configHome{"XDG_CONFIG_HOME", "program"};
    // The test's own $XDG_DATA_HOME: the practice history is the real store, in its own folder.
    XdgHome dataHome{"XDG_DATA_HOME", "program-data"};
    platform::sqlite::SqliteHistory historyStore;
    int started = 0;  // what the start-up returned
    // Cleared (in a derived constructor) to look at what the start-up posted before it runs.
    bool pumpAfterStart = true;
    // Set (in a derived constructor) for a start on a machine where the program never ran: no
    // defaults file, so the first-run dialog comes. Otherwise the program has run before.
    bool firstStart = false;
};

}  // namespace testsupport
