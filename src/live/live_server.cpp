#include "live/live_server.h"

namespace live {

std::uint32_t ddeInstance = 0;

void resetState() {
    ddeInstance = 0;
}

// The live-score server is not built yet: there is no server to start, stop or tell.
void startDdeServer() {}
void stopDdeServer() {}
void ddeUninitialize() {}
void postTopicAdvise(int) {}

}  // namespace live
