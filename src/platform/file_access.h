// Files of the user's choosing, read and written in place, and the open-file dialog.
//
// Reads and writes are plain byte streams. A file opened for appending holds an advisory lock
// that every copy of the program takes, so that two of them never write one file at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace platform {

using Hfile = std::uint32_t;  // 0: no file

// A regular file (not a directory) exists at the path.
bool fileExists(const std::string& path);
// A new, empty file for writing (an existing one is emptied); 0 when it cannot be made.
Hfile createFile(const std::string& path);
// An existing file for reading; 0 when it cannot be opened (missing, a directory, no access).
Hfile openFileForReading(const std::string& path);
// An existing file for reading and writing, with the lock held until it is closed; 0 when it
// cannot be opened or another program holds the lock.
Hfile openFileExclusive(const std::string& path);

// The new position, or -1.
std::int64_t seekFile(Hfile file, std::int64_t offset, bool fromEnd);
// Bytes read or written; fewer than asked at the end of the file or when the disk is full.
std::size_t readFile(Hfile file, void* buffer, std::size_t size);
std::size_t writeFile(Hfile file, const void* data, std::size_t size);
// Cuts the file to `size` bytes.
bool truncateFile(Hfile file, std::int64_t size);
// False when what was written could not be flushed to the disk.
bool closeFile(Hfile file);

struct OpenFileOptions {
    Hwnd owner = 0;
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters;  // description, pattern ("*.ZUS")
    std::string defaultExtension;  // added to a name typed without one ("ZUS")
    bool createPrompt = false;     // a name that does not exist is offered for creation
};
// The chosen path, or "" when the user cancelled.
std::string getOpenFileName(const OpenFileOptions& options);

}  // namespace platform
