// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's files: its own small files read whole and replaced atomically (setup files, the
// defaults file); files of the user's choosing read and written in place (the score logs); and
// files named from outside (by a setting, a settings file or the command
// line). Such a name may lead anywhere: to a FIFO (opening it would wait for a writer for ever),
// to a device without end (/dev/zero, /dev/urandom), to a directory or to a huge file; the
// readers here take only a regular file of a size the caller can hold. Names are byte strings as
// the file system has them; nothing is re-encoded.
//
// Files read and written in place are plain byte streams. A file opened for appending holds an
// advisory lock that every copy of the program takes, so that two of them never write one file
// at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {
// Up to maxBytes from the start of a regular file. False when the name is not a regular file
// (missing, a folder, a pipe, a device) or cannot be opened or read; a short file is no failure.
[[nodiscard]] bool readFileStart(const std::string& path, std::size_t maxBytes,
                                 std::vector<std::uint8_t>& out);

enum class ReplaceResult { Ok, CannotCreate, CannotWrite };
// Writes the bytes to a new file in the same folder and renames it over `path` (the file a
// symbolic link names, when `path` is one). The old file stays as it was unless the new one was
// written and synced to the disk completely, and the folder is synced after the rename, so a
// full disk or a crash never leaves it cut short. Only a regular file is replaced, and only one
// its owner may write (whoever runs the program, root too): a FIFO, a device or a read-only
// file is CannotWrite and stays as it is.
[[nodiscard]] ReplaceResult replaceFile(const std::string& path, const std::string& bytes);

// Removes the temporaries that replaceFile leaves behind when it is killed between making its
// new file and the rename: the program's own names only, older than a minute (a save under way
// in another copy is younger). Returns how many went.
int removeStaleTemporaries(const std::string& folder);

// The names (not paths) of the regular files in a folder, symbolic links followed, whose names
// end in `suffix` and are longer than it, in byte order; hidden files (".name") are left out.
// Empty when the folder is missing or cannot be read.
std::vector<std::string> listFolder(const std::string& folder, const std::string& suffix);

// The absolute form of a name, without resolving links; the name itself when it has none.
std::string absolutePath(const std::string& path);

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

using Hfile = std::uint32_t;  // 0: no file

// A regular file (not a directory) exists at the path.
bool fileExists(const std::string& path);
// A new, empty file for writing (an existing one is emptied); 0 when it cannot be made.
Hfile createFile(const std::string& path);
// An existing file for reading; 0 when it cannot be opened (missing, a directory, no access).
Hfile openFileForReading(const std::string& path);
// An existing file for reading and writing, with the lock held until it is closed; 0 when it
// cannot be opened or another program holds the lock (then *lockHeld, when given, is true).
Hfile openFileExclusive(const std::string& path, bool* lockHeld = nullptr);

// The new position, or -1.
std::int64_t seekFile(Hfile file, std::int64_t offset, bool fromEnd);
// Bytes read or written; fewer than asked at the end of the file or when the disk is full.
std::size_t readFile(Hfile file, void* buffer, std::size_t size);
std::size_t writeFile(Hfile file, const void* data, std::size_t size);
// Cuts the file to `size` bytes.
bool truncateFile(Hfile file, std::int64_t size);
// False when what was written could not be flushed to the disk.
bool closeFile(Hfile file);

}  // namespace platform
