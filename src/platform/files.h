// Files named from outside: by a setting, a settings file or the command line. Such a name may
// lead anywhere: to a FIFO (opening it would wait for a writer for ever), to a device without
// end (/dev/zero, /dev/urandom), to a directory or to a huge file. These operations open without
// blocking and take only a regular file of a size the caller can hold.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class FileCheck {
    Ok,
    Missing,     // no such file
    NotRegular,  // a FIFO, a device, a directory, a socket (symbolic links are followed)
    TooLarge,    // more than the caller's limit
    Unreadable,  // exists but cannot be opened or read
};

// The whole file into `contents` (cleared on any other result than Ok).
FileCheck readRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& contents);
// The same checks without reading, for a file that a library then opens by its name.
FileCheck checkRegularFile(const std::string& path, std::uint64_t maxBytes);

}  // namespace platform
