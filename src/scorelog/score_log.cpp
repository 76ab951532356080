#include "scorelog/score_log.h"

namespace scorelog {

int scoresUnlogged = 0;

void resetState() {
    scoresUnlogged = 0;
}

}  // namespace scorelog
