// The score log. Until score logs exist there is no log window.
#pragma once

#include "platform/types.h"

namespace scorelog {

extern int scoresUnlogged;  // 1 after a session ended and before the log took it

}  // namespace scorelog
