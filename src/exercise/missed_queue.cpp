// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/missed_queue.h"

#include <algorithm>
#include <iterator>

#include "drills/drill_table.h"
#include "exercise/feedback.h"
#include "settings/drill_options.h"
#include "settings/practice_options.h"

namespace exercise {

namespace {

// Brings missed items back by counting questions, not time. Each settled question is passed to the
// queue, which notes the count at which a missed item falls due; dueItem then gives the next
// question a forced item or else the one due. The session's start has to come first, as it empties
// the queue and takes the override.
constexpr int kLastStep = static_cast<int>(std::size(kMissedGaps)) - 1;

}  // namespace

void MissedQueue::answered(const std::string& item, bool firstTryRight) {
    ++questions_;
    const auto at = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.item == item; });
    if (at == entries_.end()) {
        // An item right at once never enters. One missed in question 4 is due after 6, so it can
        // come as question 7 with two others between.
        if (!firstTryRight)
            entries_.push_back({item, 0, 0, questions_ + kMissedGaps[0], questions_});
        return;
    }
    if (firstTryRight) {
        if (++at->right >= kRightToLeave) {
            entries_.erase(at);
            return;
        }
    } else {
        at->right = 0;
    }
    // A miss moves on a gap too. If question 7 asks the item again without taking it out, it is
    // next due after 12.
    at->step = std::min(at->step + 1, kLastStep);
    at->dueAfter = questions_ + kMissedGaps[at->step];
    at->queuedAt = questions_;
}

// Only looks: the item stays queued until answered() is told of it, so asking twice gives the same
// one.
std::string MissedQueue::due() const {
    const Entry* best = nullptr;
    for (const Entry& e : entries_) {
        if (e.dueAfter > questions_)
            continue;
        if (!best || e.dueAfter < best->dueAfter ||
            (e.dueAfter == best->dueAfter && e.queuedAt < best->queuedAt))
            best = &e;
    }
    return best ? best->item : std::string();
}

bool MissedQueue::holds(const std::string& item) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.item == item; });
}

void MissedQueue::clear() {
    entries_.clear();
    questions_ = 0;
}

namespace {

struct Running {
    MissedQueue queue;
    int drill = -1;
    bool on = false;
    int overrideDrill = -1;
    int overrideOn = -1;
    int forcedDrill = -1;
    std::string forced;
    long settled = 0;
};
Running running;

bool optionOf(int drill) {
    if (drill < 0 || drill >= drills::drillCount())
        return false;
    if (drills::isClassic(drill))
        return settings::practiceOptions.mistakesBack[drill] != 0;
    return settings::readFileDrillOptions(drill).mistakesBack;
}

}  // namespace

bool mistakesBackFor(int drill) {
    if (running.overrideDrill == drill && running.overrideOn >= 0)
        return running.overrideOn != 0;
    return optionOf(drill);
}

void setMistakesBackOverride(int drill, int on) {
    running.overrideDrill = drill;
    running.overrideOn = on;
}

bool missedQueueOn() {
    return running.on;
}

void startMissedQueue(int drill) {
    running.queue.clear();
    running.drill = drill;
    // Must be read before the override is cleared below, or the override would never count.
    running.on = mistakesBackFor(drill);
    running.overrideDrill = -1;
    running.overrideOn = -1;
}

std::string dueItem(int drill) {
    // A forced item goes before the queue and is given even when the queue is off. The swap
    // empties it, so it is asked once.
    if (running.forcedDrill == drill && !running.forced.empty()) {
        std::string item;
        item.swap(running.forced);
        running.forcedDrill = -1;
        return item;
    }
    if (!running.on || running.drill != drill)
        return {};
    return running.queue.due();
}

void forceNextItem(int drill, const std::string& item) {
    running.forcedDrill = drill;
    running.forced = item;
}

void questionSettled(int drill, const std::string& item, bool firstTryRight) {
    // Counted for every question, also when the queue is off or the item has no name.
    ++running.settled;
    refreshFeedbackLine();
    if (running.on && running.drill == drill && !item.empty())
        running.queue.answered(item, firstTryRight);
}

long settledQuestions() {
    return running.settled;
}

void resetMissedQueue() {
    running = Running{};
}

}  // namespace exercise
