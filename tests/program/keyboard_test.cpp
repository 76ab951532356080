// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Answers from a MIDI keyboard on the In port and from the computer keyboard, booted through the
// real start-up: they must do exactly what a click on the piano does.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "exercise/answer_sound.h"
#include "exercise/chords.h"
#include "exercise/keyboard.h"
#include "exercise/piano.h"
#include "exercise/session.h"
#include "exercise/session_driver.h"
#include "exercise/toolkit.h"
#include "midi/ports.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "resources/resources.h"
#include "score/counters.h"
#include "settings/settings_record.h"

namespace {

namespace sim = platform::sim;
using exercise::question;
using sessiondriver::noteOff;
using sessiondriver::noteOn;

// Also the offset from button 1024 and the index into the counters; the melody and three-note
// chord tests below pass 2 and 3 in the same way.
constexpr int kMelodic = 0;
constexpr int kHarmonic = 1;

// Every computer key that plays the piano, in the piano's order (F is on both rows).
struct ComputerKeyCase {
    // A virtual-key code; letters and digits are their own character codes.
    unsigned virtualKey;
    // The piano's keys are numbered from 1, the low F, to 25.
    int pianoKey;
};
// Piano key 13 has two entries, the comma and Q, which makes 26 entries for 25 keys.
const ComputerKeyCase kKeyTable[] = {
    {'Z', 1},
    {'S', 2},
    {'X', 3},
    {'D', 4},
    {'C', 5},
    {'F', 6},
    {'V', 7},
    {'B', 8},
    {'H', 9},
    {'N', 10},
    {'J', 11},
    {'M', 12},
    {platform::VK_OEM_COMMA, 13},
    {'Q', 13},
    {'2', 14},
    {'W', 15},
    {'3', 16},
    {'E', 17},
    {'4', 18},
    {'R', 19},
    {'T', 20},
    {'6', 21},
    {'Y', 22},
    {'7', 23},
    {'U', 24},
    {'I', 25},
};

// The first entry that fits is taken, so key 13 gives the comma and not Q. A key outside the table
// gives 0.
unsigned virtualKeyFor(int pianoKey) {
    for (const ComputerKeyCase& c : kKeyTable)
        if (c.pianoKey == pianoKey)
            return c.virtualKey;
    return 0;
}

// A keyboard's Note-On or Note-Off of a piano key, on the keyboard's own channel (4).
std::uint32_t keyboardMessage(std::uint32_t status, int note, int velocity = 90) {
    // The status is the low byte, with the channel in its low four bits (3 is channel 4), then
    // come the note and the velocity. The status must therefore be passed with those bits clear.
    // For example 0x90 with note 60 (0x3C) and velocity 90 (0x5A) gives 0x5A3C93.
    return status | 0x03u | (static_cast<std::uint32_t>(note) << 8) |
           (static_cast<std::uint32_t>(velocity) << 16);
}
// Takes a piano key, not a MIDI note. The tests below release key 8 as note 60, so the offset is
// 52 and the piano covers notes 53 to 77.
std::uint32_t keyboardNoteOn(int key) {
    return keyboardMessage(0x90, key + exercise::kMidiNoteOffset);
}

class KeyboardTest : public testsupport::ProgramTest {
  protected:
    // The same clean state as for the interval tests, and in addition the In port must be open,
    // since messages from the simulated keyboard have to come in through it. Tests of melodies and
    // chords set their own part of the settings record afterwards.
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(started, 1);
        ASSERT_NE(midi::midiIn, 0u) << "the program opens the In port it is offered";
        sessiondriver::useIntervalSettings(false);
        for (auto& c : score::counters)
            c = score::ScoreCounters{};
        sim::clearSentMidi();
    }

    // Settings have to be in the record before this call, because the first question is made while
    // the click is handled.
    void start(int topic) {
        sim::click(child(1024 + topic));
        sim::pump();
        ASSERT_NE(exercise::host.currentModule, nullptr);
    }
    // Does nothing when no session is running, so it may also be called after the session has been
    // ended in another way.
    void end() {
        if (exercise::host.currentModule != nullptr) {
            sim::click(child(1031));
            sim::pump();
        }
    }
    // Receiving a message does not yet handle it; the pump does. Tests that need several notes to
    // be waiting at once call receiveMidi themselves and pump once.
    static void fromKeyboard(std::uint32_t message) {
        sim::receiveMidi(0, message);
        sim::pump();
    }
    // A key pressed where the focus is, as the desktop hands it to the program.
    static void press(unsigned virtualKey) {
        // The target is looked up for each event, so a key may go down in one window and come up
        // in another, as happens when a dialog opens in between.
        platform::input::key(focusTarget(), virtualKey);
        sim::pump();
    }
    static void release(unsigned virtualKey) {
        platform::input::keyReleased(focusTarget(), virtualKey);
        sim::pump();
    }
    // Falls back to the main window when nothing has the focus, so that a key still reaches the
    // program.
    static platform::Hwnd focusTarget() {
        const platform::Hwnd focus = platform::getFocus();
        return focus != 0 ? focus : shell::mainWindow;
    }
    const score::ScoreCounters& counters(int topic) const { return score::counters[topic]; }
};

TEST(ComputerKeys, TwoRowsPlayTheTwentyFiveKeysAndNothingElseDoes) {
    // One element more than there are keys, so a key number can be used directly as the index;
    // element 0 stays unused.
    std::vector<bool> reached(26, false);
    for (const ComputerKeyCase& c : kKeyTable) {
        EXPECT_EQ(exercise::pianoKeyForVirtualKey(c.virtualKey), c.pianoKey) << c.virtualKey;
        reached[static_cast<std::size_t>(c.pianoKey)] = true;
    }
    // The first loop proves that each entry is right, this one that no piano key was left out of
    // the table.
    for (int key = 1; key <= 25; ++key)
        EXPECT_TRUE(reached[static_cast<std::size_t>(key)]) << key;
    // These lie beside the playing keys or have another job in the program. The 5 sits between R
    // and T, which play keys 19 and 20: B and C, with no black key between them.
    for (unsigned other :
         {unsigned{'A'}, unsigned{'P'}, unsigned{'1'}, unsigned{'5'}, unsigned{platform::VK_SPACE},
          unsigned{platform::VK_ESCAPE}, unsigned{platform::VK_RETURN}, unsigned{platform::VK_TAB}})
        EXPECT_EQ(exercise::pianoKeyForVirtualKey(other), 0) << other;
    EXPECT_EQ(exercise::computerKeyName(1), "Z");
    // Both the comma and Q play key 13, but only one name fits on it, and Q is the one shown.
    EXPECT_EQ(exercise::computerKeyName(13), "Q");
    EXPECT_EQ(exercise::computerKeyName(25), "I");
}

// The keys are places: on AZERTY the place of Z, which plays F3, prints W, and the piano says so.
TEST_F(KeyboardTest, KeyNamesFollowTheUsersLayout) {
    sim::config().keyTexts = {{'Z', "W"}, {'Q', "A"}, {'M', ","}, {'2', "\xC3\xA9"}};
    EXPECT_EQ(exercise::computerKeyName(1), "W");
    EXPECT_EQ(exercise::computerKeyName(13), "A");
    EXPECT_EQ(exercise::computerKeyName(12), ",");
    EXPECT_EQ(exercise::computerKeyName(14), "\xC3\xA9");
    EXPECT_EQ(exercise::computerKeyName(3), "X")
        << "a place the desktop does not name keeps its own";
    // The place of Z still plays F3, whatever it prints.
    EXPECT_EQ(exercise::pianoKeyForVirtualKey('Z'), 1);
}

TEST(ComputerKeys, NamesSitClearOfTheAnswerMarks) {
    struct Case {
        int key, centreX, top;
        bool onWhite;
    };
    // A white key's name ends 2 pixels above the key's bottom edge: 149 - 13 - 2 = 134. A black
    // key's name is placed near the top, at 3, whatever the height of the white keys.
    const int whiteBottom = 149, textHeight = 13;
    for (const Case& c : {Case{1, 20, 134, true}, Case{2, 36, 3, false}, Case{7, 138, 134, true},
                          Case{9, 194, 3, false}, Case{25, 568, 134, true}}) {
        const exercise::KeyNamePlace place = exercise::keyNamePlace(c.key, whiteBottom, textHeight);
        EXPECT_EQ(place.centreX, c.centreX) << c.key;
        EXPECT_EQ(place.top, c.top) << c.key;
        EXPECT_EQ(place.onWhite, c.onWhite) << c.key;
    }
}

TEST_F(KeyboardTest, ANoteFromTheMidiKeyboardAnswersLikeAClick) {
    start(kMelodic);
    // The first note is the marked reference, so the second is the one still to be answered.
    sim::advance(1000);  // the second note sounds
    const int second = question.questionNotes[1];
    // The message carries the keyboard's channel, 3 in the low four bits. That is how the loop
    // below would recognise it among the sent messages, as the program's own notes use another
    // channel.
    fromKeyboard(keyboardNoteOn(second));
    EXPECT_EQ(counters(kMelodic).notes, 1);
    EXPECT_EQ(counters(kMelodic).hits, 1);
    EXPECT_EQ(question.answered[1], 1);
    // The answer is not sent back to the synthesiser: Thru (off here) decides what is heard.
    for (const auto& sent : sim::sentMidi())
        EXPECT_NE(sent.message & 0x0Fu, 0x03u) << std::hex << sent.message;
    end();
}

TEST_F(KeyboardTest, AWrongNoteFromTheMidiKeyboardAsksForARetry) {
    start(kMelodic);
    sim::advance(1000);
    const int second = question.questionNotes[1];
    // Set before the note arrives, because the box opens while the pump is handling the message.
    sim::answerMessageBox(platform::IDNO);
    // The neighbouring key, taken downwards from 25 so that the note stays within the piano;
    // outside it the message would be ignored instead of judged.
    fromKeyboard(keyboardNoteOn(second < 25 ? second + 1 : second - 1));
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Wrong note, retry?");
    // As with a click, No keeps the miss in the count without a hit.
    EXPECT_EQ(counters(kMelodic).notes, 1);
    EXPECT_EQ(counters(kMelodic).hits, 0);
    end();
}

TEST_F(KeyboardTest, OnlyNoteOnsOfThePianosRangeAnswer) {
    start(kHarmonic);
    const int first = question.questionNotes[0];
    // A note of the question itself is used below, so the Note-Off, the zero velocity and the key
    // pressure can be turned down only for what kind of message they are.
    const int note = first + exercise::kMidiNoteOffset;
    // Notes 52 and 78 are one step outside the piano at either end: less the offset of 52 they
    // would be keys 0 and 26.
    const std::uint32_t notAnswers[] = {
        keyboardMessage(0x90, 52),       // below the piano's first F
        keyboardMessage(0x90, 78),       // above its last F
        keyboardMessage(0x80, note),     // a Note-Off
        keyboardMessage(0x90, note, 0),  // a Note-On of velocity 0 is a Note-Off
        keyboardMessage(0xB0, 64),       // a controller (the sustain pedal)
        keyboardMessage(0xA0, note),     // key pressure
        0x05C3u,                         // a program change
    };
    for (std::uint32_t message : notAnswers)
        fromKeyboard(message);
    EXPECT_EQ(counters(kHarmonic).notes, 0);
    EXPECT_TRUE(sim::messageBoxes().empty());
    // The counterpart to the list above: the same note in a real Note-On counts, which shows that
    // the question was still waiting for it.
    fromKeyboard(keyboardNoteOn(first));
    EXPECT_EQ(counters(kHarmonic).notes, 1);
    EXPECT_EQ(counters(kHarmonic).hits, 1);
    end();
}

TEST_F(KeyboardTest, ComputerKeysAnswerSpaceRepeatsAndEscapeEnds) {
    // A harmonic question without a reference accepts its two notes in either order and scores
    // both.
    start(kHarmonic);
    const int first = question.questionNotes[0];
    const int second = question.questionNotes[1];
    press(virtualKeyFor(first));
    // Each key is let go before the next is pressed, as a player would; the release itself adds
    // nothing to the count.
    release(virtualKeyFor(first));
    press(virtualKeyFor(second));
    release(virtualKeyFor(second));
    EXPECT_EQ(counters(kHarmonic).notes, 2);
    EXPECT_EQ(counters(kHarmonic).hits, 2);

    sim::advance(1000);  // the pause ends and the next question sounds
    press(platform::VK_SPACE);
    EXPECT_EQ(counters(kHarmonic).repeat, 1);
    // Escape ends the session itself, so there is no call to end() here.
    press(platform::VK_ESCAPE);
    EXPECT_EQ(exercise::host.currentModule, nullptr);
    // The sum is tested because it does not matter which of the two fields received the time, as
    // long as the session left some.
    EXPECT_NE(counters(kHarmonic).seconds + counters(kHarmonic).minutes, 0);
}

TEST_F(KeyboardTest, AMelodyIsPlayedBackOnTheMidiKeyboard) {
    // A reference to the global record, not a copy: the exercise reads what is written through it.
    settings::SettingsRecord& r = settings::record;
    r.melodyRange = 0;
    r.melodyScale = 0;
    r.melodyReference = 1;  // the first note is given
    r.melodyDuration = 50;
    r.melodyNotes = 4;
    r.melodyTimedTest = 0;
    start(2);
    // A copy, since the next melody overwrites the question's notes. The end pointer is one past
    // the fourth note, matching melodyNotes.
    const std::vector<int> melody(question.questionNotes, question.questionNotes + 4);
    sim::advance(2000);
    // Starts at 1 because the first note is given; the other three must come in the melody's order
    // and make up the three notes counted.
    for (int i = 1; i < 4; ++i)
        fromKeyboard(keyboardNoteOn(melody[static_cast<std::size_t>(i)]));
    EXPECT_EQ(counters(2).notes, 3);
    EXPECT_EQ(counters(2).hits, 3);
    EXPECT_TRUE(sim::messageBoxes().empty());

    // The next melody: a wrong note is asked about as a wrong click is.
    sim::advance(3000);
    sim::answerMessageBox(platform::IDNO);
    // The first note of the new melody is given as well, so the second is the one expected now.
    const int expected = question.questionNotes[1];
    fromKeyboard(keyboardNoteOn(expected < 25 ? expected + 1 : expected - 1));
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Wrong note, retry?");
    end();
}

TEST_F(KeyboardTest, AChordPlayedAtOnceOnTheMidiKeyboardIsAnswered) {
    settings::SettingsRecord& r = settings::record;
    // All chord types are switched off before one is switched on, so that types left on by the
    // defaults cannot be asked.
    for (auto& f : r.chords3Types)
        f = 0;
    r.chords3Augmented = 0;
    r.chords3Types[0] = 1;  // major chords in fundamental position only
    r.chords3Reference = 0;
    r.chords3Duration = 200;
    r.chords3TimedTest = 0;
    r.chords3Quick = 0;
    start(3);
    // Copied before the answer, because the finished question is later replaced by the next.
    const int chord[3] = {question.questionNotes[0], question.questionNotes[1],
                          question.questionNotes[2]};
    sim::advance(500);
    // Three Note-Ons in one go, top note first, before the program handles any of them.
    for (int i : {2, 0, 1})
        sim::receiveMidi(0, keyboardNoteOn(chord[i]));
    // One pump handles all three waiting messages, so the first notes must not end the question or
    // block the ones behind them.
    sim::pump();
    EXPECT_EQ(counters(3).notes, 3);
    EXPECT_EQ(counters(3).hits, 3);
    // The exercise has moved on to its pause, so the chord was taken as complete and not just as
    // three separate hits.
    EXPECT_EQ(exercise::chords3Module.state, exercise::STATE_PAUSE);
    EXPECT_TRUE(sim::messageBoxes().empty());
    end();
}

// A whole chord from the keyboard repeats the marked bass, and a note played again repeats one
// already answered: neither is a wrong note. A click on them still is.
TEST_F(KeyboardTest, NotesTheQuestionAlreadyHasAreIgnoredFromTheMidiKeyboardOnly) {
    settings::SettingsRecord& r = settings::record;
    // Leaves major chords as the one type in use, but this time with the bass marked, so two notes
    // remain to be found.
    for (auto& f : r.chords3Types)
        f = 0;
    r.chords3Augmented = 0;
    r.chords3Types[0] = 1;
    r.chords3Reference = 1;  // the bass is marked
    r.chords3Duration = 200;
    r.chords3TimedTest = 0;
    r.chords3Quick = 0;
    start(3);
    const int chord[3] = {question.questionNotes[0], question.questionNotes[1],
                          question.questionNotes[2]};
    // The rest of the test depends on the bass being given, so it stops here if the mark is
    // missing.
    ASSERT_EQ(question.answered[0], 1);
    // In turn: the marked bass is ignored, note 1 is right, note 1 again and the bass again are
    // ignored, and note 2 completes the chord. Five messages thus make two notes and two hits.
    for (int i : {0, 1, 1, 0, 2})
        sim::receiveMidi(0, keyboardNoteOn(chord[i]));
    sim::pump();
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_EQ(counters(3).notes, 2);
    EXPECT_EQ(counters(3).hits, 2);
    EXPECT_EQ(exercise::chords3Module.state, exercise::STATE_PAUSE);

    // The next chord: its marked bass clicked on the piano is a wrong key, as it always was.
    sim::advance(1000);
    ASSERT_EQ(question.answered[0], 1);
    sim::answerMessageBox(platform::IDYES);
    // Sent straight to the piano window with the key number as its first parameter, which skips
    // the MIDI path. The repeated note is dropped on that path alone, so here it is judged and
    // brings up the box.
    platform::sendMessage(shell::pianoWindow, exercise::PIANO_KEY_DOWN,
                          static_cast<platform::WParam>(question.questionNotes[0]), 0);
    sim::pump();
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Wrong note, retry?");
    end();

    // The harmonic interval's reference note, played with the interval.
    r.harmonicReference = 1;
    // The counters are cleared for the second half, while the list of message boxes is not and
    // keeps the one entry from above.
    for (auto& c : score::counters)
        c = score::ScoreCounters{};
    start(kHarmonic);
    const int low = question.questionNotes[0];
    const int high = question.questionNotes[1];
    // The reference note is ignored and the upper one completes the interval, so playing the whole
    // interval scores one note.
    fromKeyboard(keyboardNoteOn(low));
    fromKeyboard(keyboardNoteOn(high));
    EXPECT_EQ(sim::messageBoxes().size(), 1u);  // only the one above
    EXPECT_EQ(counters(kHarmonic).notes, 1);
    EXPECT_EQ(counters(kHarmonic).hits, 1);
    // A note outside the question is still a wrong note.
    sim::advance(1000);
    sim::answerMessageBox(platform::IDNO);
    // Must lie outside the question, as a note already given would be ignored and no box would
    // open. One above the higher note does; when that is key 25, one below the lower note is
    // taken, because key 24 could be the lower note itself.
    const int other = question.questionNotes[1] < 25 ? question.questionNotes[1] + 1
                                                     : question.questionNotes[0] - 1;
    fromKeyboard(keyboardNoteOn(other));
    EXPECT_EQ(sim::messageBoxes().size(), 2u);
    end();
}

TEST_F(KeyboardTest, OutsideASessionSpaceAndEscapeAreNotTaken) {
    // No button has the focus here, so the keys reach the main window and no control can react to
    // them.
    platform::setFocus(shell::mainWindow);
    press(platform::VK_SPACE);
    press(platform::VK_ESCAPE);
    EXPECT_EQ(exercise::host.currentModule, nullptr);
    // Also rules out that Space was played as a note in free play.
    EXPECT_TRUE(sim::sentMidi().empty());
    // On a drill button that has the keyboard, Space presses it, as on any push button.
    platform::setFocus(child(1024 + kHarmonic));
    // The focused control gets the key, and outside a session the program leaves it there, so the
    // button starts its drill.
    press(platform::VK_SPACE);
    EXPECT_NE(exercise::host.currentModule, nullptr);
    end();
}

TEST_F(KeyboardTest, NothingAnswersWhileTheRetryQuestionIsOpen) {
    start(kMelodic);
    sim::advance(1000);
    const int second = question.questionNotes[1];
    // A count of -1 would show that the box never opened and the callback did not run.
    int notesDuringTheBox = -1;
    // Both keyboards send the right note while the box is open. The count is read inside the
    // callback because Yes takes the wrong note back afterwards.
    sim::answerMessageBox([&](const sim::MessageBoxRecord&) {
        fromKeyboard(keyboardNoteOn(second));
        press(virtualKeyFor(second));
        notesDuringTheBox = counters(kMelodic).notes;
        return platform::IDYES;
    });
    fromKeyboard(keyboardNoteOn(second < 25 ? second + 1 : second - 1));
    EXPECT_EQ(notesDuringTheBox, 1);  // only the wrong note
    // After the box the keyboards answer again: the retry plays the question anew.
    sim::advance(2000);
    // The retry keeps the same question, and by now the replay has reached its second note again.
    fromKeyboard(keyboardNoteOn(question.questionNotes[1]));
    EXPECT_EQ(counters(kMelodic).hits, 1);
    end();
}

TEST_F(KeyboardTest, FreePlayFromTheComputerKeyboardSoundsOneNoteAtATime) {
    // No session is running, so the keys simply play. X ends key 1 and starts key 3; the release
    // of Z then has nothing left to stop, and the release of X ends key 3. That makes four
    // messages and no second Note-Off for key 1.
    press('Z');
    press('X');  // the second key ends the first
    release('Z');
    release('X');
    // The clock never moves in this test, so every entry carries the current time and their order
    // is what is checked.
    EXPECT_EQ(sessiondriver::sentSince(0),
              (std::vector<sessiondriver::Sent>{{noteOn(1), sim::now()},
                                                {noteOff(1), sim::now()},
                                                {noteOn(3), sim::now()},
                                                {noteOff(3), sim::now()}}));
}

TEST_F(KeyboardTest, AKeyReleasedWhileADialogIsOpenStillEndsItsNote) {
    press('Z');
    // The callback has to be in place before the menu is chosen, since it runs while the dialog is
    // open. It also closes the dialog, so that the menu call can return.
    sim::onDialog([](platform::Hwnd dialog) {
        release('Z');  // the About box has the keyboard now
        platform::endDialog(dialog, 1);
    });
    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_ABOUT));
    sim::pump();
    // Exactly one Note-Off: the release was noticed although the main window did not have the
    // keyboard.
    EXPECT_EQ(sessiondriver::sentSince(0), (std::vector<sessiondriver::Sent>{
                                               {noteOn(1), sim::now()}, {noteOff(1), sim::now()}}));
}

TEST_F(KeyboardTest, FreePlayFromTheMidiKeyboardIsNotSoundedTwiceWithThru) {
    // Without Thru the program sounds the key on its own channel, as a click would.
    fromKeyboard(keyboardNoteOn(8));
    // Note 60 is key 8 plus the offset of 52, so this releases the key pressed above.
    fromKeyboard(keyboardMessage(0x80, 60));
    EXPECT_EQ(sessiondriver::sentSince(0), (std::vector<sessiondriver::Sent>{
                                               {noteOn(8), sim::now()}, {noteOff(8), sim::now()}}));

    // With Thru the keyboard's own messages are forwarded, and nothing else is sent.
    sim::clearSentMidi();
    // Switched on in the middle of the test with no restart, so the setting is looked at when a
    // message arrives.
    settings::record.midiThru = 1;
    fromKeyboard(keyboardNoteOn(8));
    fromKeyboard(keyboardMessage(0x80, 60));
    // The expected entries are the raw messages with the keyboard's channel and velocity. Had the
    // program also played key 8 itself, there would be four entries instead of two.
    EXPECT_EQ(sessiondriver::sentSince(0),
              (std::vector<sessiondriver::Sent>{{keyboardNoteOn(8), sim::now()},
                                                {keyboardMessage(0x80, 60), sim::now()}}));
}

TEST_F(KeyboardTest, KeyNamesAreShownFromTheMenuAndKeptInTheDefaultsFile) {
    // The menu handle is kept, and the check mark is read from it again after each choice.
    const platform::Hmenu menu = platform::getMenu(shell::mainWindow);
    EXPECT_EQ(platform::getMenuState(menu, resources::IDM_KEY_NAMES, platform::MF_BYCOMMAND),
              static_cast<int>(platform::MF_UNCHECKED));
    // The names the piano drew since the record had `from` entries.
    auto namesDrawn = [](std::size_t from) {
        // The record holds text drawn in all windows, so entries are filtered by the piano's
        // handle; the drawing order is kept.
        std::vector<std::string> out;
        const auto& texts = sim::texts();
        for (std::size_t i = from; i < texts.size(); ++i)
            if (texts[i].hwnd == shell::pianoWindow)
                out.push_back(texts[i].text);
        return out;
    };
    // Noted before the menu is chosen, so that the names drawn in answer to it are all counted.
    std::size_t before = sim::texts().size();

    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_KEY_NAMES));
    sim::pump();
    EXPECT_EQ(platform::getMenuState(menu, resources::IDM_KEY_NAMES, platform::MF_BYCOMMAND),
              static_cast<int>(platform::MF_CHECKED));
    const std::vector<std::string> names = namesDrawn(before);
    // One name for each of the 25 keys also means that the keyboard was painted just once since
    // then.
    ASSERT_EQ(names.size(), 25u);
    EXPECT_EQ(names.front(), "Z");
    // The names come in the order of the piano's keys, so index 1 is key 2, the first black key.
    EXPECT_EQ(names[1], "S");
    EXPECT_EQ(names.back(), "I");
    for (const auto& t : sim::texts()) {
        // S is the name of key 2, which is black, so its text has to be white to be readable. The
        // names checked above make sure that there is such an entry to look at.
        if (t.hwnd == shell::pianoWindow && t.text == "S") {
            EXPECT_EQ(t.foreground, platform::kWhite);  // a black key's name
        }
    }
    // The default passed is 0, so a 1 can only have come from the file.
    EXPECT_EQ(platform::getPrivateProfileInt("Keyboard", "ShowKeyNames", 0, "ZULTRA.INI"), 1);

    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_KEY_NAMES));
    // Counted afresh, so that the names drawn earlier do not spoil the check for an empty list.
    before = sim::texts().size();
    // Forces a repaint; without one the list would be empty even if the names were still switched
    // on.
    platform::invalidateWindow(shell::pianoWindow);
    sim::pump();
    EXPECT_TRUE(namesDrawn(before).empty());
    // Here the default is 1, so the 0 proves that the entry was written and not just missing.
    EXPECT_EQ(platform::getPrivateProfileInt("Keyboard", "ShowKeyNames", 1, "ZULTRA.INI"), 0);
}

}  // namespace

namespace {

// Do Ré Mi on the keys: a sharp's name is wider than its black key, so its sharp goes on a line
// of its own; no line runs over the next key (widths of the piano's font, DejaVu Sans 12 px).
TEST(NoteNames, FitTheirKeysOnOneLineOrTwo) {
    const std::map<std::string, int> widths = {
        {"F", 7},     {"F#", 17},        {"G", 8},           {"G#", 19},  {"A", 8},
        {"A#", 18},   {"B", 8},          {"C", 8},           {"C#", 18},  {"D", 9},
        {"D#", 19},   {"E", 7},          {"Fa", 13},         {"Fa#", 23}, {"Sol", 18},
        {"Sol#", 28}, {"La", 14},        {"La#", 24},        {"Si", 11},  {"Do", 17},
        {"Do#", 27},  {"R\xC3\xA9", 15}, {"R\xC3\xA9#", 25}, {"Mi", 14},  {"#", 10},
    };
    const auto width = [&widths](const std::string& text) {
        const auto it = widths.find(text);
        EXPECT_NE(it, widths.end()) << text;
        return it == widths.end() ? 0 : it->second;
    };
    for (const bool solfege : {false, true})
        for (int key = 1; key <= 25; ++key) {
            const std::string name = exercise::noteName(key, solfege);
            const std::vector<std::string> lines =
                exercise::noteNameLines(name, exercise::noteNameRoom(key), width);
            std::string joined;
            for (const std::string& line : lines) {
                EXPECT_LE(width(line), exercise::noteNameRoom(key)) << name << " on " << key;
                joined += line;
            }
            EXPECT_EQ(joined, name);
            // Only Do Ré Mi's sharps need two lines.
            EXPECT_EQ(lines.size(), solfege && name.find('#') != std::string::npos ? 2u : 1u)
                << name;
        }
    EXPECT_EQ(exercise::noteNameLines("Fa#", 22, width), (std::vector<std::string>{"Fa", "#"}));
    EXPECT_EQ(exercise::noteNameLines("C#", 22, width), (std::vector<std::string>{"C#"}));
}

TEST(NoteNames, SitAtTheTopOfTheKeysClearOfTheMarksAndTheKeyNames) {
    struct Case {
        int key;
        bool keyNames;
        int centreX, top;
        bool onWhite;
    };
    // With the computer keys' names on, a black key carries two lines: the note name moves down by
    // the text height and 2 pixels, 3 + 13 + 2 = 18. A white key's note name stays at 3, since its
    // key name is at the bottom.
    const int textHeight = 13;
    for (const Case& c : {Case{1, false, 13, 3, true}, Case{1, true, 13, 3, true},
                          Case{2, false, 36, 3, false}, Case{2, true, 36, 18, false},
                          Case{8, true, 170, 3, true}, Case{25, false, 568, 3, true}}) {
        // Key 1 is centred at 13 here but at 20 for its key name: at the top of the key, the black
        // key beside it leaves only the left part free. Key 25 has no black key next to it and
        // gets 568 for both.
        const exercise::KeyNamePlace place = exercise::noteNamePlace(c.key, textHeight, c.keyNames);
        EXPECT_EQ(place.centreX, c.centreX) << c.key;
        EXPECT_EQ(place.top, c.top) << c.key;
        EXPECT_EQ(place.onWhite, c.onWhite) << c.key;
    }
    // The second argument picks the solfège names. Keys 1 and 8 are F and C, which fixes the count
    // of semitones from the low F.
    EXPECT_EQ(exercise::noteName(1, false), "F");
    EXPECT_EQ(exercise::noteName(8, false), "C");
    EXPECT_EQ(exercise::noteName(9, false), "C#");
    EXPECT_EQ(exercise::noteName(10, true), "Ré");
    EXPECT_EQ(exercise::noteName(25, true), "Fa");
    // A number that is no key gives an empty name.
    EXPECT_EQ(exercise::noteName(0, false), "");
}

TEST_F(KeyboardTest, NoteNamesAreShownFromTheMenuInEitherKindAndKept) {
    const platform::Hmenu menu = platform::getMenu(shell::mainWindow);
    auto state = [&](int id) {
        return platform::getMenuState(menu, static_cast<unsigned>(id), platform::MF_BYCOMMAND);
    };
    const int unchecked = static_cast<int>(platform::MF_UNCHECKED);
    const int checkedState = static_cast<int>(platform::MF_CHECKED);
    EXPECT_EQ(state(resources::IDM_NOTE_NAMES), unchecked);
    EXPECT_EQ(state(resources::IDM_SOLFEGE_NAMES), unchecked);
    auto namesDrawn = [](std::size_t from) {
        std::vector<std::string> out;
        const auto& texts = sim::texts();
        for (std::size_t i = from; i < texts.size(); ++i)
            if (texts[i].hwnd == shell::pianoWindow)
                out.push_back(texts[i].text);
        return out;
    };
    auto ini = [] {
        return platform::getPrivateProfileInt("Keyboard", "ShowNoteNames", -1, "ZULTRA.INI");
    };

    std::size_t before = sim::texts().size();
    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_NOTE_NAMES));
    sim::pump();
    std::vector<std::string> names = namesDrawn(before);
    ASSERT_EQ(names.size(), 25u);
    EXPECT_EQ(names[0], "F");
    EXPECT_EQ(names[1], "F#");
    EXPECT_EQ(names[7], "C");
    EXPECT_EQ(state(resources::IDM_NOTE_NAMES), checkedState);
    EXPECT_EQ(ini(), 1);

    // The other kind replaces it; both beside the computer keys' names.
    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_KEY_NAMES));
    before = sim::texts().size();
    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_SOLFEGE_NAMES));
    sim::pump();
    names = namesDrawn(before);
    // Each of the ten sharps, Fa# and the rest, in two lines that fit its black key.
    ASSERT_EQ(names.size(), 60u);
    EXPECT_EQ(names[0], "Z");
    EXPECT_EQ(names[25], "Fa");
    EXPECT_EQ(names[26], "Fa");
    EXPECT_EQ(names[27], "#");
    EXPECT_EQ(names[31], "La");
    EXPECT_EQ(state(resources::IDM_NOTE_NAMES), unchecked);
    EXPECT_EQ(state(resources::IDM_SOLFEGE_NAMES), checkedState);
    EXPECT_EQ(ini(), 2);

    // Read back at the next start; choosing the shown kind again hides the names.
    exercise::showNoteNames = exercise::kNoNoteNames;
    exercise::readKeyboardSettings();
    EXPECT_EQ(exercise::showNoteNames, exercise::kSolfegeNames);
    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_SOLFEGE_NAMES));
    EXPECT_TRUE(sim::chooseMenu(shell::mainWindow, resources::IDM_KEY_NAMES));
    before = sim::texts().size();
    platform::invalidateWindow(shell::pianoWindow);
    sim::pump();
    EXPECT_TRUE(namesDrawn(before).empty());
    EXPECT_EQ(ini(), 0);
    EXPECT_EQ(state(resources::IDM_SOLFEGE_NAMES), unchecked);
}

}  // namespace
