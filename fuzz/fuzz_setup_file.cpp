// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The setup-file reader on any bytes, as File > Open Setup and the command line read a .ZUL file,
// against a record of version 1 (this release's) and of version 2 (a later one). A record it
// accepts must write back to the very bytes it came from (the file is the record), and it
// accepts no file newer than the record in memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "settings/settings_record.h"
#include "settings/setup_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::uint16_t version : {std::uint16_t{1}, std::uint16_t{2}}) {
        settings::SettingsRecord record = settings::emptyRecord();
        const settings::SetupReadResult result =
            settings::parseSetupFile(data, size, version, record);
        if (result != settings::SetupReadResult::Ok)
            continue;
        if (record.version > version)
            std::abort();
        const settings::RecordBytes back = settings::toBytes(record);
        if (size < back.size() || std::memcmp(back.data(), data, back.size()) != 0)
            std::abort();
    }
    return 0;
}
