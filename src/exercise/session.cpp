// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/session.h"

#include <string>

#include "drills/drill_table.h"
#include "exercise/answer_sound.h"
#include "exercise/chords.h"
#include "exercise/intervals.h"
#include "exercise/item_drill.h"
#include "exercise/keyboard.h"
#include "exercise/listen_first.h"
#include "exercise/listening.h"
#include "exercise/melody.h"
#include "exercise/missed_queue.h"
#include "exercise/piano.h"
#include "exercise/read_drill.h"
#include "exercise/review_session.h"
#include "exercise/toolkit.h"
#include "midi/instruments.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "score/score_window.h"
#include "scorelog/score_log.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace exercise {

// Runs an exercise session as a series of messages to the piano window. startDrill checks that the
// drill can run, beginSession installs its module in host.currentModule and posts EXM_START, and
// onStart locks the controls and posts the first EXM_NEXT. From then on PIANOWNDPROC hands keys,
// timers and repeats to that module through callModule, until onEnd stops the timers and gives the
// controls back. A null currentModule means that no session runs, and the piano then plays freely.
HostState host;

// Resets variables only: the session's timer flags are forgotten here without killing the timers,
// and the buttons and menu keep their state. A running session has to be ended with EXM_END
// instead.
void resetState() {
    host = HostState{};
    question = Question{};
    randomState = RandomState{};
    freePlay = FreePlay{};
    melodicModule = IntervalModuleState{};
    harmonicModule = IntervalModuleState{};
    melodyState = MelodyModuleState{};
    chords3Module = ChordModuleState{};
    chords4Module = ChordModuleState{};
    for (ChordShape& shape : chordShapes)
        shape = ChordShape{};
    chordShapeCount = 0;
    showKeyNames = 0;
    showNoteNames = kNoNoteNames;
    resetAnswerSound();
    resetListening();
    resetListeningBlock();
    resetMissedQueue();
    resetReview();
}

namespace {

// A pane that was not created has a null handle and is skipped.
void enablePanes(bool enable) {
    for (platform::Hwnd pane :
         {shell::outPortPane, shell::channelPane, shell::patchPane, shell::thruPane})
        if (pane)
            platform::enableWindow(pane, enable);
}

// Every item of the bar: the "&Log!" command stands at position 4 while a score log is open,
// moving the ones after it along.
int topLevelMenuItems() {
    return platform::getMenuItemCount(platform::getMenu(shell::mainWindow));
}

void enableMenuBar(bool enable) {
    const platform::Hmenu menu = platform::getMenu(shell::mainWindow);
    const unsigned state = enable ? platform::MF_ENABLED : platform::MF_GRAYED;
    for (int position = 0; position < topLevelMenuItems(); ++position)
        platform::enableMenuItem(menu, static_cast<unsigned>(position),
                                 platform::MF_BYPOSITION | state);
    // Windows does not repaint the bar by itself when its items change state, so the graying would
    // not show without this.
    platform::drawMenuBar(shell::mainWindow);
}

// Buttons 0 and 2 stay enabled but change their role: with a new caption and a new control id,
// they send the repeat and end commands instead of starting a drill. undoSessionControls must
// reverse each of these changes.
void applySessionControls() {
    enableMenuBar(false);
    for (int index : {1, 3, 4})
        platform::enableWindow(shell::exerciseButtons[index], false);
    enablePanes(false);
    platform::setWindowText(shell::exerciseButtons[0], shell::buttonCaption(resources::IDS_REPEAT));
    platform::setDlgCtrlId(shell::exerciseButtons[0], shell::kRepeatButtonId);
    platform::setWindowText(shell::exerciseButtons[2], shell::buttonCaption(resources::IDS_END));
    platform::setDlgCtrlId(shell::exerciseButtons[2], shell::kEndButtonId);
    platform::setFocus(shell::exerciseButtons[0]);
}

void undoSessionControls() {
    enableMenuBar(true);
    // These two must be the buttons that applySessionControls relabelled, 0 and 2; each gets back
    // its drill's name and the id counted from kFirstExerciseButton.
    for (int drill : {drills::kMelodicIntervals, drills::kMelody}) {
        platform::setWindowText(shell::exerciseButtons[drill],
                                shell::buttonCaption(drills::kClassicRows[drill].nameId));
        platform::setDlgCtrlId(shell::exerciseButtons[drill], shell::kFirstExerciseButton + drill);
    }
    platform::setFocus(shell::mainWindow);
    for (int index = 0; index < drills::kClassicDrillCount; ++index)
        platform::enableWindow(shell::exerciseButtons[index], true);
    enablePanes(true);
}

// Room for eight average characters on one line. At position 10, 20 with characters 7 wide and 16
// high and no leading, the rectangle is 10, 20, 66, 36.
platform::Rect clockRect() {
    const platform::TextMetrics tm = platform::getTextMetrics(shell::mainWindow);
    const platform::Point at = shell::mainLayout.clockPosition;
    return {at.x, at.y, at.x + 8 * tm.aveCharWidth, at.y + tm.height + tm.externalLeading};
}

void drawClock() {
    // These have to start at zero, because sessionElapsed adds to what they hold.
    std::int16_t hours = 0;
    std::int16_t minutes = 0;
    std::int16_t seconds = 0;
    sessionElapsed(&hours, &minutes, &seconds);
    const std::string text = score::formatElapsedTime(hours, minutes, seconds);
    const platform::Hdc dc = platform::getDc(shell::mainWindow);
    // The opaque background lets each new time cover the old digits without erasing them first.
    platform::setBkMode(dc, platform::BkMode::Opaque);
    platform::setBkColor(dc, platform::kWindowColor);
    platform::setTextColor(dc, platform::kBlack);
    platform::textOut(dc, shell::mainLayout.clockPosition.x, shell::mainLayout.clockPosition.y,
                      text);
    platform::releaseDc(shell::mainWindow, dc);
}

void eraseClock() {
    const platform::Hdc dc = platform::getDc(shell::mainWindow);
    platform::fillRect(dc, clockRect(), platform::kWhite);
    platform::releaseDc(shell::mainWindow, dc);
}

void onStart(platform::Hwnd piano) {
    applySessionControls();
    host.questionTimerActive = 0;
    host.sessionStart = platform::getCurrentTime();
    // The clock is redrawn about ten times a second, so that the seconds shown lag little behind
    // the real time.
    host.clockTimerActive = setSessionTimer(CLOCK_TIMER, host.clockTimerActive, 100);
    seedRandom(static_cast<std::uint16_t>(platform::getCurrentTime() & 0xFFFFu));
    // The module is started by a direct call but the first question is posted, so the question
    // comes only after this handler has finished and the module is ready.
    callModule(EXM_START, 0, 0);
    voiceSessionStarted();
    platform::postMessage(piano, EXM_NEXT);
}

void onWrong() {
    // Keeps the other modeless windows from taking input while the learner is asked; they come
    // back only after the module has handled the answer.
    shell::enableModelessWindows(0);
    // A note sung or played says how far off it was, before the question.
    const std::string heard = heardWords();
    const std::string text = heard.empty()
                                 ? std::string()
                                 : heard + "\n" + resources::loadString(resources::IDS_WRONG_NOTE);
    const int answer =
        shell::showMessage(resources::IDS_WRONG_NOTE, heard.empty() ? nullptr : text.c_str(),
                           platform::MB_YESNO | platform::MB_ICONQUESTION);
    callModule(answer == platform::IDYES ? EXM_RETRY : EXM_NO_RETRY, 0, 1);
    shell::enableModelessWindows(1);
}

// A second EXM_END finds no module and merely erases the clock again, so it may be sent whenever a
// session might be running.
void onEnd(platform::Hwnd piano) {
    if (host.currentModule) {
        // Both timers stop before the module ends, so that no new tick is set off for a module
        // that is closing.
        if (host.questionTimerActive) {
            platform::killTimer(piano, QUESTION_TIMER);
            host.questionTimerActive = 0;
        }
        if (host.clockTimerActive) {
            platform::killTimer(piano, CLOCK_TIMER);
            host.clockTimerActive = 0;
        }
        callModule(EXM_END, 0, 1);
        voiceSessionEnded();
        stopAnswerSound();
        // Cleared only after EXM_END was delivered, since callModule reaches the module through
        // this pointer.
        host.currentModule = nullptr;
        host.drill = -1;
        midi::afterDrill();
        undoSessionControls();
    }
    eraseClock();
}

void onTimedOut(platform::Hwnd piano) {
    if (readDrillRunning()) {
        readTimedOut();
        return;
    }
    // Sent, not posted: the session is fully closed, with its controls restored, before the result
    // dialog opens.
    platform::sendMessage(piano, EXM_END);
    platform::dialogBox(resources::dialogTemplate(resources::DLG_TIMED_RESULT), piano,
                        score::TIMEDDLGPROC);
}

void onTimer(platform::Hwnd piano, unsigned timerId) {
    if (timerId == ANSWER_TIMER) {
        answerSoundTimer();
        return;
    }
    // Any timer other than the answer and question ones counts as a clock tick.
    if (timerId != QUESTION_TIMER) {
        drawClock();
        return;
    }
    // The question timer fires once. It is killed and its flag cleared before the call, because
    // the module may set the next timer while handling EXM_TIMER, and clearing the flag afterwards
    // would lose track of that one.
    platform::killTimer(piano, QUESTION_TIMER);
    host.questionTimerActive = 0;
    callModule(EXM_TIMER, 0, 0);
}

// "Play My Answer": the key given sounds, unless MIDI Thru already plays it.
void answerKey(std::int16_t message, int key) {
    // A key outside 1 to kKeyCount makes no sound but still reaches the module, which must be
    // ready for it.
    if (playingAnswers() && key >= 1 && key <= kKeyCount)
        soundAnswer({{key}}, answerStepHundredths(runningNoteDuration()));
    callModule(message, static_cast<std::int16_t>(key), 1);
}

// The signed type matters: a point left of the window's client area comes as 0xFFFE, say, and must
// read as -2, not 65534.
std::int16_t lParamX(platform::LParam lParam) {
    return static_cast<std::int16_t>(platform::loWord(lParam));
}
std::int16_t lParamY(platform::LParam lParam) {
    return static_cast<std::int16_t>(platform::hiWord(lParam));
}

}  // namespace

// When `first` is given, it receives the session's messages in place of the drill's own module,
// though the drill must still have a module and pass the same checks.
void startDrill(int drill, ModuleHandler first) {
    if (drill < 0 || drill >= drills::drillCount())
        return;
    ModuleHandler module = topicModule(drill);
    if (!module)
        return;
    // A classic drill needs both its chords and its intervals chosen; a drill from a file is
    // readied here and refused if that fails.
    if (drills::isClassic(drill) ? !(chordsSelectedFor(drill) && intervalsChosenFor(drill))
                                 : !prepareFileDrill(drill))
        return;
    // Between drills, never within one: a SoundFont chosen meanwhile takes over here.
    midi::atDrillStart(drill);
    score::showDrillRow(drill);
    beginSession(first ? first : module);
    // Setting this after beginSession is in time, because EXM_START is only posted there and is
    // handled once this function has returned.
    host.drill = drill;
}

// Null means that the topic cannot be run, and callers must test for it.
ModuleHandler topicModule(int topic) {
    if (!drills::isClassic(topic))
        return fileDrillModule(topic);
    switch (topic) {
        case 0:
            return melodicIntervalModule;
        case 1:
            return harmonicIntervalModule;
        case kMelodyTopic:
            return melodyModule;
        case kThreeNoteChordsTopic:
            return threeNoteChordModule;
        case kFourNoteChordsTopic:
            return fourNoteChordModule;
        default:
            return nullptr;
    }
}

// The session counts as running from this assignment on, although its controls and clock change
// only when the posted EXM_START arrives.
void beginSession(ModuleHandler module) {
    host.currentModule = module;
    platform::postMessage(shell::pianoWindow, EXM_START);
}

// Without a session the message is dropped, which makes timer ticks and posted messages that
// arrive after the end harmless.
void callModule(std::int16_t message, std::int16_t param, std::int16_t refresh) {
    if (host.currentModule)
        host.currentModule(message, param, refresh);
}

// Returns the flag the caller stores as the timer's new state. `active` tells whether an earlier
// timer must be killed first. If Windows grants no timer and the learner declines to retry, the
// session is ended before 0 is returned, so the caller may find host.currentModule null
// afterwards.
std::int16_t setSessionTimer(unsigned timerId, std::int16_t active, std::uint16_t milliseconds) {
    const platform::Hwnd piano = shell::pianoWindow;
    if (active)
        platform::killTimer(piano, timerId);
    for (;;) {
        if (platform::setTimer(piano, timerId, milliseconds))
            return 1;
        if (!shell::askTimerRetry()) {
            platform::sendMessage(piano, EXM_END);
            return 0;
        }
    }
}

// Returns milliseconds, and adds the time to the three counts if all three pointers are given. The
// sums are not carried over: 3,725,000 ms adds 1 hour, 2 minutes and 5 seconds to whatever was
// there.
std::uint32_t sessionElapsed(std::int16_t* hours, std::int16_t* minutes, std::int16_t* seconds) {
    const std::uint32_t now = platform::getCurrentTime();
    // A tick count that wrapped since the start reads as the longest time, so that a running
    // timed test ends at the next question instead of lasting another 49 days.
    const std::uint32_t elapsed = now >= host.sessionStart ? now - host.sessionStart : 0xFFFFFFFFu;
    if (hours && minutes && seconds) {
        const std::uint32_t s = elapsed / 1000;
        const auto m = static_cast<std::int16_t>(s / 60);
        if (m >= 60) {
            *hours = static_cast<std::int16_t>(*hours + m / 60);
            *minutes = static_cast<std::int16_t>(*minutes + m % 60);
        } else {
            *minutes = static_cast<std::int16_t>(*minutes + m);
        }
        *seconds = static_cast<std::int16_t>(*seconds + static_cast<int>(s % 60));
    }
    return elapsed;
}

platform::LResult PIANOWNDPROC(platform::Hwnd hwnd, unsigned message, platform::WParam wParam,
                               platform::LParam lParam) {
    switch (message) {
        case platform::WM_PAINT:
            // The keyboard is painted first, so that what the module draws comes on top of it.
            paintKeyboard(hwnd);
            callModule(EXM_PAINT, 0, 1);
            return 0;
        case platform::WM_LBUTTONDOWN:
            if (host.currentModule)
                answerKey(EXM_KEY, keyAtPoint(lParamX(lParam), lParamY(lParam)));
            else
                freePlayPress(hwnd, lParamX(lParam), lParamY(lParam));
            return 0;
        case platform::WM_LBUTTONUP:
            // Called during a session too, so that a press begun in free play still gets its
            // release if a session started in between.
            freePlayRelease();
            return 0;
        case PIANO_KEY_DOWN:
            // A key already heard goes straight to the module; through answerKey it could sound
            // twice. The MIDI flag only selects which message the module gets.
            if (host.currentModule && (lParam & kKeyHeard) != 0)
                callModule((lParam & kKeyFromMidi) != 0 ? EXM_MIDI_KEY : EXM_KEY,
                           static_cast<std::int16_t>(wParam), 1);
            else if (host.currentModule)
                answerKey((lParam & kKeyFromMidi) != 0 ? EXM_MIDI_KEY : EXM_KEY,
                          static_cast<int>(wParam));
            else
                freePlayKeyDown(static_cast<int>(wParam), (lParam & kKeyHeard) != 0);
            return 0;
        case PIANO_KEY_UP:
            if (!host.currentModule)
                freePlayKeyUp(static_cast<int>(wParam));
            return 0;
        case platform::WM_TIMER:
            onTimer(hwnd, static_cast<unsigned>(wParam));
            return 0;
        case EXM_START:
            onStart(hwnd);
            return 0;
        case EXM_NEXT:
            // A posted EXM_NEXT can arrive after the session has ended, and the instrument is then
            // left as it is.
            if (host.currentModule)
                midi::beforeQuestion();
            callModule(EXM_NEXT, 0, 0);
            return 0;
        // wParam counts hundredths of a second: 150 sets 1500 ms, while 7000 makes 70000, which
        // wraps to 4464 ms.
        case EXM_SET_TIMER:
            // The product is a 16-bit millisecond count: durations beyond 65.53 s wrap.
            host.questionTimerActive = setSessionTimer(QUESTION_TIMER, host.questionTimerActive,
                                                       static_cast<std::uint16_t>(wParam * 10u));
            return 0;
        case EXM_REPEAT:
            callModule(EXM_REPEAT, 0, 1);
            return 0;
        case EXM_WRONG:
            onWrong();
            return 0;
        case EXM_END:
            onEnd(hwnd);
            return 0;
        case EXM_TIMED_OUT:
            onTimedOut(hwnd);
            return 0;
        case EXM_START_DRILL:
            // The menu is grayed during a session; a start that still comes waits for its end.
            if (!host.currentModule)
                startDrill(static_cast<int>(wParam));
            return 0;
        default:
            // The start commands are consecutive, one for each classic drill, so the distance from
            // the first is the drill's number.
            if (message >= kStartCommandFirst &&
                message < kStartCommandFirst + drills::kClassicDrillCount) {
                startDrill(static_cast<int>(message - kStartCommandFirst));
                return 0;
            }
            return platform::defWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace exercise
