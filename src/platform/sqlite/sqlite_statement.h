// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the history's store shares between its opening, reading and writing (sqlite_history.cpp)
// and the Progress window's queries (sqlite_queries.cpp): statements that finalize themselves.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

namespace platform::sqlite::parts {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// A prepared statement; null when SQLite refuses the text.
Statement prepare(sqlite3* db, const char* sql);
// A column as text; an empty text for NULL.
std::string text(sqlite3_stmt* s, int column);

}  // namespace platform::sqlite::parts
