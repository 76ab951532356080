// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The five exercise settings dialogs, opened from the Settings menu of the running program:
// what they show, what OK stores (checked as the record's bytes) and that Cancel stores nothing.
#include <functional>
#include <string>

#include "platform/window.h"
#include "program_fixture.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using platform::Hwnd;
using settings::SettingsRecord;

// These helpers take a control id inside the open dialog. Ids such as 11 and 12 are also Settings
// menu commands, so the same number means a control here and a menu item in `open`.
Hwnd item(Hwnd dialog, int id) {
    return platform::getDlgItem(dialog, id);
}
bool enabled(Hwnd dialog, int id) {
    return platform::isWindowEnabled(item(dialog, id));
}
bool checked(Hwnd dialog, int id) {
    return platform::isDlgButtonChecked(dialog, id) != 0;
}
void click(Hwnd dialog, int id) {
    sim::click(item(dialog, id));
}
// Replaces what the field held rather than adding to it: the expected values below are the typed
// digits alone.
void type(Hwnd dialog, int id, const std::string& text) {
    sim::typeText(item(dialog, id), text);
}

// Each test passes a script that plays the user inside the dialog and must end it by OK, Cancel,
// Escape or the close box. What the dialog stored is checked once `open` has returned.
class SettingsDialogs : public testsupport::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        // The Cancel tests end by expecting 0 here, which proves something only if the flag also
        // started at 0.
        ASSERT_EQ(settings::settingsChanged, 0);
    }
    // Chooses the Settings menu item; the script acts on the dialog and ends it.
    void open(int command, const sim::DialogScript& script) {
        // The script has to be registered first, because the menu choice brings up the dialog that
        // it handles.
        sim::onDialog(script);
        // A failed assertion here leaves only this helper; the calling test runs on to its own
        // checks.
        ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, command));
    }
};

// Each case clicks OK and compares the whole record, so a value written into another topic's field
// fails just as a missing one does.
TEST_F(SettingsDialogs, OkStoresEveryControlIntoItsTopicsFields) {
    // `edit` works the dialog's controls, while `expected` makes the same change by hand on a copy
    // of the record taken before the dialog opened.
    struct Case {
        const char* what;
        int command;
        int ok;
        std::function<void(Hwnd)> edit;
        std::function<void(SettingsRecord&)> expected;
    };
    const Case cases[] = {
        {"Melodic Intervals untouched: every field written back as it was", 11, 15, [](Hwnd) {},
         [](SettingsRecord&) {}},
        {"Melodic Intervals", 11, 15,
         [](Hwnd d) {
             // The stored range is the button's id minus 9: 12 gives 3 here, and 11 shows a range
             // of 2 in ShowTheRecordAsItIs.
             click(d, 12);  // "2 Octaves"
             // Typed before Timed Test is unchecked, while the field is still enabled; the 7 must
             // survive the greying and be stored.
             type(d, 205, "7");
             click(d, 202);
             // Unchecking Timed Test greys the length and its label at once.
             EXPECT_FALSE(enabled(d, 205));
             EXPECT_FALSE(enabled(d, 220));
             type(d, 14, "150");
             click(d, 13);
         },
         [](SettingsRecord& r) {
             r.melodicRange = 3;
             // A click flips a check box, so the zeros expected in this table rely on those flags
             // being set in the starting record.
             r.melodicTimedTest = 0;
             r.melodicTestDuration = 7;  // stored as typed, greyed since
             r.melodicDuration = 150;
             r.melodicReference = 0;
         }},
        {"Harmonic Intervals: its own quick answer flag", 12, 23,
         [](Hwnd d) {
             click(d, 17);  // "½ Octave"
             // Box 601 belongs to `harmonicQuick`; the melodic flag has its own box, 701, and the
             // byte comparison would catch a mix-up.
             click(d, 601);
             click(d, 21);
             // The fields keep four digits and nothing else, and show what they keep.
             type(d, 22, " -20");
             // The space and the minus sign are dropped, so the stored duration is 20 and not a
             // negative number.
             EXPECT_EQ(platform::getWindowText(item(d, 22)), "20");
             type(d, 204, "12345678901");
             EXPECT_EQ(platform::getWindowText(item(d, 204)), "1234");
         },
         [](SettingsRecord& r) {
             r.harmonicRange = 0;
             r.harmonicQuick = 0;
             r.harmonicReference = 0;
             r.harmonicDuration = 20;
             r.harmonicTestDuration = 1234;
         }},
        {"Melody", 13, 37,
         [](Hwnd d) {
             // The note count is the button's id minus 25: 32 gives 7, and 34 stands for 9.
             click(d, 32);  // "7" notes
             click(d, 26);  // "2 Octaves"
             click(d, 28);  // "Chromatic"
             click(d, 35);
             type(d, 36, "abc");
         },
         [](SettingsRecord& r) {
             r.melodyNotes = 7;
             r.melodyRange = 1;
             r.melodyScale = 1;
             r.melodyReference = 0;
             r.melodyDuration = 0;  // no digits
         }},
        {"Three-Note Chords", 14, 49,
         [](Hwnd d) {
             // Three flags per chord, in the order fundamental, 1st and 2nd inversion: major 0 to
             // 2, minor 3 to 5, diminished 6 to 8. Box 403 is therefore 2 * 3 + 2 = 8.
             click(d, 40);   // major, 1st inversion
             click(d, 42);   // minor fundamental off
             click(d, 403);  // diminished, 2nd inversion
             click(d, 46);
             click(d, 404);
             click(d, 47);
             type(d, 209, "12");
             type(d, 48, "300");
         },
         [](SettingsRecord& r) {
             r.chords3Types[1] = 1;
             r.chords3Types[3] = 0;
             r.chords3Types[8] = 1;
             r.chords3Augmented = 0;
             r.chords3Quick = 0;
             r.chords3Reference = 0;
             r.chords3TestDuration = 12;
             r.chords3Duration = 300;
         }},
        {"Four-Note Chords: groups shown as dominant, major, minor, half-diminished", 15, 70,
         [](Hwnd d) {
             // Four flags per group, but the record's order is major, minor, dominant,
             // half-diminished, unlike the dialog's. Box 51, first on screen, is flag 8; box 58 is
             // 0 + 3 = 3, box 60 is 4 + 1 = 5 and box 66 is 12 + 3 = 15.
             click(d, 51);  // dominant fundamental off
             click(d, 58);  // major, 3rd inversion
             click(d, 60);  // minor, 1st inversion
             click(d, 66);  // half-diminished, 3rd inversion
             click(d, 67);
             click(d, 68);
             click(d, 501);
             click(d, 210);
             EXPECT_FALSE(enabled(d, 211));
             EXPECT_FALSE(enabled(d, 216));
             type(d, 69, "50");
         },
         [](SettingsRecord& r) {
             r.chords4Types[8] = 0;
             r.chords4Types[3] = 1;
             r.chords4Types[5] = 1;
             r.chords4Types[15] = 1;
             r.chords4DiminishedSeventh = 0;
             r.chords4Reference = 0;
             r.chords4Quick = 0;
             r.chords4TimedTest = 0;
             r.chords4Duration = 50;
         }},
    };
    for (const Case& c : cases) {
        // The previous case's OK left this at 1, which would hide an OK that fails to set it.
        settings::settingsChanged = 0;
        const SettingsRecord before = settings::record;
        open(c.command, [&c](Hwnd dialog) {
            c.edit(dialog);
            click(dialog, c.ok);
        });
        SettingsRecord expected = before;
        c.expected(expected);
        EXPECT_EQ(settings::toBytes(settings::record), settings::toBytes(expected)) << c.what;
        // Holds for the untouched case too: OK marks the settings as changed even when no value
        // differs.
        EXPECT_EQ(settings::settingsChanged, 1) << c.what;
        // Puts the starting values back, so that the flipped boxes of one case can't alter what
        // the next one begins with.
        settings::record = before;
    }
}

TEST_F(SettingsDialogs, CancelAfterChangesStoresNothing) {
    struct Case {
        int command;
        int radioOrBox;
        int field;
        int cancel;
    };
    const Case cases[] = {
        {11, 9, 14, 16}, {12, 20, 22, 24}, {13, 30, 36, 38}, {14, 39, 48, 50}, {15, 55, 69, 71},
    };
    // Taken once for all the cases, so a value leaking from one dialog also fails the cases after
    // it.
    const settings::RecordBytes before = settings::toBytes(settings::record);
    // Commands 11, 13 and 15 leave by Escape, 12 and 14 by the button, so each dialog is tried in
    // one of the two ways.
    for (const Case& c : cases) {
        open(c.command, [&c](Hwnd dialog) {
            click(dialog, c.radioOrBox);
            type(dialog, c.field, "999");
            // Escape is the Cancel button (here every other dialog).
            if (c.command % 2 != 0)
                sim::key(dialog, platform::VK_ESCAPE);
            else
                click(dialog, c.cancel);
            // Checked while the script is still running: the dialog must be hidden as soon as it
            // is cancelled, not only after `open` returns.
            EXPECT_FALSE(platform::isWindowVisible(dialog));
        });
        EXPECT_EQ(settings::toBytes(settings::record), before) << c.command;
    }
    EXPECT_EQ(settings::settingsChanged, 0);
}

// The close box of each settings dialog does what its Cancel button does.
TEST_F(SettingsDialogs, TheCloseBoxIsCancel) {
    struct Case {
        int command;
        int radioOrBox;  // a change that Cancel must drop
    };
    const Case cases[] = {{11, 9}, {12, 20}, {13, 30}, {14, 39}, {15, 55}};
    const settings::RecordBytes before = settings::toBytes(settings::record);
    for (const Case& c : cases) {
        Hwnd shown = 0;
        open(c.command, [&c, &shown](Hwnd dialog) {
            shown = dialog;
            click(dialog, c.radioOrBox);
            sim::close(dialog);
        });
        // Proves that the script ran. With no dialog at all, the record would be unchanged and the
        // test would look passed.
        EXPECT_NE(shown, 0u);
        EXPECT_FALSE(platform::isWindow(shown)) << c.command;
        EXPECT_EQ(settings::toBytes(settings::record), before) << c.command;
    }
    EXPECT_EQ(settings::settingsChanged, 0);
}

TEST_F(SettingsDialogs, ShowTheRecordAsItIs) {
    // A reference to the live record: the values must be in place before `open`, since the dialogs
    // are expected to show them from the start.
    SettingsRecord& r = settings::record;
    r.melodicRange = 2;
    r.melodicTimedTest = 0;
    r.melodicTestDuration = 4;
    r.melodicDuration = 123;
    r.melodicQuick = 0;
    r.melodyNotes = 9;
    r.melodyScale = 1;
    r.chords4Types[0] = 0;
    r.chords4Types[12] = 1;
    open(11, [](Hwnd d) {
        EXPECT_TRUE(checked(d, 11));
        EXPECT_FALSE(checked(d, 10));
        EXPECT_FALSE(checked(d, 202));
        EXPECT_FALSE(enabled(d, 205));
        EXPECT_FALSE(enabled(d, 220));
        EXPECT_EQ(platform::getWindowText(item(d, 205)), "4");
        EXPECT_EQ(platform::getWindowText(item(d, 14)), "123");
        EXPECT_TRUE(checked(d, 13));
        EXPECT_FALSE(checked(d, 701));
        // Checking Timed Test again brings the length back.
        click(d, 202);
        EXPECT_TRUE(enabled(d, 205));
        EXPECT_TRUE(enabled(d, 220));
        // Leaves by Cancel, so the Timed Test box checked again above isn't stored.
        click(d, 16);
    });
    open(13, [](Hwnd d) {
        EXPECT_TRUE(checked(d, 34));  // "9"
        EXPECT_TRUE(checked(d, 28));
        EXPECT_TRUE(checked(d, 25));
        EXPECT_TRUE(enabled(d, 207));
        click(d, 38);
    });
    open(15, [](Hwnd d) {
        // Only flags 0 and 12 were changed above. A dialog that took the flags in record order
        // would show the cleared flag 0 at box 51 instead of box 55.
        EXPECT_TRUE(checked(d, 51));   // dominant fundamental: flag 8
        EXPECT_FALSE(checked(d, 55));  // major fundamental: flag 0
        EXPECT_TRUE(checked(d, 59));   // minor fundamental: flag 4
        EXPECT_TRUE(checked(d, 63));   // half-diminished fundamental: flag 12
        click(d, 71);
    });
}

// The stored duration counts in units of 10 ms: 150 must start a timer of 1500 ms once the
// exercise begins.
TEST_F(SettingsDialogs, StoredDurationTakesEffectAtTheNextSession) {
    open(11, [](Hwnd d) {
        type(d, 14, "150");
        click(d, 15);
    });
    sim::click(child(1024));  // "Melodic Intervals"
    sim::pump();
    bool played = false;
    // Looks through the recorded timer events for one that starts timer 1 with that length; events
    // that stop a timer are passed over.
    for (const sim::TimerEvent& e : sim::timerEvents())
        played = played || (e.id == 1 && !e.kill && e.milliseconds == 1500);
    EXPECT_TRUE(played);
}

}  // namespace
