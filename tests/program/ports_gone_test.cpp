// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The chosen MIDI ports' server stops and comes back while the program runs: the user is told
// once, the Out pane shows the port as gone, the choice is kept, and the ports open again when
// the server is back, on the retry timer or at the MIDI Ports dialog's OK.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "midi/ports.h"
#include "platform/sim/sim.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using platform::Hwnd;

const std::string kOutGone =
    "The MIDI Out port Far Synth went away. Zultra opens it again when it is back.";
const std::string kInGone =
    "The MIDI In port Far Keys went away. Zultra opens it again when it is back.";

class PortsGone : public testsupport::ProgramTest {
  protected:
    // "Far Synth" and "Far Keys" are a JACK server's ports; the others stay.
    sim::MidiConfig midiDevices() const override { return devices(true); }
    static sim::MidiConfig devices(bool serverRuns, bool keysThere = true) {
        sim::MidiConfig config;
        config.outs = {sim::MidiDevice{"Test Synth", false, false}};
        config.ins = {sim::MidiDevice{"Test Keyboard", false, false}};
        if (serverRuns) {
            config.outs.push_back(sim::MidiDevice{"Far Synth", false, false});
            if (keysThere)
                config.ins.push_back(sim::MidiDevice{"Far Keys", false, false});
        }
        config.outMapper = true;
        return config;
    }

    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        settings::record.sendPatch = 1;
        settings::record.midiProgram = 40;
        portsDialog([](Hwnd dialog) {
            choose(dialog, resources::IDC_MIDI_OUT_LIST, "Far Synth");
            choose(dialog, resources::IDC_MIDI_IN_LIST, "Far Keys");
            ok(dialog);
        });
        ASSERT_NE(midi::midiOut, 0u);
        ASSERT_NE(midi::midiIn, 0u);
        ASSERT_EQ(outPane(), "Out Port: Far Synth");
    }

    void portsDialog(const sim::DialogScript& script) {
        sim::onDialog(script);
        sim::click(child(app::CMD_MIDI_PORTS));
        sim::pump();
    }
    static void choose(Hwnd dialog, int list, const std::string& name) {
        const Hwnd combo = sim::findChildById(dialog, list);
        for (int i = 0; i < platform::comboGetCount(combo); ++i)
            if (platform::comboGetItemText(combo, i) == name)
                sim::selectItem(combo, i);
    }
    static void ok(Hwnd dialog) { sim::click(sim::findChildById(dialog, resources::IDC_OK)); }

    std::string outPane() const { return platform::getWindowText(child(3)); }
    static std::string storedOut() { return settings::portName(settings::record.midiOutPortName); }
    static std::string storedIn() { return settings::portName(settings::record.midiInPortName); }

    // The server stops; its notices are told in a box that the user closes.
    void serverStops() {
        boxesBefore = sim::messageBoxes().size();
        sim::answerMessageBox(platform::IDOK);
        sim::setMidiDevices(devices(false));
        sim::pump();
    }
    std::vector<std::string> boxesSince() const {
        std::vector<std::string> texts;
        for (std::size_t i = boxesBefore; i < sim::messageBoxes().size(); ++i)
            texts.push_back(sim::messageBoxes()[i].text);
        return texts;
    }
    static std::size_t count(sim::MidiEvent::What what) {
        const auto& events = sim::midiEvents();
        return static_cast<std::size_t>(std::count_if(
            events.begin(), events.end(), [what](const auto& e) { return e.what == what; }));
    }
    static bool programSentLast() {
        // Program change on the settings' channel, program 40.
        const std::uint32_t change =
            0xC0u | static_cast<std::uint32_t>(settings::record.midiChannel) | (40u << 8);
        return !sim::sentMidi().empty() && sim::sentMidi().back().message == change;
    }

    std::size_t boxesBefore = 0;
};

TEST_F(PortsGone, TheUserIsToldOnceAndThePortsOpenAgainWhenTheServerIsBack) {
    serverStops();
    EXPECT_EQ(boxesSince(), (std::vector<std::string>{kOutGone + "\n" + kInGone}));
    EXPECT_EQ(midi::midiOut, 0u);
    EXPECT_EQ(midi::midiIn, 0u);
    EXPECT_EQ(outPane(), "Out Port: Far Synth (gone)");
    EXPECT_EQ(storedOut(), "Far Synth");
    EXPECT_EQ(storedIn(), "Far Keys");

    // Still away: looked for every 2 s, quietly, and nothing else is opened in its place.
    const std::size_t opensBefore = count(sim::MidiEvent::OutOpen);
    sim::advance(2 * midi::kPortRetryMilliseconds);
    EXPECT_EQ(count(sim::MidiEvent::OutOpen), opensBefore);
    EXPECT_TRUE(sim::timerActive(shell::mainWindow, midi::kPortRetryTimerId));
    EXPECT_EQ(boxesSince().size(), 1u);

    sim::setMidiDevices(devices(true));
    sim::advance(midi::kPortRetryMilliseconds);
    EXPECT_NE(midi::midiOut, 0u);
    EXPECT_NE(midi::midiIn, 0u);
    EXPECT_EQ(outPane(), "Out Port: Far Synth");
    EXPECT_TRUE(programSentLast()) << "the server that came back gets the chosen program";
    EXPECT_EQ(sim::midiEvents().back().what, sim::MidiEvent::InStart);
    EXPECT_FALSE(sim::timerActive(shell::mainWindow, midi::kPortRetryTimerId));
    EXPECT_EQ(boxesSince().size(), 1u);
    EXPECT_EQ(storedOut(), "Far Synth");
}

// Only the keyboard goes (its client ended while the server runs on): the In port alone is told
// and opened again when the keyboard is back, started as before; the Out port plays on meanwhile.
TEST_F(PortsGone, AnInSourceThatGoesAloneIsToldAndOpenedAgain) {
    const platform::MidiOutHandle out = midi::midiOut;
    boxesBefore = sim::messageBoxes().size();
    sim::answerMessageBox(platform::IDOK);
    sim::setMidiDevices(devices(true, false));
    sim::pump();
    EXPECT_EQ(boxesSince(), (std::vector<std::string>{kInGone}));
    EXPECT_EQ(midi::midiIn, 0u);
    EXPECT_EQ(midi::midiOut, out);
    EXPECT_EQ(outPane(), "Out Port: Far Synth");
    EXPECT_EQ(storedIn(), "Far Keys");

    sim::advance(midi::kPortRetryMilliseconds);
    EXPECT_EQ(midi::midiIn, 0u) << "still away";
    sim::setMidiDevices(devices(true));
    sim::advance(midi::kPortRetryMilliseconds);
    ASSERT_NE(midi::midiIn, 0u);
    EXPECT_EQ(midi::midiOut, out);
    EXPECT_EQ(sim::midiEvents().back().what, sim::MidiEvent::InStart);
    EXPECT_FALSE(sim::timerActive(shell::mainWindow, midi::kPortRetryTimerId));
    EXPECT_EQ(boxesSince().size(), 1u);
}

TEST_F(PortsGone, OkInTheMidiPortsDialogLooksAtOnce) {
    serverStops();
    // Not back yet: OK keeps the choice, opens nothing else and says nothing more.
    portsDialog([](Hwnd dialog) { ok(dialog); });
    EXPECT_EQ(midi::midiOut, 0u);
    EXPECT_EQ(storedOut(), "Far Synth");
    EXPECT_EQ(boxesSince().size(), 1u);

    sim::setMidiDevices(devices(true));
    portsDialog([](Hwnd dialog) { ok(dialog); });
    EXPECT_NE(midi::midiOut, 0u);
    EXPECT_NE(midi::midiIn, 0u);
    EXPECT_EQ(outPane(), "Out Port: Far Synth");
    EXPECT_FALSE(sim::timerActive(shell::mainWindow, midi::kPortRetryTimerId));
}

TEST_F(PortsGone, AnotherPortChosenMeanwhileEndsTheWait) {
    serverStops();
    portsDialog([](Hwnd dialog) {
        choose(dialog, resources::IDC_MIDI_OUT_LIST, "Test Synth");
        choose(dialog, resources::IDC_MIDI_IN_LIST, "Test Keyboard");
        ok(dialog);
    });
    EXPECT_EQ(outPane(), "Out Port: Test Synth");
    EXPECT_FALSE(sim::timerActive(shell::mainWindow, midi::kPortRetryTimerId));
    sim::setMidiDevices(devices(true));
    sim::advance(midi::kPortRetryMilliseconds);
    EXPECT_EQ(storedOut(), "Test Synth");
    EXPECT_EQ(outPane(), "Out Port: Test Synth");
}

}  // namespace
