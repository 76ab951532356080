// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The running copy's channel on a Unix socket named after the single-instance lock (the user's
// and the settings folder's): a later start connects, sends its files and waits for "OK"; the
// running copy takes them on a thread of its own, queues them and posts the message to its window.
// The socket lies in the program's runtime folder, which only this user can enter; where there is
// none it is in the abstract namespace, which anyone can reach, and both ends then make sure the
// other is of the same user before a path travels. Only a peer of the same user is heard either
// way, and several are served at once, each within a deadline of its own.
//
// A request is lines of "S <path>" (a setup file) or "L <path>" (a score log) and an empty line;
// a path holding a newline cannot be handed over and is left out by the sender.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/running_copy.h"

namespace platform::posix {

class RunningCopy : public RunningCopyBackend {
  public:
    RunningCopy() = default;
    ~RunningCopy() override;
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    HandOverResult handOver(const std::vector<HandedFile>& files, unsigned timeoutMs) override;
    bool listen(Hwnd window, unsigned message) override;
    std::vector<std::vector<HandedFile>> take() override;

  private:
    struct Peer;
    void serve();
    // Reads what the peer has sent; false when it is done with (answered or dropped).
    bool read(Peer& peer);

    int listener_ = -1;
    std::string boundPath_;   // the socket file this copy made, removed when it goes
    int wake_[2] = {-1, -1};  // a byte here ends serve()
    Hwnd window_ = 0;
    unsigned message_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::vector<HandedFile>> queued_;
};

// The socket's address: the path of the socket in the runtime folder, or a leading zero byte (the
// abstract namespace) and the name.
std::string channelName();

// The request's text for these files, and the files in a request's text (false: not a request).
std::string requestText(const std::vector<HandedFile>& files);
bool parseRequest(const std::string& text, std::vector<HandedFile>& files);

}  // namespace platform::posix
