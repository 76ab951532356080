// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated running copy's channel: a later start's hand-over arrives when a test says so,
// and what this start hands to another copy is recorded, that copy answering or not as the test
// sets it.
#pragma once

#include <vector>

#include "platform/running_copy.h"

namespace platform::sim {

class RunningCopy : public RunningCopyBackend {
  public:
    // Whether another copy, elsewhere, takes what this start hands it (when this one does not
    // listen itself): none by default.
    bool otherCopyAnswers = false;

    // A later start's files arriving, as the real channel delivers them: queued, and the message
    // posted. False when this copy does not listen.
    bool arrive(const std::vector<HandedFile>& files);
    // What this start handed to another copy, in order, answered or not.
    const std::vector<std::vector<HandedFile>>& handedToOther() const { return handedToOther_; }

    HandOverResult handOver(const std::vector<HandedFile>& files, unsigned timeoutMs) override;
    bool listen(Hwnd window, unsigned message) override;
    std::vector<std::vector<HandedFile>> take() override;

  private:
    Hwnd window_ = 0;
    unsigned message_ = 0;
    bool listening_ = false;
    std::vector<std::vector<HandedFile>> queued_;
    std::vector<std::vector<HandedFile>> handedToOther_;
};

}  // namespace platform::sim
