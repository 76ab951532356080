// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/midi_messages.h"

#include <gtest/gtest.h>

#include "midi_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/instrument_names.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

namespace miditest {
namespace {

// Starts each test with Out device 0 open and an empty record of sent messages, so whatever
// sentMidi() holds afterwards was caused by the test itself. Tests set fields of settings::record,
// call the sender or run a dialog procedure, and compare the packed messages. No mapper is
// configured, which keeps the opened device a numbered one.
class MessagesTest : public MidiTest {
  protected:
    void SetUp() override {
        MidiTest::SetUp();
        sim::setMidiDevices(usualDevices(false));
        // The devices must be set before this call, because opening picks its port from them. A
        // fatal failure here makes googletest skip the test body, so no test runs with closed
        // ports.
        ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
        // Opening may send a Program Change when sendPatch is set; dropping it here keeps it out
        // of the messages a test expects.
        sim::clearSentMidi();
    }
};

TEST_F(MessagesTest, NotesCarryChannelAndVelocity) {
    settings::record.midiChannel = 9;
    settings::record.velocity = 100;
    EXPECT_EQ(midi::noteOn(60), 1);
    EXPECT_EQ(midi::noteOff(60), 1);
    // A message is packed with the status in the low byte, then the two data bytes. For Note-On,
    // 0x99 is 0x90 with channel 9, 0x3C is note 60 and 0x64 is velocity 100. Note-Off differs only
    // in its status, 0x89, and carries the same velocity.
    EXPECT_EQ(sentMessages(), (std::vector<std::uint32_t>{0x643C99u, 0x643C89u}));
    EXPECT_EQ(sim::sentMidi()[0].deviceId, 0);
}

TEST_F(MessagesTest, ProgramChangeHasNoSecondDataByte) {
    settings::record.midiChannel = 0;
    EXPECT_EQ(midi::programChange(0), 1);
    EXPECT_EQ(midi::programChange(127), 1);
    // Program 127 is 0x7F in the second byte above status 0xC0; the third byte stays 0. Program 0
    // therefore leaves just the status, 0xC0.
    EXPECT_EQ(sentMessages(), (std::vector<std::uint32_t>{0xC0u, 0x7FC0u}));
}

TEST_F(MessagesTest, FieldsFromAFileNeverSpillIntoOtherBytes) {
    // Loaded values are not range-checked: a channel of -1 or a velocity of 200.
    settings::record.midiChannel = -1;
    settings::record.velocity = 200;
    EXPECT_EQ(midi::noteOn(60), 1);
    // The channel is cut to four bits and the velocity to seven: -1 becomes 15, giving status
    // 0x9F, and 200 becomes 72, or 0x48. Unmasked, -1 would set every higher bit of the message.
    EXPECT_EQ(sentMessages(), std::vector<std::uint32_t>{0x483C9Fu});
}

// With no Out port open, each sender returns 0 and the simulated device receives nothing, so a
// caller can send without first testing for a port.
TEST_F(MessagesTest, NothingIsSentWithoutAnOpenPort) {
    midi::closeMidiPorts();
    EXPECT_EQ(midi::noteOn(60), 0);
    EXPECT_EQ(midi::noteOff(60), 0);
    EXPECT_EQ(midi::programChange(3), 0);
    EXPECT_EQ(midi::sendShortMessage(0x90, 1, 1), 0);
    EXPECT_TRUE(sim::sentMidi().empty());
}

// Built on MidiTest and not on MessagesTest, because failSend has to be set before the port opens.
// Opening still succeeds; a refused send shows only in the return value and raises no message box.
TEST_F(MidiTest, ASendThePortRefusesReturns0) {
    sim::MidiConfig devices = usualDevices(false);
    devices.outs[0].failSend = true;
    sim::setMidiDevices(devices);
    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
    EXPECT_EQ(midi::noteOn(60), 0);
    EXPECT_TRUE(sim::messageBoxes().empty());
}

// ---- the MIDI Channel dialog ----

int runChannelDialog(const sim::DialogScript& script) {
    // The script is registered first because dialogBox is modal: it returns only once the dialog
    // has ended, so the script has to do its clicking from inside that call.
    sim::onDialog(script);
    return platform::dialogBox(resources::dialogTemplate(resources::DLG_MIDI_CHANNEL),
                               shell::mainWindow, midi::MIDICHANNELDLGPROC);
}

TEST_F(MessagesTest, ChannelButtonStoresZeroBasedChannelAndResendsPatch) {
    settings::record.midiChannel = 4;
    settings::record.sendPatch = 1;
    settings::record.midiProgram = 10;
    const int result = runChannelDialog([](platform::Hwnd dialog) {
        // The focus starts on the button of the stored channel; for zero-based channel 4 that is
        // control 1205.
        EXPECT_EQ(platform::getFocus(), platform::getDlgItem(dialog, 1205));
        sim::click(platform::getDlgItem(dialog, resources::IDC_CHANNEL_LAST));
    });
    // Clicking a channel button both chooses and ends the dialog with 1; no OK is pressed.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(settings::record.midiChannel, 15);
    // A synthesiser keeps a program for each channel, so the new channel must be told it again:
    // program 10 is 0x0A, and status 0xCF is a Program Change on channel 15.
    EXPECT_EQ(sentMessages(), std::vector<std::uint32_t>{0x0ACFu});
}

TEST_F(MessagesTest, ChannelWithoutSendPatchSendsNothing) {
    settings::record.sendPatch = 0;
    EXPECT_EQ(runChannelDialog([](platform::Hwnd dialog) {
                  sim::click(platform::getDlgItem(dialog, resources::IDC_CHANNEL_FIRST));
              }),
              1);
    EXPECT_EQ(settings::record.midiChannel, 0);
    EXPECT_TRUE(sim::sentMidi().empty());
}

TEST_F(MessagesTest, EscapeAndCloseEndWithoutChange) {
    // Both ways out must give 0 and leave the channel alone; the flag is streamed into the failure
    // text to tell which one broke.
    for (const bool escape : {true, false}) {
        settings::record.midiChannel = 6;
        const int result = runChannelDialog([escape](platform::Hwnd dialog) {
            if (escape)
                sim::key(dialog, platform::VK_ESCAPE);
            else
                sim::close(dialog);
        });
        EXPECT_EQ(result, 0) << escape;
        EXPECT_EQ(settings::record.midiChannel, 6) << escape;
    }
}

// ---- the MIDI Patch dialog ----

struct PatchCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* label;
    const char* typed;
    bool accepted;
    // Zero-based, one less than the number typed: "128" stores 127. For refused input it is the
    // starting value, 41.
    int program;  // stored afterwards
};

// Takes the opened port and cleared messages from MessagesTest, and GetParam() from the parameter
// interface.
class PatchEntry : public MessagesTest, public ::testing::WithParamInterface<PatchCase> {};

TEST_P(PatchEntry, AcceptsOnly1To128) {
    const PatchCase& c = GetParam();
    // Shown in the dialog as 42. No accepted case stores 41, so a number that was not taken over
    // cannot pass unnoticed.
    settings::record.midiProgram = 41;
    settings::record.sendPatch = 1;
    settings::record.midiChannel = 0;
    // Refused input raises a modal message box during the script, so its answer has to be waiting
    // before the dialog starts.
    if (!c.accepted)
        sim::answerMessageBox(platform::IDOK);

    sim::onDialog([&c](platform::Hwnd dialog) {
        const platform::Hwnd edit = platform::getDlgItem(dialog, resources::IDC_PATCH_EDIT);
        EXPECT_EQ(platform::getWindowText(edit), "42");
        const platform::Hwnd name = platform::getDlgItem(dialog, resources::IDC_PATCH_NAME);
        EXPECT_EQ(platform::getWindowText(name), resources::generalMidiName(41));
        sim::typeText(edit, c.typed);
        // The name follows the number as it is typed, before OK.
        EXPECT_EQ(platform::getWindowText(name),
                  c.accepted ? resources::generalMidiName(c.program) : std::string());
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
        // Refusal leaves the dialog open with the focus back in the edit field. Only the Cancel
        // click ends it, which is why such a case returns 0.
        if (!c.accepted) {
            EXPECT_EQ(sim::findDialog(resources::DLG_MIDI_PATCH), dialog);
            EXPECT_EQ(platform::getFocus(), edit);
            sim::click(platform::getDlgItem(dialog, resources::IDC_CANCEL));
        }
    });
    const int result = platform::dialogBox(resources::dialogTemplate(resources::DLG_MIDI_PATCH),
                                           shell::mainWindow, midi::MIDIPATCHDLGPROC);

    EXPECT_EQ(result, c.accepted ? 1 : 0);
    EXPECT_EQ(settings::record.midiProgram, c.program);
    if (c.accepted) {
        EXPECT_TRUE(sim::messageBoxes().empty());
        // The expected message is built from the stored program: for "128" that is 127 shifted up
        // eight bits over status 0xC0, giving 0x7FC0.
        EXPECT_EQ(sentMessages(),
                  std::vector<std::uint32_t>{0xC0u | static_cast<std::uint32_t>(c.program) << 8});
    } else {
        ASSERT_EQ(sim::messageBoxes().size(), 1u);
        EXPECT_EQ(sim::messageBoxes()[0].text, resources::loadString(resources::IDS_PROGRAM_RANGE));
        EXPECT_EQ(sim::messageBoxes()[0].style & platform::MB_ICONMASK,
                  unsigned{platform::MB_ICONEXCLAMATION});
        EXPECT_TRUE(sim::sentMidi().empty());
    }
}

// The cases sit on both sides of each limit: 1 and 128 pass, 0 and 129 do not. Leading blanks are
// skipped and reading stops at the first non-digit, so "12abc" counts as 12 and stores 11; text
// without a number is refused.
INSTANTIATE_TEST_SUITE_P(
    Typed, PatchEntry,
    ::testing::Values(PatchCase{"One", "1", true, 0}, PatchCase{"OneTwentyEight", "128", true, 127},
                      PatchCase{"Zero", "0", false, 41},
                      PatchCase{"OneTwentyNine", "129", false, 41},
                      PatchCase{"Empty", "", false, 41}, PatchCase{"Letters", "abc", false, 41},
                      PatchCase{"LeadingBlanks", "  \t12", true, 11},
                      PatchCase{"TrailingLetters", "12abc", true, 11},
                      PatchCase{"Negative", "-5", false, 41},
                      // Large enough to wrap to 1 in 16 bits; still out of range.
                      PatchCase{"Huge", "65537", false, 41}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MessagesTest, PatchWithSendOffStoresTheNumberAndSendsNothing) {
    settings::record.sendPatch = 1;
    settings::record.midiProgram = 0;
    sim::onDialog([](platform::Hwnd dialog) {
        const platform::Hwnd edit = platform::getDlgItem(dialog, resources::IDC_PATCH_EDIT);
        EXPECT_TRUE(platform::isWindowEnabled(edit));
        sim::typeText(edit, "20");
        // Clearing the check box disables the edit field and its label but keeps the typed text,
        // so OK still stores 20 as program 19, ready for when sending is turned on again.
        sim::click(platform::getDlgItem(dialog, resources::IDC_PATCH_SEND));
        EXPECT_FALSE(platform::isWindowEnabled(edit));
        EXPECT_FALSE(
            platform::isWindowEnabled(platform::getDlgItem(dialog, resources::IDC_PATCH_LABEL)));
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    EXPECT_EQ(platform::dialogBox(resources::dialogTemplate(resources::DLG_MIDI_PATCH),
                                  shell::mainWindow, midi::MIDIPATCHDLGPROC),
              1);
    EXPECT_EQ(settings::record.sendPatch, 0);
    EXPECT_EQ(settings::record.midiProgram, 19);
    EXPECT_TRUE(sim::sentMidi().empty());
}

TEST_F(MessagesTest, PatchDialogOpensWithSendOffAsStored) {
    settings::record.sendPatch = 0;
    sim::onDialog([](platform::Hwnd dialog) {
        EXPECT_EQ(platform::isDlgButtonChecked(dialog, resources::IDC_PATCH_SEND), 0);
        EXPECT_FALSE(
            platform::isWindowEnabled(platform::getDlgItem(dialog, resources::IDC_PATCH_EDIT)));
        // The check box switches the edit field at once, but the setting is written only on OK;
        // after Cancel sendPatch is still 0.
        sim::click(platform::getDlgItem(dialog, resources::IDC_PATCH_SEND));
        EXPECT_TRUE(
            platform::isWindowEnabled(platform::getDlgItem(dialog, resources::IDC_PATCH_EDIT)));
        sim::click(platform::getDlgItem(dialog, resources::IDC_CANCEL));
    });
    EXPECT_EQ(platform::dialogBox(resources::dialogTemplate(resources::DLG_MIDI_PATCH),
                                  shell::mainWindow, midi::MIDIPATCHDLGPROC),
              0);
    EXPECT_EQ(settings::record.sendPatch, 0);
}

// ---- MIDI Thru ----

class ThruTest : public MidiTest {
  protected:
    void SetUp() override {
        MidiTest::SetUp();
        sim::setMidiDevices(usualDevices(false));
        settings::record.midiThru = 1;
        ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);
        // Input is started by the notification the opened In port posts, so it runs only once the
        // messages are pumped.
        sim::pump();
        sim::clearSentMidi();
    }
    // Counts starts over the whole test, including the one in SetUp: clearSentMidi() empties the
    // sent messages but not the event log.
    static std::size_t starts() { return eventsOf(sim::MidiEvent::InStart).size(); }
};

TEST_F(ThruTest, ForwardsEveryMessageUnchanged) {
    // The program's own channel differs from that of the incoming note, so a Thru that rewrote the
    // channel would be caught. The clock message is a single status byte and must pass without
    // data added.
    settings::record.midiChannel = 0;
    sim::receiveMidi(0, 0x407F93u);  // Note-On on channel 4
    sim::receiveMidi(0, 0xF8u);      // clock
    sim::pump();
    EXPECT_EQ(sentMessages(), (std::vector<std::uint32_t>{0x407F93u, 0xF8u}));
}

// The input keeps running with Thru off, since its notes also answer the drills.
TEST_F(ThruTest, ToggleOffDropsWithoutStoppingAndOnForwardsAgain) {
    ASSERT_EQ(starts(), 1u);

    midi::toggleMidiThru();
    EXPECT_EQ(settings::record.midiThru, 0);
    EXPECT_EQ(settings::settingsChanged, 1);
    sim::pump();
    EXPECT_TRUE(eventsOf(sim::MidiEvent::InStop).empty());
    sim::receiveMidi(0, 0x403C90u);
    sim::pump();
    EXPECT_TRUE(sim::sentMidi().empty());

    midi::toggleMidiThru();
    EXPECT_EQ(settings::record.midiThru, 1);
    sim::pump();
    // Still the single start from SetUp: turning Thru on again only resumes forwarding and does
    // not restart the input.
    EXPECT_EQ(starts(), 1u);
    sim::receiveMidi(0, 0x403C90u);
    sim::pump();
    EXPECT_EQ(sentMessages(), std::vector<std::uint32_t>{0x403C90u});
}

TEST_F(MidiTest, ThruWithoutInPortIsRefused) {
    sim::MidiConfig devices = usualDevices(false);
    devices.ins.clear();
    sim::setMidiDevices(devices);
    sim::answerMessageBox(platform::IDOK);  // "No MIDI In port available..."
    ASSERT_EQ(midi::openMidiPorts(shell::mainWindow), 1);

    // A second answer, for the notice toggleMidiThru() raises; the first was used up by the
    // opening. That is why the box checked below is number 1.
    sim::answerMessageBox(platform::IDOK);
    midi::toggleMidiThru();
    EXPECT_EQ(settings::record.midiThru, 0);
    EXPECT_EQ(settings::settingsChanged, 1);
    ASSERT_EQ(sim::messageBoxes().size(), 2u);
    EXPECT_EQ(sim::messageBoxes()[1].text,
              resources::loadString(resources::IDS_NO_MIDI_IN_FOR_THRU));
    EXPECT_EQ(sim::messageBoxes()[1].style & platform::MB_ICONMASK,
              unsigned{platform::MB_ICONEXCLAMATION});
}

}  // namespace
}  // namespace miditest
