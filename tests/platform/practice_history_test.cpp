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
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

#include "platform/practice_history.h"
#include "platform/sqlite/sqlite_history.h"
#include "rows_only_history.h"

namespace {

using platform::AnswerRow;
using platform::HistoryOpenResult;

// Drives the practice history through the platform::history functions on real files in a temporary
// folder, and checks the outcome through the same functions and with plain SQLite. The fixtures
// install a backend and, after closing it, take it out again; in between, rows are queued by
// append, handed over by commit, and come back by read or as summed figures. row() and drillRow()
// build the answers, while sql() prepares or inspects a file from outside the store. Two tests
// fork a child with a store of its own, one to drop root's rights and one to be killed, and judge
// it by its wait status and what it left on disk.
AnswerRow row(std::int64_t time, int drill, const std::string& asked, bool right,
              const std::string& answered = "") {
    AnswerRow r;
    r.time = time;
    r.drill = drill;
    r.asked = asked;
    // An empty answer means the learner gave what was asked, so right rows need no fifth argument;
    // a wrong row that leaves it out gets answered equal to asked.
    r.answered = answered.empty() ? asked : answered;
    r.firstTryRight = right;
    r.retries = right ? 0 : 1;
    r.repeats = 2;
    r.reactionMs = 1234;
    r.notes = "5 12";
    r.keys = 2;
    // Right or wrong shows in three fields at once: right gives retries 0 and hits 2 of 2 keys,
    // wrong gives retries 1 and hits 1.
    r.hits = right ? 2 : 1;
    r.session = 1000;
    return r;
}

// Runs SQL on a file with SQLite itself; returns the first column of the last row, if any.
std::string sql(const std::string& path, const std::string& statements) {
    // Errors are not reported: a statement that fails leaves the text of the last row seen before
    // it, or "" if there was none. Opening creates a file that does not exist, but not its folder,
    // so callers make the folder first.
    sqlite3* db = nullptr;
    std::string last;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        // The callback runs once per result row and overwrites the text each time, which is why
        // the last row wins. A NULL column becomes "", the same as no row at all.
        sqlite3_exec(
            db, statements.c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &last, nullptr);
    }
    // SQLite hands out a handle even when the open fails, so the close stands outside the
    // condition.
    sqlite3_close(db);
    return last;
}

class PracticeHistoryTest : public ::testing::Test {
  protected:
    // Installs the store without opening it; each test picks the file and the moment, and some
    // prepare the file with sql() first.
    void SetUp() override { platform::installPracticeHistoryBackend(&store); }
    void TearDown() override {
        // The close must come while the backend is still installed, and the backend must be taken
        // out before the fixture, which owns the store, is destroyed.
        platform::historyClose();
        platform::installPracticeHistoryBackend(nullptr);
    }
    // The zultra subfolder does not exist at first. Tests that go straight to historyOpen rely on
    // the store to create it; those that start with sql() have to create it themselves.
    std::string path() const { return dir.file("zultra/history.sqlite"); }

    // Declared before the store so that it is destroyed after it: the folder outlasts whatever the
    // store still has open.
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

    // Read straight after the hand-over with no wait, so a read has to show the rows committed
    // before it.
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
    // The start time is inclusive: of the times 100, 200 and 300, a read from 200 gives two rows.
    // The vector is reused, so a read also has to replace what it held.
    ASSERT_TRUE(platform::historyRead(rows, 200));
    EXPECT_EQ(rows.size(), 2u);

    // Queued but never handed over: lost with the close, as a question in progress is.
    platform::historyAppend(row(400, 1, "+5", true));
    platform::historyClose();
    EXPECT_FALSE(platform::historyIsOpen());
    EXPECT_EQ(sql(path(), "PRAGMA user_version"), "1");
    // WAL mode is recorded in the file itself, so a new connection from outside sees it; a mode
    // set for the store's own connection alone would not show here.
    EXPECT_EQ(sql(path(), "PRAGMA journal_mode"), "wal");
    // Three, not four: the row of time 400 was appended without a commit and must not have been
    // written by the close.
    EXPECT_EQ(sql(path(), "SELECT count(*) FROM answers"), "3");

    ASSERT_EQ(platform::historyOpen(path()), HistoryOpenResult::Opened);
    ASSERT_TRUE(platform::historyDeleteAll());
    ASSERT_TRUE(platform::historyRead(rows, 0));
    EXPECT_TRUE(rows.empty());
}

TEST_F(PracticeHistoryTest, BringsAVersion0FileUpToDateAndKeepsItsRows) {
    std::filesystem::create_directories(dir.file("zultra"));
    // The old table has no notes, keys, hits or session and sets no user_version, which SQLite
    // then reports as 0. One row is right and one wrong, so that the values filled in for the
    // missing columns can be told apart.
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

    // Unlike historyReadFile above, opening the file as the learner's own brings it up to date,
    // and new rows can be added at once.
    ASSERT_EQ(platform::historyOpen(path()), HistoryOpenResult::Opened);
    platform::historyAppend(row(30, 1, "+12", true));
    platform::historyCommit();
    ASSERT_TRUE(platform::historyRead(rows, 0));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].asked, "+7");
    EXPECT_TRUE(rows[0].firstTryRight);
    // An old row counts as one key, hit if the first try was right: the "+7" row gets keys 1 and
    // hits 1, the "+4" row answered "+3" gets hits 0.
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
             // The text does not begin with SQLite's file signature, and the padding takes it well
             // past the 100 bytes of a database header, so it is refused for its content and not
             // for being short.
             std::ofstream(p) << "[Desktop Entry]\nName=Something else\n" << std::string(600, 'x');
         },
         HistoryOpenResult::NotADatabase},
        {"damaged where the schema lives",
         [](const std::string& p) {
             // Rollback-journal mode puts the table into the main file itself, with no -wal beside
             // it, so the bytes overwritten next are the ones a reader will meet.
             sql(p,
                 "PRAGMA journal_mode=DELETE; CREATE TABLE answers (id INTEGER PRIMARY KEY);"
                 "PRAGMA user_version=1");
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // The first 100 bytes are the database header and stay intact, so the file still
             // passes for SQLite's. The 3000 bytes after it cover the start of the schema's page,
             // which makes the result Corrupt and not NotADatabase.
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
        // The cases share one path. Without the removal, sql() would open the file of the case
        // before instead of a new one.
        std::filesystem::remove(p);
        c.make(p);
        const auto before = std::filesystem::file_size(p);
        EXPECT_EQ(platform::historyOpen(p), c.expected);
        EXPECT_FALSE(platform::historyIsOpen());
        // With no file open, append and commit must do nothing and the reads must report failure;
        // a program whose history was refused can go on calling them.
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
    // sql() leaves this file in rollback-journal mode, where an exclusive transaction shuts out
    // readers too. In WAL mode readers would still get in.
    sql(path(), "CREATE TABLE t (x)");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(platform::historyOpen(path()), HistoryOpenResult::Locked);
    // The store may retry for a moment, but the open has to give up within two seconds, since its
    // caller waits for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(platform::historyIsOpen());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode COMMIT does not let go of the file lock; closing the connection
    // does, so the second open can succeed only after this line.
    sqlite3_close(other);
    // The file holds a foreign table, no answers table and version 0; that is no reason to refuse
    // it, and the store sets up its own table beside it.
    EXPECT_EQ(platform::historyOpen(path()), HistoryOpenResult::Opened);
}

// A write that another program's lock holds off fails after a while; its rows are written with
// the next hand-over once the lock has gone.
TEST_F(PracticeHistoryTest, RowsAWriteCouldNotKeepGoWithTheNextHandOver) {
    ASSERT_EQ(platform::historyOpen(path()), HistoryOpenResult::Opened);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    // An immediate transaction takes the write lock alone. The store's file is in WAL mode, so its
    // reads could go on while its writes are held off.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int i = 0; i < 3; ++i)
        platform::historyAppend(row(100 + i, 0, "+7", true));
    platform::historyCommit();
    // The failure shows up some time after commit returns, so it is polled for: 100 rounds of 50
    // ms, five seconds at most.
    for (int i = 0; i < 100 && !platform::historyWriteFailed(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(platform::historyWriteFailed());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The lock is gone by now, and this commit has to carry the three rows left over as well as
    // the new one. The read then gives times 100, 101, 102 and 200, with no row lost or written
    // twice.
    platform::historyAppend(row(200, 1, "+5", false, "+4"));
    platform::historyCommit();
    std::vector<AnswerRow> rows;
    ASSERT_TRUE(platform::historyRead(rows, 0));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].time, 100);
    EXPECT_EQ(rows[3].answered, "+4");
}

// A folder the user cannot write. Root writes anywhere, so the open runs as nobody in a child.
TEST_F(PracticeHistoryTest, ReportsAReadOnlyFolder) {
    const std::string folder = dir.file("locked");
    std::filesystem::create_directories(folder);
    // Read and search rights for all but write for no one, so creating either a file or a
    // subfolder in it must fail.
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                    std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                    std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    // The child runs as another user and has to pass through the temporary folder to reach the
    // locked one; without this the open could fail for the wrong reason.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all,
                                 std::filesystem::perm_options::add);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. When the tests do not run as root, the child keeps its user, whom the folder's mode
        // already stops.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(90);
        platform::sqlite::SqliteHistory own;
        // Two ways to fail: the folder exists but takes no file, and the folder for the file
        // cannot itself be created.
        const HistoryOpenResult inFolder = own.open(folder + "/history.sqlite");
        const HistoryOpenResult below = own.open(folder + "/zultra/history.sqlite");
        // Both results travel in one exit status, the first as tens and the second as units. _exit
        // skips the destructors, which would otherwise remove the temporary folder the parent
        // still uses.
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
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::sqlite::SqliteHistory own;
        if (own.open(path()) != HistoryOpenResult::Opened)
            _exit(1);
        // Never ends by itself: the child commits 50 rows per value of t until the parent kills
        // it, so it cannot return into the test runner.
        for (std::int64_t t = 0;; ++t) {
            for (int i = 0; i < 50; ++i)
                own.append(row(t, i % 5, "+" + std::to_string(i % 12), i % 3 != 0));
            own.commit();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Until rows have been written; a few seconds at most.
    for (int i = 0; i < 200; ++i) {
        // Polls every 20 ms, four seconds at most. A -wal file above 200000 bytes shows that the
        // writer is well under way, so the kill falls among hand-overs and not before the first.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (std::filesystem::exists(path() + "-wal") &&
            std::filesystem::file_size(path() + "-wal") > 200000)
            break;
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that could not open the file would have left with status 1 instead of dying by the
    // signal, and the test stops here.
    ASSERT_TRUE(WIFSIGNALED(status));

    // The first connection after the kill recovers the WAL: frames after the last complete commit
    // are ignored, which drops a half-written hand-over.
    EXPECT_EQ(sql(path(), "PRAGMA integrity_check"), "ok");
    const int count = std::stoi(sql(path(), "SELECT count(*) FROM answers"));
    EXPECT_GT(count, 0);
    // Whole hand-overs mean multiples of 50; a count such as 130 would mean that part of one had
    // been kept.
    EXPECT_EQ(count % 50, 0);
    ASSERT_EQ(platform::historyOpen(path()), HistoryOpenResult::Opened);
    std::vector<AnswerRow> rows;
    ASSERT_TRUE(platform::historyRead(rows, 0));
    EXPECT_EQ(static_cast<int>(rows.size()), count);
}

}  // namespace

namespace {

AnswerRow drillRow(std::int64_t time, int drill, const std::string& id, const std::string& asked,
                   bool right, const std::string& answered, int keys = 1) {
    // Hits, retries and repeats stay as row() sets them; the key count alone is replaced, by 1
    // unless the caller gives another.
    AnswerRow r = row(time, drill, asked, right, answered);
    r.drillId = id;
    r.keys = keys;
    return r;
}

// The rows are deliberately not in order of time, so the stores have to sort them. For
// melodic-intervals with classic number 0, six belong: the two with its id and the four with no id
// and drill 0. The "scales" row also has number 0, but its id keeps it out.
std::vector<AnswerRow> figuresFixture() {
    return {
        drillRow(0, 0, "", "+7", true, "+7"),  // a classic row of the first years
        drillRow(899, 0, "melodic-intervals", "+7", false, "+8"),
        drillRow(900, 0, "melodic-intervals", "+7", false, "+8"),
        drillRow(-1, 0, "", "-3", false, "-4"),  // before 1970: the period before 0
        drillRow(950, 1, "", "+5", true, "+5"),  // another classic drill
        drillRow(1000, -1, "dorian", "dorian", false, "aeolian"),
        drillRow(1001, -1, "dorian", "dorian", true, "dorian"),
        drillRow(1002, 0, "scales", "major", true, "major"),  // a file drill's row, number kept
        drillRow(std::numeric_limits<std::int64_t>::min(), 0, "", "+7", true, "+7",
                 std::numeric_limits<int>::max()),
        drillRow(std::numeric_limits<std::int64_t>::max(), 0, "", "+7", true, "+7",
                 std::numeric_limits<int>::max()),
    };
}

// Both stores, one contract: the new operations on the same rows.
class HistoryFiguresTest : public ::testing::TestWithParam<bool> {
  protected:
    // The parameter picks the store, true for SQLite; from here on the tests use the same
    // functions for both and expect the same figures.
    void SetUp() override {
        if (GetParam())
            platform::installPracticeHistoryBackend(&sqliteStore);
        else
            platform::installPracticeHistoryBackend(&rowsStore);
        ASSERT_EQ(platform::historyOpen(dir.file("zultra/history.sqlite")),
                  HistoryOpenResult::Opened);
        for (const AnswerRow& r : figuresFixture())
            platform::historyAppend(r);
        platform::historyCommit();
    }
    void TearDown() override {
        platform::historyClose();
        platform::installPracticeHistoryBackend(nullptr);
    }
    testsupport::TempDir dir{"figures"};
    platform::sqlite::SqliteHistory sqliteStore;
    RowsOnlyHistory rowsStore;
};

TEST_P(HistoryFiguresTest, PeriodsItemsAndDrillsOfTheStoredRows) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Held as 64 bits because the key sums are; a row with INT_MAX keys checks that the count
    // survives storing and summing unchanged.
    constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
    const platform::DrillRows melodic{"melodic-intervals", 0};
    std::vector<platform::PeriodFigures> periods;
    ASSERT_TRUE(platform::historyPeriods(melodic, 900, periods));
    struct Expected {
        std::int64_t period;
        int answers, firstRight;
        std::int64_t keys;
    };
    // Periods round down, not towards zero: time -1 falls in period -1, times 0 and 899 in 0, time
    // 900 in 1. The division kMin / 900 leaves a remainder of -8 and C++ cuts it off, so the
    // period is one lower; kMax / 900 already rounds down.
    const Expected expected[] = {
        {kMin / 900 - 1, 1, 1, kIntMax}, {-1, 1, 0, 1}, {0, 2, 1, 2}, {1, 1, 0, 1},
        {kMax / 900, 1, 1, kIntMax},
    };
    ASSERT_EQ(periods.size(), std::size(expected));
    for (std::size_t i = 0; i < periods.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(periods[i].period, expected[i].period);
        EXPECT_EQ(periods[i].answers, expected[i].answers);
        EXPECT_EQ(periods[i].firstRight, expected[i].firstRight);
        EXPECT_EQ(periods[i].keys, expected[i].keys);
        // row() gives each answer two repeats, so the sum is twice the number of answers, 4 for
        // period 0.
        EXPECT_EQ(periods[i].repeats, 2 * expected[i].answers);
    }

    std::vector<platform::ItemFigures> items;
    ASSERT_TRUE(platform::historyItems(melodic, 0, items));
    ASSERT_EQ(items.size(), 2u);  // "+7" right twice from 0 on, "+7" heard as "+8" twice
    EXPECT_EQ(items[0].asked, "+7");
    EXPECT_TRUE(items[0].firstTryRight);
    // Right answers are grouped by what was asked, with answered left empty; wrong ones are split
    // further by what was answered.
    EXPECT_EQ(items[0].answered, "");
    EXPECT_EQ(items[0].count, 2);
    EXPECT_FALSE(items[1].firstTryRight);
    EXPECT_EQ(items[1].answered, "+8");
    EXPECT_EQ(items[1].count, 2);
    // A file drill by its id alone, whatever number its rows hold; no id matches no old row.
    ASSERT_TRUE(platform::historyItems({"dorian", -1}, kMin, items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].answered, "aeolian");
    ASSERT_TRUE(platform::historyItems({"scales", -1}, kMin, items));
    EXPECT_EQ(items.size(), 1u);
    ASSERT_TRUE(platform::historyItems({"", 3}, kMin, items));
    EXPECT_TRUE(items.empty());

    std::vector<platform::DrillAnswers> drills;
    ASSERT_TRUE(platform::historyDrills(drills));
    std::set<std::pair<std::string, int>> found;
    // A row with an id is listed as number -1 whatever number it holds: "scales" was stored with
    // 0. Rows without an id are listed by their number.
    for (const platform::DrillAnswers& d : drills)
        EXPECT_TRUE(found.insert({d.id, d.drill}).second) << d.id << d.drill;  // each once
    EXPECT_EQ(found,
              (std::set<std::pair<std::string, int>>{
                  {"", 0}, {"", 1}, {"dorian", -1}, {"melodic-intervals", -1}, {"scales", -1}}));

    // What the reads left held is given back, and the store reads as before.
    const sqlite3_int64 held = sqlite3_memory_used();
    platform::historyReleaseMemory();
    if (GetParam()) {
        EXPECT_LT(sqlite3_memory_used(), held);
    }
    ASSERT_TRUE(platform::historyPeriods(melodic, 900, periods));
    EXPECT_EQ(periods.size(), std::size(expected));
}

// A drill's answers in the order asked: its rows by id, and a classic drill's rows without one.
TEST_P(HistoryFiguresTest, FirstTriesComeOldestFirstForEachDrill) {
    struct Case {
        platform::DrillRows drill;
        std::vector<std::pair<std::int64_t, bool>> expected;
    };
    // The extreme times must sort as signed 64-bit values, kMin first and kMax last, although both
    // were stored last.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const Case cases[] = {
        {{"dorian", -1}, {{1000, false}, {1001, true}}},
        {{"scales", -1}, {{1002, true}}},
        {{"melodic-intervals", 0},
         {{kMin, true}, {-1, false}, {0, true}, {899, false}, {900, false}, {kMax, true}}},
        {{"nothing", -1}, {}},
    };
    for (const Case& c : cases) {
        std::vector<platform::FirstTry> answers;
        ASSERT_TRUE(platform::historyFirstTries(c.drill, answers)) << c.drill.id;
        std::vector<std::pair<std::int64_t, bool>> got;
        for (const platform::FirstTry& a : answers)
            got.emplace_back(a.time, a.right);
        // An unknown drill is no error: the call succeeds and the list is empty.
        EXPECT_EQ(got, c.expected) << c.drill.id;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, HistoryFiguresTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "RowsOnly"; });

// The queries against the figures of the rows themselves, on many rows of every kind.
TEST_F(PracticeHistoryTest, TheStoresSumsAgreeWithTheRowsOwn) {
    ASSERT_EQ(platform::historyOpen(path()), HistoryOpenResult::Opened);
    const char* ids[] = {"", "melodic-intervals", "dorian"};
    const char* items[] = {"+7", "-3", "major/1", "dorian", ""};
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t n) {
        // A fixed seed and unsigned arithmetic, which wraps without undefined behaviour, repeat
        // the same sequence in each run. The low bits of such a generator have short cycles, so
        // the lowest eight are dropped before the remainder is taken.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    // Times run from -100000 to 299999 and numbers from -1 to 1. The language does not fix the
    // order in which the arguments draw their numbers, so the expected figures are worked out from
    // the rows read back, not written down here.
    for (int i = 0; i < 3000; ++i) {
        AnswerRow r =
            row(static_cast<std::int64_t>(next(400000)) - 100000, static_cast<int>(next(3)) - 1,
                items[next(5)], next(3) != 0, items[next(5)]);
        r.drillId = ids[next(3)];
        r.keys = static_cast<int>(next(5));
        r.retries = static_cast<int>(next(4));
        platform::historyAppend(r);
    }
    platform::historyCommit();
    std::vector<AnswerRow> rows;
    // Read from the lowest time, since a start of 0 would leave out the rows before 1970 that the
    // period sums include.
    ASSERT_TRUE(platform::historyRead(rows, std::numeric_limits<std::int64_t>::min()));
    // One drill of each kind: an id together with a classic number, an id alone, and a classic
    // number alone.
    for (const platform::DrillRows& drill :
         {platform::DrillRows{"melodic-intervals", 0}, platform::DrillRows{"dorian", -1},
          platform::DrillRows{"", 1}}) {
        SCOPED_TRACE(drill.id);
        std::vector<platform::PeriodFigures> periods;
        ASSERT_TRUE(platform::historyPeriods(drill, 3600, periods));
        const std::vector<platform::PeriodFigures> own =
            platform::periodFiguresOf(rows, drill, 3600);
        ASSERT_EQ(periods.size(), own.size());
        // Two empty lists would agree as well, so each drill must have rows for the comparison to
        // mean something.
        ASSERT_FALSE(own.empty());
        for (std::size_t i = 0; i < own.size(); ++i) {
            EXPECT_EQ(periods[i].period, own[i].period);
            EXPECT_EQ(periods[i].answers, own[i].answers);
            EXPECT_EQ(periods[i].firstRight, own[i].firstRight);
            EXPECT_EQ(periods[i].keys, own[i].keys);
            EXPECT_EQ(periods[i].hits, own[i].hits);
            EXPECT_EQ(periods[i].retries, own[i].retries);
        }
        std::vector<platform::ItemFigures> figures;
        // The start of 20000 lies inside the range of times, so both sides have to leave out the
        // earlier rows.
        ASSERT_TRUE(platform::historyItems(drill, 20000, figures));
        const std::vector<platform::ItemFigures> ownItems =
            platform::itemFiguresOf(rows, drill, 20000);
        ASSERT_EQ(figures.size(), ownItems.size());
        for (std::size_t i = 0; i < figures.size(); ++i) {
            EXPECT_EQ(figures[i].asked, ownItems[i].asked);
            EXPECT_EQ(figures[i].firstTryRight, ownItems[i].firstTryRight);
            EXPECT_EQ(figures[i].answered, ownItems[i].answered);
            EXPECT_EQ(figures[i].count, ownItems[i].count);
        }
    }
}

// A file of version 1 from before the drill's id: the column is added in place, the version
// stays 1 so that the programs that wrote it still open it, and their way of writing still
// works on it.
TEST_F(PracticeHistoryTest, AddsTheDrillsIdToAVersion1FileInPlace) {
    std::filesystem::create_directories(dir.file("zultra"));
    sql(path(),
        "CREATE TABLE answers (id INTEGER PRIMARY KEY, time INTEGER NOT NULL,"
        " drill INTEGER NOT NULL, asked TEXT NOT NULL, answered TEXT NOT NULL,"
        " first_right INTEGER NOT NULL, retries INTEGER NOT NULL, repeats INTEGER NOT NULL,"
        " reaction_ms INTEGER NOT NULL, notes TEXT NOT NULL DEFAULT '',"
        " keys INTEGER NOT NULL DEFAULT 0, hits INTEGER NOT NULL DEFAULT 0,"
        " session INTEGER NOT NULL DEFAULT 0);"
        "CREATE INDEX answers_by_time ON answers (time);"
        "INSERT INTO answers (time, drill, asked, answered, first_right, retries, repeats,"
        " reaction_ms) VALUES (10, 3, 'major/0', 'major/0', 1, 0, 0, 900);"
        "PRAGMA user_version = 1");
    std::vector<AnswerRow> rows;
    ASSERT_EQ(platform::historyReadFile(path(), rows), HistoryOpenResult::Opened);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].drillId, "");
    // Reading another learner's file must not add the column: the table still has the 13 it was
    // created with.
    EXPECT_EQ(sql(path(), "SELECT count(*) FROM pragma_table_info('answers')"), "13");

    ASSERT_EQ(platform::historyOpen(path()), HistoryOpenResult::Opened);
    platform::historyAppend(drillRow(20, -1, "scales-and-modes", "dorian", false, "aeolian"));
    platform::historyCommit();
    ASSERT_TRUE(platform::historyRead(rows, 0));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].drill, 3);
    EXPECT_EQ(rows[0].drillId, "");
    EXPECT_EQ(rows[1].drill, -1);
    EXPECT_EQ(rows[1].drillId, "scales-and-modes");
    EXPECT_EQ(rows[1].answered, "aeolian");
    platform::historyClose();
    EXPECT_EQ(sql(path(), "PRAGMA user_version"), "1");
    EXPECT_EQ(sql(path(), "SELECT count(*) FROM pragma_table_info('answers')"), "14");
    // The previous program's insert, which names its own columns only.
    sql(path(),
        "INSERT INTO answers (time, drill, asked, answered, first_right, retries, repeats,"
        " reaction_ms, notes, keys, hits, session) VALUES (30, 0, '+7', '+7', 1, 0, 0, 1, '', 1,"
        " 1, 0)");
    // Shows that the new column defaults to an empty text and not to NULL: NULL = '' yields NULL,
    // which sql() would return as "" instead of "1".
    EXPECT_EQ(sql(path(), "SELECT drill_id = '' FROM answers WHERE time = 30"), "1");
    EXPECT_EQ(sql(path(), "PRAGMA integrity_check"), "ok");
    // Opened again: nothing more to add.
    ASSERT_EQ(platform::historyOpen(path()), HistoryOpenResult::Opened);
    // The rows of times 10, 20 and 30: the second open neither fails on the column already there
    // nor loses the row inserted from outside.
    ASSERT_TRUE(platform::historyRead(rows, 0));
    EXPECT_EQ(rows.size(), 3u);
}

}  // namespace
