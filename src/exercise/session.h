// The messages between the piano window (the session host) and the running exercise module.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace exercise {

enum : unsigned {
    EXM_REPEAT = 1030,
    EXM_END = 1031,
    EXM_NEXT = 1032,
    EXM_SET_TIMER = 1033,
    EXM_RETRY = 1034,
    EXM_TIMER = 1035,
    EXM_KEY = 1036,
    EXM_PAINT = 1037,
    EXM_NO_RETRY = 1038,
    EXM_WRONG = 1040,
    EXM_START = 1041,
    EXM_TIMED_OUT = 1046,
    EXM_SCORE_REFRESH = 1047,
};

constexpr unsigned kStartCommandFirst = 1024;  // 1024 + topic starts a session
constexpr unsigned QUESTION_TIMER = 1;
constexpr unsigned CLOCK_TIMER = 2;

enum ModuleState : std::int16_t {
    STATE_PAUSE = 1,
    STATE_PLAYING = 2,
    STATE_ANSWERED = 4,
    STATE_WAITING = 5,
    STATE_WRONG = 7,
    STATE_READY = 8,
    STATE_REPLAY = 9,
};

// An exercise module's one operation; its result is ignored.
using ModuleHandler = void (*)(std::int16_t message, std::int16_t param, std::int16_t refresh);

}  // namespace exercise
