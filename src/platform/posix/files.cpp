// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace platform::posix {

FileCheck readRegularFile(const std::string& path, std::uint64_t maxBytes, std::string* contents) {
    // Non-blocking, so that a FIFO opens at once and is then refused for what it is.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileCheck::Missing : FileCheck::Unreadable;
    struct stat info {};
    FileCheck result = FileCheck::Ok;
    if (::fstat(fd, &info) != 0) {
        result = FileCheck::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        result = FileCheck::NotRegular;
    } else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        result = FileCheck::TooLarge;
    } else if (contents) {
        // A file that grows while it is read still stops past the limit.
        char chunk[65536];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                result = FileCheck::Unreadable;
                break;
            }
            if (got == 0)
                break;
            contents->append(chunk, static_cast<std::size_t>(got));
            if (contents->size() > maxBytes) {
                result = FileCheck::TooLarge;
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

bool syncToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    ::close(fd);
    return result == 0;
}

FileLocks::~FileLocks() {
    for (const auto& lock : held_)
        ::close(lock.second);
}

bool FileLocks::lock(const std::string& path) {
    if (held_.count(path))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    // Not waiting: a lock held elsewhere means another copy is writing, as an exclusive open
    // that fails.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    held_[path] = fd;
    return true;
}

void FileLocks::unlock(const std::string& path) {
    auto it = held_.find(path);
    if (it == held_.end())
        return;
    ::flock(it->second, LOCK_UN);
    ::close(it->second);
    held_.erase(it);
}

}  // namespace platform::posix
