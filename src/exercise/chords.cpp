// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/chords.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "exercise/answer_sound.h"
#include "exercise/families.h"
#include "exercise/feedback.h"
#include "exercise/missed_queue.h"
#include "exercise/piano.h"
#include "exercise/quick_box.h"
#include "exercise/session.h"
#include "exercise/staff_pane.h"
#include "exercise/toolkit.h"
#include "history/items.h"
#include "history/recorder.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "settings/settings_record.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace exercise {

// Runs the three-note and the four-note chord drill with one set of functions, each drill
// described by a table of shapes, settings flags, buttons and names. Starting a session gathers
// the enabled shapes into the shared chordShapes and chordShapeCount, so it must come before a
// question is built from them. The question lives in question.questionNotes, and the right button
// is worked out from those notes when needed. A quick-box button is judged here, while other
// messages go to simultaneousHandle, which gets a description whose callbacks lead back to these
// functions.
ChordModuleState chords3Module;
ChordModuleState chords4Module;

namespace {

constexpr int kOwnFlag = -1;  // the chord's flag stands beside the types array

// A shape holds the semitone steps between neighbouring notes, from the bass up; upper is 0 for
// three notes. Inversions are entries of their own that share a button: {4, 3, 0}, {3, 5, 0} and
// {5, 4, 0} are all major.
struct ChordEntry {
    int typeIndex;  // into chords3Types or chords4Types, or kOwnFlag
    ChordShape shape;
    int button;
};

using namespace resources;

// In the order in which the shapes are entered; the four-note order starts with the dominant
// sevenths, unlike the settings record.
constexpr ChordEntry kThreeNoteChords[] = {
    {0, {4, 3, 0}, IDC_QUICK_MAJOR},      {1, {3, 5, 0}, IDC_QUICK_MAJOR},
    {2, {5, 4, 0}, IDC_QUICK_MAJOR},      {3, {3, 4, 0}, IDC_QUICK_MINOR},
    {4, {4, 5, 0}, IDC_QUICK_MINOR},      {5, {5, 3, 0}, IDC_QUICK_MINOR},
    {6, {3, 3, 0}, IDC_QUICK_DIMINISHED}, {7, {3, 6, 0}, IDC_QUICK_DIMINISHED},
    {8, {6, 3, 0}, IDC_QUICK_DIMINISHED}, {kOwnFlag, {4, 4, 0}, IDC_QUICK_AUGMENTED},
};

// typeIndex follows the settings record, so entries may be moved but not renumbered. Within a
// button the fundamental position must stay first, as namedChord and buttonKind take the first
// match. The diminished seventh needs one entry: its steps of 3 divide the octave evenly, so its
// inversions have the same shape.
constexpr ChordEntry kFourNoteChords[] = {
    {8, {4, 3, 3}, IDC_QUICK_DOMINANT7},
    {9, {3, 3, 2}, IDC_QUICK_DOMINANT7},
    {10, {3, 2, 4}, IDC_QUICK_DOMINANT7},
    {11, {2, 4, 3}, IDC_QUICK_DOMINANT7},
    {0, {4, 3, 4}, IDC_QUICK_MAJOR7},
    {1, {3, 4, 1}, IDC_QUICK_MAJOR7},
    {2, {4, 1, 4}, IDC_QUICK_MAJOR7},
    {3, {1, 4, 3}, IDC_QUICK_MAJOR7},
    {4, {3, 4, 3}, IDC_QUICK_MINOR7},
    {5, {4, 3, 2}, IDC_QUICK_MINOR7},
    {6, {3, 2, 3}, IDC_QUICK_MINOR7},
    {7, {2, 3, 4}, IDC_QUICK_MINOR7},
    {12, {3, 3, 4}, IDC_QUICK_HALFDIM7},
    {13, {3, 4, 2}, IDC_QUICK_HALFDIM7},
    {14, {4, 2, 3}, IDC_QUICK_HALFDIM7},
    {15, {2, 3, 3}, IDC_QUICK_HALFDIM7},
    {kOwnFlag, {3, 3, 3}, IDC_QUICK_DIMINISHED7},
};

const settings::SettingsRecord& record() {
    return settings::record;
}

struct ChordDrill {
    int topic;
    int noteCount;
    const ChordEntry* entries;
    int entryCount;
    // Reads the settings at the moment of the call, so no copy of the flags is kept in the table.
    std::int16_t (*flag)(int typeIndex);
    int quickTemplate;
    // The buttons from first to last must have consecutive ids in the order of the name strings:
    // both the loop in startChords and the name lookup count from firstButton.
    int firstButton;
    int lastButton;
    int firstNameString;  // the name of the first button's chord; the others follow in order
    int (*quickSetting)();
};

const ChordDrill kThreeNote = {
    kThreeNoteChordsTopic,
    3,
    kThreeNoteChords,
    static_cast<int>(std::size(kThreeNoteChords)),
    [](int i) { return i == kOwnFlag ? record().chords3Augmented : record().chords3Types[i]; },
    DLG_QUICK_CHORDS3,
    IDC_QUICK_MAJOR,
    IDC_QUICK_AUGMENTED,
    IDS_CHORD3_NAME_FIRST,
    [] { return int{record().chords3Quick}; },
};

const ChordDrill kFourNote = {
    kFourNoteChordsTopic,
    4,
    kFourNoteChords,
    static_cast<int>(std::size(kFourNoteChords)),
    [](int i) {
        // The types array has no slot for kOwnFlag (-1), so that case must be caught before
        // indexing.
        return i == kOwnFlag ? record().chords4DiminishedSeventh : record().chords4Types[i];
    },
    DLG_QUICK_CHORDS4,
    IDC_QUICK_DOMINANT7,
    IDC_QUICK_HALFDIM7,
    IDS_CHORD4_NAME_FIRST,
    [] { return int{record().chords4Quick}; },
};

// Other topics give a null pointer, and each public function below decides what that means for its
// caller.
const ChordDrill* chordDrill(int topic) {
    switch (topic) {
        case kThreeNoteChordsTopic:
            return &kThreeNote;
        case kFourNoteChordsTopic:
            return &kFourNote;
        default:
            return nullptr;
    }
}

// Packs the enabled shapes from index 0, overwriting what was there. With only entries 0 and 3 of
// the three-note table on, chordShapes starts {4, 3, 0}, {3, 4, 0} and the result is 2. Storing
// the count is left to the caller.
int fillChordShapes(const ChordDrill& t) {
    int count = 0;
    for (int i = 0; i < t.entryCount; ++i)
        if (t.flag(t.entries[i].typeIndex))
            chordShapes[count++] = t.entries[i].shape;
    return count;
}

// One enabled inversion is enough to keep a button usable.
bool buttonHasAChord(const ChordDrill& t, int button) {
    for (int i = 0; i < t.entryCount; ++i)
        if (t.entries[i].button == button && t.flag(t.entries[i].typeIndex))
            return true;
    return false;
}

void startChords(const ChordDrill& t) {
    // Done before the quick-box setting is looked at, because questions need the shapes with or
    // without the box.
    chordShapeCount = fillChordShapes(t);
    if (!t.quickSetting())
        return;
    const platform::Hwnd box = openQuickBox(t.quickTemplate);
    if (!box)
        return;
    // Buttons whose chords are all switched off in the settings are greyed, as they cannot be the
    // answer.
    for (int button = t.firstButton; button <= t.lastButton; ++button)
        platform::enableWindow(platform::getDlgItem(box, button), buttonHasAChord(t, button));
}

// Finds the chord from the steps between the notes, so it works for whatever root was drawn. Notes
// 5, 8, 13 give 3 and 5, the entry {3, 5, 0}, hence the major button. The whole table is searched,
// whether a shape is enabled or not; 0 means that none matches.
int questionButton(const ChordDrill& t) {
    const std::int16_t* notes = question.questionNotes;
    const int lower = notes[1] - notes[0];
    const int middle = notes[2] - notes[1];
    // Three-note entries hold 0 here, so the same comparison serves both drills.
    const int upper = t.noteCount == 4 ? notes[3] - notes[2] : 0;
    for (int i = 0; i < t.entryCount; ++i) {
        const ChordShape& s = t.entries[i].shape;
        if (s.lower == lower && s.middle == middle && s.upper == upper)
            return t.entries[i].button;
    }
    return 0;
}

void markChordAnswered(const ChordDrill& t, int hit) {
    settleByQuickAnswer(t.topic, t.noteCount, hit);
}

// "a major chord": the button's name as a sentence says it.
std::string chordPhrase(const ChordDrill& t, int button) {
    // A button outside the drill's range has no name string, so the phrase is empty.
    if (button < t.firstButton || button > t.lastButton)
        return {};
    std::string name = loadString(t.firstNameString + (button - t.firstButton));
    if (name.empty())
        return name;
    // Lowered before the vowel test, which knows small letters only. Letters outside A to Z stay
    // as they are.
    if (name[0] >= 'A' && name[0] <= 'Z')
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
    const bool vowel = std::string("aeiou").find(name[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + name;
}

// The chord a button names, built on the question's bass in the first shape the button stands
// for (the fundamental position).
std::vector<int> namedChord(const ChordDrill& t, int button) {
    // With bass 5, the major button gives 5, 9, 12, even if the question itself was an inversion.
    const int bass = question.questionNotes[0];
    for (int i = 0; i < t.entryCount; ++i) {
        if (t.entries[i].button != button)
            continue;
        const ChordShape& s = t.entries[i].shape;
        std::vector<int> keys = {bass, bass + s.lower, bass + s.lower + s.middle};
        if (t.noteCount == 4)
            keys.push_back(bass + s.lower + s.middle + s.upper);
        // Built on a high bass, the chord may run past the last key; such notes are dropped, so
        // the result can be shorter than noteCount.
        keys.erase(std::remove_if(keys.begin(), keys.end(), [](int k) { return k > kKeyCount; }),
                   keys.end());
        return keys;
    }
    return {};
}

std::vector<int> askedChord(const ChordDrill& t) {
    return {question.questionNotes, question.questionNotes + t.noteCount};
}

// The chord kind that a quick-answer button names, in the history's notation.
std::string buttonKind(const ChordDrill& t, int button) {
    // The steps are added up from 0, so {4, 3, 3} becomes 0, 4, 7, 10. The first entry of the
    // button stands for its kind.
    for (int i = 0; i < t.entryCount; ++i) {
        if (t.entries[i].button != button)
            continue;
        const ChordShape& s = t.entries[i].shape;
        const std::int16_t notes[4] = {0, s.lower, static_cast<std::int16_t>(s.lower + s.middle),
                                       static_cast<std::int16_t>(s.lower + s.middle + s.upper)};
        return history::chordKind(history::askedItem(t.topic, notes, t.noteCount));
    }
    return "?";
}

// A chord of the enabled shapes, the one a mistake or a review brings back when it is due.
void buildChord(const ChordDrill& t) {
    // A due item is used only if it matches a shape enabled for this session; if none is due or
    // none matches, chooseChord draws one below.
    const std::string due = dueItem(t.topic);
    for (int i = 0; !due.empty() && i < chordShapeCount; ++i) {
        const ChordShape& s = chordShapes[i];
        const std::int16_t notes[4] = {0, s.lower, static_cast<std::int16_t>(s.lower + s.middle),
                                       static_cast<std::int16_t>(s.lower + s.middle + s.upper)};
        if (history::askedItem(t.topic, notes, t.noteCount) != due)
            continue;
        // The shape is settled but its root is drawn anew, so the chord may come back at another
        // pitch: {3, 4, 0} on root 6 gives 6, 9, 13.
        const int root = randomInRange(1, 13);
        for (int n = 0; n < t.noteCount; ++n)
            question.questionNotes[n] = static_cast<std::int16_t>(root + notes[n]);
        return;
    }
    chooseChord(t.noteCount, chordShapeCount);
}

void replayChord(const ChordDrill& t, std::int16_t& state) {
    stopNotes(t.noteCount, 1, 0);
    // The notes are stopped and the state is set before EXM_NEXT goes out, so that the message
    // finds the drill in replay.
    state = STATE_REPLAY;
    platform::sendMessage(shell::pianoWindow, EXM_NEXT);
    refreshScore(t.topic);
}

// In the window: the chord named and the chord asked sound and are named in the line; Space
// retries, the next answer goes on.
void tellWrongChord(const ChordDrill& t, std::int16_t& state, int button, int right) {
    compareAnswer({namedChord(t, button)}, {askedChord(t)},
                  answerStepHundredths(runningNoteDuration()), chordPhrase(t, button),
                  chordPhrase(t, right));
    const ComparedNames names = takeComparedNames();
    // The callbacks may run after this function has returned. They hold t and state by reference,
    // which works because both belong to objects that live as long as the program.
    tellWrong(
        names.chosen, names.asked,
        [&t, &state] {
            score::ScoreCounters& c = score::counters[t.topic];
            c.retry = static_cast<std::int16_t>(c.retry + 1);
            replayChord(t, state);
        },
        [&t] {
            // Going on without a retry settles the question as missed.
            stopNotes(t.noteCount, 1, 0);
            markChordAnswered(t, 0);
        });
}

// 1 when the question is settled (or waits in the window), 0 when it is to be played again.
int answerQuickChord(const ChordDrill& t, std::int16_t& state, int button) {
    // Taken from the question's notes, which stay unchanged until the question is settled or
    // replayed.
    const int right = questionButton(t);
    // Recorded before the outcome is known, so each attempt at the same question goes into the
    // history.
    history::quickAnswered(t.topic, buttonKind(t, button), button == right);
    if (playingAnswers())
        soundAnswer({namedChord(t, button)}, answerStepHundredths(runningNoteDuration()));
    if (button == right) {
        markChordAnswered(t, 1);
        return 1;
    }
    staffWrongNotes(namedChord(t, button));
    // Returning 1 here keeps quickChord from replaying at once; the callbacks given to tellWrong
    // replay or settle the question later.
    if (feedbackInWindow()) {
        tellWrongChord(t, state, button, right);
        return 1;
    }
    // Keeps the modeless windows off while the box is up; both ways out below switch them on
    // again.
    shell::enableModelessWindows(0);
    const int answer = shell::showMessage(IDS_WRONG_CHORD, nullptr,
                                          platform::MB_YESNO | platform::MB_ICONQUESTION);
    if (answer == platform::IDNO) {
        // When answers are played, the question's notes stop first and both chords are then
        // compared by ear. Otherwise a box names the right chord, its string found by the button's
        // distance from firstButton.
        if (playingAnswers()) {
            stopNotes(t.noteCount, 1, 0);
            compareAnswer({namedChord(t, button)}, {askedChord(t)},
                          answerStepHundredths(runningNoteDuration()), chordPhrase(t, button),
                          chordPhrase(t, right));
        } else {
            (void)shell::showMessage(t.firstNameString + (right - t.firstButton), nullptr,
                                     platform::MB_ICONINFORMATION | platform::MB_OK);
        }
        markChordAnswered(t, 0);
        shell::enableModelessWindows(1);
        return 1;
    }
    // A retry leaves the question unsettled: it is counted as a retry, and the 0 makes quickChord
    // play the chord again.
    score::ScoreCounters& c = score::counters[t.topic];
    c.retry = static_cast<std::int16_t>(c.retry + 1);
    shell::enableModelessWindows(1);
    return 0;
}

// settleWrong comes first. When it reports true, the press has served to go on and is not judged
// as an answer to the new question.
void quickChord(const ChordDrill& t, std::int16_t& state, int button) {
    // The answer after a wrong one told in the window goes on, and no further.
    if (settleWrong() || answerQuickChord(t, state, button))
        return;
    replayChord(t, state);
}

// A piano key names a single note, so that note is set against the whole chord asked.
void compareChordKey(const ChordDrill& t, int key) {
    compareAnswer({{key}}, {askedChord(t)}, answerStepHundredths(runningNoteDuration()),
                  spokenNoteName(key), chordPhrase(t, questionButton(t)));
}

// The entries are matched to the fields of DrillDescription by position, so their order must
// follow its declaration. The settings are read through functions and take effect at the next
// call.
const DrillDescription threeNoteExercise = {
    kThreeNoteChordsTopic,
    &chords3Module.state,
    [] { return 3; },
    [] { return int{record().chords3Duration}; },
    [] { return kNoteDurationOneSecond; },
    [] { return int{record().chords3Reference}; },
    [] { return int{record().chords3TimedTest}; },
    [] { return int{record().chords3TestDuration}; },
    [] { startChords(kThreeNote); },
    [] { buildChord(kThreeNote); },
    false,
    [](int key, int) { compareChordKey(kThreeNote, key); },
    nullptr,
    nullptr,
    [] { return chordPhrase(kThreeNote, questionButton(kThreeNote)); },
};

// The state, the settings and kFourNote must belong to the same drill throughout; mixing in a
// three-note entry would compile without complaint.
const DrillDescription fourNoteExercise = {
    kFourNoteChordsTopic,
    &chords4Module.state,
    [] { return 4; },
    [] { return int{record().chords4Duration}; },
    [] { return kNoteDurationOneSecond; },
    [] { return int{record().chords4Reference}; },
    [] { return int{record().chords4TimedTest}; },
    [] { return int{record().chords4TestDuration}; },
    [] { startChords(kFourNote); },
    [] { buildChord(kFourNote); },
    false,
    [](int key, int) { compareChordKey(kFourNote, key); },
    nullptr,
    nullptr,
    [] { return chordPhrase(kFourNote, questionButton(kFourNote)); },
};

void chordHandle(const ChordDrill& t, const DrillDescription& module, std::int16_t message,
                 std::int16_t param, std::int16_t refresh) {
    // Button ids and drill messages share one number range here, so the ids must not overlap the
    // messages that simultaneousHandle expects.
    if (message >= t.firstButton && message <= t.lastButton)
        quickChord(t, *module.state, message);
    else
        simultaneousHandle(module, message, param, refresh);
}

}  // namespace

// Overwrites the shared chordShapes but leaves chordShapeCount as it was; the caller gets the
// count as the result, 0 for a topic that is not a chord drill.
int buildChordShapes(int topic) {
    const ChordDrill* t = chordDrill(topic);
    return t ? fillChordShapes(*t) : 0;
}

// 0 stands both for a topic without chords and for notes that match no entry.
int chordButton(int topic) {
    const ChordDrill* t = chordDrill(topic);
    return t ? questionButton(*t) : 0;
}

// Topics other than the chord drills pass, since they have nothing to select. For a chord drill
// with no shape enabled, the learner is told so before false is returned.
bool chordsSelectedFor(int topic) {
    const ChordDrill* t = chordDrill(topic);
    if (!t)
        return true;
    for (int i = 0; i < t->entryCount; ++i)
        if (t->flag(t->entries[i].typeIndex))
            return true;
    const std::string text =
        shell::formatText(loadString(IDS_NO_CHORD_SELECTED), {drills::drillName(topic)});
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONEXCLAMATION | platform::MB_OK);
    return false;
}

// Checks the table and the current flags directly, not chordShapes, so it needs no started session
// and does not disturb a running one.
bool chordItemAskable(int topic, const std::string& item) {
    const ChordDrill* t = chordDrill(topic);
    if (!t)
        return false;
    for (int i = 0; i < t->entryCount; ++i) {
        if (!t->flag(t->entries[i].typeIndex))
            continue;
        const ChordShape& s = t->entries[i].shape;
        const std::int16_t notes[4] = {0, s.lower, static_cast<std::int16_t>(s.lower + s.middle),
                                       static_cast<std::int16_t>(s.lower + s.middle + s.upper)};
        if (history::askedItem(topic, notes, t->noteCount) == item)
            return true;
    }
    return false;
}

void threeNoteChordModule(std::int16_t message, std::int16_t param, std::int16_t refresh) {
    chordHandle(kThreeNote, threeNoteExercise, message, param, refresh);
}

void fourNoteChordModule(std::int16_t message, std::int16_t param, std::int16_t refresh) {
    chordHandle(kFourNote, fourNoteExercise, message, param, refresh);
}

}  // namespace exercise
