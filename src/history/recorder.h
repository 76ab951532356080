// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps every answered question of the drills in the practice history. The drills call the
// points below from their handlers; each finished question is queued and handed to the store's
// writer, so the note path never waits on the disk.
#pragma once

#include <cstdint>
#include <string>

namespace history {

// The time of the rows, seconds since 1970 UTC. The wall clock by default; tests point it at
// the simulated clock.
extern std::int64_t (*wallClock)();
std::int64_t systemWallClock();

// Back to what a fresh process starts with (the clock stays as set).
void resetState();

// $XDG_DATA_HOME/zultra/history.sqlite (default ~/.local/share/zultra/).
std::string historyPath();
// [History] Keep in the defaults file: 0 turns the history off. On by default.
bool keepSetting();
[[nodiscard]] bool writeKeepSetting(bool keep);

// Opens the store when the setting keeps it; a store that cannot be opened is told once per
// run and the program goes on without it.
void openHistory();
void closeHistory();
bool recording();  // the store is open
// Tells "The practice history cannot be kept: ..." once per run; later calls do nothing.
void tellCannotKeep(const std::string& reason);

// ---- what the drills call ----
void sessionStarted();
// A new question (not a replay) was built; notes are key numbers. `drill` is the drill's index
// in the drill table; a classic drill's row is named from its notes.
void questionAsked(int drill, const std::int16_t* notes, int count);
// The same for a drill of a file, whose question is one of its items: the row carries the
// drill's id and the item's key.
void itemQuestionAsked(int drill, const std::int16_t* notes, int count, const std::string& item);
// A key answered it: right when it was a note of the question still due; expected is the key
// that was due in a sequential drill (0 for simultaneous ones).
void keyAnswered(int topic, int key, int expected, bool right);
// A quick-answer button: the item it names (a chord drill's chord kind, a drill file's item
// key).
void quickAnswered(int drill, const std::string& item, bool right);
// The question is complete: it is kept and handed to the writer.
void questionComplete(int topic);
// A quick answer is one answer, but it marks the question's notes through the key handling and
// only then sets the counters to what the learner did: between these two, a question completed
// waits to be kept until the counters are right.
void holdCompletion();
void releaseCompletion();
void sessionEnded(int topic);

// Told of every question answered, once it is over, whether or not the history is kept: the
// drill, the item as the history names it and whether the first answer was right with no wrong
// one after it. A notification point that app/ connects; none by default.
extern void (*questionSettled)(int drill, const std::string& item, bool firstTryRight);

}  // namespace history
