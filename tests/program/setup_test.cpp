// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Setup files and the defaults through the File menu, the save-changes prompt and the command
// line, on the whole program.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "program/program_fixture.h"
#include "resources/dialog_ids.h"
#include "score/counters.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace fs = std::filesystem;
namespace sim = platform::sim;
using testsupport::ProgramTest;

enum : int {
    kOpenSetup = 19,
    kSaveSetup = 20,
    kSaveSetupAs = 21,
    kSaveAsDefault = 22,
    kOpenDefault = 23,
};

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The velocity word of a setup file (offset 84).
int velocityIn(const std::string& path) {
    const std::string bytes = readText(path);
    if (bytes.size() < 86)
        return -1;
    return static_cast<unsigned char>(bytes[84]) | (static_cast<unsigned char>(bytes[85]) << 8);
}

// A setup file with the ports the program has open now, unless another Out port is named.
void writeSetup(const std::string& path, int velocity, const std::string& outPort = "") {
    settings::SettingsRecord r = settings::freshStartRecord();
    r.firstRunCount = 1;
    r.velocity = static_cast<std::int16_t>(velocity);
    std::memcpy(r.midiOutPortName, settings::record.midiOutPortName, sizeof r.midiOutPortName);
    std::memcpy(r.midiInPortName, settings::record.midiInPortName, sizeof r.midiInPortName);
    if (!outPort.empty())
        settings::setPortName(r.midiOutPortName, outPort);
    const settings::RecordBytes bytes = settings::toBytes(r);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class SetupCommands : public ProgramTest {
  protected:
    std::string file(const std::string& name) const { return configHome.path() + "/" + name; }
    std::string ini() const { return platform::profilePath("ZULTRA.INI"); }

    bool grayed(int id) const {
        return platform::getMenuState(platform::getMenu(shell::mainWindow),
                                      static_cast<unsigned>(id),
                                      platform::MF_BYCOMMAND) == platform::MF_GRAYED;
    }
    // Save Setup, Open Default Setup, Save Setup as Default, as the File menu shows them.
    std::vector<bool> fileMenu() {
        sim::openPopup(shell::mainWindow, 0);
        return {!grayed(kSaveSetup), !grayed(kOpenDefault), !grayed(kSaveAsDefault)};
    }
    std::string title() const { return platform::getWindowText(shell::mainWindow); }
    void changeVolume() { sim::scroll(shell::volumeScrollBar, platform::SB_LINEDOWN); }

    // Opens a setup file through Open Setup and its dialog.
    void openThroughMenu(const std::string& path) {
        sim::answerFileDialog(path);
        ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, kOpenSetup));
    }

    // The next save-changes prompt: records whether "Save as default" was enabled, then presses
    // the button.
    void answerPrompt(int button, bool* defaultEnabled = nullptr, std::string* text = nullptr) {
        sim::onDialog([button, defaultEnabled, text](platform::Hwnd dialog) {
            if (defaultEnabled)
                *defaultEnabled = platform::isWindowEnabled(
                    sim::findChildById(dialog, resources::IDC_SAVE_AS_DEFAULT));
            if (text)
                *text = platform::getDlgItemText(dialog, resources::IDC_SAVE_TEXT, 255);
            sim::click(sim::findChildById(dialog, button));
        });
    }
};

TEST_F(SetupCommands, EachCommandLeavesTheFileMenuAsTheFlagsSay) {
    using Menu = std::vector<bool>;
    writeSetup(file("lesson.ZUL"), 90);
    EXPECT_EQ(fileMenu(), (Menu{false, false, false}));
    EXPECT_EQ(title(), "Zultra - UNTITLED");

    openThroughMenu(file("lesson.ZUL"));
    EXPECT_EQ(settings::record.velocity, 90);
    EXPECT_EQ(platform::getScrollPos(shell::volumeScrollBar), 90);
    EXPECT_EQ(title(), "Zultra - " + file("lesson.ZUL"));
    EXPECT_EQ(fileMenu(), (Menu{false, true, true}));
    ASSERT_EQ(sim::fileDialogs().size(), 1u);
    const platform::OpenFileName& open = sim::fileDialogs()[0].request;
    EXPECT_EQ(sim::fileDialogs()[0].kind, platform::FileDialogKind::Open);
    EXPECT_EQ(open.title, "Zultra - Open Setup");
    EXPECT_EQ(open.flags, platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY);
    EXPECT_EQ(open.filterIndex, 1);
    ASSERT_EQ(open.filters.size(), 2u);
    EXPECT_EQ(open.filters[0].description, "Setup Files (*.ZUL)");
    EXPECT_EQ(open.filters[0].pattern, "*.ZUL");
    EXPECT_EQ(open.filters[1].description, "All Files (*.*)");
    EXPECT_FALSE(sim::fileDialogs()[0].ownerWasEnabled);

    changeVolume();
    EXPECT_EQ(fileMenu(), (Menu{true, true, true}));

    // Saving to the current file asks nothing and keeps the settings counted as from a file.
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, kSaveSetup));
    EXPECT_EQ(sim::fileDialogs().size(), 1u);
    EXPECT_EQ(velocityIn(file("lesson.ZUL")), 91);
    EXPECT_EQ(fileMenu(), (Menu{false, true, true}));

    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, kSaveAsDefault));
    EXPECT_NE(readText(ini()).find("MIDI Velocity=91\n"), std::string::npos);
    EXPECT_EQ(fileMenu(), (Menu{false, false, false}));
    EXPECT_EQ(title(), "Zultra - " + file("lesson.ZUL"));

    // Open Default Setup offers the changes without "Save as default", then reads the defaults
    // and reopens the ports.
    changeVolume();
    bool defaultEnabled = true;
    answerPrompt(resources::IDC_CANCEL, &defaultEnabled);
    const std::size_t eventsBefore = sim::midiEvents().size();
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, kOpenDefault));
    EXPECT_FALSE(defaultEnabled);
    EXPECT_EQ(settings::record.velocity, 91);
    EXPECT_EQ(platform::getScrollPos(shell::volumeScrollBar), 91);
    EXPECT_EQ(title(), "Zultra - UNTITLED");
    EXPECT_EQ(fileMenu(), (Menu{false, false, false}));
    ASSERT_GT(sim::midiEvents().size(), eventsBefore);
    EXPECT_EQ(sim::midiEvents()[eventsBefore].what, sim::MidiEvent::OutClose);

    // Save Setup As proposes the current name and the default extension completes the chosen.
    changeVolume();
    sim::answerFileDialog(file("new"));
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, kSaveSetupAs));
    ASSERT_EQ(sim::fileDialogs().size(), 2u);
    const platform::OpenFileName& save = sim::fileDialogs()[1].request;
    EXPECT_EQ(save.file, "UNTITLED");
    EXPECT_EQ(save.title, "Zultra - Save Setup As");
    EXPECT_EQ(save.defaultExtension, "ZUL");
    EXPECT_EQ(save.flags, platform::OFN_PATHMUSTEXIST | platform::OFN_OVERWRITEPROMPT |
                              platform::OFN_HIDEREADONLY);
    EXPECT_EQ(velocityIn(file("new.ZUL")), 92);
    EXPECT_EQ(title(), "Zultra - " + file("new.ZUL"));
    EXPECT_EQ(fileMenu(), (Menu{false, false, false}));  // saving does not make it "from a file"
    EXPECT_TRUE(sim::messageBoxes().empty());
}

// The close offers changed settings; each answer does what it says and the close goes on.
struct PromptCase {
    int button;
    int setupVelocity;    // in lesson.ZUL afterwards
    bool defaultWritten;  // MIDI Velocity=91 in the defaults file
};

class PromptAtClose : public SetupCommands, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptAtClose, SavesSavesAsDefaultOrNot) {
    const PromptCase& c = GetParam();
    writeSetup(file("lesson.ZUL"), 90);
    openThroughMenu(file("lesson.ZUL"));
    changeVolume();
    bool defaultEnabled = false;
    std::string text;
    answerPrompt(c.button, &defaultEnabled, &text);
    sim::close(shell::mainWindow);
    EXPECT_FALSE(platform::isWindow(shell::mainWindow));
    EXPECT_TRUE(defaultEnabled);
    EXPECT_EQ(text, "Save changes to " + file("lesson.ZUL") + " setup file?");
    EXPECT_EQ(velocityIn(file("lesson.ZUL")), c.setupVelocity);
    EXPECT_EQ(readText(ini()).find("MIDI Velocity=91") != std::string::npos, c.defaultWritten);
}

INSTANTIATE_TEST_SUITE_P(Answers, PromptAtClose,
                         ::testing::Values(PromptCase{resources::IDC_OK, 91, false},
                                           PromptCase{resources::IDC_SAVE_AS_DEFAULT, 90, true},
                                           PromptCase{resources::IDC_CANCEL, 90, false}));

TEST_F(SetupCommands, YesWhileUntitledAndACancelledSaveAsStillCloses) {
    changeVolume();
    answerPrompt(resources::IDC_OK);
    sim::answerFileDialog("");
    sim::close(shell::mainWindow);
    EXPECT_FALSE(platform::isWindow(shell::mainWindow));
    ASSERT_EQ(sim::fileDialogs().size(), 1u);
    EXPECT_EQ(sim::fileDialogs()[0].kind, platform::FileDialogKind::Save);
    EXPECT_EQ(sim::fileDialogs()[0].request.file, "UNTITLED");
}

TEST_F(SetupCommands, OpenSetupAsksAboutChangesAndThenAboutTheScores) {
    writeSetup(file("lesson.ZUL"), 90);
    writeSetup(file("other.ZUL"), 80, "Second Synth");
    openThroughMenu(file("lesson.ZUL"));

    // Same ports: nothing reopens. No answers yet: no score question.
    std::size_t events = sim::midiEvents().size();
    openThroughMenu(file("lesson.ZUL"));
    EXPECT_EQ(sim::midiEvents().size(), events);
    EXPECT_TRUE(sim::messageBoxes().empty());

    score::counters[2].notes = 5;
    changeVolume();
    bool defaultEnabled = false;
    answerPrompt(resources::IDC_CANCEL, &defaultEnabled);
    sim::answerMessageBox(platform::IDNO);
    openThroughMenu(file("other.ZUL"));
    EXPECT_TRUE(defaultEnabled);
    EXPECT_EQ(settings::record.velocity, 80);
    EXPECT_GT(sim::midiEvents().size(), events);  // another Out port: closed and reopened
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Reset Score?");
    EXPECT_EQ(sim::messageBoxes()[0].style, platform::MB_ICONEXCLAMATION | platform::MB_YESNO);
    EXPECT_EQ(score::counters[2].notes, 5);

    sim::answerMessageBox(platform::IDYES);
    openThroughMenu(file("lesson.ZUL"));
    EXPECT_EQ(score::counters[2].notes, 0);

    // A cancelled dialog reads nothing and asks nothing.
    sim::answerFileDialog("");
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, kOpenSetup));
    EXPECT_EQ(sim::messageBoxes().size(), 2u);
    EXPECT_EQ(settings::record.velocity, 90);
}

TEST_F(SetupCommands, AFileThatCannotBeReadChangesNothing) {
    changeVolume();
    answerPrompt(resources::IDC_CANCEL);
    sim::answerMessageBox(platform::IDOK);
    openThroughMenu(file("gone.ZUL"));
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Error opening " + file("gone.ZUL") + ".");
    EXPECT_EQ(settings::record.velocity, 101);
    EXPECT_EQ(settings::settingsChanged, 1);
    EXPECT_EQ(title(), "Zultra - UNTITLED");
}

TEST_F(SetupCommands, AFailedSaveAsDefaultIsReportedAndTheMenuStaysAsItWas) {
    fs::remove(ini());  // the fixture's defaults file, replaced by a folder the writer cannot use
    fs::create_directories(ini());
    changeVolume();
    sim::answerMessageBox(platform::IDOK);
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, kSaveAsDefault));
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Error writing " + ini() + ".");
    EXPECT_EQ(fileMenu(), (std::vector<bool>{true, true, true}));
}

// The command line names a setup file as the user typed it; the extension becomes .ZUL, and a
// file whose extension differs only in case is the one opened.
class SetupOnTheCommandLine : public SetupCommands {
  protected:
    std::string commandLine() const override { return file("lesson.txt") + " " + file("Song.ZUL"); }
    void beforeStart() override {
        writeSetup(file("lesson.ZUL"), 70);
        writeSetup(file("Song.zul"), 60);
    }
};

TEST_F(SetupOnTheCommandLine, OpensBothWithoutAskingAndTheLastOneCounts) {
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_EQ(settings::record.velocity, 60);
    EXPECT_EQ(title(), "Zultra - " + file("Song.zul"));
    EXPECT_EQ(settings::settingsFromFile, 1);
    EXPECT_EQ(settings::settingsChanged, 0);
}

// Defaults saved in one run are what the next run starts with.
TEST_F(SetupCommands, SavedDefaultsAreThereAtTheNextStart) {
    changeVolume();
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, kSaveAsDefault));
    sim::close(shell::mainWindow);
    ASSERT_FALSE(platform::isWindow(shell::mainWindow));

    settings::record = settings::emptyRecord();
    sim::reset();
    sim::setMidiDevices(midiDevices());
    ASSERT_EQ(app::startProgram("", platform::ShowCmd::Show), 1);
    sim::pump();
    EXPECT_EQ(settings::record.velocity, 101);
    EXPECT_EQ(platform::getScrollPos(shell::volumeScrollBar), 101);
    EXPECT_EQ(fileMenu(), (std::vector<bool>{false, false, false}));
}

}  // namespace
