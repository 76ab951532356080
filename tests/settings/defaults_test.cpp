// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/profile.h"
#include "platform/sim/sim.h"
#include "platform/window.h"
#include "settings/defaults.h"
#include "settings/settings_record.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace sim = platform::sim;
using settings::SettingsRecord;

// What Save Setup as Default writes into a new file for the record used below: every key name,
// in order, with the two port keys the other way round ("MIDI In Device" holds the Out port).
const char* const kWrittenDefaults =
    "[Zultra]\n"
    "MIDI Thru=1\n"
    "MIDI Channel=16\n"
    "MIDIProgram=5\n"
    "MIDI Velocity=90\n"
    "MIDI In Device=Out Synth\n"
    "MIDI Out Device=In Keys\n"
    "Send Patch=1\n"
    "Retry=1\n"
    "Retry Value=3\n"
    "Repeat=0\n"
    "Repeat Value=-7\n"
    "[Melodic Intervals]\n"
    "Range=3\nReference=1\nDuration=150\nTimed Test=1\nTest Duration=2\nQuick=0\n"
    "[Harmonic Intervals]\n"
    "Range=1\nReference=1\nDuration=900\nTimed Test=1\nTest Duration=2\nQuick=1\n"
    "[Melody]\n"
    "Range=0\nReference=1\nDuration=100\nNotes=9\nScale=1\nTimed Test=1\nTest Duration=2\n"
    "[Three-Note Chords]\n"
    "Reference=1\nDuration=900\n"
    "Major Fundamental=1\nMajor First=0\nMajor Second=0\n"
    "Minor Fundamental=1\nMinor First=0\nMinor Second=0\n"
    "Diminished Fundamental=1\nDiminished First=0\nDiminished Second=1\n"
    "Augmented=1\nTimed Test=1\nTest Duration=2\nQuick=1\n"
    "[Four-Note Chords]\n"
    "Reference=1\nDuration=900\n"
    "Major Seventh Fundamental=1\nMajor Seventh First=0\nMajor Seventh Second=0\n"
    "Major Seventh Third=0\n"
    "Minor Seventh Fundamental=1\nMinor Seventh First=0\nMinor Seventh Second=0\n"
    "Minor Seventh Third=0\n"
    "Dominant Fundamental=1\nDominant First=1\nDominant Second=0\nDominant Third=0\n"
    "Half-Diminished Fundamental=1\nHalf-Diminished First=0\nHalf-Diminished Second=0\n"
    "Half-Diminished Third=0\n"
    "Diminished Seventh=1\nTimed Test=0\nTest Duration=5\nQuick=1\n";

// Starts from the fresh-start record and changes fields across the sections, so a key written
// under the wrong name or with the wrong field shows up in the text. Fields left alone keep their
// fresh-start value, such as 900 for the harmonic duration. The values match kWrittenDefaults one
// by one: a change here needs the same change in that text.
SettingsRecord changedRecord() {
    SettingsRecord r = settings::freshStartRecord();
    r.midiThru = 1;
    // Channel and program are one lower in the record than in the file: 15 is written as "MIDI
    // Channel=16" and 4 as "MIDIProgram=5".
    r.midiChannel = 15;
    r.midiProgram = 4;
    r.velocity = 90;
    settings::setPortName(r.midiOutPortName, "Out Synth");
    settings::setPortName(r.midiInPortName, "In Keys");
    r.sendPatch = 1;
    // This is written as "Retry=1". Its counterpart for repeat stays 0, so the two switches cannot
    // be mixed up unnoticed, and the repeat value of -7 shows that a minus sign survives.
    r.retryZero = 1;
    r.retryValue = 3;
    r.repeatValue = -7;
    r.melodicRange = 3;
    r.melodicDuration = 150;
    r.melodicQuick = 0;
    r.melodyNotes = 9;
    r.melodyScale = 1;
    // Index 8 is the last of three groups of three and is written as "Diminished Second=1". In the
    // next array the groups have four entries, so index 9 is 2 * 4 + 1, the second entry of the
    // third group: "Dominant First=1".
    r.chords3Types[8] = 1;
    r.chords4Types[9] = 1;
    r.chords4TimedTest = 0;
    r.chords4TestDuration = 5;
    return r;
}

// Compares all bytes, including those behind the zero byte of a port name. Two records whose names
// read the same still differ if one keeps remains of a longer name there.
bool sameRecord(const SettingsRecord& a, const SettingsRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class DefaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = home_.path();
        sim::reset();
        // Asks the program's own path function, so the tests read and write the very file that
        // writeDefaults and readDefaults use.
        ini_ = platform::profilePath(settings::defaultsFile());
        // The record is a global that outlives each test. It starts empty here, with velocity 0,
        // so that a value such as 100 after a read must come from readDefaults.
        settings::record = settings::emptyRecord();
    }
    // The streamed part runs only when the check fails, so front() is not called on an empty list.
    void TearDown() override { EXPECT_TRUE(sim::errors().empty()) << sim::errors().front(); }
    // The stream closes when the function returns, so the text is on disk before the code under
    // test opens the file. An existing file is cut to nothing first.
    void writeIni(const std::string& text) const {
        std::ofstream out(ini_, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Returns the file's exact bytes. A file that cannot be opened gives an empty string, so the
    // caller's comparison fails instead of the helper.
    std::string readIni() const {
        std::ifstream in(ini_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    testsupport::XdgHome home_{"XDG_CONFIG_HOME", "defaults"};
    fs::path dir_;
    std::string ini_;
};

TEST_F(DefaultsTest, WritesEveryKeyByNameWithThePortKeysSwapped) {
    settings::record = changedRecord();
    // Both flags start at 1, so the zeros checked below can only come from the save. The setup
    // name must survive it, unlike in readDefaults, which sets it to UNTITLED.
    settings::settingsChanged = 1;
    settings::settingsFromFile = 1;
    settings::currentSetupName = "/a/LESSON.ZUL";
    ASSERT_EQ(settings::writeDefaults(), 1);
    EXPECT_EQ(readIni(), kWrittenDefaults);
    EXPECT_EQ(settings::settingsChanged, 0);
    EXPECT_EQ(settings::settingsFromFile, 0);
    EXPECT_EQ(settings::currentSetupName, "/a/LESSON.ZUL");
    EXPECT_EQ(sim::currentCursor(), platform::Cursor::Arrow);
}

TEST_F(DefaultsTest, ReadingBackGivesTheSameRecordButTheFirstRunCount) {
    SettingsRecord written = changedRecord();
    // The written file has no key for this count, so a value other than 0 is needed to show that
    // it does not come back.
    written.firstRunCount = 4;
    settings::record = written;
    ASSERT_EQ(settings::writeDefaults(), 1);

    // Wipes the record so that a match afterwards proves the values travelled through the file.
    settings::record = settings::emptyRecord();
    settings::settingsChanged = 1;
    settings::readDefaults();
    written.firstRunCount = 0;  // never written here
    EXPECT_TRUE(sameRecord(settings::record, written));
    EXPECT_EQ(settings::currentSetupName, "UNTITLED");
    EXPECT_EQ(settings::settingsChanged, 0);
}

TEST_F(DefaultsTest, ReadsTheClassicKeysOfAnExistingFile) {
    // The section name is in lower case and must still be found. "uc" holds the first-run count,
    // and program 0 in the file becomes -1 in the record. Velocity has no key here, so it must
    // fall back to 100.
    writeIni(
        "[zultra]\nuc=2\nMIDI Channel=16\nMIDIProgram=0\nMIDI In Device=Mine Out\n"
        "MIDI Out Device=Mine In\n[Melody]\nNotes=7\n");
    settings::readDefaults();
    EXPECT_EQ(settings::record.firstRunCount, 2);
    EXPECT_EQ(settings::record.midiChannel, 15);
    EXPECT_EQ(settings::record.midiProgram, -1);
    EXPECT_EQ(settings::portName(settings::record.midiOutPortName), "Mine Out");
    EXPECT_EQ(settings::portName(settings::record.midiInPortName), "Mine In");
    EXPECT_EQ(settings::record.melodyNotes, 7);
    EXPECT_EQ(settings::record.velocity, 100);
}

// Whatever else the file holds stays where it was: comments, sections of other parts of the
// program (the synthesiser, live scores), keys this program does not know.
TEST_F(DefaultsTest, WritingKeepsCommentsAndOtherSectionsAndKeys) {
    const std::string before =
        "; my settings\n"
        "[Synthesizer]\nSoundFont=/usr/share/sounds/sf2/mine.sf2\n\n"
        "[Zultra]\nuc=1\nColour=blue\nMIDI Velocity=12\n\n"
        "[Live Scores]\nPort=0\n";
    writeIni(before);
    settings::record = settings::freshStartRecord();
    ASSERT_EQ(settings::writeDefaults(), 1);
    const std::string after = readIni();
    // Searching backwards from position 0 succeeds only if the text starts with this string. The
    // old velocity 12 is replaced by 100 on its own line, and the comparison stops there because
    // the keys that were missing are added further on.
    EXPECT_EQ(
        after.rfind("; my settings\n[Synthesizer]\nSoundFont=/usr/share/sounds/sf2/mine.sf2\n\n"
                    "[Zultra]\nuc=1\nColour=blue\nMIDI Velocity=100\n",
                    0),
        0u)
        << after;
    EXPECT_NE(after.find("\n[Live Scores]\nPort=0\n"), std::string::npos) << after;
    settings::readDefaults();
    // The save left the "uc=1" line alone, so the count is still found when the file is read back.
    EXPECT_EQ(settings::record.firstRunCount, 1);
}

TEST_F(DefaultsTest, HostileFilesReadAsDefaultsWhereTheyHoldNothingUsable) {
    struct Case {
        const char* what;
        std::string text;
        int velocity;
    };
    // The length is given because the text contains zero bytes; without it the string would end
    // before its first character.
    const std::string binary("\x00\xFF\xFE[\x01]\n\x7F=\x00\n", 11);
    // A damaged part must not spoil good keys after it, and of two sections with the same name the
    // first one counts: 66, not 67.
    const Case cases[] = {
        {"binary bytes", binary, 100},
        {"binary bytes before good keys", binary + "[Zultra]\nMIDI Velocity=64\n", 64},
        {"a very long line", "[Zultra]\n" + std::string(200000, 'x') + "\nMIDI Velocity=65\n", 65},
        {"duplicate sections", "[Zultra]\nMIDI Velocity=66\n[Zultra]\nMIDI Velocity=67\n", 66},
        {"no line end", "[Zultra]\nMIDI Velocity=68", 68},
    };
    for (const Case& c : cases) {
        writeIni(c.text);
        // Emptied for each case, so a velocity read in the case before cannot pass for this one's.
        settings::record = settings::emptyRecord();
        settings::readDefaults();
        EXPECT_EQ(settings::record.velocity, c.velocity) << c.what;
        EXPECT_EQ(settings::record.melodicDuration, 100) << c.what;
        // Saving over such a file keeps what it held besides the program's keys.
        ASSERT_EQ(settings::writeDefaults(), 1) << c.what;
        const std::string after = readIni();
        // The part before the velocity key must come through unchanged. Where the text has no such
        // key, find gives npos and substr takes the whole text, so all of the binary bytes are
        // compared.
        const std::string head = c.text.substr(0, c.text.find("MIDI Velocity"));
        EXPECT_EQ(after.compare(0, head.size(), head), 0) << c.what;
    }
}

// A file past the reader's limit is no defaults file the program wrote: it reads as missing, and a
// save does not replace it with the program's keys alone.
TEST_F(DefaultsTest, AnOversizedFileReadsAsMissingAndIsNotWrittenOver) {
    // The filler alone is 2 << 20 = 2097152 bytes. The velocity of 65 stands before it and would
    // be easy to read, so getting the fresh-start value shows that the file is refused as a whole.
    const std::string huge = "[Zultra]\nMIDI Velocity=65\n" + std::string(2 << 20, 'x') + "\n";
    writeIni(huge);
    settings::record = settings::emptyRecord();
    settings::readDefaults();
    EXPECT_EQ(settings::record.velocity, settings::freshStartRecord().velocity);
    sim::answerMessageBox(platform::IDOK);
    EXPECT_EQ(settings::writeDefaults(), 0);
    EXPECT_EQ(readIni(), huge);
}

TEST_F(DefaultsTest, AFailedWriteIsReportedAndKeepsTheFlags) {
    // A folder at this path makes the write fail for every user, whatever their permissions.
    fs::create_directories(ini_);  // a folder where the file should be
    sim::answerMessageBox(platform::IDOK);
    settings::settingsChanged = 1;
    settings::settingsFromFile = 1;
    EXPECT_EQ(settings::writeDefaults(), 0);
    ASSERT_EQ(sim::messageBoxes().size(), 1u);
    EXPECT_EQ(sim::messageBoxes()[0].text, "Error writing " + ini_ + ".");
    // The flags must stay set after a failed save, or the program would treat unsaved changes as
    // saved.
    EXPECT_EQ(settings::settingsChanged, 1);
    EXPECT_EQ(settings::settingsFromFile, 1);
    EXPECT_EQ(sim::currentCursor(), platform::Cursor::Arrow);
}

}  // namespace
