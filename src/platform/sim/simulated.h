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

// The parts' common state; made by reset() when a test uses the simulation before it.
Shared& shared();

// Each makes its part fresh on `shared` and installs it; called by reset() only.
void resetWindows(Shared& shared);
void resetDialogs(Shared& shared);
void resetPrinting(Shared& shared);
void resetSystem(Shared& shared);
void resetMidi(Shared& shared);
void resetDesktop(Shared& shared);

}  // namespace platform::sim
