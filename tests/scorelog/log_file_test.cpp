// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The score log file byte for byte, the reader over bytes, and the cells readers show.
#include "scorelog/log_file.h"
#include "support/local_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using scorelog::ReadStatus;
using Bytes = std::vector<std::uint8_t>;

// Pins the score log's byte format and the text made from it, without opening a file. Counters,
// scores and a time go through makeRecord and toBytes to become a record; recordFromBytes and
// parseScoreLog go the other way, and the cell functions turn a record into text. A log is a
// 10-byte header followed by records of 38 bytes: 16 for the date and time, 4 for each of five
// topics and 2 for the total seconds. The two byte arrays here are the reference the tests compare
// against or build damaged copies from.
const Bytes kNewFile = {'Z', 'U', 'L', 'T', 'R', 'A', 'S', 0, 1, 0};

// 7 March 2005, 14:30: Melodic Intervals with a score of 64 and 5 minutes 30 seconds.
const Bytes kMarchRecord = {'0', '3', '-', '0', '7', '-', '0', '5', ' ', '1', '4',  ':', '3',
                            '0', 0,   0,   1,   0,   64,  0,   0,   0,   0,   0,    0,   0,
                            0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0x4A, 0x01};

std::tm march7() {
    return testsupport::localTime(2005, 3, 7, 14, 30);
}

// Takes the first array by value, so the constant passed in stays as it is and calls can be
// nested.
Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

scorelog::ParsedLog parse(const Bytes& bytes) {
    return scorelog::parseScoreLog(bytes.data(), bytes.size());
}

TEST(ScoreLogFile, NewFileHeaderAndAnUpdateRecordAreTheExactBytes) {
    const scorelog::HeaderBytes header = scorelog::newFileHeader();
    EXPECT_EQ(Bytes(header.begin(), header.end()), kNewFile);

    // Five minutes 30 seconds are 330 seconds, 0x014A, which the record stores low byte first as
    // 4A 01.
    score::ScoreCounters counters[drills::kClassicDrillCount] = {};
    counters[0] = {10, 7, 2, 1, 0, 5, 30};
    const int scores[drills::kClassicDrillCount] = {64, 0, 0, 0, 0};
    const scorelog::RecordBytes bytes =
        scorelog::toBytes(scorelog::makeRecord(march7(), counters, scores));
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), kMarchRecord);

    // Read back, every byte survives.
    const scorelog::RecordBytes again =
        scorelog::toBytes(scorelog::recordFromBytes(kMarchRecord.data()));
    EXPECT_EQ(Bytes(again.begin(), again.end()), kMarchRecord);
}

TEST(ScoreLogFile, TheReaderTakesWholeRecordsAndRefusesWhatIsNotALog) {
    struct Case {
        const char* what;
        Bytes bytes;
        ReadStatus status;
        std::size_t records;
    };
    // Byte 8 is the one the reader judges the version by: 0 and 1 are read, 2 is refused.
    Bytes versionZero = kNewFile;
    versionZero[8] = 0;
    Bytes versionTwo = kNewFile;
    versionTwo[8] = 2;
    // Thirteen bytes, so it is longer than a bare header and is refused for its first bytes, not
    // its length.
    const Bytes foreign = {'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n', '%', 1, 2, 3};
    Bytes partial = concat(concat(kNewFile, kMarchRecord), Bytes(5, 0xEE));
    Bytes huge = kNewFile;
    // The limit counts the bytes after the header: 65536 is refused, 65535 is still read.
    huge.resize(10 + 65536);
    Bytes justBelow = kNewFile;
    justBelow.resize(10 + 65535);
    const Case cases[] = {
        {"a new file", kNewFile, ReadStatus::Ok, 0},
        {"10 bytes of anything", Bytes(10, 0xAB), ReadStatus::Ok, 0},
        {"9 bytes", Bytes(kNewFile.begin(), kNewFile.end() - 1), ReadStatus::ReadError, 0},
        {"another program's file", foreign, ReadStatus::NotValid, 0},
        {"version 0", concat(versionZero, kMarchRecord), ReadStatus::Ok, 1},
        {"version 2", concat(versionTwo, kMarchRecord), ReadStatus::OtherVersion, 0},
        {"a trailing partial record", partial, ReadStatus::Ok, 1},
        {"65536 bytes of records", huge, ReadStatus::ReadError, 0},
        {"65535 bytes of records", justBelow, ReadStatus::Ok, 65535 / 38},
    };
    // The last case holds 1724 whole records, 65512 bytes, and the 23 bytes left over are dropped
    // just as the 5 odd bytes of the partial record are.
    for (const Case& c : cases) {
        const scorelog::ParsedLog parsed = parse(c.bytes);
        EXPECT_EQ(parsed.status, c.status) << c.what;
        EXPECT_EQ(parsed.records.size(), c.records) << c.what;
    }
    // A foreign file too long to read is still named for what it is.
    Bytes foreignHuge = foreign;
    foreignHuge.resize(70000);
    EXPECT_EQ(parse(foreignHuge).status, ReadStatus::NotValid);
    EXPECT_EQ(scorelog::parseScoreLog(nullptr, 0).status, ReadStatus::ReadError);
}

TEST(ScoreLogFile, RecordsOfAnUpdateKeepTwoDigitYearsAndHoldLongTimes) {
    score::ScoreCounters counters[drills::kClassicDrillCount] = {};
    // One hour, 2 minutes and 5 seconds: 3600 + 120 + 5.
    counters[3] = {4, 4, 0, 0, 1, 2, 5};  // 3725 seconds
    counters[1] = {0, 0, 0, 0, 5, 0, 0};  // time without notes is not practice
    const int scores[drills::kClassicDrillCount] = {0, 99, 0, 100, 0};
    std::tm when = march7();
    // tm_year counts from 1900, and the record keeps the last two digits of the year, 26.
    when.tm_year = 126;  // 2026
    const scorelog::ScoreLogRecord r = scorelog::makeRecord(when, counters, scores);
    EXPECT_EQ(scorelog::dateTimeText(r), "03-07-26 14:30");
    EXPECT_EQ(r.topics[1].present, 0);
    EXPECT_EQ(r.topics[1].score, 0);
    EXPECT_EQ(r.topics[3].present, 1);
    EXPECT_EQ(r.totalSeconds, 3725);
    EXPECT_EQ(scorelog::timeCell(r), "01:02:05");

    // Nine hours across two topics pass 32767 seconds: the field holds its largest value.
    counters[0] = {1, 1, 0, 0, 9, 0, 0};
    // 32400 seconds for topic 0 and 3725 for topic 3 make 36125; the 32767 kept reads as 9 hours,
    // 6 minutes and 7 seconds.
    const scorelog::ScoreLogRecord held = scorelog::makeRecord(when, counters, scores);
    EXPECT_EQ(held.totalSeconds, 32767);
    EXPECT_EQ(scorelog::timeCell(held), "09:06:07");

    // A score beyond the 16-bit field (thousands of repeats) is held too, not wrapped.
    const int wild[drills::kClassicDrillCount] = {-40000, 0, 0, 0, 0};
    // Cut to 16 bits, -40000 would come out as 25536, a good score in place of a very bad one.
    // Topic 0 has a note from the step above, without which its score would be stored as 0.
    EXPECT_EQ(scorelog::makeRecord(when, counters, wild).topics[0].score, -32768);
}

TEST(ScoreLogFile, CellsShowNotAvailableUnlessPresentIsOneAndReadWrappedTimes) {
    scorelog::ScoreLogRecord r = scorelog::recordFromBytes(kMarchRecord.data());
    EXPECT_EQ(scorelog::scoreCell(r.topics[0]), "64");
    // Present is 2 here, so a test for non-zero would wrongly show the 55.
    r.topics[2] = {2, 55};
    EXPECT_EQ(scorelog::scoreCell(r.topics[2]), "N/A");
    r.topics[4] = {0, 70};
    EXPECT_EQ(scorelog::scoreCell(r.topics[4]), "N/A");
    r.totalSeconds = 59;
    EXPECT_EQ(scorelog::timeCell(r), "00:00:59");
    // An older writer's 40000 seconds, wrapped below zero in the file.
    r.totalSeconds = static_cast<std::int16_t>(40000 - 65536);
    // The field holds -25536, taken as unsigned 40000: 39600 seconds are 11 hours, and the other
    // 400 are 6 minutes 40 seconds.
    EXPECT_EQ(scorelog::timeCell(r), "11:06:40");
    // A date-time field without its zero byte shows its 16 characters and no more.
    for (char& ch : r.dateTime)
        ch = 'x';
    EXPECT_EQ(scorelog::dateTimeText(r), std::string(16, 'x'));
}

// Stands in for the disk: a single lower-case log exists, so the result does not depend on real
// files.
bool onlyLowerCaseExists(const std::string& path) {
    return path == "/home/ann/week.zus";
}

TEST(ScoreLogFile, NamesGetTheLogExtensionAndKeepTheirCase) {
    struct Case {
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"/home/ann/week.txt", "/home/ann/week.ZUS"},
        {"/home/ann/Week", "/home/ann/Week.ZUS"},
        {"logs.d/week", "logs.d/week.ZUS"},
        {"week.html", "week.html.ZUS"},
        {"a.b.ZUS", "a.b.ZUS"},
        {"x.zu", "x.ZUS"},
    };
    // With no lookup given the extension comes out in capitals. A dot in a directory name is not
    // taken for an extension, and .html is kept with .ZUS added after it.
    for (const Case& c : cases)
        EXPECT_EQ(scorelog::scoreLogFileName(c.name, nullptr), c.path) << c.name;
    // An existing lower-case log is taken in place of the capital name, which would start a second
    // log beside it; for bob no such file exists, so the capitals stay.
    EXPECT_EQ(scorelog::scoreLogFileName("/home/ann/week.txt", onlyLowerCaseExists),
              "/home/ann/week.zus");
    EXPECT_EQ(scorelog::scoreLogFileName("/home/bob/week.txt", onlyLowerCaseExists),
              "/home/bob/week.ZUS");
}

}  // namespace
