// The simulated local server's own reset, run by sim::reset(). Not for tests.
#pragma once

namespace platform::sim {
void resetHttp();
}
