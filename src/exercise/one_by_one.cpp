// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/one_by_one.h"

#include <string>

#include "drills/key_question.h"
#include "drills/voicing.h"
#include "exercise/answer_sound.h"
#include "exercise/families.h"
#include "exercise/feedback.h"
#include "exercise/item_drill.h"
#include "exercise/piano.h"
#include "exercise/quick_box.h"
#include "exercise/session.h"
#include "exercise/toolkit.h"
#include "exercise/weak_items.h"
#include "history/recorder.h"
#include "midi/midi_messages.h"
#include "platform/translation.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/drill_templates.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "scorelog/score_log.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace exercise {

namespace {

// What is asked: the items in turn, the steps that sound (the cadence's chords first when the
// drill has one, which answer nothing), how far it has sounded and what was answered.
struct InTurn {
    std::vector<int> asked;               // indices into the file's items
    std::vector<std::vector<int>> steps;  // MIDI notes of each step
    std::size_t lead = 0;                 // the cadence's steps before the first asked
    int sounded = -1;                     // the step sounding or last sounded
    bool paused = false;                  // the pause between the cadence and the first asked
    bool over = false;                    // every step has sounded
    std::vector<int> given;               // the items answered; -1 for a degree not offered
    std::vector<std::string> givenKeys;   // their keys as the history keeps them
    std::vector<int> sounding;            // MIDI notes held down
    int drone = -1;
};
InTurn turn;
bool boxDue = false;  // the quick box, until the first question sounds

const drills::DrillFile& file() {
    return *itemDrill.file;
}

bool chords() {
    return !file().numerals.empty();
}

drills::Mode mode() {
    return file().keyMinor ? drills::Mode::Minor : drills::Mode::Major;
}

score::ScoreCounters& counters() {
    return score::counters[static_cast<std::size_t>(itemDrill.drill)];
}

const drills::DrillItem& item(int index) {
    return file().items[static_cast<std::size_t>(index)];
}

void setTimer(int hundredths) {
    platform::sendMessage(shell::pianoWindow, EXM_SET_TIMER,
                          static_cast<platform::WParam>(
                              static_cast<std::uint16_t>(questionTimerHundredths(hundredths))));
}

void silence() {
    for (int note : turn.sounding)
        midi::noteOff(note);
    turn.sounding.clear();
}

void holdDrone(bool wanted) {
    if (turn.drone >= 0 && !wanted) {
        midi::noteOff(turn.drone);
        turn.drone = -1;
    }
    if (wanted && turn.drone < 0 && itemDrill.options.drone) {
        turn.drone = drills::droneNote(itemDrill.tonic);
        midi::noteOn(turn.drone);
    }
}

void soundStep(std::size_t index) {
    silence();
    for (int note : turn.steps[index]) {
        midi::noteOn(note);
        turn.sounding.push_back(note);
    }
}

int cadenceStep() {
    return melodicNoteHundredths(itemDrill.options.cadenceTempo);
}

// How long a step sounds: the cadence's and the chords' at the tempo, the last chord and each
// note as long as the file says.
int stepLength(std::size_t index) {
    if (index < turn.lead)
        return cadenceStep();
    if (!chords() || index + 1 == turn.steps.size())
        return file().chordLength;
    return cadenceStep();
}

int degreeOf(int index) {
    return item(index).notes.front();
}

// What an item sounds as an answer, in keys: a chord's four voices, or a degree's note.
std::vector<int> answerKeys(int index) {
    std::vector<int> keys;
    if (index < 0)
        return keys;
    if (!chords())
        return {drills::questionNote(itemDrill.tonic, degreeOf(index)) - kMidiNoteOffset};
    const drills::KeyChord chord =
        drills::chordOfNumeral(file().numerals[static_cast<std::size_t>(index)], mode());
    const std::vector<drills::Voicing> voiced = drills::voiceProgression({chord}, itemDrill.tonic);
    if (!voiced.empty())
        for (int note : voiced.front())
            keys.push_back(note - kMidiNoteOffset);
    return keys;
}

// A degree's name and its note as the key spells it.
std::string nameWithNote(const std::string& name, int semitones) {
    const drills::Key key = drills::commonKey(itemDrill.tonic, mode());
    return name + " " +
           drills::noteNameInKey(drills::spellInKey((itemDrill.tonic + semitones) % 12, key), key);
}

// "I–IV–V–I", or degrees with their notes as the key spells them: "3 (mi) F♯ – 5 (sol) A".
std::string namesOf(const std::vector<int>& items, const std::vector<std::string>& keys) {
    std::string names;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!names.empty())
            names += chords() ? "\xE2\x80\x93" : " \xE2\x80\x93 ";  // an en dash
        const int index = items[i];
        if (chords()) {
            names += index >= 0 ? itemLabel(item(index)) : std::string("?");
            continue;
        }
        names += index >= 0 ? nameWithNote(itemLabel(item(index)), degreeOf(index))
                            : nameWithNote(keys.at(i), drills::semitonesOfDegree(keys.at(i)));
    }
    return names;
}

int tonicPlace() {
    if (!chords())
        return -1;
    for (std::size_t p = 0; p < itemDrill.items.size(); ++p) {
        const std::string& n = file().numerals[static_cast<std::size_t>(itemDrill.items[p])];
        if (n == "I" || n == "i")
            return static_cast<int>(p);
    }
    return -1;
}

int drawPlace(const std::vector<int>& offered) {
    if (itemDrill.weights.empty())
        return offered[static_cast<std::size_t>(nextRandom()) % offered.size()];
    std::vector<int> weights;
    for (int p : offered)
        weights.push_back(itemDrill.weights[static_cast<std::size_t>(p)]);
    const int pick = weightedPick(weights);
    return offered[static_cast<std::size_t>(pick < 0 ? 0 : pick)];
}

void build() {
    clearQuestion();
    if (itemDrill.options.keyEachQuestion)
        itemDrill.tonic = drawnKeyTonic();
    const int length = chords() ? file().progressionLength : itemDrill.options.degreesInRow;
    const std::vector<int> places = progressionPlaces(
        length, static_cast<int>(itemDrill.items.size()), tonicPlace(), drawPlace);
    turn.asked.clear();
    turn.steps.clear();
    turn.lead = 0;
    for (int p : places)
        turn.asked.push_back(itemDrill.items[static_cast<std::size_t>(p)]);
    if (chords()) {
        std::vector<drills::KeyChord> progression;
        for (int index : turn.asked)
            progression.push_back(
                drills::chordOfNumeral(file().numerals[static_cast<std::size_t>(index)], mode()));
        for (const drills::Voicing& v : drills::voiceProgression(progression, itemDrill.tonic))
            turn.steps.emplace_back(v.begin(), v.end());
        if (turn.steps.size() != turn.asked.size())
            turn.steps.clear();
    } else {
        for (const drills::Voicing& v : drills::cadenceVoicings(itemDrill.tonic, mode()))
            turn.steps.emplace_back(v.begin(), v.end());
        turn.lead = turn.steps.size();
        for (int index : turn.asked)
            turn.steps.push_back({drills::questionNote(itemDrill.tonic, degreeOf(index))});
    }
    turn.given.clear();
    turn.givenKeys.clear();
    itemDrill.asked = turn.asked.empty() ? -1 : turn.asked.front();
    itemDrill.root = drills::questionTonic(itemDrill.tonic) - kMidiNoteOffset;
}

void openBox() {
    std::vector<std::string> labels;
    const std::string& language = platform::translationLanguage();
    for (int index : itemDrill.items) {
        const std::string& quick = item(index).quick.in(language);
        labels.push_back(quick.empty() ? item(index).label.in(language) : quick);
    }
    static platform::DialogTemplate box;
    box = resources::quickItemsTemplate(labels);
    openQuickBoxFrom(box);
}

void onNext() {
    if (itemDrill.state != STATE_REPLAY) {
        build();
        newQuestionTold();
    }
    stopAnswerSound();
    silence();
    if (turn.steps.empty() || turn.asked.empty()) {
        // A voicing the ranges cannot hold: nothing to ask, the next question comes.
        itemDrill.state = STATE_PAUSE;
        setTimer(kNoteDurationOneSecond);
        return;
    }
    turn.sounded = 0;
    turn.paused = false;
    turn.over = false;
    holdDrone(true);
    soundStep(0);
    itemDrill.state = STATE_PLAYING;
    setTimer(stepLength(0));
    if (boxDue) {
        boxDue = false;
        openBox();
    }
}

void nextQuestion() {
    silence();
    holdDrone(false);
    itemDrill.state = STATE_READY;
    platform::sendMessage(shell::pianoWindow, EXM_NEXT);
}

void replay() {
    silence();
    itemDrill.state = STATE_REPLAY;
    platform::sendMessage(shell::pianoWindow, EXM_NEXT);
    refreshScore(itemDrill.drill);
}

bool complete() {
    return turn.given.size() == turn.asked.size();
}

bool allRight() {
    for (std::size_t i = 0; i < turn.asked.size(); ++i)
        if (i >= turn.given.size() || turn.given[i] != turn.asked[i])
            return false;
    return true;
}

// Everything named and sounded: the pause before the next question; a row of degrees named
// right walks from its last note to the tonic first.
void pauseWhenOver() {
    if (!complete() || !turn.over)
        return;
    holdDrone(false);
    itemDrill.state = STATE_PAUSE;
    int pause = kNoteDurationOneSecond;
    if (!chords() && file().keyResolves && allRight()) {
        SoundSteps walk;
        const int last = turn.steps.back().front();
        for (int note : drills::resolutionNotes(itemDrill.tonic, last, mode()))
            walk.push_back({note - kMidiNoteOffset});
        const int step = answerStepHundredths(file().chordLength);
        soundAnswer(walk, step);
        pause = static_cast<int>(walk.size()) * step + kNoteDurationOneSecond / 2;
    }
    setTimer(pause);
}

void onTimer() {
    if (itemDrill.state == STATE_PAUSE) {
        nextQuestion();
        return;
    }
    if (itemDrill.state == STATE_WRONG || turn.over)
        return;
    const auto next = static_cast<std::size_t>(turn.sounded + 1);
    // The cadence ends; the pause before the first note asked, in silence.
    if (next == turn.lead && !turn.paused && itemDrill.options.cadencePause > 0) {
        silence();
        turn.paused = true;
        setTimer(itemDrill.options.cadencePause);
        return;
    }
    if (next < turn.steps.size()) {
        soundStep(next);
        turn.sounded = static_cast<int>(next);
        setTimer(stepLength(next));
        return;
    }
    silence();
    turn.over = true;
    itemDrill.state = STATE_WAITING;
    pauseWhenOver();
}

// Named with a chord or degree wrong: what was answered and what was asked are told (and heard
// with "Play My Answer", after the cadence in the key); the learner may try again.
void tellWrongInTurn() {
    silence();
    holdDrone(false);
    itemDrill.state = STATE_WRONG;
    const std::string chosen = namesOf(turn.given, turn.givenKeys);
    const std::string asked = namesOf(turn.asked, {});
    const int step = answerStepHundredths(chords() ? cadenceStep() : file().chordLength);
    SoundSteps chosenSound;
    SoundSteps askedSound;
    for (std::size_t i = 0; i < turn.lead; ++i) {
        chosenSound.emplace_back();
        for (int note : turn.steps[i])
            chosenSound.back().push_back(note - kMidiNoteOffset);
    }
    for (std::size_t i = 0; i < turn.asked.size(); ++i) {
        const int given = turn.given[i];
        chosenSound.push_back(
            given >= 0 || chords()
                ? answerKeys(given)
                : std::vector<int>{drills::questionNote(itemDrill.tonic, drills::semitonesOfDegree(
                                                                             turn.givenKeys[i])) -
                                   kMidiNoteOffset});
        askedSound.push_back(answerKeys(turn.asked[i]));
    }
    auto retry = [] {
        counters().retry = static_cast<std::int16_t>(counters().retry + 1);
        turn.given.clear();
        turn.givenKeys.clear();
        replay();
    };
    if (feedbackInWindow()) {
        if (playingAnswers())
            compareAnswer(chosenSound, askedSound, step, chosen, asked);
        tellWrong(chosen, asked, retry, [] { nextQuestion(); });
        return;
    }
    shell::enableModelessWindows(0);
    const int answer = shell::showMessage(resources::IDS_WRONG_ITEM, nullptr,
                                          platform::MB_YESNO | platform::MB_ICONQUESTION);
    shell::enableModelessWindows(1);
    if (answer != platform::IDNO) {
        retry();
        return;
    }
    if (playingAnswers()) {
        compareAnswer(chosenSound, askedSound, step, chosen, asked);
    } else {
        const std::string text = shell::formatText(
            resources::loadString(resources::IDS_ANSWERED_AND_ASKED), {chosen, asked});
        (void)shell::showMessage(0, text.c_str(), platform::MB_ICONINFORMATION | platform::MB_OK);
    }
    nextQuestion();
}

// An answer names the next chord or note not yet named, once it has sounded: `pressed` an item
// (-1 for a degree the drill does not offer), `key` as the history keeps it.
void answer(int pressed, const std::string& key) {
    // The answer after a wrong one told in the window goes on to the next question.
    if (settleWrong())
        return;
    const ModuleState s = static_cast<ModuleState>(itemDrill.state);
    if (s == STATE_PAUSE || s == STATE_READY || s == STATE_WRONG || turn.asked.empty() ||
        complete())
        return;
    const std::size_t due = turn.given.size();
    if (static_cast<int>(turn.lead + due) > turn.sounded)
        return;
    const int asked = turn.asked[due];
    const bool right = pressed == asked;
    itemDrill.asked = asked;
    std::int16_t notes[4] = {};
    int count = 0;
    for (int note : turn.steps[turn.lead + due])
        if (note - kMidiNoteOffset >= 1 && count < 4)
            notes[count++] = static_cast<std::int16_t>(note - kMidiNoteOffset);
    history::itemQuestionAsked(itemDrill.drill, notes, count, item(asked).key);
    score::ScoreCounters& c = counters();
    c.notes = static_cast<std::int16_t>(c.notes + 1);
    if (right)
        c.hits = static_cast<std::int16_t>(c.hits + 1);
    history::quickAnswered(itemDrill.drill, key, right);
    history::questionComplete(itemDrill.drill);
    turn.given.push_back(pressed);
    turn.givenKeys.push_back(key);
    refreshScore(itemDrill.drill);
    if (!complete())
        return;
    if (!allRight()) {
        tellWrongInTurn();
        return;
    }
    if (feedbackInWindow() && !toldWrongThisQuestion())
        tellRight(namesOf(turn.asked, {}));
    pauseWhenOver();
}

// A key of any octave names a degree; it names no chord (it only sounds, as "Play My Answer"
// has it), nor anything while the cadence sounds.
void onKey(int key) {
    if (chords() || itemDrill.asked < 0)
        return;
    const std::string degree = drills::answeredDegree(itemDrill.tonic, key + kMidiNoteOffset);
    for (int index : itemDrill.items)
        if (item(index).notes.front() == drills::semitonesOfDegree(degree)) {
            answer(index, item(index).key);
            return;
        }
    answer(-1, degree);
}

void onRepeat() {
    // Space or Repeat after a wrong answer told in the window: try again.
    if (takeRetry())
        return;
    if (itemDrill.state == STATE_PAUSE || itemDrill.state == STATE_READY)
        return;
    counters().repeat = static_cast<std::int16_t>(counters().repeat + 1);
    replay();
}

void onStart() {
    itemDrill.state = STATE_READY;
    turn = InTurn{};
    history::sessionStarted();
    // The box is made once the first step sounds, so that its making does not delay it.
    boxDue = true;
    openFeedbackLine();
}

void onEnd() {
    closeQuickBox();
    closeFeedbackLine();
    score::ScoreCounters& c = counters();
    sessionElapsed(&c.hours, &c.minutes, &c.seconds);
    if (shell::scoreWindow)
        refreshScore(itemDrill.drill);
    else
        score::topicScore(static_cast<int>(kStartCommandFirst) + itemDrill.drill);
    itemDrill.state = STATE_READY;
    silence();
    holdDrone(false);
    turn = InTurn{};
    score::notifyTopicChanged(itemDrill.drill);
    scorelog::scoresUnlogged = 1;
    history::sessionEnded(itemDrill.drill);
}

}  // namespace

SoundSteps afterCadence(const SoundSteps& answer) {
    SoundSteps steps;
    for (const std::vector<int>& chord : itemDrill.cadence) {
        steps.emplace_back();
        for (int note : chord)
            steps.back().push_back(note - kMidiNoteOffset);
    }
    steps.insert(steps.end(), answer.begin(), answer.end());
    return steps;
}

std::string degreeWithNote(int itemIndex) {
    return nameWithNote(itemLabel(item(itemIndex)), degreeOf(itemIndex));
}

std::string keyNoteName(int key) {
    const std::string degree = drills::answeredDegree(itemDrill.tonic, key + kMidiNoteOffset);
    const int semitones = drills::semitonesOfDegree(degree);
    for (int index : itemDrill.items)
        if (degreeOf(index) == semitones)
            return degreeWithNote(index);
    return nameWithNote(degree, semitones);
}

const std::vector<int>& askedInTurn() {
    return turn.asked;
}

std::vector<int> progressionPlaces(int length, int count, int opening,
                                   const std::function<int(const std::vector<int>&)>& draw) {
    std::vector<int> places;
    if (count <= 0 || length <= 0)
        return places;
    for (int i = 0; i < length; ++i) {
        if (i == 0 && opening >= 0 && opening < count) {
            places.push_back(opening);
            continue;
        }
        std::vector<int> offered;
        for (int p = 0; p < count; ++p)
            if (count == 1 || places.empty() || p != places.back())
                offered.push_back(p);
        places.push_back(draw(offered));
    }
    return places;
}

void oneByOneModule(std::int16_t message, std::int16_t param, std::int16_t) {
    const int place = message - resources::IDC_QUICK_ITEM_FIRST;
    if (place >= 0 && place < static_cast<int>(itemDrill.items.size())) {
        const int index = itemDrill.items[static_cast<std::size_t>(place)];
        answer(index, item(index).key);
        return;
    }
    switch (message) {
        case EXM_START:
            onStart();
            break;
        case EXM_END:
            onEnd();
            break;
        case EXM_NEXT:
            onNext();
            break;
        case EXM_TIMER:
            onTimer();
            break;
        case EXM_REPEAT:
            onRepeat();
            break;
        case EXM_KEY:
        case EXM_MIDI_KEY:
            onKey(param);
            break;
        default:
            break;
    }
}

}  // namespace exercise
