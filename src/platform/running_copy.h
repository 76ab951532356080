// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The copy of the program that already runs for this user and settings folder, and the starts
// that come after it: a later start hands its files to the running copy, which opens them as if
// they had been named on its own command line and comes to the front.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

struct HandedFile {
    std::string path;  // absolute: the running copy has a current folder of its own
    bool scoreLog = false;
};

enum class HandOverResult {
    Delivered,  // the running copy took the files (none: it only comes to the front)
    NoAnswer,   // nothing took them in time: the running copy is treated as gone
    NoChannel,  // this platform cannot reach a running copy at all
};

// In a later start: hands the files to the running copy and waits at most timeoutMs for it to say
// that it took them.
HandOverResult handToRunningCopy(const std::vector<HandedFile>& files, unsigned timeoutMs);

// In the running copy: from now on each hand-over is queued and `message` posted to `window`.
// False when later starts cannot reach this copy (they then find no one to hand to).
bool listenForLaterStarts(Hwnd window, unsigned message);
// The hand-overs queued since the last call, oldest first; each holds one start's files.
std::vector<std::vector<HandedFile>> takeHandOvers();

class RunningCopyBackend {
  public:
    virtual ~RunningCopyBackend() = default;
    virtual HandOverResult handOver(const std::vector<HandedFile>& files, unsigned timeoutMs) = 0;
    virtual bool listen(Hwnd window, unsigned message) = 0;
    virtual std::vector<std::vector<HandedFile>> take() = 0;
};

// The backend stays owned by the caller; nullptr: no channel (hand-overs give NoChannel, nothing
// listens).
void installRunningCopyBackend(RunningCopyBackend* backend);

}  // namespace platform
