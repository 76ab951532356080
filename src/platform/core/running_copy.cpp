// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The running copy's channel, forwarded to the installed backend.
#include "platform/running_copy.h"

namespace platform {
namespace {
RunningCopyBackend*& installed() {
    static RunningCopyBackend* backend = nullptr;
    return backend;
}
}  // namespace

void installRunningCopyBackend(RunningCopyBackend* backend) {
    installed() = backend;
}

HandOverResult handToRunningCopy(const std::vector<HandedFile>& files, unsigned timeoutMs) {
    return installed() ? installed()->handOver(files, timeoutMs) : HandOverResult::NoChannel;
}

bool listenForLaterStarts(Hwnd window, unsigned message) {
    return installed() && installed()->listen(window, message);
}

std::vector<std::vector<HandedFile>> takeHandOvers() {
    return installed() ? installed()->take() : std::vector<std::vector<HandedFile>>{};
}

}  // namespace platform
