// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's files: small files read whole and replaced atomically with the standard library
// only, files read and written in place with the system backend's advisory lock while a file is
// appended to, and the checks of files named from outside, forwarded to the system backend.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <system_error>

#include "platform/core/state.h"
#include "platform/program_files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f)
            std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A name no other writer picks: the process's random stream plus a counter, created
// exclusively ("x") so that an existing file of that name is never reused.
std::FILE* createTemporaryBeside(const fs::path& target, fs::path& temp) {
    static std::atomic<unsigned> counter{0};
    static const auto seed =
        std::random_device{}() ^
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = target;
        temp += ".tmp" + std::to_string(seed) + "-" + std::to_string(counter++);
        if (std::FILE* f = std::fopen(temp.c_str(), "wbx"))
            return f;
        std::error_code ec;
        if (!fs::exists(temp, ec))
            return nullptr;  // not a name clash: the folder refuses new files
    }
    return nullptr;
}

}  // namespace

bool readFileStart(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    std::error_code ec;
    // Opening a pipe would block and a folder "opens" on this system: only plain files are read.
    if (!fs::is_regular_file(fs::status(path, ec)))
        return false;
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f)
        return false;
    std::vector<std::uint8_t> bytes(maxBytes);
    const std::size_t got = std::fread(bytes.data(), 1, maxBytes, f.get());
    if (got < maxBytes && std::ferror(f.get()))
        return false;
    bytes.resize(got);
    out = std::move(bytes);
    return true;
}

ReplaceResult replaceFile(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    fs::path target(path);
    // A link (a defaults file kept with the user's other dotfiles) stays a link: the file it
    // names is replaced.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    const fs::file_status old = fs::status(target, ec);
    if (fs::is_directory(old))
        return ReplaceResult::CannotCreate;
    if (fs::exists(old)) {
        // A FIFO or a device named like the file is not turned into a regular file, and a file
        // nobody may write keeps what it holds: root's rights would let the rename through.
        if (!fs::is_regular_file(old) ||
            (old.permissions() & fs::perms::owner_write) == fs::perms::none)
            return ReplaceResult::CannotWrite;
    }
    removeStaleTemporaries(target.parent_path().empty() ? "." : target.parent_path().string());

    fs::path temp;
    FilePtr f(createTemporaryBeside(target, temp));
    if (!f)
        return ReplaceResult::CannotCreate;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size() &&
                         std::fflush(f.get()) == 0;
    const bool closed = std::fclose(f.release()) == 0;
    // On the disk before it takes the old file's place: a crash after the rename must not
    // leave an empty file under the name.
    if (!written || !closed || !core::systemBackend().syncToDisk(temp.string())) {
        fs::remove(temp, ec);
        return ReplaceResult::CannotWrite;
    }
    // The new file keeps the old one's permissions.
    if (fs::exists(old))
        fs::permissions(temp, old.permissions(), ec);
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return ReplaceResult::CannotWrite;
    }
    // The rename itself is an entry of the folder.
    core::systemBackend().syncToDisk(target.parent_path().empty() ? std::string(".")
                                                                  : target.parent_path().string());
    return ReplaceResult::Ok;
}

namespace {

// The names createTemporaryBeside gives: "<name>.tmp<digits>-<digits>".
bool isOwnTemporaryName(const std::string& name) {
    const std::size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0)
        return false;
    const std::string tail = name.substr(at + 4);
    const std::size_t dash = tail.find('-');
    auto digits = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };
    return dash != std::string::npos && digits(tail.substr(0, dash)) &&
           digits(tail.substr(dash + 1));
}

}  // namespace

int removeStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError) ||
            !isOwnTemporaryName(entry.path().filename().string()))
            continue;
        const auto written = entry.last_write_time(entryError);
        if (entryError || now - written < std::chrono::minutes(1))
            continue;
        if (fs::remove(entry.path(), entryError))
            ++removed;
    }
    return removed;
}

std::vector<std::string> listFolder(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code entryError;
        if (name.size() <= suffix.size() || name[0] == '.' ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 ||
            !fs::is_regular_file(it->path(), entryError))
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string absolutePath(const std::string& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

FileCheck readRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& contents) {
    contents.clear();
    const FileCheck result = core::systemBackend().readRegularFile(path, maxBytes, &contents);
    if (result != FileCheck::Ok)
        contents.clear();
    return result;
}

FileCheck checkRegularFile(const std::string& path, std::uint64_t maxBytes) {
    return core::systemBackend().readRegularFile(path, maxBytes, nullptr);
}

namespace {

using core::systemBackend;

struct OpenFile {
    std::FILE* stream = nullptr;
    std::string path;
    bool locked = false;
    bool failed = false;  // a write or flush went wrong
};

std::map<Hfile, OpenFile>& files() {
    static std::map<Hfile, OpenFile> table;
    return table;
}

OpenFile* find(Hfile file) {
    auto it = files().find(file);
    return it == files().end() ? nullptr : &it->second;
}

Hfile add(OpenFile f) {
    static Hfile last = 0;
    const Hfile h = core::nextFreeHandle(last, files());
    if (h == 0) {
        std::fclose(f.stream);
        if (f.locked)
            systemBackend().unlockFile(f.path);
        return 0;
    }
    files()[h] = f;
    return h;
}

bool isRegular(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

bool fileExists(const std::string& path) {
    return isRegular(path);
}

Hfile createFile(const std::string& path) {
    std::error_code ec;
    // Only a regular file is emptied: opening a FIFO for writing would wait for a reader for
    // ever, and a device is nobody's new file.
    const fs::file_status existing = fs::status(path, ec);
    if (fs::exists(existing) && !fs::is_regular_file(existing))
        return 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    return add(OpenFile{f, path, false, false});
}

Hfile openFileForReading(const std::string& path) {
    // A directory opens for reading on this system and then reads nothing.
    if (!isRegular(path))
        return 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    return add(OpenFile{f, path, false, false});
}

Hfile openFileExclusive(const std::string& path, bool* lockHeld) {
    if (lockHeld)
        *lockHeld = false;
    if (!isRegular(path))
        return 0;
    if (!systemBackend().lockFile(path)) {
        if (lockHeld)
            *lockHeld = true;
        return 0;
    }
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    if (!f) {
        systemBackend().unlockFile(path);
        return 0;
    }
    return add(OpenFile{f, path, true, false});
}

std::int64_t seekFile(Hfile file, std::int64_t offset, bool fromEnd) {
    OpenFile* f = find(file);
    if (!f || std::fseek(f->stream, static_cast<long>(offset), fromEnd ? SEEK_END : SEEK_SET) != 0)
        return -1;
    return static_cast<std::int64_t>(std::ftell(f->stream));
}

std::size_t readFile(Hfile file, void* buffer, std::size_t size) {
    OpenFile* f = find(file);
    if (!f || size == 0)
        return 0;
    return std::fread(buffer, 1, size, f->stream);
}

std::size_t writeFile(Hfile file, const void* data, std::size_t size) {
    OpenFile* f = find(file);
    if (!f || size == 0)
        return 0;
    const std::size_t room = std::min(size, systemBackend().writableBytes(f->path, size));
    std::size_t written = room == 0 ? 0 : std::fwrite(data, 1, room, f->stream);
    // Flushed at once, so that a full disk shows in this call's count and not at close.
    if (std::fflush(f->stream) != 0) {
        f->failed = true;
        written = 0;
    }
    if (written < size)
        f->failed = true;
    return written;
}

bool truncateFile(Hfile file, std::int64_t size) {
    OpenFile* f = find(file);
    if (!f)
        return false;
    std::fflush(f->stream);
    std::error_code ec;
    fs::resize_file(f->path, static_cast<std::uintmax_t>(size), ec);
    if (ec)
        return false;
    std::fseek(f->stream, static_cast<long>(size), SEEK_SET);
    return true;
}

bool closeFile(Hfile file) {
    auto it = files().find(file);
    if (it == files().end())
        return false;
    OpenFile f = it->second;
    files().erase(it);
    const bool closed = std::fclose(f.stream) == 0;
    if (f.locked)
        systemBackend().unlockFile(f.path);
    // A write that failed earlier is a failed file, however the close went.
    return closed && !f.failed;
}

}  // namespace platform
