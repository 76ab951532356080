// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sim/sim_running_copy.h"

#include "platform/window.h"

namespace platform::sim {

bool RunningCopy::arrive(const std::vector<HandedFile>& files) {
    if (!listening_)
        return false;
    queued_.push_back(files);
    postMessageFromAnyThread(window_, message_, 0, 0);
    return true;
}

HandOverResult RunningCopy::handOver(const std::vector<HandedFile>& files, unsigned) {
    // A copy that listens is the running copy: a hand-over from its own process reaches it, as
    // on the real channel.
    if (listening_)
        return arrive(files) ? HandOverResult::Delivered : HandOverResult::NoAnswer;
    handedToOther_.push_back(files);
    return otherCopyAnswers ? HandOverResult::Delivered : HandOverResult::NoAnswer;
}

bool RunningCopy::listen(Hwnd window, unsigned message) {
    if (listening_)
        return false;
    window_ = window;
    message_ = message;
    listening_ = true;
    return true;
}

std::vector<std::vector<HandedFile>> RunningCopy::take() {
    std::vector<std::vector<HandedFile>> taken;
    taken.swap(queued_);
    return taken;
}

}  // namespace platform::sim
