// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/read_drill.h"

#include <algorithm>
#include <string>

#include "drills/drill_table.h"
#include "drills/reading.h"
#include "exercise/families.h"
#include "exercise/item_drill.h"
#include "exercise/piano.h"
#include "exercise/session.h"
#include "exercise/toolkit.h"
#include "exercise/weak_items.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "settings/drill_options.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace exercise {

namespace {

// Chooses and writes the questions of the reading drill, in which the learner plays what the staff
// shows. prepareReadDrill must run first: it reduces itemDrill to the items that fit the chosen
// range. buildReadQuestion then draws a key, an item and a root, leaving the notes to be played in
// the shared `question` and `itemDrill`, and the written notes in `asked`, which readQuestion
// hands out. readDescription ties these functions together for simultaneousHandle, to which the
// module passes its messages.
ReadQuestion asked;

// Needs a readied drill: itemDrill.file is dereferenced as it stands.
const drills::DrillFile& file() {
    return *itemDrill.file;
}

drills::ReadChoice choiceOf(const settings::FileDrillOptions& o) {
    drills::ReadChoice c;
    c.clef = o.clef;
    c.lowest = o.lowest;
    c.highest = o.highest;
    c.accidentals = o.accidentals;
    c.keySignatures = o.keySignatures;
    return c;
}

platform::Clef staffClef(drills::ReadClef clef) {
    switch (clef) {
        case drills::ReadClef::Bass:
            return platform::Clef::Bass;
        case drills::ReadClef::Both:
            return platform::Clef::Grand;
        case drills::ReadClef::Treble:
            break;
    }
    return platform::Clef::Treble;
}

// Distances in semitones above the item's lowest note, in rising order, so the first is 0: stored
// notes 10, 3, 7 give 0, 4, 7. An item without notes counts as one single note.
std::vector<int> offsetsOf(int itemIndex) {
    std::vector<int> notes = file().items[static_cast<std::size_t>(itemIndex)].notes;
    if (notes.empty())
        notes.push_back(0);
    std::sort(notes.begin(), notes.end());
    const int lowest = notes.front();
    for (int& n : notes)
        n -= lowest;
    return notes;
}

// The keys a question may be in: C alone without signatures, else every major key.
std::vector<int> signatures() {
    if (!itemDrill.options.keySignatures)
        return {0};
    std::vector<int> all;
    for (int s = -7; s <= 7; ++s)
        all.push_back(s);
    return all;
}

// Whether the item fits the range in some key.
bool fitsSomewhere(int itemIndex) {
    const drills::ReadChoice c = choiceOf(itemDrill.options);
    for (int s : signatures())
        if (!drills::readRoots(offsetsOf(itemIndex), c,
                               drills::keyOfSignature(s, drills::Mode::Major))
                 .empty())
            return true;
    return false;
}

// Returns with the question merely cleared when no item fits in any key; prepareReadDrill keeps
// such a list from starting a session.
void buildReadQuestion() {
    clearQuestion();
    const drills::ReadChoice c = choiceOf(itemDrill.options);
    const std::vector<int> keys = signatures();
    // A key drawn, then an item that fits it; a key where nothing fits gives way to the next.
    const int firstKey = nextRandom() % static_cast<int>(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // Visits each key once from the drawn one, wrapping at the end: with fifteen keys and
        // firstKey 13, the order is 13, 14, 0, 1 and on to 12.
        const int signature = keys[(static_cast<std::size_t>(firstKey) + k) % keys.size()];
        const drills::Key key = drills::keyOfSignature(signature, drills::Mode::Major);
        std::vector<int> fitting;
        std::vector<int> weights;
        for (std::size_t i = 0; i < itemDrill.items.size(); ++i) {
            if (drills::readRoots(offsetsOf(itemDrill.items[i]), c, key).empty())
                continue;
            // Holds positions in itemDrill.items, not item numbers, and `weights` runs parallel to
            // it. With items 4, 9, 12 of which the last two fit, `fitting` is 1, 2, and a pick of
            // 0 asks item 9.
            fitting.push_back(static_cast<int>(i));
            if (!itemDrill.weights.empty())
                weights.push_back(itemDrill.weights[i]);
        }
        if (fitting.empty())
            continue;
        // Without weights, or when weightedPick returns a negative number, every fitting item is
        // equally likely.
        int pick = weights.empty() ? -1 : weightedPick(weights);
        if (pick < 0)
            pick = nextRandom() % static_cast<int>(fitting.size());
        itemDrill.asked =
            itemDrill.items[static_cast<std::size_t>(fitting[static_cast<std::size_t>(pick)])];
        const std::vector<int> offsets = offsetsOf(itemDrill.asked);
        // Cannot be empty, as the same call found a root for this item above; the modulo below
        // relies on that.
        const std::vector<int> roots = drills::readRoots(offsets, c, key);
        const int root = roots[static_cast<std::size_t>(nextRandom()) % roots.size()];
        std::vector<int> midi;
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            midi.push_back(root + offsets[i]);
            // The exercises number keys from their own origin, so the MIDI number is shifted here,
            // while writeRead below gets the MIDI numbers unshifted.
            question.questionNotes[i] =
                static_cast<std::int16_t>(root + offsets[i] - kMidiNoteOffset);
        }
        itemDrill.noteCount = static_cast<int>(offsets.size());
        itemDrill.root = root - kMidiNoteOffset;
        asked.clef = staffClef(c.clef);
        asked.signature = c.keySignatures ? signature : 0;
        asked.key = key;
        asked.notes = drills::writeRead(midi, key, nextRandom() % 2 == 1);
        return;
    }
}

// This key is the string that identifies the item in its file, not the musical key, which is
// asked.key.
const std::string& askedKey() {
    return file().items[static_cast<std::size_t>(itemDrill.asked)].key;
}

std::string askedName() {
    std::string text;
    for (const drills::WrittenNote& n : asked.notes)
        text += (text.empty() ? "" : ", ") + drills::writtenName(n);
    return text;
}

// The entries are functions because they must read itemDrill at the moment of the call: this table
// is filled before any drill is chosen. The drill number is set later, by prepareReadDrill.
DrillDescription readDescription = [] {
    DrillDescription d;
    d.state = &itemDrill.state;
    d.noteCount = [] { return itemDrill.noteCount; };
    d.duration = [] { return file().chordLength; };
    d.wait = [] { return file().chordLength; };
    d.reference = [] { return 0; };
    d.timedTest = [] { return itemDrill.options.timedMinutes > 0 ? 1 : 0; };
    d.testLength = [] { return itemDrill.options.timedMinutes; };
    d.build = buildReadQuestion;
    d.askedItem = askedKey;
    d.askedName = askedName;
    d.answeredPause = [] { return file().chordLength; };
    d.silent = true;
    return d;
}();

}  // namespace

// The range test comes first, so that the table is never read with a number outside it.
bool isReadDrill(int drill) {
    return drill >= 0 && drill < drills::drillCount() && !drills::isClassic(drill) &&
           drills::drillAt(drill).engine == drills::Engine::Read;
}

// False during a review, even while it asks a reading item, because the current module is then the
// review's own.
bool readDrillRunning() {
    return host.currentModule == readDrillModule;
}

bool prepareReadDrill() {
    readDescription.drill = itemDrill.drill;
    asked = ReadQuestion{};
    // Set ahead of the first question, so that readQuestion gives the chosen clef from the start.
    asked.clef = staffClef(itemDrill.options.clef);
    std::vector<int> kept;
    std::vector<int> weights;
    for (std::size_t i = 0; i < itemDrill.items.size(); ++i) {
        if (!fitsSomewhere(itemDrill.items[i]))
            continue;
        // Items and weights are dropped together to stay matched by position. An empty weight list
        // stays empty, which means an even draw.
        kept.push_back(itemDrill.items[i]);
        if (!itemDrill.weights.empty())
            weights.push_back(itemDrill.weights[i]);
    }
    itemDrill.items = kept;
    itemDrill.weights = weights;
    if (!kept.empty())
        return true;
    const std::string text =
        shell::formatText(resources::loadString(resources::IDS_NO_ITEM_ASKABLE),
                          {drills::drillName(itemDrill.drill)});
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONEXCLAMATION | platform::MB_OK);
    return false;
}

const ReadQuestion& readQuestion() {
    return asked;
}

platform::Clef readClefOf(int drill) {
    if (!isReadDrill(drill))
        return platform::Clef::Treble;
    // The drill readied for its session has its options at hand; another reads them.
    if (drill == itemDrill.drill && itemDrill.file)
        return staffClef(itemDrill.options.clef);
    return staffClef(settings::readFileDrillOptions(drill).clef);
}

// The hits and the time are copied first, because sendMessage runs the whole end of the session
// before it returns. The learner reads the result with the session already closed.
void readTimedOut() {
    const int drill = itemDrill.drill;
    const score::ScoreCounters before = score::counters[static_cast<std::size_t>(drill)];
    const std::uint32_t elapsed = sessionElapsed();
    platform::sendMessage(shell::pianoWindow, EXM_END);
    // The pace uses the milliseconds that really passed, not the minutes set, since the session
    // may end somewhat after its limit.
    const int pace = drills::notesPerMinute(before.hits, elapsed);
    const std::string text =
        shell::formatText(resources::loadString(resources::IDS_READ_TIMED_OUT),
                          {std::to_string(before.hits),
                           std::to_string(itemDrill.options.timedMinutes), std::to_string(pace)});
    (void)shell::showMessage(0, text.c_str(), platform::MB_ICONINFORMATION | platform::MB_OK);
}

void readDrillModule(std::int16_t message, std::int16_t param, std::int16_t refresh) {
    simultaneousHandle(readDescription, message, param, refresh);
}

}  // namespace exercise
