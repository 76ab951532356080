// The live-score server for other programs. Until it exists, starting it leaves ddeInstance
// at 0 (no server) and the advise call has nobody to tell.
#pragma once

#include <cstdint>

namespace live {

extern std::uint32_t ddeInstance;  // 0: no server running

// Back to what a fresh process starts with (tests start the program many times in one process).
void resetState();

void startDdeServer();
void stopDdeServer();
void ddeUninitialize();
// Tells the clients that watch a topic's values that they changed (topic 0 to 4).
void postTopicAdvise(int topic);

}  // namespace live
