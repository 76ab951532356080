// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The messages between the piano window (the session host) and the running drill.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "resources/message_ids.h"

namespace exercise {

// The numbers are in resources/message_ids.h with every other message of the program.
using resources::EXM_END;
using resources::EXM_KEY;
using resources::EXM_MIDI_KEY;
using resources::EXM_NEXT;
using resources::EXM_NO_RETRY;
using resources::EXM_PAINT;
using resources::EXM_REPEAT;
using resources::EXM_RETRY;
using resources::EXM_SCORE_REFRESH;
using resources::EXM_SET_TIMER;
using resources::EXM_START;
using resources::EXM_TIMED_OUT;
using resources::EXM_TIMER;
using resources::EXM_WRONG;

constexpr unsigned kStartCommandFirst = 1024;  // 1024 + classic drill starts a session
using resources::EXM_START_DRILL;              // wParam: any drill's index in the drill table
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
    int drill = -1;  // the running drill's index in the drill table, -1 without a session
};
extern HostState host;

// Back to what a fresh process starts with, for every drill's state (tests start the program many
// times in one process).
void resetState();

constexpr int kNoteDurationOneSecond = 100;  // hundredths of a second

// The module that a drill's start binds (any drill of the table); none for an index without one.
ModuleHandler topicModule(int topic);
// What the Drills menu and the classic buttons do: readies the drill and begins its session.
// With `first`, the session runs that module first (the listening block of a lesson), which
// hands over to the drill's own.
void startDrill(int drill, ModuleHandler first = nullptr);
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
