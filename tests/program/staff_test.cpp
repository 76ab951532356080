// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The staff under the piano, booted through the real start-up: hidden the window is the classic
// one; shown, it writes each question after its answer, spelled, with a wrong answer in red.
#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "drills/key_spelling.h"
#include "exercise/item_drill.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/staff_pane.h"
#include "exercise/toolkit.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "settings/practice_options.h"
#include "settings/settings_record.h"
#include "settings/staff_settings.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using exercise::question;

// Key numbers sit 52 below MIDI note numbers: E4 is MIDI 64 and so key 12, B4 is 71 and key 19, C5
// is 72 and key 20. From E4 to C5 is 8 semitones, the minor sixth these tests ask for.
constexpr int kE4 = 12;  // keys: key 1 is F3
constexpr int kB4 = 19;
constexpr int kC5 = 20;

// Letters count from C as 0 to B as 6, and the octave number changes at C, so E4 is note(2, 4) and
// C5 is note(0, 5). The alteration is -1 for a flat and 1 for a sharp. The sign is a separate flag
// because a note can be altered by the key signature without a sign of its own.
platform::StaffNote note(int letter, int octave, int alter = 0, bool sign = false) {
    platform::StaffNote n;
    n.letter = letter;
    n.octave = octave;
    n.alter = alter;
    n.showAccidental = sign;
    return n;
}

// Derived fixtures vary the start by overriding staffKeys(), or by replacing beforeStart()
// altogether when they need a drill added instead. The helpers below hold the steps the tests
// share: ask, end, and read the last staff written.
class StaffTest : public testsupport::ProgramTest {
  protected:
    // What ZULTRA.INI's [Staff] says before the start; empty: nothing.
    virtual std::vector<std::pair<std::string, std::string>> staffKeys() const { return {}; }
    void beforeStart() override {
        // With the default empty list the loop writes nothing, so the program starts on its own
        // defaults.
        for (const auto& [key, value] : staffKeys())
            ASSERT_TRUE(platform::writePrivateProfileString("Staff", key, value, "ZULTRA.INI"));
    }
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        sessiondriver::useIntervalSettings(false);
        // The counters are global and outlive a single test, so each one is put back to its
        // initial value before a test scores anything.
        for (auto& c : score::counters)
            c = score::ScoreCounters{};
    }
    // A melodic minor sixth from E4, whatever was drawn: the notes are set before the second
    // sounds.
    void askMinorSixth() {
        // Button 1024 starts the melodic intervals. Pumping lets the session begin and draw its
        // question before the notes are replaced.
        sim::click(child(1024));
        sim::pump();
        // A fatal assertion leaves just this helper, not the test that called it. It stops the
        // helper from setting notes for a session that never began.
        ASSERT_NE(exercise::host.currentModule, nullptr);
        question.questionNotes[0] = kE4;
        question.questionNotes[1] = kC5;
        // The clock moves on after both notes are in place, so what sounds during this second is
        // the question that the tests go on to answer.
        sim::advance(1000);
    }
    // The click is followed by a pump so that the session has handled its end before the test
    // opens a dialog, starts another session or finishes.
    void end() {
        sim::click(child(shell::kEndButtonId));
        sim::pump();
    }
    // Returns a copy of the newest recorded model. With nothing recorded it gives a default model,
    // since calling back() on an empty vector is undefined; a test then fails on its comparison
    // instead.
    static platform::StaffModel lastModel() {
        return sim::staffModels().empty() ? platform::StaffModel{}
                                          : sim::staffModels().back().model;
    }
};

TEST_F(StaffTest, HiddenTheWindowIsTheClassicOneAndNothingIsWritten) {
    EXPECT_EQ(platform::getWindowRect(shell::mainWindow).height(), shell::mainLayout.mainHeight);
    EXPECT_EQ(shell::staffPane, 0u);
    const platform::Rect button = platform::getWindowRect(child(1024));
    // The buttons fill two rows at the bottom of the client area, so the first row starts two line
    // heights above its lower edge. Measuring from the bottom shows that no room was taken for a
    // staff.
    EXPECT_EQ(
        platform::screenToClient(shell::mainWindow, {button.left, button.top}).y,
        platform::getClientRect(shell::mainWindow).height() - 2 * shell::mainLayout.lineHeight);
    askMinorSixth();
    // A correct answer would make a shown staff write the question. Here the record of models has
    // to stay empty even after it.
    sessiondriver::clickKey(kC5);
    EXPECT_TRUE(sim::staffModels().empty());
    EXPECT_FALSE(exercise::staffShown());
    end();
}

class ShownStaffTest : public StaffTest {
  protected:
    // Just Show is set, so clef and size come from their defaults. The tests below therefore
    // expect a treble clef and the height for size 1.
    std::vector<std::pair<std::string, std::string>> staffKeys() const override {
        return {{"Show", "1"}};
    }
};

TEST_F(ShownStaffTest, TheWindowGrowsByTheStaffUnderThePanesAndTheButtonsMoveDown) {
    // The first argument is the size, 0 for small, 1 for medium and 2 for large. The second is
    // true for the grand staff, which has a height of its own.
    const int height = shell::staffPaneHeight(1, false);
    ASSERT_NE(shell::staffPane, 0u);
    EXPECT_EQ(platform::getWindowRect(shell::mainWindow).height(),
              shell::mainLayout.mainHeight + height);
    const platform::Rect client = platform::getClientRect(shell::mainWindow);
    // This is where the upper button row would begin without the staff: the client height less the
    // staff and less two rows. The staff has to take exactly that place, pushing the buttons down
    // by its own height.
    const int classicButtons = client.height() - height - 2 * shell::mainLayout.lineHeight;
    const platform::Point staffAt = platform::screenToClient(
        shell::mainWindow, {platform::getWindowRect(shell::staffPane).left,
                            platform::getWindowRect(shell::staffPane).top});
    EXPECT_EQ(staffAt.x, shell::mainLayout.pianoLeft);
    EXPECT_EQ(staffAt.y, classicButtons);
    EXPECT_EQ(platform::getWindowRect(shell::staffPane).height(), height);
    for (int i = 0; i < 6; ++i) {
        const platform::Rect r = platform::getWindowRect(child(1024 + i));
        const platform::Point at = platform::screenToClient(shell::mainWindow, {r.left, r.top});
        // Buttons 0 to 2 form the upper row, two line heights above the bottom, and 3 to 5 the
        // lower row, one line height above it. The index is streamed so that a failure names the
        // button.
        EXPECT_EQ(at.y, client.height() - (i < 3 ? 2 : 1) * shell::mainLayout.lineHeight) << i;
    }
    EXPECT_EQ(platform::getClassName(shell::staffPane), platform::kStaffClass);
    EXPECT_EQ(platform::staffOf(shell::staffPane).accessibleName, "Staff: empty");
}

TEST_F(ShownStaffTest, AMinorSixthAnsweredIsWrittenEToC) {
    askMinorSixth();
    sessiondriver::clickKey(kC5);
    const platform::StaffModel model = lastModel();
    EXPECT_EQ(model.clef, platform::Clef::Treble);
    EXPECT_EQ(model.keySignature, 0);
    // The size is a fatal check because the lines below index the columns. A melodic interval
    // takes one column for each note, while a chord is stacked in a single one.
    ASSERT_EQ(model.columns.size(), 2u);
    EXPECT_EQ(model.columns[0].notes, (std::vector<platform::StaffNote>{note(2, 4)}));
    EXPECT_EQ(model.columns[1].notes, (std::vector<platform::StaffNote>{note(0, 5)}));
    for (const platform::StaffColumn& c : model.columns) {
        EXPECT_EQ(c.color, platform::kBlack);
        EXPECT_EQ(c.shape, platform::NoteShape::Whole);
        EXPECT_EQ(c.caption, "");
    }
    EXPECT_EQ(model.accessibleName, "Staff: E4, C5");
    // The recorded model and the one the pane now holds must agree, which ties what was written to
    // what the window shows.
    EXPECT_EQ(platform::staffOf(shell::staffPane), model);
    end();
}

TEST_F(ShownStaffTest, AWrongAnswerNotRetriedStandsBesideTheQuestionInRed) {
    askMinorSixth();
    // The reply is queued before the key is clicked, because the box about the wrong answer opens
    // while the click is being handled. No declines the retry, so question and answer are written
    // at once.
    sim::answerMessageBox(platform::IDNO);
    sessiondriver::clickKey(kB4);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    const platform::StaffModel model = lastModel();
    // Two columns for the question are followed by two for the answer. The answer repeats the
    // given E4 and puts the pressed B4 in place of C5, so that it reads as a whole interval.
    ASSERT_EQ(model.columns.size(), 4u);
    EXPECT_EQ(model.columns[0].notes, (std::vector<platform::StaffNote>{note(2, 4)}));
    EXPECT_EQ(model.columns[1].notes, (std::vector<platform::StaffNote>{note(0, 5)}));
    EXPECT_EQ(model.columns[2].notes, (std::vector<platform::StaffNote>{note(2, 4)}));
    EXPECT_EQ(model.columns[3].notes, (std::vector<platform::StaffNote>{note(6, 4)}));
    EXPECT_EQ(model.columns[0].color, platform::kBlack);
    EXPECT_EQ(model.columns[1].color, platform::kBlack);
    EXPECT_EQ(model.columns[2].color, exercise::kStaffAnswerColor);
    EXPECT_EQ(model.columns[3].color, exercise::kStaffAnswerColor);
    // The caption stands over the first answer column and is not repeated on the second. In the
    // accessible name the same words separate the two groups.
    EXPECT_EQ(model.columns[2].caption, "your answer");
    EXPECT_EQ(model.columns[3].caption, "");
    EXPECT_EQ(model.accessibleName, "Staff: E4, C5; your answer: E4, B4");
    end();
}

TEST_F(ShownStaffTest, ARetriedWrongAnswerShowsNothingUntilTheQuestionIsAnswered) {
    askMinorSixth();
    // Comparing the count of models, not the last one, also catches a staff that was written again
    // with the same content.
    const std::size_t before = sim::staffModels().size();
    sim::answerMessageBox(platform::IDYES);
    sessiondriver::clickKey(kB4);
    EXPECT_EQ(sim::staffModels().size(), before);  // the retry gives nothing away
    sim::advance(1000);
    sessiondriver::clickKey(kC5);
    // The last key was right, yet the wrong B4 of the first try is still shown. The answer given
    // before the retry is kept until the question is settled.
    EXPECT_EQ(lastModel().accessibleName, "Staff: E4, C5; your answer: E4, B4");
    end();
}

// What a session wrote goes with it: the next session, and a clef chosen between, start empty
// on the clef now chosen.
TEST_F(ShownStaffTest, ANewSessionAndANewClefStartOnAnEmptyStaff) {
    askMinorSixth();
    sessiondriver::clickKey(kC5);
    // The staff must hold something here, or finding it empty later would prove nothing.
    ASSERT_EQ(lastModel().columns.size(), 2u);
    end();
    // The handler is set before the menu is chosen, as it has to be in place when the dialog
    // opens. It picks the grand staff and confirms.
    sim::onDialog([](platform::Hwnd dialog) {
        sim::click(platform::getDlgItem(dialog, resources::IDC_STAFF_GRAND));
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_STAFF));
    sim::pump();
    // The pane takes the new clef as soon as the dialog is confirmed, with no session running, and
    // drops the two columns of the session before.
    EXPECT_EQ(platform::staffOf(shell::staffPane).clef, platform::Clef::Grand);
    EXPECT_TRUE(platform::staffOf(shell::staffPane).columns.empty());
    askMinorSixth();
    // The new question has been asked but not answered. Without Show Question it must not appear
    // yet, so the staff is still empty on the grand clef.
    EXPECT_TRUE(platform::staffOf(shell::staffPane).columns.empty());
    EXPECT_EQ(platform::staffOf(shell::staffPane).accessibleName, "Staff: empty");
    end();
}

class QuestionFirstTest : public StaffTest {
  protected:
    std::vector<std::pair<std::string, std::string>> staffKeys() const override {
        // Bass and large differ from the defaults, so this start also shows that both values are
        // read from the file.
        return {{"Show", "1"}, {"Show Question", "1"}, {"Clef", "bass"}, {"Size", "large"}};
    }
};

TEST_F(QuestionFirstTest, TheQuestionIsWrittenBeforeItPlays) {
    EXPECT_EQ(platform::getWindowRect(shell::staffPane).height(), shell::staffPaneHeight(2, false));
    // Counting first lets the test demand exactly one new model for the click, written before the
    // clock is advanced.
    const std::size_t before = sim::staffModels().size();
    sim::click(child(1024));
    sim::pump();
    ASSERT_EQ(sim::staffModels().size(), before + 1);
    const platform::StaffModel model = lastModel();
    EXPECT_EQ(model.clef, platform::Clef::Bass);
    ASSERT_EQ(model.columns.size(), 2u);
    // The drawn notes are read, not set: the staff is already written when the pump returns, so
    // changing them now would no longer affect it.
    const int asked[2] = {question.questionNotes[0], question.questionNotes[1]};
    for (int i = 0; i < 2; ++i) {
        const platform::StaffNote& n = model.columns[static_cast<std::size_t>(i)].notes.at(0);
        const int natural[7] = {0, 2, 4, 5, 7, 9, 11};
        // Turns a written note back into its MIDI number, so that the check holds for whatever was
        // drawn and however it is spelled. D♭4 is letter 1, octave 4, alteration -1: 12 * 5 + 2 -
        // 1 = 61, which is key 9 plus the offset 52.
        EXPECT_EQ(12 * (n.octave + 1) + natural[n.letter] + n.alter,
                  asked[i] + exercise::kMidiNoteOffset);
    }
    end();
}

TEST_F(StaffTest, SettingsStaffKeepsItsChoicesUnderFixedNamesAndShowsTheStaff) {
    sim::onDialog([](platform::Hwnd dialog) {
        // These four checks pin the defaults the dialog opens with: the staff off for the classic
        // exercises, on for drill files, treble clef and medium size. The clicks after them change
        // all but the drill file choice.
        EXPECT_EQ(platform::isDlgButtonChecked(dialog, resources::IDC_STAFF_SHOW_CLASSIC), 0);
        EXPECT_NE(platform::isDlgButtonChecked(dialog, resources::IDC_STAFF_SHOW_FILES), 0);
        EXPECT_NE(platform::isDlgButtonChecked(dialog, resources::IDC_STAFF_TREBLE), 0);
        EXPECT_NE(platform::isDlgButtonChecked(dialog, resources::IDC_STAFF_MEDIUM), 0);
        sim::click(platform::getDlgItem(dialog, resources::IDC_STAFF_SHOW_CLASSIC));
        sim::click(platform::getDlgItem(dialog, resources::IDC_STAFF_SHOW_QUESTION));
        sim::click(platform::getDlgItem(dialog, resources::IDC_STAFF_GRAND));
        sim::click(platform::getDlgItem(dialog, resources::IDC_STAFF_SMALL));
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_STAFF));
    sim::pump();
    EXPECT_TRUE(sim::errors().empty());
    const auto read = [](const char* key) {
        // The fallback is an empty string, so a key that was not written fails its comparison
        // below.
        return platform::getPrivateProfileString("Staff", key, "", 32, "ZULTRA.INI");
    };
    EXPECT_EQ(read("Show"), "1");
    // This choice was left as it was and is still stored, so confirming writes the unchanged
    // settings too.
    EXPECT_EQ(read("Show Drill Files"), "1");
    EXPECT_EQ(read("Show Question"), "1");
    EXPECT_EQ(read("Clef"), "grand");
    EXPECT_EQ(read("Size"), "small");
    ASSERT_TRUE(exercise::staffShown());
    // Small is size 0, and the grand staff sets the second argument.
    const int height = shell::staffPaneHeight(0, true);
    EXPECT_EQ(platform::getWindowRect(shell::mainWindow).height(),
              shell::mainLayout.mainHeight + height);
    // On the 480-pixel screen the taller window moves up to stay on it.
    EXPECT_LE(platform::getWindowRect(shell::mainWindow).bottom, 480);

    // Turned off again, the window is the classic one.
    sim::onDialog([](platform::Hwnd dialog) {
        // The box was ticked by the first visit, so the same click now clears it.
        sim::click(platform::getDlgItem(dialog, resources::IDC_STAFF_SHOW_CLASSIC));
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_STAFF));
    sim::pump();
    EXPECT_FALSE(exercise::staffShown());
    EXPECT_FALSE(platform::isWindowVisible(shell::staffPane));
    EXPECT_EQ(platform::getWindowRect(shell::mainWindow).height(), shell::mainLayout.mainHeight);
    const platform::Rect r = platform::getWindowRect(child(1024));
    EXPECT_EQ(
        platform::screenToClient(shell::mainWindow, {r.left, r.top}).y,
        platform::getClientRect(shell::mainWindow).height() - 2 * shell::mainLayout.lineHeight);
}

TEST_F(StaffTest, CancelChangesNothing) {
    sim::onDialog([](platform::Hwnd dialog) {
        sim::click(platform::getDlgItem(dialog, resources::IDC_STAFF_SHOW_CLASSIC));
        sim::click(platform::getDlgItem(dialog, resources::IDC_CANCEL));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_STAFF));
    sim::pump();
    // The fallback "none" comes back when the key is absent. Cancelling must therefore leave the
    // file without the key, not store the old value in it.
    EXPECT_EQ(platform::getPrivateProfileString("Staff", "Show", "none", 32, "ZULTRA.INI"), "none");
    EXPECT_FALSE(exercise::staffShown());
}

// Play My Answer names the notes as the staff spells them: in a melody in D♭ major, G♭ and F.
TEST_F(StaffTest, PlayMyAnswerNamesTheNotesAsTheStaffSpellsThem) {
    settings::SettingsRecord& r = settings::record;
    r.melodyRange = 0;
    r.melodyScale = 1;
    r.melodyNotes = 4;
    r.melodyReference = 1;
    r.melodyTimedTest = 0;
    // Index 2 is the melody's place, the same as its button's offset from 1024 below.
    settings::practiceOptions.playAnswer[2] = 1;
    sim::click(child(1024 + 2));
    sim::pump();
    ASSERT_NE(exercise::host.currentModule, nullptr);
    const std::int16_t melody[4] = {9, 13, 16, 14};  // D♭4 F4 A♭4 G♭4
    for (int i = 0; i < 4; ++i)
        question.questionNotes[i] = melody[i];
    // Two boxes follow the wrong key, and their replies are queued in that order: No to the retry,
    // then OK to the box that names the notes.
    sim::answerMessageBox(platform::IDNO);
    sim::answerMessageBox(platform::IDOK);
    const std::size_t boxes = sim::messageBoxes().size();
    // The first note of the melody is given, so the key due is the second, 13 for F4. Key 14 is
    // MIDI 66, which outside this key could as well be called F♯; the text must use the flat.
    sessiondriver::clickKey(14);  // G♭ where F was due
    sim::pump();
    // The boxes are counted from before the click, so the text that names the notes is the second
    // new one.
    ASSERT_EQ(sim::messageBoxes().size(), boxes + 2);
    EXPECT_EQ(sim::messageBoxes()[boxes + 1].text, "You answered G♭; it was F.");
    end();
}

// A drill of a file: the staff shows for it without being asked, and a chord is written by its
// kind.
class FileDrillStaffTest : public StaffTest {
  protected:
    // This replaces the base version, so no [Staff] key is written and the staff begins hidden.
    // The drill is added before the start, and the test then finds it in the menu by its index.
    void beforeStart() override {
        drills::DrillFile f;
        f.id = "staff-chords";
        f.name.en = "Staff chords";
        f.group.en = "Tests";
        f.playing = drills::Playing::Harmonic;
        f.lowestRoot = 53;
        f.highestRoot = 60;
        for (const auto& [key, notes] : std::vector<std::pair<std::string, std::vector<int>>>{
                 {"maj", {0, 4, 7}}, {"sus4", {0, 5, 7}}}) {
            drills::DrillItem i;
            // Notes are semitones above the root: 0, 4, 7 for the major chord and 0, 5, 7 for the
            // suspended fourth. They differ in the middle note alone.
            i.key = key;
            i.label.en = key;
            i.notes = notes;
            f.items.push_back(i);
        }
        drills::addDrill(f);
        // The boxes, which the test answers, rather than the line in the window.
        ASSERT_TRUE(platform::writePrivateProfileString("Drill staff-chords", "Feedback In Window",
                                                        "0", "ZULTRA.INI"));
    }
};

TEST_F(FileDrillStaffTest, ShowsWithoutBeingAskedAndWritesTheChordByItsKind) {
    EXPECT_FALSE(exercise::staffShown());  // a fresh start is the classic window
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow,
                                resources::IDM_DRILL_FIRST + drills::drillIndex("staff-chords")));
    sim::pump();
    ASSERT_NE(exercise::host.currentModule, nullptr);
    EXPECT_TRUE(exercise::staffShown());
    EXPECT_EQ(platform::getWindowRect(shell::mainWindow).height(),
              shell::mainLayout.mainHeight + shell::staffPaneHeight(1, false));
    // On F♯4 whatever root was drawn: a major chord there is G♭–B♭–D♭ (F♯–A♯–C♯ is as many
    // sharps, farther from C), a fourth suspended F♯–B–C♯.
    const bool major =
        exercise::itemDrill.file->items[static_cast<std::size_t>(exercise::itemDrill.asked)].key ==
        "maj";
    const int fSharp4 = 66 - exercise::kMidiNoteOffset;
    question.questionNotes[0] = static_cast<std::int16_t>(fSharp4);
    // The root is key 14, MIDI 66. The middle note is 70 for the major chord and 71 for the
    // suspended one, and the fifth is 73 in both.
    question.questionNotes[1] = static_cast<std::int16_t>(fSharp4 + (major ? 4 : 5));
    question.questionNotes[2] = static_cast<std::int16_t>(fSharp4 + 7);
    const int place = exercise::itemDrill.asked;  // both items are asked, in the file's order
    sim::click(platform::getDlgItem(shell::quickBox, resources::IDC_QUICK_ITEM_FIRST + place));
    sim::pump();
    const platform::StaffModel model = lastModel();
    ASSERT_EQ(model.columns.size(), 1u);
    // There is no key signature here, so each altered note carries its own sign, and the B natural
    // of the suspended chord has none. MIDI 73 is written D♭5 or C♯5 depending on the chord.
    const std::vector<platform::StaffNote> expected =
        major ? std::vector<platform::StaffNote>{note(4, 4, -1, true), note(6, 4, -1, true),
                                                 note(1, 5, -1, true)}
              : std::vector<platform::StaffNote>{note(3, 4, 1, true), note(6, 4),
                                                 note(0, 5, 1, true)};
    EXPECT_EQ(model.columns[0].notes, expected);
    EXPECT_EQ(model.accessibleName, major ? "Staff: G♭4, B♭4, D♭5" : "Staff: F♯4, B4, C♯5");
    end();
}

// A drill in a key: the note is written as the key spells it, under its signature.
class KeyDrillStaffTest : public StaffTest {
  protected:
    void beforeStart() override {
        drills::DrillFile f;
        f.id = "staff-degrees";
        f.name.en = "Staff degrees";
        f.group.en = "Tests";
        f.engine = drills::Engine::Key;
        f.keyChoice = drills::KeyChoice::AnyPerQuestion;
        f.keyTonics = {1};  // D♭ major, five flats
        for (const char* degree : {"4", "7"}) {
            drills::DrillItem i;
            i.key = degree;
            i.label.en = degree;
            // In D♭ major the fourth degree lies 5 semitones above the tonic and the seventh 11,
            // which gives G♭ and C.
            i.notes = {drills::semitonesOfDegree(degree)};
            f.items.push_back(i);
        }
        drills::addDrill(f);
        ASSERT_TRUE(platform::writePrivateProfileString("Drill staff-degrees", "Feedback In Window",
                                                        "0", "ZULTRA.INI"));
    }
};

TEST_F(KeyDrillStaffTest, TheNoteIsWrittenAsItsKeySpellsIt) {
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow,
                                resources::IDM_DRILL_FIRST + drills::drillIndex("staff-degrees")));
    sim::pump();
    ASSERT_NE(exercise::host.currentModule, nullptr);
    sim::advance(5000);
    // One of the two degrees was drawn. MIDI 66 is G♭4, the fourth; otherwise it is the seventh,
    // C5.
    const bool fourth = question.questionNotes[0] + exercise::kMidiNoteOffset == 66;
    // Clicking the question's own key answers correctly whichever degree was drawn.
    sessiondriver::clickKey(question.questionNotes[0]);
    sim::pump();
    const platform::StaffModel model = lastModel();
    // Flats count as negative, so D♭ major's five flats are -5.
    EXPECT_EQ(model.keySignature, -5);
    ASSERT_EQ(model.columns.size(), 1u);
    // G♭ as the signature says it, without a sign; C with none to say.
    EXPECT_EQ(model.columns[0].notes,
              (std::vector<platform::StaffNote>{fourth ? note(4, 4, -1) : note(0, 5)}));
    // The accessible name spells out the flat although the staff draws no sign beside the note,
    // since a listener does not see the signature.
    EXPECT_EQ(model.accessibleName, fourth ? "Staff: G♭4" : "Staff: C5");
    end();
}

}  // namespace
