// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Progress and Compare windows' figures: what the store sums for the chosen drill, the
// score logs' series and the learners' files.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <set>

#include "history/items.h"
#include "history/progress_parts.h"
#include "history/progress_window.h"
#include "history/recorder.h"
#include "platform/file_dialog.h"
#include "platform/practice_history.h"
#include "platform/program_files.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "scorelog/log_file.h"
#include "shell/shell.h"

namespace history {

namespace parts {

// Fills the shared `progress` state that the painting code draws from. reloadProgress settles the
// drill and then reads its figures from the store for the chosen range. addScoreLogSeries and
// addLearner bring in files from outside; they change the state only after the file has been read,
// and then ask an open window to repaint. A failed store query counts as no data, while a file
// that addScoreLogSeries or addLearner cannot read is reported in a message box.
std::int64_t nowTime() {
    return wallClock();
}

// The clock is read once, so the offset and the day belong to the same moment.
std::int64_t today() {
    LocalOffsets offsets;
    const std::int64_t now = nowTime();
    return dayOf(now, offsets.at(now));
}

// One text holds both the range names, which drawChart takes by range index, and the dialog titles
// that chooseFile takes at 4 and 6, so its parts cannot be reordered freely.
std::string buttonsPart(int index) {
    return stringPart(resources::IDS_HISTORY_BUTTONS, index);
}

void tell(int stringId, const std::string& path) {
    const std::string text = shell::formatText(resources::loadString(stringId), {path});
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONEXCLAMATION | platform::MB_OK);
}

platform::DrillRows chosenRows() {
    if (progress.drill >= 0)
        return drillRows(progress.drill);
    return {progress.drillId, -1};
}

void readDrillList() {
    std::vector<platform::DrillAnswers> stored;
    if (!platform::historyDrills(stored))
        stored.clear();
    progress.drills = drillChoices(stored);
    const bool kept =
        std::any_of(progress.drills.begin(), progress.drills.end(), [](const DrillChoice& c) {
            // Drills of this run are matched by index, the others by id, since those all share the
            // index -1.
            return c.drill >= 0 ? c.drill == progress.drill : c.id == progress.drillId;
        });
    // The selection falls back to the first drill when it has left the list. With an empty list it
    // stays as it was, so a failed read does not lose it.
    if (!kept && !progress.drills.empty()) {
        progress.drill = progress.drills.front().drill;
        progress.drillId = progress.drills.front().id;
    }
}

void readView() {
    const platform::DrillRows rows = chosenRows();
    std::vector<platform::PeriodFigures> periods;
    if (!platform::historyPeriods(rows, kPeriodSeconds, periods))
        periods.clear();
    LocalOffsets offsets;
    // The lowest possible start asks for the whole history, because rangeFirstDay is given all the
    // points and the chart applies the range itself when painting.
    progress.points = dayPointsOf(periods, std::numeric_limits<std::int64_t>::min(), offsets);
    const std::int64_t firstDay =
        rangeFirstDay(progress.points, today(), kRangeDays[progress.range]);
    const std::int64_t now = nowTime();
    // Range 0 means no limit. Otherwise the first day begins at local midnight, so the offset is
    // taken off to get clock time: with an offset of 3600 the query starts an hour before firstDay
    // * kDaySeconds.
    const std::int64_t since = kRangeDays[progress.range] == 0
                                   ? std::numeric_limits<std::int64_t>::min()
                                   : firstDay * kDaySeconds - offsets.at(now);
    std::vector<platform::ItemFigures> figures;
    if (!platform::historyItems(rows, since, figures))
        figures.clear();
    progress.items = itemStatsOf(figures);
    // The new list may be shorter than the old one, so the scroll position starts over.
    progress.firstItem = 0;
    progress.pace = PaceSummary{};
    std::vector<platform::AnswerRow> answers;
    // The order of the tests matters: drillAt must not get a negative index, and the single
    // answers are read only for a drill of the Read engine.
    if (progress.drill >= 0 && drills::drillAt(progress.drill).engine == drills::Engine::Read &&
        platform::historyRead(answers, since))
        progress.pace = paceSummary(sessionPaces(answers, rows));
}

std::string chooseFile(platform::Hwnd owner, bool withHistories) {
    platform::OpenFileName request;
    request.owner = owner;
    request.title = withHistories ? buttonsPart(6) : buttonsPart(4);
    if (withHistories)
        request.filters.push_back({stringPart(resources::IDS_HISTORY_EXPORT, 4), "*.sqlite"});
    request.filters.push_back({stringPart(resources::IDS_HISTORY_EXPORT, 5), "*.ZUS"});
    request.flags = platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY;
    if (!platform::getOpenFileName(request))
        return "";
    return platform::absolutePath(request.file);
}

}  // namespace parts

namespace {

using parts::tell;

// Only what follows the last dot counts, in any mix of case: "ann.zus" is a score log,
// "ann.zus.sqlite" is not.
bool hasScoreLogExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && shell::sameIgnoringCase(path.substr(dot + 1), "ZUS");
}

// The score log's bytes; false after telling why they cannot be read.
bool readScoreLogFile(const std::string& path, std::vector<scorelog::ScoreLogRecord>& records) {
    std::vector<std::uint8_t> bytes;
    // A name may lead to a pipe or a device: only a regular file is read, and no more of it
    // than a log can hold.
    if (!platform::readFileStart(path, scorelog::kHeaderSize + scorelog::kReadLimit, bytes)) {
        tell(resources::IDS_ERROR_OPENING, path);
        return false;
    }
    const scorelog::ParsedLog parsed = scorelog::parseScoreLog(bytes.data(), bytes.size());
    if (parsed.status != scorelog::ReadStatus::Ok) {
        // NotValid has its own message and the other failures share one. `records` is left
        // untouched in both cases.
        tell(parsed.status == scorelog::ReadStatus::NotValid ? resources::IDS_NOT_VALID_FILE
                                                             : resources::IDS_ERROR_READING,
             path);
        return false;
    }
    records = parsed.records;
    return true;
}

// "/class/ann/history.sqlite" gives "ann", and "/class/ben.ZUS" gives "ben". A name that starts
// with its only dot, such as ".ann", stays whole.
std::string learnerName(const std::string& path) {
    std::string name = path;
    const std::size_t slash = name.rfind('/');
    std::string folder;
    if (slash != std::string::npos) {
        const std::string parent = name.substr(0, slash);
        const std::size_t before = parent.rfind('/');
        folder = before == std::string::npos ? parent : parent.substr(before + 1);
        name = name.substr(slash + 1);
    }
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name = name.substr(0, dot);
    // A class shares one folder per learner, each holding the usual file name.
    if (name == "history" && !folder.empty())
        return folder;
    return name;
}

}  // namespace

// The sets list a drill once however many rows name it, and they give the order: known drills by
// index, then the rest by id.
std::vector<DrillChoice> drillChoices(const std::vector<platform::DrillAnswers>& stored) {
    std::set<int> known;           // by drill index
    std::set<std::string> others;  // by id: drills this run does not have
    for (const platform::DrillAnswers& d : stored) {
        platform::AnswerRow r;
        r.drill = d.drill;
        r.drillId = d.id;
        const int drill = drillOfRow(r);
        if (drill >= 0)
            known.insert(drill);
        else if (!d.id.empty())
            others.insert(d.id);
        // Rows with neither a drill nor an id stay in the file, and in no list.
    }
    std::vector<DrillChoice> choices;
    for (int drill : known)
        choices.push_back({drill, drills::drillAt(drill).id});
    for (const std::string& id : others)
        choices.push_back({-1, id});
    return choices;
}

// The drill has to be settled first, because readView queries the store for it.
void reloadProgress() {
    parts::readDrillList();
    parts::readView();
}

// The score log series and the learners stay: they came from files, and reloadProgress would not
// bring them back.
void releaseProgressView() {
    // Swapped with empty ones, so that their memory goes back and not merely their sizes.
    std::vector<DrillChoice>().swap(progress.drills);
    std::vector<DayPoint>().swap(progress.points);
    std::vector<ItemStat>().swap(progress.items);
    progress.firstItem = 0;
    platform::historyReleaseMemory();
}

// Replaces the series shown before, which stays if the new file cannot be read. Each point is the
// mean of one day's scores in one drill.
bool addScoreLogSeries(const std::string& path) {
    std::vector<scorelog::ScoreLogRecord> records;
    if (!readScoreLogFile(path, records))
        return false;
    struct Sum {
        int total = 0;
        int count = 0;
    };
    constexpr int kClassic = drills::kClassicDrillCount;
    // A map keeps the days in order, as the line drawn through the points needs.
    std::map<std::int64_t, Sum> days[kClassic];
    for (const scorelog::ScoreLogRecord& r : records) {
        std::int64_t day = 0;
        if (!scoreLogDay(scorelog::dateTimeText(r), day))
            continue;
        for (int t = 0; t < kClassic; ++t)
            if (r.topics[t].present == 1) {
                days[t][day].total += r.topics[t].score;
                ++days[t][day].count;
            }
    }
    progress.scoreLog.assign(kClassic, {});
    // A day enters the map only together with a score, so count is never 0 here. The division
    // drops the fraction: 70 and 75 give 145 / 2 = 72.
    for (int t = 0; t < kClassic; ++t)
        for (const auto& [day, sum] : days[t])
            progress.scoreLog[t].push_back({day, sum.total / sum.count});
    progress.scoreLogName = learnerName(path);
    if (platform::isWindow(progress.window))
        platform::invalidateWindow(progress.window);
    return true;
}

// Returns 0 or the string id of the reason, and shows nothing itself. After a failure `rows` is
// empty, whatever part had been read.
int readLearnerFile(const std::string& path, std::vector<platform::AnswerRow>& rows) {
    rows.clear();
    // SQLite opens whatever it is given; a pipe would hold the program for ever.
    if (platform::checkRegularFile(path, std::numeric_limits<std::uint64_t>::max()) !=
        platform::FileCheck::Ok)
        return resources::IDS_ERROR_OPENING;
    const platform::HistoryOpenResult result = platform::historyReadFile(path, rows);
    if (result == platform::HistoryOpenResult::Opened)
        return 0;
    rows.clear();
    // The reasons are strings in the order of the enum from CannotCreate on, which itself gives
    // the first. A result added in between shifts the strings of those after it.
    return result == platform::HistoryOpenResult::NoStore
               ? resources::IDS_ERROR_OPENING
               : resources::IDS_HISTORY_REASON_FIRST + static_cast<int>(result) -
                     static_cast<int>(platform::HistoryOpenResult::CannotCreate);
}

void addLearnerRows(const std::string& name, const std::vector<platform::AnswerRow>& rows) {
    ProgressState::Learner learner;
    learner.name = name;
    learner.summary = summarise(rows, parts::nowTime());
    progress.learners.push_back(learner);
    if (platform::isWindow(progress.compareWindow))
        platform::invalidateWindow(progress.compareWindow);
}

bool addLearner(const std::string& path) {
    ProgressState::Learner learner;
    learner.name = learnerName(path);
    const std::int64_t now = parts::nowTime();
    // The extension chooses the reader. The learner joins the list only at the end, so a file that
    // fails leaves no empty row.
    if (hasScoreLogExtension(path)) {
        std::vector<scorelog::ScoreLogRecord> records;
        if (!readScoreLogFile(path, records))
            return false;
        learner.scoreLogOnly = true;
        LocalOffsets offsets;
        // Seven days with today among them: on day 20000 the week starts at 19994.
        const std::int64_t weekStart = dayOf(now, offsets.at(now)) - 6;
        for (const scorelog::ScoreLogRecord& r : records) {
            std::int64_t day = 0;
            if (!scoreLogDay(scorelog::dateTimeText(r), day) || day < weekStart)
                continue;
            // Later records overwrite earlier ones, so the last score in the file within the week
            // stands.
            for (int t = 0; t < drills::kClassicDrillCount; ++t)
                if (r.topics[t].present == 1)
                    learner.lastScore[t] = r.topics[t].score;
        }
    } else {
        std::vector<platform::AnswerRow> rows;
        const int reason = readLearnerFile(path, rows);
        if (reason != 0) {
            tell(reason, path);
            return false;
        }
        learner.summary = summarise(rows, now);
    }
    progress.learners.push_back(learner);
    if (platform::isWindow(progress.compareWindow))
        platform::invalidateWindow(progress.compareWindow);
    return true;
}

}  // namespace history
