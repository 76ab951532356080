// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_record.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "drills/drill_table.h"
#include "settings/drill_options.h"

namespace settings {

// Keeps the program's settings record, builds its starting contents and turns it into file bytes
// and back. The checks at the top tie the struct to the file layout, so a moved or resized field
// stops the build instead of misreading old setup files. emptyRecord is the base that
// freshStartRecord fills in, and resetState returns the shared record and its flags to that base.
// toBytes and fromBytes walk the offsets with the same isTextByte test, which keeps them exact
// inverses.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "setup files hold the record as little-endian words");

// Setup files written years ago hold exactly this layout; a field that moves breaks them.
// One block of words per classic drill, in the drill table's classic order: the record has no
// room for any other drill (their choices live in ZULTRA.INI).
constexpr std::size_t kDrillBlocks[] = {
    offsetof(SettingsRecord, melodicRange), offsetof(SettingsRecord, harmonicRange),
    offsetof(SettingsRecord, melodyRange), offsetof(SettingsRecord, chords3Reference),
    offsetof(SettingsRecord, chords4Reference)};
static_assert(std::size(kDrillBlocks) == drills::kClassicDrillCount,
              "a block of the record per classic drill");
// The offsets are looked up through the drill table's own constants, so renumbering the drills
// there or swapping two blocks in the struct both fail here.
static_assert(kDrillBlocks[drills::kMelodicIntervals] < kDrillBlocks[drills::kHarmonicIntervals] &&
                  kDrillBlocks[drills::kHarmonicIntervals] < kDrillBlocks[drills::kMelody] &&
                  kDrillBlocks[drills::kMelody] < kDrillBlocks[drills::kThreeNoteChords] &&
                  kDrillBlocks[drills::kThreeNoteChords] < kDrillBlocks[drills::kFourNoteChords],
              "the record's blocks in the table's classic order");

// Each offset is the sum of the field sizes before it: the first port name starts at 12 and takes
// 32 bytes, so the second starts at 44 and the words resume at 76. A field inserted anywhere
// shifts every later one.
static_assert(offsetof(SettingsRecord, signature) == 0);
static_assert(offsetof(SettingsRecord, version) == 8);
static_assert(offsetof(SettingsRecord, firstRunCount) == 10);
static_assert(offsetof(SettingsRecord, midiOutPortName) == 12);
static_assert(offsetof(SettingsRecord, midiInPortName) == 44);
static_assert(offsetof(SettingsRecord, midiChannel) == 76);
static_assert(offsetof(SettingsRecord, midiThru) == 78);
static_assert(offsetof(SettingsRecord, midiProgram) == 80);
static_assert(offsetof(SettingsRecord, reserved) == 82);
static_assert(offsetof(SettingsRecord, velocity) == 84);
static_assert(offsetof(SettingsRecord, sendPatch) == 86);
static_assert(offsetof(SettingsRecord, melodicRange) == 88);
static_assert(offsetof(SettingsRecord, melodicReference) == 90);
static_assert(offsetof(SettingsRecord, melodicDuration) == 92);
static_assert(offsetof(SettingsRecord, melodicTimedTest) == 94);
static_assert(offsetof(SettingsRecord, melodicTestDuration) == 96);
static_assert(offsetof(SettingsRecord, melodicQuick) == 98);
static_assert(offsetof(SettingsRecord, harmonicRange) == 100);
static_assert(offsetof(SettingsRecord, harmonicReference) == 102);
static_assert(offsetof(SettingsRecord, harmonicDuration) == 104);
static_assert(offsetof(SettingsRecord, harmonicTimedTest) == 106);
static_assert(offsetof(SettingsRecord, harmonicTestDuration) == 108);
static_assert(offsetof(SettingsRecord, harmonicQuick) == 110);
static_assert(offsetof(SettingsRecord, melodyRange) == 112);
static_assert(offsetof(SettingsRecord, melodyReference) == 114);
static_assert(offsetof(SettingsRecord, melodyScale) == 116);
static_assert(offsetof(SettingsRecord, melodyDuration) == 118);
static_assert(offsetof(SettingsRecord, melodyNotes) == 120);
static_assert(offsetof(SettingsRecord, melodyTimedTest) == 122);
static_assert(offsetof(SettingsRecord, melodyTestDuration) == 124);
static_assert(offsetof(SettingsRecord, chords3Reference) == 126);
static_assert(offsetof(SettingsRecord, chords3Duration) == 128);
static_assert(offsetof(SettingsRecord, chords3Types) == 130);
// Nine two-byte words from 130 on end at 148.
static_assert(offsetof(SettingsRecord, chords3Augmented) == 148);
static_assert(offsetof(SettingsRecord, chords3TimedTest) == 150);
static_assert(offsetof(SettingsRecord, chords3TestDuration) == 152);
static_assert(offsetof(SettingsRecord, chords3Quick) == 154);
static_assert(offsetof(SettingsRecord, chords4Reference) == 156);
static_assert(offsetof(SettingsRecord, chords4Duration) == 158);
static_assert(offsetof(SettingsRecord, chords4Types) == 160);
static_assert(offsetof(SettingsRecord, chords4DiminishedSeventh) == 192);
static_assert(offsetof(SettingsRecord, chords4TimedTest) == 194);
static_assert(offsetof(SettingsRecord, chords4TestDuration) == 196);
static_assert(offsetof(SettingsRecord, chords4Quick) == 198);
static_assert(offsetof(SettingsRecord, retryValue) == 200);
static_assert(offsetof(SettingsRecord, repeatValue) == 202);
static_assert(offsetof(SettingsRecord, retryZero) == 204);
static_assert(offsetof(SettingsRecord, repeatZero) == 206);
// Catches a field appended after the last one, which no offset check would notice: the last word
// starts at 206 and ends at 208.
static_assert(sizeof(SettingsRecord) == kRecordSize);

// Its version word matters even before a file is loaded, because readSetupFile passes it on as the
// highest version it accepts.
SettingsRecord record = emptyRecord();
// Compared with exactly 1 before a setup is opened; a successful read or write of a setup file
// puts it back to 0.
int settingsChanged = 0;
int settingsFromFile = 0;
std::string currentSetupName;

void resetState() {
    record = emptyRecord();
    settingsChanged = 0;
    settingsFromFile = 0;
    currentSetupName.clear();
    // Assigning the record does not reach what drill_options keeps for itself, so that needs its
    // own call.
    forgetFileDrillOptions();
}

namespace {

// One size serves both names, as the two fields are declared with the same length.
constexpr std::size_t kPortNameSize = sizeof(SettingsRecord::midiOutPortName);
constexpr std::size_t kSignatureSize = sizeof(SettingsRecord::signature);

// The parts of the record that are text rather than words: the signature and the two names.
bool isTextByte(std::size_t offset) {
    // Text lies at offsets 0 to 7 and 12 to 75, words at 8 to 11 and from 76 on. Every text run
    // starts and ends on an even offset, so a caller stepping by two over the words never
    // straddles a boundary.
    if (offset < kSignatureSize)
        return true;
    const std::size_t out = offsetof(SettingsRecord, midiOutPortName);
    const std::size_t in = offsetof(SettingsRecord, midiInPortName);
    return (offset >= out && offset < out + kPortNameSize) ||
           (offset >= in && offset < in + kPortNameSize);
}

}  // namespace

SettingsRecord emptyRecord() {
    SettingsRecord r;
    // Clears the reserved word and the unused name bytes too, so equal settings give equal files.
    std::memset(&r, 0, sizeof r);
    // Copies only the six letters; the zero after them comes from the memset, and parseSetupFile
    // checks for it as the seventh byte.
    std::memcpy(r.signature, "ZULTRA", 6);
    r.version = 1;
    return r;
}

SettingsRecord freshStartRecord() {
    // Whatever is not set below stays zero from here, such as both port names, midiThru,
    // midiProgram and sendPatch.
    SettingsRecord r = emptyRecord();
    r.midiChannel = 12;
    r.velocity = 100;

    r.melodicRange = 1;
    r.melodicReference = 1;
    r.melodicDuration = 100;
    r.melodicTimedTest = 1;
    r.melodicTestDuration = 2;
    r.melodicQuick = 1;

    r.harmonicRange = 1;
    r.harmonicReference = 1;
    r.harmonicDuration = 900;
    r.harmonicTimedTest = 1;
    r.harmonicTestDuration = 2;
    r.harmonicQuick = 1;

    r.melodyRange = 0;
    r.melodyReference = 1;
    r.melodyScale = 0;
    r.melodyDuration = 100;
    r.melodyNotes = 4;
    r.melodyTimedTest = 1;
    r.melodyTestDuration = 2;

    r.chords3Reference = 1;
    r.chords3Duration = 900;
    // Only the root positions: major, minor and diminished.
    for (int i = 0; i < 9; ++i)
        r.chords3Types[i] = (i % 3 == 0) ? 1 : 0;
    r.chords3Augmented = 1;
    r.chords3TimedTest = 1;
    r.chords3TestDuration = 2;
    r.chords3Quick = 1;

    r.chords4Reference = 1;
    r.chords4Duration = 900;
    // Sets entries 0, 4, 8 and 12, the first of each group of four.
    for (int i = 0; i < 16; ++i)
        r.chords4Types[i] = (i % 4 == 0) ? 1 : 0;
    r.chords4DiminishedSeventh = 1;
    r.chords4TimedTest = 1;
    r.chords4TestDuration = 2;
    r.chords4Quick = 1;

    r.retryValue = 4;
    r.repeatValue = 8;
    r.retryZero = 0;
    r.repeatZero = 0;
    return r;
}

void setPortName(char (&field)[32], const std::string& name) {
    // Clearing first removes the tail of a longer old name and supplies the terminator, since at
    // most 31 of the 32 bytes are written next.
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name.data(), std::min(name.size(), sizeof field - 1));
}

std::string portName(const char (&field)[32]) {
    // Bytes loaded from a file may fill the field with no zero at all; find then returns the
    // field's end and the name is 32 characters long.
    const char* end = std::find(field, field + sizeof field, '\0');
    return std::string(field, end);
}

RecordBytes toBytes(const SettingsRecord& from) {
    unsigned char raw[kRecordSize];
    std::memcpy(raw, &from, kRecordSize);
    RecordBytes bytes{};
    for (std::size_t offset = 0; offset < kRecordSize;) {
        // Text goes over one byte at a time, because its order is the same on every host.
        if (isTextByte(offset)) {
            bytes[offset] = raw[offset];
            ++offset;
            continue;
        }
        // Unsigned, so a negative setting keeps its bit pattern and the shift brings in zeros. A
        // duration of 900 is 0x0384 and is stored as 0x84, then 0x03.
        std::uint16_t word;
        std::memcpy(&word, raw + offset, sizeof word);
        bytes[offset] = static_cast<std::uint8_t>(word & 0xFF);
        bytes[offset + 1] = static_cast<std::uint8_t>(word >> 8);
        offset += 2;
    }
    return bytes;
}

// Converts any 208 bytes without judging them; the signature and version are checked by
// parseSetupFile beforehand.
SettingsRecord fromBytes(const RecordBytes& bytes) {
    // Needs no clearing: the steps of one and two bytes together write every offset from 0 to 207.
    unsigned char raw[kRecordSize];
    for (std::size_t offset = 0; offset < kRecordSize;) {
        if (isTextByte(offset)) {
            raw[offset] = bytes[offset];
            ++offset;
            continue;
        }
        // The reverse of toBytes: 0x84 and 0x03 give 0x84 | 0x0300, which is 900 again.
        const auto word = static_cast<std::uint16_t>(
            bytes[offset] | (static_cast<unsigned>(bytes[offset + 1]) << 8));
        std::memcpy(raw + offset, &word, sizeof word);
        offset += 2;
    }
    SettingsRecord r;
    std::memcpy(&r, raw, kRecordSize);
    return r;
}

}  // namespace settings
