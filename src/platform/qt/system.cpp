// The clipboard, the files' advisory locks, reads of files named from outside and the
// single-instance question.
#include "platform/qt/views.h"

#include <QClipboard>
#include <QGuiApplication>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/system.h"

namespace platform::qt {

struct QtSystem::Impl {
    int lockFd = -1;
    std::map<std::string, int> fileLocks;  // path -> descriptor holding its flock
};

QtSystem::QtSystem() : impl_(std::make_unique<Impl>()) {}

QtSystem::~QtSystem() {
    if (impl_->lockFd >= 0)
        ::close(impl_->lockFd);
    for (const auto& lock : impl_->fileLocks)
        ::close(lock.second);
}

bool QtSystem::setClipboardText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(toQString(text));
    return true;
}

std::string QtSystem::clipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
}

bool QtSystem::lockFile(const std::string& path) {
    if (impl_->fileLocks.count(path))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Not waiting: a lock held elsewhere means another copy is writing, as an exclusive open
    // that fails.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    impl_->fileLocks[path] = fd;
    return true;
}

void QtSystem::unlockFile(const std::string& path) {
    auto it = impl_->fileLocks.find(path);
    if (it == impl_->fileLocks.end())
        return;
    ::flock(it->second, LOCK_UN);
    ::close(it->second);
    impl_->fileLocks.erase(it);
}

FileCheck QtSystem::readRegularFile(const std::string& path, std::uint64_t maxBytes,
                                    std::string* contents) {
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

bool QtSystem::anotherInstanceRunning() {
    if (impl_->lockFd >= 0)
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
            impl_->lockFd = sock;  // kept open: the lock lasts as long as the process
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
    impl_->lockFd = fd;
    return false;
}

}  // namespace platform::qt
