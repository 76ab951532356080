// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/review_session.h"

#include <algorithm>
#include <map>
#include <utility>

#include "drills/drill_table.h"
#include "exercise/chords.h"
#include "exercise/intervals.h"
#include "exercise/item_drill.h"
#include "exercise/missed_queue.h"
#include "exercise/session.h"
#include "history/recorder.h"
#include "midi/instruments.h"
#include "platform/practice_history.h"
#include "platform/system.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "score/score_window.h"
#include "settings/drill_options.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace exercise {

namespace {

struct Review {
    std::vector<history::ReviewItem> plan;
    int place = -1;                 // the item now asked, an index into `plan`
    ModuleHandler inner = nullptr;  // the module of its drill
    bool asked = false;             // its question has been built
    long settledBefore = 0;         // settledQuestions() when it was built
    bool done = false;              // every item asked: the end is the review's own
    int questions = 0;              // items asked so far
};
Review review;

void tellBox(const std::string& text) {
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONINFORMATION | platform::MB_OK);
}

// The drill of plan[place] takes over; false when it cannot run now (a drill file's items
// chosen away since the plan was made).
bool enter(int place) {
    const int drill = review.plan[static_cast<std::size_t>(place)].drill;
    ModuleHandler module = topicModule(drill);
    if (!module || (!drills::isClassic(drill) && !prepareFileDrill(drill)))
        return false;
    review.inner = module;
    host.drill = drill;
    // Each drill's counters take the time of its own part.
    host.sessionStart = platform::getCurrentTime();
    midi::atDrillStart(drill);
    score::showDrillRow(drill);
    module(EXM_START, 0, 0);
    return true;
}

void leave() {
    if (!review.inner)
        return;
    review.inner(EXM_END, 0, 1);
    review.inner = nullptr;
    // A drill that varied its instrument gives the chosen one back before the next starts.
    midi::afterDrill();
}

// The next question: the plan's next item, in its drill, or the end of the review.
void next() {
    const bool over = !review.asked || settledQuestions() > review.settledBefore;
    if (!over) {
        // A replay of the question now asked.
        if (review.inner)
            review.inner(EXM_NEXT, 0, 0);
        return;
    }
    const int from = review.asked ? review.place + 1 : review.place;
    const int count = static_cast<int>(review.plan.size());
    int place = from;
    for (; place < count; ++place) {
        if (review.inner && review.plan[static_cast<std::size_t>(place)].drill == host.drill)
            break;
        leave();
        if (enter(place))
            break;
    }
    if (place >= count) {
        review.done = true;
        platform::postMessage(shell::pianoWindow, EXM_END);
        return;
    }
    review.place = place;
    const history::ReviewItem& item = review.plan[static_cast<std::size_t>(place)];
    forceNextItem(item.drill, item.item);
    review.asked = true;
    ++review.questions;
    review.settledBefore = settledQuestions();
    review.inner(EXM_NEXT, 0, 0);
}

}  // namespace

namespace {

// `chosen`: the items the drill file's options choose, read once a drill by the caller.
bool canAsk(int drill, const std::string& item, const std::vector<std::string>& chosen) {
    if (drill < 0 || drill >= drills::drillCount())
        return false;
    const drills::Drill& d = drills::drillAt(drill);
    if (d.engine == drills::Engine::Melody)
        return false;
    if (drills::isClassic(drill))
        return drill == drills::kMelodicIntervals || drill == drills::kHarmonicIntervals
                   ? intervalItemAskable(drill, item)
                   : chordItemAskable(drill, item);
    if (!d.file)
        return false;
    for (const drills::DrillItem& i : d.file->items)
        if (i.key == item)
            return askable(i) && std::find(chosen.begin(), chosen.end(), item) != chosen.end();
    return false;
}

std::vector<std::string> chosenItems(int drill) {
    if (drill < 0 || drill >= drills::drillCount() || drills::isClassic(drill))
        return {};
    return settings::readFileDrillOptions(drill).items;
}

}  // namespace

bool reviewCanAsk(int drill, const std::string& item) {
    return canAsk(drill, item, chosenItems(drill));
}

std::vector<history::ReviewItem> planReview(const std::vector<platform::AnswerRow>& rows,
                                            std::int64_t now) {
    std::vector<history::ReviewStat> stats = history::reviewStats(rows, now);
    // Each drill's options are read once, not once an item.
    std::map<int, std::vector<std::string>> chosen;
    std::vector<history::ReviewStat> askable;
    for (history::ReviewStat& s : stats) {
        auto at = chosen.find(s.drill);
        if (at == chosen.end())
            at = chosen.emplace(s.drill, chosenItems(s.drill)).first;
        if (canAsk(s.drill, s.item, at->second))
            askable.push_back(std::move(s));
    }
    return history::chooseReview(std::move(askable),
                                 history::reviewQuestions(history::secondsPerQuestion(rows)));
}

void startReview() {
    if (host.currentModule)
        return;
    if (!history::recording()) {
        tellBox(resources::loadString(resources::IDS_REVIEW_NO_HISTORY));
        return;
    }
    const std::int64_t now = history::wallClock();
    std::vector<platform::AnswerRow> rows;
    if (!platform::historyRead(rows, now - history::kReviewLookBackDays * kDaySeconds))
        rows.clear();
    std::vector<history::ReviewItem> plan = planReview(rows, now);
    if (plan.empty()) {
        tellBox(resources::loadString(resources::IDS_REVIEW_NOTHING));
        return;
    }
    resetReview();
    review.plan = std::move(plan);
    review.place = 0;
    score::sizeCounters();
    beginSession(reviewModule);
    host.drill = review.plan[0].drill;
}

void reviewModule(std::int16_t message, std::int16_t param, std::int16_t refresh) {
    switch (message) {
        case EXM_START:
            // The first drill that can run takes over at the first question.
            review.inner = nullptr;
            review.asked = false;
            return;
        case EXM_NEXT:
            next();
            return;
        case EXM_END: {
            leave();
            const bool done = review.done;
            const int asked = review.questions;
            resetReview();
            if (done)
                tellBox(shell::formatText(resources::loadString(resources::IDS_REVIEW_DONE),
                                          {std::to_string(asked)}));
            return;
        }
        default:
            if (review.inner)
                review.inner(message, param, refresh);
            return;
    }
}

bool reviewRunning() {
    return host.currentModule == reviewModule;
}

const std::vector<history::ReviewItem>& reviewPlan() {
    return review.plan;
}

int reviewPlace() {
    return review.place;
}

void resetReview() {
    review = Review{};
}

}  // namespace exercise
