// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every message number of the program, at a glance, and a compile-time check that no two collide.
//
// The platform's own numbers stay with the platform, which sits below this folder and delivers
// them:
//   0x0000-0x0205  the window messages WM_* (WM_CREATE, WM_PAINT, WM_COMMAND, WM_TIMER, ...)
//                  and WM_USER (1024), where the program's own begin     platform/types.h
//   961-963        MM_MIM_OPEN, MM_MIM_CLOSE, MM_MIM_DATA: MIDI In        platform/types.h
//   964            MM_MIDI_GONE: an open port's device went away          platform/types.h
//
// The program's own are all here, at WM_USER and above:
//   1030-1046      EXM_*: the piano window (the session host, exercise/session.cpp) and the
//                  running drill (exercise/families.cpp and the drills) send these to each other
//   1047           EXM_SCORE_REFRESH: to the score window (score/score_window.cpp)
//   1048           ZM_FIRST_RUN: the main window to itself (app/main_window.cpp)
//   1055           ZM_FILES_HANDED: a later start's files, to the main window
//                  (app/handed_files.cpp)
//   1049           free
//   1070           EXM_MIDI_KEY: the piano window to the running drill, a MIDI keyboard's key
//   1071           EXM_START_DRILL: starts the drill of the table index in wParam
//   1076           ZM_TELL_PORTS_GONE: the main window to itself (midi/ports.cpp)
//   1105           ZM_COURSE_REFRESH: the Course window to itself (course/course_window.cpp)
//
// Reserved for work under way, so that merged branches never collide (add at the end of a block):
//   1050-1054  the SoundFont picker     1055-1059  the Debian package   1060-1069  the practice
//   history 1070-1074  practice                 1075-1079  reliability          1080-1084  the
//   language work
#pragma once

#include <cstddef>

#include "platform/audio_input.h"
#include "platform/types.h"

namespace resources {

// Each one also goes into kProgram below, which the compile-time check reads.
enum : unsigned {
    // The Repeat and End buttons carry the control ids 1030 and 1031 during a session
    // (shell/main_layout.h) because the main window hands a click on them to the piano window as
    // the message of the same number.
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
    // Rewrite the score window's row of the topic code in wParam.
    EXM_SCORE_REFRESH = 1047,
    // Posted by the main window's creation step when the first-run dialog is due.
    ZM_FIRST_RUN = 1048,
    // The Debian package: a later start of the program handed its files to this one (posted
    // by the platform to the main window).
    ZM_FILES_HANDED = 1055,
    // Practice: a key from the MIDI keyboard, as EXM_KEY but a note of the question that is
    // already answered or marked is ignored, since a chord played whole repeats the marked bass.
    EXM_MIDI_KEY = 1070,
    // Practice: starts the drill whose index in the drill table is wParam (the Drills menu; the
    // classic buttons keep their own start messages, 1024 + the classic drill).
    EXM_START_DRILL = 1071,
    // Reliability: the main window to itself, after the MM_MIDI_GONE notices of one server's end,
    // so that the ports that went away together are told in one box.
    ZM_TELL_PORTS_GONE = 1076,
    // The course: the Course window to itself, after a session, to read the lessons again once
    // the session's last answer is kept.
    ZM_COURSE_REFRESH = 1105,
};

namespace message_check {

constexpr unsigned kProgram[] = {
    EXM_REPEAT,         EXM_END,         EXM_NEXT,          EXM_SET_TIMER,
    EXM_RETRY,          EXM_TIMER,       EXM_KEY,           EXM_PAINT,
    EXM_NO_RETRY,       EXM_WRONG,       EXM_START,         EXM_TIMED_OUT,
    EXM_SCORE_REFRESH,  ZM_FIRST_RUN,    ZM_FILES_HANDED,   EXM_MIDI_KEY,
    ZM_TELL_PORTS_GONE, EXM_START_DRILL, ZM_COURSE_REFRESH,
};
constexpr unsigned kPlatform[] = {
    platform::MM_MIM_OPEN,    platform::MM_MIM_CLOSE,   platform::MM_MIM_DATA,
    platform::MM_MIDI_GONE,   platform::MM_AUDIO_PITCH, platform::MM_AUDIO_SILENT,
    platform::MM_AUDIO_LEVEL, platform::MM_AUDIO_GONE,
};

template <std::size_t N>
constexpr bool allBelow(const unsigned (&numbers)[N], unsigned limit) {
    for (std::size_t i = 0; i < N; ++i)
        if (numbers[i] >= limit)
            return false;
    return true;
}

template <std::size_t N>
constexpr bool allAtLeast(const unsigned (&numbers)[N], unsigned floor) {
    for (std::size_t i = 0; i < N; ++i)
        if (numbers[i] < floor)
            return false;
    return true;
}

template <std::size_t N>
constexpr bool allDistinct(const unsigned (&numbers)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (numbers[i] == numbers[j])
                return false;
    return true;
}

// The platform's window messages are all below WM_USER and its notifications must stay there too,
// so that the program's own, at WM_USER and above and each once, never meet one of them.
static_assert(allBelow(kPlatform, platform::WM_USER),
              "a platform notification at WM_USER or above");
static_assert(allAtLeast(kProgram, platform::WM_USER), "a program message below WM_USER");
static_assert(allDistinct(kProgram), "two program messages share a number");

}  // namespace message_check
}  // namespace resources
