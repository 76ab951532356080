// The backend that platform_test.cpp runs on; each backend's test program defines it.
#pragma once

// Installs a fresh backend: no windows, no messages, no timers.
void installTestBackend();
