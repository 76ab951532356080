// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/program_fixture.h"

#include "support/program_state.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/startup.h"
#include "exercise/piano.h"
#include "exercise/quick_box.h"
#include "exercise/session.h"
#include "history/recorder.h"
#include "live/live_server.h"
#include "midi/ports.h"
#include "platform/practice_history.h"
#include "platform/system.h"
#include "platform/window.h"
#include "score/counters.h"
#include "score/score_window.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace testsupport {

namespace sim = platform::sim;

// Virtual, so a derived test can offer other ports; SetUp hands the result to the simulation
// before the program starts.
platform::sim::MidiConfig ProgramTest::midiDevices() const {
    sim::MidiConfig devices;
    devices.outs = {sim::MidiDevice{"Test Synth", false, false},
                    sim::MidiDevice{"Second Synth", false, false}};
    devices.ins = {sim::MidiDevice{"Test Keyboard", false, false}};
    devices.outMapper = true;
    devices.inMapper = false;
    return devices;
}

void ProgramTest::SetUp() {
    ASSERT_FALSE(configHome.path().empty());
    if (!firstStart)
        std::ofstream(platform::configDir() + "/ZULTRA.INI") << "[Zultra]\nuc=1\n";
    // The order matters: program state is cleared first, then the simulated platform, and
    // beforeStart runs last so that what it scripts or replaces survives both resets.
    resetProgramState();
    sim::reset(simConfig());
    sim::setMidiDevices(midiDevices());
    platform::installPracticeHistoryBackend(&historyStore);
    beforeStart();
    // The result is only stored here; derived fixtures or tests assert that it is 1.
    started = app::startProgram(commandLine(), platform::ShowCmd::Show);
    if (pumpAfterStart)
        sim::pump();
}

void ProgramTest::TearDown() {
    // A test may already have closed the main window itself, so the handle is checked before
    // WM_CLOSE is sent.
    if (shell::mainWindow != 0 && platform::isWindow(shell::mainWindow)) {
        // Leave nothing for the close prompts to ask about: the tests that want them ask.
        settings::settingsChanged = 0;
        scorelog::scoresUnlogged = 0;
        platform::sendMessage(shell::mainWindow, platform::WM_CLOSE);
        sim::pump();
    }
    // The history is closed while its backend is still installed. The backend is a member of this
    // fixture, so the global pointer to it must be gone before the fixture is destroyed.
    platform::historyClose();
    platform::installPracticeHistoryBackend(nullptr);
    history::wallClock = history::systemWallClock;
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(sim::errors().empty()) << sim::errors().front();
}

platform::Hwnd ProgramTest::child(int id) const {
    if (shell::mainWindow == 0)
        return 0;
    return sim::findChildById(shell::mainWindow, id);
}

}  // namespace testsupport
