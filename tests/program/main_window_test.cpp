// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the simulated desktop: menus, the volume bar, the panes, the buttons'
// right-click shortcut, the About box, the help and the close sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/startup.h"
#include "exercise/piano.h"
#include "exercise/quick_box.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "midi/panes.h"
#include "midi/ports.h"
#include "platform/window.h"
#include "platform/window_backend.h"
#include "program/program_fixture.h"
#include "score/counters.h"
#include "score/score_window.h"
#include "scorelog/score_log.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace {

namespace sim = platform::sim;
using testsupport::ProgramTest;

// Every message that reaches the main window's or the piano's procedure, in order.
struct Received {
    // The window is kept because both recording procedures write to the same list and the counts
    // must tell them apart.
    platform::Hwnd hwnd;
    unsigned message;
    platform::WParam wParam;
};
// At file level because a window procedure is a plain function and has no way to reach the test
// object. SetUp() empties it for each test.
std::vector<Received> received;
// Lets a test see that a button's command arrives without the session it would start or end.
bool swallowExerciseCommands = false;

// Records first and then passes the message on to the real procedure, so the program behaves as
// usual. Only with the switch set do commands 1024 to 1031, the exercise buttons, stop here.
platform::LResult recordingMainProc(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                                    platform::LParam lParam) {
    received.push_back({hwnd, message, wParam});
    if (swallowExerciseCommands && message == platform::WM_COMMAND && wParam >= 1024 &&
        wParam <= 1031)
        return 0;
    return app::ZULWNDPROC(hwnd, message, wParam, lParam);
}

// Nothing is ever held back here: the piano handles the message as it would without the recording.
platform::LResult recordingPianoProc(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                                     platform::LParam lParam) {
    received.push_back({hwnd, message, wParam});
    return exercise::PIANOWNDPROC(hwnd, message, wParam, lParam);
}

// Starts the program for each test and gives it helpers to record messages, read menu states and
// put plain windows in the place of the score log and the quick answer box.
class MainWindow : public ProgramTest {
  protected:
    void SetUp() override {
        // The list and the switch outlive a test, so they are reset before the program starts.
        received.clear();
        swallowExerciseCommands = false;
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        // Drops what the start itself sent, so that the tests can check for an empty list or look
        // at the last message.
        sim::clearSentMidi();
    }
    void TearDown() override {
        // Stand-in windows belong to the test, not to the program.
        for (platform::Hwnd* handle : {&shell::scoreLogWindow, &shell::quickBox}) {
            if (*handle != 0)
                platform::destroyWindow(*handle);
            *handle = 0;
        }
        ProgramTest::TearDown();
    }

    // Replaces the procedure from here on; messages that came earlier are not in the list.
    void recordMainWindow() { platform::setWindowProc(shell::mainWindow, recordingMainProc); }
    void recordPiano() { platform::setWindowProc(shell::pianoWindow, recordingPianoProc); }

    int commandsReceived(unsigned id) const {
        int count = 0;
        for (const Received& r : received)
            if (r.hwnd == shell::mainWindow && r.message == platform::WM_COMMAND && r.wParam == id)
                ++count;
        return count;
    }
    // Looks for a message number, not a command id: the piano gets the exercise commands as
    // messages of their own.
    bool pianoReceived(unsigned message) const {
        for (const Received& r : received)
            if (r.hwnd == shell::pianoWindow && r.message == message)
                return true;
        return false;
    }

    // Reads the state as it stands. The program works it out when a popup opens, so a test has to
    // open the popup first. The comparison is with the whole state, so an item that is grey and
    // also checked would not count.
    bool grayed(int id) const {
        return platform::getMenuState(platform::getMenu(shell::mainWindow),
                                      static_cast<unsigned>(id),
                                      platform::MF_BYCOMMAND) == platform::MF_GRAYED;
    }

    // A top-level stand-in for a window that a later part of the program creates.
    static platform::Hwnd standIn(int x, int y, int width, int height) {
        // The default procedure is enough for these tests: it destroys the window on WM_CLOSE, and
        // minimising, moving and enabling need nothing of the program.
        platform::WindowClass windowClass;
        windowClass.name = "StandIn";
        windowClass.proc = platform::defWindowProc;
        // Tests make several stand-ins: the class exists from the second one on.
        (void)platform::registerClass(windowClass);
        return platform::createWindow("StandIn", "", platform::WS_POPUP | platform::WS_VISIBLE, x,
                                      y, width, height, 0, 0);
    }

    // Counts since the list was last cleared, which makes it possible to ask that the port was
    // closed exactly once.
    static int countEvents(sim::MidiEvent::What what) {
        int count = 0;
        for (const sim::MidiEvent& event : sim::midiEvents())
            if (event.what == what)
                ++count;
        return count;
    }
};

// The setup commands depend on whether something has changed since the start. The smallest move of
// the volume bar is enough to make that so.
TEST_F(MainWindow, FreshStartGraysTheSetupCommandsAndOneVolumeLineEnablesThem) {
    sim::openPopup(shell::mainWindow, 0);
    EXPECT_TRUE(grayed(20));
    EXPECT_TRUE(grayed(23));
    EXPECT_TRUE(grayed(22));
    EXPECT_TRUE(grayed(33));

    // The popup has to be opened again after this, because its items keep their old state until
    // then.
    sim::scroll(shell::volumeScrollBar, platform::SB_LINEDOWN);
    EXPECT_EQ(settings::settingsChanged, 1);
    sim::openPopup(shell::mainWindow, 0);
    EXPECT_FALSE(grayed(20));
    EXPECT_FALSE(grayed(23));
    EXPECT_FALSE(grayed(22));
    EXPECT_TRUE(grayed(33));
    // An empty name stands for a cancelled dialog. It is queued before the command, which waits
    // for the dialog.
    sim::answerFileDialog("");  // untitled: Save Setup asks for a name; cancelled here
    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, 20));
    EXPECT_EQ(sim::fileDialogs().size(), 1u);
}

// Settings that came from a file but were not changed leave nothing to save, so command 20 stays
// grey while 22 and 23 are offered.
TEST_F(MainWindow, SettingsFromAFileEnableTheDefaultCommandsButNotSave) {
    settings::settingsFromFile = 1;
    sim::openPopup(shell::mainWindow, 0);
    EXPECT_TRUE(grayed(20));
    EXPECT_FALSE(grayed(23));
    EXPECT_FALSE(grayed(22));
}

// The commands look at all topics together, so the counters are set in different slots on purpose.
TEST_F(MainWindow, ScoreCommandsFollowTheCounters) {
    sim::openPopup(shell::mainWindow, 1);
    EXPECT_TRUE(grayed(24));
    sim::openPopup(shell::mainWindow, 3);
    EXPECT_TRUE(grayed(26));

    // Hours alone do not make the scores resettable.
    score::counters[4].hours = 2;
    sim::openPopup(shell::mainWindow, 3);
    EXPECT_TRUE(grayed(26));

    // Notes in one topic and seconds in another: the two need not be in the same slot for the
    // commands to be offered.
    score::counters[2].notes = 1;
    score::counters[1].seconds = 5;
    sim::openPopup(shell::mainWindow, 0);
    EXPECT_FALSE(grayed(33));
    sim::openPopup(shell::mainWindow, 1);
    EXPECT_FALSE(grayed(24));
    sim::openPopup(shell::mainWindow, 3);
    EXPECT_FALSE(grayed(26));

    score::counters[1].seconds = 0;
    score::counters[0].minutes = 1;
    sim::openPopup(shell::mainWindow, 3);
    EXPECT_FALSE(grayed(26));
}

// A starting position, the scroll code sent to the bar and the velocity that must come out.
struct VolumeStep {
    int start;
    unsigned code;
    int expected;
};

// The steps start close to the ends so that a whole page would overshoot: from 120 a page down
// stops at 127, from 5 a page up stops at 0.
TEST_F(MainWindow, VolumeBarSetsTheVelocityWithinRange) {
    const VolumeStep steps[] = {
        {120, platform::SB_PAGEDOWN, 127},
        {5, platform::SB_PAGEUP, 0},
        {127, platform::SB_LINEDOWN, 127},
        {64, platform::SB_LINEUP, 63},
    };
    for (const VolumeStep& step : steps) {
        // The record, the bar and the changed flag are set by hand for each step, so that a step
        // does not depend on the result of the one before.
        settings::record.velocity = static_cast<std::int16_t>(step.start);
        platform::setScrollPos(shell::volumeScrollBar, step.start, false);
        settings::settingsChanged = 0;
        sim::scroll(shell::volumeScrollBar, step.code);
        EXPECT_EQ(settings::record.velocity, step.expected) << step.start << " code " << step.code;
        EXPECT_EQ(platform::getScrollPos(shell::volumeScrollBar), step.expected);
        // Even a move that changes nothing counts as a change of the settings.
        EXPECT_EQ(settings::settingsChanged, 1);
    }
    // Nothing is sent to the port: the next notes carry the new velocity.
    EXPECT_TRUE(sim::sentMidi().empty());
}

// While the thumb is being dragged the velocity stays at its starting value of 100; only the final
// position is taken over.
TEST_F(MainWindow, DraggingTheThumbTakesEffectOnRelease) {
    sim::scroll(shell::volumeScrollBar, platform::SB_THUMBTRACK, 40);
    EXPECT_EQ(settings::record.velocity, 100);
    sim::scroll(shell::volumeScrollBar, platform::SB_THUMBPOSITION, 40);
    EXPECT_EQ(settings::record.velocity, 40);
    EXPECT_EQ(platform::getScrollPos(shell::volumeScrollBar), 40);
}

// The settings to put into the record, followed by the text that each of the four panes must show.
struct PaneCase {
    const char* what;
    std::int16_t channel, sendPatch, program, thru;
    const char* outName;
    const char* channelText;
    const char* patchText;
    const char* thruText;
    const char* outText;
};

TEST_F(MainWindow, PaneTextsShowTheSettings) {
    // Channels are stored from 0 and shown from 1, so 15 reads 16. With sendPatch 0 the program
    // number is ignored: 55 still reads Default. The name with percent signs must come out
    // unchanged, which it would not if it were used as a format string.
    const PaneCase cases[] = {
        {"lowest", 0, 0, 55, 0, "Test Synth", "MIDI Channel: 1", "Patch: Default", "MIDI Thru: Off",
         "Out Port: Test Synth"},
        // Another device's instrument goes by its General MIDI name.
        {"highest", 15, 1, 127, 1, "Second Synth", "MIDI Channel: 16", "Patch: Gunshot",
         "MIDI Thru: On", "Out Port: Second Synth"},
        {"patch 1, empty name", 12, 1, 0, 0, "", "MIDI Channel: 13", "Patch: Acoustic Grand Piano",
         "MIDI Thru: Off", "Out Port: "},
        {"a percent sign in a name", 12, 0, 0, 0, "100% %s synth", "MIDI Channel: 13",
         "Patch: Default", "MIDI Thru: Off", "Out Port: 100% %s synth"},
    };
    for (const PaneCase& c : cases) {
        settings::record.midiChannel = c.channel;
        settings::record.sendPatch = c.sendPatch;
        settings::record.midiProgram = c.program;
        settings::record.midiThru = c.thru;
        settings::setPortName(settings::record.midiOutPortName, c.outName);
        // Writing to the record does not touch the panes, so all four are rewritten by hand before
        // they are read.
        midi::updateOutPortPane();
        midi::updateChannelPane();
        midi::updatePatchPane();
        midi::updateThruPane();
        EXPECT_EQ(platform::getWindowText(child(3)), c.outText) << c.what;
        EXPECT_EQ(platform::getWindowText(child(4)), c.channelText) << c.what;
        EXPECT_EQ(platform::getWindowText(child(5)), c.patchText) << c.what;
        EXPECT_EQ(platform::getWindowText(child(6)), c.thruText) << c.what;
    }
    settings::record.midiThru = 0;
}

TEST_F(MainWindow, ScoreButtonLabelHasAnOpenAndAClosedForm) {
    // The argument says whether the score window is open; the arrows point the way the button will
    // then take it.
    shell::setScoreButtonLabel(1);
    EXPECT_EQ(platform::getWindowText(child(1029)), "<< Score");
    shell::setScoreButtonLabel(0);
    EXPECT_EQ(platform::getWindowText(child(1029)), "Score >>");
}

// A right click on an exercise button becomes a command to the main window, its number 1013 below
// the button's: 1027 gives 14 and 1024 gives 11. The settings dialog it opens is cancelled here,
// so the settings must stay as they were.
TEST_F(MainWindow, RightClickOnAnExerciseButtonAsksForItsSettings) {
    recordMainWindow();
    std::vector<int> opened;
    // Notes which template was opened before closing it, so the order of the dialogs can be
    // checked at the end.
    auto cancelSettings = [&opened](platform::Hwnd dialog) {
        const platform::WindowState* state = platform::windowState(dialog);
        const int id = state->dialogTemplate->id;
        opened.push_back(id);
        // Each settings dialog's Cancel button, by its template.
        const int cancel = id == 700 ? 16 : id == 600 ? 24 : id == 900 ? 38 : id == 400 ? 50 : 71;
        sim::click(platform::getDlgItem(dialog, cancel));
    };
    // Posted, not sent: the settings dialog waits until the press itself has been handled.
    platform::sendMessage(child(1027), platform::WM_RBUTTONDOWN, 0, 0);
    // The press has been handled completely by now, and still no command has arrived: it is
    // waiting in the queue until the pump below.
    EXPECT_EQ(commandsReceived(14), 0);
    sim::onDialog(cancelSettings);
    sim::pump();
    EXPECT_EQ(commandsReceived(14), 1);

    received.clear();
    // A new handler is set before each click, as one handler serves one dialog.
    sim::onDialog(cancelSettings);
    sim::rightClick(child(1026));  // "Melody"
    EXPECT_EQ(commandsReceived(13), 1);

    received.clear();
    sim::onDialog(cancelSettings);
    sim::rightClick(child(1024));
    sim::onDialog(cancelSettings);
    sim::rightClick(child(1028));
    EXPECT_EQ(commandsReceived(11), 1);
    EXPECT_EQ(commandsReceived(15), 1);
    EXPECT_EQ(opened, (std::vector<int>{400, 900, 700, 500}));
    EXPECT_EQ(settings::settingsChanged, 0);  // every dialog was cancelled

    received.clear();
    // The Score button has no settings dialog, so a right click on it must not produce any
    // command.
    sim::rightClick(child(1029));  // the Score button
    for (const Received& r : received)
        EXPECT_NE(r.message, platform::WM_COMMAND);
}

TEST_F(MainWindow, RightClickOnRepeatOrEndAsksForNothing) {
    recordMainWindow();
    // The ids that buttons 1024 and 1026 carry during a session.
    const platform::Hwnd repeat = child(1024);
    // Both handles are fetched before the ids are changed, because child() finds a button by its
    // id.
    const platform::Hwnd end = child(1026);
    // The same two windows serve as Repeat and End during a session, so the shortcut has to go by
    // the id a button carries at the moment and not by the window.
    platform::setDlgCtrlId(repeat, 1030);
    platform::setDlgCtrlId(end, 1031);
    sim::rightClick(repeat);
    sim::rightClick(end);
    for (const Received& r : received)
        EXPECT_NE(r.message, platform::WM_COMMAND);

    // They still work as push buttons through the procedures they had.
    swallowExerciseCommands = true;
    // The commands are swallowed by the recording procedure, so no session is needed for the
    // clicks.
    sim::click(repeat);
    sim::click(end);
    EXPECT_EQ(commandsReceived(1030), 1);
    EXPECT_EQ(commandsReceived(1031), 1);
    // The original ids are put back so that the buttons can be found under them during shutdown.
    platform::setDlgCtrlId(repeat, 1024);
    platform::setDlgCtrlId(end, 1026);
}

// The buttons are watched for right clicks, and this shows that an ordinary click still gives
// exactly one command. Swallowing the commands keeps five sessions from being started one after
// the other.
TEST_F(MainWindow, LeftClicksStillReachTheMainWindow) {
    recordMainWindow();
    swallowExerciseCommands = true;
    for (int id = 1024; id <= 1028; ++id)
        sim::click(child(id));
    for (unsigned id = 1024; id <= 1028; ++id)
        EXPECT_EQ(commandsReceived(id), 1) << id;
}

TEST_F(MainWindow, ExerciseCommandsGoToThePiano) {
    recordPiano();
    // Sent to the main window as a command, it reaches the piano as a message whose number is the
    // id itself.
    platform::sendMessage(shell::mainWindow, platform::WM_COMMAND, 1031, 0);
    EXPECT_TRUE(pianoReceived(1031));
}

TEST_F(MainWindow, AboutBoxShowsTheVersionOverTheMainWindow) {
    bool sawVersion = false;
    platform::Rect aboutRect;
    // Text and position are read while the dialog exists; the click on button 1 then ends it and
    // lets chooseMenu() return.
    sim::onDialog([&](platform::Hwnd dialog) {
        sawVersion = sim::findWindowByText("Zultra Version 1.1", dialog) != 0;
        aboutRect = platform::getWindowRect(dialog);
        sim::click(sim::findChildById(dialog, 1));
    });
    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, 17));
    EXPECT_TRUE(sawVersion);
    const platform::Rect main = platform::getWindowRect(shell::mainWindow);
    // Centred over the main window: half of the width left over goes to the left side, and the
    // same is done for the height.
    EXPECT_EQ(aboutRect.left, main.left + (main.width() - aboutRect.width()) / 2);
    EXPECT_EQ(aboutRect.top, main.top + (main.height() - aboutRect.height()) / 2);
    EXPECT_EQ(sim::findDialog(300), 0u);
}

// Escape must end the box just as its button does; otherwise chooseMenu() would not return.
TEST_F(MainWindow, AboutBoxEndsWithEscape) {
    sim::onDialog([](platform::Hwnd dialog) { sim::key(dialog, platform::VK_ESCAPE); });
    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, 17));
    EXPECT_EQ(sim::findDialog(300), 0u);
}

// Opening the help sets helpOpened, and the close sequence tells the help to quit because of it.
TEST_F(MainWindow, HelpOpensTheIndexAndTheCloseSequenceClosesIt) {
    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, 18));
    EXPECT_EQ(sim::helpCalls(), std::vector<std::string>{"open ZULTRA.HLP"});
    EXPECT_EQ(app::helpOpened, 1);
    sim::close(shell::mainWindow);
    EXPECT_EQ(sim::helpCalls(), (std::vector<std::string>{"open ZULTRA.HLP", "quit"}));
}

// With no help pages the flag stays 0, so closing the program must not add a quit to the list of
// calls.
TEST_F(MainWindow, AHelpThatFailedToOpenIsNotToldToQuit) {
    sim::config().helpAvailable = false;
    // The answer is queued first, since the command stays inside the message box until it is
    // closed.
    sim::answerMessageBox(platform::IDOK);
    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, 18));
    EXPECT_EQ(app::helpOpened, 0);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text,
              "The help pages cannot be found in /sim/help/ZULTRA.HLP.");
    sim::close(shell::mainWindow);
    EXPECT_EQ(sim::helpCalls(), std::vector<std::string>{"open ZULTRA.HLP"});
}

TEST_F(MainWindow, WithoutHelpTheCloseSequenceLeavesTheHelpAlone) {
    sim::close(shell::mainWindow);
    EXPECT_TRUE(sim::helpCalls().empty());
}

// Exit and the close box run the same sequence.
class CloseSequence : public MainWindow, public ::testing::WithParamInterface<bool> {};

// Runs once through the Exit command and once through the close box. The piano gets the message
// that ends a session even though none is running.
TEST_P(CloseSequence, EndsTheSessionClosesThePortAndDestroysTheWindow) {
    recordPiano();
    // Kept in a local variable so that the check after the close still asks about the same window.
    const platform::Hwnd main = shell::mainWindow;
    if (GetParam())
        EXPECT_TRUE(sim::chooseMenu(main, 16));
    else
        sim::close(main);
    EXPECT_TRUE(pianoReceived(1031));
    EXPECT_EQ(countEvents(sim::MidiEvent::OutClose), 1);
    EXPECT_EQ(midi::midiOut, 0u);
    EXPECT_FALSE(platform::isWindow(main));
    // WM_DESTROY asked the message loop to end.
    EXPECT_EQ(app::runMessageLoop(), 0);
}

INSTANTIATE_TEST_SUITE_P(ExitAndCloseBox, CloseSequence, ::testing::Values(true, false));

// The end of the desktop session closes the port and the help like an ordinary exit but leaves the
// window itself to the system.
TEST_F(MainWindow, EndOfTheDesktopSessionRunsTheSequenceButKeepsTheWindow) {
    recordPiano();
    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, 18));
    platform::input::endSession();
    sim::pump();
    EXPECT_TRUE(pianoReceived(1031));
    EXPECT_EQ(countEvents(sim::MidiEvent::OutClose), 1);
    EXPECT_EQ(sim::helpCalls().back(), "quit");
    EXPECT_TRUE(platform::isWindow(shell::mainWindow));
}

// WM_ENDSESSION with a zero wParam means that the session is not ending after all, so the port has
// to stay open.
TEST_F(MainWindow, EndSessionWithAZeroFlagDoesNothing) {
    platform::sendMessage(shell::mainWindow, platform::WM_ENDSESSION, 0, 0);
    EXPECT_EQ(countEvents(sim::MidiEvent::OutClose), 0);
    EXPECT_NE(midi::midiOut, 0u);
}

TEST_F(MainWindow, ChannelPaneIsRewrittenAfterTheDialogWhateverItsResult) {
    // Written behind the program's back, so the pane still shows the old channel. If the text
    // changes to 4, which is 3 counted from 1, it was rewritten after the dialog, although that
    // dialog was only closed.
    settings::record.midiChannel = 3;  // not shown yet
    // The channel dialog has no Cancel button: it is closed with its close box.
    sim::onDialog([](platform::Hwnd dialog) { sim::close(dialog); });
    sim::click(child(4));
    EXPECT_EQ(platform::getWindowText(child(4)), "MIDI Channel: 4");
    EXPECT_EQ(settings::settingsChanged, 0);
}

// Confirming is what counts as a change, not a comparison with the old ports. The output port
// itself is left open, since the choice is the same.
TEST_F(MainWindow, PortsDialogOkWithoutAChangeStillCountsAsAChange) {
    sim::onDialog([](platform::Hwnd dialog) { sim::click(sim::findChildById(dialog, 1)); });
    sim::click(child(3));
    EXPECT_EQ(settings::settingsChanged, 1);
    EXPECT_EQ(countEvents(sim::MidiEvent::OutClose), 0);
}

// Unlike OK in the ports dialog, Cancel leaves the changed flag at 0.
TEST_F(MainWindow, PatchDialogCancelChangesNothing) {
    sim::onDialog([](platform::Hwnd dialog) { sim::click(sim::findChildById(dialog, 2)); });
    sim::click(child(5));
    EXPECT_EQ(settings::settingsChanged, 0);
    EXPECT_EQ(platform::getWindowText(child(5)), "Patch: Default");
}

TEST_F(MainWindow, ThruPaneTogglesThruAndIncomingNotesPassThrough) {
    sim::click(child(6));
    EXPECT_EQ(settings::record.midiThru, 1);
    EXPECT_EQ(platform::getWindowText(child(6)), "MIDI Thru: On");
    EXPECT_EQ(settings::settingsChanged, 1);
    // A short MIDI message packed from its lowest byte up: 90 is a note-on on the first channel,
    // 3C is key 60 and 40 is velocity 64. It must be sent on without any change.
    sim::receiveMidi(0, 0x403C90);
    ASSERT_FALSE(sim::sentMidi().empty());
    EXPECT_EQ(sim::sentMidi().back().message, 0x403C90u);
}

TEST_F(MainWindow, SystemMenuIsLeftToTheSystem) {
    settings::settingsChanged = 1;
    sim::openPopup(shell::mainWindow, 0);
    // Makes sure that the item is enabled to begin with; otherwise the last check would prove
    // nothing.
    ASSERT_FALSE(grayed(20));
    // The system menu's first popup is not the File menu: its rules must not run.
    settings::settingsChanged = 0;
    // The 1 in the high word marks the popup as the system menu, while position 0 is the same as
    // the File menu's. With the changed flag now 0, the File menu's rules would grey command 20 if
    // they ran.
    platform::sendMessage(shell::mainWindow, platform::WM_INITMENUPOPUP, 0,
                          platform::makeLong(0, 1));
    EXPECT_FALSE(grayed(20));
}

TEST_F(MainWindow, CloseScoreLogCommandPostsTheCloseToTheLogWindow) {
    const platform::Hwnd log = standIn(10, 10, 200, 150);
    shell::scoreLogWindow = log;
    platform::sendMessage(shell::mainWindow, platform::WM_COMMAND, app::CMD_CLOSE_SCORE_LOG, 0);
    // Still there straight after the command, which shows that the close was posted and not sent.
    // The pump then delivers it.
    EXPECT_TRUE(platform::isWindow(log));
    sim::pump();
    EXPECT_FALSE(platform::isWindow(log));
    // The window is gone, so the handle is cleared before TearDown() would try to destroy it
    // again.
    shell::scoreLogWindow = 0;
}

// The order matters here: the session has to end before the output port is closed, or the note-off
// could no longer be sent and the note would go on sounding.
TEST_F(MainWindow, ClosingDuringASessionEndsItWhileThePortIsStillOpen) {
    settings::SettingsRecord& s = settings::record;
    s.melodicReference = 0;
    s.melodicDuration = 100;
    s.melodicTimedTest = 0;
    s.melodicQuick = 0;
    sim::click(child(1024));
    sim::pump();
    ASSERT_NE(exercise::host.currentModule, nullptr);
    // The second note keeps sounding until it is answered.
    sim::advance(65000);
    // The note and the number of messages are taken before the close, because the session that
    // owns the question is over afterwards.
    const int sounding = exercise::question.questionNotes[1];
    const std::size_t sentBefore = sim::sentMidi().size();

    sim::close(shell::mainWindow);
    EXPECT_EQ(exercise::host.currentModule, nullptr);
    // The session's time went to its topic, and its note was stopped before the port closed.
    EXPECT_EQ(score::counters[0].hours, 0);
    // The clock was moved on by 65000 ms in all, which is 1 minute and 5 seconds.
    EXPECT_EQ(score::counters[0].minutes, 1);
    EXPECT_EQ(score::counters[0].seconds, 5);
    ASSERT_GT(sim::sentMidi().size(), sentBefore);
    // The very last message sent is the note-off for the sounding note, so nothing followed it
    // before the port closed.
    EXPECT_EQ(sim::sentMidi().back().message, sessiondriver::noteOff(sounding));
    EXPECT_EQ(countEvents(sim::MidiEvent::OutClose), 1);
    EXPECT_EQ(midi::midiOut, 0u);
}

// The log window comes back with the main window only if it went down with it. The second half
// sends the restore message directly, without a minimise before it, to show the other case.
TEST_F(MainWindow, ScoreLogWindowFollowsTheMainWindowDownAndUp) {
    shell::scoreLogWindow = standIn(10, 10, 200, 150);
    platform::input::minimizeChanged(shell::mainWindow, true);
    sim::pump();
    EXPECT_TRUE(platform::isIconic(shell::scoreLogWindow));
    platform::input::minimizeChanged(shell::mainWindow, false);
    sim::pump();
    EXPECT_FALSE(platform::isIconic(shell::scoreLogWindow));

    // Minimised by the user alone, it stays down when the main window comes back.
    platform::showWindow(shell::scoreLogWindow, platform::ShowCmd::Minimize);
    platform::sendMessage(shell::mainWindow, platform::WM_SIZE, platform::SIZE_RESTORED, 0);
    EXPECT_TRUE(platform::isIconic(shell::scoreLogWindow));
}

// The box is placed anew when the main window moves: at its left edge, and at a height worked out
// from the piano's position on the screen and the height of its text.
TEST_F(MainWindow, QuickAnswerBoxFollowsTheMainWindow) {
    shell::quickBox = standIn(0, 0, 300, 40);
    platform::input::moved(shell::mainWindow, 50, 60);
    sim::pump();
    const platform::Rect box = platform::getWindowRect(shell::quickBox);
    EXPECT_EQ(box.left, platform::getWindowRect(shell::mainWindow).left);
    // Over the piano, under the names of its black keys.
    EXPECT_EQ(box.top,
              shell::quickAnswerBoxTop(platform::clientToScreen(shell::pianoWindow, {0, 0}).y,
                                       platform::getTextMetrics(shell::pianoWindow).height));
    // Only the position follows; the box keeps the size it was created with.
    EXPECT_EQ(box.width(), 300);
    EXPECT_EQ(box.height(), 40);
}

// Both windows are switched by one call, so that neither can be used while the other is blocked.
TEST_F(MainWindow, ModelessWindowsAreSwitchedTogether) {
    shell::quickBox = standIn(0, 0, 300, 40);
    shell::scoreLogWindow = standIn(10, 10, 200, 150);
    shell::enableModelessWindows(0);
    EXPECT_FALSE(platform::isWindowEnabled(shell::quickBox));
    EXPECT_FALSE(platform::isWindowEnabled(shell::scoreLogWindow));
    shell::enableModelessWindows(1);
    EXPECT_TRUE(platform::isWindowEnabled(shell::quickBox));
    EXPECT_TRUE(platform::isWindowEnabled(shell::scoreLogWindow));
}

// The command must do two things to a minimised log window: restore it and give it the keyboard
// focus.
TEST_F(MainWindow, LogCommandBringsTheScoreLogWindowBack) {
    shell::scoreLogWindow = standIn(10, 10, 200, 150);
    platform::showWindow(shell::scoreLogWindow, platform::ShowCmd::Minimize);
    platform::sendMessage(shell::mainWindow, platform::WM_COMMAND, app::CMD_SHOW_LOG, 0);
    EXPECT_FALSE(platform::isIconic(shell::scoreLogWindow));
    EXPECT_EQ(platform::getFocus(), shell::scoreLogWindow);
}

}  // namespace
