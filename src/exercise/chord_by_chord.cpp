// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/chord_by_chord.h"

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

// The progression asked: its chords as indices into the file's items, voiced in the key; how
// far it has sounded and been answered, and what was answered (item indices).
struct Progression {
    // Values index file().items and file().numerals, not itemDrill.items; build() converts the
    // places it draws before storing them.
    std::vector<int> chords;
    // Runs parallel to chords; onNext does not start a progression unless both have the same
    // length.
    std::vector<drills::Voicing> voiced;
    int sounded = -1;   // the chord sounding or last sounded; -1 before the first
    // Set by onTimer when the last chord's time has run out, not when that chord starts.
    bool over = false;  // every chord has sounded
    // Answer i belongs to chords[i], so the size of this list is also the index of the next chord
    // to name.
    std::vector<int> given;
    std::vector<int> sounding;  // MIDI notes held down
};
// onNext builds and starts a progression, onTimer steps through its chords, and onQuick collects
// the answers at the learner's own pace. Whichever of the last two finishes later starts the pause
// that leads to nextQuestion. onStart and onEnd put an empty progression here.
Progression progression;

// Needs itemDrill.file to be set; mode(), item() and numeral() read through it as well.
const drills::DrillFile& file() {
    return *itemDrill.file;
}

drills::Mode mode() {
    return file().keyMinor ? drills::Mode::Minor : drills::Mode::Major;
}

score::ScoreCounters& counters() {
    return score::counters[static_cast<std::size_t>(itemDrill.drill)];
}

// Takes a file index, as kept in progression.chords. A place in the quick box must go through
// itemDrill.items first.
const drills::DrillItem& item(int index) {
    return file().items[static_cast<std::size_t>(index)];
}

const std::string& numeral(int index) {
    return file().numerals[static_cast<std::size_t>(index)];
}

void setTimer(int hundredths) {
    platform::sendMessage(shell::pianoWindow, EXM_SET_TIMER,
                          static_cast<platform::WParam>(
                              static_cast<std::uint16_t>(questionTimerHundredths(hundredths))));
}

// Releases the notes that soundChord noted down rather than those of the voicing, so it still
// finds the right ones after build() has replaced the voicing.
void silence() {
    for (int note : progression.sounding)
        midi::noteOff(note);
    progression.sounding.clear();
}

void soundChord(std::size_t index) {
    // The previous chord must end first, or its notes would ring on under the new one.
    silence();
    for (int note : progression.voiced[index]) {
        midi::noteOn(note);
        progression.sounding.push_back(note);
    }
}

int chordStep() {
    return melodicNoteHundredths(itemDrill.options.cadenceTempo);
}

// A chord as the answer sound plays it: its four voices as keys.
std::vector<int> chordKeys(int itemIndex) {
    // The chord is voiced alone, without its neighbours, so it need not lie as it did in the
    // progression. If no voicing comes back, the list of keys stays empty.
    const drills::KeyChord chord = drills::chordOfNumeral(numeral(itemIndex), mode());
    const std::vector<drills::Voicing> voiced = drills::voiceProgression({chord}, itemDrill.tonic);
    std::vector<int> keys;
    if (!voiced.empty())
        for (int note : voiced.front())
            keys.push_back(note - kMidiNoteOffset);
    return keys;
}

std::string namesOf(const std::vector<int>& items) {
    std::string names;
    for (int index : items) {
        if (!names.empty())
            names += "\xE2\x80\x93";  // an en dash, as the progressions are written
        names += index >= 0 ? itemLabel(item(index)) : std::string("?");
    }
    return names;
}

// Gives a place among the drill's choices, not a file index, because progressionPlaces draws
// places. With no tonic among the choices, -1 leaves the first chord to the draw.
int tonicPlace() {
    for (std::size_t p = 0; p < itemDrill.items.size(); ++p) {
        const std::string& n = numeral(itemDrill.items[p]);
        if (n == "I" || n == "i")
            return static_cast<int>(p);
    }
    return -1;
}

void build() {
    clearQuestion();
    // With AnyPerSession the tonic already set is kept; otherwise a new one is drawn here. Either
    // way it must stand before the chords are voiced below.
    if (file().keyChoice != drills::KeyChoice::AnyPerSession)
        itemDrill.tonic = drawnKeyTonic();
    const std::vector<int> places = progressionPlaces(
        file().progressionLength, static_cast<int>(itemDrill.items.size()), tonicPlace(),
        [](const std::vector<int>& offered) {
            if (itemDrill.weights.empty())
                return offered[static_cast<std::size_t>(nextRandom()) % offered.size()];
            // Weights are looked up by place, but the pick is an index into the offered list: with
            // {0, 2} offered, pick 1 means place 2. A negative pick falls back to the first place
            // offered.
            std::vector<int> weights;
            for (int p : offered)
                weights.push_back(itemDrill.weights[static_cast<std::size_t>(p)]);
            const int pick = weightedPick(weights);
            return offered[static_cast<std::size_t>(pick < 0 ? 0 : pick)];
        });
    progression.chords.clear();
    std::vector<drills::KeyChord> chords;
    for (int p : places) {
        // Places become file indices here: with items {0, 3, 5}, place 2 is stored as 5.
        progression.chords.push_back(itemDrill.items[static_cast<std::size_t>(p)]);
        chords.push_back(drills::chordOfNumeral(numeral(progression.chords.back()), mode()));
    }
    progression.voiced = drills::voiceProgression(chords, itemDrill.tonic);
    progression.given.clear();
    // The first chord stands as the question until onQuick moves this on to the chord being named.
    itemDrill.asked = progression.chords.front();
    itemDrill.root = drills::questionTonic(itemDrill.tonic) - kMidiNoteOffset;
}

void startProgression() {
    // A replay comes through here too, so the position goes back to the first chord. The answers
    // are left alone: Repeat keeps those already given.
    progression.sounded = 0;
    progression.over = false;
    soundChord(0);
    itemDrill.state = STATE_PLAYING;
    setTimer(progression.voiced.size() == 1 ? file().chordLength : chordStep());
}

void onNext() {
    // A replay keeps the chords, their voicing and the answers; from another state a new
    // progression is drawn.
    if (itemDrill.state != STATE_REPLAY) {
        build();
        newQuestionTold();
    }
    stopAnswerSound();
    silence();
    if (progression.voiced.size() != progression.chords.size() || progression.voiced.empty()) {
        // A voicing the ranges cannot hold: nothing to ask, the next progression comes.
        itemDrill.state = STATE_PAUSE;
        setTimer(kNoteDurationOneSecond);
        return;
    }
    startProgression();
}

void nextQuestion() {
    silence();
    // The state must be set before EXM_NEXT is sent: onNext builds a new progression because it
    // does not find STATE_REPLAY.
    itemDrill.state = STATE_READY;
    platform::sendMessage(shell::pianoWindow, EXM_NEXT);
}

void replay() {
    silence();
    // Set before the message, so that onNext plays the same progression again instead of building
    // one.
    itemDrill.state = STATE_REPLAY;
    platform::sendMessage(shell::pianoWindow, EXM_NEXT);
    refreshScore(itemDrill.drill);
}

bool complete() {
    return progression.given.size() == progression.chords.size();
}

// Every chord named: the pause before the next progression once the last chord has sounded.
void pauseWhenOver() {
    if (!complete() || !progression.over)
        return;
    itemDrill.state = STATE_PAUSE;
    setTimer(kNoteDurationOneSecond);
}

void onTimer() {
    // The pause and the chord steps share one timer, so the state tells what its end means.
    if (itemDrill.state == STATE_PAUSE) {
        nextQuestion();
        return;
    }
    // The last chord's timer may still be running when a wrong progression is told. Without this
    // test its end would start the pause, and the next question would come before the learner has
    // chosen.
    if (itemDrill.state == STATE_WRONG || progression.over)
        return;
    const auto next = static_cast<std::size_t>(progression.sounded + 1);
    // With three chords, the first timer sounds chord 1 for one step, the second sounds chord 2
    // for the file's chordLength (2 + 1 == 3), and the third ends the progression.
    if (next < progression.voiced.size()) {
        soundChord(next);
        progression.sounded = static_cast<int>(next);
        setTimer(next + 1 == progression.voiced.size() ? file().chordLength : chordStep());
        return;
    }
    silence();
    progression.over = true;
    itemDrill.state = STATE_WAITING;
    // The last chord may have been named while it sounded; then the pause starts here and not in
    // onQuick.
    pauseWhenOver();
}

// The progression named with a chord or more wrong: what was answered and what was asked are
// told (and heard with "Play My Answer"); the learner may try the progression again.
void tellWrongProgression() {
    silence();
    itemDrill.state = STATE_WRONG;
    const std::string chosen = namesOf(progression.given);
    const std::string asked = namesOf(progression.chords);
    const int step = answerStepHundredths(chordStep());
    SoundSteps chosenSound;
    SoundSteps askedSound;
    // This runs only when complete() holds, so given has an entry for each chord asked.
    for (std::size_t i = 0; i < progression.chords.size(); ++i) {
        chosenSound.push_back(chordKeys(progression.given[i]));
        askedSound.push_back(chordKeys(progression.chords[i]));
    }
    // It captures nothing and works on the module's own state, so it can run after this function
    // has returned. Clearing the answers makes it a new attempt; replay() alone would keep them.
    auto retry = [] {
        counters().retry = static_cast<std::int16_t>(counters().retry + 1);
        progression.given.clear();
        replay();
    };
    // In the window nothing is decided yet: the function returns, and retrying or going on is left
    // to the two callbacks.
    if (feedbackInWindow()) {
        if (playingAnswers())
            compareAnswer(chosenSound, askedSound, step, chosen, asked);
        tellWrong(chosen, asked, retry, [] { nextQuestion(); });
        return;
    }
    // The modeless windows are off while the message box waits, and on again before either outcome
    // is acted on.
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

// A numeral of the box names the next chord not yet named, once that chord has sounded.
void onQuick(int place) {
    // The answer after a wrong progression told in the window goes on to the next one.
    if (settleWrong())
        return;
    // Presses between questions are dropped, as are those made after the last chord is named.
    const ModuleState s = static_cast<ModuleState>(itemDrill.state);
    if (s == STATE_PAUSE || s == STATE_READY || s == STATE_WRONG || progression.chords.empty() ||
        complete())
        return;
    // The chord due is the first without an answer. With two answered, due is 2, and a press
    // counts once sounded has reached 2. After Repeat, sounded starts again at 0, so the learner
    // has to wait for that chord once more.
    const std::size_t due = progression.given.size();
    if (static_cast<int>(due) > progression.sounded)
        return;
    const int pressed = itemDrill.items[static_cast<std::size_t>(place)];
    const int asked = progression.chords[due];
    const bool right = pressed == asked;
    itemDrill.asked = asked;
    // Voices 1 to 3 go to the history as key numbers; voice 0 is left out.
    std::int16_t notes[3] = {};
    for (int v = 1; v < 4; ++v)
        notes[v - 1] = static_cast<std::int16_t>(
            progression.voiced[due][static_cast<std::size_t>(v)] - kMidiNoteOffset);
    history::itemQuestionAsked(itemDrill.drill, notes, 3, item(asked).key);
    score::ScoreCounters& c = counters();
    // Each chord is scored at once, before the progression as a whole is judged, so the chords of
    // a retry are counted again.
    c.notes = static_cast<std::int16_t>(c.notes + 1);
    if (right)
        c.hits = static_cast<std::int16_t>(c.hits + 1);
    history::quickAnswered(itemDrill.drill, item(pressed).key, right);
    history::questionComplete(itemDrill.drill);
    progression.given.push_back(pressed);
    refreshScore(itemDrill.drill);
    if (!complete())
        return;
    // Mistakes are held back until the last chord is named; an early wrong numeral does not
    // interrupt the progression.
    bool allRight = true;
    for (std::size_t i = 0; i < progression.chords.size(); ++i)
        allRight = allRight && progression.given[i] == progression.chords[i];
    if (!allRight) {
        tellWrongProgression();
        return;
    }
    // A progression named correctly only after it was told wrong gets no such message.
    if (feedbackInWindow() && !toldWrongThisQuestion())
        tellRight(namesOf(progression.chords));
    // Does nothing while the last chord still sounds; onTimer calls it again when that chord ends.
    pauseWhenOver();
}

void onRepeat() {
    // Space or Repeat after a wrong progression told in the window: try it again.
    if (takeRetry())
        return;
    if (itemDrill.state == STATE_PAUSE || itemDrill.state == STATE_READY)
        return;
    counters().repeat = static_cast<std::int16_t>(counters().repeat + 1);
    replay();
}

void openBox() {
    // Labels keep the order of itemDrill.items, because a pressed button comes back to onQuick as
    // a place in that list. An item without a quick label shows its full label.
    std::vector<std::string> labels;
    const std::string& language = platform::translationLanguage();
    for (int index : itemDrill.items) {
        const std::string& quick = item(index).quick.in(language);
        labels.push_back(quick.empty() ? item(index).label.in(language) : quick);
    }
    // Static, so that the template outlives this call; it is filled anew for the items of each
    // session.
    static platform::DialogTemplate box;
    box = resources::quickItemsTemplate(labels);
    openQuickBoxFrom(box);
}

void onStart() {
    itemDrill.state = STATE_READY;
    progression = Progression{};
    history::sessionStarted();
    openBox();
    openFeedbackLine();
}

void onEnd() {
    closeQuickBox();
    closeFeedbackLine();
    // A reference, so the elapsed time goes straight into the drill's counters before the score is
    // brought up to date below.
    score::ScoreCounters& c = counters();
    sessionElapsed(&c.hours, &c.minutes, &c.seconds);
    if (shell::scoreWindow)
        refreshScore(itemDrill.drill);
    else
        score::topicScore(static_cast<int>(kStartCommandFirst) + itemDrill.drill);
    itemDrill.state = STATE_READY;
    silence();
    // Must follow silence(), since the list of held notes is thrown away with the rest.
    progression = Progression{};
    score::notifyTopicChanged(itemDrill.drill);
    scorelog::scoresUnlogged = 1;
    history::sessionEnded(itemDrill.drill);
}

}  // namespace

// Refers to the live list: the next build() changes its contents and onEnd empties it, so a caller
// that needs them longer must copy them.
const std::vector<int>& askedProgression() {
    return progression.chords;
}

std::vector<int> progressionPlaces(int length, int count, int opening,
                                   const std::function<int(const std::vector<int>&)>& draw) {
    std::vector<int> places;
    if (count <= 0 || length <= 0)
        return places;
    for (int i = 0; i < length; ++i) {
        // An opening outside 0 to count - 1 is ignored, and the first chord is then drawn like the
        // others.
        if (i == 0 && opening >= 0 && opening < count) {
            places.push_back(opening);
            continue;
        }
        // With count 3 and last place 0, {1, 2} is offered; if 2 is drawn, the next offer is {0,
        // 1}. A single choice may repeat, so the list handed to draw is not empty.
        std::vector<int> offered;
        for (int p = 0; p < count; ++p)
            if (count == 1 || places.empty() || p != places.back())
                offered.push_back(p);
        places.push_back(draw(offered));
    }
    return places;
}

void chordByChordModule(std::int16_t message, std::int16_t, std::int16_t) {
    // Quick-box buttons and drill messages arrive in the same parameter. The range of buttons ends
    // with the number of items, and what lies outside it goes to the switch.
    const int place = message - resources::IDC_QUICK_ITEM_FIRST;
    if (place >= 0 && place < static_cast<int>(itemDrill.items.size())) {
        onQuick(place);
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
        default:
            // A key of the piano or a MIDI keyboard names no chord: it only sounds, as
            // "Play My Answer" has it.
            break;
    }
}

}  // namespace exercise
