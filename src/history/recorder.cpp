// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/recorder.h"

#include <ctime>

#include "drills/drill_table.h"
#include "history/class_folder.h"
#include "history/daily_goal.h"
#include "history/items.h"
#include "history/progress_window.h"
#include "platform/practice_history.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "shell/shell.h"

namespace history {

// Follows one question at a time, from being asked to being settled, and turns it into a row of
// the practice history. Asking fills the pending record and notes the score counters; the answers
// mark it; completion, the next question or the session's end settles it, and the row gets the
// differences of the counters. The daily goal and the questionSettled listener hear of answered
// questions even when no store is open. Opening, closing and the messages about a store that
// cannot be used are handled here as well.
std::int64_t systemWallClock() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t (*wallClock)() = systemWallClock;
// May be null, in which case nobody is told. It gets the topic, the item asked and whether the
// first try was right.
void (*questionSettled)(int, const std::string&, bool) = nullptr;

namespace {

constexpr const char* kSection = "History";
constexpr const char* kKeepKey = "Keep";

struct Pending {
    bool active = false;
    bool answered = false;
    int topic = 0;
    std::int16_t notes[9] = {};
    int noteCount = 0;
    // The counters as they stood when the question was asked; finishPending subtracts them.
    score::ScoreCounters before;
    std::uint32_t askedAt = 0;
    platform::AnswerRow row;
};

Pending pending;
// While held, a completion is only noted in completionDue, and releaseCompletion carries it out.
bool completionHeld = false;
bool completionDue = false;
// Shared by every reason for not keeping the history, so the user sees one such box until
// resetState.
bool told = false;
bool writeFailureTold = false;
// The start time of the running session, which marks its rows as belonging together; 0 outside a
// session.
std::int64_t session = 0;

const std::string& defaultsFile() {
    return resources::loadString(resources::IDS_DEFAULTS_FILE);
}

// What a counter gained: from 12 to 15 is 3. A counter that was set back meanwhile gives 0 and not
// a negative count.
int delta(std::int16_t after, std::int16_t before) {
    const int d = static_cast<int>(after) - static_cast<int>(before);
    return d < 0 ? 0 : d;
}

// A question that had an answer is kept; one never answered (a session ended while it played)
// is not a question the learner answered.
void finishPending() {
    if (!pending.active)
        return;
    // Cleared first, so that a question is settled once, even if something called below comes back
    // here.
    pending.active = false;
    if (pending.answered) {
        goalAnswered(pending.row);
        if (questionSettled)
            questionSettled(pending.topic, pending.row.asked, pending.row.firstTryRight);
    }
    // Only the row needs a store; the goal and the listener have been served above.
    if (!pending.answered || !platform::historyIsOpen())
        return;
    const score::ScoreCounters& after = score::counters[static_cast<std::size_t>(pending.topic)];
    platform::AnswerRow& r = pending.row;
    r.keys = delta(after.notes, pending.before.notes);
    r.hits = delta(after.hits, pending.before.hits);
    r.retries = delta(after.retry, pending.before.retry);
    r.repeats = delta(after.repeat, pending.before.repeat);
    platform::historyAppend(r);
}

void commitAndCheck() {
    platform::historyCommit();
    // A failed write is reported here after the commit, once, however many later commits fail too.
    if (platform::historyWriteFailed() && !writeFailureTold) {
        writeFailureTold = true;
        tellCannotKeep(shell::formatText(resources::loadString(resources::IDS_HISTORY_WRITE_FAILED),
                                         {historyPath()}));
    }
}

}  // namespace

void resetState() {
    pending = Pending{};
    completionHeld = false;
    completionDue = false;
    told = false;
    writeFailureTold = false;
    session = 0;
    resetProgressState();
    resetClassFolderState();
    resetGoalState();
}

std::string historyPath() {
    return platform::xdgBaseDir("XDG_DATA_HOME", ".local/share") + "/zultra/history.sqlite";
}

bool keepSetting() {
    // Without an entry the default of 1 applies: the history is kept.
    return platform::getPrivateProfileInt(kSection, kKeepKey, 1, defaultsFile()) != 0;
}

bool writeKeepSetting(bool keep) {
    return platform::writePrivateProfileString(kSection, kKeepKey, keep ? "1" : "0",
                                               defaultsFile());
}

void tellCannotKeep(const std::string& reason) {
    if (told)
        return;
    told = true;
    const std::string text =
        shell::formatText(resources::loadString(resources::IDS_HISTORY_CANNOT_KEEP), {reason});
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONEXCLAMATION | platform::MB_OK);
}

void openHistory() {
    if (platform::historyIsOpen() || !keepSetting())
        return;
    const std::string path = historyPath();
    const platform::HistoryOpenResult result = platform::historyOpen(path);
    // NoStore is no error to report; the program goes on without a history.
    if (result == platform::HistoryOpenResult::Opened ||
        result == platform::HistoryOpenResult::NoStore)
        return;
    // The reason strings must follow the order of the enum from CannotCreate on: that result takes
    // the first string, the next result the second.
    const int reason = resources::IDS_HISTORY_REASON_FIRST + static_cast<int>(result) -
                       static_cast<int>(platform::HistoryOpenResult::CannotCreate);
    tellCannotKeep(shell::formatText(resources::loadString(reason), {path}));
}

void closeHistory() {
    // The windows are closed while the store is still open.
    for (platform::Hwnd window : {progress.window, progress.compareWindow})
        if (window != 0 && platform::isWindow(window))
            platform::sendMessage(window, platform::WM_CLOSE);
    // Must come before historyClose: with the store closed, finishPending would drop the last row.
    finishPending();
    platform::historyCommit();
    platform::historyClose();
}

bool recording() {
    return platform::historyIsOpen();
}

void sessionStarted() {
    session = wallClock();
}

void questionAsked(int topic, const std::int16_t* notes, int count) {
    // A new question settles the one before it, even when the new one is refused below.
    finishPending();
    // Followed with or without a store: what is settled is told (questionSettled).
    if (count < 1 || count > 9 || topic < 0 || topic >= static_cast<int>(score::counters.size()))
        return;
    pending.active = true;
    pending.answered = false;
    pending.topic = topic;
    pending.noteCount = count;
    for (int i = 0; i < count; ++i)
        pending.notes[i] = notes[i];
    // Taken now, so that the differences cover this question alone.
    pending.before = score::counters[static_cast<std::size_t>(topic)];
    pending.askedAt = platform::getCurrentTime();
    platform::AnswerRow& r = pending.row;
    r = platform::AnswerRow{};
    r.time = wallClock();
    // A drill of a file is stored by its id alone: its index lasts one run, and -1 is what an
    // older program passes over in its statistics.
    r.drill = drills::isClassic(topic) ? topic : -1;
    r.drillId = drills::drillAt(topic).id;
    r.asked = drills::isClassic(topic) ? askedItem(topic, notes, count) : std::string();
    r.notes = notesText(notes, count);
    // A question outside a session gets its own time as the session.
    r.session = session != 0 ? session : r.time;
}

void itemQuestionAsked(int drill, const std::int16_t* notes, int count, const std::string& item) {
    questionAsked(drill, notes, count);
    // questionAsked may have refused the question, leaving nothing to name. The item replaces what
    // it stored as asked.
    if (pending.active && pending.topic == drill)
        pending.row.asked = item;
}

namespace {

void firstAnswer(const std::string& answered, bool right) {
    // The first answer fixes the reaction time and the answer kept. A later wrong one only takes
    // away firstTryRight, so a right key followed by a wrong one does not count as right at first
    // try.
    if (!pending.answered) {
        pending.answered = true;
        pending.row.reactionMs = static_cast<int>(platform::getCurrentTime() - pending.askedAt);
        pending.row.answered = right ? pending.row.asked : answered;
        pending.row.firstTryRight = right;
    } else if (!right) {
        pending.row.firstTryRight = false;
    }
}

}  // namespace

void keyAnswered(int topic, int key, int expected, bool right) {
    if (!pending.active || pending.topic != topic)
        return;
    if (!drills::isClassic(topic)) {
        // A key names no item of a drill file: the row keeps the key played.
        firstAnswer(right ? std::string() : "key " + std::to_string(key), right);
        return;
    }
    // A right key needs no name here, since firstAnswer stores the asked item for it. A wrong one
    // is turned into the item it stands for.
    firstAnswer(right ? std::string()
                      : keyAnswerItem(topic, pending.notes, pending.noteCount, key, expected),
                right);
}

void quickAnswered(int topic, const std::string& item, bool right) {
    if (!pending.active || pending.topic != topic)
        return;
    firstAnswer(item, right);
}

void questionComplete(int topic) {
    if (!pending.active || pending.topic != topic)
        return;
    if (completionHeld) {
        completionDue = true;
        return;
    }
    finishPending();
    commitAndCheck();
}

void holdCompletion() {
    completionHeld = true;
    // A completion left over from an earlier hold must not be carried out by the next release.
    completionDue = false;
}

void releaseCompletion() {
    // Lifted before questionComplete is called, which would otherwise only note the completion
    // again.
    completionHeld = false;
    if (!completionDue)
        return;
    completionDue = false;
    questionComplete(pending.topic);
}

void sessionEnded(int topic) {
    if (pending.active && pending.topic == topic)
        finishPending();
    // A pending question of another topic is dropped without a row.
    pending.active = false;
    commitAndCheck();
    session = 0;
    // Comes after the commit, so the session's rows have been handed to the store by then.
    publishAfterSession();
}

}  // namespace history
