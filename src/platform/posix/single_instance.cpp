// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/system.h"

namespace platform::posix {

std::string instanceLockName() {
    // One copy per user and settings folder: copies with folders of their own (the tests, a
    // second configuration) do not meet.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : configDir()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char name[64];
    std::snprintf(name, sizeof name, "zultra-%u-%016llx", static_cast<unsigned>(::getuid()),
                  static_cast<unsigned long long>(hash));
    return name;
}

SingleInstance::~SingleInstance() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool SingleInstance::anotherRunning() {
    if (fd_ >= 0)
        return false;  // this process holds the lock already
    // A socket in the abstract namespace needs no folder that could be full or read-only, and
    // it goes with the process, so a crashed copy does not block the next start.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock >= 0) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string name = instanceLockName();
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        if (::bind(sock, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            fd_ = sock;  // kept open: the lock lasts as long as the process
            return false;
        }
        const bool held = errno == EADDRINUSE;
        ::close(sock);
        if (held)
            return true;
    }
    // Without Unix sockets: a locked file in the runtime folder.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string dir = runtime && *runtime ? std::string(runtime) : configDir();
    const std::string path = dir + "/zultra.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;  // nowhere to keep a lock at all: let this copy run
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held;
    }
    fd_ = fd;
    return false;
}

}  // namespace platform::posix
