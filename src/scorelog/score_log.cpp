#include "scorelog/score_log.h"

namespace scorelog {

platform::Hwnd scoreLogWindow = 0;
int scoresUnlogged = 0;

}  // namespace scorelog
