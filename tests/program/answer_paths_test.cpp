// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the practice history keeps of a question, by the way it was answered, for every kind of
// drill: the keys and hits of its row are what the score counted, so that Progress shows the
// score window's numbers.
#include <cstdlib>
#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "exercise/chords.h"
#include "exercise/item_drill.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "platform/practice_history.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using exercise::question;

// Plays one question of a drill in the running program by a chosen way of answering, ends the
// session and compares the stored history row with both an expected result and the live score
// counters. The fixture adds three file drills, fixes the settings and zeroes the counters; the
// parameter table then pairs drills with paths. The helpers read the current question to find the
// right or wrong key or button, so they work only once drill is set and the question is up. A last
// test plays four chords in a row and computes the score from their rows.
enum class Path {
    PianoRight,          // the notes on the piano
    PianoWrongYesRight,  // a wrong key, retried, then the notes
    PianoWrongNo,        // a wrong key not retried (the note due is shown), then the others
    QuickRight,          // the quick answer box's right button
    QuickWrongYesRight,  // a wrong button, retried, then the right one
    QuickWrongNo,        // a wrong button not retried
    Midi,                // the notes from a MIDI keyboard
};

// What one run must leave in the history. For example, {"three-note-chords", PianoWrongNo, 3, 2,
// 0} means three notes counted, one of them missed, and no retry.
struct PathCase {
    const char* drill;  // the drill's id
    Path path;
    int keys;
    int hits;
    int retries;
};
// GoogleTest picks this up to describe a failing parameter. The names are indexed by the value of
// Path, so they must stay in the enum's order and a new path needs a name here.
void PrintTo(const PathCase& c, std::ostream* os) {
    static const char* const names[] = {"piano",        "piano wrong, yes", "piano wrong, no",
                                        "quick",        "quick wrong, yes", "quick wrong, no",
                                        "MIDI keyboard"};
    *os << c.drill << ", " << names[static_cast<int>(c.path)];
}

drills::DrillItem item(const std::string& key, std::vector<int> notes) {
    drills::DrillItem i;
    i.key = key;
    i.label.en = key;
    i.notes = std::move(notes);
    return i;
}

// Builds a drill in memory in place of a file on disk. The id serves as the name too, and is what
// the parameter table looks the drill up by.
drills::DrillFile fileDrill(const std::string& id, drills::Playing playing, drills::Engine engine) {
    drills::DrillFile f;
    f.id = id;
    f.name.en = id;
    f.group.en = "Tests";
    f.engine = engine;
    f.playing = playing;
    f.tempo = 120;
    f.chordLength = 100;
    f.lowestRoot = 53;
    f.highestRoot = 60;
    f.melodyNotes = 3;
    // Notes are semitones above the root, so {0, 4, 7} is a major triad. Keep exactly two items:
    // quickId finds the wrong button as 1 - asked.
    f.items = {item("maj", {0, 4, 7}), item("min", {0, 3, 7})};
    return f;
}

class AnswerPathTest : public testsupport::ProgramTest,
                       public ::testing::WithParamInterface<PathCase> {
  protected:
    // The same two chords are asked in three ways: struck together, note by note, and by the
    // melody engine, which has no quick answer cases in the table.
    void beforeStart() override {
        drills::addDrill(fileDrill("file-chords", drills::Playing::Harmonic, drills::Engine::Name));
        drills::addDrill(fileDrill("file-melodic", drills::Playing::Melodic, drills::Engine::Name));
        drills::addDrill(fileDrill("file-tune", drills::Playing::Melodic, drills::Engine::Melody));
    }
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        sessiondriver::useIntervalSettings(true);
        settings::SettingsRecord& s = settings::record;
        // With the references off no note is given away, so a melody counts all 4 of its notes and
        // a three-note chord all 3.
        s.melodicReference = 0;
        s.melodyReference = 0;
        s.melodyNotes = 4;
        s.melodyDuration = 50;
        s.melodyTimedTest = 0;
        s.chords3Reference = s.chords4Reference = 0;
        s.chords3Duration = s.chords4Duration = 100;
        s.chords3TimedTest = s.chords4TimedTest = 0;
        s.chords3Quick = s.chords4Quick = 1;
        // All chord types are cleared first, then two are switched on for each chord drill. The
        // question is thus one of two known chords, and the other one's button is there to serve
        // as the wrong answer.
        for (auto& f : s.chords3Types)
            f = 0;
        for (auto& f : s.chords4Types)
            f = 0;
        s.chords3Augmented = s.chords4DiminishedSeventh = 0;
        s.chords3Types[0] = s.chords3Types[3] = 1;  // major and minor, root position
        s.chords4Types[8] = s.chords4Types[0] = 1;  // dominant and major sevenths, root position
        // The counters are global and would otherwise carry over the counts of an earlier test in
        // the same process.
        for (auto& c : score::counters)
            c = score::ScoreCounters{};
        // The table answers the boxes as the classic drills tell.
        for (const char* id : {"file-chords", "file-melodic", "file-tune"})
            ASSERT_TRUE(platform::writePrivateProfileString(
                std::string("Drill ") + id, "Feedback In Window", "0", "ZULTRA.INI"));
    }

    // The number of notes in the current question. A file drill's count comes from itemDrill, so
    // the test asks for it only after the drill has been opened.
    int noteCount() const {
        switch (drill) {
            case 0:
            case 1:
                return 2;
            case 2:
                return settings::record.melodyNotes;
            case 3:
                return 3;
            case 4:
                return 4;
            default:
                return exercise::itemDrill.noteCount;
        }
    }
    // A key that is no note of the question.
    int wrongKey() const {
        // Takes the lowest key that the question does not use: with notes 1 and 5 it is 2. A
        // result of 0 would mean that every key belongs to the question.
        for (int key = 1; key <= exercise::kKeyCount; ++key) {
            bool inQuestion = false;
            for (int i = 0; i < noteCount(); ++i)
                inQuestion = inQuestion || question.questionNotes[i] == key;
            if (!inQuestion)
                return key;
        }
        return 0;
    }
    // Plays the notes still open, in order. It asks for the first unanswered note each round
    // instead of counting from 0, so it also works when a note was shown at the start or passed
    // over after a No.
    void giveDueNotes(bool midi) {
        // The longest question here has 4 notes, so ten rounds are ample. The limit keeps the test
        // from hanging if an answer is not taken.
        for (int guard = 0; guard < 10; ++guard) {
            const int due = exercise::firstUnanswered(noteCount());
            if (due < 0)
                return;
            const int key = question.questionNotes[due];
            if (midi) {
                sim::receiveMidi(0, sessiondriver::noteOn(key));
                sim::receiveMidi(0, sessiondriver::noteOff(key));
            } else {
                sessiondriver::clickKey(key);
            }
            // The key must be handled before the next round, or firstUnanswered would name the
            // same note again.
            sim::pump();
        }
    }
    // The quick answer button that names the question, and another that does not.
    int quickId(bool right) const {
        if (drill == 0 || drill == 1) {
            // The interval buttons have consecutive ids, starting at one semitone: notes 40 and 47
            // give size 7, which is the first id plus 6. Intervals wider than an octave are
            // folded, so 16 semitones count as 4.
            const int size = std::abs(question.questionNotes[1] - question.questionNotes[0]) % 12;
            const int named = resources::IDC_QUICK_INTERVAL_FIRST - 1 + size;
            // The wrong button is 2101, unless that is the right one; then it is 2102.
            return right ? named : (named == 2101 ? 2102 : 2101);
        }
        if (drill == 3 || drill == 4) {
            // The wrong answer is the other of the two chord types switched on in SetUp: minor
            // when major was asked, and the other way round. pressQuick needs this, because it
            // requires an enabled button.
            const int named = exercise::chordButton(drill);
            const int other =
                drill == 3 ? resources::IDC_QUICK_MAJOR : resources::IDC_QUICK_DOMINANT7;
            const int second =
                drill == 3 ? resources::IDC_QUICK_MINOR : resources::IDC_QUICK_MAJOR7;
            return right ? named : (named == other ? second : other);
        }
        const int asked = exercise::itemDrill.asked;
        return resources::IDC_QUICK_ITEM_FIRST + (right ? asked : 1 - asked);
    }
    // A failed ASSERT in here leaves only this function. The failure is recorded, but the calling
    // test goes on.
    void pressQuick(bool right) {
        ASSERT_NE(shell::quickBox, 0u);
        const platform::Hwnd button = platform::getDlgItem(shell::quickBox, quickId(right));
        ASSERT_NE(button, 0u);
        ASSERT_TRUE(platform::isWindowEnabled(button));
        sim::click(button);
        sim::pump();
    }
    // The box that names the answer after a No, when the answer is not played.
    bool namesTheAnswerAfterNo() const { return drill >= 3; }

    // Index of the drill under test. The helpers above branch on it, so it must be set before any
    // of them is called.
    int drill = -1;
};

TEST_P(AnswerPathTest, TheRowKeepsWhatTheLearnerDid) {
    const PathCase& c = GetParam();
    drill = drills::drillIndex(c.drill);
    ASSERT_GE(drill, 0);
    // The drills' menu commands are numbered in the order of the drill index.
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_FIRST + drill));
    sim::pump();
    ASSERT_NE(exercise::host.currentModule, nullptr);
    sim::advance(noteCount() * 50);  // a melody's notes under way: answers may come at once
    switch (c.path) {
        case Path::PianoRight:
            giveDueNotes(false);
            break;
        case Path::PianoWrongYesRight:
            // The reply is arranged before the wrong key is pressed, because the box comes up
            // while that key is being handled. The same order holds in the other wrong-answer
            // cases.
            sim::answerMessageBox(platform::IDYES);
            sessiondriver::clickKey(wrongKey());
            sim::pump();
            giveDueNotes(false);
            break;
        case Path::PianoWrongNo:
            sim::answerMessageBox(platform::IDNO);
            sessiondriver::clickKey(wrongKey());
            sim::pump();
            // The note that was due is already spent after the No, so this gives only the rest.
            // That is why hits are one below keys: 3 and 2 for a triad.
            giveDueNotes(false);
            break;
        case Path::QuickRight:
            pressQuick(true);
            break;
        case Path::QuickWrongYesRight:
            sim::answerMessageBox(platform::IDYES);
            pressQuick(false);
            // The retried answer still earns the full hits; the wrong press shows only in the
            // retries and in firstTryRight.
            pressQuick(true);
            break;
        case Path::QuickWrongNo:
            sim::answerMessageBox(platform::IDNO);
            // Chord and file drills raise a second box after the No, which needs a reply of its
            // own. The replies are given in the order in which the boxes appear.
            if (namesTheAnswerAfterNo())
                sim::answerMessageBox(platform::IDOK);
            pressQuick(false);
            break;
        case Path::Midi:
            giveDueNotes(true);
            break;
    }
    // Copied by value before the session is ended, so nothing done at its end can alter the
    // figures compared below.
    const score::ScoreCounters counted = score::counters[static_cast<std::size_t>(drill)];
    sim::click(child(shell::kEndButtonId));
    sim::pump();
    std::vector<platform::AnswerRow> rows;
    ASSERT_TRUE(platform::historyRead(rows, 0));
    // One question makes one row, however many notes it had, and the question that may follow it
    // leaves none while unanswered.
    ASSERT_EQ(rows.size(), 1u);
    const platform::AnswerRow& row = rows[0];
    // The store keeps a classic drill by its number.
    EXPECT_EQ(row.drillId.empty() ? drills::drillAt(row.drill).id : row.drillId, c.drill);
    EXPECT_EQ(row.keys, c.keys);
    EXPECT_EQ(row.hits, c.hits);
    EXPECT_EQ(row.retries, c.retries);
    // Full hits are not enough: a path with a retry reaches them too, but was not right at the
    // first try.
    EXPECT_EQ(row.firstTryRight,
              c.path == Path::PianoRight || c.path == Path::QuickRight || c.path == Path::Midi);
    // What the score window counted.
    EXPECT_EQ(row.keys, counted.notes);
    EXPECT_EQ(row.hits, counted.hits);
    EXPECT_EQ(row.retries, counted.retry);
}

// The interval drills' quick answer gives the first note as a key when no reference shows it,
// as their score has always counted it.
INSTANTIATE_TEST_SUITE_P(
    EveryDrill, AnswerPathTest,
    ::testing::Values(PathCase{"melodic-intervals", Path::PianoRight, 2, 2, 0},
                      PathCase{"melodic-intervals", Path::PianoWrongYesRight, 2, 2, 1},
                      PathCase{"melodic-intervals", Path::PianoWrongNo, 2, 1, 0},
                      PathCase{"melodic-intervals", Path::QuickRight, 2, 2, 0},
                      PathCase{"melodic-intervals", Path::QuickWrongYesRight, 2, 2, 1},
                      PathCase{"melodic-intervals", Path::QuickWrongNo, 2, 1, 0},
                      PathCase{"melodic-intervals", Path::Midi, 2, 2, 0},
                      PathCase{"harmonic-intervals", Path::PianoRight, 2, 2, 0},
                      PathCase{"harmonic-intervals", Path::PianoWrongYesRight, 2, 2, 1},
                      PathCase{"harmonic-intervals", Path::PianoWrongNo, 2, 1, 0},
                      PathCase{"harmonic-intervals", Path::QuickRight, 2, 2, 0},
                      PathCase{"harmonic-intervals", Path::QuickWrongYesRight, 2, 2, 1},
                      PathCase{"harmonic-intervals", Path::QuickWrongNo, 2, 1, 0},
                      PathCase{"harmonic-intervals", Path::Midi, 2, 2, 0},
                      PathCase{"melody", Path::PianoRight, 4, 4, 0},
                      PathCase{"melody", Path::PianoWrongYesRight, 4, 4, 1},
                      PathCase{"melody", Path::PianoWrongNo, 4, 3, 0},
                      PathCase{"melody", Path::Midi, 4, 4, 0},
                      PathCase{"three-note-chords", Path::PianoRight, 3, 3, 0},
                      PathCase{"three-note-chords", Path::PianoWrongYesRight, 3, 3, 1},
                      PathCase{"three-note-chords", Path::PianoWrongNo, 3, 2, 0},
                      PathCase{"three-note-chords", Path::QuickRight, 1, 1, 0},
                      PathCase{"three-note-chords", Path::QuickWrongYesRight, 1, 1, 1},
                      PathCase{"three-note-chords", Path::QuickWrongNo, 1, 0, 0},
                      PathCase{"three-note-chords", Path::Midi, 3, 3, 0},
                      PathCase{"four-note-chords", Path::PianoRight, 4, 4, 0},
                      PathCase{"four-note-chords", Path::PianoWrongYesRight, 4, 4, 1},
                      PathCase{"four-note-chords", Path::PianoWrongNo, 4, 3, 0},
                      PathCase{"four-note-chords", Path::QuickRight, 1, 1, 0},
                      PathCase{"four-note-chords", Path::QuickWrongYesRight, 1, 1, 1},
                      PathCase{"four-note-chords", Path::QuickWrongNo, 1, 0, 0},
                      PathCase{"four-note-chords", Path::Midi, 4, 4, 0},
                      PathCase{"file-chords", Path::PianoRight, 3, 3, 0},
                      PathCase{"file-chords", Path::PianoWrongYesRight, 3, 3, 1},
                      PathCase{"file-chords", Path::PianoWrongNo, 3, 2, 0},
                      PathCase{"file-chords", Path::QuickRight, 1, 1, 0},
                      PathCase{"file-chords", Path::QuickWrongYesRight, 1, 1, 1},
                      PathCase{"file-chords", Path::QuickWrongNo, 1, 0, 0},
                      PathCase{"file-chords", Path::Midi, 3, 3, 0},
                      PathCase{"file-melodic", Path::PianoRight, 3, 3, 0},
                      PathCase{"file-melodic", Path::PianoWrongYesRight, 3, 3, 1},
                      PathCase{"file-melodic", Path::PianoWrongNo, 3, 2, 0},
                      PathCase{"file-melodic", Path::QuickRight, 1, 1, 0},
                      PathCase{"file-melodic", Path::QuickWrongYesRight, 1, 1, 1},
                      PathCase{"file-melodic", Path::QuickWrongNo, 1, 0, 0},
                      PathCase{"file-melodic", Path::Midi, 3, 3, 0},
                      // A drill file's melody shows its first note.
                      PathCase{"file-tune", Path::PianoRight, 2, 2, 0},
                      PathCase{"file-tune", Path::PianoWrongYesRight, 2, 2, 1},
                      PathCase{"file-tune", Path::PianoWrongNo, 2, 1, 0},
                      PathCase{"file-tune", Path::Midi, 2, 2, 0}));

// The learner's session of the report, in Three-Note Chords with its reference note: Progress
// computes the score window's 69 from the rows.
TEST_F(AnswerPathTest, FourChordsGiveTheScoreWindowsNumbersInTheHistory) {
    // This test has no parameter, so GetParam() must not be used in it and the drill is set
    // directly.
    drill = exercise::kThreeNoteChordsTopic;
    // Overrides the 0 from SetUp and must come before the exercise is opened below.
    settings::record.chords3Reference = 1;
    sim::click(child(shell::kFirstExerciseButton + drill));
    sim::pump();
    ASSERT_NE(exercise::host.currentModule, nullptr);
    // First chord: a wrong button, No to the retry, then OK to the box that names the answer. It
    // counts as 1 key and 0 hits.
    sim::answerMessageBox(platform::IDNO);
    sim::answerMessageBox(platform::IDOK);
    pressQuick(false);
    // Moves the simulated clock on so that the next chord is up before a button is pressed;
    // pressQuick reads the question of that moment.
    sim::advance(3000);
    pressQuick(true);
    sim::advance(3000);
    // Third chord: wrong, Yes, then right, which counts as a hit with one retry. The second and
    // fourth are right at once, so the session comes to 4 keys, 3 hits and 1 retry.
    sim::answerMessageBox(platform::IDYES);
    pressQuick(false);
    pressQuick(true);
    sim::advance(3000);
    pressQuick(true);
    const score::ScoreCounters counted = score::counters[static_cast<std::size_t>(drill)];
    EXPECT_EQ(counted.notes, 4);
    EXPECT_EQ(counted.hits, 3);
    sim::click(child(shell::kEndButtonId));
    sim::pump();
    std::vector<platform::AnswerRow> rows;
    ASSERT_TRUE(platform::historyRead(rows, 0));
    ASSERT_EQ(rows.size(), 4u);
    int keys = 0;
    int hits = 0;
    int retries = 0;
    for (const platform::AnswerRow& r : rows) {
        // A quick answer names the whole chord and counts as one key, not as the chord's three
        // notes.
        EXPECT_EQ(r.keys, 1);
        keys += r.keys;
        hits += r.hits;
        retries += r.retries;
    }
    // The rows come oldest first, so the missed chord leads.
    EXPECT_EQ(rows[0].hits, 0);
    // The sums passed in are 4 keys, 3 hits and 1 retry. The plain share of hits would be 75
    // percent; the expected score is lower.
    EXPECT_EQ(score::computeScore(keys, hits, retries, 0).score, 69);
}

}  // namespace
