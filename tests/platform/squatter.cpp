// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Another local user who binds the program's names in the abstract namespace first, as the tests
// of the running copy start it (as nobody): it listens on each name given, says "ready", and
// writes out whatever any peer sends it, until it is stopped.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<pollfd> watched;
    for (int i = 1; i < argc; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un at{};
        at.sun_family = AF_UNIX;
        const std::size_t size = std::strlen(argv[i]);
        if (fd < 0 || size + 1 >= sizeof at.sun_path)
            return 2;
        std::memcpy(at.sun_path + 1, argv[i], size);
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&at), length) != 0 || ::listen(fd, 8) != 0)
            return 3;
        watched.push_back({fd, POLLIN, 0});
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        if (::poll(watched.data(), watched.size(), -1) < 0)
            return 4;
        const std::size_t listeners = static_cast<std::size_t>(argc - 1);
        for (std::size_t i = 0; i < watched.size(); ++i) {
            if ((watched[i].revents & (POLLIN | POLLHUP)) == 0)
                continue;
            if (i < listeners) {
                const int peer = ::accept4(watched[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (peer >= 0)
                    watched.push_back({peer, POLLIN, 0});
                continue;
            }
            char buffer[512];
            const ssize_t n = ::read(watched[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                std::fwrite(buffer, 1, static_cast<std::size_t>(n), stdout);
                std::fflush(stdout);
            } else {
                ::close(watched[i].fd);
                watched[i].fd = -1;  // the peer went: poll() passes over it
            }
        }
    }
}
