// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A simulated machine with MIDI devices, an empty settings record and a stand-in main window
// that passes MIDI input notifications on the way the real one does and counts close requests.
#pragma once

#include <gtest/gtest.h>

#include "support/program_state.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "midi/midi_messages.h"
#include "midi/ports.h"
#include "platform/sim/sim.h"
#include "platform/window.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace miditest {

namespace sim = platform::sim;

// Raised by testMainProc and set back to 0 before each test. Being inline, it is one variable for
// all test files that include this header.
inline int closeRequests = 0;

// The module learns of an opened In port and of incoming data only through this procedure, so a
// test has to pump messages before it can see their effect.
inline platform::LResult testMainProc(platform::Hwnd hwnd, unsigned message,
                                      platform::WParam wParam, platform::LParam lParam) {
    switch (message) {
        case platform::MM_MIM_OPEN:
            midi::onMidiInOpen(wParam);
            return 0;
        case platform::MM_MIM_DATA:
            midi::onMidiInData(lParam);
            return 0;
        case platform::WM_CLOSE:
            // Counted and not passed on, so the window outlives the request and TearDown can
            // destroy it.
            ++closeRequests;
            return 0;
        default:
            return platform::defWindowProc(hwnd, message, wParam, lParam);
    }
}

// A device that works; a test that needs a failing one sets failOpen or failSend on it afterwards.
inline sim::MidiDevice device(const std::string& name) {
    return sim::MidiDevice{name, false, false};
}

class MidiTest : public ::testing::Test {
  protected:
    // The resets come first, as the window and the settings made below must belong to the fresh
    // state.
    void SetUp() override {
        sim::reset();
        testsupport::resetProgramState();
        settings::record.velocity = 100;
        closeRequests = 0;

        platform::WindowClass windowClass;
        windowClass.name = "MidiTestMain";
        windowClass.proc = testMainProc;
        EXPECT_TRUE(platform::registerClass(windowClass));
        shell::mainWindow = platform::createWindow("MidiTestMain", "Zultra",
                                                   platform::WS_POPUP | platform::WS_CAPTION, 10,
                                                   10, 612, 300, 0, 0);
        ASSERT_NE(shell::mainWindow, 0u);
    }

    // Handles are only zeroed here, not closed. The errors are read last, so that those raised by
    // destroying the window count too.
    void TearDown() override {
        if (shell::mainWindow != 0)
            platform::destroyWindow(shell::mainWindow);
        shell::mainWindow = 0;
        midi::midiOut = 0;
        midi::midiIn = 0;
        // The text after << is evaluated only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(sim::errors().empty()) << sim::errors().front();
    }

    // Two synthesisers and a keyboard, with or without the mapper answering for both directions.
    static sim::MidiConfig usualDevices(bool mapper = true) {
        sim::MidiConfig devices;
        devices.outs = {device("Synth A"), device("Synth B")};
        devices.ins = {device("Keyboard")};
        devices.outMapper = mapper;
        // The argument governs the Out mapper alone; the In side has none in either case.
        devices.inMapper = false;
        return devices;
    }

    // Keeps the order of the events, so back() of the result is the latest of its kind.
    static std::vector<sim::MidiEvent> eventsOf(sim::MidiEvent::What what) {
        std::vector<sim::MidiEvent> found;
        for (const auto& event : sim::midiEvents())
            if (event.what == what)
                found.push_back(event);
        return found;
    }

    static std::vector<std::uint32_t> sentMessages() {
        std::vector<std::uint32_t> messages;
        for (const auto& sent : sim::sentMidi())
            messages.push_back(sent.message);
        return messages;
    }

    // As a member it is set up before SetUp runs and lasts until after TearDown.
    testsupport::XdgHome configHome{"XDG_CONFIG_HOME", "midi"};
};

}  // namespace miditest
