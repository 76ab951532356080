// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user single-instance lock. Where the user has a runtime folder ($XDG_RUNTIME_DIR, the
// user's own and closed to others), it is a locked file in a folder of ours there, which no other
// user can reach. Elsewhere it is a socket in the abstract namespace, which any local user could
// bind first: a holder of another user is then not taken for a running copy. Either lock goes
// with the process, so a crashed copy does not block the next start.
#pragma once

#include <string>

namespace platform::posix {

// The lock's name (the user's and the settings folder's): the file and socket names in the
// runtime folder, and the abstract socket's name elsewhere (without its leading zero byte).
std::string instanceLockName();

// The program's folder in the user's runtime folder, made when missing (mode 0700), or "" where
// there is none to trust: no $XDG_RUNTIME_DIR, or it or our folder in it is a link, another
// user's, or open to others.
std::string runtimeFolder();

// The credentials of a connected Unix socket's peer are this user's.
bool peerIsThisUser(int fd);

class SingleInstance {
  public:
    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock; true when another copy of the program holds it.
    bool anotherRunning();

  private:
    int fd_ = -1;  // kept open: the lock lasts as long as the process
};

}  // namespace platform::posix
