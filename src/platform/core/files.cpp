// Files named from outside: the portable checks, and the forwarding to the backend.
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/state.h"
#include "platform/files.h"

namespace platform {

FileCheck Backend::readRegularFile(const std::string& path, std::uint64_t maxBytes,
                                   std::string* contents) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status))
        return ec && ec != std::errc::no_such_file_or_directory ? FileCheck::Unreadable
                                                                : FileCheck::Missing;
    // Looked at before opening: opening a FIFO would block.
    if (!fs::is_regular_file(status))
        return FileCheck::NotRegular;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec)
        return FileCheck::Unreadable;
    if (size > maxBytes)
        return FileCheck::TooLarge;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return FileCheck::Unreadable;
    if (!contents)
        return FileCheck::Ok;
    // A file that grows while it is read still stops past the limit.
    std::string text;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes)
            return FileCheck::TooLarge;
    }
    *contents = std::move(text);
    return FileCheck::Ok;
}

FileCheck readRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& contents) {
    contents.clear();
    const FileCheck result = core::be().readRegularFile(path, maxBytes, &contents);
    if (result != FileCheck::Ok)
        contents.clear();
    return result;
}

FileCheck checkRegularFile(const std::string& path, std::uint64_t maxBytes) {
    return core::be().readRegularFile(path, maxBytes, nullptr);
}

}  // namespace platform
