// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the simulated backend: what its parts share (the configuration, the virtual clock and
// the errors a test fails on) and how each part is made fresh. Not part of the platform
// interface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/sim.h"

namespace platform::sim {

struct Shared {
    explicit Shared(const Config& c) : cfg(c) {}
    Config cfg;
    std::uint32_t clock = 0;
    std::vector<std::string> errorList;
};

// What every part reads of the common state.
struct Part {
    explicit Part(Shared& shared)
        : cfg(shared.cfg), clock(shared.clock), errorList(shared.errorList) {}
    Config& cfg;
    std::uint32_t& clock;
    std::vector<std::string>& errorList;
};

// The parts' common state; made by reset() when a test uses the simulation before it.
Shared& shared();

// Every part lives in a slot of its own, made fresh by reset(); a test that uses a part before
// any reset() gets the whole simulation made then.
template <typename Part>
std::unique_ptr<Part>& slot() {
    static std::unique_ptr<Part> part;
    return part;
}

template <typename Part>
Part& part() {
    if (!slot<Part>())
        reset();
    return *slot<Part>();
}

// A fresh part on `shared`, installed in place of the one before.
template <typename Part, typename Interface>
void renew(Shared& shared, void (*install)(Interface*)) {
    auto fresh = std::make_unique<Part>(shared);
    install(fresh.get());
    slot<Part>() = std::move(fresh);
}

// Each makes its part fresh on `shared` and installs it; called by reset() only.
void resetWindows(Shared& shared);
void resetDialogs(Shared& shared);
void resetPrinting(Shared& shared);
void resetSystem(Shared& shared);
void resetMidi(Shared& shared);
void resetDesktop(Shared& shared);

}  // namespace platform::sim
