// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 208-byte record of every user setting. Setup files hold it byte for byte, so the layout
// is fixed: packed, little-endian (this program only builds for little-endian hosts, which the
// static_asserts in settings_record.cpp check together with every offset).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace settings {

#pragma pack(push, 1)
struct SettingsRecord {
    char signature[8];
    std::uint16_t version;
    std::int16_t firstRunCount;
    char midiOutPortName[32];
    char midiInPortName[32];
    std::int16_t midiChannel;
    std::int16_t midiThru;
    std::int16_t midiProgram;
    std::int16_t reserved;
    std::int16_t velocity;
    std::int16_t sendPatch;
    std::int16_t melodicRange;
    std::int16_t melodicReference;
    std::int16_t melodicDuration;
    std::int16_t melodicTimedTest;
    std::int16_t melodicTestDuration;
    std::int16_t melodicQuick;
    std::int16_t harmonicRange;
    std::int16_t harmonicReference;
    std::int16_t harmonicDuration;
    std::int16_t harmonicTimedTest;
    std::int16_t harmonicTestDuration;
    std::int16_t harmonicQuick;
    std::int16_t melodyRange;
    std::int16_t melodyReference;
    std::int16_t melodyScale;
    std::int16_t melodyDuration;
    std::int16_t melodyNotes;
    std::int16_t melodyTimedTest;
    std::int16_t melodyTestDuration;
    std::int16_t chords3Reference;
    std::int16_t chords3Duration;
    std::int16_t chords3Types[9];
    std::int16_t chords3Augmented;
    std::int16_t chords3TimedTest;
    std::int16_t chords3TestDuration;
    std::int16_t chords3Quick;
    std::int16_t chords4Reference;
    std::int16_t chords4Duration;
    std::int16_t chords4Types[16];
    std::int16_t chords4DiminishedSeventh;
    std::int16_t chords4TimedTest;
    std::int16_t chords4TestDuration;
    std::int16_t chords4Quick;
    std::int16_t retryValue;
    std::int16_t repeatValue;
    std::int16_t retryZero;
    std::int16_t repeatZero;
};
#pragma pack(pop)

static_assert(sizeof(SettingsRecord) == 208, "the settings record is 208 bytes");

// The one record of the program, and the flags beside it.
extern SettingsRecord record;
extern int settingsChanged;
extern int settingsFromFile;
extern std::string currentSetupName;

// Back to what a fresh process starts with (tests start the program many times in one process).
void resetState();

// "ZULTRA", version 1, zeros elsewhere: what the record holds before the defaults are read.
SettingsRecord emptyRecord();
// The record a first start without a defaults file runs with.
SettingsRecord freshStartRecord();

// Copies a port name into a 32-byte field, cut to 31 characters and zero-terminated.
void setPortName(char (&field)[32], const std::string& name);
// A 32-byte name field up to its first zero byte, never beyond the field.
std::string portName(const char (&field)[32]);

// The record as the 208 bytes of a setup file, and back. Every word is moved as little-endian
// explicitly, so the file layout never depends on how the host lays out the struct.
constexpr std::size_t kRecordSize = 208;
using RecordBytes = std::array<std::uint8_t, kRecordSize>;
RecordBytes toBytes(const SettingsRecord& from);
SettingsRecord fromBytes(const RecordBytes& bytes);

}  // namespace settings
