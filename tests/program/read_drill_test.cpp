// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reading drill booted through the real start-up: the staff asks, spelled, before anything
// sounds, even with the staff turned off for the other drills; the exact notes answer it and
// only then it sounds; a wrong answer stands beside it in red; timed, the session tells its notes
// per minute, which the history keeps and Progress shows.
#include <algorithm>
#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "exercise/item_drill.h"
#include "exercise/read_drill.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/staff_pane.h"
#include "exercise/toolkit.h"
#include "history/progress_window.h"
#include "history/recorder.h"
#include "platform/practice_history.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using exercise::question;

// Runs sessions of a small reading drill and checks what the staff shows, which notes are sent,
// and what the settings and the history keep. The base fixture registers the drill and replaces
// the clock before the program boots; derived fixtures vary its items, its minutes or a setting
// through virtual methods. A test starts the drill from the menu, answers by key or MIDI input,
// and reads the staff model, the sent messages and the drill's state. Questions hold piano key
// numbers, and kMidiNoteOffset turns these into the MIDI notes that the staff and the sent
// messages are compared with.
std::int64_t clockBase = 0;

// The pitch a staff note is written for.
int pitchOf(const platform::StaffNote& n) {
    const int natural[7] = {0, 2, 4, 5, 7, 9, 11};
    // Letters count from C as 0, and alter adds or takes semitones: F3 is 12 * 4 + 5 = 53, and B
    // flat 4 is 12 * 5 + 11 - 1 = 70.
    return 12 * (n.octave + 1) + natural[n.letter] + n.alter;
}

// True for the white keys: 53 % 12 is 5, an F, and passes; 54 % 12 is 6 and does not.
bool natural(int midi) {
    const int pc = midi % 12;
    return pc != 1 && pc != 3 && pc != 6 && pc != 8 && pc != 10;
}

// SetUp reaches items() and timedMinutes() through beforeStart(), after construction is complete,
// so a derived fixture's overrides take effect.
class ReadDrillTest : public testsupport::ProgramTest {
  protected:
    // The drill's items: semitones above the lowest note.
    virtual std::vector<std::vector<int>> items() const { return {{0}}; }
    virtual int timedMinutes() const { return 0; }
    // Runs ahead of the start-up, so the program boots with the drill, the staff setting and the
    // clock in place.
    void beforeStart() override {
        drills::DrillFile f;
        f.id = "read-test";
        f.name.en = "Read test";
        f.group.en = "Reading";
        f.engine = drills::Engine::Read;
        f.readClef = drills::ReadClef::Bass;
        // MIDI notes, both ends included: F3 to E4, as the settings dialog shows them.
        f.readLowest = 53;
        f.readHighest = 64;
        f.readTimedMinutes = timedMinutes();
        f.chordLength = 100;
        int n = 0;
        for (const std::vector<int>& notes : items()) {
            drills::DrillItem i;
            // The running number keeps the keys apart: item0, item1 and so on.
            i.key = "item" + std::to_string(n++);
            i.label.en = i.key;
            i.notes = notes;
            f.items.push_back(i);
        }
        ASSERT_TRUE(drills::addDrill(f));
        // The staff is off for the drills of files; it shows for reading all the same.
        ASSERT_TRUE(
            platform::writePrivateProfileString("Staff", "Show Drill Files", "0", "ZULTRA.INI"));
        clockBase = 1'780'000'000;
        // History times follow simulated time: sim::advance(3000) moves this clock on by 3 seconds
        // however long the test really takes. The function captures nothing, so the base it adds
        // to stands outside the class.
        history::wallClock = [] {
            return clockBase + static_cast<std::int64_t>(sim::now() / 1000);
        };
    }
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        // Counts start from zero, so that a test can expect exactly one hit after one right
        // answer.
        for (auto& c : score::counters)
            c = score::ScoreCounters{};
    }
    void TearDown() override {
        ProgramTest::TearDown();
        // The drill table is no member of the fixture; without this the next test would add
        // "read-test" to a table that still has it.
        drills::resetDrills();
    }
    void start() {
        // Cleared ahead of the menu command, so notesSounded() covers the session from its very
        // start, including a note sent too early.
        sim::clearSentMidi();
        // A drill's menu id is the first drill id plus its index in the table.
        ASSERT_TRUE(sim::chooseMenu(shell::mainWindow,
                                    resources::IDM_DRILL_FIRST + drills::drillIndex("read-test")));
        sim::pump();
        ASSERT_TRUE(exercise::readDrillRunning());
    }
    void end() {
        sim::click(child(shell::kEndButtonId));
        sim::pump();
    }
    // Returns the model by value: after another answer it must be fetched again.
    static platform::StaffModel model() { return platform::staffOf(shell::staffPane); }
    static std::vector<int> asked() {
        std::vector<int> keys;
        // Reads as many entries as the current question has notes. These are key numbers, not MIDI
        // notes.
        for (int i = 0; i < exercise::itemDrill.noteCount; ++i)
            keys.push_back(question.questionNotes[i]);
        return keys;
    }
    // The Note-Ons sent since the last clear.
    static std::vector<int> notesSounded() {
        std::vector<int> notes;
        // A message holds the status in its low byte, then the note, then the velocity: 0x5A3590
        // is note 53 at velocity 90. The channel is masked off, and velocity 0 is skipped because
        // in MIDI it means Note-Off.
        for (const sim::SentMidi& s : sim::sentMidi())
            if ((s.message & 0xF0u) == 0x90u && ((s.message >> 16) & 0x7Fu) != 0)
                notes.push_back(static_cast<int>((s.message >> 8) & 0x7Fu));
        return notes;
    }
};

TEST_F(ReadDrillTest, TheStaffAsksTheNoteSpelledBeforeAnythingSoundsAndThePlayedNoteSoundsIt) {
    start();
    ASSERT_TRUE(exercise::staffShown());
    // The staff pane adds its height to the main window; the false stands for a single staff,
    // where the grand staff further down passes true.
    EXPECT_EQ(platform::getWindowRect(shell::mainWindow).height(),
              shell::mainLayout.mainHeight + shell::staffPaneHeight(1, false));
    const std::vector<int> keys = asked();
    ASSERT_EQ(keys.size(), 1u);
    const int midi = keys[0] + exercise::kMidiNoteOffset;
    // Within the bass clef's range, a natural: accidentals are off.
    EXPECT_GE(midi, 53);
    EXPECT_LE(midi, 64);
    EXPECT_TRUE(natural(midi)) << midi;
    const platform::StaffModel m = model();
    EXPECT_EQ(m.clef, platform::Clef::Bass);
    ASSERT_EQ(m.columns.size(), 1u);
    ASSERT_EQ(m.columns[0].notes.size(), 1u);
    EXPECT_EQ(pitchOf(m.columns[0].notes[0]), midi);
    EXPECT_EQ(m.columns[0].notes[0].alter, 0);
    // A search from position 0 that must also match there: the name has to begin with "Staff: ".
    EXPECT_EQ(m.accessibleName.rfind("Staff: ", 0), 0u);
    sim::advance(3000);
    EXPECT_TRUE(notesSounded().empty());  // read, not heard
    // Time alone does not move the drill on; it waits for an answer.
    EXPECT_EQ(exercise::itemDrill.state, exercise::STATE_WAITING);

    // clickKey() takes the key number, while the note sent is compared as MIDI.
    sessiondriver::clickKey(keys[0]);
    EXPECT_EQ(notesSounded(), std::vector<int>{midi});
    EXPECT_EQ(score::counters[static_cast<std::size_t>(drills::drillIndex("read-test"))].hits, 1);
    EXPECT_EQ(exercise::itemDrill.state, exercise::STATE_PAUSE);
    sim::advance(1000);
    EXPECT_NE(asked(), std::vector<int>{});  // the next note is on the staff
    end();
}

TEST_F(ReadDrillTest, AWrongNoteStandsBesideTheAskedOneInRedAtOnce) {
    start();
    const int key = asked()[0];
    // Two semitones up, or down where that would pass the last key, so the wrong answer differs
    // from the asked note and is still a key.
    const int wrong = key + 2 <= exercise::kKeyCount ? key + 2 : key - 2;
    sessiondriver::clickKey(wrong);
    EXPECT_TRUE(notesSounded().empty());
    platform::StaffModel m = model();
    ASSERT_EQ(m.columns.size(), 2u);
    EXPECT_EQ(m.columns[0].color, platform::kBlack);
    // Compared by pitch, so the check holds however the note is spelled.
    EXPECT_EQ(pitchOf(m.columns[0].notes.at(0)), key + exercise::kMidiNoteOffset);
    EXPECT_EQ(m.columns[1].color, exercise::kStaffAnswerColor);
    EXPECT_EQ(m.columns[1].caption, "your answer");
    EXPECT_EQ(pitchOf(m.columns[1].notes.at(0)), wrong + exercise::kMidiNoteOffset);
    EXPECT_NE(m.accessibleName.find("; your answer: "), std::string::npos) << m.accessibleName;
    // Space tries again; the right note then sounds it, the wrong answer still beside it.
    sim::key(shell::mainWindow, platform::VK_SPACE);
    sim::pump();
    sessiondriver::clickKey(key);
    // Exactly one note since the start: the wrong key added none.
    EXPECT_EQ(notesSounded(), std::vector<int>{key + exercise::kMidiNoteOffset});
    m = model();
    ASSERT_EQ(m.columns.size(), 2u);
    EXPECT_EQ(m.columns[1].color, exercise::kStaffAnswerColor);
    // If nothing were being recorded, the row count below would say nothing about the drill.
    ASSERT_TRUE(history::recording());
    end();
    std::vector<platform::AnswerRow> rows;
    ASSERT_TRUE(platform::historyRead(rows, 0));
    // Two keys were pressed for the one question, yet it gives one row, and the right second
    // answer does not make it right at first try.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].drillId, "read-test");
    EXPECT_FALSE(rows[0].firstTryRight);
}

TEST_F(ReadDrillTest, ItsSettingsKeepClefRangeAccidentalsKeysAndMinutesUnderFixedNames) {
    const int drill = drills::drillIndex("read-test");
    // A range off the piano is refused and the dialog stays; then a good one is kept.
    sim::onDialog([](platform::Hwnd dialog) {
        EXPECT_NE(platform::isDlgButtonChecked(dialog, resources::IDC_READ_BASS), 0);
        EXPECT_EQ(platform::getDlgItemText(dialog, resources::IDC_READ_LOWEST, 8), "F3");
        EXPECT_EQ(platform::getDlgItemText(dialog, resources::IDC_READ_HIGHEST, 8), "E4");
        EXPECT_EQ(platform::getDlgItemText(dialog, resources::IDC_READ_TIMED, 8), "0");
        sim::click(platform::getDlgItem(dialog, resources::IDC_READ_BOTH));
        sim::click(platform::getDlgItem(dialog, resources::IDC_READ_ACCIDENTALS));
        sim::click(platform::getDlgItem(dialog, resources::IDC_READ_KEY_SIGNATURES));
        // C2 lies below F3, the lowest note the refusal names.
        sim::typeText(platform::getDlgItem(dialog, resources::IDC_READ_LOWEST), "C2");
        sim::typeText(platform::getDlgItem(dialog, resources::IDC_READ_TIMED), "5");
        // Queued before OK is clicked, because that click raises the message box.
        sim::answerMessageBox(platform::IDOK);
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
        EXPECT_TRUE(platform::isWindow(dialog));
        // Only the range is typed again; the clef, the two ticks and the minutes set before the
        // refusal stay in the dialog and are saved with it.
        sim::typeText(platform::getDlgItem(dialog, resources::IDC_READ_LOWEST), "G3");
        sim::typeText(platform::getDlgItem(dialog, resources::IDC_READ_HIGHEST), "Bb4");
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_SETTINGS_FIRST + drill));
    sim::pump();
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_NE(sim::messageBoxes()[0].text.find("from F3 to F5"), std::string::npos);
    auto ini = [](const char* key) {
        // The default "(none)" tells a key that was never written from one written empty.
        return platform::getPrivateProfileString("Drill read-test", key, "(none)", 64,
                                                 "ZULTRA.INI");
    };
    EXPECT_EQ(ini("Clef"), "both");
    EXPECT_EQ(ini("Lowest"), "G3");
    // Typed as Bb4 and kept under the sharp name of the same pitch, 70.
    EXPECT_EQ(ini("Highest"), "A#4");
    EXPECT_EQ(ini("Accidentals"), "1");
    EXPECT_EQ(ini("Key Signatures"), "1");
    EXPECT_EQ(ini("Timed Minutes"), "5");
    // The next session writes on the grand staff, in a drawn key, within the new range.
    start();
    EXPECT_EQ(model().clef, platform::Clef::Grand);
    EXPECT_EQ(platform::getWindowRect(shell::staffPane).height(), shell::staffPaneHeight(1, true));
    const int midi = asked().at(0) + exercise::kMidiNoteOffset;
    // 55 is G3 and 70 is B flat 4, the two ends just saved.
    EXPECT_GE(midi, 55);
    EXPECT_LE(midi, 70);
    EXPECT_EQ(model().keySignature, exercise::readQuestion().signature);
    end();
}

class ReadInBoxesTest : public ReadDrillTest {
  protected:
    // The base version comes first, since it registers the drill whose setting is written here;
    // both are done before the program starts.
    void beforeStart() override {
        ReadDrillTest::beforeStart();
        ASSERT_TRUE(platform::writePrivateProfileString("Drill read-test", "Feedback In Window",
                                                        "0", "ZULTRA.INI"));
    }
};

TEST_F(ReadInBoxesTest, NoToTheRetrySoundsTheAnswerAndTheDrillGoesOn) {
    start();
    const int key = asked()[0];
    // The box comes up inside clickKey(), so its answer has to be waiting already.
    sim::answerMessageBox(platform::IDNO);
    sessiondriver::clickKey(key + 2 <= exercise::kKeyCount ? key + 2 : key - 2);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    // The asked note sounds, not the key that was pressed.
    EXPECT_EQ(notesSounded(), std::vector<int>{key + exercise::kMidiNoteOffset});
    EXPECT_EQ(model().columns.size(), 2u);
    const std::size_t rows = sim::staffModels().size();
    sim::advance(3000);
    EXPECT_EQ(exercise::itemDrill.state, exercise::STATE_WAITING);  // the next note, read
    // A growing count proves that the staff was set again, even if the next question should ask
    // the same note.
    EXPECT_GT(sim::staffModels().size(), rows);
    // The wrong answer's column goes with the question it belonged to.
    EXPECT_EQ(model().columns.size(), 1u);
    end();
}

class ReadChordTest : public ReadDrillTest {
  protected:
    // One item of three notes, 4 and 7 semitones above the lowest: a major chord.
    std::vector<std::vector<int>> items() const override { return {{0, 4, 7}}; }
};

TEST_F(ReadChordTest, AChordIsRightWhenAllItsNotesAreHeldFromTheMidiKeyboardInAnyOrder) {
    start();
    const std::vector<int> keys = asked();
    ASSERT_EQ(keys.size(), 3u);
    // A major chord of naturals between F3 and E4 on the bass staff: F3–A3–C4 alone.
    EXPECT_EQ(keys[0] + exercise::kMidiNoteOffset, 53);
    const platform::StaffModel m = model();
    ASSERT_EQ(m.columns.size(), 1u);
    EXPECT_EQ(m.accessibleName, "Staff: F3, A3, C4");
    // The top note goes in first, then the lowest, which leaves the middle one out. No Note-Off is
    // sent, so both stay held.
    for (int i : {2, 0}) {
        sim::receiveMidi(0, 0x90u |
                                (static_cast<std::uint32_t>(keys[static_cast<std::size_t>(i)] +
                                                            exercise::kMidiNoteOffset)
                                 << 8) |
                                (90u << 16));
        sim::pump();
    }
    EXPECT_TRUE(notesSounded().empty());  // two of three: not yet
    EXPECT_EQ(exercise::itemDrill.state, exercise::STATE_WAITING);
    // 57 is A3, the missing middle note, 4 semitones above F3.
    sim::receiveMidi(0, 0x90u | (57u << 8) | (90u << 16));
    sim::pump();
    // Sounded from the lowest up, although the keys came in as 60, 53, 57.
    EXPECT_EQ(notesSounded(), (std::vector<int>{53, 57, 60}));
    EXPECT_EQ(exercise::itemDrill.state, exercise::STATE_PAUSE);
    end();
}

class TimedReadTest : public ReadDrillTest {
  protected:
    int timedMinutes() const override { return 1; }
};

TEST_F(TimedReadTest, TheSessionEndsAfterItsMinuteAndProgressShowsItsNotesPerMinute) {
    start();
    // A note read every two seconds, each followed by the second of its sound.
    int read = 0;
    // Queued before the loop, because the closing message comes up while simulated time advances.
    sim::answerMessageBox(platform::IDOK);
    // The cap of 100 ends the loop if the session never does, so the test fails instead of
    // hanging.
    while (exercise::readDrillRunning() && read < 100) {
        sim::advance(2000);
        // Asked afresh on each turn, since every right answer brings a new question.
        sessiondriver::clickKey(asked()[0]);
        ++read;
        sim::advance(1000);
    }
    ASSERT_FALSE(exercise::readDrillRunning());
    // Each turn takes 2 + 1 = 3 seconds, and 60 / 3 = 20: the twentieth note is read at 59 seconds
    // and its sound ends on the minute.
    EXPECT_EQ(read, 20);
    ASSERT_FALSE(sim::messageBoxes().empty());
    EXPECT_EQ(sim::messageBoxes().back().text,
              "Time is up: 20 notes read in 1 min, 20 notes per minute.");

    std::vector<platform::AnswerRow> rows;
    ASSERT_TRUE(platform::historyRead(rows, 0));
    // One row for each note read.
    EXPECT_EQ(rows.size(), 20u);
    // Noted before the window opens, because the text looked for is painted by the opening itself.
    const std::size_t from = sim::texts().size();
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_PROGRESS));
    sim::pump();
    ASSERT_NE(history::progress.window, 0u);
    // Nothing is selected here; the fresh history has answers for this drill alone, so the window
    // opens on it.
    EXPECT_EQ(history::progress.drillId, "read-test");
    std::vector<std::string> painted;
    for (std::size_t i = from; i < sim::texts().size(); ++i)
        if (sim::texts()[i].hwnd == history::progress.window)
            painted.push_back(sim::texts()[i].text);
    // With a single session, the last and the best are the same 20.
    EXPECT_NE(std::find(painted.begin(), painted.end(),
                        "Notes per minute: 20 in the last session, 20 at best"),
              painted.end());
}

}  // namespace
