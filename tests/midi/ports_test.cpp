// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/ports.h"

#include <gtest/gtest.h>

#include "midi_fixture.h"
#include "platform/notice.h"
#include "platform/profile.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

namespace miditest {
namespace {

using platform::MIDI_MAPPER;

// The style shared by the port errors. Only the notice that no In port exists adds a flag to it,
// as expectMidiError shows.
constexpr unsigned kErrorStyle = platform::MB_SYSTEMMODAL | platform::MB_ICONINFORMATION;

// Reads the stored name back as a string, so a test sees what opening or the dialog left in the
// settings: the chosen port, or "" when the wanted one was not found.
std::string storedOut() {
    return settings::portName(settings::record.midiOutPortName);
}
std::string storedIn() {
    return settings::portName(settings::record.midiInPortName);
}

// Checks one recorded box in full: text, caption, style and owner. The owner is compared with the
// current mainWindow, so the box must have been raised for that window.
void expectMidiError(const sim::MessageBoxRecord& box, int stringId) {
    EXPECT_EQ(box.text, resources::loadString(stringId));
    EXPECT_EQ(box.caption, "Zultra");
    // The notice that no In port exists is the one the user may turn off.
    EXPECT_EQ(box.style, stringId == resources::IDS_NO_MIDI_IN
                             ? kErrorStyle | platform::MB_NEVERAGAIN
                             : kErrorStyle);
    EXPECT_EQ(box.owner, shell::mainWindow);
}

// Opening fails for want of an Out port: one MIDI error, and the program is asked to close.
void expectOpeningClosesTheProgram(int stringId) {
    // The result 0 stands for a missing Out port only; a missing or failing In port still gives 1.
    EXPECT_EQ(midi::openMidiPorts(shell::mainWindow), 0);
    // Being fatal, this stops the helper before it indexes an empty list. It ends only the helper,
    // so the calling test goes on with its own checks.
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    expectMidiError(sim::messageBoxes()[0], stringId);
    EXPECT_EQ(closeRequests, 1);
    EXPECT_EQ(midi::midiOut, 0u);
}

// One stored Out name and what opening makes of it: the device opened and the name stored
// afterwards. The mapper flag decides whether the system offers a mapper beside its two
// synthesisers.
struct OutChoice {
    const char* label;
    bool mapper;
    const char* storedName;
    int openedDevice;
    const char* nameAfter;
};

class OutPortChoice : public MidiTest, public ::testing::WithParamInterface<OutChoice> {};

TEST_P(OutPortChoice, OpensTheNamedPortOrTheDefault) {
    const OutChoice& c = GetParam();
    sim::setMidiDevices(usualDevices(c.mapper));
    // The name must be stored before opening, which looks it up among the ports and then
    // overwrites it with the result.
    settings::setPortName(settings::record.midiOutPortName, c.storedName);

    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);

    const auto opens = eventsOf(sim::MidiEvent::OutOpen);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].deviceId, c.openedDevice);
    EXPECT_NE(midi::midiOut, 0u);
    EXPECT_EQ(storedOut(), c.nameAfter);
    // The mapper is counted as a port of its own beside the two devices.
    EXPECT_EQ(midi::outPortCount, c.mapper ? 3 : 2);
    EXPECT_TRUE(sim::messageBoxes().empty());
}

// An empty name takes the mapper if there is one, else device 0, and stores the name taken. A name
// that matches no port also opens device 0 but is replaced by "", so the settings do not claim a
// port that was not found. Matching respects case: "synth b" does not find "Synth B".
INSTANTIATE_TEST_SUITE_P(
    Names, OutPortChoice,
    ::testing::Values(OutChoice{"EmptyNameTakesMapper", true, "", MIDI_MAPPER, "MIDI Mapper"},
                      OutChoice{"EmptyNameWithoutMapperTakesDevice0", false, "", 0, "Synth A"},
                      OutChoice{"MatchingName", true, "Synth B", 1, "Synth B"},
                      OutChoice{"MapperByName", true, "MIDI Mapper", MIDI_MAPPER, "MIDI Mapper"},
                      OutChoice{"CaseDiffersMatchesNothing", true, "synth b", 0, ""},
                      OutChoice{"UnknownNameOpensDevice0", true, "Elsewhere", 0, ""}),
    [](const auto& info) { return std::string(info.param.label); });

// The order of the list matters, since an entry's place is what a default refers to: real devices
// first by their number, the mapper last with MIDI_MAPPER as its id.
TEST_F(MidiTest, ListsHoldDevicesInOrderThenTheMapper) {
    sim::setMidiDevices(usualDevices(true));
    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);

    ASSERT_EQ(midi::outPortCount, 3);
    EXPECT_EQ(midi::outPortList.size(), 3u);
    EXPECT_EQ(midi::outPortList[0].deviceId, 0);
    EXPECT_STREQ(midi::outPortList[0].name, "Synth A");
    EXPECT_EQ(midi::outPortList[1].deviceId, 1);
    EXPECT_STREQ(midi::outPortList[1].name, "Synth B");
    EXPECT_EQ(midi::outPortList[2].deviceId, MIDI_MAPPER);
    EXPECT_STREQ(midi::outPortList[2].name, "MIDI Mapper");

    // Without an In mapper the spare entry stays zero-filled and is not counted.
    ASSERT_EQ(midi::inPortCount, 1);
    // The vector has room for a mapper even when none exists, so code that walks the ports must
    // stop at inPortCount, here 1, and not at the vector's size, 2.
    ASSERT_EQ(midi::inPortList.size(), 2u);
    EXPECT_STREQ(midi::inPortList[0].name, "Keyboard");
    EXPECT_EQ(midi::inPortList[1].deviceId, 0);
    EXPECT_STREQ(midi::inPortList[1].name, "");
    EXPECT_EQ(storedIn(), "Keyboard");
}

// An empty name means something else once the list has been built: the first opening takes the
// mapper, a later one takes entry 0, which is Synth A.
TEST_F(MidiTest, ABuiltListDefaultsToEntry0) {
    sim::setMidiDevices(usualDevices(true));
    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    midi::closeMidiPorts();
    settings::setPortName(settings::record.midiOutPortName, "");
    sim::clearSentMidi();

    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    const auto opens = eventsOf(sim::MidiEvent::OutOpen);
    // Both openings are in the log, because clearSentMidi() leaves port events alone; entry 1 is
    // the second opening.
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[1].deviceId, 0);
    EXPECT_EQ(storedOut(), "Synth A");
}

TEST_F(MidiTest, OpeningSendsTheProgramOnlyWhenAsked) {
    sim::setMidiDevices(usualDevices(false));
    settings::record.midiChannel = 2;
    settings::record.midiProgram = 40;
    settings::record.sendPatch = 0;
    // With sendPatch off, opening is silent even though a channel and a program are stored.
    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    EXPECT_TRUE(sim::sentMidi().empty());

    midi::closeMidiPorts();
    settings::record.sendPatch = 1;
    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    // Program 40 is 0x28, above status 0xC2 for a Program Change on channel 2.
    EXPECT_EQ(sentMessages(), std::vector<std::uint32_t>{0x28C2u});
}

TEST_F(MidiTest, NoOutDeviceClosesTheProgram) {
    sim::MidiConfig devices;
    devices.ins = {device("Keyboard")};
    devices.outMapper = true;  // a mapper alone does not count as a port
    sim::setMidiDevices(devices);
    sim::answerMessageBox(platform::IDOK);

    // With no real device the mapper is not tried, and outPortCount stays 0. Opening gives up
    // before it reaches the In port, although a keyboard is present.
    expectOpeningClosesTheProgram(resources::IDS_NO_MIDI_OUT);
    EXPECT_EQ(midi::outPortCount, 0);
    EXPECT_TRUE(eventsOf(sim::MidiEvent::InOpen).empty());
}

TEST_F(MidiTest, FailedOutOpeningClosesTheProgram) {
    sim::MidiConfig devices = usualDevices(false);
    // Device 0 is the one an empty name picks when there is no mapper, so this is the port whose
    // opening fails.
    devices.outs[0].failOpen = true;
    sim::setMidiDevices(devices);
    sim::answerMessageBox(platform::IDOK);

    expectOpeningClosesTheProgram(resources::IDS_MIDI_OUT_INIT_FAILED);
    EXPECT_EQ(storedOut(), "Synth A");  // the name of the port tried is kept
}

TEST_F(MidiTest, OutFailureDuringCreationReachesNoWindow) {
    sim::setMidiDevices(sim::MidiConfig{});
    sim::answerMessageBox(platform::IDOK);
    // While the main window is being created its handle is still 0. The error box then has no
    // owner, and no close request is made because there is no window to receive it.
    shell::mainWindow = 0;
    EXPECT_EQ(midi::openMidiPorts(0), 0);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].owner, 0u);
    EXPECT_EQ(closeRequests, 0);
}

TEST_F(MidiTest, NoInDeviceTurnsThruOffAndIsReportedAtEveryOpening) {
    sim::MidiConfig devices = usualDevices(true);
    devices.ins.clear();
    sim::setMidiDevices(devices);
    settings::record.midiThru = 1;
    sim::answerMessageBox(platform::IDOK);

    // Lacking an In port is not fatal: the Out port opens and the result is 1. Thru is turned off
    // in the settings, since there is nothing to forward.
    EXPECT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    EXPECT_NE(midi::midiOut, 0u);
    EXPECT_EQ(midi::midiIn, 0u);
    EXPECT_EQ(settings::record.midiThru, 0);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    expectMidiError(sim::messageBoxes()[0], resources::IDS_NO_MIDI_IN);
    EXPECT_EQ(closeRequests, 0);

    midi::closeMidiPorts();
    // Each expected box needs its own answer, and the notice comes again at the second opening
    // because the first was answered without the check box.
    sim::answerMessageBox(platform::IDOK);
    EXPECT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    ASSERT_EQ(sim::messageBoxes().size(), 2u);
    expectMidiError(sim::messageBoxes()[1], resources::IDS_NO_MIDI_IN);
}

// The notice offers "Do not show this again"; once checked, no later opening shows it, and the
// choice outlives the run in ZULTRA.INI.
TEST_F(MidiTest, NoInDeviceNoticeStopsOnceTheUserSaysSo) {
    sim::MidiConfig devices = usualDevices(true);
    devices.ins.clear();
    sim::setMidiDevices(devices);
    const std::string& file = resources::loadString(resources::IDS_DEFAULTS_FILE);

    sim::answerMessageBox(platform::IDOK);  // the check box left clear: asked again next time
    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    midi::closeMidiPorts();
    // The default passed is 1, so this holds whether the key is absent or written as 1: the notice
    // is still wanted. The 0 read after the second opening can only come from the file.
    EXPECT_EQ(platform::getPrivateProfileInt("Notices", "NoMidiIn", 1, file), 1);
    EXPECT_EQ(platform::noticeCheckText(), "Do not show this again");

    // The flag joined to IDOK reports that the box was closed with its check box marked.
    sim::answerMessageBox(platform::IDOK | platform::IDF_NEVERAGAIN);
    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    midi::closeMidiPorts();
    EXPECT_EQ(platform::getPrivateProfileInt("Notices", "NoMidiIn", 1, file), 0);

    settings::record.midiThru = 1;
    EXPECT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    EXPECT_EQ(settings::record.midiThru, 0);  // Thru still goes off without a word
    // Three openings, two boxes: the third one found the stored choice and stayed silent.
    ASSERT_EQ(sim::messageBoxes().size(), 2u);
    for (const auto& box : sim::messageBoxes())
        EXPECT_EQ(box.style, kErrorStyle | platform::MB_NEVERAGAIN);
}

// An In port that exists but will not open is treated like a missing one, except for the text: the
// program goes on and Thru is turned off. Setting inPortCount back to 0 is what makes the next
// opening build the list afresh.
TEST_F(MidiTest, FailedInOpeningRebuildsTheListNextTime) {
    sim::MidiConfig devices = usualDevices(true);
    devices.ins[0].failOpen = true;
    sim::setMidiDevices(devices);
    settings::record.midiThru = 1;
    sim::answerMessageBox(platform::IDOK);

    EXPECT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    EXPECT_NE(midi::midiOut, 0u);
    EXPECT_EQ(midi::midiIn, 0u);
    EXPECT_EQ(settings::record.midiThru, 0);
    EXPECT_EQ(midi::inPortCount, 0);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    expectMidiError(sim::messageBoxes()[0], resources::IDS_MIDI_IN_INIT_FAILED);
    EXPECT_EQ(closeRequests, 0);

    // A keyboard plugged in meanwhile is seen, because the In list is built again.
    midi::closeMidiPorts();
    devices.ins = {device("New Keyboard")};
    sim::setMidiDevices(devices);
    // The first attempt may have left a name behind; emptying it lets the new list's first entry
    // be taken and its name stored.
    settings::setPortName(settings::record.midiInPortName, "");
    EXPECT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    EXPECT_NE(midi::midiIn, 0u);
    EXPECT_EQ(midi::inPortCount, 1);
    EXPECT_EQ(storedIn(), "New Keyboard");
    // Still the one box from the failed attempt; the second opening succeeds without a word.
    EXPECT_EQ(sim::messageBoxes().size(), 1u);
}

TEST_F(MidiTest, EveryOpeningReadsTheOutPortsAgain) {
    sim::setMidiDevices(usualDevices(false));
    settings::setPortName(settings::record.midiOutPortName, "Synth C");
    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    EXPECT_EQ(storedOut(), "");  // not there yet: device 0 opened
    midi::closeMidiPorts();

    sim::MidiConfig devices = usualDevices(false);
    devices.outs.push_back(device("Synth C"));
    sim::setMidiDevices(devices);
    // The name has to be stored again, because the first opening replaced it with "" when it found
    // no such port.
    settings::setPortName(settings::record.midiOutPortName, "Synth C");
    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    EXPECT_EQ(storedOut(), "Synth C");
    // Device ids follow the order of the system's list, so the port added last is number 2, and
    // the count rises from 2 to 3.
    EXPECT_EQ(eventsOf(sim::MidiEvent::OutOpen).back().deviceId, 2);
    EXPECT_EQ(midi::outPortCount, 3);
}

TEST_F(MidiTest, OpenInPortWithThruOnStartsInput) {
    sim::setMidiDevices(usualDevices(true));
    settings::record.midiThru = 1;
    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    EXPECT_TRUE(eventsOf(sim::MidiEvent::InStart).empty());  // started by the notification
    // Delivers the notification of the opened port; its handler starts the input. Code that opens
    // the port and never reads its messages would get no notes.
    sim::pump();
    EXPECT_EQ(eventsOf(sim::MidiEvent::InStart).size(), 1u);
}

TEST_F(MidiTest, CloseStopsInputBeforeClosing) {
    sim::setMidiDevices(usualDevices(true));
    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    midi::closeMidiPorts();
    EXPECT_EQ(midi::midiOut, 0u);
    EXPECT_EQ(midi::midiIn, 0u);

    const auto& events = sim::midiEvents();
    // Guards the three lookups from the end: with fewer events the unsigned subtraction would wrap
    // round to a huge index.
    ASSERT_GE(events.size(), 3u);
    // The Out port closes first, then the input is stopped and only after that closed.
    EXPECT_EQ(events[events.size() - 3].what, sim::MidiEvent::OutClose);
    EXPECT_EQ(events[events.size() - 2].what, sim::MidiEvent::InStop);
    EXPECT_EQ(events[events.size() - 1].what, sim::MidiEvent::InClose);

    midi::closeMidiPorts();  // nothing left to close
    EXPECT_EQ(sim::midiEvents().size(), events.size());
}

// ---- the MIDI Ports dialog ----

class PortsDialog : public MidiTest {
  protected:
    void SetUp() override {
        MidiTest::SetUp();
        sim::setMidiDevices(usualDevices(true));
        ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
        // Lets the In port's first start happen now. Left pending, it would run in the dialog's
        // own message loop and be counted among the events the dialog caused.
        sim::pump();
        eventsBefore = sim::midiEvents().size();
    }

    // Runs the ports dialog with the script and returns its result: 1 after OK, 0 after Cancel.
    // The call is modal, so the script has finished when it returns.
    int run(const sim::DialogScript& script) {
        sim::onDialog(script);
        return platform::dialogBox(resources::dialogTemplate(resources::DLG_MIDI_PORTS),
                                   shell::mainWindow, midi::MIDIDEVDLGPROC);
    }

    static platform::Hwnd outList(platform::Hwnd dialog) {
        return platform::getDlgItem(dialog, resources::IDC_MIDI_OUT_LIST);
    }
    static platform::Hwnd inList(platform::Hwnd dialog) {
        return platform::getDlgItem(dialog, resources::IDC_MIDI_IN_LIST);
    }
    // Finds an entry by its exact text. The combo's order is not that of the port list, as the
    // mapper comes first here but last there, so tests must not use port indices as combo indices.
    // Gives CB_ERR when the text is absent.
    static int indexOf(platform::Hwnd combo, const std::string& text) {
        for (int i = 0; i < platform::comboGetCount(combo); ++i)
            if (platform::comboGetItemText(combo, i) == text)
                return i;
        return platform::CB_ERR;
    }
    static void clickOk(platform::Hwnd dialog) {
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    }

    // Length of the event log once set-up is done; entries from this index on belong to the
    // dialog.
    std::size_t eventsBefore = 0;
};

TEST_F(PortsDialog, ListsEveryPortAndSelectsTheStoredOnes) {
    const int result = run([](platform::Hwnd dialog) {
        const platform::Hwnd out = outList(dialog);
        EXPECT_EQ(platform::comboGetCount(out), 3);
        EXPECT_NE(indexOf(out, "Synth A"), platform::CB_ERR);
        EXPECT_NE(indexOf(out, "Synth B"), platform::CB_ERR);
        // The system's "MIDI Mapper" is shown as what it is; files keep the system's name.
        EXPECT_NE(indexOf(out, "Built-in synthesiser"), platform::CB_ERR);
        EXPECT_EQ(platform::comboGetItemText(out, platform::comboGetCurSel(out)),
                  "Built-in synthesiser");
        const platform::Hwnd in = inList(dialog);
        EXPECT_EQ(platform::comboGetCount(in), 1);
        EXPECT_EQ(platform::comboGetItemText(in, platform::comboGetCurSel(in)), "Keyboard");
        sim::click(platform::getDlgItem(dialog, resources::IDC_CANCEL));
    });
    EXPECT_EQ(result, 0);
}

// OK with no choice made in either list must not interrupt the open ports: the event log does not
// grow and both names stay.
TEST_F(PortsDialog, OkWithoutChangeReopensNothing) {
    EXPECT_EQ(run([](platform::Hwnd dialog) { clickOk(dialog); }), 1);
    EXPECT_EQ(sim::midiEvents().size(), eventsBefore);
    EXPECT_EQ(storedOut(), "MIDI Mapper");
    EXPECT_EQ(storedIn(), "Keyboard");
}

TEST_F(PortsDialog, AnotherOutPortReopensBothPorts) {
    settings::record.midiThru = 1;
    EXPECT_EQ(run([](platform::Hwnd dialog) {
                  sim::selectItem(outList(dialog), indexOf(outList(dialog), "Synth B"));
                  clickOk(dialog);
              }),
              1);
    EXPECT_EQ(storedOut(), "Synth B");
    EXPECT_EQ(storedIn(), "Keyboard");
    std::vector<sim::MidiEvent::What> after;
    for (std::size_t i = eventsBefore; i < sim::midiEvents().size(); ++i)
        after.push_back(sim::midiEvents()[i].what);
    // The reopened In port announces itself and, with Thru on, input starts again while the
    // dialog's own loop still runs.
    using E = sim::MidiEvent;
    // Both ports are closed before either is opened again, even though only the Out port was
    // changed.
    EXPECT_EQ(after, (std::vector<E::What>{E::OutClose, E::InStop, E::InClose, E::OutOpen,
                                           E::InOpen, E::InStart}));
    EXPECT_EQ(eventsOf(E::OutOpen).back().deviceId, 1);
}

TEST_F(PortsDialog, ShowsThePortsTheSystemHasNow) {
    // Since the ports opened a synthesiser was started, one went away, a keyboard came.
    sim::MidiConfig devices = usualDevices(true);
    // Synth A is gone and Synth C is new, so Synth B has moved from device 1 to device 0. The
    // dialog must read the ports again, as the list made at opening no longer fits.
    devices.outs = {device("Synth B"), device("Synth C")};
    devices.ins = {device("Keyboard"), device("Pads")};
    sim::setMidiDevices(devices);
    std::vector<std::string> outs, ins;
    run([&](platform::Hwnd dialog) {
        for (int i = 0; i < platform::comboGetCount(outList(dialog)); ++i)
            outs.push_back(platform::comboGetItemText(outList(dialog), i));
        for (int i = 0; i < platform::comboGetCount(inList(dialog)); ++i)
            ins.push_back(platform::comboGetItemText(inList(dialog), i));
        sim::click(platform::getDlgItem(dialog, resources::IDC_CANCEL));
    });
    // Sorted by the text shown, so the mapper, listed under its own label, stands first.
    EXPECT_EQ(outs, (std::vector<std::string>{"Built-in synthesiser", "Synth B", "Synth C"}));
    EXPECT_EQ(ins, (std::vector<std::string>{"Keyboard", "Pads"}));
    EXPECT_EQ(sim::midiEvents().size(), eventsBefore) << "looking reopens nothing";
}

// A port that went away and came back is restored by choosing it again, though its name is the
// one stored.
TEST_F(PortsDialog, ChoosingTheShownPortAgainReopensIt) {
    EXPECT_EQ(run([](platform::Hwnd dialog) {
                  // Picks the entry already selected. The act of choosing is what counts, not a
                  // difference in name: the same OK without it, as in
                  // OkWithoutChangeReopensNothing, reopens nothing.
                  sim::selectItem(outList(dialog), platform::comboGetCurSel(outList(dialog)));
                  clickOk(dialog);
              }),
              1);
    using E = sim::MidiEvent;
    std::vector<E::What> after;
    for (std::size_t i = eventsBefore; i < sim::midiEvents().size(); ++i)
        after.push_back(sim::midiEvents()[i].what);
    // The In port starts again at once: its notes answer the drills.
    EXPECT_EQ(after, (std::vector<E::What>{E::OutClose, E::InStop, E::InClose, E::OutOpen,
                                           E::InOpen, E::InStart}));
    EXPECT_EQ(storedOut(), "MIDI Mapper");
}

TEST_F(PortsDialog, CancelChangesNothing) {
    EXPECT_EQ(run([](platform::Hwnd dialog) {
                  // The choice is made in the list but never confirmed, so neither the stored name
                  // nor the open ports may change.
                  sim::selectItem(outList(dialog), indexOf(outList(dialog), "Synth A"));
                  sim::click(platform::getDlgItem(dialog, resources::IDC_CANCEL));
              }),
              0);
    EXPECT_EQ(storedOut(), "MIDI Mapper");
    EXPECT_EQ(sim::midiEvents().size(), eventsBefore);
}

TEST_F(MidiTest, PortsDialogWithEmptyInListKeepsTheStoredInName) {
    // No In device here, and an In name stored by a setup file made on another machine.
    sim::MidiConfig devices;
    devices.outs = {device("Synth A"), device("Synth B")};
    sim::setMidiDevices(devices);
    // The opening below finds no In device, so it has no port to compare this name with and leaves
    // it as it is.
    settings::setPortName(settings::record.midiInPortName, "Keyboard Elsewhere");
    sim::answerMessageBox(platform::IDOK);
    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    // Taken after opening, so that only events caused by the dialog would change the count.
    const std::size_t eventsBefore = sim::midiEvents().size();

    sim::onDialog([](platform::Hwnd dialog) {
        EXPECT_EQ(
            platform::comboGetCount(platform::getDlgItem(dialog, resources::IDC_MIDI_IN_LIST)), 0);
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    EXPECT_EQ(platform::dialogBox(resources::dialogTemplate(resources::DLG_MIDI_PORTS),
                                  shell::mainWindow, midi::MIDIDEVDLGPROC),
              1);
    EXPECT_EQ(sim::midiEvents().size(), eventsBefore);
    // An empty list has no selection to store. OK therefore keeps the name, and the port can be
    // found again on the machine that has it.
    EXPECT_EQ(storedIn(), "Keyboard Elsewhere");
    EXPECT_EQ(storedOut(), "Synth A");
}

}  // namespace
}  // namespace miditest
