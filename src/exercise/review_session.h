// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Today's review: a session of about five minutes that asks, in turn, items of every drill the
// learner has practised, those the practice history finds weak or not asked for a while.
//
// It runs as one session of its own module, which hands each message to the module of the item
// now asked. Before each new question the review tells that drill which item to ask
// (forceNextItem); when the next item is of another drill, the drill now running ends its part
// (its quick box, its counters' time, its history session) and the next one starts. Each drill
// keeps its own state, score and history rows, so that a review answer counts as an answer of
// its drill. The plan is made once, when the command is chosen, before the first question.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "history/review_choice.h"

namespace exercise {

// Whether the review can ask the drill's item today: a drill whose questions are items, the
// item one its settings choose.
bool reviewCanAsk(int drill, const std::string& item);
// The plan of a review from the rows of the history as stored, at `now`.
std::vector<history::ReviewItem> planReview(const std::vector<platform::AnswerRow>& rows,
                                            std::int64_t now);

// The menu's command: reads the history, plans, and starts the session; tells the learner when
// the history is not kept or nothing needs review.
void startReview();
// The module of a running review.
void reviewModule(std::int16_t message, std::int16_t param, std::int16_t refresh);
// A review runs: its drills start between two questions, so they read no history of their own
// (the review chose every item already).
bool reviewRunning();
// The plan of the running review and the place of the item now asked (tests and the window).
const std::vector<history::ReviewItem>& reviewPlan();
int reviewPlace();
void resetReview();

}  // namespace exercise
