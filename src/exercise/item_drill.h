// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drills of drill files. A drill of the "name what you heard" engine asks one of its items
// (a pattern of notes on a drawn root) and runs on the sequential family when played melodically,
// on the simultaneous one otherwise; one of the "play back what you heard" engine runs the melody
// builder with the file's note count and scale. Either is answered on the piano, the computer and
// MIDI keyboards, and a name drill in its quick answer box too. One of the key engine plays a
// cadence that sets a key, then a note, and takes the note's degree from the quick box or from a
// key of the note's pitch class in any octave; the note may then walk by step to the tonic.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drills/drill_file.h"
#include "exercise/answer_sound.h"
#include "platform/types.h"
#include "settings/drill_options.h"

namespace exercise {

void itemDrillModule(std::int16_t message, std::int16_t param, std::int16_t refresh);
void fileMelodyModule(std::int16_t message, std::int16_t param, std::int16_t refresh);

struct ItemDrillState {
    int drill = -1;  // its index in the drill table; -1 before the first start
    std::shared_ptr<const drills::DrillFile> file;
    std::int16_t state = 0;
    settings::FileDrillOptions options;
    std::vector<int> items;    // the items asked: indices into file->items, the chosen that fit
    std::vector<int> weights;  // with weak items, one per entry of `items`; else empty
    int asked = -1;            // the item of the question, an index into file->items
    int noteCount = 0;
    int root = 0;  // the question's root, a key number; key engine: the tonic's key
    bool descending = false;
    // Key engine: the pitch class of the key's tonic (0 C), and its cadence as MIDI notes.
    int tonic = 0;
    std::vector<std::vector<int>> cadence;
    bool settlingWrong = false;  // a wrong answer not retried goes through: it does not resolve
    bool settling = false;       // a quick answer goes through the keys of the question
    int heldBass = -1;           // a phrase's last bass, a MIDI note; -1 for a degree
    int drone = -1;              // the tonic held under cadence and question, a MIDI note
};
extern ItemDrillState itemDrill;

// Readies the drill of the table at `drill` for a session (its options, the items it can ask,
// their weights); false, after telling the user, when it can ask nothing.
bool prepareFileDrill(int drill);
// The module that runs it.
using DrillHandler = void (*)(std::int16_t, std::int16_t, std::int16_t);
DrillHandler fileDrillModule(int drill);

// Plain rules, tested by tables.
// Hundredths of a second a melodic note sounds at `tempo` notes a minute.
int melodicNoteHundredths(int tempo);
// The key numbers a root may have so that an item spanning `span` semitones stays on the piano
// with its root between the MIDI notes lowest and highest; {0, -1} when none can.
struct RootRange {
    int low = 0;
    int high = -1;
};
RootRange rootRange(int lowestRoot, int highestRoot, int span);
// Whether an item can be asked at all: no more notes than the question holds, and on the piano.
bool askable(const drills::DrillItem& item);

// The running file drill's note duration and whether it plays answers (answer_sound.cpp).
int fileDrillNoteDuration();
bool fileDrillPlaysAnswers();
// Whether the running session is a drill in a key, which takes answers in any octave.
bool anyOctaveAnswers();
// An item of the running file drill as an example plays it: on a root drawn as a question's is,
// and in a key after its cadence, as a key drill asks it. Empty for a drill of melodies.
SoundSteps exampleSound(int itemIndex);
// A tonic for the running drill in a key, as its options draw it.
int drawnKeyTonic();
// The label of an item in the program's language.
std::string itemLabel(const drills::DrillItem& item);

}  // namespace exercise
