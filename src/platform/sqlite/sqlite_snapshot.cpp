// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A snapshot of the history for a shared folder. The live file stays in WAL mode, which needs
// shared memory between its readers and so never works on a network file system: the copy is
// made with VACUUM INTO, a plain file in rollback mode that any reader opens on any share.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/sqlite/sqlite_history.h"

namespace platform::sqlite {

namespace {

SnapshotResult snapshotResultOf(int code) {
    switch (code & 0xFF) {
        case SQLITE_OK:
        case SQLITE_DONE:
            return SnapshotResult::Written;
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_FULL:
        case SQLITE_IOERR:
            return SnapshotResult::CannotWrite;
        default:
            return SnapshotResult::Failed;
    }
}

// VACUUM INTO does not sync what it wrote; a rename of an unsynced file can leave an empty or
// short file under the final name after a power cut.
bool syncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

void removeQuietly(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    std::filesystem::remove(path + "-journal", error);
}

// The copy's journal set to a rollback one whatever VACUUM INTO left in its header: a reader on
// a share must never need the -shm file of WAL mode. An SQLite code.
int leaveWal(const std::string& path) {
    Connection copy;
    int code = copy.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    if (code != SQLITE_OK)
        return code;
    sqlite3_stmt* s = nullptr;
    code = sqlite3_prepare_v2(copy.get(), "PRAGMA journal_mode = DELETE", -1, &s, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_step(s) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(copy.get());
    sqlite3_finalize(s);
    return code;
}

}  // namespace

SnapshotResult SqliteHistory::snapshot(const std::string& path) {
    if (!open_)
        return SnapshotResult::NotOpen;
    const std::filesystem::path target(path);
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code error;
    if (target.filename().empty() || !std::filesystem::is_directory(folder, error))
        return SnapshotResult::CannotWrite;
    // Hidden, so that a reader listing the folder passes over it; the process id keeps two
    // programs publishing the same name from writing one temporary.
    const std::string temporary =
        (folder / ("." + target.filename().string() + ".part" + std::to_string(::getpid())))
            .string();
    removeQuietly(temporary);

    waitUntilWritten();
    int code = SQLITE_OK;
    {
        std::lock_guard<std::mutex> db(dbMutex_);
        sqlite3_stmt* s = nullptr;
        code = sqlite3_prepare_v2(db_.get(), "VACUUM INTO ?1", -1, &s, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_bind_text(s, 1, temporary.c_str(), -1, SQLITE_TRANSIENT);
            code = sqlite3_step(s);
            if (code != SQLITE_DONE)
                code = sqlite3_errcode(db_.get());
        }
        sqlite3_finalize(s);
    }
    if (code == SQLITE_DONE)
        code = leaveWal(temporary);
    if (code == SQLITE_OK && !syncPath(temporary, O_RDONLY))
        code = SQLITE_IOERR;
    if (code == SQLITE_OK && std::rename(temporary.c_str(), path.c_str()) != 0)
        code = SQLITE_CANTOPEN;
    if (code != SQLITE_OK) {
        removeQuietly(temporary);
        return snapshotResultOf(code);
    }
    // The rename itself lasts once the folder is synced; a share that cannot sync a folder has
    // still made it.
    (void)syncPath(folder.string(), O_RDONLY | O_DIRECTORY);
    return SnapshotResult::Written;
}

}  // namespace platform::sqlite
