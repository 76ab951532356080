// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The history's snapshot for a shared folder, on both stores: a whole file or none, in rollback
// mode for readers on a share, and the live store as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

#include "platform/practice_history.h"
#include "platform/sqlite/sqlite_history.h"
#include "rows_only_history.h"

namespace {

using platform::SnapshotResult;

AnswerRow answer(std::int64_t time, const std::string& id, const std::string& asked, bool right) {
    AnswerRow r;
    r.time = time;
    r.drill = id.empty() ? 0 : -1;
    r.drillId = id;
    r.asked = asked;
    r.answered = right ? asked : "+8";
    r.firstTryRight = right;
    r.notes = "60 67";
    r.keys = 2;
    r.hits = right ? 2 : 1;
    r.session = 900;
    return r;
}

std::string pragma(const std::string& path, const std::string& name) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, ("PRAGMA " + name).c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class HistorySnapshotTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        platform::installPracticeHistoryBackend(sqlite() ? static_cast<Backend*>(&sqliteStore)
                                                         : &rowsStore);
        std::filesystem::create_directories(classFolder());
        ASSERT_EQ(platform::historyOpen(live()), HistoryOpenResult::Opened);
        for (int i = 0; i < 40; ++i)
            platform::historyAppend(answer(1000 + i, i % 2 ? "cadences" : "", "+7", i % 3 != 0));
        platform::historyCommit();
    }
    void TearDown() override {
        platform::historyClose();
        platform::installPracticeHistoryBackend(nullptr);
    }
    using Backend = platform::PracticeHistoryBackend;
    bool sqlite() const { return GetParam(); }
    std::string live() const { return dir.file("data/zultra/history.sqlite"); }
    std::string classFolder() const { return dir.file("class"); }

    testsupport::TempDir dir{"snapshot"};
    platform::sqlite::SqliteHistory sqliteStore;
    RowsOnlyHistory rowsStore;
};

TEST_P(HistorySnapshotTest, AWholeCopyOrNoneAndTheLiveStoreKeepsEverything) {
    const std::string target = classFolder() + "/Ann.sqlite";
    // Rows handed over just before are in the copy: the snapshot waits for the writer.
    platform::historyAppend(answer(2000, "cadences", "perfect", false));
    platform::historyCommit();
    const SnapshotResult first = platform::historySnapshot(target);
    // Published again over the first: replaced, never appended to or left beside it.
    platform::historyAppend(answer(2001, "cadences", "plagal", true));
    platform::historyCommit();
    const SnapshotResult second = platform::historySnapshot(target);
    const SnapshotResult missingFolder =
        platform::historySnapshot(classFolder() + "/not-there/Ann.sqlite");

    std::vector<AnswerRow> rows;
    ASSERT_TRUE(platform::historyRead(rows, std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(rows.size(), 42u);
    EXPECT_FALSE(std::filesystem::exists(classFolder() + "/not-there"));
    if (!sqlite()) {
        // A store without a file has nothing to copy, and says so.
        EXPECT_EQ(first, SnapshotResult::NoStore);
        EXPECT_EQ(missingFolder, SnapshotResult::NoStore);
        EXPECT_TRUE(namesIn(classFolder()).empty());
        return;
    }
    EXPECT_EQ(first, SnapshotResult::Written);
    EXPECT_EQ(second, SnapshotResult::Written);
    EXPECT_EQ(missingFolder, SnapshotResult::CannotWrite);
    EXPECT_EQ(namesIn(classFolder()), std::vector<std::string>{"Ann.sqlite"});

    std::vector<AnswerRow> copied;
    ASSERT_EQ(platform::historyReadFile(target, copied), HistoryOpenResult::Opened);
    ASSERT_EQ(copied.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copied[i].time, rows[i].time);
        EXPECT_EQ(copied[i].drillId, rows[i].drillId);
        EXPECT_EQ(copied[i].asked, rows[i].asked);
        EXPECT_EQ(copied[i].answered, rows[i].answered);
        EXPECT_EQ(copied[i].firstTryRight, rows[i].firstTryRight);
        EXPECT_EQ(copied[i].notes, rows[i].notes);
        EXPECT_EQ(copied[i].session, rows[i].session);
    }
    // The copy needs no shared memory on a share; the live file is still the writer's WAL one.
    EXPECT_EQ(pragma(target, "journal_mode"), "delete");
    EXPECT_EQ(pragma(target, "user_version"), "1");
    EXPECT_EQ(pragma(target, "integrity_check"), "ok");
    EXPECT_EQ(pragma(live(), "journal_mode"), "wal");

    // The store goes on writing after a snapshot.
    platform::historyAppend(answer(3000, "", "-3", true));
    platform::historyCommit();
    ASSERT_TRUE(platform::historyRead(rows, 3000));
    EXPECT_EQ(rows.size(), 1u);
    platform::historyClose();
    EXPECT_EQ(platform::historySnapshot(target), SnapshotResult::NotOpen);
}

INSTANTIATE_TEST_SUITE_P(Stores, HistorySnapshotTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "RowsOnly"; });

// A class folder the learner may not write (a teacher's share opened read-only). Root writes
// anywhere, so the snapshot runs as nobody in a child, from a history of its own.
TEST(HistorySnapshotFolder, AFolderThatCannotBeWrittenIsToldAndKeepsNothing) {
    testsupport::TempDir dir{"snapshot-locked"};
    namespace fs = std::filesystem;
    const std::string locked = dir.file("locked");
    const std::string data = dir.file("data");
    fs::create_directories(locked);
    fs::create_directories(data);
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(data, fs::perms::all, fs::perm_options::add);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(90);
        platform::sqlite::SqliteHistory own;
        if (own.open(data + "/history.sqlite") != HistoryOpenResult::Opened)
            _exit(91);
        own.append(answer(10, "", "+7", true));
        own.commit();
        const SnapshotResult result = own.snapshot(locked + "/Ann.sqlite");
        std::vector<AnswerRow> rows;
        if (!own.read(rows, 0) || rows.size() != 1)
            _exit(92);
        _exit(static_cast<int>(result));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(SnapshotResult::CannotWrite));
    EXPECT_TRUE(fs::is_empty(locked));
}

}  // namespace
