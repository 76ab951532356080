// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Bring My Mistakes Back": an item missed in a session is asked again a few questions later,
// sooner than chance would bring it, until the learner gets it right twice.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace exercise {

// The questions between a miss and the item's next asking, one step after another; past the
// last step the last gap repeats.
constexpr int kMissedGaps[] = {2, 5, 12};
// Right first answers in a row, after the last miss, that take an item out of the queue.
constexpr int kRightToLeave = 2;

// The queue of one session, by item name (the practice history's notation of the drill).
// A plain object: what the drill asks and how it was answered go in, the item due comes out.
class MissedQueue {
  public:
    // The question of `item` is over: `firstTryRight` as the history keeps it. Any asking of a
    // queued item counts, whether the queue or chance chose it; each moves it one gap on, a
    // miss sets its right answers back to none.
    void answered(const std::string& item, bool firstTryRight);
    // The item to ask next: of those whose gap has passed, the one waiting longest; "" for none.
    std::string due() const;
    bool holds(const std::string& item) const;
    std::size_t size() const { return entries_.size(); }
    void clear();

  private:
    struct Entry {
        std::string item;
        int step = 0;       // the gap it waits now, an index into kMissedGaps
        int right = 0;      // right first answers since its last miss
        long dueAfter = 0;  // due once this many questions are over
        long queuedAt = 0;  // when it was last put in line: the older goes first
    };
    std::vector<Entry> entries_;
    long questions_ = 0;  // questions over in the session
};

// ---- the running session's queue ----

// Whether the drill's session brings mistakes back: its own option, unless a session override
// is set (a course lesson turns it on whatever the drill's option says).
bool mistakesBackFor(int drill);
// Set before starting a drill, for its next session only: 1 on, 0 off, -1 the drill's option.
// The session's start takes it, so that an ordinary start afterwards follows the option again.
void setMistakesBackOverride(int drill, int on);
// At a session's start: an empty queue, on or off for that drill.
void startMissedQueue(int drill);
// Whether the running session brings its mistakes back.
bool missedQueueOn();
// The item that the running session's next question is to ask, if any: the one a review
// engine forces, else the due item of the queue when it is on; "" when chance chooses.
std::string dueItem(int drill);
// A review engine's item for the drill's next question ("" none); taken by the next dueItem.
void forceNextItem(int drill, const std::string& item);
// What the practice history's recorder tells of each question over.
void questionSettled(int drill, const std::string& item, bool firstTryRight);
// Questions settled since the program started: a review engine tells a new question from a
// replay by it.
long settledQuestions();
// Back to what a fresh process starts with.
void resetMissedQueue();

}  // namespace exercise
