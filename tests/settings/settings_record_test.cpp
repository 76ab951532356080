// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/sim/sim.h"
#include "platform/window.h"
#include "settings/defaults.h"
#include "settings/settings_record.h"
#include "settings/setup_file.h"
#include "shell/main_layout.h"
#include "support/temp_dir.h"

namespace {

using settings::RecordBytes;
using settings::SettingsRecord;

// The fresh-start record as a setup file holds it, written out by hand from the record layout.
// clang-format off
const RecordBytes kFreshStartBytes = {
    0x5A, 0x55, 0x4C, 0x54, 0x52, 0x41, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 16
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 32
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 48
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00,  // 64
    0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x64, 0x00, 0x01, 0x00,  // 80
    0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x84, 0x03, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00,  // 96
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x64, 0x00, 0x04, 0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00,  // 112
    0x84, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,  // 128
    0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0x84, 0x03,  // 144
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 160
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 176
    0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x04, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00,  // 192
};
// clang-format on

bool sameRecord(const SettingsRecord& a, const SettingsRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Joins the low byte and the high byte and narrows to 16 bits to recover the sign: FF FF gives
// 65535 and then -1. The offset must leave room for a second byte.
int wordAt(const RecordBytes& bytes, std::size_t offset) {
    return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Checks both directions against fixed bytes. A round trip alone would not notice two conversions
// that share the same wrong offset.
TEST(SettingsRecord, FreshStartIsTheDocumentedBytes) {
    EXPECT_EQ(settings::toBytes(settings::freshStartRecord()), kFreshStartBytes);
    EXPECT_TRUE(sameRecord(settings::fromBytes(kFreshStartBytes), settings::freshStartRecord()));
}

TEST(SettingsRecord, FreshStartValuesByName) {
    const SettingsRecord r = settings::freshStartRecord();
    // The length 8 is given on both sides because the signature ends in two zero bytes, which a
    // plain string comparison would drop.
    EXPECT_EQ(std::string(r.signature, 8), std::string("ZULTRA\0\0", 8));
    EXPECT_EQ(r.version, 1);
    EXPECT_EQ(r.firstRunCount, 0);
    EXPECT_EQ(r.midiChannel, 12);
    EXPECT_EQ(r.velocity, 100);
    EXPECT_EQ(r.melodicDuration, 100);
    EXPECT_EQ(r.harmonicDuration, 900);
    EXPECT_EQ(r.melodyNotes, 4);
    EXPECT_EQ(r.chords4Duration, 900);
    // Three groups of three with only the first entry of each switched on: indexes 0, 3 and 6. The
    // four-note array below follows the same pattern in groups of four: 0, 4, 8 and 12.
    const int chords3[9] = {1, 0, 0, 1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(r.chords3Types[i], chords3[i]) << i;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(r.chords4Types[i], i % 4 == 0 ? 1 : 0) << i;
    EXPECT_EQ(r.retryValue, 4);
    EXPECT_EQ(r.repeatValue, 8);
    EXPECT_EQ(settings::portName(r.midiOutPortName), "");
}

TEST(SettingsRecord, EmptyRecordIsSignatureAndVersionOnly) {
    const RecordBytes bytes = settings::toBytes(settings::emptyRecord());
    // Starts with all bytes zero, so every field beyond the signature and the low byte of the
    // version is required to be zero too.
    RecordBytes expected{};
    std::memcpy(expected.data(), "ZULTRA", 6);
    expected[8] = 1;
    EXPECT_EQ(bytes, expected);
}

// Each field lands at its own offset, low byte first; negative and large values included.
TEST(SettingsRecord, WordsAreLittleEndianAtTheirOffsets) {
    SettingsRecord r = settings::emptyRecord();
    // Two different bytes make the order visible: 02 must come first at offset 8, then 01 at
    // offset 9.
    r.version = 0x0102;
    r.firstRunCount = 3;
    r.midiChannel = 15;
    // As 16 bits, -2 is FFFE, so offset 82 must hold FE and offset 83 FF.
    r.reserved = -2;
    r.melodicDuration = 0x1234;
    r.melodyNotes = 9;
    r.chords3Types[8] = 1;
    // The last of sixteen words. The array starts at offset 160, so this one lies at 160 + 15 * 2
    // = 190.
    r.chords4Types[15] = -1;
    // The last word of the record, at offsets 206 and 207, which ties down the total length of 208
    // bytes.
    r.repeatZero = 1;
    const RecordBytes bytes = settings::toBytes(r);
    EXPECT_EQ(bytes[8], 0x02);
    EXPECT_EQ(bytes[9], 0x01);
    EXPECT_EQ(wordAt(bytes, 10), 3);
    EXPECT_EQ(wordAt(bytes, 76), 15);
    EXPECT_EQ(bytes[82], 0xFE);
    EXPECT_EQ(bytes[83], 0xFF);
    EXPECT_EQ(bytes[92], 0x34);
    EXPECT_EQ(bytes[93], 0x12);
    EXPECT_EQ(wordAt(bytes, 120), 9);
    EXPECT_EQ(wordAt(bytes, 146), 1);
    EXPECT_EQ(wordAt(bytes, 190), -1);
    EXPECT_EQ(wordAt(bytes, 206), 1);
    EXPECT_TRUE(sameRecord(settings::fromBytes(bytes), r));
}

// The bytes form no valid signature or version, so this also shows that fromBytes and toBytes only
// convert. Checking a file's content is the job of parseSetupFile.
TEST(SettingsRecord, EveryByteSurvivesARoundTrip) {
    RecordBytes bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    EXPECT_EQ(settings::toBytes(settings::fromBytes(bytes)), bytes);
}

TEST(PortName, EdgeCases) {
    struct Case {
        std::string name;
        std::string stored;
    };
    // The longest name that fits: the field has 32 bytes and setPortName keeps the last one for
    // the zero byte. A name of 32 characters already loses its last one.
    const std::string thirtyOne(31, 'x');
    const Case cases[] = {
        {"", ""},
        {"Synth", "Synth"},
        {thirtyOne, thirtyOne},
        {thirtyOne + "y", thirtyOne},
        {std::string(40, 'z'), std::string(31, 'z')},
    };
    for (const Case& c : cases) {
        char field[32];
        // Filled with a letter first, so the zero byte found at index 31 must have been written by
        // setPortName.
        std::memset(field, 'q', sizeof field);
        settings::setPortName(field, c.name);
        EXPECT_EQ(settings::portName(field), c.stored) << c.name;
        EXPECT_EQ(field[31], '\0') << c.name;
    }
}

// Remains of the longer name would be saved into setup files and would make byte comparisons of
// equal records fail.
TEST(PortName, ShorterNameClearsTheRestOfTheField) {
    SettingsRecord r = settings::emptyRecord();
    settings::setPortName(r.midiOutPortName, std::string(30, 'L'));
    settings::setPortName(r.midiOutPortName, "ab");
    // Index 0 and 1 hold "ab"; from there to the end of the field each byte must be zero.
    for (std::size_t i = 2; i < sizeof r.midiOutPortName; ++i)
        EXPECT_EQ(r.midiOutPortName[i], 0) << i;
}

// A setup file may hold a name field without a zero byte: it is read to its 32nd byte and no
// further, even though the In name follows it directly.
TEST(PortName, FieldWithoutZeroByteStopsAtItsEnd) {
    RecordBytes bytes = kFreshStartBytes;
    // The Out name takes offsets 12 to 43 and the In name 44 to 75; the channel follows at 76.
    for (std::size_t i = 12; i < 44; ++i)
        bytes[i] = 'A';
    for (std::size_t i = 44; i < 76; ++i)
        bytes[i] = 'B';
    const SettingsRecord r = settings::fromBytes(bytes);
    // A name read from a file can thus have 32 characters, one more than setPortName would store.
    EXPECT_EQ(settings::portName(r.midiOutPortName), std::string(32, 'A'));
    EXPECT_EQ(settings::portName(r.midiInPortName), std::string(32, 'B'));
}

// Gives the tests a configuration folder of their own, so readDefaults finds no defaults file and
// has to fall back to the fresh-start values.
class SettingsStartTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::sim::reset(); }
    // The window handle is a global, so it is cleared here to keep a later test from using this
    // test's window.
    void TearDown() override { shell::mainWindow = 0; }
    testsupport::XdgHome configHome_{"XDG_CONFIG_HOME", "settings"};
};

TEST_F(SettingsStartTest, ReadDefaultsGivesTheFreshStartAndAnUntitledSetup) {
    // Record, flags and name all start with values that differ from the expected ones, so each
    // check below proves that readDefaults set them.
    settings::record = settings::emptyRecord();
    settings::record.velocity = 5;
    settings::settingsChanged = 1;
    settings::settingsFromFile = 1;
    settings::currentSetupName = "/somewhere/OLD.ZUL";

    settings::readDefaults();

    EXPECT_TRUE(sameRecord(settings::record, settings::freshStartRecord()));
    EXPECT_EQ(settings::currentSetupName, "UNTITLED");
    EXPECT_EQ(settings::settingsChanged, 0);
    EXPECT_EQ(settings::settingsFromFile, 0);
}

TEST_F(SettingsStartTest, TitleNamesTheCurrentSetup) {
    shell::mainWindow =
        platform::createWindow("static", "", platform::WS_POPUP, 0, 0, 100, 100, 0, 0);
    // Stops here if there is no window, since the title checks below would then say nothing about
    // updateTitle.
    ASSERT_NE(shell::mainWindow, 0u);

    settings::currentSetupName = "UNTITLED";
    settings::updateTitle();
    EXPECT_EQ(platform::getWindowText(shell::mainWindow), "Zultra - UNTITLED");

    // The title shows the name as it is stored, with its folders, not just the last part of the
    // path.
    settings::currentSetupName = "/home/user/SONG.ZUL";
    settings::updateTitle();
    EXPECT_EQ(platform::getWindowText(shell::mainWindow), "Zultra - /home/user/SONG.ZUL");
}

}  // namespace
