// The messages between the piano window (the session host) and the running exercise module.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "score/score_window.h"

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
    // A key from the MIDI keyboard: as EXM_KEY, but a note of the question that is already
    // answered or marked is ignored, since a chord played whole repeats the marked bass.
    EXM_MIDI_KEY = 1070,
    EXM_SCORE_REFRESH = score::EXM_SCORE_REFRESH,  // the score window's row refresh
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

namespace exercise {

// The session host's state; one instance, owned by the piano window.
struct HostState {
    ModuleHandler currentModule = nullptr;  // none: no session, the piano plays freely
    std::int16_t questionTimerActive = 0;
    std::int16_t clockTimerActive = 0;
    std::uint32_t sessionStart = 0;
};
extern HostState host;

// Back to what a fresh process starts with, for every drill's state (tests start the program many
// times in one process).
void resetState();

constexpr int kNoteDurationOneSecond = 100;  // hundredths of a second

// The module that a topic's start command binds; none for a topic without one.
ModuleHandler topicModule(int topic);
// Binds the module and posts EXM_START to the piano window (what a start command does).
void beginSession(ModuleHandler module);
// Calls the running module, if any.
void callModule(std::int16_t message, std::int16_t param, std::int16_t refresh);

// Sets a timer of the piano window, asking the user to retry while the platform refuses it.
// 0 when the user gave up, in which case the session has been ended.
std::int16_t setSessionTimer(unsigned timerId, std::int16_t active, std::uint16_t milliseconds);
// Milliseconds since the session started; adds them to the counters when all three are given.
std::uint32_t sessionElapsed(std::int16_t* hours = nullptr, std::int16_t* minutes = nullptr,
                             std::int16_t* seconds = nullptr);

}  // namespace exercise
