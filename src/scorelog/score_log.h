// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The open score log: its records in memory, opening and the two update flows.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "platform/types.h"
#include "scorelog/log_file.h"

namespace scorelog {

extern int scoresUnlogged;  // 1 after a session ended and before the log took it

// While a log is open (shell::scoreLogWindow is not 0): its records in file order, and where.
extern std::vector<ScoreLogRecord> scoreLogRecords;
extern std::string scoreLogPath;
int scoreLogCount();

// The local time an update stamps its record with; tests put a fixed clock here.
extern std::tm (*localNow)();
// How an update waits before it tries a log that another copy holds again (it sleeps); tests
// count the waits here.
extern void (*pauseForLock)(int ms);

// The open-file dialog (with its create prompt), then the file. 1 when a log is open after it.
int openScoreLog();
// A name from the command line, given the score log extension. 1 when it opened.
int openScoreLogByName(const std::string& name);
// Reads (or creates) the file into `records`; 0 after the failure's message.
int readScoreLog(const std::string& path, std::vector<ScoreLogRecord>& records);

// The record of the current scores added in memory; 0 when there was no room.
int appendScoreLogRecord();
// The last record in memory appended to the file under the file's lock; 0 after a message. A log
// that another copy holds is waited for up to 2 s. Afterwards the records in memory are the
// file's: a record that did not reach it is dropped again, and one written is read back with
// whatever other copies added.
int writeLastScoreLogRecord();
// Append, write, show; 1 when the record reached the file.
int updateScoreLog();

// File > Update Score Log: the warning, a log if none is open, the update, then every topic's
// scores reset once the record is in the file (a failed write keeps them for the next update).
void updateScoreLogCommand();
// At close and before all topics are reset: asks "Update Score Log?" when practice since the
// last record is unlogged. Never resets anything.
void offerScoreLogUpdate();

// Forgets the open log's records (its window is closing).
void releaseScoreLog();

// Back to what a fresh process starts with (tests start the program many times in one process).
void resetState();

platform::LResult RESETWARNINGDLGPROC(platform::Hwnd dialog, unsigned message,
                                      platform::WParam wParam, platform::LParam lParam);
platform::LResult SCOREWARNINGDLGPROC(platform::Hwnd dialog, unsigned message,
                                      platform::WParam wParam, platform::LParam lParam);

}  // namespace scorelog
