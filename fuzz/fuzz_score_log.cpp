// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The score-log reader on any bytes, as opening a .ZUS file reads it. Every record it accepts
// must write back to the bytes it was read from, and the record count must follow from the size.
// The same bytes then go through the real file path: the file is opened as a log (with its
// too-big check; an input whose first byte is 0xFF is padded past the read limit), and a record
// is appended as Update Score Log appends it. An append that succeeds leaves every whole record
// before it as it was and the file a whole number of records long; one that fails leaves the
// file as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "score/counters.h"
#include "scorelog/log_file.h"
#include "scorelog/score_log.h"

namespace {

namespace fs = std::filesystem;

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

    scorelog::resetState();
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
    const int written = scorelog::writeLastScoreLogRecord();
    const std::vector<std::uint8_t> after = fileBytes(path);
    if (written != 1) {
        if (after != before)
            std::abort();  // a failed append changed the file
        return;
    }
    const std::size_t header = scorelog::kHeaderSize, record = scorelog::kRecordSize;
    const std::size_t kept =
        before.size() < header ? 0 : header + (before.size() - header) / record * record;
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
