// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scorelog/log_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "resources/string_ids.h"
#include "resources/strings.h"

namespace scorelog {

namespace {

// Offsets in a record.
constexpr std::size_t kTopicsAt = 16;
// 16 bytes of date-time and five topics of 4 bytes put the total at 16 + 20 = 36, and its two
// bytes end the record at 38. The asserts below stop a changed drill count from silently altering
// the stored layout.
constexpr std::size_t kTotalSecondsAt = 36;
static_assert(kTopicsAt == kDateTimeSize, "the topics follow the date-time text");
static_assert(kTotalSecondsAt == kTopicsAt + 4 * drills::kClassicDrillCount,
              "two words per topic, then the total");
static_assert(kRecordSize == kTotalSecondsAt + 2, "the record ends with the total");

// Written into new files, and the highest version checkHeader accepts.
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kSignatureSize = 8;
constexpr std::int32_t kMaxWord = 32767;
constexpr std::int32_t kMinWord = -32768;

// Stores the low byte first whatever the machine's own order, so files can be exchanged. Negative
// values keep their two's complement form: -100 becomes 9C FF.
void putWord(std::uint8_t* at, std::int32_t value) {
    const auto word = static_cast<std::uint16_t>(value);
    at[0] = static_cast<std::uint8_t>(word & 0xFF);
    at[1] = static_cast<std::uint8_t>(word >> 8);
}

// The reverse of putWord. The bytes 9C FF join to 0xFF9C, which the signed type turns back into
// -100.
std::int16_t getWord(const std::uint8_t* at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

// Stops at the limits instead of wrapping: 40000 is held as 32767, where a plain conversion would
// give -25536.
std::int16_t heldInWord(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp(value, kMinWord, kMaxWord));
}

// Ends at the first zero byte, or after `size` characters if there is none, so the data needn't be
// terminated.
std::string sizedText(const char* data, std::size_t size) {
    return std::string(data, std::find(data, data + size, '\0'));
}

}  // namespace

HeaderBytes newFileHeader() {
    HeaderBytes header{};
    const std::string& signature = resources::loadString(resources::IDS_SCORE_LOG_SIGNATURE);
    // Copies at most seven characters, so the eighth byte stays zero and ends the text. A longer
    // signature would be cut here and would then fail the comparison in checkHeader.
    std::memcpy(header.data(), signature.data(), std::min(signature.size(), kSignatureSize - 1));
    putWord(header.data() + kSignatureSize, kVersion);
    return header;
}

// Topic t has its present word at 16 + 4t and its score two bytes later, so topic 2 uses offsets
// 24 and 26. recordFromBytes must read the same layout.
RecordBytes toBytes(const ScoreLogRecord& record) {
    RecordBytes bytes{};
    std::memcpy(bytes.data(), record.dateTime.data(), kDateTimeSize);
    for (int t = 0; t < drills::kClassicDrillCount; ++t) {
        putWord(bytes.data() + kTopicsAt + 4 * t, record.topics[t].present);
        putWord(bytes.data() + kTopicsAt + 4 * t + 2, record.topics[t].score);
    }
    putWord(bytes.data() + kTotalSecondsAt, record.totalSeconds);
    return bytes;
}

// The caller must supply kRecordSize readable bytes; no length is checked here.
ScoreLogRecord recordFromBytes(const std::uint8_t* bytes) {
    ScoreLogRecord record;
    std::memcpy(record.dateTime.data(), bytes, kDateTimeSize);
    for (int t = 0; t < drills::kClassicDrillCount; ++t) {
        record.topics[t].present = getWord(bytes + kTopicsAt + 4 * t);
        record.topics[t].score = getWord(bytes + kTopicsAt + 4 * t + 2);
    }
    record.totalSeconds = getWord(bytes + kTotalSecondsAt);
    return record;
}

ReadStatus checkHeader(const std::uint8_t* header) {
    // The signature is compared as a zero-terminated text, never past the header.
    const std::string found = sizedText(reinterpret_cast<const char*>(header), kHeaderSize);
    if (found != resources::loadString(resources::IDS_SCORE_LOG_SIGNATURE))
        return ReadStatus::NotValid;
    // Compared unsigned, so a stored version of 0x8000 or more counts as newer and not as a
    // negative number. Lower versions are accepted.
    if (static_cast<std::uint16_t>(getWord(header + kSignatureSize)) > kVersion)
        return ReadStatus::OtherVersion;
    return ReadStatus::Ok;
}

ParsedLog parseScoreLog(const std::uint8_t* data, std::size_t size) {
    ParsedLog parsed;
    // A log with a header and no records is a valid empty one. Its bytes are not looked at, so
    // this can stand before the null test.
    if (size == kHeaderSize) {
        parsed.status = ReadStatus::Ok;
        return parsed;
    }
    if (size < kHeaderSize || data == nullptr) {
        parsed.status = ReadStatus::ReadError;
        return parsed;
    }
    parsed.status = checkHeader(data);
    if (parsed.status != ReadStatus::Ok)
        return parsed;
    const std::size_t body = size - kHeaderSize;
    // Checked before memory is reserved, so an oversized file cannot ask for a huge list.
    if (body >= kReadLimit) {
        parsed.status = ReadStatus::ReadError;
        return parsed;
    }
    // The division drops an incomplete record at the end: a body of 100 bytes gives two records of
    // 38 and leaves 24 bytes unread.
    const std::size_t count = body / kRecordSize;
    parsed.records.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        parsed.records.push_back(recordFromBytes(data + kHeaderSize + i * kRecordSize));
    return parsed;
}

// Gives text such as "03-09-26 14:05", 14 characters that fit the record's field with a zero after
// them. tm_year counts from 1900, so 126 becomes 26; adding 100 before the second remainder keeps
// earlier years positive, with -5 giving 95.
std::string formatDateTime(const std::tm& t) {
    char text[32];
    // Month, day, the year within its century, hour, minute: stored files keep two digits.
    std::snprintf(text, sizeof text, "%02i-%02i-%02i %02i:%02i", t.tm_mon + 1, t.tm_mday,
                  ((t.tm_year % 100) + 100) % 100, t.tm_hour, t.tm_min);
    return text;
}

ScoreLogRecord makeRecord(const std::tm& localTime,
                          const score::ScoreCounters (&counters)[drills::kClassicDrillCount],
                          const int (&scores)[drills::kClassicDrillCount]) {
    ScoreLogRecord record;
    const std::string stamp = formatDateTime(localTime);
    std::memcpy(record.dateTime.data(), stamp.data(), std::min(stamp.size(), kDateTimeSize - 1));
    std::int32_t total = 0;
    for (int t = 0; t < drills::kClassicDrillCount; ++t) {
        const score::ScoreCounters& c = counters[t];
        // A topic without notes keeps the entry's starting values and adds nothing to the total
        // time.
        if (c.notes == 0)
            continue;
        record.topics[t].present = 1;
        record.topics[t].score = heldInWord(scores[t]);
        // Summed in 32 bits, because the counters are 16-bit and several hours pass that range.
        // 1:02:03 adds (60 + 2) * 60 + 3 = 3723.
        total += (static_cast<std::int32_t>(c.hours) * 60 + c.minutes) * 60 + c.seconds;
    }
    // The field holds at most 32767 seconds, which is 9:06:07; longer totals are stored as that.
    record.totalSeconds = static_cast<std::int16_t>(std::clamp<std::int32_t>(total, 0, kMaxWord));
    return record;
}

// Column 0 is the date-time, 1 to 5 are the drills and anything above is the time, so an index off
// either end still gets a title.
std::string columnTitle(int column) {
    if (column <= 0)
        return resources::loadString(resources::IDS_DATE_TIME);
    if (column <= drills::kClassicDrillCount)
        return drills::drillShortName(column - 1);
    return resources::loadString(resources::IDS_TIME);
}

std::string dateTimeText(const ScoreLogRecord& record) {
    return sizedText(record.dateTime.data(), kDateTimeSize);
}

std::string scoreCell(const TopicEntry& entry) {
    // Only exactly 1 marks a score as present; any other value in a file shows as not available.
    if (entry.present != 1)
        return resources::loadString(resources::IDS_NOT_AVAILABLE);
    return std::to_string(entry.score);
}

std::string timeCell(const ScoreLogRecord& record) {
    // Read as unsigned, so a file's word above 32767 shows as a long time and not a negative one.
    // makeRecord itself stores nothing above 32767.
    const int seconds = static_cast<std::uint16_t>(record.totalSeconds);
    return score::formatElapsedTime(0, 0, seconds);
}

std::string scoreLogFileName(const std::string& name, bool (*exists)(const std::string&)) {
    const std::string& extension = resources::loadString(resources::IDS_SCORE_LOG_EXT);
    std::string base = name;
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    // A dot starts an extension if at most three characters follow it and no slash comes later.
    // "scores.old" loses its ending, "log.2024" keeps it, and in "a.b/c" the dot belongs to the
    // folder.
    const bool hasExtension = dot != std::string::npos && dot + 4 >= name.size() &&
                              (slash == std::string::npos || slash < dot);
    if (hasExtension)
        base = name.substr(0, dot);
    const std::string upper = base + extension;
    // Without an `exists` function, the name with the extension as the resource spells it is
    // returned untested.
    if (exists == nullptr || exists(upper))
        return upper;
    std::string lowerExtension = extension;
    for (char& ch : lowerExtension)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const std::string lower = base + lowerExtension;
    // The lower-case name is chosen only when that file exists and the first does not. If neither
    // exists, the result is the resource's spelling, which suits a new file.
    return exists(lower) ? lower : upper;
}

}  // namespace scorelog
