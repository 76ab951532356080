// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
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
namespace {

// A folder that only this user can enter or change: a real folder (not a link), ours, and
// neither readable nor writable by others.
bool ownPrivateFolder(const struct stat& s) {
    return S_ISDIR(s.st_mode) && s.st_uid == ::getuid() && (s.st_mode & 077) == 0;
}

// The abstract socket's lock: bound by the holder, and listening so that a later start can ask
// whose it is.
bool abstractLock(int& held) {
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = instanceLockName();
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (::bind(sock, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        (void)::listen(sock, 1);
        held = sock;
        return false;
    }
    const bool taken = errno == EADDRINUSE;
    ::close(sock);
    if (!taken)
        return false;
    // Any local user can bind the name first: only a holder of this user is a running copy. One
    // that cannot be asked (it does not listen) is not taken for one either, so that no one else
    // keeps the program from starting.
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0)
        return false;
    const bool ours = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                      peerIsThisUser(probe);
    ::close(probe);
    return ours;
}

}  // namespace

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

std::string runtimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/')
        return {};
    struct stat s {};
    if (::lstat(runtime, &s) != 0 || !S_ISDIR(s.st_mode) || s.st_uid != ::getuid())
        return {};
    const std::string folder = std::string(runtime) + "/zultra";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    // Checked on the folder itself, opened without following a link: what is checked is what the
    // names are made in.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    const bool trusted = ::fstat(fd, &s) == 0 && ownPrivateFolder(s);
    ::close(fd);
    return trusted ? folder : std::string();
}

bool peerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::getuid();
}

SingleInstance::~SingleInstance() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool SingleInstance::anotherRunning() {
    if (fd_ >= 0)
        return false;  // this process holds the lock already
    const std::string folder = runtimeFolder();
    if (!folder.empty()) {
        const std::string path = folder + "/" + instanceLockName() + ".lock";
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                fd_ = fd;
                return false;
            }
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            if (held)
                return true;
        }
    }
    // No runtime folder (or a full one): the abstract namespace needs no folder at all.
    return abstractLock(fd_);
}

}  // namespace platform::posix
