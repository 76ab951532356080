// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated backend's own parts: the virtual clock and timers, scripted message boxes and
// dialogs, text records, menus chosen by command, and the simulated MIDI devices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/audio_input.h"
#include "platform/midi.h"
#include "platform/program_files.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_audio_input.h"
#include "platform/staff.h"
#include "platform/system.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

// Checks the simulator that other tests depend on, by driving it and reading back its records. The
// fixture's window procedure notes each message with its virtual time in g_events, then hands it
// to g_hook if one is set. Tests queue scripts before the modal call that uses them, move time
// with sim::advance or sim::setNow, and then compare g_events and the simulator's own lists. Both
// globals are shared by the tests, so SetUp clears them.
struct Event {
    Hwnd hwnd;
    unsigned message;
    WParam wParam;
    std::uint32_t time;
};
std::vector<Event> g_events;
std::function<LResult(Hwnd, unsigned, WParam, LParam)> g_hook;

LResult recordProc(Hwnd hwnd, unsigned message, WParam wParam, LParam lParam) {
    // Recorded before the message is handled, so messages sent from inside a handler come after
    // the one that caused them.
    g_events.push_back({hwnd, message, wParam, sim::now()});
    // A hook replaces the default handling entirely, so it has to call defWindowProc itself for
    // whatever it does not want to swallow.
    if (g_hook)
        return g_hook(hwnd, message, wParam, lParam);
    return defWindowProc(hwnd, message, wParam, lParam);
}

MenuTemplate makeMenu() {
    MenuItemTemplate open, print, file;
    open.id = 10;
    open.text = "&Open";
    print.id = 11;
    print.text = "&Print";
    // Print starts out grayed and Open does not; the menu test needs one of each.
    print.grayed = true;
    file.text = "&File";
    file.items = {open, print};
    MenuTemplate m;
    m.id = 1;
    m.popups = {file};
    return m;
}
// The window class holds a pointer to this template, so it has to outlive the windows made from
// that class.
const MenuTemplate kMenu = makeMenu();

class SimTest : public ::testing::Test {
  protected:
    Hwnd win = 0;
    void SetUp() override {
        // Comes first, since registering the class and creating the window below build on the
        // fresh simulator state.
        sim::reset();
        g_events.clear();
        g_hook = nullptr;
        WindowClass c;
        c.name = "Rec";
        c.proc = recordProc;
        c.menu = &kMenu;
        ASSERT_TRUE(registerClass(c));
        win = createWindow("Rec", "Main", WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200, 0, 0);
        // Delivers what creating the window left waiting; the clear that follows lets each test
        // start from an empty record.
        sim::pump();
        g_events.clear();
    }
    void TearDown() override { g_hook = nullptr; }

    // Matches the timer id only, not the window, so timers of two recording windows with the same
    // id would be mixed.
    std::vector<std::uint32_t> timerTimes(unsigned id) const {
        std::vector<std::uint32_t> out;
        for (const Event& e : g_events)
            if (e.message == WM_TIMER && e.wParam == id)
                out.push_back(e.time);
        return out;
    }
};

// ---- timers ---------------------------------------------------------------------------------

TEST_F(SimTest, TimersFireAtTheirExactVirtualTimesInOrder) {
    EXPECT_EQ(setTimer(win, 1, 100), 1u);
    EXPECT_EQ(setTimer(win, 2, 250), 2u);
    // Stops one millisecond before 500, where both timers are due: the first has fired four times,
    // the second once.
    sim::advance(499);
    EXPECT_EQ(timerTimes(1), (std::vector<std::uint32_t>{100, 200, 300, 400}));
    EXPECT_EQ(timerTimes(2), (std::vector<std::uint32_t>{250}));
    EXPECT_EQ(sim::now(), 499u);
    // At a time both are due, the one that was set first comes first.
    sim::advance(1);
    ASSERT_GE(g_events.size(), 2u);
    EXPECT_EQ(g_events[g_events.size() - 2].wParam, 1u);
    EXPECT_EQ(g_events.back().wParam, 2u);
    EXPECT_EQ(getCurrentTime(), 500u);
}

TEST_F(SimTest, ALateTimerFiresOnceAndKeepsItsPeriodFromThen) {
    EXPECT_NE(setTimer(win, 1, 100), 0u);
    sim::setNow(1000);  // the clock jumps without delivering anything
    // Ten periods have passed by 1000, but the overdue timer gives a single message, stamped with
    // the current time.
    sim::pump();
    EXPECT_EQ(timerTimes(1), (std::vector<std::uint32_t>{1000}));
    // The next firing is at 1000 + 100 = 1100, and the clock stops at 1150, before another.
    sim::advance(150);
    EXPECT_EQ(timerTimes(1), (std::vector<std::uint32_t>{1000, 1100}));
}

TEST_F(SimTest, SettingATimerAgainReplacesItAndKillStopsIt) {
    EXPECT_NE(setTimer(win, 1, 100), 0u);
    sim::advance(50);
    // The old timer was due at 100 and is dropped; the new period counts from now, so it fires at
    // 50 + 300 = 350.
    EXPECT_NE(setTimer(win, 1, 300), 0u);
    sim::advance(400);
    EXPECT_EQ(timerTimes(1), (std::vector<std::uint32_t>{350}));
    EXPECT_TRUE(sim::timerActive(win, 1));
    EXPECT_TRUE(killTimer(win, 1));
    EXPECT_FALSE(killTimer(win, 1));
    EXPECT_FALSE(sim::timerActive(win, 1));
    sim::advance(1000);
    EXPECT_EQ(timerTimes(1).size(), 1u);
    const auto& ev = sim::timerEvents();
    // Two sets and one kill; the second killTimer found nothing to stop and leaves no record.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].milliseconds, 100u);
    EXPECT_EQ(ev[1].milliseconds, 300u);
    EXPECT_EQ(ev[1].time, 50u);
    EXPECT_TRUE(ev[2].kill);
}

TEST_F(SimTest, RefusedTimersReturnZeroAndAreRecorded) {
    // The queued refusal is used up by the first call, so the same request succeeds the second
    // time.
    sim::failNextTimers(1);
    EXPECT_EQ(setTimer(win, 1, 100), 0u);
    EXPECT_FALSE(sim::timerActive(win, 1));
    EXPECT_EQ(setTimer(win, 1, 100), 1u);
    ASSERT_EQ(sim::timerEvents().size(), 2u);
    EXPECT_TRUE(sim::timerEvents()[0].refused);
    EXPECT_FALSE(sim::timerEvents()[1].refused);
}

TEST_F(SimTest, TimersSurviveTheClockWrapping) {
    sim::setNow(0xFFFFFFF0u);
    EXPECT_NE(setTimer(win, 1, 0x20), 0u);
    // The due time wraps in 32 bits: 0xFFFFFFF0 + 0x20 = 0x10. The clock stops at 0x20, before the
    // next one at 0x30.
    sim::advance(0x30);
    EXPECT_EQ(timerTimes(1), (std::vector<std::uint32_t>{0x10}));
}

TEST_F(SimTest, DestroyingAWindowStopsItsTimers) {
    EXPECT_NE(setTimer(win, 1, 100), 0u);
    destroyWindow(win);
    EXPECT_FALSE(sim::timerActive(win, 1));
    sim::advance(500);
    EXPECT_TRUE(timerTimes(1).empty());
}

// ---- message boxes --------------------------------------------------------------------------

TEST_F(SimTest, MessageBoxDisablesItsOwnerAndTakesTheScriptedAnswer) {
    Hwnd child = createWindow("Rec", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, win, 3);
    EXPECT_NE(setTimer(win, 1, 100), 0u);
    // Scripts are used in the order they are queued: this one answers "Save?", the callback
    // answers "Again?".
    sim::answerMessageBox(IDYES);
    sim::answerMessageBox([](const sim::MessageBoxRecord& r) {
        // Timers go on while the box is open.
        sim::advance(250);
        // IDRETRY comes back only if the record passed to the script carries the style of the box
        // being shown.
        return r.style == MB_RETRYCANCEL ? IDRETRY : IDOK;
    });
    EXPECT_EQ(messageBox(win, "Save?", "Zultra", MB_YESNO), IDYES);
    EXPECT_EQ(messageBox(child, "Again?", "Zultra", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(messageBox(0, "Free", "Zultra", MB_OK), IDCANCEL);  // no script left

    const auto& boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Save?");
    EXPECT_EQ(boxes[0].answer, IDYES);
    EXPECT_FALSE(boxes[0].ownerWasEnabled);
    EXPECT_EQ(boxes[1].owner, child);
    EXPECT_FALSE(boxes[1].ownerWasEnabled);  // the owner's top-level window is disabled
    EXPECT_EQ(boxes[1].answer, IDRETRY);
    // Both firings come from the 250 ms that pass inside the second box; nothing else in this test
    // moves the clock.
    EXPECT_EQ(timerTimes(1), (std::vector<std::uint32_t>{100, 200}));
    EXPECT_TRUE(isWindowEnabled(win));
    // Only the box without a script is an error, and its text is in the message so that the test
    // at fault can be found.
    ASSERT_EQ(sim::errors().size(), 1u);
    EXPECT_NE(sim::errors()[0].find("Free"), std::string::npos);
}

TEST_F(SimTest, MessageBoxKeepsADisabledOwnerDisabled) {
    // The box has to restore the state it found; enabling the owner unconditionally afterwards
    // would break this.
    enableWindow(win, false);
    sim::answerMessageBox(IDOK);
    messageBox(win, "x", "Zultra", MB_OK);
    EXPECT_FALSE(isWindowEnabled(win));
}

// ---- dialog scripts -------------------------------------------------------------------------

LResult okDlgProc(Hwnd dlg, unsigned message, WParam wParam, LParam) {
    if (message == WM_COMMAND) {
        // The control's id becomes the dialog's result, so pressing OK or Cancel makes dialogBox
        // return IDOK or IDCANCEL.
        endDialog(dlg, static_cast<int>(wParam));
        return 1;
    }
    return message == WM_INITDIALOG;
}

DialogTemplate dialogTemplate(int id) {
    DialogTemplate t;
    t.id = id;
    t.cx = 100;
    t.cy = 50;
    ControlTemplate ok, cancel;
    // Being the default button, OK is what the Return key presses in the nested dialog below.
    ok.kind = ControlKind::DefPushButton;
    ok.id = IDOK;
    ok.text = "OK";
    cancel.kind = ControlKind::PushButton;
    cancel.id = IDCANCEL;
    cancel.text = "Cancel";
    cancel.x = 40;
    t.controls = {ok, cancel};
    return t;
}

TEST_F(SimTest, ScriptsActOnTheInnermostModalDialog) {
    // Static because a dialog's window state points to its template rather than holding one by
    // value.
    static DialogTemplate outer = dialogTemplate(10), inner = dialogTemplate(11);
    std::vector<int> seen;
    sim::onDialog([&](Hwnd dlg) {
        seen.push_back(windowState(dlg)->dialogTemplate->id);
        EXPECT_EQ(sim::findDialog(10), dlg);
        // Opening a nested dialog from inside: the next script gets it.
        EXPECT_EQ(dialogBox(inner, dlg, okDlgProc, 0), IDOK);
        // The inner dialog has ended by now, so its owner must be usable again before the click on
        // Cancel.
        EXPECT_TRUE(isWindowEnabled(dlg));
        sim::click(getDlgItem(dlg, IDCANCEL));
    });
    sim::onDialog([&](Hwnd dlg) {
        seen.push_back(windowState(dlg)->dialogTemplate->id);
        EXPECT_FALSE(isWindowEnabled(sim::findDialog(10)));
        // Return presses the default button, which ends the inner dialog with IDOK and lets the
        // outer script go on.
        sim::key(dlg, VK_RETURN);
    });
    EXPECT_EQ(dialogBox(outer, win, okDlgProc, 0), IDCANCEL);
    // The outer script notes its id before it opens the inner dialog, and is still running while
    // the second script adds 11.
    EXPECT_EQ(seen, (std::vector<int>{10, 11}));
    EXPECT_TRUE(sim::errors().empty());
    EXPECT_EQ(sim::findDialog(10), 0u);
}

TEST_F(SimTest, AModalDialogWithoutAScriptIsAnErrorAndEndsWithMinusOne) {
    static DialogTemplate t = dialogTemplate(12);
    EXPECT_EQ(dialogBox(t, win, okDlgProc, 0), -1);
    ASSERT_EQ(sim::errors().size(), 1u);
    // The error names the template's id, which tells which dialog had no script.
    EXPECT_NE(sim::errors()[0].find("12"), std::string::npos);
    // The owner is enabled again on the failure path too.
    EXPECT_TRUE(isWindowEnabled(win));
}

TEST_F(SimTest, ADialogLeftOpenByItsScriptIsEndedInsteadOfHanging) {
    static DialogTemplate t = dialogTemplate(13);
    // The script neither ends the dialog nor sets a timer, so nothing is left that could end it.
    sim::onDialog([](Hwnd) {});
    EXPECT_EQ(dialogBox(t, win, okDlgProc, 0), -1);
    EXPECT_EQ(sim::errors().size(), 1u);
}

TEST_F(SimTest, ADialogMayEndItselfFromATimerAfterItsScript) {
    static DialogTemplate t = dialogTemplate(14);
    // The pending timer is the difference from the test above: the dialog still has something to
    // wait for after its script returns.
    sim::onDialog([](Hwnd dlg) { (void)setTimer(dlg, 5, 3000); });
    auto proc = [](Hwnd dlg, unsigned m, WParam w, LParam) -> LResult {
        if (m == WM_TIMER && w == 5)
            endDialog(dlg, 77);
        return m == WM_INITDIALOG;
    };
    // The wait itself carries the virtual clock to 3000, where the timer message ends the dialog
    // with 77.
    EXPECT_EQ(dialogBox(t, win, proc, 0), 77);
    EXPECT_EQ(sim::now(), 3000u);
    EXPECT_TRUE(sim::errors().empty());
}

// ---- records and helpers --------------------------------------------------------------------

TEST_F(SimTest, TextIsRecordedAndAnOpaqueBackgroundFillsItsExtent) {
    Hdc dc = getDc(win);
    setTextColor(dc, 0x0000FF);
    setBkColor(dc, 0x00FF00);
    // No background mode has been set yet, so this text also shows that a new device context draws
    // opaquely.
    textOut(dc, 10, 5, "abc");
    setTextAlign(dc, TextAlign::Right);
    setBkMode(dc, BkMode::Transparent);
    textOut(dc, 100, 50, "xy");
    releaseDc(win, dc);
    const auto& t = sim::texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "abc");
    EXPECT_TRUE(t[0].opaque);
    EXPECT_EQ(t[0].foreground, 0x0000FFu);
    EXPECT_EQ(t[1].align, TextAlign::Right);
    EXPECT_FALSE(t[1].opaque);
    const sim::Config& c = sim::config();
    EXPECT_EQ(getPixel(win, 10, 5), 0x00FF00u);
    // The last pixel inside the filled area: three characters wide and one text height tall,
    // counted from (10, 5). The next check is one column further right.
    EXPECT_EQ(getPixel(win, 10 + 3 * c.charWidth - 1, 5 + c.text.height - 1), 0x00FF00u);
    EXPECT_NE(getPixel(win, 10 + 3 * c.charWidth, 5), 0x00FF00u);
    // Right-aligned text ends at x = 100, so this pixel lies within its extent and would be filled
    // if the mode were opaque.
    EXPECT_NE(getPixel(win, 99, 50), 0x00FF00u);
}

TEST_F(SimTest, ChoosingAMenuItemOpensItsPopupFirstAndRefusesGrayedItems) {
    g_hook = [](Hwnd h, unsigned m, WParam w, LParam l) -> LResult {
        // The popup grays Open as it opens.
        if (m == WM_INITMENUPOPUP)
            enableMenuItem(static_cast<Hmenu>(w), 10, MF_BYCOMMAND | MF_GRAYED);
        return defWindowProc(h, m, w, l);
    };
    // Open is enabled in the template, so the refusal shows that the popup's message is handled
    // before the item's state is looked at.
    EXPECT_FALSE(sim::chooseMenu(win, 10));
    EXPECT_FALSE(sim::chooseMenu(win, 11));  // grayed in the template
    g_hook = nullptr;
    // The hook is gone and Print is enabled by hand, so this choice can go through.
    enableMenuItem(getMenu(win), 11, MF_BYCOMMAND | MF_ENABLED);
    g_events.clear();
    EXPECT_TRUE(sim::chooseMenu(win, 11));
    // A successful choice sends exactly the popup's opening and then the command, which carries
    // the item's id.
    ASSERT_EQ(g_events.size(), 2u);
    EXPECT_EQ(g_events[0].message, static_cast<unsigned>(WM_INITMENUPOPUP));
    EXPECT_EQ(g_events[1].message, static_cast<unsigned>(WM_COMMAND));
    EXPECT_EQ(g_events[1].wParam, 11u);
    // The two refusals are ordinary results and are not listed as errors.
    EXPECT_TRUE(sim::errors().empty());
}

TEST_F(SimTest, FindersLookUpWindowsByTextAndId) {
    Hwnd child = createWindow("button", "Go", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, win, 42);
    EXPECT_EQ(sim::findWindowByText("Main"), win);
    EXPECT_EQ(sim::findWindowByText("Go", win), child);
    EXPECT_EQ(sim::findChildById(win, 42), child);
    EXPECT_EQ(sim::findChildById(win, 43), 0u);
}

TEST_F(SimTest, SystemFactsComeFromTheConfiguration) {
    sim::Config c;
    c.version = 0x5F03;
    c.anotherInstance = true;
    // A reset that is given a configuration uses it in place of the defaults, and the system
    // functions below answer from it.
    sim::reset(c);
    EXPECT_EQ(getVersion(), 0x5F03);
    EXPECT_TRUE(anotherInstanceRunning());
    EXPECT_TRUE(winHelp(0, "ZULTRA.HLP", HelpCommand::Index));
    winHelp(0, "ZULTRA.HLP", HelpCommand::Quit);
    EXPECT_EQ(sim::helpCalls(), (std::vector<std::string>{"open ZULTRA.HLP", "quit"}));
}

TEST(SystemTest, ConfigDirComesFromXdgConfigHomeAndIsCreated) {
    namespace fs = std::filesystem;
    testsupport::XdgHome home{"XDG_CONFIG_HOME", "sys"};
    const fs::path base = home.path();
    std::string dir = configDir();
    EXPECT_EQ(fs::path(dir), base / "zultra");
    EXPECT_TRUE(fs::is_directory(dir));
    // A relative value is not a valid base and is ignored.
    setenv("XDG_CONFIG_HOME", "relative/path", 1);
    // Only the tail of the path is compared, because the home folder it falls back to differs
    // between machines.
    EXPECT_NE(configDir().find(".config/zultra"), std::string::npos);
}

// ---- MIDI -----------------------------------------------------------------------------------

class SimMidiTest : public SimTest {
  protected:
    void SetUp() override {
        // Has to run first: it resets the simulator, which would drop devices set before it.
        SimTest::SetUp();
        sim::MidiConfig m;
        // The first flag makes opening the port fail, the second makes sending fail although the
        // port opens.
        m.outs = {{"Synth", false, false}, {"Broken", true, false}, {"Mute", false, true}};
        m.ins = {{"Keys"}};
        // Only the output side gets a mapper, so MIDI_MAPPER is a bad device id for input.
        m.outMapper = true;
        sim::setMidiDevices(m);
    }
};

TEST_F(SimMidiTest, DevicesAndTheMapperAnswerWithTheirNames) {
    EXPECT_EQ(midiOutGetNumDevs(), 3);
    EXPECT_EQ(midiInGetNumDevs(), 1);
    MidiCaps caps;
    ASSERT_EQ(midiOutGetDevCaps(2, caps), MMSYSERR_NOERROR);
    EXPECT_EQ(caps.productName, "Mute");
    ASSERT_EQ(midiOutGetDevCaps(MIDI_MAPPER, caps), MMSYSERR_NOERROR);
    EXPECT_EQ(caps.productName, "MIDI Mapper");
    // Three devices have the ids 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(midiOutGetDevCaps(3, caps), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(midiInGetDevCaps(MIDI_MAPPER, caps), MMSYSERR_BADDEVICEID);
}

TEST_F(SimMidiTest, OutPortsRecordOpensSendsAndCloses) {
    MidiOutHandle h = 0, bad = 0;
    EXPECT_EQ(midiOutOpen(bad, 1), MMSYSERR_ALLOCATED);
    // A failed open leaves the handle at zero.
    EXPECT_EQ(bad, 0u);
    ASSERT_EQ(midiOutOpen(h, 0), MMSYSERR_NOERROR);
    MidiOutHandle again = 0;
    // A port can be opened once at a time, so a second open reports it as allocated.
    EXPECT_EQ(midiOutOpen(again, 0), MMSYSERR_ALLOCATED);
    sim::advance(40);
    EXPECT_EQ(midiOutShortMsg(h, 0x403C90), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutShortMsg(h + 100, 0x90), MMSYSERR_INVALHANDLE);
    MidiOutHandle mute = 0;
    ASSERT_EQ(midiOutOpen(mute, 2), MMSYSERR_NOERROR);
    // The refused message is not recorded either, which is why a single sent message is counted
    // below.
    EXPECT_NE(midiOutShortMsg(mute, 0x90), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutClose(h), MMSYSERR_NOERROR);
    // The handle stops being valid with the first close.
    EXPECT_EQ(midiOutClose(h), MMSYSERR_INVALHANDLE);

    ASSERT_EQ(sim::sentMidi().size(), 1u);
    EXPECT_EQ(sim::sentMidi()[0].deviceId, 0);
    EXPECT_EQ(sim::sentMidi()[0].message, 0x403C90u);
    EXPECT_EQ(sim::sentMidi()[0].time, 40u);
    const auto& ev = sim::midiEvents();
    // Two successful opens and one close; the failed opens of ports 1 and 0 and the second close
    // add nothing.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].what, sim::MidiEvent::OutOpen);
    EXPECT_EQ(ev[1].deviceId, 2);
    EXPECT_EQ(ev[2].what, sim::MidiEvent::OutClose);
    sim::clearSentMidi();
    EXPECT_TRUE(sim::sentMidi().empty());
}

TEST_F(SimMidiTest, InPortsPostOpenAndDeliverDataOnlyWhileStarted) {
    MidiInHandle h = 0;
    ASSERT_EQ(midiInOpen(h, 0, win), MMSYSERR_NOERROR);
    // The open message is posted, not sent, so it arrives only when the queue is pumped.
    sim::pump();
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].message, static_cast<unsigned>(MM_MIM_OPEN));
    EXPECT_EQ(g_events[0].wParam, h);
    g_events.clear();
    // The port is open but not started, so the data is dropped; it does not turn up after the
    // start either.
    sim::receiveMidi(0, 0x7F3C90);
    EXPECT_TRUE(g_events.empty());
    ASSERT_EQ(midiInStart(h), MMSYSERR_NOERROR);
    LParam data = 0;
    g_hook = [&](Hwnd hh, unsigned m, WParam w, LParam l) -> LResult {
        if (m == MM_MIM_DATA)
            data = l;
        return defWindowProc(hh, m, w, l);
    };
    // The data reaches the window during this call, without a pump.
    sim::receiveMidi(0, 0x7F3C90);
    EXPECT_EQ(data, 0x7F3C90);
    EXPECT_EQ(midiInStop(h), MMSYSERR_NOERROR);
    // Cleared so that the value from the earlier delivery cannot pass for a new one.
    data = 0;
    sim::receiveMidi(0, 0x7F3C90);
    EXPECT_EQ(data, 0);
    EXPECT_EQ(midiInClose(h), MMSYSERR_NOERROR);
    EXPECT_EQ(midiInStart(h), MMSYSERR_INVALHANDLE);
}

TEST(MidiWithoutBackendTest, NoBackendMeansNoDevices) {
    installMidiBackend(nullptr);
    EXPECT_EQ(midiOutGetNumDevs(), 0);
    EXPECT_EQ(midiInGetNumDevs(), 0);
    MidiCaps caps;
    EXPECT_EQ(midiOutGetDevCaps(0, caps), MMSYSERR_BADDEVICEID);
    // Starts at a nonzero value to show that a failed open overwrites the handle with zero.
    MidiOutHandle h = 9;
    EXPECT_EQ(midiOutOpen(h, 0), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(midiOutShortMsg(1, 0x90), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(midiInClose(1), MMSYSERR_INVALHANDLE);
    // The backend was taken out above, so the simulator is reset before later tests use it.
    sim::reset();
}

// ---- audio input ----------------------------------------------------------------------------

// The default device is the one marked so, or the first; a device that refuses says why; the
// thresholds the input was opened with judge every frame; the records keep what was opened.
TEST_F(SimTest, AudioInputsOpenTheDefaultJudgeByTheirThresholdsAndAreRecorded) {
    std::vector<sim::SimAudioDevice> devices(3);
    devices[0].name = "Line In";
    devices[1].name = "Microphone";
    // The marked device is not the first, which tells the default rule apart from simply taking
    // the first one.
    devices[1].isDefault = true;
    devices[2].name = "Busy";
    devices[2].failOpen = AudioInResult::Refused;
    devices[2].reason = "Device or resource busy";
    sim::setAudioInputDevices(devices);

    // Nonzero at first, so the check below proves that the refusal clears it.
    AudioInHandle busy = 5;
    EXPECT_EQ(audioInOpen(busy, "Busy", {}, win), AudioInResult::Refused);
    EXPECT_EQ(busy, 0u);
    EXPECT_EQ(audioInLastError(), "Device or resource busy");

    PitchDetection strict;
    // Of the confidences heard below, 0.95 passes this threshold and 0.85 does not.
    strict.confidence = 0.9;
    AudioInHandle h = 0;
    ASSERT_EQ(audioInOpen(h, "", strict, win), AudioInResult::Ok);
    EXPECT_TRUE(sim::audioInListening());
    std::vector<std::pair<unsigned, LParam>> got;
    g_hook = [&](Hwnd hh, unsigned m, WParam w, LParam l) -> LResult {
        if (m == MM_AUDIO_PITCH || m == MM_AUDIO_SILENT || m == MM_AUDIO_LEVEL)
            got.emplace_back(m, l);
        return defWindowProc(hh, m, w, l);
    };
    sim::hearPitch(60.0, 0.85);   // not sure enough: nothing was heard before, nothing to end
    sim::hearPitch(69.12, 0.95);  // heard
    sim::hearPitch(69.12, 0.85);  // no pitch any more
    sim::hearLevel(-12.34);
    sim::hearPitch(45.0, 0.95, -60.0);  // below the gate: nothing heard, nothing ended
    // Pitches are packed in hundredths and confidence in thousandths: 69.12 gives 6912 and 0.95
    // gives 950. The level is its negated value in whole tenths, so -12.34 gives 123.
    const std::vector<std::pair<unsigned, LParam>> expected{
        {MM_AUDIO_PITCH, packPitch(6912, 950)}, {MM_AUDIO_SILENT, 0}, {MM_AUDIO_LEVEL, 123}};
    EXPECT_EQ(got, expected);

    audioInClose(h);
    EXPECT_FALSE(sim::audioInListening());
    // The refused open of "Busy" is not recorded, so the one entry is the successful open.
    ASSERT_EQ(sim::audioInOpens().size(), 1u);
    // The record keeps both the empty name that was asked for and the device it led to.
    EXPECT_EQ(sim::audioInOpens()[0].device, "");
    EXPECT_EQ(sim::audioInOpens()[0].opened, "Microphone");
    EXPECT_DOUBLE_EQ(sim::audioInOpens()[0].detection.confidence, 0.9);
    EXPECT_TRUE(sim::audioInOpens()[0].closed);
}

TEST(AudioInputWithoutBackendTest, NoBackendMeansNoDeviceAndAReason) {
    installAudioInputBackend(nullptr);
    EXPECT_TRUE(audioInputDevices().empty());
    AudioInHandle h = 3;
    EXPECT_EQ(audioInOpen(h, "", {}, 1), AudioInResult::NoDevice);
    EXPECT_EQ(h, 0u);
    EXPECT_FALSE(audioInLastError().empty());
    // Closing a handle nobody opened has to do nothing, even without a backend.
    audioInClose(1);
    sim::reset();
}

}  // namespace

// ---- files ----------------------------------------------------------------------------------

// A replaced file is on the disk before it takes the old one's place, and the rename is on the
// disk before the save is reported done.
TEST_F(SimTest, AReplaceSyncsTheNewFileBeforeTheRenameAndTheFolderAfter) {
    testsupport::TempDir folder("sync");
    const std::string path = folder.file("lesson.ZUL");
    ASSERT_EQ(replaceFile(path, "new"), ReplaceResult::Ok);
    const std::vector<std::string> synced = sim::syncedToDisk();
    ASSERT_EQ(synced.size(), 2u);
    // rfind with position 0 tests for a prefix: the new text was first synced under a temporary
    // name beside the target.
    EXPECT_EQ(synced[0].rfind(path + ".tmp", 0), 0u) << synced[0];
    EXPECT_FALSE(std::filesystem::exists(synced[0])) << "renamed since";
    // The rename is an entry in the folder, so the folder is synced as the second and last step.
    EXPECT_EQ(synced[1], folder.path());
}

// ---- a fair loop ----------------------------------------------------------------------------

TEST_F(SimTest, AFloodOfPostedMessagesLetsAPaintThroughAndKeepsItsOwnOrder) {
    constexpr unsigned kFlood = WM_USER + 5;
    g_hook = [](Hwnd h, unsigned m, WParam w, LParam l) -> LResult {
        if (m == WM_PAINT) {
            // The begin and end pair validates the window; without it the window would stay
            // invalid and ask for painting again.
            endPaint(h, beginPaint(h));
            return 0;
        }
        return defWindowProc(h, m, w, l);
    };
    for (WParam i = 0; i < 200; ++i)
        ASSERT_TRUE(postMessage(win, kFlood, i, 0));
    invalidateRect(win, nullptr, true);
    // 200 posted messages and the one paint.
    EXPECT_EQ(dispatchPending(), 201);
    std::vector<WParam> flood;
    // Zero stands for "no paint seen", which works because the checks below also demand that the
    // paint is not the first event.
    std::size_t paintAt = 0, lastFloodAt = 0;
    for (std::size_t i = 0; i < g_events.size(); ++i) {
        if (g_events[i].message == kFlood) {
            flood.push_back(g_events[i].wParam);
            lastFloodAt = i;
        } else if (g_events[i].message == WM_PAINT && paintAt == 0) {
            paintAt = i;
        }
    }
    ASSERT_EQ(flood.size(), 200u);
    // Letting the paint in between must not reorder the posted messages.
    for (WParam i = 0; i < 200; ++i)
        EXPECT_EQ(flood[i], i);
    EXPECT_GT(paintAt, 0u);
    EXPECT_LT(paintAt, lastFloodAt) << "the paint waited for the whole flood";
    // Sets an upper bound on the wait: the paint must be among the first 41 recorded events.
    EXPECT_LE(paintAt, 40u) << "the paint waited for more than one turn of posted messages";
}

// ---- the staff control ----------------------------------------------------------------------

TEST_F(SimTest, EveryModelAStaffIsHandedIsRecordedAsItKeptIt) {
    const Hwnd staff = createWindow(kStaffClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, win, 7);
    ASSERT_NE(staff, 0u);
    StaffModel first;
    // Out of range on purpose, so that the record shows the model the control kept and not the one
    // it was handed.
    first.keySignature = 9;  // kept as 7
    first.columns = {StaffColumn{{{0, 4, 0, false}}, NoteShape::Whole, kBlack, ""}};
    StaffModel second;
    second.clef = Clef::Bass;
    second.accessibleName = "Staff: G2";
    setStaff(staff, first);
    // Goes to an ordinary window between two valid calls, so a wrong record would raise the count
    // to three.
    setStaff(win, second);  // not a staff: nothing to record
    setStaff(staff, second);
    ASSERT_EQ(sim::staffModels().size(), 2u);
    EXPECT_EQ(sim::staffModels()[0].hwnd, staff);
    EXPECT_EQ(sim::staffModels()[0].model.keySignature, 7);
    EXPECT_EQ(sim::staffModels()[0].model.columns, first.columns);
    // A model with nothing to correct is recorded exactly as it was given.
    EXPECT_EQ(sim::staffModels()[1].model, second);
    sim::reset();
    EXPECT_TRUE(sim::staffModels().empty());
}
