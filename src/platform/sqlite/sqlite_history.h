// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice history kept in an SQLite file: WAL mode, a schema version in PRAGMA
// user_version, and one worker thread that writes each hand-over in one transaction.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/practice_history.h"

struct sqlite3;

namespace platform::sqlite {

// The schema this program writes; files of an older version are brought up to it on opening.
constexpr int kSchemaVersion = 1;

// The one connection handle, closed with its owner.
class Connection {
  public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // The SQLite result code of the open (SQLITE_OK is 0).
    int open(const std::string& path, int flags);
    void close();
    sqlite3* get() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

class SqliteHistory : public PracticeHistoryBackend {
  public:
    SqliteHistory() = default;
    ~SqliteHistory() override;
    SqliteHistory(const SqliteHistory&) = delete;
    SqliteHistory& operator=(const SqliteHistory&) = delete;

    HistoryOpenResult open(const std::string& path) override;
    bool isOpen() override;
    void append(const AnswerRow& row) override;
    void commit() override;
    bool writeFailed() override;
    bool read(std::vector<AnswerRow>& rows, std::int64_t since) override;
    bool deleteAll() override;
    void close() override;
    HistoryOpenResult readFile(const std::string& path, std::vector<AnswerRow>& rows) override;
    bool periods(const DrillRows& drill, std::int64_t periodSeconds,
                 std::vector<PeriodFigures>& out) override;
    bool items(const DrillRows& drill, std::int64_t since, std::vector<ItemFigures>& out) override;
    bool firstTries(const DrillRows& drill, std::vector<FirstTry>& out) override;
    bool drills(std::vector<DrillAnswers>& out) override;
    void releaseMemory() override;
    // sqlite_snapshot.cpp
    SnapshotResult snapshot(const std::string& path) override;

  private:
    void writerLoop();
    void waitUntilWritten();

    Connection db_;
    bool open_ = false;
    std::vector<AnswerRow> queued_;  // the program's thread only

    // The hand-over never waits for a write: the queue has a lock of its own, and the connection
    // another, which the writer holds while it writes and a read while it reads.
    std::mutex dbMutex_;
    std::mutex mutex_;  // guards everything below
    std::condition_variable work_;
    std::condition_variable written_;
    std::deque<std::vector<AnswerRow>> handedOver_;
    std::vector<AnswerRow> unwritten_;  // what a failed write left, tried again with the next
    bool writing_ = false;
    bool stop_ = false;
    bool failed_ = false;
    std::thread writer_;
};

}  // namespace platform::sqlite
