// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/intervals.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "exercise/answer_sound.h"
#include "exercise/families.h"
#include "exercise/feedback.h"
#include "exercise/missed_queue.h"
#include "exercise/piano.h"
#include "exercise/quick_box.h"
#include "exercise/review_session.h"
#include "exercise/session.h"
#include "exercise/toolkit.h"
#include "history/recorder.h"
#include "platform/practice_history.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/drill_templates.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/practice_options.h"
#include "settings/settings_record.h"
#include "shell/shell.h"

namespace exercise {

// Runs the melodic and the harmonic interval drill: the first plays its two notes in turn on the
// sequential state machine, the second plays them together on the simultaneous one. Starting a
// drill fixes its range and loads the weak items from the practice history, and each new question
// is drawn from those items or, failing that, at random from the chosen sizes. A quick answer is
// turned into piano keys and sent back through the module, so it is scored like played notes. The
// two drills keep separate module states but share the question record.
IntervalModuleState melodicModule;
IntervalModuleState harmonicModule;

namespace {

constexpr int kMelodicTopic = 0;
constexpr int kHarmonicTopic = 1;
constexpr int kQuickButtonBase = 2100;  // a button's id minus this is its interval in semitones

const settings::SettingsRecord& record() {
    return settings::record;
}

// The topic is used directly as an index, so only the two interval topics may be passed.
settings::IntervalSizes chosenSizes(int topic) {
    return settings::practiceOptions.intervalSizes[topic];
}

// How far back the history is read: far enough to tell when an item was last asked.
constexpr std::int64_t kHistoryLookBackDays = 60;

void readWeakItems(IntervalModuleState& module, int topic) {
    module.weakItems.clear();
    if (settings::practiceOptions.weakItems[topic] == 0 || !history::recording() || reviewRunning())
        return;
    const std::int64_t now = history::wallClock();
    std::vector<platform::AnswerRow> rows;
    // Without the history the drill asks as it always does.
    if (!platform::historyRead(rows, now - kHistoryLookBackDays * kDaySeconds))
        return;
    module.weakItems = intervalItemsFromHistory(
        rows, topic, askableSizes(module.intervalRange, chosenSizes(topic)),
        topic == kMelodicTopic ? settings::practiceOptions.melodicDirection
                               : settings::kBothDirections,
        now);
}

// The classic box answers what the drills always asked; other choices (the octave, the unison,
// a compound interval on its own) get a button for each interval chosen.
void openSizesBox(int topic, settings::IntervalSizes askable) {
    static platform::DialogTemplate boxes[2];
    std::vector<int> sizes;
    for (int size = 0; size <= settings::kLargestIntervalSize; ++size)
        if ((askable & settings::intervalBit(size)) != 0)
            sizes.push_back(size);
    boxes[topic] = resources::quickSizesTemplate(sizes);
    (void)openQuickBoxFrom(boxes[topic]);
}

void startIntervals(IntervalModuleState& module, int topic, int rangeSetting, int quickSetting) {
    module.intervalRange = intervalRangeFor(rangeSetting);
    module.sizeButtons = false;
    readWeakItems(module, topic);
    if (!quickSetting)
        return;
    const settings::IntervalSizes askable = askableSizes(module.intervalRange, chosenSizes(topic));
    if (chosenSizes(topic) != settings::kDefaultIntervalSizes) {
        module.sizeButtons = true;
        openSizesBox(topic, askable);
        return;
    }
    const platform::Hwnd box = openQuickBox(resources::DLG_QUICK_INTERVALS);
    if (!box)
        return;
    // A button that names no size the drill can ask cannot be the answer (within a fifth, the
    // sixths and sevenths).
    for (int id = resources::IDC_QUICK_INTERVAL_FIRST; id <= resources::IDC_QUICK_INTERVAL_LAST;
         ++id) {
        const int size = id - kQuickButtonBase;
        const bool named =
            (askable & (settings::intervalBit(size) | settings::intervalBit(size + 12))) != 0;
        if (!named)
            platform::enableWindow(platform::getDlgItem(box, id), false);
    }
}

// The size of an interval item ("+7", "-3"); -1 for a text that names none.
int itemSize(const std::string& item) {
    if (item.size() < 2 || item.size() > 3 || (item[0] != '+' && item[0] != '-'))
        return -1;
    int size = 0;
    for (std::size_t i = 1; i < item.size(); ++i) {
        if (item[i] < '0' || item[i] > '9')
            return -1;
        size = size * 10 + (item[i] - '0');
    }
    return size <= settings::kLargestIntervalSize ? size : -1;
}

// An interval a mistake or a review brings back ("+7" up, "-3" down; a harmonic "+N" either
// way); false when none is due.
bool askDueInterval(int topic) {
    const std::string due = dueItem(topic);
    const int size = itemSize(due);
    if (size < 0)
        return false;
    const int direction = topic == kHarmonicTopic ? 0 : (due[0] == '-' ? -1 : 1);
    return chooseWeightedInterval({{size, direction, kStrongWeight}});
}

void buildMelodic() {
    if (askDueInterval(kMelodicTopic))
        return;
    if (!melodicModule.weakItems.empty() && chooseWeightedInterval(melodicModule.weakItems))
        return;
    chooseInterval(melodicModule.intervalRange, chosenSizes(kMelodicTopic),
                   settings::practiceOptions.melodicDirection);
}

void buildHarmonic() {
    if (!askDueInterval(kHarmonicTopic) &&
        (harmonicModule.weakItems.empty() || !chooseWeightedInterval(harmonicModule.weakItems)))
        chooseInterval(harmonicModule.intervalRange, chosenSizes(kHarmonicTopic));
    std::int16_t* notes = question.questionNotes;
    if (notes[1] < notes[0])
        std::swap(notes[0], notes[1]);
}

// Interval names, or the notes' names when the first note itself was the answer to come.
void compareMelodic(int key, int expected) {
    const int n0 = question.questionNotes[0];
    const int n1 = question.questionNotes[1];
    const int step = answerStepHundredths(record().melodicDuration);
    // An index other than 0 is treated as the second note. With 40 and 44 asked and 45 pressed,
    // the user hears 40, 45 against 40, 44 and sees the names for 5 and 4 semitones.
    if (expected == 0) {
        compareAnswer({{key}}, {{n0}}, step, spokenNoteName(key), spokenNoteName(n0));
        return;
    }
    compareAnswer({{n0}, {key}}, {{n0}, {n1}}, step, intervalName(std::abs(key - n0)),
                  intervalName(std::abs(n1 - n0)));
}

// The expected index is ignored, as the notes may come in either order; the key is measured from
// the lower note. Both keys stand in one inner list and so sound together, where the melodic
// comparison uses a list for each note.
void compareHarmonic(int key, int) {
    const int n0 = question.questionNotes[0];
    const int n1 = question.questionNotes[1];
    compareAnswer({{n0, key}}, {{n0, n1}}, answerStepHundredths(record().harmonicDuration),
                  intervalName(std::abs(key - n0)), intervalName(std::abs(n1 - n0)));
}

std::string askedInterval() {
    return intervalName(std::abs(question.questionNotes[1] - question.questionNotes[0]));
}

int two() {
    return 2;
}
int oneSecond() {
    return kNoteDurationOneSecond;
}

const DrillDescription melodic = {
    kMelodicTopic,
    &melodicModule.state,
    two,
    [] { return int{record().melodicDuration}; },
    oneSecond,
    [] { return int{record().melodicReference}; },
    [] { return int{record().melodicTimedTest}; },
    [] { return int{record().melodicTestDuration}; },
    [] {
        startIntervals(melodicModule, kMelodicTopic, record().melodicRange, record().melodicQuick);
    },
    buildMelodic,
    true,
    compareMelodic,
    nullptr,
    nullptr,
    askedInterval,
};

const DrillDescription harmonic = {
    kHarmonicTopic,
    &harmonicModule.state,
    two,
    [] { return int{record().harmonicDuration}; },
    oneSecond,
    [] { return int{record().harmonicReference}; },
    [] { return int{record().harmonicTimedTest}; },
    [] { return int{record().harmonicTestDuration}; },
    [] {
        startIntervals(harmonicModule, kHarmonicTopic, record().harmonicRange,
                       record().harmonicQuick);
    },
    buildHarmonic,
    false,
    compareHarmonic,
    nullptr,
    nullptr,
    askedInterval,
};

bool isQuickAnswer(std::int16_t message) {
    return message >= resources::IDC_QUICK_SIZE_FIRST && message <= resources::IDC_QUICK_SIZE_LAST;
}

// The box names the interval class only; the direction and the octave come from the question,
// and the answer goes through the ordinary key handling.
void quickAnswer(int button, std::int16_t firstNoteRefresh, bool melodic) {
    // The answer after a wrong one told in the window goes on, and no further.
    if (settleWrong())
        return;
    shell::enableModelessWindows(0);
    const int note0 = question.questionNotes[0];
    const int note1 = question.questionNotes[1];
    const bool sizeButtons = (melodic ? melodicModule : harmonicModule).sizeButtons;
    const int size =
        quickAnswerSize(button - kQuickButtonBase, std::abs(note0 - note1), sizeButtons);
    const int answer = note1 < note0 ? note0 - size : note0 + size;
    // "Play My Answer": the interval the button names, from the question's first note.
    if (playingAnswers() && answer >= 1 && answer <= kKeyCount) {
        const int step = answerStepHundredths(runningNoteDuration());
        if (melodic)
            soundAnswer({{note0}, {answer}}, step);
        else
            soundAnswer({{note0, answer}}, step);
    }
    if (firstUnanswered(2) == 0)
        callModule(EXM_KEY, static_cast<std::int16_t>(note0), firstNoteRefresh);
    callModule(EXM_KEY, static_cast<std::int16_t>(answer), 1);
    shell::enableModelessWindows(1);
}

}  // namespace

bool intervalsChosenFor(int topic) {
    if (topic != kMelodicTopic && topic != kHarmonicTopic)
        return true;
    const int range =
        intervalRangeFor(topic == kMelodicTopic ? record().melodicRange : record().harmonicRange);
    if (askableSizes(range, chosenSizes(topic)) != 0)
        return true;
    const std::string text = shell::formatText(
        resources::loadString(resources::IDS_NO_INTERVAL_CHOSEN), {drills::drillName(topic)});
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONEXCLAMATION | platform::MB_OK);
    return false;
}

bool intervalItemAskable(int topic, const std::string& item) {
    const int size = itemSize(item);
    if (size < 0 || (topic != kMelodicTopic && topic != kHarmonicTopic))
        return false;
    const int range =
        intervalRangeFor(topic == kMelodicTopic ? record().melodicRange : record().harmonicRange);
    if ((askableSizes(range, chosenSizes(topic)) & settings::intervalBit(size)) == 0)
        return false;
    if (topic == kHarmonicTopic || size == 0)
        return item[0] == '+';
    const int direction = settings::practiceOptions.melodicDirection;
    return item[0] == '+' ? direction != settings::kDescending : direction != settings::kAscending;
}

int quickAnswerSize(int buttonSize, int asked, bool compoundButtons) {
    constexpr int kOctave = 12;
    if (!compoundButtons && buttonSize < kOctave && asked > kOctave)
        return buttonSize + kOctave;
    return buttonSize;
}

int intervalRangeFor(int rangeSetting) {
    return settings::intervalRangeForSetting(rangeSetting);
}

// The score window is refreshed after the first note of a quick answer as well, because that note
// is an answer of its own here.
void melodicIntervalModule(std::int16_t message, std::int16_t param, std::int16_t refresh) {
    if (isQuickAnswer(message))
        quickAnswer(message, 1, true);
    else
        sequentialHandle(melodic, message, param, refresh);
}

// The first key of a quick answer is sent with refresh 0, so a pair that is right refreshes the
// score window once, after the second key.
void harmonicIntervalModule(std::int16_t message, std::int16_t param, std::int16_t refresh) {
    if (isQuickAnswer(message))
        quickAnswer(message, 0, false);
    else
        simultaneousHandle(harmonic, message, param, refresh);
}

}  // namespace exercise
