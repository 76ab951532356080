// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real start-up on the simulated desktop: what the user sees once the program is up, and the
// ways it refuses to start.
#include <gtest/gtest.h>

#include <string>

#include "app/buttons.h"
#include "app/startup.h"
#include "midi/ports.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "program/program_fixture.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using testsupport::ProgramTest;

// Counts over the whole record kept by the simulator, so events from the start-up itself are
// included.
int countEvents(sim::MidiEvent::What what) {
    int count = 0;
    for (const sim::MidiEvent& event : sim::midiEvents())
        if (event.what == what)
            ++count;
    return count;
}

// Adds nothing to the fixture; it gives the ordinary start its own suite name.
class Boot : public ProgramTest {};

TEST_F(Boot, ShowsTheMainWindowWithItsTitleAndSize) {
    ASSERT_EQ(started, 1);
    ASSERT_NE(shell::mainWindow, 0u);
    EXPECT_EQ(platform::getWindowText(shell::mainWindow), "Zultra - UNTITLED");
    EXPECT_TRUE(platform::isWindowVisible(shell::mainWindow));
    // The position follows from centring: (640 - 612) / 2 = 14 from the left and (480 - 326) / 2 =
    // 77 from the top.
    const platform::Rect rect = platform::getWindowRect(shell::mainWindow);
    EXPECT_EQ(rect.width(), 612);
    EXPECT_EQ(rect.height(), 326);
    // Centred on the 640 x 480 screen.
    EXPECT_EQ(rect.left, 14);
    EXPECT_EQ(rect.top, 77);
    // The mask keeps the three bits under test, so other style bits may be set without failing the
    // check.
    EXPECT_EQ(platform::getWindowStyle(shell::mainWindow) &
                  (platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_MINIMIZEBOX),
              platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_MINIMIZEBOX);
    EXPECT_NE(platform::getMenu(shell::mainWindow), 0u);
}

TEST_F(Boot, PanesShowTheFreshStartSettings) {
    EXPECT_EQ(platform::getWindowText(child(3)), "Out Port: Built-in synthesiser");
    EXPECT_EQ(platform::getWindowText(child(4)), "MIDI Channel: 13");
    EXPECT_EQ(platform::getWindowText(child(5)), "Patch: Default");
    EXPECT_EQ(platform::getWindowText(child(6)), "MIDI Thru: Off");
    // The stored pane handles must be the very windows found by id, because the rest of the
    // program reaches the panes through them.
    EXPECT_EQ(shell::outPortPane, child(3));
    EXPECT_EQ(shell::thruPane, child(6));
}

TEST_F(Boot, ChildrenSitWhereTheLayoutPutsThem) {
    struct Expected {
        int id;
        platform::Rect rect;
        const char* text;
    };
    // The rows stand in creation order, as they are compared by index below. Rectangles are left,
    // top, right, bottom in client coordinates: three buttons of 204 fill the width of 612. A null
    // text means the text is not compared here; -1 is the id of the label, which no one looks up.
    const Expected children[] = {
        {1, {9, 32, 602, 192}, ""},
        {1024, {0, 224, 204, 256}, "Melodic Intervals"},
        {1025, {204, 224, 408, 256}, "Harmonic Intervals"},
        {1026, {408, 224, 612, 256}, "Melody"},
        {1027, {0, 256, 204, 288}, "Three-Note Chords"},
        {1028, {204, 256, 408, 288}, "Four-Note Chords"},
        {1029, {408, 256, 612, 288}, "Score >>"},
        {3, {9, 4, 277, 28}, nullptr},
        {4, {79, 196, 227, 220}, nullptr},
        {5, {232, 196, 380, 220}, nullptr},
        {6, {385, 196, 533, 220}, nullptr},
        {-1, {305, 8, 353, 24}, "Volume"},
        {2, {360, 8, 586, 24}, ""},
    };
    const std::vector<platform::Hwnd> created = platform::childWindows(shell::mainWindow);
    // The counts must match before the loop, which indexes the table by the number of windows
    // created.
    ASSERT_EQ(created.size(), std::size(children));
    for (std::size_t i = 0; i < created.size(); ++i) {
        const Expected& e = children[i];
        const platform::Hwnd hwnd = created[i];
        EXPECT_EQ(platform::getDlgCtrlId(hwnd), e.id) << "child " << i;
        const platform::Rect r = platform::getWindowRect(hwnd);
        // Window rectangles are in screen coordinates and the table is not, so the corner is
        // converted. Width and height are the same in both.
        const platform::Point origin = platform::screenToClient(shell::mainWindow, {r.left, r.top});
        EXPECT_EQ(origin.x, e.rect.left) << "id " << e.id;
        EXPECT_EQ(origin.y, e.rect.top) << "id " << e.id;
        EXPECT_EQ(r.width(), e.rect.width()) << "id " << e.id;
        EXPECT_EQ(r.height(), e.rect.height()) << "id " << e.id;
        if (e.text != nullptr) {
            EXPECT_EQ(platform::getWindowText(hwnd), e.text) << "id " << e.id;
        }
    }
    EXPECT_EQ(shell::pianoWindow, created[0]);
    EXPECT_EQ(platform::getClassName(shell::pianoWindow), "ZULPIANO");
    // The clock has a position in the layout but no entry in the table, so it is checked
    // separately.
    EXPECT_EQ(shell::mainLayout.clockPosition.x, 539);
    EXPECT_EQ(shell::mainLayout.clockPosition.y, 200);
}

TEST_F(Boot, ExerciseButtonsButTheScoreButtonGetTheRightClickProcedure) {
    for (int id = 1024; id <= 1028; ++id) {
        EXPECT_EQ(platform::getWindowProc(child(id)), app::BUTPROC) << id;
        // When a button's procedure is replaced, the earlier one has to be kept for the messages
        // that are passed on. Ids 1024 to 1028 map to entries 0 to 4.
        EXPECT_NE(shell::savedButtonProcs[id - 1024], nullptr) << id;
        // A saved entry equal to BUTPROC would mean that the original had been lost, and passing a
        // message on would lead back into the same procedure.
        EXPECT_NE(shell::savedButtonProcs[id - 1024], app::BUTPROC) << id;
    }
    EXPECT_NE(platform::getWindowProc(child(1029)), app::BUTPROC);
}

TEST_F(Boot, VolumeBarRunsFrom0To127AtTheStoredVelocity) {
    const platform::WindowState* bar = platform::windowState(shell::volumeScrollBar);
    // A fatal check, because the lines below read through the pointer.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->scrollMin, 0);
    EXPECT_EQ(bar->scrollMax, 127);
    EXPECT_EQ(bar->scrollPos, 100);
    EXPECT_EQ(shell::volumeScrollBar, child(2));
}

TEST_F(Boot, OpensTheMapperAndStoresItsName) {
    ASSERT_FALSE(sim::midiEvents().empty());
    // The mapper must be the very first MIDI event, ahead of anything sent to the port.
    EXPECT_EQ(sim::midiEvents()[0].what, sim::MidiEvent::OutOpen);
    EXPECT_EQ(sim::midiEvents()[0].deviceId, platform::MIDI_MAPPER);
    EXPECT_EQ(settings::portName(settings::record.midiOutPortName), "MIDI Mapper");
    EXPECT_TRUE(sim::messageBoxes().empty());
}

// Start-ups that end before the message loop: each shows its system-modal box without an owner.
class RefusedStart : public ProgramTest {
  protected:
    // The box appears during the start-up, so its reply is queued before the start.
    void beforeStart() override { sim::answerMessageBox(platform::IDOK); }
    // Demands exactly one box, so a start that is refused for two reasons in a row also fails. The
    // count is a fatal check since the first record is then read.
    void expectOnlyBox(const std::string& text) {
        ASSERT_EQ(sim::messageBoxes().size(), 1u);
        const sim::MessageBoxRecord& box = sim::messageBoxes()[0];
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.caption, "Zultra");
        EXPECT_EQ(box.owner, 0u);
        EXPECT_EQ(box.style, platform::MB_SYSTEMMODAL | platform::MB_ICONINFORMATION);
    }
};

class SecondInstance : public RefusedStart {
    platform::sim::Config simConfig() const override {
        platform::sim::Config c;
        // Everything else stays at the simulator's defaults, so the other instance is the one
        // reason to refuse.
        c.anotherInstance = true;
        return c;
    }
};

TEST_F(SecondInstance, SaysSoAndEndsWithoutAWindow) {
    EXPECT_EQ(started, 0);
    expectOnlyBox("Zultra is already running!");
    // Neither a window nor a MIDI event may exist: this refusal comes before the creation step,
    // unlike the one for a narrow screen.
    EXPECT_EQ(shell::mainWindow, 0u);
    EXPECT_TRUE(platform::topLevelWindows().empty());
    EXPECT_TRUE(sim::midiEvents().empty());
}

class OldSystem : public RefusedStart {
    platform::sim::Config simConfig() const override {
        platform::sim::Config c;
        // The major version is in the low byte and the minor one in the high byte, so 3.10 would
        // be 0x0A03.
        c.version = 0x0003;  // 3.0
        return c;
    }
};

TEST_F(OldSystem, NeedsAtLeastThreePointTen) {
    EXPECT_EQ(started, 0);
    expectOnlyBox("Zultra needs Qt 6 or higher");
    EXPECT_EQ(shell::mainWindow, 0u);
}

class NarrowScreen : public RefusedStart {
    platform::sim::Config simConfig() const override {
        platform::sim::Config c;
        // One pixel less than the main window's width of 612, the widest screen that must still be
        // refused.
        c.screenWidth = 611;
        return c;
    }
};

TEST_F(NarrowScreen, EndsAfterTheWindowExistedAndReleasesThePort) {
    EXPECT_EQ(started, 0);
    expectOnlyBox("Screen resolution is too low");
    // The creation step had opened the port; the early exit gives it back with the window.
    EXPECT_EQ(countEvents(sim::MidiEvent::OutOpen), 1);
    // One open has to be matched by one close. The handle is checked for zero as well, so nothing
    // later can take the port for open.
    EXPECT_EQ(countEvents(sim::MidiEvent::OutClose), 1);
    EXPECT_EQ(midi::midiOut, 0u);
    EXPECT_EQ(shell::mainWindow, 0u);
    EXPECT_TRUE(platform::topLevelWindows().empty());
}

class ExactlyWideEnough : public ProgramTest {
    platform::sim::Config simConfig() const override {
        platform::sim::Config c;
        // The other side of the limit: a screen exactly as wide as the window is accepted, and
        // centring gives (612 - 612) / 2 = 0 for the left edge.
        c.screenWidth = 612;
        return c;
    }
};

TEST_F(ExactlyWideEnough, A612PixelScreenRuns) {
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_EQ(platform::getWindowRect(shell::mainWindow).left, 0);
}

class NoMidiOut : public ProgramTest {
    platform::sim::MidiConfig midiDevices() const override {
        platform::sim::MidiConfig devices;
        // An input is present, so what stops the program is the lack of an output and not the lack
        // of devices in general.
        devices.ins = {platform::sim::MidiDevice{"Test Keyboard", false, false}};
        return devices;
    }
    void beforeStart() override { sim::answerMessageBox(platform::IDOK); }
};

TEST_F(NoMidiOut, EndsThroughThePostedClose) {
    // The start-up itself goes through; the posted close ends the program once messages run.
    EXPECT_EQ(started, 1);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "No MIDI Out port available.");
    // The window handle was not stored yet, so the box had no owner.
    EXPECT_EQ(sim::messageBoxes()[0].owner, 0u);
    // The fixture has already pumped the messages, so the posted close has been handled and the
    // window is gone by now.
    EXPECT_FALSE(platform::isWindow(shell::mainWindow));
    EXPECT_EQ(app::runMessageLoop(), 0);
}

// The creation step's follow-up is posted, so it waits for the message loop.
class CreationStep : public ProgramTest {
  protected:
    // The flags are set in the constructor because the fixture's SetUp, which performs the start,
    // runs after it. Without the pump the posted messages are still queued when the test begins.
    CreationStep() {
        pumpAfterStart = false;
        firstStart = true;
    }
    void beforeStart() override {
        // Dispatching the first-run message can open a dialog; the handler answers it by clicking
        // its control 2, so the loop in the test can go on.
        sim::onDialog([](platform::Hwnd dialog) { sim::click(sim::findChildById(dialog, 2)); });
    }
};

TEST_F(CreationStep, PostsTheFirstRunMessageOnAFreshStart) {
    ASSERT_EQ(started, 1);
    // Still zero here, as the posted follow-up has not been handled yet.
    EXPECT_EQ(settings::record.firstRunCount, 0);
    int firstRun = 0, closes = 0;
    platform::Msg msg;
    // Passing true removes each message from the queue, so the test must dispatch it itself. The
    // loop runs until the queue is empty and so also sees messages posted while others are
    // handled.
    while (platform::peekMessage(msg, true)) {
        // Counted before dispatching, since handling a message may change the window it was meant
        // for. Message 1048 is the first-run follow-up.
        if (msg.hwnd == shell::mainWindow && msg.message == 1048)
            ++firstRun;
        if (msg.hwnd == shell::mainWindow && msg.message == platform::WM_CLOSE)
            ++closes;
        platform::dispatchMessage(msg);
    }
    EXPECT_EQ(firstRun, 1);
    // A close in the queue would be the way a start without a MIDI output ends; an ordinary first
    // start must not post one.
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(platform::isWindow(shell::mainWindow));
}

// The names are in the test's own folder: a score log named on the command line is created.
class WithCommandLine : public ProgramTest {
  protected:
    std::string file(const std::string& name) const { return configHome.path() + "/" + name; }
    std::string commandLine() const override {
        // Two setup files surround a score log, so the test can tell the first setup name from a
        // later one.
        return file("A.ZUL") + " " + file("B.ZUS") + " " + file("C.ZUL");
    }
    void beforeStart() override { sim::answerMessageBox(platform::IDOK); }
};

// A.ZUL is the one setup file opened (and missing here); C.ZUL is the third name.
TEST_F(WithCommandLine, StartsAndLeavesTheFocusOnTheMainWindow) {
    EXPECT_EQ(started, 1);
    EXPECT_EQ(platform::getFocus(), shell::mainWindow);
    // Exactly one box: the missing A.ZUL is reported, while B.ZUS and C.ZUL add no message of
    // their own.
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Error opening " + file("A.ZUL") + ".");
}

}  // namespace

namespace {

// The configured SoundFont could not be used and the synthesiser took the system one: the user
// is told once, at the start, in the program's words; reopening the ports tells nothing more.
class ReplacedSoundFont : public ProgramTest {
  protected:
    platform::sim::MidiConfig midiDevices() const override {
        // Starts from the fixture's usual devices, so the ports are as in an ordinary start and
        // the font is the one difference.
        platform::sim::MidiConfig devices = ProgramTest::midiDevices();
        devices.rejectedSoundFont = "/home/me/broken.sf2";
        devices.soundFontUsed = "/usr/share/sounds/sf2/TimGM6mb.sf2";
        return devices;
    }
    void beforeStart() override { sim::answerMessageBox(platform::IDOK); }
};

TEST_F(ReplacedSoundFont, IsToldOnceAtTheStartNamingBothFiles) {
    ASSERT_EQ(started, 1);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text,
              "The SoundFont /home/me/broken.sf2 cannot be used: it is missing, not a SoundFont, "
              "or makes no sound. /usr/share/sounds/sf2/TimGM6mb.sf2 is used instead.");
    EXPECT_EQ(sim::messageBoxes()[0].caption, "Zultra");

    // Closing and opening again goes through the same opening step while the rejected font is
    // still configured. The count must stay at one, so the message is not tied to each opening.
    midi::closeMidiPorts();
    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    EXPECT_EQ(sim::messageBoxes().size(), 1u);
}

// A font that is one in its first bytes only is found out when it has loaded, after the port
// opened: the user is told at the first drill's start, once.
TEST_F(ProgramTest, AFontFoundOutAfterTheStartIsToldAtTheFirstDrill) {
    ASSERT_EQ(started, 1);
    ASSERT_TRUE(sim::messageBoxes().empty());
    // The devices are changed while the program runs and the port is open, which stands for a font
    // found unusable after the start. The check above makes sure nothing was said before.
    platform::sim::MidiConfig devices = midiDevices();
    devices.rejectedSoundFont = "/home/me/cut.sf2";
    devices.soundFontUsed = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    sim::setMidiDevices(devices);
    // One reply is queued for two drills, matching the single box expected.
    sim::answerMessageBox(platform::IDOK);
    // The second round would bring a repeated message to light; one drill alone could not show
    // that it is told once.
    for (int drill = 0; drill < 2; ++drill) {
        sim::click(child(1024));
        sim::pump();
        sim::click(child(1031));
        sim::pump();
    }
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text,
              "The SoundFont /home/me/cut.sf2 cannot be used: it is missing, not a SoundFont, "
              "or makes no sound. /usr/share/sounds/sf2/TimGM6mb.sf2 is used instead.");
}

}  // namespace
