// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The first start on a machine: dialog 2400, what it registers with the (simulated) desktop, and
// the first-run counter in the defaults file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "first_run/first_run.h"
#include "platform/profile.h"
#include "platform/sim/sim_system_file_types.h"
#include "platform/system_file_types.h"
#include "platform/window.h"
#include "program/program_fixture.h"
#include "settings/defaults.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
namespace fs = std::filesystem;
using platform::Hwnd;

// Drives the first-start dialog through a simulated desktop and checks what it leaves behind:
// registered file types, menu entries, message boxes and the counter in the defaults file. A
// fixture builds a throwaway installation and hands its paths to the simulator, then holds the
// program's first message back until a test has queued a script for the dialog. Running the
// message loop opens the dialog, the script clicks in it, and the test reads the simulator's
// records afterwards. Derived fixtures vary the start: a defaults file with other keys, or types
// declared system-wide.
constexpr int kRegister = 2401;
constexpr int kGroup = 2402;

// The program and its shipped files as an installation on disk, so that the entries' targets
// exist.
class FirstRun : public testsupport::ProgramTest {
  protected:
    FirstRun() {
        firstStart = true;
        // The first-run message stays in the queue, so a test can set failures, packages and
        // answers before runDialog lets it through.
        pumpAfterStart = false;
        std::string pattern = (fs::temp_directory_path() / "zultra-install-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable, zero-terminated
        // copy of the pattern.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        // Set before the calls of make below, which build their paths under it.
        root_ = mkdtemp(buffer.data());
        desktop_.modulePath = make("bin/zultra");
        desktop_.helpIndex = make("share/zultra/help/index.html");
        desktop_.spreadsheet = make("share/zultra/zultra-scores.fods");
        desktop_.readme = make("share/doc/zultra/README.md");
    }
    ~FirstRun() override {
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the whole test run.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    sim::Config simConfig() const override {
        sim::Config c;
        // A copy: constructors, those of derived fixtures included, must finish with desktop_
        // before this is called. Later changes go through sim::config() instead.
        c.desktop = desktop_;
        return c;
    }

    std::string make(const std::string& relative) {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the file is on disk before
        // its path is returned.
        std::ofstream(path) << "x";
        return path.string();
    }

    // Runs the posted first-run message with this script for the dialog.
    void runDialog(const std::function<void(Hwnd)>& script) {
        // The script is queued before the pump, because the dialog opens and is answered inside
        // it. The boxes are read before the script runs, so registerChecked_ and groupChecked_
        // hold the state the dialog opened with, whatever the script clicks.
        sim::onDialog([this, script](Hwnd dialog) {
            shown_ = true;
            registerChecked_ = platform::isDlgButtonChecked(dialog, kRegister);
            groupChecked_ = platform::isDlgButtonChecked(dialog, kGroup);
            caption_ = platform::getWindowText(dialog);
            script(dialog);
        });
        sim::pump();
    }

    static void pressOk(Hwnd dialog) { sim::click(sim::findChildById(dialog, 1)); }

    int storedCounter() const {
        // The fallback of -1 tells a missing key from a stored 0.
        return platform::getPrivateProfileInt("Zultra", "uc", -1, "ZULTRA.INI");
    }

    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : sim::messageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    fs::path root_;
    sim::DesktopConfig desktop_;
    bool shown_ = false;
    // -1 means that no dialog has been read yet; a read box gives 0 or 1.
    int registerChecked_ = -1, groupChecked_ = -1;
    std::string caption_;
};

TEST_F(FirstRun, OkWithBothStepsRegistersTheTypesAndFillsTheFolderInOrder) {
    runDialog(pressOk);
    ASSERT_TRUE(shown_);
    EXPECT_EQ(caption_, "Zultra Setup");
    EXPECT_EQ(registerChecked_, 1);
    EXPECT_EQ(groupChecked_, 1);
    EXPECT_TRUE(shownTexts().empty());
    EXPECT_EQ(sim::currentCursor(), platform::Cursor::Arrow);

    const std::string program = desktop_.modulePath;
    // One registration carries both types, so the outer list has one entry and the inner one two.
    ASSERT_EQ(sim::registeredFileTypes().size(), 1u);
    const auto& types = sim::registeredFileTypes()[0];
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].name, "zultra-setup");
    EXPECT_EQ(types[0].globs, (std::vector<std::string>{"*.ZUL", "*.zul"}));
    // The length is given because a plain literal would stop at the zero byte. Six letters and the
    // zero make 7, and that zero keeps this magic from matching the start of a score log, whose
    // seventh byte is S.
    EXPECT_EQ(types[0].magic, std::string("ZULTRA\0", 7));
    EXPECT_EQ(types[0].command, (std::vector<std::string>{program, "%f"}));
    EXPECT_EQ(types[1].name, "zultra-score-log");
    EXPECT_EQ(types[1].globs, (std::vector<std::string>{"*.ZUS", "*.zus"}));
    EXPECT_EQ(types[1].magic, std::string("ZULTRAS\0", 8));
    EXPECT_EQ(types[1].command, (std::vector<std::string>{program, "/s", "%f"}));

    ASSERT_EQ(sim::menuFolders().size(), 1u);
    const auto& folder = sim::menuFolders()[0];
    EXPECT_EQ(folder.name, "Zultra");
    ASSERT_EQ(folder.items.size(), 4u);
    const std::vector<std::string> names{"Zultra", "Zultra Help", "Live Scores Spreadsheet",
                                         "Readme"};
    const std::vector<std::string> targets{program, desktop_.helpIndex, desktop_.spreadsheet,
                                           desktop_.readme};
    // Names and targets are paired by position, so this checks the order of the entries too; the
    // size asserted above keeps the index in range.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(folder.items[i].name, names[i]);
        EXPECT_EQ(folder.items[i].target, targets[i]);
    }
    EXPECT_EQ(folder.items[0].command, (std::vector<std::string>{program}));
    EXPECT_TRUE(folder.items[2].command.empty());  // a document: the desktop opens it

    EXPECT_EQ(settings::record.firstRunCount, 1);
    EXPECT_EQ(storedCounter(), 1);
}

// Whatever the user does, only the counter changes, and the next start reads it back.
TEST_F(FirstRun, UncheckedCancelOrCloseChangeNothingButTheCounter) {
    const std::vector<std::pair<const char*, std::function<void(Hwnd)>>> ways{
        {"OK with both unchecked",
         [](Hwnd d) {
             sim::click(sim::findChildById(d, kRegister));
             sim::click(sim::findChildById(d, kGroup));
             pressOk(d);
         }},
        {"Cancel", [](Hwnd d) { sim::click(sim::findChildById(d, 2)); }},
        {"close box", [](Hwnd d) { sim::close(d); }},
    };
    // Each pass needs one pending first-run message and a counter of 0, which the end of the pass
    // before sets up again.
    for (const auto& [what, script] : ways) {
        SCOPED_TRACE(what);
        // Cleared because the pass before left it true, which would hide a dialog that did not
        // open.
        shown_ = false;
        runDialog(script);  // the start-up posted the first message; the loop posts the others
        EXPECT_TRUE(shown_);
        EXPECT_TRUE(sim::registeredFileTypes().empty());
        EXPECT_TRUE(sim::menuFolders().empty());
        EXPECT_EQ(storedCounter(), 1);
        // Reads the file back into the record, as a start does.
        settings::readDefaults();
        EXPECT_EQ(settings::record.firstRunCount, 1);
        // Both copies of the counter go back to 0, in memory and in the file; otherwise the 1 of
        // this pass would satisfy the checks of the next.
        settings::record.firstRunCount = 0;
        ASSERT_TRUE(platform::writePrivateProfileString("Zultra", "uc", "0", "ZULTRA.INI"));
        platform::postMessage(shell::mainWindow, 1048);
    }
    // Three passes post three messages beside the one from the start-up, so a fourth dialog is
    // still due; it is cancelled here.
    sim::onDialog([](Hwnd d) { sim::click(sim::findChildById(d, 2)); });
    sim::pump();
}

// The counter goes into the defaults file beside the keys already there.
class FirstRunWithDefaults : public FirstRun {
    // Writes one key in the counter's own section and one in another, so that a rewrite of either
    // section would show.
    void beforeStart() override {
        std::ofstream(platform::profilePath("ZULTRA.INI"))
            << "[Zultra]\nMIDI Channel=5\nuc=0\n[Melody]\nNotes=6\n";
    }
};

TEST_F(FirstRunWithDefaults, KeepsTheOtherKeys) {
    runDialog([](Hwnd d) { sim::click(sim::findChildById(d, 2)); });
    EXPECT_EQ(storedCounter(), 1);
    // The fallback of 0 differs from the 5 and 6 written, so a lost key fails the check.
    EXPECT_EQ(platform::getPrivateProfileInt("Zultra", "MIDI Channel", 0, "ZULTRA.INI"), 5);
    EXPECT_EQ(platform::getPrivateProfileInt("Melody", "Notes", 0, "ZULTRA.INI"), 6);
}

// Adds nothing to its base; it groups the tests in which a step of the setup fails.
class FirstRunFailures : public FirstRun {};

TEST_F(FirstRunFailures, AFolderThatCannotBeWrittenIsTheOnlyMessage) {
    sim::config().desktop.failMenuFolder = true;
    // Queued ahead, since the box opens while runDialog is pumping.
    sim::answerMessageBox(platform::IDOK);
    runDialog(pressOk);
    EXPECT_EQ(
        shownTexts(),
        (std::vector<std::string>{"Unable to create the Zultra folder in the applications menu."}));
    EXPECT_EQ(sim::messageBoxes()[0].style, platform::MB_ICONINFORMATION);
    EXPECT_EQ(sim::registeredFileTypes().size(), 1u);  // the extensions were still registered
    EXPECT_EQ(storedCounter(), 1);
}

TEST_F(FirstRunFailures, EachEntryThatFailsIsNamedAndTheOthersAreStillAdded) {
    // Two kinds of failure: the desktop refuses one entry by name, and another points to a file
    // that is gone. Each brings its own box, hence two queued answers.
    sim::config().desktop.failItems = {"Zultra Help"};
    fs::remove(desktop_.spreadsheet);  // a target that is missing
    sim::answerMessageBox(platform::IDOK);
    sim::answerMessageBox(platform::IDOK);
    runDialog(pressOk);
    EXPECT_EQ(shownTexts(),
              (std::vector<std::string>{
                  "Unable to add Help to the applications menu folder.",
                  "Unable to add the sample spreadsheet to the applications menu folder."}));
    ASSERT_EQ(sim::menuFolders().size(), 1u);
    const auto& items = sim::menuFolders()[0].items;
    // Four entries less the two failures; the first and last keep their order.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "Zultra");
    EXPECT_EQ(items[1].name, "Readme");
}

// An installed package declares the types for every user: the dialog offers the menu folder only,
// and the user's folders get no second declaration. A package that declares one type only does
// not count.
class FirstRunWithAPackage : public FirstRun {
  protected:
    // The backend is given the address of system_, which is already constructed when this body
    // runs.
    FirstRunWithAPackage() { platform::installSystemFileTypesBackend(&system_); }
    // Taken out here because system_ is destroyed right after this body, and the pointer would
    // outlive it.
    ~FirstRunWithAPackage() override { platform::installSystemFileTypesBackend(nullptr); }
    sim::SystemFileTypes system_;
};

TEST_F(FirstRunWithAPackage, TypesKnownSystemWideAreNotRegisteredAgainButTheFolderIsMade) {
    // Installed before runDialog, so the types are already known when the dialog opens.
    system_.install(first_run::zultraFileTypes(desktop_.modulePath));
    // Starts as true, so the check below passes only if the script ran and found the box disabled.
    bool registerEnabled = true;
    runDialog([&](Hwnd d) {
        registerEnabled = platform::isWindowEnabled(sim::findChildById(d, kRegister));
        sim::click(sim::findChildById(d, kRegister));  // a disabled box does not take the click
        pressOk(d);
    });
    ASSERT_TRUE(shown_);
    EXPECT_EQ(registerChecked_, 0);
    EXPECT_FALSE(registerEnabled);
    EXPECT_EQ(groupChecked_, 1);
    EXPECT_TRUE(sim::registeredFileTypes().empty());
    ASSERT_EQ(sim::menuFolders().size(), 1u);
    EXPECT_EQ(sim::menuFolders()[0].items.size(), 4u);
    EXPECT_TRUE(shownTexts().empty());
    EXPECT_EQ(storedCounter(), 1);
}

// The package also put the program's own entry in the menu: the folder offers only what it did
// not, so that the menu does not show the program twice.
class FirstRunBesideThePackage : public FirstRunWithAPackage {
  protected:
    // Runs after the base constructors and before simConfig copies desktop_, so the flag reaches
    // the simulator.
    FirstRunBesideThePackage() { desktop_.packageEntry = true; }
};

TEST_F(FirstRunBesideThePackage, TheFolderHoldsNoSecondLauncher) {
    system_.install(first_run::zultraFileTypes(desktop_.modulePath));
    runDialog(pressOk);
    ASSERT_TRUE(shown_);
    EXPECT_EQ(registerChecked_, 0);
    EXPECT_TRUE(sim::registeredFileTypes().empty());
    ASSERT_EQ(sim::menuFolders().size(), 1u);
    std::vector<std::string> names;
    for (const auto& item : sim::menuFolders()[0].items)
        names.push_back(item.name);
    // The three documents remain of the usual four entries; the one that starts the program is
    // left out.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Zultra Help", "Live Scores Spreadsheet", "Readme"}));
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(FirstRunWithAPackage, APackageThatDeclaresOneTypeOnlyLeavesTheRegistrationOffered) {
    // Declares the first of the two types only. Both are still registered for the user, the
    // declared one included.
    system_.install({first_run::zultraFileTypes(desktop_.modulePath)[0]});
    runDialog(pressOk);
    EXPECT_EQ(registerChecked_, 1);
    ASSERT_EQ(sim::registeredFileTypes().size(), 1u);
    EXPECT_EQ(sim::registeredFileTypes()[0].size(), 2u);
}

// Unlike a failing folder or entry, this brings no box, so no answer is queued; the menu folder is
// made all the same.
TEST_F(FirstRunFailures, TypesThatCannotBeRegisteredAreNotReported) {
    sim::config().desktop.failFileTypes = true;
    runDialog(pressOk);
    EXPECT_TRUE(shownTexts().empty());
    EXPECT_TRUE(sim::registeredFileTypes().empty());
    EXPECT_EQ(sim::menuFolders().size(), 1u);
}

}  // namespace
