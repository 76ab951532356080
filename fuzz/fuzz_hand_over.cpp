// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The running copy's hand-over message on any bytes, as a peer on the channel sends them. A
// request it accepts holds only absolute paths without a newline, and is the very text the
// sender writes for those files. The other way, files cut from the input (at its zero bytes, the
// first byte of each choosing the kind) written by the sender read back as the files sent, less
// those that cannot travel.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/posix/running_copy.h"

namespace {

using platform::HandedFile;

void readsWhatWasWritten(const std::string& input) {
    std::vector<HandedFile> sent;
    std::size_t at = 0;
    while (at < input.size() && sent.size() < 16) {
        std::size_t end = input.find('\0', at);
        if (end == std::string::npos)
            end = input.size();
        if (end > at)
            sent.push_back({"/" + input.substr(at + 1, end - at - 1), (input[at] & 1) != 0});
        at = end + 1;
    }
    std::vector<HandedFile> travelled;
    for (const HandedFile& f : sent)
        if (f.path.find('\n') == std::string::npos)
            travelled.push_back(f);
    std::vector<HandedFile> got;
    if (!platform::posix::parseRequest(platform::posix::requestText(sent), got) ||
        got.size() != travelled.size())
        std::abort();
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i].path != travelled[i].path || got[i].scoreLog != travelled[i].scoreLog)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<HandedFile> files;
    if (platform::posix::parseRequest(input, files)) {
        for (const HandedFile& f : files)
            if (f.path.empty() || f.path[0] != '/' || f.path.find('\n') != std::string::npos)
                std::abort();
        if (platform::posix::requestText(files) != input)
            std::abort();
    }
    readsWhatWasWritten(input);
    return 0;
}
