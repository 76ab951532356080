#include "platform/sim/sim.h"
#include "test_backend.h"

void installTestBackend() {
    platform::sim::reset();
}
