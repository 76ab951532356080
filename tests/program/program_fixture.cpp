#include "program/program_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "app/startup.h"
#include "exercise/piano.h"
#include "exercise/quick_box.h"
#include "exercise/session.h"
#include "live/live_server.h"
#include "midi/ports.h"
#include "platform/window.h"
#include "score/counters.h"
#include "score/score_window.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "shell/windows.h"

namespace testsupport {

namespace sim = platform::sim;

namespace {

// What a fresh process starts with: the program's globals as they are before main runs.
void resetProgramGlobals() {
    midi::midiOut = 0;
    midi::midiIn = 0;
    midi::outPortList.clear();
    midi::inPortList.clear();
    midi::outPortCount = 0;
    midi::inPortCount = 0;
    for (score::ScoreCounters& topic : score::counters)
        topic = score::ScoreCounters{};
    score::lastScore = 0;
    shell::scoreWindow = 0;
    shell::quickBox = 0;
    exercise::host = exercise::HostState{};
    exercise::freePlay = exercise::FreePlay{};
    shell::scoreLogWindow = 0;
    scorelog::resetState();
    live::ddeInstance = 0;
    settings::record = settings::emptyRecord();
    settings::settingsChanged = 0;
    settings::settingsFromFile = 0;
}

}  // namespace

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
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zultra-program-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    ASSERT_NE(mkdtemp(buffer.data()), nullptr);
    configDir = buffer.data();
    setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);

    resetProgramGlobals();
    sim::reset(simConfig());
    sim::setMidiDevices(midiDevices());
    beforeStart();
    started = app::startProgram(commandLine(), platform::ShowCmd::Show);
    if (pumpAfterStart)
        sim::pump();
}

void ProgramTest::TearDown() {
    if (shell::mainWindow != 0 && platform::isWindow(shell::mainWindow)) {
        // Leave nothing for the close prompts to ask about: the tests that want them ask.
        settings::settingsChanged = 0;
        scorelog::scoresUnlogged = 0;
        platform::sendMessage(shell::mainWindow, platform::WM_CLOSE);
        sim::pump();
    }
    EXPECT_TRUE(sim::errors().empty()) << sim::errors().front();
    std::error_code ignored;
    std::filesystem::remove_all(configDir, ignored);
}

platform::Hwnd ProgramTest::child(int id) const {
    if (shell::mainWindow == 0)
        return 0;
    return sim::findChildById(shell::mainWindow, id);
}

}  // namespace testsupport
