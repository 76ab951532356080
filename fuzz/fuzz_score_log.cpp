// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The score-log reader on any bytes, as opening a .ZUS file reads it. Every record it accepts
// must write back to the bytes it was read from, and the record count must follow from the size.
// The same bytes then go through the real file path: the file is opened as a log (with its
// too-big check; an input whose first byte is 0xFF is padded past the read limit), and a record
// is appended as Update Score Log appends it, on a disk whose room (and whether another copy
// holds the log's lock) the input's last byte chooses: below 38 the disk takes that many bytes
// of the record, 38 and 39 the lock is held, anything else leaves room. An append that succeeds
// leaves every whole record before it as it was and the file a whole number of records long; one
// that fails leaves the file as it was (but for a part of a record at its end, which readers
// ignore and the append cuts before it writes). Either way the records in memory, which the log
// window lists, are the file's.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system_backend.h"
#include "score/counters.h"
#include "scorelog/log_file.h"
#include "scorelog/score_log.h"

namespace {

namespace fs = std::filesystem;

// The disk and the other copies as the input has them.
class FaultySystem : public platform::SystemBackend {
  public:
    std::size_t room = SIZE_MAX;
    bool lockHeld = false;

    platform::FileCheck readRegularFile(const std::string&, std::uint64_t, std::string*) override {
        return platform::FileCheck::Unreadable;
    }
    bool lockFile(const std::string&) override { return !lockHeld; }
    std::size_t writableBytes(const std::string&, std::size_t wanted) override {
        const std::size_t taken = std::min(wanted, room);
        if (room != SIZE_MAX)
            room -= taken;
        return taken;
    }
};

FaultySystem& faultySystem() {
    static FaultySystem* system = [] {
        static FaultySystem made;
        platform::installSystemBackend(&made);
        return &made;
    }();
    return *system;
}

// The records in memory are those the file holds, byte for byte.
void sameAsTheFile(const std::vector<std::uint8_t>& file) {
    const scorelog::ParsedLog log = scorelog::parseScoreLog(file.data(), file.size());
    if (log.status != scorelog::ReadStatus::Ok ||
        log.records.size() != scorelog::scoreLogRecords.size())
        std::abort();
    for (std::size_t i = 0; i < log.records.size(); ++i)
        if (scorelog::toBytes(log.records[i]) != scorelog::toBytes(scorelog::scoreLogRecords[i]))
            std::abort();
}

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void throughTheFile(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        (fs::temp_directory_path() / ("zultra-fuzz-" + std::to_string(::getpid()) + ".ZUS"))
            .string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::error_code ec;
    if (size > 0 && data[0] == 0xFF)
        fs::resize_file(path, scorelog::kHeaderSize + scorelog::kReadLimit + 38, ec);
    const std::vector<std::uint8_t> before = fileBytes(path);
    FaultySystem& system = faultySystem();
    const std::uint8_t last = size == 0 ? 0xFF : data[size - 1];
    system.room = SIZE_MAX;
    system.lockHeld = false;

    scorelog::resetState();
    scorelog::pauseForLock = [](int) {};
    score::resetState();
    score::counters[0].notes = 4;
    score::counters[0].hits = 3;
    if (scorelog::openScoreLogByName(path) != 1) {
        if (fileBytes(path) != before)
            std::abort();  // a refused file is left alone
        return;
    }
    if (scorelog::appendScoreLogRecord() != 1)
        return;
    if (last < scorelog::kRecordSize)
        system.room = last;
    system.lockHeld = last == scorelog::kRecordSize || last == scorelog::kRecordSize + 1;
    const int written = scorelog::writeLastScoreLogRecord();
    const std::vector<std::uint8_t> after = fileBytes(path);
    const std::size_t header = scorelog::kHeaderSize, record = scorelog::kRecordSize;
    const std::size_t kept =
        before.size() < header ? 0 : header + (before.size() - header) / record * record;
    if (written != 1) {
        // The part of a record at the end, which no reader reads, may have gone before the write.
        const bool cut =
            after.size() == kept && std::memcmp(after.data(), before.data(), kept) == 0;
        if (after != before && !cut)
            std::abort();      // a failed append changed the file
        sameAsTheFile(after);  // it opened, so it reads as a log
        scorelog::releaseScoreLog();
        return;
    }
    sameAsTheFile(after);
    if (after.size() != kept + record || std::memcmp(after.data(), before.data(), kept) != 0)
        std::abort();
    scorelog::releaseScoreLog();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const scorelog::ParsedLog log = scorelog::parseScoreLog(data, size);
    if (log.status != scorelog::ReadStatus::Ok) {
        if (!log.records.empty())
            std::abort();  // a refused file yields nothing
    } else {
        if (log.records.size() != (size - scorelog::kHeaderSize) / scorelog::kRecordSize)
            std::abort();
        for (std::size_t i = 0; i < log.records.size(); ++i) {
            const std::uint8_t* at = data + scorelog::kHeaderSize + i * scorelog::kRecordSize;
            const scorelog::RecordBytes back = scorelog::toBytes(log.records[i]);
            if (std::memcmp(back.data(), at, back.size()) != 0)
                std::abort();
        }
    }
    throughTheFile(data, size);
    return 0;
}
