// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/listening.h"

#include <algorithm>
#include <optional>

#include "drills/drill_table.h"
#include "exercise/answer_sound.h"
#include "exercise/families.h"
#include "exercise/feedback.h"
#include "exercise/item_drill.h"
#include "exercise/keyboard.h"
#include "exercise/melody.h"
#include "exercise/piano.h"
#include "exercise/read_drill.h"
#include "exercise/session.h"
#include "exercise/toolkit.h"
#include "platform/audio_input.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace exercise {

namespace {

// Turns the pitches of the audio input into key messages for the piano, so that a sung note
// reaches the running drill as a MIDI keyboard's would. A session's start opens the input and sets
// a timer of 50 milliseconds; handleAudioNotice then passes each pitch through the gate of
// listening() to the note listener, and a note it reports goes to answerWith. The timer's poll
// watches the program's own notes and records the times on which listening() decides. All of this
// works on one shared record. An input that goes away is closed, and a second timer looks for it
// while a session still wants it.
constexpr const char* kSection = "Audio Input";
constexpr const char* kDeviceKey = "Device";
constexpr const char* kConfidenceKey = "Confidence";
constexpr const char* kGateKey = "Gate";
constexpr const char* kToleranceKey = "Tolerance";
constexpr const char* kStableKey = "Stable Frames";
constexpr const char* kHeadphonesKey = "Headphones";
constexpr const char* kFoldKey = "Fold Octaves";
constexpr const char* kAnswerKey = "Answer By Voice";
constexpr std::size_t kNameSize = 512;

// Keys count from 1, and a MIDI note is the key plus the offset. judgeHeard works in MIDI notes
// and gets these two as its limits; answerWith takes the offset off again before it presses a key.
constexpr int kLowestKeyNote = 1 + kMidiNoteOffset;
constexpr int kHighestKeyNote = kKeyCount + kMidiNoteOffset;

const std::string& defaultsFile() {
    return resources::loadString(resources::IDS_DEFAULTS_FILE);
}

struct Listening {
    // 0 while no input is open. Notices are matched against it, so one from an input already
    // closed is passed over.
    platform::AudioInHandle handle = 0;
    bool wanted = false;  // a session of a drill that answers by voice runs
    // Read at each session's start: a change in the file during a session counts from the next
    // one.
    AudioInputSettings settings;
    // Exists just as long as the input is open: openInput makes it, closeInput drops it.
    std::optional<NoteListener> notes;
    bool gone = false;            // the input went away; the retry timer looks for it
    bool timerSet = false;        // the poll of the program's own notes
    bool programSounded = false;  // the question's notes have sounded since it was complete
    // When poll last saw a note sounding, or the session's start if none has sounded yet. The time
    // for dying away is counted from here.
    std::uint32_t quietSince = 0;
    bool lastSounding = false;  // the question's last note, and since when
    std::uint32_t lastStarted = 0;
    bool marked = false;
    std::string titleBefore;
    std::string words;
};
Listening state;

platform::Hwnd notifyWindow() {
    return shell::mainWindow;
}

// How many notes the running question wants, 0 where no voice can answer. answerWith and poll both
// rest on it, so a classic drill that is to take sung answers needs a case here as well as in
// answersByVoiceFit.
int runningNoteCount() {
    if (host.drill < 0)
        return 0;
    switch (host.drill) {
        case drills::kMelodicIntervals:
            return 2;
        case drills::kMelody:
            return melodyState.noteCount;
        default:
            return drills::isClassic(host.drill) ? 0 : itemDrill.noteCount;
    }
}

// Looks at every slot of the question record, not only at the running question's count, and at the
// sound given to an answer as well.
bool anythingSounding() {
    for (int i = 0; i < kMaxQuestionNotes; ++i)
        if (question.sounding[i] == 1)
            return true;
    return answerSounding();
}

// Acts only on a change. Without the early return, the next poll would save a title that already
// carries the mark, and the mark could not be taken off again.
void showMark(bool on) {
    if (on == state.marked || shell::mainWindow == 0)
        return;
    if (on) {
        state.titleBefore = platform::getWindowText(shell::mainWindow);
        platform::setWindowText(
            shell::mainWindow,
            state.titleBefore + " - " + resources::loadString(resources::IDS_LISTENING_MARK));
    } else {
        platform::setWindowText(shell::mainWindow, state.titleBefore);
    }
    state.marked = on;
}

// May be called with nothing open. The handle goes back to 0, so a second call closes nothing
// twice.
void closeInput() {
    if (state.handle != 0)
        platform::audioInClose(state.handle);
    state.handle = 0;
    state.notes.reset();
}

// Closes any earlier input first, so there is one at most, and stores the handle only on success:
// after a failure the state reads as closed.
bool openInput() {
    closeInput();
    // The rules keep confidence in thousandths and the platform takes a fraction: 850 becomes
    // 0.85.
    const platform::PitchDetection detection{state.settings.rules.confidence / 1000.0,
                                             static_cast<double>(state.settings.rules.gateDb)};
    platform::AudioInHandle handle = 0;
    if (platform::audioInOpen(handle, state.settings.device, detection, notifyWindow()) !=
        platform::AudioInResult::Ok)
        return false;
    state.handle = handle;
    state.notes.emplace(state.settings.rules);
    return true;
}

void startPoll() {
    if (!state.timerSet && notifyWindow() != 0)
        state.timerSet = platform::setTimer(notifyWindow(), kListenTimerId, kListenMilliseconds);
}

void stopPoll() {
    if (state.timerSet && notifyWindow() != 0)
        platform::killTimer(notifyWindow(), kListenTimerId);
    state.timerSet = false;
}

// The program's own notes, as the microphone may hear them: without headphones the listening
// waits until they have died away. The last note of a question, which the drill holds until the
// answer is complete, is silenced once it has sounded its time, or nothing could be answered.
void poll() {
    const std::uint32_t now = platform::getCurrentTime();
    const int count = runningNoteCount();
    // The question is complete, so the next one has to sound before listening() opens again;
    // otherwise the pause between two questions would be taken for time to answer.
    if (count > 0 && firstUnanswered(count) < 0)
        state.programSounded = false;
    const int last = count - 1;
    const bool lastSounding = last >= 0 && question.sounding[last] == 1;
    // Taken only at the look where the note begins, so that the later looks measure from its start
    // and not from themselves.
    if (lastSounding && !state.lastSounding)
        state.lastStarted = now;
    state.lastSounding = lastSounding;
    // Hundredths of a second into milliseconds, with a floor of 10 hundredths: 80 gives 800, and 5
    // gives 100.
    const auto held = static_cast<std::uint32_t>(std::max(runningNoteDuration(), 10)) * 10u;
    if (!state.settings.rules.headphones && lastSounding && nextToSound(count) == 0 &&
        now - state.lastStarted >= held) {
        stopNotes(count, 1, 0);
        state.lastSounding = false;
    }
    // Comes after the silencing above, so that a note just stopped does not count as sounding for
    // another look.
    if (anythingSounding()) {
        state.programSounded = true;
        state.quietSince = now;
    }
    // Asked only now, since listening() reads the times set above. While it says no, the note
    // listener gets the same call as for a silent input.
    const bool listenNow = listening();
    if (!listenNow && state.notes)
        state.notes->silence();
    showMark(listenNow);
}

// A modal box or dialog keeps every answer out, as for a MIDI keyboard.
bool answersTaken() {
    return shell::mainWindow != 0 && shell::pianoWindow != 0 &&
           platform::isWindowEnabled(shell::mainWindow);
}

// The piano has dealt with each message by the time sendMessage returns, so answerWith can ask
// about the question's new state straight after. Down and up go together, as a heard note is not
// held.
void pressKey(int key) {
    platform::sendMessage(shell::pianoWindow, PIANO_KEY_DOWN, static_cast<platform::WParam>(key),
                          kKeyFromMidi | kKeyHeard);
    platform::sendMessage(shell::pianoWindow, PIANO_KEY_UP, static_cast<platform::WParam>(key),
                          kKeyFromMidi | kKeyHeard);
}

void answerWith(int hundredths) {
    const int count = runningNoteCount();
    if (count <= 0 || !answersTaken() || wrongWaiting())
        return;
    // Melodic intervals: the second note is sung; the first, if not marked yet, is taken as given.
    if (host.drill == drills::kMelodicIntervals && firstUnanswered(count) == 0)
        pressKey(question.questionNotes[0]);
    // Looked up again, because the given first note pressed above may have moved the question on,
    // and pressing a key may also have ended the session.
    const int due = firstUnanswered(count);
    if (due < 0 || !sessionRunning())
        return;
    const HeardAnswer heard = judgeHeard(hundredths, question.questionNotes[due] + kMidiNoteOffset,
                                         state.settings.rules, kLowestKeyNote, kHighestKeyNote);
    // The words are set before the key is pressed, so that heardWords() has them while the drill
    // judges it. They join the feedback line only if a wrong answer is then waiting, and are
    // cleared afterwards so that a later mistake made by a click does not show them.
    state.words.clear();
    if (!heard.right)
        state.words = shell::formatText(resources::loadString(resources::IDS_HEARD_OFF),
                                        {offWords(heard.centsOff)});
    pressKey(heard.note - kMidiNoteOffset);
    if (!state.words.empty() && wrongWaiting())
        addToFeedbackLine(state.words);
    state.words.clear();
    // The mark goes as soon as the answer is complete, not at the next look.
    poll();
}

// Pitches that come while the program is not listening are dropped here and never reach the note
// listener. It returns a value only when it has settled on a note; most often there is nothing to
// answer with.
void onPitch(platform::LParam lParam) {
    if (!state.notes || !listening())
        return;
    const std::optional<int> note =
        state.notes->heard(platform::pitchCents(lParam), platform::pitchConfidence(lParam));
    if (note)
        answerWith(*note);
}

void onGone(platform::WParam handle) {
    if (state.handle == 0 || handle != state.handle)
        return;
    // Everything is put in order before the message is shown: a message box handles messages while
    // it is open, so timers and notices may arrive here meanwhile and must find the input closed.
    // state.wanted stays as it is, which lets the retry reopen the input for the running session.
    closeInput();
    stopPoll();
    showMark(false);
    state.gone = true;
    (void)platform::setTimer(notifyWindow(), kAudioRetryTimerId, kAudioRetryMilliseconds);
    // Told once, when it goes; the retries while it is away are quiet.
    const std::string name = state.settings.device.empty()
                                 ? resources::loadString(resources::IDS_AUDIO_DEFAULT)
                                 : state.settings.device;
    (void)shell::showMessage(
        0, shell::formatText(resources::loadString(resources::IDS_AUDIO_GONE), {name}).c_str(),
        platform::MB_SYSTEMMODAL | platform::MB_ICONINFORMATION);
}

// An empty name stands for the default input. If only one device is present it counts as the
// default even when it is not marked so; a named device must match exactly.
bool listed(const std::string& device) {
    const std::vector<platform::AudioInputDevice> devices = platform::audioInputDevices();
    return std::any_of(devices.begin(), devices.end(), [&](const auto& d) {
        return device.empty() ? d.isDefault || devices.size() == 1 : d.name == device;
    });
}

// Each tick of the retry timer. The device list is asked before opening, and if either fails, gone
// stays set and the timer goes on; once gone is cleared, the timer is killed below.
void retryGone() {
    if (!state.wanted) {
        // Nothing needs it now: the next session opens it afresh.
        state.gone = false;
    } else if (listed(state.settings.device) && openInput()) {
        state.gone = false;
        startPoll();
    }
    if (!state.gone)
        platform::killTimer(notifyWindow(), kAudioRetryTimerId);
}

}  // namespace

AudioInputSettings readAudioInputSettings() {
    const std::string& file = defaultsFile();
    AudioInputSettings s;
    // Supplies the default for each missing number, so that VoiceRules is the one place where
    // those are kept.
    const VoiceRules fresh;
    s.device = platform::getPrivateProfileString(kSection, kDeviceKey, "", kNameSize, file);
    // Percent in the file; held first, so that a hand-typed figure cannot overflow.
    s.rules.confidence = std::clamp(platform::getPrivateProfileInt(kSection, kConfidenceKey,
                                                                   fresh.confidence / 10, file),
                                    0, 100) *
                         10;
    s.rules.gateDb = platform::getPrivateProfileInt(kSection, kGateKey, fresh.gateDb, file);
    s.rules.tolerance =
        platform::getPrivateProfileInt(kSection, kToleranceKey, fresh.tolerance, file);
    s.rules.stableFrames =
        platform::getPrivateProfileInt(kSection, kStableKey, fresh.stableFrames, file);
    s.rules.headphones = platform::getPrivateProfileInt(kSection, kHeadphonesKey, 0, file) != 0;
    s.rules.foldOctaves = platform::getPrivateProfileInt(kSection, kFoldKey, 1, file) != 0;
    // Confidence is the only figure clamped above, since it alone is multiplied: a typed 5000
    // becomes 100 and then 1000. The limits of the rules are applied to all of them here.
    s.rules = heldToLimits(s.rules);
    return s;
}

// Holds the rules to the same limits as reading does. Confidence goes back to whole percent, so a
// last digit is lost: 857 is written as 85 and read again as 850.
bool writeAudioInputSettings(const AudioInputSettings& settings) {
    const VoiceRules r = heldToLimits(settings.rules);
    return platform::writePrivateProfileStrings(
        {
            {kSection, kDeviceKey, settings.device},
            {kSection, kConfidenceKey, std::to_string(r.confidence / 10)},
            {kSection, kGateKey, std::to_string(r.gateDb)},
            {kSection, kToleranceKey, std::to_string(r.tolerance)},
            {kSection, kStableKey, std::to_string(r.stableFrames)},
            {kSection, kHeadphonesKey, r.headphones ? "1" : "0"},
            {kSection, kFoldKey, r.foldOctaves ? "1" : "0"},
        },
        defaultsFile());
}

// The range is checked first, before the number is used to look up a drill. Of the classic drills
// only two fit; a drill of a file is judged by its engine and its items.
bool answersByVoiceFit(int drill) {
    if (drill < 0 || drill >= drills::drillCount())
        return false;
    if (drills::isClassic(drill))
        return drill == drills::kMelodicIntervals || drill == drills::kMelody;
    const drills::Drill& d = drills::drillAt(drill);
    if (!d.file)
        return false;
    // Reading takes one note at a time: an interval or a chord is more than one voice can sound.
    if (d.engine == drills::Engine::Read)
        return std::all_of(d.file->items.begin(), d.file->items.end(),
                           [](const drills::DrillItem& i) { return i.notes.size() <= 1; });
    return d.engine == drills::Engine::Melody ||
           (d.engine == drills::Engine::Key && d.file->phrases.empty());
}

// The fit is asked before the file, so a "1" left in the section of a drill that does not fit has
// no effect.
bool answersByVoice(int drill) {
    if (!answersByVoiceFit(drill))
        return false;
    const int fresh = drills::isClassic(drill) ? 0 : 1;
    return platform::getPrivateProfileInt(drills::drillAt(drill).section, kAnswerKey, fresh,
                                          defaultsFile()) != 0;
}

// For a drill that does not fit there is nothing to write, which counts as success: false means
// only that the writing failed.
bool setAnswersByVoice(int drill, bool on) {
    if (!answersByVoiceFit(drill))
        return true;
    return platform::writePrivateProfileString(drills::drillAt(drill).section, kAnswerKey,
                                               on ? "1" : "0", defaultsFile());
}

std::string audioInputReason(platform::AudioInResult result) {
    switch (result) {
        case platform::AudioInResult::Ok:
            return std::string();
        case platform::AudioInResult::NoDevice:
            return resources::loadString(resources::IDS_AUDIO_NO_DEVICE);
        case platform::AudioInResult::Refused:
            return shell::formatText(resources::loadString(resources::IDS_AUDIO_REFUSED),
                                     {platform::audioInLastError()});
        default:
            return shell::formatText(resources::loadString(resources::IDS_AUDIO_FAILED),
                                     {platform::audioInLastError()});
    }
}

// Reads host.drill, so the drill must be set before this is called. It ends any earlier voice
// session first, so that a start without an end between leaves no second input or timer.
void voiceSessionStarted() {
    voiceSessionEnded();
    if (!answersByVoice(host.drill) || notifyWindow() == 0)
        return;
    // Set, with the settings, before the early return below: the retry timer needs both to open
    // the right input when it comes back in the middle of the session.
    state.wanted = true;
    state.settings = readAudioInputSettings();
    state.programSounded = false;
    state.quietSince = platform::getCurrentTime();
    // No input: the drill goes on by clicks, with nothing in the way. One that went away is
    // opened by the retry timer when it is back.
    if (state.gone || !openInput())
        return;
    startPoll();
}

// Leaves gone and the retry timer alone; with wanted off, the next tick of retryGone clears them.
void voiceSessionEnded() {
    state.wanted = false;
    stopPoll();
    closeInput();
    showMark(false);
    state.words.clear();
}

// With headphones the microphone does not hear the program, so a running session is enough.
// Otherwise the question must have sounded and 700 milliseconds must have passed since a note was
// last seen: seen at 5000, it is still no at 5650 and yes at 5700.
bool listening() {
    if (!state.wanted || state.handle == 0 || !sessionRunning())
        return false;
    if (state.settings.rules.headphones)
        return true;
    // A note to read is asked in silence: nothing of the program's is to be waited for but what
    // still sounds (the last answer's note).
    if (anythingSounding() || (!state.programSounded && !readDrillRunning()))
        return false;
    return platform::getCurrentTime() - state.quietSince >= kDieAwayMilliseconds;
}

const std::string& heardWords() {
    return state.words;
}

// An audio notice is reported as handled even when its handle is not the open one, since no other
// part of the window has a use for it. Timers with other numbers are left to the caller.
bool handleAudioNotice(unsigned message, platform::WParam wParam, platform::LParam lParam) {
    switch (message) {
        case platform::MM_AUDIO_PITCH:
            if (wParam == state.handle)
                onPitch(lParam);
            return true;
        case platform::MM_AUDIO_SILENT:
            if (wParam == state.handle && state.notes)
                state.notes->silence();
            return true;
        case platform::MM_AUDIO_LEVEL:
            return true;
        case platform::MM_AUDIO_GONE:
            onGone(wParam);
            return true;
        case platform::WM_TIMER:
            if (wParam == kAudioRetryTimerId) {
                retryGone();
                return true;
            }
            if (wParam == kListenTimerId) {
                poll();
                return true;
            }
            return false;
        default:
            return false;
    }
}

// The key has no default here: -1 means it is absent. writeAudioInputSettings writes it every
// time, so its presence shows that the settings have been saved.
bool audioInputSetUp() {
    return platform::getPrivateProfileInt(kSection, kStableKey, -1, defaultsFile()) != -1;
}

// Its Melody engine is what lets answersByVoiceFit accept it, and as a drill that is not classic
// it takes sung answers unless that is turned off.
drills::DrillFile singTheNoteDrill() {
    drills::DrillFile f;
    f.id = "sing-the-note";
    f.name = {"Sing the Note", "Chanter la note"};
    f.group = {"Singing", "Chant"};
    f.engine = drills::Engine::Melody;
    f.melodyNotes = 1;
    f.melodyChromatic = true;
    f.tempo = 40;  // a note of a second and a half, long enough to find it
    f.offersChosenItems = false;
    f.offersWeakItems = false;
    f.offersDirection = false;
    return f;
}

// Only replaces the record; closing the input and stopping the poll is the work of
// voiceSessionEnded.
void resetListening() {
    state = Listening{};
}

}  // namespace exercise
