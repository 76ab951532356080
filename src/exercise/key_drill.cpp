// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The key engine of drill files: its question on a tonic after a cadence (or a phrase), the walk
// of a right answer to the tonic, and the drone held under them.
#include "drills/key_question.h"
#include "exercise/answer_sound.h"
#include "exercise/families.h"
#include "exercise/item_drill.h"
#include "exercise/item_drill_parts.h"
#include "exercise/piano.h"
#include "exercise/session.h"
#include "exercise/toolkit.h"
#include "midi/midi_messages.h"

namespace exercise::item_parts {

drills::Mode keyMode() {
    return file().keyMinor ? drills::Mode::Minor : drills::Mode::Major;
}

// An item's phrase voiced in the question's key, as MIDI notes.
std::vector<drills::Voicing> phraseVoicings(int itemIndex) {
    std::vector<drills::KeyChord> chords;
    for (const std::string& numeral : file().phrases[static_cast<std::size_t>(itemIndex)])
        chords.push_back(drills::chordOfNumeral(numeral, keyMode()));
    return drills::voiceProgression(chords, itemDrill.tonic);
}

int degreeOf(int itemIndex) {
    return file().items[static_cast<std::size_t>(itemIndex)].notes.front();
}

namespace {

// The key engine's question: a degree of the chosen items on the key's tonic, after its cadence.
void buildKeyQuestion() {
    clearQuestion();
    const int pick = pickItem();
    itemDrill.asked = itemDrill.items[static_cast<std::size_t>(pick)];
    if (itemDrill.options.keyEachQuestion)
        itemDrill.tonic = drawnKeyTonic();
    itemDrill.root = drills::questionTonic(itemDrill.tonic) - kMidiNoteOffset;
    itemDrill.cadence.clear();
    itemDrill.descending = false;
    itemDrill.heldBass = -1;
    if (phrases()) {
        // The phrase's chords but the last lead to the question: its last chord, the upper
        // voices on the keys and the bass held below them.
        const std::vector<drills::Voicing> voiced = phraseVoicings(itemDrill.asked);
        for (std::size_t i = 0; i + 1 < voiced.size(); ++i)
            itemDrill.cadence.emplace_back(voiced[i].begin(), voiced[i].end());
        itemDrill.noteCount = 3;
        if (voiced.empty())
            return;
        itemDrill.heldBass = voiced.back()[0];
        for (int v = 1; v < 4; ++v)
            question.questionNotes[v - 1] = static_cast<std::int16_t>(
                voiced.back()[static_cast<std::size_t>(v)] - kMidiNoteOffset);
        return;
    }
    for (const drills::Voicing& chord : drills::cadenceVoicings(itemDrill.tonic, keyMode()))
        itemDrill.cadence.emplace_back(chord.begin(), chord.end());
    itemDrill.noteCount = 1;
    question.questionNotes[0] =
        static_cast<std::int16_t>(itemDrill.root + degreeOf(itemDrill.asked));
}

// The walk from the question's note to the tonic, as steps of keys.
SoundSteps resolutionSound() {
    SoundSteps steps;
    for (int note : drills::resolutionNotes(itemDrill.tonic,
                                            question.questionNotes[0] + kMidiNoteOffset, keyMode()))
        steps.push_back({note - kMidiNoteOffset});
    return steps;
}

int resolutionPause() {
    if (!file().keyResolves || phrases())
        return kNoteDurationOneSecond;
    const auto steps = static_cast<int>(resolutionSound().size());
    return steps * answerStepHundredths(noteDuration()) + kNoteDurationOneSecond / 2;
}

void keyEngineMessage(std::int16_t message, std::int16_t param, std::int16_t refresh, bool key);

}  // namespace

DrillDescription keyDescription = {
    0,
    &itemDrill.state,
    [] { return itemDrill.noteCount; },
    noteDuration,
    noteDuration,
    [] { return 0; },
    [] { return 0; },
    [] { return 0; },
    nullptr,  // the box opens once the cadence has begun (keyMessage)
    buildKeyQuestion,
    false,
    compareItemKey,
    askedKey,
    nullptr,
    [] { return labelOf(itemDrill.asked); },
    []() -> const std::vector<std::vector<int>>& { return itemDrill.cadence; },
    [] { return melodicNoteHundredths(itemDrill.options.cadenceTempo); },
    [] { return itemDrill.options.cadencePause; },
    resolutionPause,
    [] { return itemDrill.heldBass; },
};

namespace {

// With the drone: the tonic below the keys sounds from the cadence's first chord until the
// question is answered (or the session ends); a repeat keeps it.
void holdDrone() {
    const bool wanted = itemDrill.options.drone && sessionRunning() &&
                        (itemDrill.state == STATE_PLAYING || itemDrill.state == STATE_WAITING ||
                         itemDrill.state == STATE_WRONG || itemDrill.state == STATE_REPLAY);
    const int note = drills::droneNote(itemDrill.tonic);
    if (itemDrill.drone >= 0 && (!wanted || itemDrill.drone != note)) {
        midi::noteOff(itemDrill.drone);
        itemDrill.drone = -1;
    }
    if (wanted && itemDrill.drone < 0) {
        midi::noteOn(note);
        itemDrill.drone = note;
    }
}

void keyEngineMessage(std::int16_t message, std::int16_t param, std::int16_t refresh, bool key) {
    // A phrase is named in the quick box only; its keys go through for a quick answer alone.
    if (phrases()) {
        if (!key || itemDrill.settling)
            simultaneousHandle(keyDescription, message, param, refresh);
        return;
    }
    const int asked = question.questionNotes[0];
    const bool right = key && itemDrill.asked >= 0 && ((param - asked) % 12 + 12) % 12 == 0;
    const bool open = itemDrill.state != STATE_PAUSE && itemDrill.state != STATE_ANSWERED &&
                      itemDrill.state != STATE_READY;
    if (right)
        param = static_cast<std::int16_t>(asked);
    simultaneousHandle(keyDescription, message, param, refresh);
    if (right && open && !itemDrill.settlingWrong && file().keyResolves &&
        itemDrill.state == STATE_PAUSE)
        soundAnswer(resolutionSound(), answerStepHundredths(noteDuration()));
}

}  // namespace

// A key of the question's pitch class answers it in any octave; a right answer resolves.
void keyMessage(std::int16_t message, std::int16_t param, std::int16_t refresh) {
    const bool key = message == EXM_KEY || message == EXM_MIDI_KEY;
    // The cadence sets the key: a key given while it sounds answers nothing (and only sounds,
    // as "Play My Answer" has it).
    if (key && !itemDrill.settling && preludePlaying())
        return;
    // The cadence's first chord sounds before the quick box is made, so that the box's making
    // does not delay the first note.
    static bool boxDue = false;
    boxDue = boxDue || message == EXM_START;
    keyEngineMessage(message, param, refresh, key);
    holdDrone();
    if (boxDue && message == EXM_NEXT && sessionRunning()) {
        boxDue = false;
        openItemQuickBox();
    }
}

}  // namespace exercise::item_parts
