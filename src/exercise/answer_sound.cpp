// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/answer_sound.h"

#include <algorithm>
#include <utility>

#include "drills/drill_table.h"

#include "exercise/feedback.h"
#include "exercise/item_drill.h"
#include "exercise/keyboard.h"
#include "exercise/piano.h"
#include "exercise/session.h"
#include "exercise/staff_pane.h"
#include "midi/midi_messages.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/practice_options.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace exercise {

namespace {

// Sounds a learner's answer as a chain of timed steps and supplies the names answers are told by.
// soundAnswer stores the steps and startStep sounds the first; each tick of ANSWER_TIMER then
// comes back through answerSoundTimer to startStep until none are left. Everything in progress
// sits in the single `answer`, so a new sound replaces the one before it. compareAnswer joins two
// answers into one such sound, then either waits on a box or leaves the names in `compared` for
// takeComparedNames.
struct AnswerSound {
    SoundSteps steps;
    std::size_t next = 0;
    std::vector<int> sounding;  // keys
    int hundredths = 0;
    bool timerSet = false;
};
AnswerSound answer;
ComparedNames compared;

// Works from the keys noted as sounding, not from the steps: soundAnswer has already replaced the
// steps when startStep silences the old sound.
void silence() {
    for (int key : answer.sounding)
        midi::noteOff(key + kMidiNoteOffset);
    answer.sounding.clear();
}

void killAnswerTimer() {
    if (answer.timerSet && shell::pianoWindow != 0)
        platform::killTimer(shell::pianoWindow, ANSWER_TIMER);
    answer.timerSet = false;
}

void startStep() {
    silence();
    // `next` is the step about to sound, so two steps take three calls: the third has silenced the
    // second step above and only clears up here.
    if (answer.next >= answer.steps.size()) {
        killAnswerTimer();
        answer.steps.clear();
        answer.next = 0;
        return;
    }
    for (int key : answer.steps[answer.next]) {
        midi::noteOn(key + kMidiNoteOffset);
        answer.sounding.push_back(key);
    }
    ++answer.next;
    // Without a timer the sound would never end: it ends now instead.
    answer.timerSet = shell::pianoWindow != 0 &&
                      platform::setTimer(shell::pianoWindow, ANSWER_TIMER,
                                         static_cast<unsigned>(answer.hundredths) * 10u) != 0;
    if (!answer.timerSet) {
        silence();
        answer.steps.clear();
        answer.next = 0;
    }
}

}  // namespace

int runningTopic() {
    if (host.currentModule == nullptr)
        return -1;
    // The classic drills are known by their module, which is compared first; host.drill is read
    // when none of them matches.
    for (int topic = 0; topic < drills::kClassicDrillCount; ++topic)
        if (topicModule(topic) == host.currentModule)
            return topic;
    return host.drill;
}

bool playingAnswers() {
    const int topic = runningTopic();
    if (topic >= 0 && !drills::isClassic(topic))
        return fileDrillPlaysAnswers();
    // The test on `topic` must stay first: without a session it is -1, which cannot index
    // playAnswer.
    return topic >= 0 && settings::practiceOptions.playAnswer[topic] != 0;
}

int answerStepHundredths(int noteDuration) {
    // In hundredths of a second: 250 is cut to 100, a timer of 1000 ms, and 10 is raised to 30, or
    // 300 ms.
    return std::clamp(noteDuration, 30, 100);
}

void soundAnswer(const SoundSteps& steps, int hundredths) {
    killAnswerTimer();
    answer.steps = steps;
    answer.next = 0;
    answer.hundredths = hundredths;
    startStep();
}

void answerSoundTimer() {
    // A window timer repeats until killed, so each step ends the old one and startStep sets its
    // own.
    killAnswerTimer();
    startStep();
}

void stopAnswerSound() {
    killAnswerTimer();
    silence();
    answer.steps.clear();
    answer.next = 0;
}

// Sends no note-off and kills no timer; stopAnswerSound is the call for a sound still in progress.
void resetAnswerSound() {
    answer = AnswerSound{};
}

int runningNoteDuration() {
    const settings::SettingsRecord& r = settings::record;
    switch (runningTopic()) {
        case 0:
            return r.melodicDuration;
        case 1:
            return r.harmonicDuration;
        case 2:
            return r.melodyDuration;
        case 3:
            return r.chords3Duration;
        case 4:
            return r.chords4Duration;
        case -1:
            return kNoteDurationOneSecond;
        default:
            return fileDrillNoteDuration();
    }
}

void compareAnswer(const SoundSteps& chosen, const SoundSteps& asked, int hundredths,
                   const std::string& chosenName, const std::string& askedName) {
    SoundSteps both = chosen;
    both.insert(both.end(), asked.begin(), asked.end());
    // Started before the box opens, so that it is heard while the box is up.
    soundAnswer(both, hundredths);
    if (feedbackInWindow()) {
        compared = {chosenName, askedName};
        return;
    }
    const std::string text = shell::formatText(
        resources::loadString(resources::IDS_ANSWERED_AND_ASKED), {chosenName, askedName});
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONINFORMATION | platform::MB_OK);
    stopAnswerSound();
}

ComparedNames takeComparedNames() {
    ComparedNames names = std::move(compared);
    // A moved-from string has no promised content, so fresh names are assigned: a second call
    // gives two empty ones.
    compared = ComparedNames{};
    return names;
}

std::string noteName(int key, bool solfege) {
    // Key 1 is F.
    static const char* const kLetters[12] = {"F", "F#", "G",  "G#", "A",  "A#",
                                             "B", "C",  "C#", "D",  "D#", "E"};
    static const char* const kSolfege[12] = {"Fa", "Fa#", "Sol", "Sol#", "La",  "La#",
                                             "Si", "Do",  "Do#", "Ré",   "Ré#", "Mi"};
    if (key < 1 || key > kKeyCount)
        return {};
    // Key 1 gives 0 (F), key 8 gives 7 (C), and key 25 comes round to 0 again.
    const int pitch = (key - 1) % 12;
    return solfege ? kSolfege[pitch] : kLetters[pitch];
}

std::string spokenNoteName(int key) {
    // Spelled as the staff writes it, so that the box and the staff agree: G♭ in D♭ major.
    if (key < 1 || key > kKeyCount)
        return {};
    return spelledKeyName(key, showNoteNames == kSolfegeNames);
}

std::string intervalName(int semitones) {
    if (semitones < 0 || semitones > settings::kLargestIntervalSize)
        return {};
    // The names' string ids must run on in order of size: 9 semitones reads the first id plus 9.
    return resources::loadString(resources::IDS_INTERVAL_NAME_FIRST + semitones);
}

}  // namespace exercise
