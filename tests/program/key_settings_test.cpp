// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drills in a key in the whole program, beyond one note after a cadence: a key given while the
// cadence sounds answers nothing; the settings dialog ticks the keys, holds the tonic and sets
// the tempo and the pause; chords named one by one while the progression still plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "drills/key_question.h"
#include "exercise/feedback.h"
#include "exercise/item_drill.h"
#include "exercise/one_by_one.h"
#include "exercise/piano.h"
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
#include "shell/main_layout.h"

namespace {

namespace sim = platform::sim;
using exercise::question;
using sessiondriver::Sent;

// Stands in for the stored practice history with a plain vector. Rows stay in the order the
// answers were given, so a test can match row i with the i-th answer of a session.
class Rows : public platform::PracticeHistoryBackend {
  public:
    platform::HistoryOpenResult open(const std::string&) override {
        open_ = true;
        return platform::HistoryOpenResult::Opened;
    }
    bool isOpen() override { return open_; }
    void append(const platform::AnswerRow& row) override { rows.push_back(row); }
    void commit() override {}
    bool writeFailed() override { return false; }
    bool read(std::vector<platform::AnswerRow>& out, std::int64_t) override {
        // Copies the rows out, so the caller can change its own list without touching the store.
        out = rows;
        return true;
    }
    bool deleteAll() override {
        rows.clear();
        return true;
    }
    void close() override { open_ = false; }
    platform::HistoryOpenResult readFile(const std::string&,
                                         std::vector<platform::AnswerRow>&) override {
        return platform::HistoryOpenResult::Failed;
    }
    std::vector<platform::AnswerRow> rows;

  private:
    bool open_ = false;
};

// Builds a drill of three degrees in C. The tests use the places of the items: 0, 1 and 2 are the
// degrees 1, 3 and 5, or 0, 4 and 7 semitones above the tonic.
drills::DrillFile degrees() {
    drills::DrillFile f;
    f.id = "degrees";
    f.name.en = "Degrees";
    f.group.en = "In a key";
    f.engine = drills::Engine::Key;
    f.keyChoice = drills::KeyChoice::C;
    f.cadenceTempo = 120;  // half a second a chord
    // In hundredths of a second, so four chords of 500 ms and this pause put the question at 2400
    // ms.
    f.cadencePause = 40;
    for (const char* d : {"1", "3", "5"}) {
        drills::DrillItem item;
        item.key = d;
        item.label.en = d;
        item.notes = {drills::semitonesOfDegree(d)};
        f.items.push_back(item);
    }
    return f;
}

// Builds on degrees() for the key, but asks for the chords of a progression one at a time. Its
// items are cleared so that the places of the chords start at 0.
drills::DrillFile chordByChord() {
    drills::DrillFile f = degrees();
    f.id = "numerals";
    f.name.en = "Numerals";
    f.cadenceTempo = 60;  // a second a chord
    f.chordLength = 150;
    f.items.clear();
    for (const char* n : {"I", "IV", "V"}) {
        drills::DrillItem item;
        // The key, which the history keeps, is in small letters, while the label on the button
        // stays as the numeral is written. The comparison goes through std::string because `n` is
        // a plain pointer.
        item.key = std::string(n) == "I" ? "i" : std::string(n) == "IV" ? "iv" : "v";
        item.label.en = n;
        item.notes = {0};
        f.items.push_back(item);
        // Filled in step with the items, so one index finds both the button and the numeral.
        f.numerals.push_back(n);
    }
    f.progressionLength = 4;
    return f;
}

class KeySettingsTest : public testsupport::ProgramTest {
  protected:
    void beforeStart() override {
        platform::installPracticeHistoryBackend(&store);
        drills::addDrill(degrees());
        drills::addDrill(chordByChord());
        drills::DrillFile inD = degrees();
        inD.id = "in-d";
        inD.keyChoice = drills::KeyChoice::AnyPerQuestion;
        // The one tonic to draw from, so the key is known although it is drawn for each question.
        inD.keyTonics = {2};
        drills::addDrill(inD);
    }
    void start(const std::string& id) {
        // Empties the list before the menu is chosen, so that the first chord of this session is
        // kept and messages of an earlier one are not.
        sim::clearSentMidi();
        ASSERT_TRUE(sim::chooseMenu(shell::mainWindow,
                                    resources::IDM_DRILL_FIRST + drills::drillIndex(id)));
        sim::pump();
        ASSERT_NE(exercise::host.currentModule, nullptr);
        t0 = sim::now();
    }
    void end() {
        sim::click(child(shell::kEndButtonId));
        sim::pump();
    }
    // Returns a reference to the live counters, so each call shows the score as it stands at that
    // moment.
    score::ScoreCounters& counters(const std::string& id) const {
        return score::counters[static_cast<std::size_t>(drills::drillIndex(id))];
    }
    static std::string ini(const std::string& section, const char* key) {
        // Gives "(none)" for a missing entry, which keeps it apart from an entry that was written
        // empty.
        return platform::getPrivateProfileString(section, key, "(none)", 200, "ZULTRA.INI");
    }
    // The notes switched on since `t`, as MIDI notes.
    static std::vector<int> notesOnSince(std::uint32_t t) {
        std::vector<int> on;
        for (const auto& s : sim::sentMidi())
            if (s.time >= t && (s.message & 0xF0u) == 0x90u && ((s.message >> 16) & 0xFFu) != 0)
                on.push_back(static_cast<int>((s.message >> 8) & 0xFFu));
        return on;
    }
    // `place` is the index of the item in the drill, counted from 0, and the buttons' ids follow
    // one another in the same order.
    void quick(int place) {
        sim::click(platform::getDlgItem(shell::quickBox, resources::IDC_QUICK_ITEM_FIRST + place));
    }
    Rows store;
    std::uint32_t t0 = 0;
};

TEST_F(KeySettingsTest, AKeyDuringTheCadenceAnswersNothingAndTheSameKeyAfterItDoes) {
    start("degrees");
    const int asked = question.questionNotes[0];
    // At 700 ms the second chord, which runs from 500 to 1000 ms, is sounding.
    sim::advance(700);  // the cadence's second chord
    // This is the right key, so a score that stays at 0 can only come from the time of the press.
    sessiondriver::clickKey(asked);
    EXPECT_EQ(counters("degrees").notes, 0);
    EXPECT_EQ(counters("degrees").hits, 0);
    EXPECT_NE(exercise::itemDrill.state, exercise::STATE_PAUSE);
    // Brings the clock to 2500 ms, 100 ms past the start of the question's note.
    sim::advance(1800);  // the cadence's end and its pause
    EXPECT_TRUE(notesOnSince(t0).back() == asked + exercise::kMidiNoteOffset)
        << "the question sounds after the cadence";
    sessiondriver::clickKey(asked);
    EXPECT_EQ(counters("degrees").notes, 1);
    EXPECT_EQ(counters("degrees").hits, 1);
    end();
}

TEST_F(KeySettingsTest, TheDialogTicksKeysAndSetsDroneTempoAndPauseUnderFixedNames) {
    const int drill = drills::drillIndex("degrees");
    // The handler has to be in place before the menu is chosen, as it works the dialog while that
    // is open.
    sim::onDialog([](platform::Hwnd dialog) {
        EXPECT_TRUE(platform::isDlgButtonChecked(dialog, resources::IDC_DRILL_KEY_C));
        EXPECT_EQ(platform::getDlgItemText(dialog, resources::IDC_DRILL_TEMPO, 8), "120");
        sim::click(platform::getDlgItem(dialog, resources::IDC_DRILL_KEY_TICKED));
        // The boxes start out ticked, so a click clears one. Ten are clicked, which leaves 2 and
        // 7, and the profile then reads "D,G".
        for (int t = 0; t < 12; ++t)
            if (t != 2 && t != 7)  // D and G stay ticked
                sim::click(platform::getDlgItem(dialog, resources::IDC_DRILL_TONIC_FIRST + t));
        sim::click(platform::getDlgItem(dialog, resources::IDC_DRILL_DRONE));
        sim::typeText(platform::getDlgItem(dialog, resources::IDC_DRILL_TEMPO), "60");
        // Far beyond the longest pause on purpose; the profile is expected to hold 500 afterwards.
        sim::typeText(platform::getDlgItem(dialog, resources::IDC_DRILL_PAUSE), "9999");
        sim::click(platform::getDlgItem(dialog, resources::IDC_OK));
    });
    ASSERT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_DRILL_SETTINGS_FIRST + drill));
    sim::pump();
    EXPECT_EQ(ini("Drill degrees", "Key"), "ticked");
    EXPECT_EQ(ini("Drill degrees", "Keys"), "D,G");
    EXPECT_EQ(ini("Drill degrees", "Drone"), "1");
    EXPECT_EQ(ini("Drill degrees", "Tempo"), "60");
    EXPECT_EQ(ini("Drill degrees", "Pause"), "500") << "held to the longest pause";

    // The session: its tonic held below the keys from the cadence's first chord, the cadence
    // a second a chord, the question after half a second more.
    start("degrees");
    const int drone = exercise::itemDrill.drone;
    // The drone is a MIDI note and the tonic a number from 0 to 11, so the octave is dropped
    // before they are compared.
    EXPECT_EQ(drone % 12, exercise::itemDrill.tonic);
    EXPECT_LT(drone, 43) << "below every note of the cadence";
    const std::vector<int> first = notesOnSince(t0);
    // Searched for anywhere among the first notes, so the test does not depend on whether the
    // drone or the chord is sent first.
    EXPECT_NE(std::find(first.begin(), first.end(), drone), first.end());
    // Stops 10 ms short of the second chord. At the drill's own tempo of 120 that chord would have
    // come at 500 ms, so an unchanged count shows that the new tempo is used.
    sim::advance(990);
    EXPECT_EQ(notesOnSince(t0).size(), first.size()) << "a chord a second";
    sim::advance(3000 + 5000);
    for (const auto& s : sim::sentMidi()) {
        if ((s.message & 0xF0u) == 0x80u) {
            EXPECT_NE(static_cast<int>((s.message >> 8) & 0xFFu), drone)
                << "held through the cadence and the question, at " << s.time - t0;
        }
    }
    quick(exercise::itemDrill.asked);
    bool stopped = false;
    // Goes through the whole session again. The loop above found no release of the drone, so one
    // found here was sent with the answer.
    for (const auto& s : sim::sentMidi())
        stopped = stopped || ((s.message & 0xF0u) == 0x80u &&
                              static_cast<int>((s.message >> 8) & 0xFFu) == drone);
    EXPECT_TRUE(stopped) << "the drone stops with the answer";
    // A key of those ticked each question.
    for (int q = 0; q < 6; ++q) {
        const int tonic = exercise::itemDrill.tonic;
        // D is 2 and G is 7, the two boxes left ticked. Several questions are looked at because
        // the tonic is drawn anew.
        EXPECT_TRUE(tonic == 2 || tonic == 7) << tonic;
        sim::advance(10000);
        quick(exercise::itemDrill.asked);
    }
    end();
}

TEST_F(KeySettingsTest, AChordNamedWhileTheNextPlaysCountsAndTheHistoryKeepsNumerals) {
    start("numerals");
    ASSERT_NE(shell::quickBox, 0u);
    EXPECT_EQ(platform::getWindowText(
                  platform::getDlgItem(shell::quickBox, resources::IDC_QUICK_ITEM_FIRST + 1)),
              "IV");
    // Gives the places of the chords asked, in playing order, as indexes into the drill's items
    // and numerals.
    const std::vector<int> p = exercise::askedInTurn();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], 0) << "it opens on the tonic";
    std::vector<drills::KeyChord> chords;
    for (int i : p) {
        chords.push_back(drills::chordOfNumeral(
            chordByChord().numerals[static_cast<std::size_t>(i)], drills::Mode::Major));
    }
    for (std::size_t i = 1; i < p.size(); ++i)
        EXPECT_NE(p[i], p[i - 1]) << "no chord follows itself";
    // Voiced as a whole progression, since the position of a chord can depend on the one before
    // it; single chords would not give the notes to expect.
    const std::vector<drills::Voicing> voiced = drills::voiceProgression(chords, 0);
    // Checks that the last four notes switched on are the given chord, from the bass up. Its
    // ASSERT leaves the lambda only, so the test goes on after a failure there.
    auto sounding = [&](std::size_t chord) {
        const std::vector<int> on = notesOnSince(t0);
        ASSERT_GE(on.size(), 4u);
        EXPECT_EQ(std::vector<int>(on.end() - 4, on.end()),
                  std::vector<int>(voiced[chord].begin(), voiced[chord].end()));
    };
    // The progression opens at once, with no cadence before it, so chord 0 sounds without any
    // advance of the clock.
    sounding(0);
    quick(p[0]);
    EXPECT_EQ(counters("numerals").hits, 1);
    quick(p[1]);
    EXPECT_EQ(counters("numerals").notes, 1) << "the second chord has not sounded yet";
    // Chords last a second each at tempo 60, so after these two steps the third one is sounding.
    sim::advance(1000);
    sim::advance(1000);
    sounding(2);
    // The second chord named while the third plays counts; then a wrong third.
    quick(p[1]);
    EXPECT_EQ(counters("numerals").hits, 2);
    // Picks a button that is wrong whatever was asked: for 1 it presses 2, and for 0 or 2 it
    // presses 1.
    quick(p[2] == 1 ? 2 : 1);
    EXPECT_EQ(counters("numerals").notes, 3);
    EXPECT_EQ(counters("numerals").hits, 2);
    sim::advance(1000);
    sounding(3);
    // A right answer after a wrong one still counts: four answers and three hits, although the
    // progression as a whole ends as wrong.
    quick(p[3]);
    EXPECT_EQ(counters("numerals").notes, 4);
    EXPECT_EQ(counters("numerals").hits, 3);
    EXPECT_EQ(exercise::itemDrill.state, exercise::STATE_WRONG) << "the progression was not right";
    end();
    ASSERT_EQ(store.rows.size(), 4u);
    const char* keys[] = {"i", "iv", "v"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(store.rows[i].drillId, "numerals");
        EXPECT_EQ(store.rows[i].asked, keys[p[i]]);
        // Index 2 is the third chord, the one named wrongly on purpose.
        EXPECT_EQ(store.rows[i].firstTryRight, i != 2) << i;
    }
    EXPECT_EQ(store.rows[2].answered, keys[p[2] == 1 ? 2 : 1]);
}

TEST_F(KeySettingsTest, TwoDegreesInARowAreNamedInTurnAfterTheCadenceInAnyOctave) {
    // Written before start(), so that the session begins with two notes in a row and with the
    // answer played back.
    ASSERT_TRUE(
        platform::writePrivateProfileString("Drill degrees", "Notes In A Row", "2", "ZULTRA.INI"));
    ASSERT_TRUE(
        platform::writePrivateProfileString("Drill degrees", "Play Answer", "1", "ZULTRA.INI"));
    start("degrees");
    const std::vector<int> row = exercise::askedInTurn();
    ASSERT_EQ(row.size(), 2u);
    EXPECT_NE(row[0], row[1]);
    const drills::DrillFile f = degrees();
    // Turns a place in the row into a key of the piano. In C the degree 5 is 7 semitones above the
    // tonic, and the offset then takes its MIDI note to the key.
    auto key = [&](std::size_t i) {
        return drills::questionNote(0, f.items[static_cast<std::size_t>(row[i])].notes[0]) -
               exercise::kMidiNoteOffset;
    };
    // The cadence (four chords of half a second), 0.4 s of silence, then the notes of 1.5 s.
    sim::advance(2100);
    sessiondriver::clickKey(key(0));
    EXPECT_EQ(counters("degrees").notes, 0) << "a key during the cadence answers nothing";
    // Now at 2500 ms, 100 ms into the first note.
    sim::advance(400);
    EXPECT_EQ(notesOnSince(t0).back(), key(0) + exercise::kMidiNoteOffset);
    sessiondriver::clickKey(key(0) + 12 <= exercise::kKeyCount ? key(0) + 12 : key(0) - 12);
    EXPECT_EQ(counters("degrees").hits, 1) << "the first note, an octave away";
    // The second note is due at 2400 + 1500 = 3900 ms, so its key comes too early here and must
    // leave the count at 1.
    sessiondriver::clickKey(key(1));
    EXPECT_EQ(counters("degrees").notes, 1) << "the second note has not sounded yet";
    // Moves to 4000 ms, just after the second note has started.
    sim::advance(1500);
    EXPECT_EQ(notesOnSince(t0).back(), key(1) + exercise::kMidiNoteOffset);
    // Any item other than the one asked will do: 0, or 1 when 0 is the right one.
    const int wrong = row[1] == 0 ? 1 : 0;
    quick(wrong);
    EXPECT_EQ(counters("degrees").notes, 2);
    EXPECT_EQ(counters("degrees").hits, 1);
    EXPECT_EQ(exercise::itemDrill.state, exercise::STATE_WRONG);
    // Play My Answer: the cadence in the key, then the notes answered, then those asked.
    const std::uint32_t told = sim::now();
    for (int i = 0; i < 10; ++i)
        sim::advance(1000);
    const std::vector<int> heard = notesOnSince(told);
    // Sixteen notes of the cadence, then two answered and two asked. Indexes 0 to 15 are the
    // chords, 16 and 17 the answers, 18 and 19 the question.
    ASSERT_EQ(heard.size(), 4u * 4u + 2u + 2u);
    const std::vector<drills::Voicing> cadence = drills::cadenceVoicings(0, drills::Mode::Major);
    EXPECT_EQ(std::vector<int>(heard.begin(), heard.begin() + 4),
              std::vector<int>(cadence[0].begin(), cadence[0].end()));
    // Index 17 is the second answer, the wrong one, and index 19 below is the note that was asked
    // in its place.
    EXPECT_EQ(heard[17],
              drills::questionNote(0, f.items[static_cast<std::size_t>(wrong)].notes[0]));
    EXPECT_EQ(heard[19], key(1) + exercise::kMidiNoteOffset);
    EXPECT_NE(exercise::feedbackText().find(f.items[static_cast<std::size_t>(wrong)].label.en),
              std::string::npos)
        << exercise::feedbackText();
    end();
    ASSERT_EQ(store.rows.size(), 2u);
    // The first row counts as right although its key was an octave away from the note that
    // sounded.
    EXPECT_EQ(store.rows[0].asked, f.items[static_cast<std::size_t>(row[0])].key);
    EXPECT_TRUE(store.rows[0].firstTryRight);
    EXPECT_EQ(store.rows[1].asked, f.items[static_cast<std::size_t>(row[1])].key);
    EXPECT_FALSE(store.rows[1].firstTryRight);
}

TEST_F(KeySettingsTest, AWrongDegreeSoundsAfterTheCadenceAndIsNamedAsTheKeySpellsIt) {
    ASSERT_TRUE(
        platform::writePrivateProfileString("Drill in-d", "Play Answer", "1", "ZULTRA.INI"));
    start("in-d");
    // 2000 ms of chords and 400 ms of pause put the note at 2400 ms, so it is sounding here.
    sim::advance(2500);  // the cadence, its pause and the note
    const int asked = exercise::itemDrill.asked;
    // The third degree is the wrong answer unless it was asked, in which case it is the fifth.
    const int wrong = asked == 1 ? 2 : 1;  // 3 or 5: F♯ or A in D major
    const std::uint32_t told = sim::now();
    quick(wrong);
    const std::string line = exercise::feedbackText();
    EXPECT_NE(line.find(wrong == 1 ? "3 F♯" : "5 A"), std::string::npos) << line;
    // Both degrees are named in the one line. If 1 was asked and 3 given, it holds "3 F♯" and "1
    // D".
    EXPECT_NE(line.find(asked == 0   ? "1 D"
                        : asked == 1 ? "3 F♯"
                                     : "5 A"),
              std::string::npos)
        << line;
    for (int i = 0; i < 10; ++i)
        sim::advance(1000);
    // What sounds at the press gives way at once to the cadence, the answer and the note asked.
    std::vector<int> heard = notesOnSince(told);
    // Notes sent in the same millisecond as the press are in the list as well. The last 18 are the
    // playback: 16 of the cadence, the answer and the note asked.
    if (heard.size() > 18)
        heard.erase(heard.begin(), heard.end() - 18);
    const std::vector<drills::Voicing> cadence = drills::cadenceVoicings(2, drills::Mode::Major);
    ASSERT_EQ(heard.size(), 18u);
    // Four notes a chord, so chord c takes the places from 4c to 4c + 3; the third one starts at
    // 8.
    for (std::size_t c = 0; c < 4; ++c)
        EXPECT_EQ(std::vector<int>(heard.begin() + static_cast<long>(4 * c),
                                   heard.begin() + static_cast<long>(4 * c + 4)),
                  std::vector<int>(cadence[c].begin(), cadence[c].end()))
            << "the cadence in D first, chord " << c;
    // In the order of the drill's items, so `wrong` and `asked` index it directly. In D, 4 gives
    // F♯ and 7 gives A.
    const int semitones[] = {0, 4, 7};
    EXPECT_EQ(heard[16], drills::questionNote(2, semitones[wrong]));
    EXPECT_EQ(heard[17], drills::questionNote(2, semitones[asked]));
    end();
}

}  // namespace
