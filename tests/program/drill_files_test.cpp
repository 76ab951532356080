// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drills of drill files in the whole program: the Drills menu lists them, a session runs them
// on the families with their quick answer box, the piano and a MIDI keyboard, the history keeps
// their rows under the drill's id and the items' keys, and their settings dialog keeps its
// choices in ZULTRA.INI under fixed names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "exercise/answer_sound.h"
#include "exercise/item_drill.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "exercise/weak_items.h"
#include "history/recorder.h"
#include "platform/practice_history.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "settings/drill_options.h"
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using exercise::question;
using sessiondriver::noteOff;
using sessiondriver::noteOn;
using sessiondriver::Sent;

// Keeps the rows in memory, every field as the recorder gave it.
class RowsStore : public platform::PracticeHistoryBackend {
  public:
    // The path is ignored and nothing touches the disk. The rows live as long as this object,
    // which the fixture holds as a member.
    platform::HistoryOpenResult open(const std::string&) override {
        open_ = true;
        return platform::HistoryOpenResult::Opened;
    }
    bool isOpen() override { return open_; }
    void append(const platform::AnswerRow& row) override { rows.push_back(row); }
    void commit() override {}
    bool writeFailed() override { return false; }
    // Replaces whatever is in out with the rows at or after since. The bound is inclusive: a row
    // whose time equals since is returned.
    bool read(std::vector<platform::AnswerRow>& out, std::int64_t since) override {
        out.clear();
        for (const platform::AnswerRow& r : rows)
            if (r.time >= since)
                out.push_back(r);
        return true;
    }
    bool deleteAll() override {
        rows.clear();
        return true;
    }
    // Only the flag changes. The rows stay, so a test can still count them after the history is
    // closed.
    void close() override { open_ = false; }
    // Rows cannot be imported from a file here, so this reports Failed and leaves the vector as it
    // was.
    platform::HistoryOpenResult readFile(const std::string&,
                                         std::vector<platform::AnswerRow>&) override {
        return platform::HistoryOpenResult::Failed;
    }
    // Public because the tests use it both ways: most read what a session appended, and the weak
    // items test fills it with past answers before a session starts.
    std::vector<platform::AnswerRow> rows;

  private:
    bool open_ = false;
};

// The notes are semitones above the root, so {0, 4, 7} on piano key 5 sounds keys 5, 9 and 12. An
// empty quick text makes the answer button show the label instead.
drills::DrillItem item(const std::string& key, const std::string& label, const std::string& quick,
                       std::vector<int> notes) {
    drills::DrillItem i;
    i.key = key;
    i.label.en = label;
    i.label.fr = label + " (fr)";
    i.quick.en = quick;
    i.notes = std::move(notes);
    return i;
}

// The order of the items matters to the tests: "maj" is place 0 and "min" place 1 in the quick
// answer box. "big" has ten notes, more than a question holds, so it belongs to the file but is
// not asked. The shared group puts all these drills in one submenu.
drills::DrillFile testDrill(const std::string& id, drills::Playing playing) {
    drills::DrillFile f;
    f.id = id;
    f.name.en = "Test " + id;
    f.group.en = "Tests";
    f.playing = playing;
    f.tempo = 120;  // half a second a note
    f.chordLength = 150;
    // The bounds are MIDI numbers, while questions hold piano keys. The chord test expects the
    // roots 53 to 60 as keys 1 to 8.
    f.lowestRoot = 53;
    f.highestRoot = 60;
    f.items = {item("maj", "Major triad", "M", {0, 4, 7}),
               item("min", "Minor triad", "", {0, 3, 7}),
               item("big", "Too many notes", "", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})};
    return f;
}

// The argument is an index into the list of sent messages, not a time. After start() has cleared
// that list, 0 means everything since the session began. An index past the end gives an empty
// list.
std::vector<Sent> sentSince(std::size_t first) {
    std::vector<Sent> out;
    const auto& all = sim::sentMidi();
    for (std::size_t i = first; i < all.size(); ++i)
        out.push_back({all[i].message, all[i].time});
    return out;
}

// The first n notes of the current question as piano keys, not MIDI numbers. It is a copy, so it
// still holds the old question after the next one has overwritten the shared array.
std::vector<int> notesOf(int n) {
    return {question.questionNotes, question.questionNotes + n};
}

class DrillFilesTest : public testsupport::ProgramTest {
  protected:
    // The store and the drills are put in place before the program starts, so that its menu lists
    // the drills and its recorder writes to memory. The tests look up each drill's index by id
    // rather than rely on the order of these calls.
    void beforeStart() override {
        platform::installPracticeHistoryBackend(&store);
        drills::addDrill(testDrill("chords", drills::Playing::Harmonic));
        drills::addDrill(testDrill("melodic", drills::Playing::Melodic));
        drills::addDrill(testDrill("arpeggio", drills::Playing::ArpeggioThenBlock));
        // The melody takes the common settings and then changes its engine. Its tempo stays at
        // 120, and the six notes replace the three of a triad.
        drills::DrillFile melody = testDrill("tune", drills::Playing::Melodic);
        melody.engine = drills::Engine::Melody;
        melody.melodyNotes = 6;
        melody.melodyChromatic = true;
        drills::addDrill(melody);
    }
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        // The counters are global and would carry over from an earlier test in the same process,
        // so the exact counts expected below need them at zero.
        for (auto& c : score::counters)
            c = score::ScoreCounters{};
    }
    int index(const std::string& id) const { return drills::drillIndex(id); }
    // The sent messages are cleared before the menu command, so that index 0 is the first message
    // of the first question. The clock is read after the pump, and the tests expect the first
    // Note-On at exactly t0. The function returns void because the ASSERT macros need it.
    void start(const std::string& id) {
        sim::clearSentMidi();
        ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_FIRST + index(id)));
        sim::pump();
        ASSERT_NE(exercise::host.currentModule, nullptr);
        t0 = sim::now();
    }
    // Can be called whether or not a session is still running: the End button is clicked only when
    // there is one, and the check that none is left is made either way.
    void end() {
        if (exercise::host.currentModule != nullptr) {
            sim::click(child(shell::kEndButtonId));
            sim::pump();
        }
        EXPECT_EQ(exercise::host.currentModule, nullptr);
    }
    // Gives 0 both when there is no quick answer box and when the box has no button at that place.
    // The tests use this to show that an item is not offered.
    platform::Hwnd quick(int place) const {
        return shell::quickBox
                   ? platform::getDlgItem(shell::quickBox, resources::IDC_QUICK_ITEM_FIRST + place)
                   : 0;
    }
    // The quick answer button of the item asked, and of the other one.
    int askedPlace() const { return exercise::itemDrill.asked == 0 ? 0 : 1; }
    // A reference into the global table, so each call shows the count as it stands at that moment.
    const score::ScoreCounters& counters(const std::string& id) const {
        return score::counters[static_cast<std::size_t>(index(id))];
    }
    // The boxes of the classic drills rather than the line in the window.
    static void tellInBoxes(const std::string& id) {
        // The tests that use this call it before start(). Wrong answers then raise message boxes,
        // whose text and number the tests can check and whose reply they choose beforehand.
        ASSERT_TRUE(platform::writePrivateProfileString("Drill " + id, "Feedback In Window", "0",
                                                        "ZULTRA.INI"));
    }
    // Installed by its address in beforeStart(), so it has to outlive the program that the fixture
    // runs.
    RowsStore store;
    std::uint32_t t0 = 0;
};

TEST_F(DrillFilesTest, TheDrillsMenuListsTheClassicDrillsThenEachGroupOfFiles) {
    const platform::Hmenu bar = platform::getMenu(shell::mainWindow);
    ASSERT_EQ(platform::getMenuString(bar, 4, platform::MF_BYPOSITION), "&Drills");
    EXPECT_EQ(platform::getMenuString(bar, 5, platform::MF_BYPOSITION), "&Help");
    const platform::Hmenu popup = platform::getSubMenu(bar, 4);
    const std::vector<std::string> classic = {"Melodic Intervals", "Harmonic Intervals", "Melody",
                                              "Three-Note Chords", "Four-Note Chords"};
    // The classic five, a separator, the group, a separator, the Course window and Today's Review.
    ASSERT_EQ(platform::getMenuItemCount(popup), 10);
    // Positions count the separators too: the classic drills are 0 to 4, a separator 5, the group
    // 6, another separator 7, which puts the Course item at 8.
    EXPECT_EQ(platform::getMenuString(popup, 8, platform::MF_BYPOSITION), "&Course...");
    EXPECT_EQ(platform::getMenuString(popup, 9, platform::MF_BYPOSITION), "Today's &Review");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(platform::getMenuString(popup, static_cast<unsigned>(i), platform::MF_BYPOSITION),
                  classic[static_cast<std::size_t>(i)]);
    EXPECT_EQ(platform::getMenuString(popup, 6, platform::MF_BYPOSITION), "Tests");
    const platform::Hmenu group = platform::getSubMenu(popup, 6);
    // By name within the group: arpeggio, chords, melodic; each with its settings.
    ASSERT_EQ(platform::getMenuItemCount(group), 8);
    // Four drills with two entries each make the eight. The drill that is nth by name, counted
    // from 0, is at 2n and its settings at 2n + 1, so chords, the second, is at 2.
    EXPECT_EQ(platform::getMenuString(group, 0, platform::MF_BYPOSITION), "Test arpeggio");
    EXPECT_EQ(platform::getMenuString(group, 1, platform::MF_BYPOSITION),
              "Test arpeggio Settings...");
    EXPECT_EQ(platform::getMenuString(group, 2, platform::MF_BYPOSITION), "Test chords");

    // A classic drill starts from the menu as from its button, and the menu is grayed meanwhile.
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_FIRST + 1));
    sim::pump();
    EXPECT_EQ(exercise::host.currentModule, exercise::topicModule(1));
    for (int p = 0; p < platform::getMenuItemCount(bar); ++p)
        EXPECT_EQ(platform::getMenuState(bar, static_cast<unsigned>(p), platform::MF_BYPOSITION),
                  platform::MF_GRAYED)
            << p;
    end();
    EXPECT_EQ(platform::getMenuState(bar, 4, platform::MF_BYPOSITION), platform::MF_ENABLED);
}

TEST_F(DrillFilesTest, AHarmonicDrillAsksItsItemsAndTakesQuickAnswersRepeatAndEnd) {
    tellInBoxes("chords");
    start("chords");
    ASSERT_NE(shell::quickBox, 0u);
    EXPECT_EQ(platform::getWindowText(quick(0)), "M");            // its quick text
    EXPECT_EQ(platform::getWindowText(quick(1)), "Minor triad");  // else its label
    EXPECT_EQ(quick(2), 0u) << "an item of more notes than a question holds is not asked";
    const std::vector<int> asked = notesOf(3);
    ASSERT_GE(asked[0], 1);
    ASSERT_LE(asked[0], 8);  // the roots F3..C4
    // The second note tells the triads apart: four semitones above the root for place 0, the major
    // triad, and three for the minor.
    EXPECT_EQ(asked[1] - asked[0], exercise::itemDrill.asked == 0 ? 4 : 3);
    // All three notes carry the same time and no Note-Off has followed, because the clock has not
    // moved since the question was asked.
    EXPECT_EQ(sentSince(0),
              (std::vector<Sent>{
                  {noteOn(asked[0]), t0}, {noteOn(asked[1]), t0}, {noteOn(asked[2]), t0}}));
    EXPECT_EQ(sessiondriver::questionTimersSince(t0).front().second, 1500u);

    // A right name marks every note and counts one note.
    sim::click(quick(askedPlace()));
    EXPECT_EQ(counters("chords").notes, 1);
    EXPECT_EQ(counters("chords").hits, 1);
    EXPECT_EQ(exercise::itemDrill.state, exercise::STATE_PAUSE);
    // One simulated second takes the session out of its pause and on to the next question, so
    // askedPlace() below speaks of a new item.
    sim::advance(1000);

    // A wrong one asks for a retry; Yes plays the question again.
    sim::answerMessageBox(platform::IDYES);
    // The reply was queued before this click because the box opens and is answered within the
    // click.
    sim::click(quick(1 - askedPlace()));
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Wrong answer, retry?");
    EXPECT_EQ(counters("chords").retry, 1);
    EXPECT_EQ(counters("chords").hits, 1);

    sim::click(child(shell::kRepeatButtonId));
    sim::pump();
    EXPECT_EQ(counters("chords").repeat, 1);
    sim::click(quick(askedPlace()));
    // The score counts the right answer at the second try as a hit. The history is stricter: the
    // same question is stored below with firstTryRight false and one retry.
    EXPECT_EQ(counters("chords").hits, 2);
    end();
    EXPECT_EQ(shell::quickBox, 0u);

    // Three answers were given but only two questions asked, and a question makes one row however
    // many tries it took.
    ASSERT_EQ(store.rows.size(), 2u);
    for (const platform::AnswerRow& r : store.rows) {
        EXPECT_EQ(r.drillId, "chords");
        EXPECT_TRUE(r.asked == "maj" || r.asked == "min") << r.asked;
    }
    EXPECT_TRUE(store.rows[0].firstTryRight);
    EXPECT_EQ(store.rows[0].answered, store.rows[0].asked);
    EXPECT_FALSE(store.rows[1].firstTryRight);
    // The row keeps the wrong first answer, although the question was answered right in the end.
    EXPECT_NE(store.rows[1].answered, store.rows[1].asked);
    EXPECT_EQ(store.rows[1].retries, 1);
}

TEST_F(DrillFilesTest, TheScoreWindowShowsTheRowOfTheFileDrillInProgress) {
    sim::click(child(shell::kScoreButtonId));
    sim::pump();
    ASSERT_NE(shell::scoreWindow, 0u);
    EXPECT_EQ(platform::getDlgItem(shell::scoreWindow, resources::IDC_SCORE_DRILL_NAME), 0u)
        << "the classic window until a drill of a file runs";
    // Measured before the session starts, as the window must grow to make room for the file
    // drill's row.
    const platform::Rect classic = platform::getWindowRect(shell::scoreWindow);

    start("chords");
    ASSERT_NE(shell::scoreWindow, 0u);
    EXPECT_EQ(platform::getDlgItemText(shell::scoreWindow, resources::IDC_SCORE_DRILL_NAME, 64),
              "Test chords");
    EXPECT_GT(platform::getWindowRect(shell::scoreWindow).height(), classic.height());
    sim::click(quick(askedPlace()));
    // Looks up the score window at each call rather than keep a handle from before the session.
    auto field = [](int column) {
        return platform::getDlgItemText(shell::scoreWindow,
                                        resources::IDC_SCORE_DRILL_FIRST + column, 64);
    };
    EXPECT_EQ(field(resources::kNotesCol), "1");
    EXPECT_EQ(field(resources::kHitsCol), "100%");
    EXPECT_EQ(field(resources::kScoreCol), "100");
    // The classic rows keep their own counts.
    EXPECT_EQ(platform::getDlgItemText(shell::scoreWindow,
                                       resources::kScoreFieldIds[1][resources::kNotesCol], 64),
              "0");
    end();
}

TEST_F(DrillFilesTest, AMelodicDrillPlaysItsNotesAtItsTempoAndIsAnsweredOnThePiano) {
    start("melodic");
    const std::vector<int> asked = notesOf(3);
    EXPECT_LT(asked[0], asked[2]) << "upwards, as the file says";
    // At 120 beats a minute a note lasts 60000 / 120 = 500 ms. After two steps the third note has
    // begun and not yet ended, so the list closes with its Note-On.
    sim::advance(500);
    sim::advance(500);
    EXPECT_EQ(sentSince(0), (std::vector<Sent>{{noteOn(asked[0]), t0},
                                               {noteOff(asked[0]), t0 + 500},
                                               {noteOn(asked[1]), t0 + 500},
                                               {noteOff(asked[1]), t0 + 1000},
                                               {noteOn(asked[2]), t0 + 1000}}));
    for (int key : asked)
        sessiondriver::clickKey(key);
    // On the piano every key counts as a note, three for this triad, whereas naming a chord counts
    // as one. The history still gets a single row for the question.
    EXPECT_EQ(counters("melodic").notes, 3);
    EXPECT_EQ(counters("melodic").hits, 3);
    end();
    ASSERT_EQ(store.rows.size(), 1u);
    EXPECT_EQ(store.rows[0].drillId, "melodic");
    EXPECT_TRUE(store.rows[0].firstTryRight);
}

TEST_F(DrillFilesTest, AnArpeggioThenBlockDrillPlaysUpwardsThenTogetherAndTakesMidiKeys) {
    tellInBoxes("arpeggio");
    start("arpeggio");
    const std::vector<int> asked = notesOf(3);
    // Three notes of 500 ms each, so the block chord falls at t0 + 1500, at the moment the last
    // single note is released.
    sim::advance(500);
    sim::advance(500);
    sim::advance(500);
    EXPECT_EQ(sentSince(0), (std::vector<Sent>{{noteOn(asked[0]), t0},
                                               {noteOff(asked[0]), t0 + 500},
                                               {noteOn(asked[1]), t0 + 500},
                                               {noteOff(asked[1]), t0 + 1000},
                                               {noteOn(asked[2]), t0 + 1000},
                                               {noteOff(asked[2]), t0 + 1500},
                                               {noteOn(asked[0]), t0 + 1500},
                                               {noteOn(asked[1]), t0 + 1500},
                                               {noteOn(asked[2]), t0 + 1500}}));
    // From the MIDI keyboard, in any order.
    for (int i : {2, 0, 1}) {
        // A Note-On packed as a short MIDI message: status 0x93 (the fourth channel) in the low
        // byte, then the note number, then velocity 90. The offset turns a piano key into a MIDI
        // note number.
        sim::receiveMidi(0, 0x93u |
                                (static_cast<std::uint32_t>(asked[static_cast<std::size_t>(i)] +
                                                            exercise::kMidiNoteOffset)
                                 << 8) |
                                (90u << 16));
        sim::pump();
    }
    EXPECT_EQ(counters("arpeggio").hits, 3);
    EXPECT_EQ(exercise::itemDrill.state, exercise::STATE_PAUSE);
    // A wrong key then: No shows the note expected and goes on.
    sim::advance(1000);
    const std::vector<int> next = notesOf(3);
    sim::answerMessageBox(platform::IDNO);
    // Picks a key that is surely wrong. With a root above key 1, key 1 lies below the whole chord.
    // With the root on key 1 the chord reaches no higher than key 8, so 25 is outside it.
    sessiondriver::clickKey(next[0] == 1 ? 25 : 1);
    EXPECT_EQ(sim::messageBoxes().back().text, "Wrong note, retry?");
    // The three right keys of the first question and this wrong one.
    EXPECT_EQ(counters("arpeggio").notes, 4);
    end();
}

TEST_F(DrillFilesTest, TheSettingsDialogKeepsItsChoicesUnderFixedNames) {
    const int drill = index("chords");
    // The handler is registered before the menu command because it acts while the dialog is open.
    // The second item starts out checked, so the click takes it out of the choice.
    sim::onDialog([](platform::Hwnd dialog) {
        EXPECT_TRUE(platform::isDlgButtonChecked(dialog, resources::IDC_DRILL_ITEM_FIRST + 1));
        sim::click(platform::getDlgItem(dialog, resources::IDC_DRILL_ITEM_FIRST + 1));
        sim::click(platform::getDlgItem(dialog, resources::IDC_DRILL_PLAY_ANSWER));
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_SETTINGS_FIRST + drill));
    sim::pump();
    auto ini = [](const char* key) {
        // The default "(none)" makes a name that was not written differ from one that was written
        // with an empty value.
        return platform::getPrivateProfileString("Drill chords", key, "(none)", 200, "ZULTRA.INI");
    };
    // The keys of the items still checked, in file order. "big" is kept in the list although no
    // question can ask it, so the session below is left with the major triad alone.
    EXPECT_EQ(ini("Items"), "maj,big");
    EXPECT_EQ(ini("Play Answer"), "1");
    EXPECT_EQ(ini("Weak Items"), "0");
    EXPECT_EQ(ini("Vary Instrument"), "0");

    // Escape keeps what was there.
    sim::onDialog([](platform::Hwnd dialog) {
        sim::click(platform::getDlgItem(dialog, resources::IDC_DRILL_WEAK));
        sim::key(dialog, platform::VK_ESCAPE);
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_SETTINGS_FIRST + drill));
    sim::pump();
    EXPECT_EQ(ini("Weak Items"), "0");

    // The next session asks the one item chosen and plays the answer given.
    start("chords");
    EXPECT_EQ(platform::getWindowText(quick(0)), "M");
    EXPECT_EQ(quick(1), 0u);
    EXPECT_EQ(exercise::itemDrill.asked, 0);
    EXPECT_TRUE(exercise::playingAnswers());
    end();
}

TEST_F(DrillFilesTest, AMelodyDrillPlaysItsOwnNumberOfNotesOfItsScale) {
    start("tune");
    EXPECT_EQ(shell::quickBox, 0u) << "a melody has no names to give";
    const std::vector<int> tune = notesOf(6);
    for (std::size_t i = 0; i < tune.size(); ++i) {
        // Keys 8 to 20 are thirteen semitones, the octave with both its ends.
        EXPECT_GE(tune[i], 8) << i;  // chromatic: every key of the middle octave
        EXPECT_LE(tune[i], 20) << i;
        if (i > 0) {
            EXPECT_NE(tune[i], tune[i - 1]) << i;
        }
    }
    // The slot after the sixth note is still zero, so the melody has the length its drill sets and
    // no more.
    EXPECT_EQ(question.questionNotes[6], 0);
    // Six notes of 500 ms: the whole melody has been played before the first key is clicked.
    for (int i = 0; i < 6; ++i)
        sim::advance(500);
    for (std::size_t i = 1; i < tune.size(); ++i)  // the first is shown as the reference
        sessiondriver::clickKey(tune[i]);
    // Six notes less the reference make five to answer, and each counts as a note and a hit.
    EXPECT_EQ(counters("tune").hits, 5);
    EXPECT_EQ(counters("tune").notes, 5);
    end();
    ASSERT_EQ(store.rows.size(), 1u);
    EXPECT_EQ(store.rows[0].drillId, "tune");
}

TEST_F(DrillFilesTest, PlayMyAnswerSoundsTheNamedItemFromTheRootAndNamesBoth) {
    ASSERT_TRUE(
        platform::writePrivateProfileString("Drill chords", "Play Answer", "1", "ZULTRA.INI"));
    tellInBoxes("chords");
    start("chords");
    const std::vector<int> asked = notesOf(3);
    const int wrong = 1 - askedPlace();
    const int third = wrong == 0 ? 4 : 3;  // the named triad's third
    // Marks where the question's own messages end, so that the loop below looks only at what the
    // answer set off.
    const std::size_t before = sim::sentMidi().size();
    // Two replies in the order the boxes appear: No to the retry, then OK to the box that names
    // both chords.
    sim::answerMessageBox(platform::IDNO);
    sim::answerMessageBox(platform::IDOK);
    sim::click(quick(wrong));
    ASSERT_EQ(sim::messageBoxes().size(), 2u);
    const std::string named = wrong == 0 ? "Major triad" : "Minor triad";
    const std::string right = wrong == 0 ? "Minor triad" : "Major triad";
    EXPECT_EQ(sim::messageBoxes()[1].text, "You answered " + named + "; it was " + right + ".");
    // The named triad sounded on the question's root, all together as the drill plays it.
    std::vector<std::uint32_t> ons;
    // The mask drops the channel and keeps the kind of message, which leaves the Note-Ons. More
    // than three may follow, so only the first three are compared.
    for (std::size_t i = before; i < sim::sentMidi().size(); ++i)
        if ((sim::sentMidi()[i].message & 0xF0u) == 0x90u)
            ons.push_back(sim::sentMidi()[i].message);
    ASSERT_GE(ons.size(), 3u);
    // The wrong chord is built on the question's root. If the minor triad 5, 8, 12 was asked and
    // the major one named, keys 5, 9 and 12 sound. The fifth, seven semitones up, is the same in
    // both.
    EXPECT_EQ(ons[0], noteOn(asked[0]));
    EXPECT_EQ(ons[1], noteOn(asked[0] + third));
    EXPECT_EQ(ons[2], noteOn(asked[0] + 7));
    EXPECT_EQ(counters("chords").notes, 1);
    EXPECT_EQ(counters("chords").hits, 0);
    EXPECT_EQ(exercise::itemDrill.state, exercise::STATE_PAUSE);
    end();
}

TEST_F(DrillFilesTest, WeakItemsWeighTheItemsByTheirRightFirstTriesInTheHistory) {
    ASSERT_TRUE(
        platform::writePrivateProfileString("Drill chords", "Weak Items", "1", "ZULTRA.INI"));
    // This fixture leaves the wall clock as it is, so the rows are dated from it, a minute back.
    const std::int64_t now = history::wallClock();
    auto row = [now](const std::string& drillId, const std::string& asked, bool right) {
        platform::AnswerRow r;
        r.time = now - 60;
        r.drillId = drillId;
        r.asked = asked;
        r.firstTryRight = right;
        return r;
    };
    // For "chords", "maj" is right twice out of two and "min" never. If the rows of "melodic" were
    // counted as well, "maj" would fall to two out of four.
    store.rows = {row("chords", "maj", true),   row("chords", "maj", true),
                  row("chords", "min", false),  row("chords", "min", false),
                  row("melodic", "maj", false),  // another drill's item of the same key
                  row("melodic", "maj", false)};
    start("chords");
    // Two weights, not three: "big" cannot be asked and so has no place among the session's items.
    EXPECT_EQ(exercise::itemDrill.weights,
              (std::vector<int>{exercise::kStrongWeight, exercise::kWeakWeight}));
    end();
    // Off, as a fresh start has it: the usual draw.
    ASSERT_TRUE(
        platform::writePrivateProfileString("Drill chords", "Weak Items", "0", "ZULTRA.INI"));
    start("chords");
    EXPECT_TRUE(exercise::itemDrill.weights.empty());
    end();
}

// A drill file in the user's folder, with another that has a fault.
class UserDrillFileTest : public testsupport::ProgramTest {
  protected:
    void beforeStart() override {
        platform::installPracticeHistoryBackend(&store);
        // The folder is filled under the fixture's data home before the program starts, since the
        // drill files are read at startup.
        const std::string folder = dataHome.path() + "/zultra/drills";
        std::filesystem::create_directories(folder);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk by the time the program reads it.
        std::ofstream(folder + "/thirds.drill") << "engine = \"name\"\n"
                                                   "name.en = \"Thirds\"\n"
                                                   "group.en = \"Mine\"\n"
                                                   "[play]\n"
                                                   "style = \"harmonic\"\n"
                                                   "[[item]]\n"
                                                   "key = \"minor\"\n"
                                                   "label.en = \"Minor third\"\n"
                                                   "notes = [0, 3]\n"
                                                   "[[item]]\n"
                                                   "key = \"major\"\n"
                                                   "label.en = \"Major third\"\n"
                                                   "notes = [0, 4]\n";
        std::ofstream(folder + "/broken.drill")
            << "# a teacher's slip\nengine = \"keys\"\nname.en = \"T\"\n"
               "[[item]]\nkey = \"a\"\nlabel.en = \"A\"\nnotes = [0, 4]\n";
        // The box about the skipped file comes up during startup, so its reply has to be queued
        // here.
        sim::answerMessageBox(platform::IDOK);
    }
    RowsStore store;
};

TEST_F(UserDrillFileTest, ItShowsInTheDrillsMenuRunsAndIsRecordedAndTheFaultIsTold) {
    ASSERT_EQ(started, 1);
    ASSERT_FALSE(sim::messageBoxes().empty());
    const std::string told = sim::messageBoxes()[0].text;
    // A search that may match only at position 0 makes this a test of how the text begins.
    EXPECT_EQ(told.rfind("Some drill files were skipped:\n", 0), 0u) << told;
    EXPECT_NE(told.find("broken.drill: line 2: unknown engine"), std::string::npos) << told;
    EXPECT_EQ(told.find("thirds"), std::string::npos) << told;

    const int drill = drills::drillIndex("thirds");
    // The classic drills take the indices below this count, so a drill from a file comes after
    // them.
    ASSERT_GE(drill, drills::kClassicDrillCount);
    const platform::Hmenu popup = platform::getSubMenu(platform::getMenu(shell::mainWindow), 4);
    ASSERT_EQ(platform::getMenuString(popup, 6, platform::MF_BYPOSITION), "Mine");
    EXPECT_EQ(platform::getMenuString(platform::getSubMenu(popup, 6), 0, platform::MF_BYPOSITION),
              "Thirds");

    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_FIRST + drill));
    sim::pump();
    ASSERT_NE(shell::quickBox, 0u);
    const int right = exercise::itemDrill.asked;
    // Both items fit in a question, so the index of the item asked is also the place of its
    // button.
    sim::click(platform::getDlgItem(shell::quickBox, resources::IDC_QUICK_ITEM_FIRST + right));
    sim::click(child(shell::kEndButtonId));
    sim::pump();
    ASSERT_EQ(store.rows.size(), 1u);
    EXPECT_EQ(store.rows[0].drillId, "thirds");
    // The items keep the order of the file: 0 is the minor third, 1 the major.
    EXPECT_EQ(store.rows[0].asked, right == 0 ? "minor" : "major");
    EXPECT_TRUE(store.rows[0].firstTryRight);
}

}  // namespace
