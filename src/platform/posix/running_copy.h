// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The running copy's channel on a Unix socket in the abstract namespace, named after the
// single-instance lock (the user's and the settings folder's): a later start connects, sends its
// files and waits for "OK"; the running copy takes them on a thread of its own, queues them and
// posts the message to its window. Only a peer of the same user is heard.
//
// A request is lines of "S <path>" (a setup file) or "L <path>" (a score log) and an empty line;
// a path holding a newline cannot be handed over and is left out by the sender.
#pragma once

#include <atomic>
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
    void serve();
    void answer(int connection);

    int listener_ = -1;
    int wake_[2] = {-1, -1};  // a byte here ends serve()
    Hwnd window_ = 0;
    unsigned message_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::vector<HandedFile>> queued_;
};

// The socket's name: a leading zero byte (the abstract namespace), then the name.
std::string channelName();

// The request's text for these files, and the files in a request's text (false: not a request).
std::string requestText(const std::vector<HandedFile>& files);
bool parseRequest(const std::string& text, std::vector<HandedFile>& files);

}  // namespace platform::posix
