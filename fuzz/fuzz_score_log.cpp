// The score-log reader on any bytes, as opening a .ZUS file reads it. Every record it accepts
// must write back to the bytes it was read from, and the record count must follow from the size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "scorelog/log_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const scorelog::ParsedLog log = scorelog::parseScoreLog(data, size);
    if (log.status != scorelog::ReadStatus::Ok) {
        if (!log.records.empty())
            std::abort();  // a refused file yields nothing
        return 0;
    }
    if (log.records.size() != (size - scorelog::kHeaderSize) / scorelog::kRecordSize)
        std::abort();
    for (std::size_t i = 0; i < log.records.size(); ++i) {
        const std::uint8_t* at = data + scorelog::kHeaderSize + i * scorelog::kRecordSize;
        const scorelog::RecordBytes back = scorelog::toBytes(log.records[i]);
        if (std::memcmp(back.data(), at, back.size()) != 0)
            std::abort();
    }
    return 0;
}
