// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The score log file: a 10-byte header and 38-byte records, appended one per update. The layout
// is fixed byte for byte (little-endian words), and the reader works on bytes alone so that any
// input can be fed to it without a file or a window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "score/counters.h"

namespace scorelog {

constexpr std::size_t kHeaderSize = 10;
constexpr std::size_t kRecordSize = 38;
constexpr std::size_t kDateTimeSize = 16;
// A record is appended only while the file is at most this long, so a file holds 1579 records.
constexpr std::int64_t kAppendLimit = 60000;
// The records after the header must be shorter than this to be read.
constexpr std::size_t kReadLimit = 65536;

struct TopicEntry {
    std::int16_t present = 0;  // 1 when the topic was practised; readers count only 1
    std::int16_t score = 0;
};

struct ScoreLogRecord {
    std::array<char, kDateTimeSize> dateTime{};  // "MM-DD-YY HH:MM", then zero bytes
    TopicEntry topics[drills::kClassicDrillCount];
    std::int16_t totalSeconds = 0;
};

using HeaderBytes = std::array<std::uint8_t, kHeaderSize>;
using RecordBytes = std::array<std::uint8_t, kRecordSize>;

// "ZULTRAS", a zero byte, version 1.
HeaderBytes newFileHeader();
RecordBytes toBytes(const ScoreLogRecord& record);
ScoreLogRecord recordFromBytes(const std::uint8_t* bytes);  // kRecordSize bytes

enum class ReadStatus {
    Ok,
    ReadError,     // shorter than the header, or a record area of kReadLimit bytes or more
    NotValid,      // the signature is not "ZULTRAS"
    OtherVersion,  // a version above 1
};

struct ParsedLog {
    ReadStatus status = ReadStatus::ReadError;
    std::vector<ScoreLogRecord> records;
};

// Only the header's first bytes: the signature and the version.
ReadStatus checkHeader(const std::uint8_t* header);  // kHeaderSize bytes
// The whole file's bytes. A file of exactly 10 bytes is an empty log whatever they hold; a
// trailing partial record is left out.
ParsedLog parseScoreLog(const std::uint8_t* data, std::size_t size);

// The record of an update: the date and time, then every practised topic with its score and
// practice time. Times beyond the 16-bit field are held at 32767 seconds.
ScoreLogRecord makeRecord(const std::tm& localTime,
                          const score::ScoreCounters (&counters)[drills::kClassicDrillCount],
                          const int (&scores)[drills::kClassicDrillCount]);
std::string formatDateTime(const std::tm& localTime);  // "%02i-%02i-%02i %02i:%02i"

// The title above a reader's column: "Date-Time", the five topics' short names, "Time".
std::string columnTitle(int column);
// The texts a reader shows for a record: the date-time, a score or "N/A", the total time.
std::string dateTimeText(const ScoreLogRecord& record);
std::string scoreCell(const TopicEntry& entry);
// Files of older writers hold a total of 32768 seconds or more wrapped below zero; the field is
// read as unsigned 16-bit seconds, so those still show their time.
std::string timeCell(const ScoreLogRecord& record);

// A name given to open a score log (the command line): its extension, if it has one (a dot
// among the last four characters with no '/' after it), becomes ".ZUS", else ".ZUS" is added.
// The name keeps its case; when only the lower-case ".zus" file exists, that one is taken.
std::string scoreLogFileName(const std::string& name, bool (*exists)(const std::string&));

}  // namespace scorelog
