// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice history: one row per answered question, kept in a file of the user's data folder.
// Rows are queued on the program's thread and written by a worker, so that appending never
// waits on the disk; reads and the delete wait until what was handed over is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct AnswerRow {
    std::int64_t time = 0;  // when the question was asked: seconds since 1970-01-01 UTC
    // The drill: as stored, 0 to 4 for the classic drills and -1 for the others, which are known
    // by their id alone (a program that knows only the classic drills passes over them); the
    // history folder turns it into the drill's index in the run's drill table (-1: a drill this
    // run does not have).
    int drill = 0;
    // The drill's stable id; empty in rows of the classic drills' first years, which are known
    // by their number.
    std::string drillId;
    std::string asked;     // the item asked, in the drill's own notation
    std::string notes;     // the question's key numbers, separated by blanks
    std::string answered;  // the item that the first answer names
    bool firstTryRight = false;
    int retries = 0;
    int repeats = 0;
    int reactionMs = 0;        // from the question's first note to the first answer
    int keys = 0;              // what the score counters counted for the question: notes
    int hits = 0;              // and hits
    std::int64_t session = 0;  // the session it belongs to: its start, seconds since 1970
};

enum class HistoryOpenResult {
    Opened,
    CannotCreate,  // the folder or the file cannot be made or written (a read-only folder)
    NotADatabase,  // a file of another program
    Corrupt,
    Locked,   // another program holds it
    TooNew,   // written by a later version of the program, whose rows this one cannot keep
    Failed,   // another failure
    NoStore,  // the platform has no store installed: nothing is kept and nothing to tell
};

// Creates the folder and the file when missing, and brings an older file up to date.
[[nodiscard]] HistoryOpenResult historyOpen(const std::string& path);
bool historyIsOpen();
// Queued only; nothing is written until historyCommit.
void historyAppend(const AnswerRow& row);
// Hands the queued rows to the writer, which writes them in one transaction. Returns at once.
void historyCommit();
// True once a hand-over could not be written since the store was opened. Its rows are tried
// again with the next hand-over.
bool historyWriteFailed();
// The rows asked at or after `since`, oldest first, including every row handed over so far.
[[nodiscard]] bool historyRead(std::vector<AnswerRow>& rows, std::int64_t since);
[[nodiscard]] bool historyDeleteAll();
// Writes what was handed over, then closes. Rows still queued (not committed) are dropped.
void historyClose();
// Reads every row of another history file without changing it or the open store.
[[nodiscard]] HistoryOpenResult historyReadFile(const std::string& path,
                                                std::vector<AnswerRow>& rows);

// A snapshot of the store: a self-contained copy of every row handed over so far, in a file that
// another program (or a copy of this one on another computer) reads with historyReadFile.
enum class SnapshotResult {
    Written,
    NotOpen,      // no store is open: nothing to copy
    CannotWrite,  // the folder cannot be written, or the disk is full; no file is left there
    Failed,       // another failure; no file is left there
    NoStore,      // the store keeps no file to copy
};
// Written whole under a hidden temporary name in the target's folder, then renamed over
// `path`, so that a reader of the folder never sees half a file. The open store loses nothing
// and keeps its own file as it is.
[[nodiscard]] SnapshotResult historySnapshot(const std::string& path);

// The rows of one drill: those of its id, and for a classic drill (0 to 4) those without an id
// of its number.
struct DrillRows {
    std::string id;
    int classic = -1;
};
// Whether a row is one of the drill's, by the rule above.
bool isDrillRow(const AnswerRow& row, const DrillRows& drill);

// The sums of a drill's rows over a stretch of time: the rows whose time, divided by the
// stretch's length and rounded down, is `period`.
struct PeriodFigures {
    std::int64_t period = 0;
    int answers = 0;
    int firstRight = 0;
    std::int64_t keys = 0;
    std::int64_t hits = 0;
    std::int64_t retries = 0;
    std::int64_t repeats = 0;
};
// A drill's rows asked with one item and answered alike: right at the first try (`answered`
// empty), or first answered `answered`.
struct ItemFigures {
    std::string asked;
    bool firstTryRight = false;
    std::string answered;
    int count = 0;
};
// A drill that has rows: by its id, or by its number when the rows have no id.
struct DrillAnswers {
    std::string id;  // empty: rows of a classic drill known by its number
    int drill = -1;  // the stored number when `id` is empty
};

// One answer of a drill as a rule over a run of answers reads it (a lesson's pass rule).
struct FirstTry {
    std::int64_t time = 0;
    bool right = false;  // right at the first try
};

// Summed in the store, so that a window need not hold a year of rows. Each includes every row
// handed over so far. Periods and items come in their order: by period; by asked, then right
// before wrong, then answered. Drills come in no order, each once.
[[nodiscard]] bool historyPeriods(const DrillRows& drill, std::int64_t periodSeconds,
                                  std::vector<PeriodFigures>& out);
[[nodiscard]] bool historyItems(const DrillRows& drill, std::int64_t since,
                                std::vector<ItemFigures>& out);
[[nodiscard]] bool historyDrills(std::vector<DrillAnswers>& out);
// A drill's answers oldest first (those of one time in the order they were kept), read from the
// drill's index: two columns of a few thousand rows, for a window that reads forty drills' runs.
[[nodiscard]] bool historyFirstTries(const DrillRows& drill, std::vector<FirstTry>& out);
// Gives back what reading left held: the store's cache of the file's pages, and the freed
// memory the process still keeps. For a window that read much and closes.
void historyReleaseMemory();

// The same figures of rows in memory: what a store without a query of its own gives.
std::vector<PeriodFigures> periodFiguresOf(const std::vector<AnswerRow>& rows,
                                           const DrillRows& drill, std::int64_t periodSeconds);
std::vector<ItemFigures> itemFiguresOf(const std::vector<AnswerRow>& rows, const DrillRows& drill,
                                       std::int64_t since);
std::vector<DrillAnswers> drillAnswersOf(const std::vector<AnswerRow>& rows);
std::vector<FirstTry> firstTriesOf(const std::vector<AnswerRow>& rows, const DrillRows& drill);

// What a store provides; the functions above forward to the installed one.
class PracticeHistoryBackend {
  public:
    virtual ~PracticeHistoryBackend() = default;
    virtual HistoryOpenResult open(const std::string& path) = 0;
    virtual bool isOpen() = 0;
    virtual void append(const AnswerRow& row) = 0;
    virtual void commit() = 0;
    virtual bool writeFailed() = 0;
    virtual bool read(std::vector<AnswerRow>& rows, std::int64_t since) = 0;
    virtual bool deleteAll() = 0;
    virtual void close() = 0;
    virtual HistoryOpenResult readFile(const std::string& path, std::vector<AnswerRow>& rows) = 0;
    // By default from the rows read.
    virtual bool periods(const DrillRows& drill, std::int64_t periodSeconds,
                         std::vector<PeriodFigures>& out);
    virtual bool items(const DrillRows& drill, std::int64_t since, std::vector<ItemFigures>& out);
    virtual bool drills(std::vector<DrillAnswers>& out);
    virtual bool firstTries(const DrillRows& drill, std::vector<FirstTry>& out);
    // By default nothing: a store that keeps no cache.
    virtual void releaseMemory() {}
    // By default NoStore: a store that keeps no file.
    virtual SnapshotResult snapshot(const std::string& path);
};

// The backend stays owned by the caller; nullptr leaves a platform without a store.
void installPracticeHistoryBackend(PracticeHistoryBackend* backend);

}  // namespace platform
