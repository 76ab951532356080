// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The setup-file reader on any bytes, as File > Open Setup and the command line read a .ZUL file,
// against a record of version 1 (this release's) and of version 2 (a later one). A record it
// accepts must write back to the very bytes it came from (the file is the record), and it
// accepts no file newer than the record in memory.
// The same bytes then take the program's whole path: read from a real file as File > Open Setup
// reads it (the record in memory is the file's, or stays as it was after the message), saved as a
// setup file (the very bytes again), and saved as the defaults in ZULTRA.INI and read back, which
// gives every number as it was, and each port name that the file can hold.
#include <unistd.h>

#include <cctype>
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
#include "settings/defaults.h"
#include "settings/settings_record.h"
#include "settings/setup_file.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The defaults file is read as a file named from outside, which needs a backend: this one reads
// plain files whole.
class FileSystem : public platform::SystemBackend {
  public:
    platform::FileCheck readRegularFile(const std::string& path, std::uint64_t maxBytes,
                                        std::string* contents) override {
        std::error_code ec;
        if (!fs::exists(path, ec))
            return platform::FileCheck::Missing;
        if (!fs::is_regular_file(path, ec))
            return platform::FileCheck::NotRegular;
        if (fs::file_size(path, ec) > maxBytes)
            return platform::FileCheck::TooLarge;
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return platform::FileCheck::Unreadable;
        if (contents)
            contents->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return platform::FileCheck::Ok;
    }
};

// A folder of this run's own: the setup files and the defaults file (XDG_CONFIG_HOME).
const fs::path& folder() {
    static const fs::path made = [] {
        static FileSystem system;
        platform::installSystemBackend(&system);
        const fs::path f =
            fs::temp_directory_path() / ("zultra-fuzz-setup-" + std::to_string(::getpid()));
        fs::create_directories(f);
        ::setenv("XDG_CONFIG_HOME", f.c_str(), 1);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(folder(), ec);
        });
        return f;
    }();
    return made;
}

// A name the defaults file keeps as it is: printable, without blanks at its ends (the reader
// trims them) or matching quotes around it (the reader takes them off, as profile readers do),
// and short enough for the record's field.
bool keptName(const std::string& name) {
    if (name.size() > 31 || (!name.empty() && (name.front() == ' ' || name.back() == ' ')))
        return false;
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
        name.back() == name.front())
        return false;
    for (const char c : name)
        if (!std::isprint(static_cast<unsigned char>(c)) || c == ';')
            return false;
    return true;
}

bool sameWords(const settings::SettingsRecord& a, const settings::SettingsRecord& b) {
    // Every word after the signature, the version, the first-run count and the two names.
    constexpr std::size_t from = offsetof(settings::SettingsRecord, midiChannel);
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    for (std::size_t at = from; at < sizeof a; at += 2) {
        if (at == offsetof(settings::SettingsRecord, reserved))
            continue;  // not a setting: the defaults leave it
        if (std::memcmp(x + at, y + at, 2) != 0)
            return false;
    }
    return true;
}

void throughTheProgram(const std::uint8_t* data, std::size_t size) {
    const std::string path = (folder() / "lesson.ZUL").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    settings::resetState();
    settings::record = settings::freshStartRecord();
    const settings::RecordBytes before = settings::toBytes(settings::record);
    if (settings::readSetupFile(path) != 1) {
        if (settings::toBytes(settings::record) != before || settings::settingsFromFile != 0)
            std::abort();  // a refused file leaves the record alone
        return;
    }
    const settings::RecordBytes read = settings::toBytes(settings::record);
    if (size < read.size() || std::memcmp(read.data(), data, read.size()) != 0 ||
        settings::settingsFromFile != 1 || settings::currentSetupName != path)
        std::abort();

    const std::string copy = (folder() / "copy.ZUL").string();
    if (settings::writeSetupFile(copy) == 1) {
        const std::vector<std::uint8_t> written = fileBytes(copy);
        if (written.size() != read.size() ||
            std::memcmp(written.data(), read.data(), read.size()) != 0)
            std::abort();
    }

    const settings::SettingsRecord saved = settings::record;
    if (settings::writeDefaults() != 1)
        return;
    settings::record = settings::emptyRecord();
    settings::readDefaults();
    if (!sameWords(saved, settings::record))
        std::abort();
    for (const auto field :
         {&settings::SettingsRecord::midiOutPortName, &settings::SettingsRecord::midiInPortName}) {
        const std::string name = settings::portName(saved.*field);
        if (keptName(name) && settings::portName(settings::record.*field) != name)
            std::abort();
    }
}

}  // namespace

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
    throughTheProgram(data, size);
    return 0;
}
