// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user single-instance lock: a socket in the abstract namespace, or a locked file where
// there are no Unix sockets. Either goes with the process, so a crashed copy does not block the
// next start.
#pragma once

#include <string>

namespace platform::posix {

// The lock's name in the abstract socket namespace (without its leading zero byte): the user's
// and the settings folder's.
std::string instanceLockName();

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
