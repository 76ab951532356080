// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice history functions, forwarded to the installed store.
#include "platform/practice_history.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace platform {
namespace {
// Passes history calls to one installed store through a single shared pointer, and works out
// figures from plain answer rows. With no store installed, calls do nothing or answer NoStore or
// false, so callers need no check of their own. The backend's periods, items, drills and
// firstTries defined here fetch rows through its read and hand them to the free functions ending
// in "Of", which keep no state. Those that work on one drill share isDrillRow as the test of which
// rows belong to it.
PracticeHistoryBackend*& installed() {
    static PracticeHistoryBackend* backend = nullptr;
    return backend;
}
}  // namespace

// Only the pointer changes: the former store is neither closed nor deleted here, and the new one
// must outlive its use. Null brings back the no-store answers.
void installPracticeHistoryBackend(PracticeHistoryBackend* backend) {
    installed() = backend;
}

HistoryOpenResult historyOpen(const std::string& path) {
    return installed() ? installed()->open(path) : HistoryOpenResult::NoStore;
}

bool historyIsOpen() {
    return installed() && installed()->isOpen();
}

// With no store the row is dropped without a sign to the caller.
void historyAppend(const AnswerRow& row) {
    if (installed())
        installed()->append(row);
}

void historyCommit() {
    if (installed())
        installed()->commit();
}

// False also when no store is installed, so it does not prove that anything was kept.
bool historyWriteFailed() {
    return installed() && installed()->writeFailed();
}

// Cleared before the store is asked, so that without a store the caller is not left with rows of
// an earlier read.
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

// A row with an id is matched by id alone, even if its number equals drill.classic. The number
// decides only for rows without an id, and a negative classic matches none of those.
bool isDrillRow(const AnswerRow& row, const DrillRows& drill) {
    if (!row.drillId.empty())
        return row.drillId == drill.id;
    return drill.classic >= 0 && row.drill == drill.classic;
}

namespace {

// Rounded down, for any time and any positive length (no negation, no overflow).
std::int64_t periodOf(std::int64_t time, std::int64_t length) {
    // Division truncates toward zero, so a negative remainder needs one step down: time -1 with
    // length 60 gives q 0 and remainder -1, hence period -1, not the period of time 1. Time -60
    // has remainder 0 and stays at -1.
    const std::int64_t q = time / length;
    return time % length < 0 ? q - 1 : q;
}

}  // namespace

std::vector<PeriodFigures> periodFiguresOf(const std::vector<AnswerRow>& rows,
                                           const DrillRows& drill, std::int64_t periodSeconds) {
    std::map<std::int64_t, PeriodFigures> periods;
    // Guards the division in periodOf; a length of zero or less gives an empty list.
    if (periodSeconds <= 0)
        return {};
    for (const AnswerRow& r : rows) {
        if (!isDrillRow(r, drill))
            continue;
        const std::int64_t period = periodOf(r.time, periodSeconds);
        // The entry is made at a period's first answer, so periods without answers are absent from
        // the result, and the map's order makes it ascend.
        PeriodFigures& f = periods[period];
        f.period = period;
        ++f.answers;
        f.firstRight += r.firstTryRight ? 1 : 0;
        f.keys += r.keys;
        f.hits += r.hits;
        f.retries += r.retries;
        f.repeats += r.repeats;
    }
    std::vector<PeriodFigures> out;
    out.reserve(periods.size());
    for (const auto& [period, f] : periods)
        out.push_back(f);
    return out;
}

std::vector<ItemFigures> itemFiguresOf(const std::vector<AnswerRow>& rows, const DrillRows& drill,
                                       std::int64_t since) {
    // Keyed by item, wrong flag and answer given. Right answers leave the text empty and so share
    // one group: "A" right twice and once answered "B" gives {A, true, "", 2}, then {A, false,
    // "B", 1}.
    std::map<std::tuple<std::string, bool, std::string>, int> groups;
    for (const AnswerRow& r : rows)
        if (r.time >= since && isDrillRow(r, drill))
            // Right before wrong in the order: `true` first.
            ++groups[{r.asked, !r.firstTryRight, r.firstTryRight ? std::string() : r.answered}];
    std::vector<ItemFigures> out;
    out.reserve(groups.size());
    for (const auto& [key, count] : groups)
        out.push_back({std::get<0>(key), !std::get<1>(key), std::get<2>(key), count});
    return out;
}

std::vector<DrillAnswers> drillAnswersOf(const std::vector<AnswerRow>& rows) {
    std::set<std::pair<std::string, int>> drills;
    // The number of a row with an id is replaced by -1, so rows ("x", 3) and ("x", 5) count as one
    // drill ("x", -1).
    for (const AnswerRow& r : rows)
        drills.insert({r.drillId, r.drillId.empty() ? r.drill : -1});
    std::vector<DrillAnswers> out;
    for (const auto& [id, drill] : drills)
        out.push_back({id, drill});
    return out;
}

bool PracticeHistoryBackend::periods(const DrillRows& drill, std::int64_t periodSeconds,
                                     std::vector<PeriodFigures>& out) {
    std::vector<AnswerRow> rows;
    // The lowest time asks for the whole history. On a failed read `out` keeps what it held.
    if (!read(rows, std::numeric_limits<std::int64_t>::min()))
        return false;
    out = periodFiguresOf(rows, drill, periodSeconds);
    return true;
}

bool PracticeHistoryBackend::items(const DrillRows& drill, std::int64_t since,
                                   std::vector<ItemFigures>& out) {
    std::vector<AnswerRow> rows;
    if (!read(rows, since))
        return false;
    // `since` is applied again here, so the limit holds even if read hands back older rows.
    out = itemFiguresOf(rows, drill, since);
    return true;
}

bool PracticeHistoryBackend::drills(std::vector<DrillAnswers>& out) {
    std::vector<AnswerRow> rows;
    if (!read(rows, std::numeric_limits<std::int64_t>::min()))
        return false;
    out = drillAnswersOf(rows);
    return true;
}

// The same answer historySnapshot gives with no store installed, so a caller cannot tell the two
// cases apart.
SnapshotResult PracticeHistoryBackend::snapshot(const std::string&) {
    return SnapshotResult::NoStore;
}

SnapshotResult historySnapshot(const std::string& path) {
    return installed() ? installed()->snapshot(path) : SnapshotResult::NoStore;
}

bool PracticeHistoryBackend::firstTries(const DrillRows& drill, std::vector<FirstTry>& out) {
    std::vector<AnswerRow> rows;
    if (!read(rows, std::numeric_limits<std::int64_t>::min()))
        return false;
    out = firstTriesOf(rows, drill);
    return true;
}

std::vector<FirstTry> firstTriesOf(const std::vector<AnswerRow>& rows, const DrillRows& drill) {
    std::vector<FirstTry> out;
    for (const AnswerRow& r : rows)
        if (isDrillRow(r, drill))
            out.push_back({r.time, r.firstTryRight});
    // The rows of one time keep the order they came in.
    std::stable_sort(out.begin(), out.end(),
                     [](const FirstTry& a, const FirstTry& b) { return a.time < b.time; });
    return out;
}

bool historyFirstTries(const DrillRows& drill, std::vector<FirstTry>& out) {
    out.clear();
    return installed() && installed()->firstTries(drill, out);
}

bool historyPeriods(const DrillRows& drill, std::int64_t periodSeconds,
                    std::vector<PeriodFigures>& out) {
    out.clear();
    // A length of zero or less fails here, while the backend's own periods would report success
    // with an empty list.
    return installed() && periodSeconds > 0 && installed()->periods(drill, periodSeconds, out);
}

bool historyItems(const DrillRows& drill, std::int64_t since, std::vector<ItemFigures>& out) {
    out.clear();
    return installed() && installed()->items(drill, since, out);
}

void historyReleaseMemory() {
    if (installed())
        installed()->releaseMemory();
}

bool historyDrills(std::vector<DrillAnswers>& out) {
    out.clear();
    return installed() && installed()->drills(out);
}

}  // namespace platform
