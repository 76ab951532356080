// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice history functions, forwarded to the installed store.
#include "platform/practice_history.h"

namespace platform {
namespace {
// Forwards the practice history calls to one installed store, held as a process-wide pointer that
// starts null. Without a store, opening or reading a file answers NoStore, the yes-or-no calls
// answer false, and append, commit and close do nothing.
PracticeHistoryBackend*& installed() {
    static PracticeHistoryBackend* backend = nullptr;
    return backend;
}
}  // namespace

// The store is not owned here; replacing it neither commits nor closes the previous one.
void installPracticeHistoryBackend(PracticeHistoryBackend* backend) {
    installed() = backend;
}

HistoryOpenResult historyOpen(const std::string& path) {
    return installed() ? installed()->open(path) : HistoryOpenResult::NoStore;
}

bool historyIsOpen() {
    return installed() && installed()->isOpen();
}

void historyAppend(const AnswerRow& row) {
    if (installed())
        installed()->append(row);
}

void historyCommit() {
    if (installed())
        installed()->commit();
}

bool historyWriteFailed() {
    return installed() && installed()->writeFailed();
}

// Rows are emptied first, so a call without a store leaves no rows from an earlier read.
bool historyRead(std::vector<AnswerRow>& rows, std::int64_t since) {
    rows.clear();
    return installed() && installed()->read(rows, since);
}

bool historyDeleteAll() {
    return installed() && installed()->deleteAll();
}

void historyClose() {
    if (installed())
        installed()->close();
}

HistoryOpenResult historyReadFile(const std::string& path, std::vector<AnswerRow>& rows) {
    rows.clear();
    return installed() ? installed()->readFile(path, rows) : HistoryOpenResult::NoStore;
}

}  // namespace platform
