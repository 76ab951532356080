// The setup-file reader on any bytes, as File > Open Setup and the command line read a .ZUL file.
// A record it accepts must write back to the very bytes it came from: the file is the record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "settings/settings_record.h"
#include "settings/setup_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    settings::SettingsRecord record = settings::emptyRecord();
    if (settings::parseSetupFile(data, size, 1, record) != settings::SetupReadResult::Ok)
        return 0;
    const settings::RecordBytes back = settings::toBytes(record);
    if (size < back.size() || std::memcmp(back.data(), data, back.size()) != 0)
        std::abort();
    return 0;
}
