// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A simulated machine with one MIDI Out port, an empty settings record and a stand-in main window
// that carries what the session host touches: the menu bar, the six exercise buttons, the four
// status panes and the piano window, laid out as on a 640 x 480 screen.
#pragma once

#include <gtest/gtest.h>

#include "support/program_state.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "exercise/piano.h"
#include "exercise/quick_box.h"
#include "exercise/session.h"
#include "exercise/toolkit.h"
#include "midi/ports.h"
#include "platform/sim/sim.h"
#include "platform/window.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "score/score_window.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace exercisetest {

namespace sim = platform::sim;

// Builds the surroundings an exercise session needs and takes them down again around each test.
// SetUp resets the simulated platform and the program's state, opens the MIDI port, registers the
// window classes and then creates the main window and its children, storing their handles in the
// shell globals that the code under test reads. TearDown destroys the window, clears the session
// host and fails the test if the simulator recorded errors. The static helpers compare sent MIDI
// with expected messages.
class ExerciseTest : public ::testing::Test {
  protected:
    // A derived fixture should call this before its own preparation, since the resets and the
    // device list here overwrite earlier changes.
    void SetUp() override {
        sim::reset();
        testsupport::resetProgramState();
        // noteOnMessage and noteOffMessage carry the same 100; change them together.
        settings::record.velocity = 100;
        sim::MidiConfig devices;
        devices.outs = {sim::MidiDevice{"Test Synth", false, false}};
        sim::setMidiDevices(devices);
        midi::midiOut = 0;
        // Device 0 is the single port configured just above, so the configuration has to come
        // first.
        ASSERT_EQ(platform::midiOutOpen(midi::midiOut, 0), platform::MMSYSERR_NOERROR);

        platform::WindowClass mainClass;
        mainClass.name = "ExerciseTestMain";
        mainClass.proc = platform::defWindowProc;
        mainClass.menu = &resources::menu(resources::kMainMenu);
        ASSERT_TRUE(platform::registerClass(mainClass));
        platform::WindowClass pianoClass;
        pianoClass.name = "ZULPIANO";
        // The piano runs the program's real window procedure, while the main window only has the
        // default one.
        pianoClass.proc = exercise::PIANOWNDPROC;
        pianoClass.background = platform::kBlack;
        ASSERT_TRUE(platform::registerClass(pianoClass));

        // The main window and its children where the start-up puts them, from the same layout
        // code and the simulated platform's metrics.
        using namespace platform;
        // Created with no size at first: the layout needs the font metrics, and those are read
        // from an existing window.
        shell::mainWindow =
            createWindow("ExerciseTestMain", "Zultra", WS_POPUP | WS_CAPTION, 10, 10, 0, 0, 0, 0);
        ASSERT_NE(shell::mainWindow, 0u);
        const TextMetrics font = getTextMetrics(shell::mainWindow);
        shell::mainLayout = shell::computeMainLayout(shell::currentLayoutInputs(font));
        moveWindow(shell::mainWindow, 10, 10, shell::mainLayout.mainWidth,
                   shell::mainLayout.mainHeight, false);
        // Read after the move, because the button rows are placed upwards from the bottom of the
        // final client area.
        const Rect client = getClientRect(shell::mainWindow);
        // The "Volume" extent is passed as 0 x 0, as neither the volume label nor the scroll bar
        // is created here.
        const shell::ChildLayout children = shell::computeChildLayout(
            shell::mainLayout, client.width(), client.height(), 0, 0, font.aveCharWidth);
        const shell::ChildPlacement& piano = children.piano;
        shell::pianoWindow =
            createWindow("ZULPIANO", "", WS_CHILD | WS_VISIBLE | WS_DLGFRAME, piano.x, piano.y,
                         piano.width, piano.height, shell::mainWindow, piano.id);
        ASSERT_NE(shell::pianoWindow, 0u);
        const char* labels[6] = {"Melodic Intervals", "Harmonic Intervals", "Melody",
                                 "Three-Note Chords", "Four-Note Chords",   "Score >>"};
        for (int i = 0; i < 6; ++i) {
            const shell::ChildPlacement& b = children.buttons[i];
            shell::exerciseButtons[i] =
                createWindow("button", labels[i], WS_CHILD | WS_VISIBLE, b.x, b.y, b.width,
                             b.height, shell::mainWindow, b.id);
        }
        // The order must match children.panes: out port, channel, patch, thru. Pointers let the
        // loop store each handle in its shell global.
        platform::Hwnd* panes[4] = {&shell::outPortPane, &shell::channelPane, &shell::patchPane,
                                    &shell::thruPane};
        for (int i = 0; i < 4; ++i) {
            const shell::ChildPlacement& p = children.panes[i];
            *panes[i] = createWindow("button", "pane", WS_CHILD | WS_VISIBLE, p.x, p.y, p.width,
                                     p.height, shell::mainWindow, p.id);
        }
        showWindow(shell::mainWindow, ShowCmd::Show);
        // Lets the simulator work through what creating and showing the windows has queued before
        // the test body starts.
        sim::pump();
    }

    void TearDown() override {
        // The handle can be 0 here, because GoogleTest runs TearDown even after a failed ASSERT in
        // SetUp.
        if (shell::mainWindow != 0)
            platform::destroyWindow(shell::mainWindow);
        shell::mainWindow = 0;
        shell::pianoWindow = 0;
        midi::midiOut = 0;
        // Drops any session a test left running, so that the next one starts with a fresh host.
        exercise::host = exercise::HostState{};
        // Comes last so that errors raised while destroying the window count too. The streamed
        // front() is evaluated only on failure, when the list is not empty.
        EXPECT_TRUE(sim::errors().empty()) << sim::errors().front();
    }

    // Keeps just the message words, in the order the simulator lists them.
    static std::vector<std::uint32_t> sentMessages() {
        std::vector<std::uint32_t> messages;
        for (const auto& sent : sim::sentMidi())
            messages.push_back(sent.message);
        return messages;
    }
    // Note-On and Note-Off on channel 1 with velocity 100, as the MIDI sender packs them.
    static std::uint32_t noteOnMessage(int note) {
        // The status is in the low byte, then the note, then the velocity: note 60 gives 0x643C90.
        return 0x90u | (static_cast<std::uint32_t>(note) << 8) | (100u << 16);
    }
    static std::uint32_t noteOffMessage(int note) {
        return 0x80u | (static_cast<std::uint32_t>(note) << 8) | (100u << 16);
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so it is in place
    // throughout both.
    testsupport::XdgHome configHome{"XDG_CONFIG_HOME", "exercise"};
};

}  // namespace exercisetest
