// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scorelog/score_log.h"

#include <algorithm>
#include <iterator>

#include <chrono>
#include <cstdint>
#include <new>
#include <thread>

#include "platform/file_dialog.h"
#include "platform/program_files.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "scorelog/log_window.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace scorelog {

int scoresUnlogged = 0;
std::vector<ScoreLogRecord> scoreLogRecords;
std::string scoreLogPath;

namespace {

using platform::Hwnd;
using platform::LParam;
using platform::LResult;
using platform::WParam;

std::tm systemLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (const std::tm* t = std::localtime(&now))
        local = *t;
    return local;
}

// Another copy holds a log's lock only for its own append: it is tried again this often, for up
// to this long.
constexpr int kLockRetryMs = 100;
constexpr int kLockWaitMs = 2000;

void sleepForLock(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A failure names the file: "Error opening %s." and its kin.
void fileMessage(int stringId, const std::string& path) {
    const std::string text = shell::formatText(resources::loadString(stringId), {path});
    shell::showMessage(stringId, text.c_str(), platform::MB_ICONEXCLAMATION);
}

// A record that did not reach the file leaves the records in memory, which the window shows: they
// stay what the file holds.
int notWritten(int stringId) {
    scoreLogRecords.pop_back();
    fileMessage(stringId, scoreLogPath);
    return 0;
}

// The records of the log open for an append, from its start to `size`: what the window shows
// once the record is in. False when they cannot be read back (the records in memory then stay).
bool readBack(platform::Hfile file, std::int64_t size, std::vector<ScoreLogRecord>& records) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (platform::seekFile(file, 0, false) != 0 ||
        platform::readFile(file, bytes.data(), bytes.size()) != bytes.size())
        return false;
    ParsedLog parsed = parseScoreLog(bytes.data(), bytes.size());
    if (parsed.status != ReadStatus::Ok)
        return false;
    records = std::move(parsed.records);
    return true;
}

bool anyNotes() {
    for (const score::ScoreCounters& topic : score::counters)
        if (topic.notes != 0)
            return true;
    return false;
}

// A new file gets the header; the log it gives is empty.
int createScoreLog(const std::string& path) {
    const platform::Hfile file = platform::createFile(path);
    if (file == 0) {
        fileMessage(resources::IDS_ERROR_CREATING, path);
        return 0;
    }
    const HeaderBytes header = newFileHeader();
    const bool written = platform::writeFile(file, header.data(), header.size()) == header.size();
    if (!platform::closeFile(file) || !written) {
        fileMessage(resources::IDS_ERROR_WRITING, path);
        return 0;
    }
    return 1;
}

void openedLog(const std::string& path, std::vector<ScoreLogRecord>&& records) {
    const bool wasOpen = shell::scoreLogWindow != 0;
    scoreLogRecords = std::move(records);
    scoreLogPath = path;
    if (!wasOpen)
        insertLogMenuItem();
    showScoreLogWindow();
}

}  // namespace

std::tm (*localNow)() = systemLocalTime;
void (*pauseForLock)(int ms) = sleepForLock;

int scoreLogCount() {
    return static_cast<int>(scoreLogRecords.size());
}

int readScoreLog(const std::string& path, std::vector<ScoreLogRecord>& records) {
    records.clear();
    if (!platform::fileExists(path)) {
        if (createScoreLog(path) == 0)
            return 0;
        records.reserve(1);
        return 1;
    }
    const platform::Hfile file = platform::openFileForReading(path);
    if (file == 0) {
        fileMessage(resources::IDS_ERROR_OPENING, path);
        return 0;
    }
    const std::int64_t size = platform::seekFile(file, 0, true);
    if (size == static_cast<std::int64_t>(kHeaderSize)) {
        platform::closeFile(file);
        return 1;
    }
    // A file too big to read is told apart from a foreign one by its header alone.
    const bool tooBig = size >= static_cast<std::int64_t>(kHeaderSize + kReadLimit);
    const std::size_t wanted = size < 0 ? 0 : tooBig ? kHeaderSize : static_cast<std::size_t>(size);
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(wanted);
    } catch (const std::bad_alloc&) {
        platform::closeFile(file);
        shell::showMessage(resources::IDS_SCORE_LOG_READ_NOMEM, nullptr,
                           platform::MB_ICONEXCLAMATION);
        return 0;
    }
    platform::seekFile(file, 0, false);
    // A file that shrank since its size was taken reads short: a read error, like a short file.
    const std::size_t got = wanted == 0 ? 0 : platform::readFile(file, bytes.data(), wanted);
    platform::closeFile(file);
    ParsedLog parsed;
    if (got < kHeaderSize) {
        parsed.status = ReadStatus::ReadError;
    } else if (tooBig) {
        parsed.status = checkHeader(bytes.data());
        if (parsed.status == ReadStatus::Ok)
            parsed.status = ReadStatus::ReadError;
    } else {
        parsed = parseScoreLog(bytes.data(), got);
        if (got < wanted && parsed.status == ReadStatus::Ok)
            parsed.status = ReadStatus::ReadError;
    }
    switch (parsed.status) {
        case ReadStatus::Ok:
            records = std::move(parsed.records);
            return 1;
        case ReadStatus::NotValid:
            fileMessage(resources::IDS_NOT_VALID_FILE, path);
            return 0;
        case ReadStatus::OtherVersion:
            fileMessage(resources::IDS_OTHER_VERSION, path);
            return 0;
        case ReadStatus::ReadError:
            break;
    }
    fileMessage(resources::IDS_ERROR_READING, path);
    return 0;
}

int openScoreLog() {
    platform::OpenFileName request;
    request.owner = shell::mainWindow;
    request.title = resources::loadString(resources::IDS_OPEN_SCORE_LOG_TITLE);
    request.filters = {{"Score Files (*.ZUS)", "*.ZUS"}, {"All Files (*.*)", "*"}};
    const std::string& extension = resources::loadString(resources::IDS_SCORE_LOG_EXT);
    request.defaultExtension = extension.empty() ? "" : extension.substr(1);
    request.flags = platform::OFN_CREATEPROMPT;
    if (!platform::getOpenFileName(request))
        return 0;
    // Named, shown and printed by its full path, as a log named on the command line is.
    const std::string path = platform::absolutePath(request.file);
    std::vector<ScoreLogRecord> records;
    if (readScoreLog(path, records) == 0)
        return 0;
    openedLog(path, std::move(records));
    return 1;
}

int openScoreLogByName(const std::string& name) {
    // A relative name is taken from the current folder once, here: the caption, the messages
    // and the printed title then name the file wherever it was opened from.
    const std::string path = platform::absolutePath(scoreLogFileName(name, platform::fileExists));
    std::vector<ScoreLogRecord> records;
    if (readScoreLog(path, records) == 0)
        return 0;
    openedLog(path, std::move(records));
    return 1;
}

int appendScoreLogRecord() {
    // The record has a place for each classic drill; the drills of files are kept in the
    // practice history only.
    int scores[drills::kClassicDrillCount] = {};
    score::ScoreCounters classic[drills::kClassicDrillCount];
    for (int t = 0; t < drills::kClassicDrillCount; ++t) {
        classic[t] = score::counters[static_cast<std::size_t>(t)];
        if (classic[t].notes != 0)
            scores[t] = score::topicScore(shell::kFirstExerciseButton + t);
    }
    try {
        scoreLogRecords.push_back(makeRecord(localNow(), classic, scores));
    } catch (const std::bad_alloc&) {
        shell::showMessage(resources::IDS_SCORE_LOG_UPDATE_NOMEM, nullptr,
                           platform::MB_ICONINFORMATION);
        return 0;
    }
    return 1;
}

int writeLastScoreLogRecord() {
    if (scoreLogRecords.empty())
        return 0;
    // The lock keeps another copy of the program from appending between our size and write.
    bool busy = false;
    platform::Hfile file = platform::openFileExclusive(scoreLogPath, &busy);
    for (int waited = 0; file == 0 && busy && waited < kLockWaitMs; waited += kLockRetryMs) {
        pauseForLock(kLockRetryMs);
        file = platform::openFileExclusive(scoreLogPath, &busy);
    }
    if (file == 0)
        return notWritten(busy ? resources::IDS_FILE_IN_USE : resources::IDS_ERROR_OPENING);
    // Whatever has the log's name now gets a record only if it is still a score log of this
    // version: a text file put in its place would be cut and get binary bytes.
    HeaderBytes head{};
    const bool headerRead = platform::seekFile(file, 0, false) == 0 &&
                            platform::readFile(file, head.data(), head.size()) == head.size();
    const ReadStatus kind = headerRead ? checkHeader(head.data()) : ReadStatus::ReadError;
    if (kind != ReadStatus::Ok && headerRead) {
        platform::closeFile(file);
        return notWritten(kind == ReadStatus::OtherVersion ? resources::IDS_OTHER_VERSION
                                                           : resources::IDS_NOT_VALID_FILE);
    }
    const std::int64_t size = platform::seekFile(file, 0, true);
    if (size > kAppendLimit) {
        platform::closeFile(file);
        scoreLogRecords.pop_back();
        shell::showMessage(resources::IDS_SCORE_LOG_TOO_BIG, nullptr, platform::MB_ICONEXCLAMATION);
        return 0;
    }
    // A file cut short by something else ends in part of a record, which readers ignore; the
    // new record takes its place so that it and every later one stay whole. A file shorter
    // than its header is no log to add to.
    const std::int64_t header = static_cast<std::int64_t>(kHeaderSize);
    const std::int64_t record = static_cast<std::int64_t>(kRecordSize);
    const std::int64_t at = size < header ? -1 : header + (size - header) / record * record;
    if (at >= 0 && at != size && !platform::truncateFile(file, at)) {
        platform::closeFile(file);
        return notWritten(resources::IDS_ERROR_WRITING);
    }
    const RecordBytes bytes = toBytes(scoreLogRecords.back());
    const bool written = at >= 0 && platform::seekFile(file, at, false) == at &&
                         platform::writeFile(file, bytes.data(), bytes.size()) == bytes.size();
    // A record written in part would shift every later one: the file goes back to its size.
    if (!written && at >= 0)
        platform::truncateFile(file, at);
    // Read back under the lock: the window then lists what the file holds, the records other
    // copies appended since it was opened among them.
    std::vector<ScoreLogRecord> inFile;
    const bool readBackDone = written && readBack(file, at + record, inFile);
    const bool closed = platform::closeFile(file);
    if (!written)
        return notWritten(resources::IDS_ERROR_WRITING);
    if (readBackDone)
        scoreLogRecords = std::move(inFile);
    if (!closed) {
        // The record was flushed into the file, so it is listed; the scores stay unlogged.
        fileMessage(resources::IDS_ERROR_WRITING, scoreLogPath);
        return 0;
    }
    scoresUnlogged = 0;
    return 1;
}

int updateScoreLog() {
    if (appendScoreLogRecord() == 0)
        return 0;
    const int written = writeLastScoreLogRecord();
    showScoreLogWindow();
    return written;
}

void updateScoreLogCommand() {
    const int go = platform::dialogBox(resources::dialogTemplate(resources::DLG_RESET_WARNING),
                                       shell::mainWindow, RESETWARNINGDLGPROC);
    if (go != 1)
        return;
    if (shell::scoreLogWindow == 0 && openScoreLog() == 0)
        return;
    // Scores whose record did not reach the file stay, and so does the command, so that the
    // next update writes them: a reset now would lose that practice for good.
    if (updateScoreLog() == 0)
        return;
    int all[drills::kClassicDrillCount];
    std::fill(std::begin(all), std::end(all), 1);
    score::resetScores(all);
}

void offerScoreLogUpdate() {
    if (!anyNotes() || scoresUnlogged != 1)
        return;
    const int yes =
        platform::dialogBox(resources::dialogTemplate(resources::DLG_SCORE_LOG_QUESTION),
                            shell::mainWindow, SCOREWARNINGDLGPROC);
    if (yes != 1)
        return;
    if (shell::scoreLogWindow == 0)
        openScoreLog();
    if (shell::scoreLogWindow != 0)
        updateScoreLog();
}

void releaseScoreLog() {
    std::vector<ScoreLogRecord>().swap(scoreLogRecords);
    scoreLogPath.clear();
}

void resetState() {
    scoresUnlogged = 0;
    releaseScoreLog();
    localNow = systemLocalTime;
    pauseForLock = sleepForLock;
}

LResult RESETWARNINGDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam lParam) {
    return shell::centredOkCancelProc(dialog, message, wParam, lParam);
}

// Only Yes, No, the close box and Escape (both No) end it.
LResult SCOREWARNINGDLGPROC(Hwnd dialog, unsigned message, WParam wParam, LParam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            return 1;
        case platform::WM_COMMAND:
            if (wParam == static_cast<WParam>(resources::IDC_LOG_YES))
                platform::endDialog(dialog, 1);
            else if (wParam == static_cast<WParam>(resources::IDC_LOG_NO))
                platform::endDialog(dialog, 0);
            return 1;
        case platform::WM_CLOSE:
            // The close box answers No: the scores stay as they are, unlogged.
            platform::endDialog(dialog, 0);
            return 1;
        default:
            return 0;
    }
}

}  // namespace scorelog
