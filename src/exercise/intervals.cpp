#include "exercise/intervals.h"

#include <cstdlib>
#include <utility>

#include "exercise/families.h"
#include "exercise/quick_box.h"
#include "exercise/session.h"
#include "exercise/toolkit.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "settings/settings_record.h"
#include "shell/shell.h"

namespace exercise {

IntervalModuleState melodicModule;
IntervalModuleState harmonicModule;

namespace {

constexpr int kMelodicTopic = 0;
constexpr int kHarmonicTopic = 1;
constexpr int kQuickButtonBase = 2100;  // a button's id minus this is its interval in semitones
constexpr int kFirstSixthButton = 2108;

const settings::SettingsRecord& record() {
    return settings::record;
}

void startIntervals(IntervalModuleState& module, int rangeSetting, int quickSetting) {
    module.intervalRange = intervalRangeFor(rangeSetting);
    if (!quickSetting)
        return;
    const platform::Hwnd box = openQuickBox(resources::DLG_QUICK_INTERVALS);
    // Within a fifth the sixths and sevenths cannot be the answer.
    if (box && rangeSetting == 0)
        for (int id = kFirstSixthButton; id <= resources::IDC_QUICK_INTERVAL_LAST; ++id)
            platform::enableWindow(platform::getDlgItem(box, id), false);
}

void buildMelodic() {
    chooseInterval(melodicModule.intervalRange);
}

void buildHarmonic() {
    chooseInterval(harmonicModule.intervalRange);
    std::int16_t* notes = question.questionNotes;
    if (notes[1] < notes[0])
        std::swap(notes[0], notes[1]);
}

int two() {
    return 2;
}
int oneSecond() {
    return kNoteDurationOneSecond;
}

const ExerciseDescription melodic = {
    kMelodicTopic,
    &melodicModule.state,
    two,
    [] { return int{record().melodicDuration}; },
    oneSecond,
    [] { return int{record().melodicReference}; },
    [] { return int{record().melodicTimedTest}; },
    [] { return int{record().melodicTestDuration}; },
    [] { startIntervals(melodicModule, record().melodicRange, record().melodicQuick); },
    buildMelodic,
    true,
};

const ExerciseDescription harmonic = {
    kHarmonicTopic,
    &harmonicModule.state,
    two,
    [] { return int{record().harmonicDuration}; },
    oneSecond,
    [] { return int{record().harmonicReference}; },
    [] { return int{record().harmonicTimedTest}; },
    [] { return int{record().harmonicTestDuration}; },
    [] { startIntervals(harmonicModule, record().harmonicRange, record().harmonicQuick); },
    buildHarmonic,
    false,
};

bool isQuickAnswer(std::int16_t message) {
    return message >= resources::IDC_QUICK_INTERVAL_FIRST &&
           message <= resources::IDC_QUICK_INTERVAL_LAST;
}

// The box names the interval class only; the direction and the octave come from the question,
// and the answer goes through the ordinary key handling.
void quickAnswer(int button, std::int16_t firstNoteRefresh) {
    shell::enableModelessWindows(0);
    const int note0 = question.questionNotes[0];
    const int note1 = question.questionNotes[1];
    int size = button - kQuickButtonBase;
    if (std::abs(note0 - note1) > 11)
        size += 12;
    if (firstUnanswered(2) == 0)
        callModule(EXM_KEY, static_cast<std::int16_t>(note0), firstNoteRefresh);
    const int answer = note1 < note0 ? note0 - size : note0 + size;
    callModule(EXM_KEY, static_cast<std::int16_t>(answer), 1);
    shell::enableModelessWindows(1);
}

}  // namespace

int intervalRangeFor(int rangeSetting) {
    switch (rangeSetting) {
        case 0:
            return 7;
        case 2:
            return 18;
        case 3:
            return 24;
        default:
            return 12;
    }
}

void melodicIntervalModule(std::int16_t message, std::int16_t param, std::int16_t refresh) {
    if (isQuickAnswer(message))
        quickAnswer(message, 1);
    else
        sequentialHandle(melodic, message, param, refresh);
}

void harmonicIntervalModule(std::int16_t message, std::int16_t param, std::int16_t refresh) {
    if (isQuickAnswer(message))
        quickAnswer(message, 0);
    else
        simultaneousHandle(harmonic, message, param, refresh);
}

}  // namespace exercise
