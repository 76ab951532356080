// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The key engine's drill files: what a good one gives the drill, and the faults of its own keys
// with the line a teacher reads ("#<" marks it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "drills/drill_file.h"
#include "drills/voicing.h"

namespace {

using drills::readDrillText;

const std::string kHead = "engine = \"key\"\nname.en = \"Degrees\"\n";
const std::string kItems =
    "[[item]]\nkey = \"1\"\nlabel.en = \"1 (do)\"\ndegree = \"1\"\n"
    "[[item]]\nkey = \"sharp4\"\nlabel.en = \"♯4 (fi)\"\ndegree = \"#4\"\n";

// Counts lines from 1, as the reader does in its faults, and stops at the first mark. The mark
// begins with the comment sign of the format, so the reader skips it. A text without a mark gives
// 0, which is no line of a file.
int markedLine(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.find("#<") != std::string::npos)
            return number;
    }
    return 0;
}

TEST(KeyDrillFile, GivesItsKeyCadenceAndDegrees) {
    const drills::DrillReadResult read = readDrillText(
        "degrees", kHead +
                       "[play]\ntempo = 60\npause = 120\nlength = 200\n"
                       "[key]\nmode = \"minor\"\ntonic = \"any-per-session\"\nresolve = false\n" +
                       kItems);
    ASSERT_TRUE(read.ok) << read.fault.line << ": " << read.fault.reason;
    const drills::DrillFile& d = read.drill;
    EXPECT_EQ(d.engine, drills::Engine::Key);
    EXPECT_TRUE(d.keyMinor);
    EXPECT_EQ(d.keyChoice, drills::KeyChoice::AnyPerSession);
    EXPECT_FALSE(d.keyResolves);
    EXPECT_TRUE(d.keyTonics.empty());
    // No tonic is given here, and the keys are still accepted because the default is a key drawn
    // for each question. The tonics become semitones above C in the order of the file: C is 0, Bb
    // is 10, and F# and Gb are both 6, which is kept once.
    const drills::DrillReadResult chosen =
        readDrillText("k", kHead + "[key]\nkeys = [\"C\", \"Bb\", \"F#\", \"Gb\"]\n" + kItems);
    ASSERT_TRUE(chosen.ok) << chosen.fault.reason;
    EXPECT_EQ(chosen.drill.keyTonics, (std::vector<int>{0, 10, 6}));
    EXPECT_EQ(d.cadenceTempo, 60);
    EXPECT_EQ(d.cadencePause, 120);
    EXPECT_EQ(d.chordLength, 200);
    ASSERT_EQ(d.items.size(), 2u);
    EXPECT_EQ(d.items[1].key, "sharp4");
    // A degree becomes a single note, its distance in semitones from the tonic: the fourth is 5,
    // raised by one it is 6.
    EXPECT_EQ(d.items[1].notes, (std::vector<int>{6}));

    // A drill of phrases: each item's chords, in its mode.
    const drills::DrillReadResult phrases = readDrillText(
        "p", kHead +
                 "[key]\nmode = \"minor\"\n"
                 "[[item]]\nkey = \"a\"\nlabel.en = \"A\"\nchords = [\"i\", \"VI\", \"III\", "
                 "\"VII\"]\n"
                 "[[item]]\nkey = \"b\"\nlabel.en = \"B\"\nchords = [\"i\", \"V7\"]\n");
    ASSERT_TRUE(phrases.ok) << phrases.fault.line << ": " << phrases.fault.reason;
    // Phrases run parallel to the items, so phrase 0 belongs to item "a" and phrase 1 to item "b".
    ASSERT_EQ(phrases.drill.phrases.size(), 2u);
    EXPECT_EQ(phrases.drill.phrases[0], (std::vector<std::string>{"i", "VI", "III", "VII"}));
    EXPECT_EQ(phrases.drill.phrases[1], (std::vector<std::string>{"i", "V7"}));
    EXPECT_TRUE(d.phrases.empty());

    // Without [play] and [key] sections the defaults hold: major, a new key for each question, and
    // the degree resolved.
    const drills::DrillReadResult plain = readDrillText("d", kHead + kItems);
    ASSERT_TRUE(plain.ok);
    EXPECT_FALSE(plain.drill.keyMinor);
    EXPECT_EQ(plain.drill.keyChoice, drills::KeyChoice::AnyPerQuestion);
    EXPECT_TRUE(plain.drill.keyResolves);
}

TEST(KeyDrillFile, EveryFaultIsNamedWithItsLine) {
    struct Case {
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {kHead + "[key]\nmode = \"dorian\" #<\n" + kItems,
         "unknown mode \"dorian\" (allowed: major, minor)"},
        {kHead + "[key]\ntonic = \"D\" #<\n" + kItems,
         "unknown tonic \"D\" (allowed: C, any-per-question, any-per-session)"},
        {kHead + "[key]\nswing = true #<\n" + kItems,
         "unknown key \"swing\" in [key] (allowed: mode, tonic, resolve, keys, drone, notes, "
         "chords)"},
        {kHead + "[key]\ntonic = \"C\"\nkeys = [\"G\"] #<\n" + kItems,
         "\"keys\" is for a drawn key (tonic = \"any-per-question\" or \"any-per-session\")"},
        {kHead + "[key]\nkeys = [\"G\", \"H\" #<\n]\n" + kItems,
         "\"H\" is not a tonic (a letter A to G, then # or b if needed, like F#)"},
        {kHead + "[play]\nstyle = \"melodic\" #<\n" + kItems,
         "unknown key \"style\" in [play] of the key engine (allowed: tempo, pause, length)"},
        {kHead + "[play]\npause = 900 #<\n" + kItems,
         "\"pause\" is 900; it must be 0 to 500 hundredths of a second"},
        {"engine = \"name\"\nname.en = \"N\"\n[key] #<\nmode = \"major\"\n"
         "[[item]]\nkey = \"a\"\nlabel.en = \"A\"\nnotes = [0, 4]\n"
         "[[item]]\nkey = \"b\"\nlabel.en = \"B\"\nnotes = [0, 3]\n",
         "the [key] section is for the key engine only (engine = \"key\")"},
        {kHead + "[[item]] #<\nkey = \"one\"\nlabel.en = \"1\"\n",
         "item \"one\" needs its degree: degree = \"1\" ... \"7\", or \"b2\", \"b3\", \"#4\", "
         "\"b6\", \"b7\""},
        {kHead + "[[item]]\nkey = \"one\"\nlabel.en = \"1\"\ndegree = \"8\" #<\n",
         "unknown degree \"8\" (allowed: 1, b2, 2, b3, 3, 4, #4, 5, b6, 6, b7, 7)"},
        {kHead + "[[item]]\nkey = \"one\"\nlabel.en = \"1\"\nnotes = [0] #<\n",
         "unknown key \"notes\" in [[item]] of the key engine (allowed: key, label, quick, "
         "degree, chords, numeral)"},
        {kHead + "[[item]]\nkey = \"i\"\nlabel.en = \"I\"\nnumeral = \"I\"\n" +
             "[[item]]\nkey = \"q\"\nlabel.en = \"Q\"\ndegree = \"1\" #<\n",
         "item \"q\" gives a degree and item \"i\" a numeral: a drill asks degrees, chords or "
         "numerals, one of them"},
        {kHead + "[[item]]\nkey = \"i\"\nlabel.en = \"I\"\nnumeral = \"I\"\n" +
             "[[item]]\nkey = \"q\"\nlabel.en = \"Q\"\nnumeral = \"IX\" #<\n",
         "\"IX\" is not a Roman numeral (like I, ii, V7, vii°, bVII or Imaj7)"},
        {kHead + "[key]\nchords = 9 #<\n" + kItems,
         "\"chords\" is 9; it must be 2 to 6 chords a question"},
        {kHead + "[[item]]\nkey = \"p\"\nlabel.en = \"P\"\nchords = [\"I\", \"V\"]\n" +
             "[[item]]\nkey = \"q\"\nlabel.en = \"Q\"\nchords = [\"I\", \"Vii\" #<\n]\n",
         "\"Vii\" is not a Roman numeral (like I, ii, V7, vii°, bVII or Imaj7)"},
        {kHead + "[[item]]\nkey = \"p\"\nlabel.en = \"P\"\nchords = [\"I\"] #<\n",
         "\"chords\" of item \"p\" must be two to six Roman numerals, like [\"I\", \"IV\", \"V\", "
         "\"I\"]"},
        {kHead + "[[item]]\nkey = \"p\"\nlabel.en = \"P\"\nchords = [\"I\", \"V\"]\n" +
             "[[item]]\nkey = \"q\"\nlabel.en = \"Q\"\ndegree = \"1\" #<\n",
         "item \"q\" gives a degree and item \"p\" chords: a drill asks degrees or chords, not "
         "both"},
        {kHead + "[[item]]\nkey = \"p\"\nlabel.en = \"P\"\nchords = [\"I\", \"V\"]\n" +
             "[[item]]\nkey = \"q\"\nlabel.en = \"Q\"\nchords = [\"I\", \"V\"] #<\n",
         "item \"q\" has the same chords as item \"p\": a learner could not tell them apart"},
        {kHead + kItems + "[[item]]\nkey = \"do\"\nlabel.en = \"Do\"\ndegree = \"1\" #<\n",
         "item \"do\" has the same degree as item \"1\": a learner could not tell them apart"},
        {kHead + "[[item]] #<\nkey = \"one\"\nlabel.en = \"1\"\ndegree = \"1\"\n",
         "the key engine needs at least two [[item]] sections; the file has 1"},
    };
    for (const Case& c : cases) {
        // The text itself is the trace, so a failure shows which case it belongs to.
        SCOPED_TRACE(c.text);
        const drills::DrillReadResult read = readDrillText("t", c.text);
        EXPECT_FALSE(read.ok);
        // The whole sentence is compared, so a change of wording in the reader, or a new allowed
        // key in one of its lists, has to be made here too.
        EXPECT_EQ(read.fault.reason, c.reason);
        EXPECT_EQ(read.fault.line, markedLine(c.text));
    }
}

TEST(KeyDrillFile, TheShippedDegreeDrillsReadWithTheirDegreesInBothLanguages) {
    // The keys and the semitones run parallel, one of each for every item, in the order of the
    // file.
    struct Case {
        const char* id;
        bool minor;
        std::vector<std::string> keys;
        std::vector<int> semitones;
    };
    // The minor drill has both sevenths, b7 at 10 and 7 at 11, hence eight items. In the chromatic
    // drill the semitones are simply 0 to 11. The raised fourth has the key "sharp4" there, while
    // its degree is written "#4".
    const Case cases[] = {
        {"degrees-in-major", false, {"1", "2", "3", "4", "5", "6", "7"}, {0, 2, 4, 5, 7, 9, 11}},
        {"degrees-in-minor",
         true,
         {"1", "2", "b3", "4", "5", "b6", "b7", "7"},
         {0, 2, 3, 5, 7, 8, 10, 11}},
        {"chromatic-degrees",
         false,
         {"1", "b2", "2", "b3", "3", "4", "sharp4", "5", "b6", "6", "b7", "7"},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A file that cannot be opened leaves the text empty, and the test then fails at the
        // checks below.
        std::ifstream in(ZULTRA_SOURCE_DIR "/data/drills/" + std::string(c.id) + ".drill");
        std::stringstream text;
        text << in.rdbuf();
        const drills::DrillReadResult read = readDrillText(c.id, text.str());
        ASSERT_TRUE(read.ok) << read.fault.line << ": " << read.fault.reason;
        const drills::DrillFile& d = read.drill;
        EXPECT_EQ(d.engine, drills::Engine::Key);
        EXPECT_EQ(d.keyMinor, c.minor);
        EXPECT_EQ(d.keyChoice, drills::KeyChoice::AnyPerQuestion);
        EXPECT_FALSE(d.name.fr.empty());
        EXPECT_FALSE(d.group.fr.empty());
        std::vector<std::string> keys;
        std::vector<int> semitones;
        for (const drills::DrillItem& item : d.items) {
            keys.push_back(item.key);
            // With at(), an item without notes throws and fails the test, where an index would
            // read past the end.
            semitones.push_back(item.notes.at(0));
            EXPECT_FALSE(item.label.fr.empty()) << item.key;
        }
        // Comparing whole lists checks the number and the order of the items as well as their
        // values.
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(semitones, c.semitones);
    }
}

TEST(KeyDrillFile, TheShippedPhrasesReadAndAreVoiceLedInEveryKey) {
    struct Case {
        const char* id;
        std::vector<std::string> keys;
    };
    // Only the keys are listed here. The chords come from the files, so a changed progression is
    // voiced and checked without a change to this table, while a new or renamed item needs one.
    const Case cases[] = {
        {"cadences", {"perfect", "plagal", "half", "deceptive"}},
        {"progressions-in-major", {"i-iv-v-i", "i-vi-iv-v", "i-v-vi-iv", "ii-v-i", "vi-iv-i-v"}},
        {"progressions-in-minor",
         {"i-iv-v-i", "i-vi-iii-vii", "i-vi-iv-v", "i-vii-vi-v", "ii-v-i"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::ifstream in(ZULTRA_SOURCE_DIR "/data/drills/" + std::string(c.id) + ".drill");
        std::stringstream text;
        text << in.rdbuf();
        const drills::DrillReadResult read = readDrillText(c.id, text.str());
        ASSERT_TRUE(read.ok) << read.fault.line << ": " << read.fault.reason;
        std::vector<std::string> keys;
        for (const drills::DrillItem& item : read.drill.items) {
            keys.push_back(item.key);
            EXPECT_FALSE(item.label.fr.empty()) << item.key;
            EXPECT_FALSE(item.quick.fr.empty()) << item.key;
        }
        EXPECT_EQ(keys, c.keys);
        // One phrase for each item. Without this check an item that lost its chords would go
        // unnoticed, as the loop below runs over the phrases alone.
        ASSERT_EQ(read.drill.phrases.size(), keys.size());
        for (const std::vector<std::string>& phrase : read.drill.phrases) {
            std::vector<drills::KeyChord> chords;
            // The same numeral can mean another chord in the other mode, so the mode of the drill
            // goes with each one.
            for (const std::string& n : phrase)
                chords.push_back(drills::chordOfNumeral(
                    n, read.drill.keyMinor ? drills::Mode::Minor : drills::Mode::Major));
            // All twelve tonics are tried because the drill draws its key, and a progression that
            // is voiced well on one tonic could run into the limits of the range on another.
            for (int tonic = 0; tonic < 12; ++tonic) {
                const std::vector<drills::Voicing> v = drills::voiceProgression(chords, tonic);
                // The loops below index the voicings and the phrase with the same i, so the sizes
                // must agree before they start.
                ASSERT_EQ(v.size(), chords.size()) << tonic;
                // Starts at 1, since each chord is compared with the one before it.
                for (std::size_t i = 1; i < v.size(); ++i) {
                    // Voice 0 is left out and may leap; voices 1 to 3 may move by 5 at most. A
                    // voice going from 60 to 65 passes, and one going from 60 to 66 fails.
                    for (std::size_t voice = 1; voice < 4; ++voice)
                        EXPECT_LE(std::abs(v[i][voice] - v[i - 1][voice]), 5) << phrase[i] << tonic;
                }
            }
        }
    }
}

}  // namespace

namespace {

// Every progression the chord-by-chord drill can draw: on the tonic, then no chord twice in a row.
void everyProgression(const std::vector<std::string>& numerals, std::vector<std::string>& so,
                      std::size_t length, std::vector<std::vector<std::string>>& out) {
    if (so.size() == length) {
        out.push_back(so);
        return;
    }
    for (const std::string& n : numerals) {
        // The condition has two halves: for the first chord everything but "I" is skipped, and
        // after that only the chord just played. Without an "I" in the list nothing is produced.
        if (so.empty() ? n != "I" : n == so.back())
            continue;
        so.push_back(n);
        everyProgression(numerals, so, length, out);
        // Takes the numeral off again, so the next one is tried in the same place and the caller
        // finds so as it was.
        so.pop_back();
    }
}

}  // namespace

TEST(KeyDrillFile, TheChordByChordDrillNamesItsNumeralsAndVoicesAllItCanDraw) {
    std::ifstream in(ZULTRA_SOURCE_DIR "/data/drills/chord-by-chord.drill");
    std::stringstream text;
    text << in.rdbuf();
    const drills::DrillReadResult read = readDrillText("chord-by-chord", text.str());
    ASSERT_TRUE(read.ok) << read.fault.line << ": " << read.fault.reason;
    const drills::DrillFile& d = read.drill;
    EXPECT_EQ(d.name.en, "Chord by chord (I IV V vi ii)");
    EXPECT_FALSE(d.name.fr.empty());
    // A drill of numerals has no fixed phrases; its progressions are drawn from the list of
    // numerals, whose order in the file is kept.
    EXPECT_TRUE(d.phrases.empty());
    EXPECT_EQ(d.numerals, (std::vector<std::string>{"I", "IV", "V", "vi", "ii"}));
    std::vector<std::string> labels;
    for (const drills::DrillItem& item : d.items)
        labels.push_back(item.label.en);
    // The labels must equal the numerals one by one and in the same order, so a new item in the
    // file needs its numeral as its English label.
    EXPECT_EQ(labels, d.numerals) << "Progress names the chords by their numerals";
    std::vector<std::vector<std::string>> all;
    std::vector<std::string> so;
    everyProgression(d.numerals, so, static_cast<std::size_t>(d.progressionLength), all);
    // The first chord is fixed and each of the next three has four choices out of five numerals,
    // so 1 * 4 * 4 * 4 = 64. This also pins the length to four chords, on which the indexes up to
    // p[3] in the message below rely. A change of the length or of the numerals in the file
    // changes this number.
    ASSERT_EQ(all.size(), 64u);
    for (const std::vector<std::string>& p : all) {
        std::vector<drills::KeyChord> chords;
        for (const std::string& n : p)
            chords.push_back(drills::chordOfNumeral(n, drills::Mode::Major));
        // With 64 progressions on 12 tonics this makes 768 voicings. Here only their completeness
        // is checked, one voicing for each chord, and not how far the voices move.
        for (int tonic = 0; tonic < 12; ++tonic)
            EXPECT_EQ(drills::voiceProgression(chords, tonic).size(), chords.size())
                << p[1] << p[2] << p[3] << " in " << tonic;
    }
}
