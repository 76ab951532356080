// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Progress window's queries: the figures of a drill by period and by item, its first tries,
// and the drills the history holds. Each runs in SQLite on the drill's index rather than on rows
// read into the program.
#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sqlite/sqlite_history.h"
#include "platform/sqlite/sqlite_statement.h"

namespace platform::sqlite {

using namespace parts;

namespace {

// The rows of a drill (isDrillRow), its id bound first and its classic number second: two
// searches of the drill's index, the one by id and the one by number, joined. (One condition
// with an OR would be looked up row by row in the table.)
#define ZULTRA_DRILL_ROWS(columns, also)                                     \
    "(SELECT " columns " FROM answers WHERE drill_id = ?1 AND ?1 <> ''" also \
    " UNION ALL SELECT " columns                                             \
    " FROM answers WHERE drill_id = '' AND drill = ?2 AND ?2 >= 0" also ")"

void bindDrill(sqlite3_stmt* s, const DrillRows& drill) {
    sqlite3_bind_text(s, 1, drill.id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, drill.classic);
}

// A sum as SQLite's total() gives it, a double that no stored value makes overflow, back in the
// range of an int64.
std::int64_t totalOf(sqlite3_stmt* s, int column) {
    const double total = sqlite3_column_double(s, column);
    if (!(total > -9.2e18))
        return std::numeric_limits<std::int64_t>::min();
    if (!(total < 9.2e18))
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(total);
}

// The next value of the index after `after`, searched for, not scanned to: the stored ids
// after `after`, then the classic numbers of the rows without an id.
bool nextId(sqlite3* db, const std::string& after, std::string& next, bool& found) {
    Statement s =
        prepare(db, "SELECT drill_id FROM answers WHERE drill_id > ? ORDER BY drill_id LIMIT 1");
    if (!s)
        return false;
    sqlite3_bind_text(s.get(), 1, after.c_str(), -1, SQLITE_TRANSIENT);
    const int step = sqlite3_step(s.get());
    found = step == SQLITE_ROW;
    if (found)
        next = text(s.get(), 0);
    return step == SQLITE_ROW || step == SQLITE_DONE;
}

bool nextNumber(sqlite3* db, std::int64_t after, std::int64_t& next, bool& found) {
    Statement s = prepare(db,
                          "SELECT drill FROM answers WHERE drill_id = '' AND drill > ?"
                          " ORDER BY drill LIMIT 1");
    if (!s)
        return false;
    sqlite3_bind_int64(s.get(), 1, after);
    const int step = sqlite3_step(s.get());
    found = step == SQLITE_ROW;
    if (found)
        next = sqlite3_column_int64(s.get(), 0);
    return step == SQLITE_ROW || step == SQLITE_DONE;
}

}  // namespace

bool SqliteHistory::periods(const DrillRows& drill, std::int64_t periodSeconds,
                            std::vector<PeriodFigures>& out) {
    out.clear();
    if (!open_ || periodSeconds <= 0)
        return false;
    waitUntilWritten();
    std::lock_guard<std::mutex> db(dbMutex_);
    // Rounded down without a negation, as the rows' own figures are.
    Statement s = prepare(
        db_.get(),
        "SELECT time / ?3 - (time % ?3 < 0) AS period, count(*),"
        " total(first_right != 0), total(keys), total(hits), total(retries),"
        " total(repeats) FROM " ZULTRA_DRILL_ROWS("time, first_right, keys, hits, retries, repeats",
                                                  "") " GROUP BY period ORDER BY period");
    if (!s)
        return false;
    bindDrill(s.get(), drill);
    sqlite3_bind_int64(s.get(), 3, periodSeconds);
    int step = 0;
    while ((step = sqlite3_step(s.get())) == SQLITE_ROW) {
        PeriodFigures f;
        f.period = sqlite3_column_int64(s.get(), 0);
        f.answers = sqlite3_column_int(s.get(), 1);
        f.firstRight = static_cast<int>(totalOf(s.get(), 2));
        f.keys = totalOf(s.get(), 3);
        f.hits = totalOf(s.get(), 4);
        f.retries = totalOf(s.get(), 5);
        f.repeats = totalOf(s.get(), 6);
        out.push_back(f);
    }
    return step == SQLITE_DONE;
}

bool SqliteHistory::items(const DrillRows& drill, std::int64_t since,
                          std::vector<ItemFigures>& out) {
    out.clear();
    if (!open_)
        return false;
    waitUntilWritten();
    std::lock_guard<std::mutex> db(dbMutex_);
    Statement s = prepare(
        db_.get(),
        "SELECT asked, first_right = 0 AS wrong,"
        " CASE WHEN first_right = 0 THEN answered ELSE '' END AS heard, count(*)"
        " FROM " ZULTRA_DRILL_ROWS(
            "asked, first_right, answered",
            " AND time >= ?3") " GROUP BY asked, wrong, heard ORDER BY asked, wrong, heard");
    if (!s)
        return false;
    bindDrill(s.get(), drill);
    sqlite3_bind_int64(s.get(), 3, since);
    int step = 0;
    while ((step = sqlite3_step(s.get())) == SQLITE_ROW) {
        ItemFigures f;
        f.asked = text(s.get(), 0);
        f.firstTryRight = sqlite3_column_int(s.get(), 1) == 0;
        f.answered = text(s.get(), 2);
        f.count = sqlite3_column_int(s.get(), 3);
        out.push_back(std::move(f));
    }
    return step == SQLITE_DONE;
}

bool SqliteHistory::firstTries(const DrillRows& drill, std::vector<FirstTry>& out) {
    out.clear();
    if (!open_)
        return false;
    waitUntilWritten();
    std::lock_guard<std::mutex> db(dbMutex_);
    Statement s = prepare(db_.get(), "SELECT time, first_right FROM " ZULTRA_DRILL_ROWS(
                                         "time, first_right, id", "") " ORDER BY time, id");
    if (!s)
        return false;
    bindDrill(s.get(), drill);
    int step = 0;
    while ((step = sqlite3_step(s.get())) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(s.get(), 0), sqlite3_column_int(s.get(), 1) != 0});
    return step == SQLITE_DONE;
}

bool SqliteHistory::drills(std::vector<DrillAnswers>& out) {
    out.clear();
    if (!open_)
        return false;
    waitUntilWritten();
    std::lock_guard<std::mutex> db(dbMutex_);
    bool found = true;
    for (std::string id; found;) {
        if (!nextId(db_.get(), id, id, found))
            return false;
        if (found)
            out.push_back({id, -1});
    }
    found = true;
    for (std::int64_t number = std::numeric_limits<std::int64_t>::min(); found;) {
        if (!nextNumber(db_.get(), number, number, found))
            return false;
        // A number beyond an int is no drill's: such rows stay in the file, in no list.
        if (found && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max())
            out.push_back({"", static_cast<int>(number)});
    }
    return true;
}

}  // namespace platform::sqlite
