// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/families.h"

#include <algorithm>

#include "exercise/answer_sound.h"
#include "exercise/feedback.h"
#include "exercise/missed_queue.h"
#include "exercise/piano.h"
#include "exercise/quick_box.h"
#include "exercise/review_session.h"
#include "exercise/session.h"
#include "exercise/staff_pane.h"
#include "exercise/toolkit.h"
#include "history/recorder.h"
#include "midi/midi_messages.h"
#include "platform/window.h"
#include "score/counters.h"
#include "score/score_window.h"
#include "scorelog/score_log.h"
#include "shell/main_layout.h"

namespace exercise {

namespace {

// The key that raised the retry question, for "Play My Answer" after a No.
int lastWrongKey = 0;

// "Arpeggio then block": the next note to sound alone, or -1 once the block has sounded.
int arpeggioNext = -1;

int arpeggioStep(const DrillDescription& module) {
    return module.arpeggioStep ? module.arpeggioStep() : 0;
}

// A prelude (the cadence of a drill heard in a key): the next chord to sound, or -1 once the
// question sounds; what it holds down, as MIDI notes, so that each Note-On meets its Note-Off.
int preludeNext = -1;
std::vector<int> preludeSounding;
// A drill with a prelude makes its feedback line once its first chord sounds, so that the line's
// making does not delay the chord.
bool lineDue = false;

void silencePrelude() {
    for (int note : preludeSounding)
        midi::noteOff(note);
    preludeSounding.clear();
}

bool hasPrelude(const DrillDescription& module) {
    return module.prelude && !module.prelude().empty();
}

void soundPreludeChord(const DrillDescription& module, std::size_t index) {
    silencePrelude();
    for (int note : module.prelude()[index]) {
        midi::noteOn(note);
        preludeSounding.push_back(note);
    }
}

void recordAsked(const DrillDescription& module, int count) {
    if (module.askedItem)
        history::itemQuestionAsked(module.drill, question.questionNotes, count, module.askedItem());
    else
        history::questionAsked(module.drill, question.questionNotes, count);
}

// The sum is computed as int and narrowed back explicitly, since the score counters are 16 bits
// wide; 32767 would wrap to -32768.
std::int16_t plusOne(std::int16_t v) {
    return static_cast<std::int16_t>(v + 1);
}
std::int16_t minusOne(std::int16_t v) {
    return static_cast<std::int16_t>(v - 1);
}

void setState(const DrillDescription& module, ModuleState state) {
    *module.state = state;
}
ModuleState state(const DrillDescription& module) {
    return static_cast<ModuleState>(*module.state);
}

// Returns only after the host has handled the message, so the module's state may have changed by
// then. Callers therefore set the state before they send.
void sendToHost(unsigned message, platform::WParam wParam = 0) {
    platform::sendMessage(shell::pianoWindow, message, wParam);
}

void setQuestionTimer(int hundredths) {
    // The host takes the low 16 bits of the product as a 16-bit millisecond count.
    sendToHost(EXM_SET_TIMER, static_cast<platform::WParam>(
                                  static_cast<std::uint16_t>(questionTimerHundredths(hundredths))));
}

// A due timed test ends the session instead of starting the next question; replays never end it.
bool timedTestDue(const DrillDescription& module) {
    // A review has a length of its own, whatever its drills' timed tests say.
    if (state(module) == STATE_REPLAY || module.timedTest() != 1 || reviewRunning())
        return false;
    const auto limit = static_cast<std::uint32_t>(
        static_cast<std::int32_t>(static_cast<std::int16_t>(module.testLength())) * 60000);
    return sessionElapsed() >= limit;
}

void markReference(const DrillDescription& module) {
    if (module.reference() == 1)
        markShown(0);
}

void onStart(const DrillDescription& module) {
    setState(module, STATE_READY);
    history::sessionStarted();
    startMissedQueue(module.drill);
    if (module.start)
        module.start();
    staffSessionStarted(module.drill);
    lineDue = module.prelude != nullptr;
    if (!lineDue)
        openFeedbackLine();
}

void openDueLine() {
    if (lineDue)
        openFeedbackLine();
    lineDue = false;
}

void onEnd(const DrillDescription& module) {
    lineDue = false;
    closeQuickBox();
    closeFeedbackLine();
    score::ScoreCounters& c = score::counters[module.drill];
    sessionElapsed(&c.hours, &c.minutes, &c.seconds);
    // Without a score window the score is still computed, for the timed-result dialog.
    if (shell::scoreWindow)
        refreshScore(module.drill);
    else
        score::topicScore(static_cast<int>(kStartCommandFirst) + module.drill);
    setState(module, STATE_READY);
    stopNotes(module.noteCount(), 1, 1);
    silencePrelude();
    preludeNext = -1;
    score::notifyTopicChanged(module.drill);
    scorelog::scoresUnlogged = 1;
    history::sessionEnded(module.drill);
}

// EXM_REPEAT, and EXM_RETRY which is a repeat without its count.
void onRepeat(const DrillDescription& module, bool countRepeat, bool sequential) {
    const ModuleState s = state(module);
    if (s != STATE_PAUSE && !(sequential && s == STATE_ANSWERED)) {
        if (countRepeat) {
            score::ScoreCounters& c = score::counters[module.drill];
            c.repeat = plusOne(c.repeat);
        }
        stopNotes(module.noteCount(), 1, 0);
        setState(module, STATE_REPLAY);
        sendToHost(EXM_NEXT);
    }
    refreshScore(module.drill);
}

void onRetry(const DrillDescription& module, bool sequential) {
    score::ScoreCounters& c = score::counters[module.drill];
    c.retry = plusOne(c.retry);
    c.notes = minusOne(c.notes);
    onRepeat(module, false, sequential);
}

// The question is played again with the expected note shown; the user goes on with the notes
// still unanswered.
void onNoRetry(const DrillDescription& module) {
    const int n = module.noteCount();
    const int expected = firstUnanswered(n);
    stopNotes(n, 1, 0);
    // In the window the answers were told and sounded with the wrong answer itself.
    if (module.compareWrongKey && playingAnswers() && !feedbackInWindow() && lastWrongKey >= 1 &&
        lastWrongKey <= kKeyCount)
        module.compareWrongKey(lastWrongKey, expected);
    if (expected >= 0)
        markShown(expected);
    // The note shown was the last one due: the question is answered, the wrong way.
    if (firstUnanswered(n) < 0)
        staffQuestionComplete();
    setState(module, STATE_REPLAY);
    sendToHost(EXM_NEXT);
}

void wrongAnswer(const DrillDescription& module) {
    setState(module, STATE_WRONG);
    if (!feedbackInWindow()) {
        sendToHost(EXM_WRONG);
        return;
    }
    // No box: the key given and what was due sound and are named in the line, and the answer
    // waits for Space (Yes, retry) or the next answer (No).
    takeComparedNames();
    if (module.compareWrongKey && lastWrongKey >= 1 && lastWrongKey <= kKeyCount)
        module.compareWrongKey(lastWrongKey, firstUnanswered(module.noteCount()));
    const ComparedNames names = takeComparedNames();
    tellWrong(
        names.chosen, names.asked, [] { callModule(EXM_RETRY, 0, 1); },
        [] { callModule(EXM_NO_RETRY, 0, 1); });
}

void tellRightAnswer(const DrillDescription& module) {
    if (feedbackInWindow() && !toldWrongThisQuestion())
        tellRight(module.askedName ? module.askedName() : std::string());
}

// A note of the question that is already answered or marked, and that is not also the answer
// now expected: a MIDI keyboard sends it again with the rest of a chord or interval, which is
// no wrong note.
bool repeatsGivenNote(int count, int key, bool sequential) {
    if (sequential) {
        const int expected = firstUnanswered(count);
        // A melody may repeat a pitch. In 40, 43, 40 the last 40 equals an answered note, but it
        // is the one expected and must be judged.
        if (expected >= 0 && question.questionNotes[expected] == key)
            return false;
    } else if (findUnanswered(count, key) >= 0) {
        // The order is free here, so a key that matches any note still open is an answer and not a
        // repeat.
        return false;
    }
    for (int i = 0; i < count; ++i)
        if (question.answered[i] == 1 && question.questionNotes[i] == key)
            return true;
    return false;
}

// The messages both families handle alike; false for the others.
bool handleCommon(const DrillDescription& module, std::int16_t message, bool sequential) {
    switch (message) {
        case EXM_START:
            onStart(module);
            return true;
        case EXM_END:
            onEnd(module);
            return true;
        case EXM_PAINT:
            redrawMarks(module.noteCount());
            return true;
        case EXM_REPEAT:
            // Space or Repeat after a wrong answer told in the window: try again.
            if (!takeRetry())
                onRepeat(module, true, sequential);
            return true;
        case EXM_RETRY:
            onRetry(module, sequential);
            return true;
        case EXM_NO_RETRY:
            onNoRetry(module);
            return true;
        default:
            return false;
    }
}

// The pause after a complete answer is over: the notes and marks go, the next question comes.
void endPause(const DrillDescription& module) {
    stopNotes(module.noteCount(), 1, 1);
    setState(module, STATE_READY);
    sendToHost(EXM_NEXT);
}

// The index is a position in the question, not a key. The sounding flag records that a Note-On was
// sent and needs its Note-Off.
void startNote(int index) {
    midi::noteOn(question.questionNotes[index] + kMidiNoteOffset);
    question.sounding[index] = 1;
}

// ---- sequential ----

void sequentialNext(const DrillDescription& module) {
    if (timedTestDue(module)) {
        sendToHost(EXM_TIMED_OUT);
        return;
    }
    if (state(module) != STATE_REPLAY) {
        module.build();
        recordAsked(module, module.noteCount());
        newQuestionTold();
        staffQuestionAsked(module.drill);
    }
    stopAnswerSound();
    startNote(0);
    markReference(module);
    setState(module, STATE_PLAYING);
    setQuestionTimer(module.duration());
}

void answeredOrWaiting(const DrillDescription& module, int hundredths) {
    if (firstUnanswered(module.noteCount()) < 0) {
        setState(module, STATE_ANSWERED);
        setQuestionTimer(hundredths);
    } else {
        setState(module, STATE_WAITING);
    }
}

void sequentialTimer(const DrillDescription& module) {
    const int n = module.noteCount();
    switch (state(module)) {
        case STATE_ANSWERED:
            stopNotes(n, 1, 1);
            setState(module, STATE_PAUSE);
            setQuestionTimer(kNoteDurationOneSecond);
            return;
        case STATE_PAUSE:
            endPause(module);
            return;
        default:
            break;
    }
    const int next = nextToSound(n);
    if (next != 0) {
        stopNotes(n, 1, 0);
        startNote(next);
        setState(module, STATE_PLAYING);
        setQuestionTimer(module.duration());
        if (!module.decideAfterEveryNote || !sessionRunning())
            return;
    }
    // The last note keeps sounding until the answer is complete.
    answeredOrWaiting(module, module.duration());
}

void sequentialKey(const DrillDescription& module, int key, std::int16_t refresh) {
    const ModuleState s = state(module);
    if (s == STATE_PAUSE || s == STATE_ANSWERED)
        return;
    const int n = module.noteCount();
    score::ScoreCounters& c = score::counters[module.drill];
    c.notes = plusOne(c.notes);
    const int expected = firstUnanswered(n);
    const bool right = expected >= 0 && question.questionNotes[expected] == key;
    history::keyAnswered(module.drill, key, expected >= 0 ? question.questionNotes[expected] : 0,
                         right);
    if (right) {
        c.hits = plusOne(c.hits);
        score::notifyCountersChanged(module.drill);
        markAnswered(expected);
        if (firstUnanswered(n) < 0) {
            history::questionComplete(module.drill);
            staffQuestionComplete();
            tellRightAnswer(module);
        }
        answeredOrWaiting(module, module.wait());
    } else {
        // Published before the message box, which waits for the user.
        score::notifyCountersChanged(module.drill);
        lastWrongKey = key;
        staffWrongKey(key, true);
        wrongAnswer(module);
    }
    if (refresh == 1)
        refreshScore(module.drill);
}

// ---- simultaneous ----

void simultaneousSound(const DrillDescription& module) {
    // After the build: a drill file's items differ in their number of notes.
    const int n = module.noteCount();
    // Read, not heard: silent while notes are due. Once the answer was shown (a No to the
    // retry), it sounds as any question does, and the drill goes on.
    if (module.silent && firstUnanswered(n) >= 0) {
        markReference(module);
        setState(module, STATE_WAITING);
        return;
    }
    if (arpeggioStep(module) > 0 && n > 1) {
        // The notes one by one first; the timer sounds the others, then the block.
        startNote(0);
        arpeggioNext = 1;
        markReference(module);
        setState(module, STATE_PLAYING);
        setQuestionTimer(arpeggioStep(module));
        return;
    }
    playNotes(n, question.questionNotes);
    // Marked as sounding whatever the port did, so that every Note-On is matched by a Note-Off.
    for (int i = 0; i < n; ++i)
        question.sounding[i] = 1;
    if (module.heldNote && module.heldNote() >= 0) {
        midi::noteOn(module.heldNote());
        preludeSounding.push_back(module.heldNote());
    }
    markReference(module);
    setState(module, STATE_PLAYING);
    setQuestionTimer(firstUnanswered(n) < 0 ? kNoteDurationOneSecond : module.duration());
}

void simultaneousNext(const DrillDescription& module) {
    if (timedTestDue(module)) {
        sendToHost(EXM_TIMED_OUT);
        return;
    }
    if (state(module) != STATE_REPLAY) {
        module.build();
        recordAsked(module, module.noteCount());
        newQuestionTold();
        staffQuestionAsked(module.drill);
    }
    stopAnswerSound();
    arpeggioNext = -1;
    silencePrelude();
    preludeNext = -1;
    if (hasPrelude(module)) {
        soundPreludeChord(module, 0);
        preludeNext = 1;
        setState(module, STATE_PLAYING);
        setQuestionTimer(module.preludeStep());
        openDueLine();
        return;
    }
    simultaneousSound(module);
    openDueLine();
}

void simultaneousTimer(const DrillDescription& module) {
    const int n = module.noteCount();
    if (state(module) == STATE_PAUSE) {
        endPause(module);
        return;
    }
    if (preludeNext >= 0) {
        silencePrelude();
        const std::size_t chords = module.prelude().size();
        const auto next = static_cast<std::size_t>(preludeNext);
        if (next < chords) {
            soundPreludeChord(module, next);
            ++preludeNext;
            setQuestionTimer(module.preludeStep());
            return;
        }
        const int pause = module.preludePause ? module.preludePause() : 0;
        if (next == chords && pause > 0) {
            ++preludeNext;
            setQuestionTimer(pause);
            return;
        }
        preludeNext = -1;
        simultaneousSound(module);
        return;
    }
    stopNotes(n, 1, 0);
    silencePrelude();
    if (arpeggioNext >= 0) {
        if (arpeggioNext < n) {
            startNote(arpeggioNext++);
            setQuestionTimer(arpeggioStep(module));
        } else {
            arpeggioNext = -1;
            playNotes(n, question.questionNotes);
            for (int i = 0; i < n; ++i)
                question.sounding[i] = 1;
            setQuestionTimer(module.duration());
        }
        return;
    }
    if (firstUnanswered(n) >= 0) {
        setState(module, STATE_WAITING);
    } else {
        setState(module, STATE_PAUSE);
        setQuestionTimer(kNoteDurationOneSecond);
    }
}

void simultaneousKey(const DrillDescription& module, int key, std::int16_t refresh) {
    if (state(module) == STATE_PAUSE)
        return;
    const int n = module.noteCount();
    score::ScoreCounters& c = score::counters[module.drill];
    c.notes = plusOne(c.notes);
    const int index = findUnanswered(n, key);
    history::keyAnswered(module.drill, key, 0, index >= 0);
    if (index >= 0)
        c.hits = plusOne(c.hits);
    // Published before the message box of a wrong answer, which waits for the user.
    score::notifyCountersChanged(module.drill);
    if (index >= 0) {
        markAnswered(index);
        if (firstUnanswered(n) < 0) {
            history::questionComplete(module.drill);
            staffQuestionComplete();
            tellRightAnswer(module);
            stopNotes(n, 1, 0);
            silencePrelude();
            preludeNext = -1;
            if (module.silent) {
                // Read right: now it is heard, until the pause ends.
                playNotes(n, question.questionNotes);
                for (int i = 0; i < n; ++i)
                    question.sounding[i] = 1;
            }
            setState(module, STATE_PAUSE);
            setQuestionTimer(module.answeredPause ? module.answeredPause()
                                                  : kNoteDurationOneSecond);
        } else {
            setState(module, STATE_WAITING);
        }
    } else {
        lastWrongKey = key;
        staffWrongKey(key, false);
        wrongAnswer(module);
    }
    if (refresh == 1)
        refreshScore(module.drill);
}

}  // namespace

// 5 becomes 10, 200 stays 200, and 7000 becomes 6553, which as 65530 milliseconds still fits 16
// bits.
int questionTimerHundredths(int hundredths) {
    return std::clamp(hundredths, kShortestNoteDuration, kLongestNoteDuration);
}

void settleByQuickAnswer(int drill, int noteCount, int hit) {
    score::ScoreCounters& c = score::counters[static_cast<std::size_t>(drill)];
    const std::int16_t hits = c.hits;
    const std::int16_t notes = plusOne(c.notes);
    history::holdCompletion();
    for (int j = 0; j < noteCount - 1; ++j)
        if (firstUnanswered(noteCount) == j)
            callModule(EXM_KEY, question.questionNotes[j], 0);
    // A question already complete outside the pause (the replay after a No, which shows every
    // note) has no key left to give: a key then would be judged a wrong note.
    if (question.answered[noteCount - 1] == 0)
        callModule(EXM_KEY, question.questionNotes[noteCount - 1], 0);
    c.hits = static_cast<std::int16_t>(hits + hit);
    c.notes = notes;
    history::releaseCompletion();
    refreshScore(drill);
}

void refreshScore(int drill) {
    score::notifyCountersChanged(drill);
    if (shell::scoreWindow)
        platform::sendMessage(shell::scoreWindow, EXM_SCORE_REFRESH,
                              static_cast<platform::WParam>(kStartCommandFirst) +
                                  static_cast<platform::WParam>(drill));
}

bool preludePlaying() {
    return preludeNext >= 0;
}

bool sessionRunning() {
    return host.currentModule != nullptr;
}

void closeQuickBox() {
    if (shell::quickBox)
        platform::sendMessage(shell::quickBox, platform::WM_CLOSE);
}

void sequentialHandle(const DrillDescription& module, std::int16_t message, std::int16_t param,
                      std::int16_t refresh) {
    if (handleCommon(module, message, true))
        return;
    switch (message) {
        case EXM_NEXT:
            sequentialNext(module);
            break;
        case EXM_TIMER:
            sequentialTimer(module);
            break;
        case EXM_KEY:
            // The answer after a wrong one told in the window goes on, and no further.
            if (!settleWrong())
                sequentialKey(module, param, refresh);
            break;
        case EXM_MIDI_KEY:
            if (!repeatsGivenNote(module.noteCount(), param, true) && !settleWrong())
                sequentialKey(module, param, refresh);
            break;
        default:
            break;
    }
}

void simultaneousHandle(const DrillDescription& module, std::int16_t message, std::int16_t param,
                        std::int16_t refresh) {
    if (handleCommon(module, message, false))
        return;
    switch (message) {
        case EXM_NEXT:
            simultaneousNext(module);
            break;
        case EXM_TIMER:
            simultaneousTimer(module);
            break;
        case EXM_KEY:
            if (!settleWrong())
                simultaneousKey(module, param, refresh);
            break;
        case EXM_MIDI_KEY:
            if (!repeatsGivenNote(module.noteCount(), param, false) && !settleWrong())
                simultaneousKey(module, param, refresh);
            break;
        default:
            break;
    }
}

}  // namespace exercise
