// The score log. Until score logs exist there is no log window.
#pragma once

#include "platform/types.h"

namespace scorelog {

extern int scoresUnlogged;  // 1 after a session ended and before the log took it

// Back to what a fresh process starts with (tests start the program many times in one process).
void resetState();

}  // namespace scorelog
