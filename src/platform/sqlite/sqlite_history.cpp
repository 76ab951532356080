// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sqlite/sqlite_history.h"

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "platform/sqlite/sqlite_statement.h"

namespace platform::sqlite {

using namespace parts;

namespace parts {

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return nullptr;
    }
    return Statement(s);
}

std::string text(sqlite3_stmt* s, int column) {
    const unsigned char* t = sqlite3_column_text(s, column);
    return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace parts

namespace {

// The program's thread never waits long at start-up for a file that another program holds;
// the writer, off that thread, may wait longer for a reader to finish.
constexpr int kOpenBusyMs = 200;
constexpr int kWriterBusyMs = 2000;
// About a month of daily practice.
constexpr std::size_t kMaxUnwritten = 20000;

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

HistoryOpenResult resultOf(int code) {
    switch (code & 0xFF) {
        case SQLITE_OK:
            return HistoryOpenResult::Opened;
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_FULL:
            return HistoryOpenResult::CannotCreate;
        case SQLITE_NOTADB:
            return HistoryOpenResult::NotADatabase;
        case SQLITE_CORRUPT:
            return HistoryOpenResult::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return HistoryOpenResult::Locked;
        default:
            return HistoryOpenResult::Failed;
    }
}

// The version, or a negative SQLite code.
int userVersion(sqlite3* db) {
    Statement s = prepare(db, "PRAGMA user_version");
    if (!s)
        return -sqlite3_errcode(db);
    const int step = sqlite3_step(s.get());
    if (step != SQLITE_ROW)
        return -step;
    return sqlite3_column_int(s.get(), 0);
}

bool hasAnswersTable(sqlite3* db, int& code) {
    Statement s =
        prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'answers'");
    if (!s) {
        code = sqlite3_errcode(db);
        return false;
    }
    const int step = sqlite3_step(s.get());
    code = step == SQLITE_ROW || step == SQLITE_DONE ? SQLITE_OK : step;
    return step == SQLITE_ROW;
}

const char* const kCreate =
    "CREATE TABLE answers ("
    " id INTEGER PRIMARY KEY,"
    " time INTEGER NOT NULL,"
    " drill INTEGER NOT NULL,"
    " asked TEXT NOT NULL,"
    " answered TEXT NOT NULL,"
    " first_right INTEGER NOT NULL,"
    " retries INTEGER NOT NULL,"
    " repeats INTEGER NOT NULL,"
    " reaction_ms INTEGER NOT NULL,"
    " notes TEXT NOT NULL DEFAULT '',"
    " keys INTEGER NOT NULL DEFAULT 0,"
    " hits INTEGER NOT NULL DEFAULT 0,"
    " session INTEGER NOT NULL DEFAULT 0,"
    " drill_id TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX answers_by_time ON answers (time);";

// Version 0 is the first layout, from before the version was kept: no question notes, no
// counts of keys and hits, no session. Its rows count as one key each, a hit when right at once.
const char* const kFromVersion0 =
    "ALTER TABLE answers ADD COLUMN notes TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE answers ADD COLUMN keys INTEGER NOT NULL DEFAULT 1;"
    "ALTER TABLE answers ADD COLUMN hits INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE answers ADD COLUMN session INTEGER NOT NULL DEFAULT 0;"
    "UPDATE answers SET hits = first_right;"
    "CREATE INDEX IF NOT EXISTS answers_by_time ON answers (time);";

// The drill's id came later than version 1 and leaves the version as it is: a file with the
// column still opens in the programs that wrote version 1 without it. They name the columns
// they read and write, so the column is no harm to them, and their rows get an empty id (a
// classic drill's row by its number). The index serves the Progress window's queries per drill.
const char* const kAddDrillId = "ALTER TABLE answers ADD COLUMN drill_id TEXT NOT NULL DEFAULT '';";
// It holds what the day chart sums and the items table groups, so that their queries never
// read the table itself: about half the table's size again, for Progress's opening in a few
// tens of milliseconds on a year of answers.
const char* const kDrillIndex =
    "CREATE INDEX IF NOT EXISTS answers_by_drill ON answers"
    " (drill_id, drill, time, first_right, keys, hits, retries, repeats, asked, answered);";

bool hasDrillIdColumn(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    const bool there = sqlite3_prepare_v2(db, "SELECT drill_id FROM answers LIMIT 0", -1, &s,
                                          nullptr) == SQLITE_OK;
    sqlite3_finalize(s);
    return there;
}

bool hasDrillIndex(sqlite3* db) {
    Statement s = prepare(
        db, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'answers_by_drill'");
    return s && sqlite3_step(s.get()) == SQLITE_ROW;
}

// Adds the drill's id and its index where they are missing, in one transaction; an SQLite code.
int addDrillId(sqlite3* db) {
    int code = exec(db, "BEGIN IMMEDIATE");
    if (code != SQLITE_OK)
        return code;
    if (!hasDrillIdColumn(db))
        code = exec(db, kAddDrillId);
    if (code == SQLITE_OK)
        code = exec(db, kDrillIndex);
    if (code == SQLITE_OK)
        code = exec(db, "COMMIT");
    if (code != SQLITE_OK)
        exec(db, "ROLLBACK");
    return code;
}

// Brings the file to kSchemaVersion in one transaction; an SQLite code.
int migrate(sqlite3* db, int version) {
    int code = exec(db, "BEGIN IMMEDIATE");
    if (code != SQLITE_OK)
        return code;
    if (version == 0) {
        const bool old = hasAnswersTable(db, code);
        if (code == SQLITE_OK)
            code = exec(db, old ? kFromVersion0 : kCreate);
    }
    if (code == SQLITE_OK)
        code = exec(db, "PRAGMA user_version = 1");
    if (code == SQLITE_OK)
        code = exec(db, "COMMIT");
    if (code != SQLITE_OK)
        exec(db, "ROLLBACK");
    return code;
}

// The select list of a file of the version, with defaults for what it does not keep. The rows
// come in the order they were written ("+time" keeps the index out of it): a scan of the table
// is several times faster than a seek per row through the index, and they are nearly in time
// order already.
const char* selectFor(int version, bool withDrillId) {
    if (version == 0)
        return "SELECT time, drill, asked, answered, first_right, retries, repeats, reaction_ms,"
               " '', 1, first_right, 0, '' FROM answers WHERE +time >= ? ORDER BY rowid";
    if (!withDrillId)
        return "SELECT time, drill, asked, answered, first_right, retries, repeats, reaction_ms,"
               " notes, keys, hits, session, '' FROM answers WHERE +time >= ? ORDER BY rowid";
    return "SELECT time, drill, asked, answered, first_right, retries, repeats, reaction_ms,"
           " notes, keys, hits, session, drill_id FROM answers WHERE +time >= ? ORDER BY rowid";
}

bool readRows(sqlite3* db, int version, std::int64_t since, std::vector<AnswerRow>& rows,
              int& code) {
    Statement s = prepare(db, selectFor(version, version > 0 && hasDrillIdColumn(db)));
    if (!s) {
        code = sqlite3_errcode(db);
        return false;
    }
    sqlite3_bind_int64(s.get(), 1, since);
    int step = 0;
    while ((step = sqlite3_step(s.get())) == SQLITE_ROW) {
        AnswerRow r;
        r.time = sqlite3_column_int64(s.get(), 0);
        r.drill = sqlite3_column_int(s.get(), 1);
        r.asked = text(s.get(), 2);
        r.answered = text(s.get(), 3);
        r.firstTryRight = sqlite3_column_int(s.get(), 4) != 0;
        r.retries = sqlite3_column_int(s.get(), 5);
        r.repeats = sqlite3_column_int(s.get(), 6);
        r.reactionMs = sqlite3_column_int(s.get(), 7);
        r.notes = text(s.get(), 8);
        r.keys = sqlite3_column_int(s.get(), 9);
        r.hits = sqlite3_column_int(s.get(), 10);
        r.session = sqlite3_column_int64(s.get(), 11);
        r.drillId = text(s.get(), 12);
        rows.push_back(std::move(r));
    }
    code = step == SQLITE_DONE ? SQLITE_OK : step;
    // Oldest first; rows written out of time order (a clock set back) keep their written order
    // among equal times.
    const auto byTime = [](const AnswerRow& a, const AnswerRow& b) { return a.time < b.time; };
    if (!std::is_sorted(rows.begin(), rows.end(), byTime))
        std::stable_sort(rows.begin(), rows.end(), byTime);
    return code == SQLITE_OK;
}

bool insertRows(sqlite3* db, const std::vector<AnswerRow>& rows) {
    if (exec(db, "BEGIN IMMEDIATE") != SQLITE_OK)
        return false;
    Statement s = prepare(db,
                          "INSERT INTO answers (time, drill, asked, answered, first_right, retries,"
                          " repeats, reaction_ms, notes, keys, hits, session, drill_id)"
                          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    bool ok = s != nullptr;
    for (const AnswerRow& r : rows) {
        if (!ok)
            break;
        sqlite3_stmt* st = s.get();
        sqlite3_bind_int64(st, 1, r.time);
        sqlite3_bind_int(st, 2, r.drill);
        sqlite3_bind_text(st, 3, r.asked.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, r.answered.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, r.firstTryRight ? 1 : 0);
        sqlite3_bind_int(st, 6, r.retries);
        sqlite3_bind_int(st, 7, r.repeats);
        sqlite3_bind_int(st, 8, r.reactionMs);
        sqlite3_bind_text(st, 9, r.notes.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 10, r.keys);
        sqlite3_bind_int(st, 11, r.hits);
        sqlite3_bind_int64(st, 12, r.session);
        sqlite3_bind_text(st, 13, r.drillId.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    s.reset();
    if (ok && exec(db, "COMMIT") == SQLITE_OK)
        return true;
    exec(db, "ROLLBACK");
    return false;
}

}  // namespace

Connection::~Connection() {
    close();
}

int Connection::open(const std::string& path, int flags) {
    close();
    const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK)
        close();
    return code;
}

void Connection::close() {
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteHistory::~SqliteHistory() {
    close();
}

HistoryOpenResult SqliteHistory::open(const std::string& path) {
    close();
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    if (error)
        return HistoryOpenResult::CannotCreate;
    // No lock of SQLite's own on every call: once the writer runs, every use of the connection
    // holds dbMutex_.
    int code = db_.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    if (code != SQLITE_OK)
        return resultOf(code);
    sqlite3_extended_result_codes(db_.get(), 0);
    sqlite3_busy_timeout(db_.get(), kOpenBusyMs);
    // A file opened read-write on a read-only file or folder falls back to reading only.
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        db_.close();
        return HistoryOpenResult::CannotCreate;
    }
    const int version = userVersion(db_.get());
    if (version < 0) {
        db_.close();
        return resultOf(-version);
    }
    if (version > kSchemaVersion) {
        db_.close();
        return HistoryOpenResult::TooNew;
    }
    {
        Statement wal = prepare(db_.get(), "PRAGMA journal_mode = WAL");
        code = wal ? sqlite3_step(wal.get()) : sqlite3_errcode(db_.get());
        if (code != SQLITE_ROW) {
            wal.reset();
            db_.close();
            return resultOf(code);
        }
    }
    // In WAL mode NORMAL keeps every committed transaction through a killed process.
    code = exec(db_.get(), "PRAGMA synchronous = NORMAL");
    if (code == SQLITE_OK && version < kSchemaVersion)
        code = migrate(db_.get(), version);
    if (code == SQLITE_OK && hasAnswersTable(db_.get(), code) &&
        (!hasDrillIdColumn(db_.get()) || !hasDrillIndex(db_.get())))
        code = addDrillId(db_.get());
    if (code == SQLITE_OK) {
        // The file may look like a database and still be damaged where the schema lives.
        bool tableThere = hasAnswersTable(db_.get(), code);
        if (code == SQLITE_OK && !tableThere)
            code = SQLITE_CORRUPT;
    }
    if (code != SQLITE_OK) {
        db_.close();
        return resultOf(code);
    }
    sqlite3_busy_timeout(db_.get(), kWriterBusyMs);
    open_ = true;
    stop_ = false;
    failed_ = false;
    writer_ = std::thread([this] { writerLoop(); });
    return HistoryOpenResult::Opened;
}

bool SqliteHistory::isOpen() {
    return open_;
}

void SqliteHistory::append(const AnswerRow& row) {
    if (open_)
        queued_.push_back(row);
}

void SqliteHistory::commit() {
    if (!open_ || queued_.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handedOver_.push_back(std::move(queued_));
    }
    queued_.clear();
    work_.notify_one();
}

bool SqliteHistory::writeFailed() {
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
}

void SqliteHistory::writerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stop_ || !handedOver_.empty(); });
        if (handedOver_.empty())
            return;  // stopped with nothing left to write
        // Whatever was handed over meanwhile goes in the same transaction: whole hand-overs
        // still, and fewer commits when questions come fast.
        // Rows a failed write left go first: the file may have been held for a while only.
        std::vector<AnswerRow> batch = std::move(unwritten_);
        unwritten_.clear();
        while (!handedOver_.empty()) {
            batch.insert(batch.end(), handedOver_.front().begin(), handedOver_.front().end());
            handedOver_.pop_front();
        }
        writing_ = true;
        lock.unlock();
        bool ok = false;
        {
            std::lock_guard<std::mutex> db(dbMutex_);
            ok = insertRows(db_.get(), batch);
        }
        lock.lock();
        if (!ok) {
            failed_ = true;
            // Kept for the next hand-over, up to a bound: a file that stays unwritable must not
            // fill the memory.
            if (batch.size() <= kMaxUnwritten)
                unwritten_ = std::move(batch);
        }
        writing_ = false;
        written_.notify_all();
    }
}

void SqliteHistory::waitUntilWritten() {
    std::unique_lock<std::mutex> lock(mutex_);
    written_.wait(lock, [this] { return handedOver_.empty() && !writing_; });
}

bool SqliteHistory::read(std::vector<AnswerRow>& rows, std::int64_t since) {
    rows.clear();
    if (!open_)
        return false;
    waitUntilWritten();
    std::lock_guard<std::mutex> db(dbMutex_);
    int code = SQLITE_OK;
    return readRows(db_.get(), kSchemaVersion, since, rows, code);
}

bool SqliteHistory::deleteAll() {
    if (!open_)
        return false;
    queued_.clear();
    waitUntilWritten();
    std::lock_guard<std::mutex> db(dbMutex_);
    return exec(db_.get(), "DELETE FROM answers") == SQLITE_OK;
}

void SqliteHistory::close() {
    if (writer_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        work_.notify_one();
        writer_.join();
    }
    queued_.clear();
    handedOver_.clear();
    unwritten_.clear();
    open_ = false;
    db_.close();
}

HistoryOpenResult SqliteHistory::readFile(const std::string& path, std::vector<AnswerRow>& rows) {
    Connection other;
    int code = other.open(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    if (code != SQLITE_OK)
        return resultOf(code);
    sqlite3_extended_result_codes(other.get(), 0);
    sqlite3_busy_timeout(other.get(), kOpenBusyMs);
    const int version = userVersion(other.get());
    if (version < 0)
        return resultOf(-version);
    if (version > kSchemaVersion)
        return HistoryOpenResult::TooNew;
    const bool tableThere = hasAnswersTable(other.get(), code);
    if (code != SQLITE_OK)
        return resultOf(code);
    if (!tableThere)
        return HistoryOpenResult::NotADatabase;
    if (!readRows(other.get(), version, std::numeric_limits<std::int64_t>::min(), rows, code))
        return resultOf(code);
    return HistoryOpenResult::Opened;
}

void SqliteHistory::releaseMemory() {
    if (open_) {
        std::lock_guard<std::mutex> db(dbMutex_);
        sqlite3_db_release_memory(db_.get());
    }
    // The cache's pages are small blocks among others: without a trim the heap keeps them.
    ::malloc_trim(0);
}

}  // namespace platform::sqlite
