// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice history's store on real files: the schema, the migration of an older file, the
// files it must refuse without harm, and a writer killed in the middle of its work.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

#include "platform/practice_history.h"
#include "platform/sqlite/sqlite_history.h"

namespace {

using platform::AnswerRow;
using platform::HistoryOpenResult;

// Drives the history store through the platform functions, on real SQLite files in a temporary
// folder. The fixture installs one SqliteHistory as the backend for each test; rows go in by
// append, are handed over by commit and come back by read, while the sql helper looks at the same
// file through a connection of its own. Two tests fork and use a separate store in the child,
// which reports by its exit status or is killed. The helper here builds a row whose retries and
// hits follow from whether the first try was right.
AnswerRow row(std::int64_t time, int drill, const std::string& asked, bool right,
              const std::string& answered = "") {
    AnswerRow r;
    r.time = time;
    r.drill = drill;
    r.asked = asked;
    r.answered = answered.empty() ? asked : answered;
    r.firstTryRight = right;
    r.retries = right ? 0 : 1;
    r.repeats = 2;
    r.reactionMs = 1234;
    r.notes = "5 12";
    r.keys = 2;
    r.hits = right ? 2 : 1;
    r.session = 1000;
    return r;
}

// Runs SQL on a file with SQLite itself; returns the first column of the last row, if any.
std::string sql(const std::string& path, const std::string& statements) {
    sqlite3* db = nullptr;
    std::string last;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        // The callback runs once for each result row, and a return value other than 0 would abort
        // the remaining statements. A NULL column arrives as a null pointer, which a std::string
        // cannot be assigned from.
        sqlite3_exec(
            db, statements.c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &last, nullptr);
    }
    // Stands outside the if because sqlite3_open usually gives a handle even when it fails, and
    // that handle has to be released too. Closing a null handle does nothing.
    sqlite3_close(db);
    return last;
}

class PracticeHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::installPracticeHistoryBackend(&store); }
    void TearDown() override {
        // Closes while the backend is still installed, then clears the pointer before the store
        // member is destroyed, so the platform layer is not left pointing at a dead object.
        platform::historyClose();
        platform::installPracticeHistoryBackend(nullptr);
    }
    std::string path() const { return dir.file("zultra/history.sqlite"); }

    // Declared before the store: members are destroyed in reverse order, so the store goes first
    // and the folder after it.
    testsupport::TempDir dir{"history"};
    platform::sqlite::SqliteHistory store;
};

TEST_F(PracticeHistoryTest, KeepsCommittedRowsInAWalFileOfTheCurrentVersion) {
    ASSERT_EQ(platform::historyOpen(path()), HistoryOpenResult::Opened);
    EXPECT_TRUE(platform::historyIsOpen());
    const std::vector<AnswerRow> written = {row(100, 0, "+7", true), row(200, 0, "-3", false, "-4"),
                                            row(300, 3, "major/1", true)};
    for (const AnswerRow& r : written)
        platform::historyAppend(r);
    platform::historyCommit();

    std::vector<AnswerRow> rows;
    ASSERT_TRUE(platform::historyRead(rows, 0));
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].time, written[i].time);
        EXPECT_EQ(rows[i].drill, written[i].drill);
        EXPECT_EQ(rows[i].asked, written[i].asked);
        EXPECT_EQ(rows[i].answered, written[i].answered);
        EXPECT_EQ(rows[i].firstTryRight, written[i].firstTryRight);
        EXPECT_EQ(rows[i].retries, written[i].retries);
        EXPECT_EQ(rows[i].repeats, 2);
        EXPECT_EQ(rows[i].reactionMs, 1234);
        EXPECT_EQ(rows[i].notes, "5 12");
        EXPECT_EQ(rows[i].keys, 2);
        EXPECT_EQ(rows[i].hits, written[i].hits);
        EXPECT_EQ(rows[i].session, 1000);
    }
    // The second argument is an inclusive lower bound on the time: of 100, 200 and 300, the last
    // two come back. `rows` still held three entries, so a size of 2 also shows that a read
    // replaces what the vector had.
    ASSERT_TRUE(platform::historyRead(rows, 200));
    EXPECT_EQ(rows.size(), 2u);

    // Queued but never handed over: lost with the close, as a question in progress is.
    platform::historyAppend(row(400, 1, "+5", true));
    platform::historyClose();
    EXPECT_FALSE(platform::historyIsOpen());
    EXPECT_EQ(sql(path(), "PRAGMA user_version"), "1");
    EXPECT_EQ(sql(path(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(sql(path(), "SELECT count(*) FROM answers"), "3");

    ASSERT_EQ(platform::historyOpen(path()), HistoryOpenResult::Opened);
    ASSERT_TRUE(platform::historyDeleteAll());
    ASSERT_TRUE(platform::historyRead(rows, 0));
    EXPECT_TRUE(rows.empty());
}

TEST_F(PracticeHistoryTest, BringsAVersion0FileUpToDateAndKeepsItsRows) {
    std::filesystem::create_directories(dir.file("zultra"));
    // This table has no columns for notes, keys, hits or session. The script never sets
    // user_version, so it keeps SQLite's default of 0.
    sql(path(),
        "CREATE TABLE answers (time INTEGER NOT NULL, drill INTEGER NOT NULL, asked TEXT NOT NULL,"
        " answered TEXT NOT NULL, first_right INTEGER NOT NULL, retries INTEGER NOT NULL,"
        " repeats INTEGER NOT NULL, reaction_ms INTEGER NOT NULL);"
        "INSERT INTO answers VALUES (10, 0, '+7', '+7', 1, 0, 0, 900);"
        "INSERT INTO answers VALUES (20, 0, '+4', '+3', 0, 1, 0, 1500);");
    ASSERT_EQ(sql(path(), "PRAGMA user_version"), "0");

    // Another learner's file of the old version is read as it is, and left unchanged.
    std::vector<AnswerRow> rows;
    ASSERT_EQ(platform::historyReadFile(path(), rows), HistoryOpenResult::Opened);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].hits, 0);
    EXPECT_EQ(sql(path(), "PRAGMA user_version"), "0");

    ASSERT_EQ(platform::historyOpen(path()), HistoryOpenResult::Opened);
    platform::historyAppend(row(30, 1, "+12", true));
    platform::historyCommit();
    ASSERT_TRUE(platform::historyRead(rows, 0));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].asked, "+7");
    EXPECT_TRUE(rows[0].firstTryRight);
    // The old table has no key counts, so they are filled in from first_right: the right answer +7
    // becomes 1 hit of 1 key, and +3 given for +4 becomes 0 hits.
    EXPECT_EQ(rows[0].keys, 1);
    EXPECT_EQ(rows[0].hits, 1);
    EXPECT_EQ(rows[1].answered, "+3");
    EXPECT_EQ(rows[1].hits, 0);
    EXPECT_EQ(rows[1].reactionMs, 1500);
    EXPECT_EQ(rows[1].notes, "");
    EXPECT_EQ(rows[2].notes, "5 12");
    platform::historyClose();
    EXPECT_EQ(sql(path(), "PRAGMA user_version"), "1");
    EXPECT_EQ(sql(path(), "PRAGMA integrity_check"), "ok");
}

// Each case leaves the store closed, harmless to use, and the file as it was.
TEST_F(PracticeHistoryTest, RefusesFilesItCannotKeep) {
    std::filesystem::create_directories(dir.file("zultra"));
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
        HistoryOpenResult expected;
    };
    const Case cases[] = {
        {"another program's file",
         [](const std::string& p) {
             // An SQLite file starts with a fixed text in a 100-byte header. This one is longer
             // than that but begins with something else.
             std::ofstream(p) << "[Desktop Entry]\nName=Something else\n" << std::string(600, 'x');
         },
         HistoryOpenResult::NotADatabase},
        {"damaged where the schema lives",
         [](const std::string& p) {
             // With the DELETE journal mode the table ends up in the main file and not in a
             // separate WAL, so the bytes overwritten below are the ones a reader depends on.
             sql(p,
                 "PRAGMA journal_mode=DELETE; CREATE TABLE answers (id INTEGER PRIMARY KEY);"
                 "PRAGMA user_version=1");
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // Skips the 100-byte header, so the file still looks like a database and must be told
             // apart from the case above.
             f.seekp(100);
             f << std::string(3000, '\x5a');
         },
         HistoryOpenResult::Corrupt},
        {"written by a newer version",
         [](const std::string& p) { sql(p, "PRAGMA user_version=7"); }, HistoryOpenResult::TooNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = dir.file("zultra/case.sqlite");
        // The cases share one file name, so the file of the previous case has to go before the
        // next is made.
        std::filesystem::remove(p);
        c.make(p);
        const auto before = std::filesystem::file_size(p);
        EXPECT_EQ(platform::historyOpen(p), c.expected);
        EXPECT_FALSE(platform::historyIsOpen());
        // Calls on a store that did not open: append and commit have no result to check and must
        // simply do no harm, while the read and the deletion must report false.
        platform::historyAppend(row(1, 0, "+1", true));
        platform::historyCommit();
        std::vector<AnswerRow> rows;
        EXPECT_FALSE(platform::historyRead(rows, 0));
        EXPECT_FALSE(platform::historyDeleteAll());
        EXPECT_EQ(std::filesystem::file_size(p), before);
    }
}

TEST_F(PracticeHistoryTest, ReportsAFileHeldByAnotherProgramWithoutWaitingLong) {
    std::filesystem::create_directories(dir.file("zultra"));
    // Creating a table makes SQLite write the file, so the open below meets an existing database.
    sql(path(), "CREATE TABLE t (x)");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    // An exclusive transaction on this rollback-journal file shuts out readers as well as writers,
    // so the store cannot even look at the version.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(platform::historyOpen(path()), HistoryOpenResult::Locked);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(platform::historyIsOpen());
    // In exclusive locking mode SQLite keeps its file lock after a commit; it is the close that
    // follows which frees the file.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(platform::historyOpen(path()), HistoryOpenResult::Opened);
}

// A write that another program's lock holds off fails after a while; its rows are written with
// the next hand-over once the lock has gone.
TEST_F(PracticeHistoryTest, RowsAWriteCouldNotKeepGoWithTheNextHandOver) {
    ASSERT_EQ(platform::historyOpen(path()), HistoryOpenResult::Opened);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, before this connection has changed anything, so the
    // store's own transaction cannot write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int i = 0; i < 3; ++i)
        platform::historyAppend(row(100 + i, 0, "+7", true));
    platform::historyCommit();
    // The failure may show only some time after the commit call, so it is polled for: 100 rounds
    // of 50 ms, about 5 seconds at most.
    for (int i = 0; i < 100 && !platform::historyWriteFailed(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(platform::historyWriteFailed());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    platform::historyAppend(row(200, 1, "+5", false, "+4"));
    platform::historyCommit();
    std::vector<AnswerRow> rows;
    ASSERT_TRUE(platform::historyRead(rows, 0));
    // Three rows kept from the failed write and one new one. The oldest comes first and the new
    // one last, so the retry has neither lost, doubled nor reordered them.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].time, 100);
    EXPECT_EQ(rows[3].answered, "+4");
}

// A folder the user cannot write. Root writes anywhere, so the open runs as nobody in a child.
TEST_F(PracticeHistoryTest, ReportsAReadOnlyFolder) {
    const std::string folder = dir.file("locked");
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                    std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                    std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    // Opens the outer folder to everyone, so the child can reach `locked` under its new user.
    // Otherwise the refusal could come from the outer folder and prove nothing about this one.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all,
                                 std::filesystem::perm_options::add);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first, because after setuid the process would no longer have the
        // right to change it. Status 90 marks a failed change of user.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(90);
        platform::sqlite::SqliteHistory own;
        const HistoryOpenResult inFolder = own.open(folder + "/history.sqlite");
        // Here the store would first have to create a subfolder, which the read-only folder
        // forbids as well.
        const HistoryOpenResult below = own.open(folder + "/zultra/history.sqlite");
        // Packs both results into one exit status, the first as tens and the second as units.
        // _exit skips the exit handlers and the test teardown inherited from the parent.
        _exit(static_cast<int>(inFolder) * 10 + static_cast<int>(below));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const int cannot = static_cast<int>(HistoryOpenResult::CannotCreate);
    EXPECT_EQ(WEXITSTATUS(status), cannot * 10 + cannot);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// Each hand-over is one transaction: a writer killed at any moment leaves a sound file that
// holds whole hand-overs only.
TEST_F(PracticeHistoryTest, AWriterKilledMidWriteLeavesASoundFile) {
    // Forks before any history file is open, since an SQLite connection must not be carried across
    // a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::sqlite::SqliteHistory own;
        if (own.open(path()) != HistoryOpenResult::Opened)
            _exit(1);
        for (std::int64_t t = 0;; ++t) {
            // Each hand-over is exactly 50 rows, which is what the remainder check on the final
            // count relies on.
            for (int i = 0; i < 50; ++i)
                own.append(row(t, i % 5, "+" + std::to_string(i % 12), i % 3 != 0));
            own.commit();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Until rows have been written; a few seconds at most.
    for (int i = 0; i < 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // A WAL above 200000 bytes shows that writing is well under way, so the kill lands among
        // the hand-overs and not before the first.
        if (std::filesystem::exists(path() + "-wal") &&
            std::filesystem::file_size(path() + "-wal") > 200000)
            break;
    }
    // SIGKILL cannot be caught, so the child gets no chance to close the file or finish a
    // transaction.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Fails if the child had already left by itself, for example with status 1 because its open
    // failed.
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(sql(path(), "PRAGMA integrity_check"), "ok");
    const int count = std::stoi(sql(path(), "SELECT count(*) FROM answers"));
    EXPECT_GT(count, 0);
    // A remainder would mean that part of a hand-over had survived: 120 rows, say, would be two
    // whole ones and 20 rows of a third.
    EXPECT_EQ(count % 50, 0);
    ASSERT_EQ(platform::historyOpen(path()), HistoryOpenResult::Opened);
    std::vector<AnswerRow> rows;
    ASSERT_TRUE(platform::historyRead(rows, 0));
    EXPECT_EQ(static_cast<int>(rows.size()), count);
}

}  // namespace
