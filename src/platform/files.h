// Whole-file reading and replacing for the program's own small files (setup files, the
// defaults file). Names are byte strings as the file system has them; nothing is re-encoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Up to maxBytes from the start of a regular file. False when the name is not a regular file
// (missing, a folder, a pipe, a device) or cannot be opened or read; a short file is no failure.
[[nodiscard]] bool readFileStart(const std::string& path, std::size_t maxBytes,
                                 std::vector<std::uint8_t>& out);

enum class ReplaceResult { Ok, CannotCreate, CannotWrite };
// Writes the bytes to a new file in the same folder and renames it over `path` (the file a
// symbolic link names, when `path` is one). The old file stays as it was unless the new one was
// written and flushed completely, so a full disk or a crash never leaves it cut short.
[[nodiscard]] ReplaceResult replaceFile(const std::string& path, const std::string& bytes);

// The absolute form of a name, without resolving links; the name itself when it has none.
std::string absolutePath(const std::string& path);
bool fileExists(const std::string& path);

}  // namespace platform
