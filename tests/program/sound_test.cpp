// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Settings > Sound and the instrument's name, booted through the real start-up: the choice is
// stored, takes over when the next drill starts (never within one), and a font that cannot be
// used is told while the old one goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "platform/profile.h"
#include "platform/sim/sim_sound_fonts.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "settings/settings_record.h"

namespace {

namespace sim = platform::sim;
using platform::Hwnd;

constexpr const char* kSmall = "/fonts/Small.sf2";
constexpr const char* kBig = "/fonts/Big.sf2";
constexpr const char* kBroken = "/fonts/Broken.sf2";

class SoundTest : public testsupport::ProgramTest {
  protected:
    void beforeStart() override {
        sim::SoundFontConfig config;
        config.fonts = {
            {{kSmall, "Small GM", "", 5969788}, {{0, "Piano 1"}, {73, "Flute TB"}}, false},
            {{kBig, "Big GM", "Licensed under the MIT License.", 148398306},
             {{0, "Grand Piano"}},
             false},
            {{kBroken, "Broken", "", 300000}, {}, true},
        };
        config.playing = kSmall;
        sim::setSoundFonts(config);
    }
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        sessiondriver::useIntervalSettings(false);
    }

    std::string storedFont() const {
        return platform::getPrivateProfileString("Synthesizer", "SoundFont", "?", 4096,
                                                 "ZULTRA.INI");
    }
    std::string patchPane() const { return platform::getWindowText(child(5)); }

    // Opens Settings > Sound, runs `script` on it and returns the dialog's result.
    void soundDialog(const std::function<void(Hwnd)>& script) {
        sim::onDialog(script);
        ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_SOUND));
        sim::pump();
    }
    static Hwnd item(Hwnd dialog, int id) { return sim::findChildById(dialog, id); }
    static void choose(Hwnd dialog, int index) {
        sim::selectItem(item(dialog, resources::IDC_SOUND_LIST), index);
        sim::click(item(dialog, resources::IDC_OK));
    }

    void drill() {
        sim::click(child(1024));
        sim::pump();
        ASSERT_NE(exercise::host.currentModule, nullptr);
    }
    void endDrill() {
        sim::click(child(1031));
        sim::pump();
    }
};

TEST_F(SoundTest, TheDialogListsTheFontsAndSaysWhichPlays) {
    soundDialog([](Hwnd d) {
        const Hwnd list = item(d, resources::IDC_SOUND_LIST);
        ASSERT_EQ(platform::comboGetCount(list), 3);
        EXPECT_EQ(platform::comboGetItemText(list, 0), "Small GM, 5.7 MB");
        EXPECT_EQ(platform::comboGetItemText(list, 1), "Big GM, 141.5 MB");
        EXPECT_EQ(platform::comboGetCurSel(list), 0);
        EXPECT_EQ(platform::getWindowText(item(d, resources::IDC_SOUND_PLAYING)),
                  "Playing now: Small GM (/fonts/Small.sf2)");
        EXPECT_EQ(platform::getWindowText(item(d, resources::IDC_SOUND_LICENCE)),
                  "No licence line in the font.");
        sim::selectItem(list, 1);
        EXPECT_EQ(platform::getWindowText(item(d, resources::IDC_SOUND_LICENCE)),
                  "Licensed under the MIT License.");
        sim::click(item(d, resources::IDC_CANCEL));
    });
    EXPECT_TRUE(sim::soundFontRequests().empty());
    EXPECT_EQ(storedFont(), "?");
}

TEST_F(SoundTest, TheChoiceIsKeptAndTakesOverWhenTheNextDrillStarts) {
    EXPECT_EQ(patchPane(), "Patch: Piano 1");
    soundDialog([](Hwnd d) { choose(d, 1); });
    EXPECT_EQ(storedFont(), kBig);
    ASSERT_EQ(sim::soundFontRequests(), std::vector<std::string>{kBig});
    EXPECT_EQ(platform::playingSoundFont(), kSmall);
    EXPECT_EQ(patchPane(), "Patch: Piano 1");
    soundDialog([](Hwnd d) {
        EXPECT_EQ(platform::getWindowText(item(d, resources::IDC_SOUND_PENDING)),
                  "Big GM takes over when the next drill starts.");
        sim::click(item(d, resources::IDC_CANCEL));
    });

    drill();
    EXPECT_EQ(platform::playingSoundFont(), kBig);
    EXPECT_EQ(patchPane(), "Patch: Grand Piano");
    EXPECT_EQ(sim::pinnedPrograms(), std::vector<int>{0});
    endDrill();

    soundDialog([](Hwnd d) {
        EXPECT_EQ(platform::comboGetCurSel(item(d, resources::IDC_SOUND_LIST)), 1);
        EXPECT_EQ(platform::getWindowText(item(d, resources::IDC_SOUND_PLAYING)),
                  "Playing now: Big GM (/fonts/Big.sf2)");
        EXPECT_EQ(platform::getWindowText(item(d, resources::IDC_SOUND_PENDING)), "");
        sim::click(item(d, resources::IDC_OK));  // the font that plays: nothing to do
    });
    EXPECT_EQ(sim::soundFontRequests().size(), 1u);
    EXPECT_TRUE(sim::messageBoxes().empty());
}

TEST_F(SoundTest, AFontThatCannotBeUsedIsToldAndTheOneThatPlaysStays) {
    // A file of the user's own through Other File, and a listed font that fails to load.
    const std::string text = configHome.path() + "/notes.sf2";
    std::ofstream(text) << "not a SoundFont";
    for (const std::string& bad : {text, std::string(kBroken)}) {
        SCOPED_TRACE(bad);
        soundDialog([&](Hwnd d) {
            if (bad == text) {
                sim::answerFileDialog([&](const sim::FileDialogRecord& r) {
                    EXPECT_EQ(r.request.filters.at(0).pattern, "*.sf2 *.sf3");
                    return text;
                });
                sim::click(item(d, resources::IDC_SOUND_OTHER));
                EXPECT_EQ(platform::comboGetCurSel(item(d, resources::IDC_SOUND_LIST)), 3);
                sim::click(item(d, resources::IDC_OK));
            } else {
                choose(d, 2);
            }
        });
        EXPECT_EQ(storedFont(), bad);
        std::string told;
        sim::answerMessageBox([&](const platform::sim::MessageBoxRecord& r) {
            told = r.text;
            return platform::IDOK;
        });
        drill();
        EXPECT_EQ(told, "The SoundFont " + bad + " cannot be used; still playing " + kSmall + ".");
        EXPECT_EQ(platform::playingSoundFont(), kSmall);
        EXPECT_EQ(patchPane(), "Patch: Piano 1");
        // The next start plays what plays now.
        EXPECT_EQ(storedFont(), "");
        endDrill();
    }
}

// Two choices before a drill: the last one counts, and when it cannot be used the setting goes
// back to what it was before the first.
TEST_F(SoundTest, TheLastOfTwoChoicesCountsAndAFailureGoesBackToTheFirstSetting) {
    soundDialog([](Hwnd d) { choose(d, 1); });
    soundDialog([](Hwnd d) { choose(d, 2); });
    EXPECT_EQ(storedFont(), kBroken);
    EXPECT_EQ(sim::soundFontRequests(), (std::vector<std::string>{kBig, kBroken}));
    sim::answerMessageBox(platform::IDOK);
    drill();
    EXPECT_EQ(platform::playingSoundFont(), kSmall);
    EXPECT_EQ(storedFont(), "");
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_NE(sim::messageBoxes()[0].text.find(kBroken), std::string::npos);
}

TEST_F(SoundTest, ThePatchDialogAndPaneNameTheInstrument) {
    struct Case {
        std::string typed;
        std::string named;  // in the pane and, reopened, in the dialog
    };
    const Case cases[] = {
        {"74", "Flute TB"},         // the font's own name
        {"6", "Electric Piano 2"},  // the font has no program 6: its General MIDI name
        {"1", "Piano 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sim::onDialog([&](Hwnd d) {
            if (platform::isDlgButtonChecked(d, resources::IDC_PATCH_SEND) == 0)
                sim::click(item(d, resources::IDC_PATCH_SEND));
            sim::typeText(item(d, resources::IDC_PATCH_EDIT), c.typed);
            sim::click(item(d, resources::IDC_OK));
        });
        sim::click(child(5));
        sim::pump();
        EXPECT_EQ(patchPane(), "Patch: " + c.named);
        sim::onDialog([&](Hwnd d) {
            EXPECT_EQ(platform::getWindowText(item(d, resources::IDC_PATCH_NAME)), c.named);
            sim::click(item(d, resources::IDC_CANCEL));
        });
        sim::click(child(5));
        sim::pump();
    }
    drill();
    EXPECT_EQ(sim::pinnedPrograms(), std::vector<int>{0});
}

// "Vary the instrument": off in a fresh start (no program change in a drill, as before); ticked
// for one drill, each new question of that drill takes one of the ticked instruments, and the
// patch comes back after the drill.
TEST_F(SoundTest, VaryTheInstrumentPicksEachQuestionsFromTheTickedSet) {
    auto programChanges = [](std::size_t from) {
        std::vector<int> programs;
        const auto& sent = sim::sentMidi();
        for (std::size_t i = from; i < sent.size(); ++i)
            if ((sent[i].message & 0xF0u) == 0xC0u)
                programs.push_back(static_cast<int>((sent[i].message >> 8) & 0x7Fu));
        return programs;
    };
    // One question of the melodic drill answered right, up to the next question's first note.
    auto answerOne = [&] {
        const int second = exercise::question.questionNotes[1];
        sim::advance(1500);
        sessiondriver::clickKey(second);
        sim::advance(2000);
    };

    std::size_t from = sim::sentMidi().size();
    drill();
    answerOne();
    endDrill();
    EXPECT_TRUE(programChanges(from).empty());
    EXPECT_EQ(sim::pinnedPrograms(), std::vector<int>{0});

    soundDialog([](Hwnd d) {
        EXPECT_EQ(platform::isDlgButtonChecked(d, resources::IDC_SOUND_VARY_FIRST), 0);
        EXPECT_EQ(platform::isDlgButtonChecked(d, resources::IDC_SOUND_PROGRAM_FIRST + 3), 1);
        sim::click(item(d, resources::IDC_SOUND_VARY_FIRST));         // Melodic Intervals
        sim::click(item(d, resources::IDC_SOUND_PROGRAM_FIRST + 3));  // no guitar
        sim::click(item(d, resources::IDC_OK));
    });
    EXPECT_EQ(platform::getPrivateProfileString("Melodic Intervals", "Vary Instrument", "", 8,
                                                "ZULTRA.INI"),
              "1");
    EXPECT_EQ(platform::getPrivateProfileString("Synthesizer", "Instruments", "", 32, "ZULTRA.INI"),
              "0 48 73");
    EXPECT_EQ(storedFont(), "?");  // the font was not touched

    from = sim::sentMidi().size();
    drill();
    EXPECT_EQ(sim::pinnedPrograms(), (std::vector<int>{0, 48, 73}));
    for (int q = 0; q < 12; ++q)
        answerOne();
    const std::vector<int> during = programChanges(from);
    ASSERT_GE(during.size(), 12u);
    std::set<int> used(during.begin(), during.end());
    for (int program : used)
        EXPECT_TRUE(program == 0 || program == 48 || program == 73) << program;
    EXPECT_GE(used.size(), 2u) << "twelve questions, one instrument";
    // Each program change comes before its question's first note.
    const auto& sent = sim::sentMidi();
    EXPECT_EQ(sent[from].message & 0xF0u, 0xC0u);
    EXPECT_EQ(sent[from + 1].message & 0xF0u, 0x90u);
    const std::string pane = patchPane();
    EXPECT_TRUE(pane == "Patch: Piano 1" || pane == "Patch: String Ensemble 1" ||
                pane == "Patch: Flute TB")
        << pane;
    endDrill();
    EXPECT_EQ(programChanges(from).back(), 0);  // the patch again (none sent: the first program)
    EXPECT_EQ(patchPane(), "Patch: Piano 1");

    // Another drill does not vary.
    from = sim::sentMidi().size();
    sim::click(child(1025));
    sim::pump();
    sim::advance(3000);
    endDrill();
    EXPECT_TRUE(programChanges(from).empty());
}

}  // namespace
