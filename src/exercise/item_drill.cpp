// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/item_drill.h"

#include <algorithm>

#include "drills/drill_table.h"
#include "drills/key_question.h"
#include "exercise/answer_sound.h"
#include "exercise/families.h"
#include "exercise/feedback.h"
#include "exercise/item_drill_parts.h"
#include "exercise/melody.h"
#include "exercise/missed_queue.h"
#include "exercise/one_by_one.h"
#include "exercise/piano.h"
#include "exercise/quick_box.h"
#include "exercise/read_drill.h"
#include "exercise/review_session.h"
#include "exercise/session.h"
#include "exercise/staff_pane.h"
#include "exercise/toolkit.h"
#include "exercise/weak_items.h"
#include "history/recorder.h"
#include "platform/practice_history.h"
#include "platform/translation.h"
#include "platform/window.h"
#include "resources/dialog_ids.h"
#include "resources/drill_templates.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "score/counters.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace exercise {

// Runs the drills described by drill files: it picks an item, sets it on a root the piano can
// hold, plays it, and judges keys or quick answers. prepareFileDrill must succeed first, since it
// fills the shared itemDrill state (file, options, chosen items, weights, tonic) that nearly
// everything here reads. fileDrillModule then names the handler for the drill's engine, and
// itemDrillModule passes its messages to a quick answer, to the key drill or to the common
// sequential and simultaneous handling, which call back through the description tables. Two kinds
// of number are in use: a place counts within itemDrill.items, and the value stored there is an
// index into the file's own items.
ItemDrillState itemDrill;

using namespace item_parts;

namespace {

// A melody of one note is the drill that asks a single note to be sung (exercise/listening.h);
// drill files ask for four at least.
constexpr int kFewestFileMelodyNotes = 1;
// How far back the history is read for weak items, as the interval drills read it.
constexpr std::int64_t kHistoryLookBackDays = 60;

bool inKey() {
    return file().engine == drills::Engine::Key;
}

// The place in `items` of the item a mistake or a review brings back; -1: none is due.
int duePlace() {
    // An empty due key stops the loop before its first turn, and a due item that is not among the
    // session's chosen items also ends at -1, so pickItem goes on to its other draws.
    const std::string due = dueItem(itemDrill.drill);
    for (std::size_t i = 0; !due.empty() && i < itemDrill.items.size(); ++i)
        if (file().items[static_cast<std::size_t>(itemDrill.items[i])].key == due)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

namespace item_parts {

// Needs itemDrill.file set, which prepareFileDrill does; the functions that may be called before
// then test the pointer themselves.
const drills::DrillFile& file() {
    return *itemDrill.file;
}

// The key and read engines always use the file's chord length, whatever its playing says; only the
// other engines derive a length from the tempo, and only for items played note by note.
int noteDuration() {
    if (file().engine == drills::Engine::Key || file().engine == drills::Engine::Read)
        return file().chordLength;
    return file().playing == drills::Playing::Melodic ? melodicNoteHundredths(file().tempo)
                                                      : file().chordLength;
}

// Returns a place in itemDrill.items, not a file index. A due item goes first, then the weighted
// draw, then an even one, each later step running only while the pick is still negative. The
// remainder needs a non-empty list, which prepareFileDrill ensures by refusing a drill without
// askable items.
int pickItem() {
    const int count = static_cast<int>(itemDrill.items.size());
    int pick = duePlace();
    if (pick < 0 && !itemDrill.weights.empty())
        pick = weightedPick(itemDrill.weights);
    if (pick < 0)
        pick = nextRandom() % count;
    return pick;
}

bool phrases() {
    return !file().phrases.empty();
}

const std::string& askedKey() {
    return file().items[static_cast<std::size_t>(itemDrill.asked)].key;
}

// Takes an index into the file's items, such as itemDrill.asked, and not a place in the chosen
// list.
std::string labelOf(int itemIndex) {
    return itemLabel(file().items[static_cast<std::size_t>(itemIndex)]);
}

// The labels follow the order of itemDrill.items, because a button's offset from the first id is
// used as the place in that list by itemDrillModule.
void openItemQuickBox() {
    std::vector<std::string> labels;
    for (int index : itemDrill.items) {
        const drills::DrillItem& item = file().items[static_cast<std::size_t>(index)];
        const std::string& language = platform::translationLanguage();
        // A quick text may be given in one language only: the label stands in for it.
        const std::string& quick = item.quick.in(language);
        labels.push_back(quick.empty() ? item.label.in(language) : quick);
    }
    // Static, so the template outlives this call; each opening overwrites the one before.
    static platform::DialogTemplate box;
    box = resources::quickItemsTemplate(labels);
    openQuickBoxFrom(box);
}

// `expected` is the position of the note awaited; a negative one falls back to the first note.
void compareItemKey(int key, int expected) {
    const int asked = question.questionNotes[expected >= 0 ? expected : 0];
    // For a single degree the learner's key is put after the cadence, so that it is heard in its
    // key, and both notes take their names from the key. Phrases and drills without a key compare
    // the bare notes.
    if (inKey() && !phrases()) {
        compareAnswer(afterCadence({{key}}), {{asked}}, answerStepHundredths(noteDuration()),
                      keyNoteName(key), keyNoteName(asked));
        return;
    }
    compareAnswer({{key}}, {{asked}}, answerStepHundredths(noteDuration()), spokenNoteName(key),
                  spokenNoteName(asked));
}

}  // namespace item_parts

namespace {

// A reference, so that quickItem's retry counts land in the drill's own record. The index is valid
// only after prepareFileDrill has sized the counters.
score::ScoreCounters& counters() {
    return score::counters[static_cast<std::size_t>(itemDrill.drill)];
}

// Shifts an item's notes so that the lowest becomes 0, keeping their order: {4, 7, 12} gives {0,
// 3, 8}, and {0, -3} gives {3, 0}. An item without notes becomes {0}, so the result is never empty
// and the search for the lowest has something to find.
std::vector<int> itemOffsets(const drills::DrillItem& item) {
    std::vector<int> notes = item.notes;
    if (notes.empty())
        notes.push_back(0);
    const int lowest = *std::min_element(notes.begin(), notes.end());
    for (int& n : notes)
        n -= lowest;
    return notes;
}

// Relies on offsets from itemOffsets: with the lowest at 0, the greatest is the whole width of the
// item. The list must not be empty.
int span(const std::vector<int>& offsets) {
    return *std::max_element(offsets.begin(), offsets.end());
}

// The root is the key of the item's lowest note, not of the first one played. It is drawn only
// after the item, because the item's width limits how high it may lie.
void buildItemQuestion() {
    clearQuestion();
    const int pick = pickItem();
    itemDrill.asked = itemDrill.items[static_cast<std::size_t>(pick)];
    const drills::DrillItem& item = file().items[static_cast<std::size_t>(itemDrill.asked)];
    std::vector<int> offsets = itemOffsets(item);
    const RootRange roots = rootRange(file().lowestRoot, file().highestRoot, span(offsets));
    // Both ends of the range can be drawn. The divisor is at least 1 here, because the chosen
    // items have passed askable and so never get rootRange's empty range.
    itemDrill.root = roots.low + nextRandom() % (roots.high - roots.low + 1);
    const drills::Direction direction = itemDrill.options.direction;
    itemDrill.descending = false;
    // Going down only reverses the file's order: offsets {0, 4, 7} on root 40 are asked as 47, 44,
    // 40. The choice is kept in itemDrill.descending so that itemSound can play a wrong item in
    // the same direction.
    if (file().playing == drills::Playing::Melodic) {
        itemDrill.descending = direction == drills::Direction::Down ||
                               (direction == drills::Direction::Both && nextRandom() % 2 == 1);
        if (itemDrill.descending)
            std::reverse(offsets.begin(), offsets.end());
    } else {
        // Played together (or upwards, then together): index 0 is the lowest note.
        std::sort(offsets.begin(), offsets.end());
    }
    // askable has already limited the count to kMaxQuestionNotes.
    itemDrill.noteCount = static_cast<int>(offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i)
        question.questionNotes[i] = static_cast<std::int16_t>(itemDrill.root + offsets[i]);
}

// The keys of an item on the question's root, as the question plays them.
SoundSteps itemSound(int itemIndex) {
    // Phrase chords come as MIDI notes, so the offset is taken off to get piano keys.
    if (inKey() && phrases()) {
        SoundSteps steps;
        for (const drills::Voicing& chord : phraseVoicings(itemIndex)) {
            steps.emplace_back();
            for (int note : chord)
                steps.back().push_back(note - kMidiNoteOffset);
        }
        return steps;
    }
    // In a key the root is the tonic's key, and the degree is added to it.
    if (inKey())
        return {{itemDrill.root + degreeOf(itemIndex)}};
    const std::vector<int> offsets = itemOffsets(file().items[static_cast<std::size_t>(itemIndex)]);
    std::vector<int> keys;
    // The root was drawn for the asked item's width, so a wider item pressed by mistake may reach
    // past the top key. Such notes are dropped; the lowest one always stays, as its offset is 0.
    for (int o : offsets)
        if (itemDrill.root + o <= kKeyCount)
            keys.push_back(itemDrill.root + o);
    // An item played upwards and then together also comes back as one block here; exampleSound
    // adds the rising notes itself.
    if (file().playing != drills::Playing::Melodic)
        return {keys};
    if (itemDrill.descending)
        std::reverse(keys.begin(), keys.end());
    SoundSteps steps;
    for (int k : keys)
        steps.push_back({k});
    return steps;
}

// The keys of an item on the question's root, each once, for the staff; of a phrase, its last
// chord, which is what the question leaves on the piano.
std::vector<int> itemKeys(int itemIndex) {
    SoundSteps steps = itemSound(itemIndex);
    // Erases all steps but the last; a single degree has just one step and is unchanged.
    if (inKey() && !steps.empty())
        steps.erase(steps.begin(), steps.end() - 1);
    std::vector<int> keys;
    for (const std::vector<int>& step : steps)
        for (int key : step)
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(key);
    return keys;
}

// Reads the notes from the question rather than the item, so the direction drawn for it is already
// in their order and nothing needs reversing. Only a phrase is built again from its item.
SoundSteps askedSound() {
    if (inKey() && phrases())
        return itemSound(itemDrill.asked);
    if (inKey())
        return {{question.questionNotes[0]}};
    const int n = itemDrill.noteCount;
    if (file().playing != drills::Playing::Melodic)
        return {std::vector<int>(question.questionNotes, question.questionNotes + n)};
    SoundSteps steps;
    for (int i = 0; i < n; ++i)
        steps.push_back({question.questionNotes[i]});
    return steps;
}

// "Play My Answer" in a key: the answer after the cadence, named with its note in the key.
SoundSteps answeredSound(int itemIndex) {
    return inKey() && !phrases() ? afterCadence(itemSound(itemIndex)) : itemSound(itemIndex);
}
std::string answeredName(int itemIndex) {
    return inKey() && !phrases() ? degreeWithNote(itemIndex) : labelOf(itemIndex);
}

// The leading 0 is a placeholder for the drill's number, which prepareFileDrill writes before a
// session. The small functions are asked anew at each use, so they follow whatever file and
// question itemDrill holds at that moment.
DrillDescription itemDescription = {
    0,
    &itemDrill.state,
    [] { return itemDrill.noteCount; },
    noteDuration,
    noteDuration,
    [] { return 0; },
    [] { return 0; },
    [] { return 0; },
    openItemQuickBox,
    buildItemQuestion,
    false,
    compareItemKey,
    askedKey,
    [] {
        // Above zero only for items that are played upwards and then together, where it is the
        // length of a note at the file's tempo.
        return file().playing == drills::Playing::ArpeggioThenBlock
                   ? melodicNoteHundredths(file().tempo)
                   : 0;
    },
    [] { return labelOf(itemDrill.asked); },
};

// Clamped, so a file that gives 0 notes still asks one, and a large number cannot pass
// kMaxQuestionNotes.
int fileMelodyNotes() {
    return std::clamp(file().melodyNotes, kFewestFileMelodyNotes, kMaxQuestionNotes);
}

// The two calls take the chromatic choice in opposite senses: melodyRangeFor gets 1 for chromatic,
// while buildMelodyOf gets true for a melody that is not chromatic.
void buildFileMelody() {
    const MelodyRange range = melodyRangeFor(0, file().melodyChromatic ? 1 : 0);
    itemDrill.noteCount = fileMelodyNotes();
    buildMelodyOf(itemDrill.noteCount, !file().melodyChromatic, range.low, range.high);
}

// Melodies have no quick box, hence the null opener. The members after the comparison are left out
// and keep their defaults.
DrillDescription melodyDescription = {
    0,
    &itemDrill.state,
    fileMelodyNotes,
    [] { return melodicNoteHundredths(file().tempo); },
    [] { return melodicNoteHundredths(file().tempo); },
    // The first note marked shows where the melody begins; a single note would be answered.
    [] { return fileMelodyNotes() > 1 ? 1 : 0; },
    [] { return 0; },
    [] { return 0; },
    nullptr,
    buildFileMelody,
    false,
    compareItemKey,
};

// A `hit` of 0 settles the question as wrong, and 1 as right. The two flags are true at most
// during the call to settleByQuickAnswer, so code reached from it can tell that a quick answer is
// being settled and which way; they must be cleared afterwards.
void markItemAnswered(int hit) {
    itemDrill.settlingWrong = hit == 0;
    itemDrill.settling = true;
    settleByQuickAnswer(itemDrill.drill, itemDrill.noteCount, hit);
    itemDrill.settling = false;
    itemDrill.settlingWrong = false;
}

// The state has to be set before the message goes out, since sending runs the piano window's
// handler at once and returns only when it is done. The score is drawn last and so shows the retry
// that both callers in quickItem count first.
void replayItem() {
    stopNotes(itemDrill.noteCount, 1, 0);
    itemDrill.state = STATE_REPLAY;
    platform::sendMessage(shell::pianoWindow, EXM_NEXT);
    refreshScore(itemDrill.drill);
}

// Judges a press by comparing file indices, then settles it, replays the question or leaves the
// choice waiting. A wrong press is not settled until the learner gives up, so several tries can
// belong to one question.
void quickItem(int place) {
    // The answer after a wrong one told in the window goes on, and no further.
    if (settleWrong())
        return;
    // Nothing can be answered during a pause, after the question is settled, or before the first
    // question, while `asked` is still -1.
    if (itemDrill.state == STATE_PAUSE || itemDrill.state == STATE_ANSWERED || itemDrill.asked < 0)
        return;
    const int pressed = itemDrill.items[static_cast<std::size_t>(place)];
    const bool right = pressed == itemDrill.asked;
    const int step = answerStepHundredths(noteDuration());
    // Recorded before the paths part, so each wrong try enters the history as well as the right
    // one.
    history::quickAnswered(itemDrill.drill, file().items[static_cast<std::size_t>(pressed)].key,
                           right);
    // A right answer in a key is followed by its walk to the tonic, which starts on the note.
    if (playingAnswers() && !(right && inKey() && file().keyResolves))
        soundAnswer(itemSound(pressed), step);
    if (right) {
        markItemAnswered(1);
        return;
    }
    staffWrongNotes(itemKeys(pressed));
    // Returns without settling: the outcome is one of the two functions given to tellWrong.
    // compareAnswer must come first, because takeComparedNames collects the names it leaves.
    if (feedbackInWindow()) {
        compareAnswer(answeredSound(pressed), askedSound(), step, answeredName(pressed),
                      answeredName(itemDrill.asked));
        const ComparedNames names = takeComparedNames();
        tellWrong(
            names.chosen, names.asked,
            [] {
                // Runs later, from takeRetry, and so captures nothing and reads itemDrill as it is
                // then.
                counters().retry = static_cast<std::int16_t>(counters().retry + 1);
                replayItem();
            },
            [] {
                // Silences the question's notes before it is settled as wrong.
                stopNotes(itemDrill.noteCount, 1, 0);
                markItemAnswered(0);
            });
        return;
    }
    // Both ways out below must enable the modeless windows again, or the quick box would stay dead
    // after the message.
    shell::enableModelessWindows(0);
    const int answer = shell::showMessage(resources::IDS_WRONG_ITEM, nullptr,
                                          platform::MB_YESNO | platform::MB_ICONQUESTION);
    // No gives up: the right answer is played or named, and the question is settled as wrong. Yes
    // falls through to the retry below.
    if (answer == platform::IDNO) {
        if (playingAnswers()) {
            stopNotes(itemDrill.noteCount, 1, 0);
            compareAnswer(answeredSound(pressed), askedSound(), step, answeredName(pressed),
                          answeredName(itemDrill.asked));
        } else {
            (void)shell::showMessage(0, labelOf(itemDrill.asked).c_str(),
                                     platform::MB_ICONINFORMATION | platform::MB_OK);
        }
        markItemAnswered(0);
        shell::enableModelessWindows(1);
        return;
    }
    // Counted before the replay, which redraws the score.
    counters().retry = static_cast<std::int16_t>(counters().retry + 1);
    shell::enableModelessWindows(1);
    replayItem();
}

// With weak items: each chosen item weighed by its share of right first tries in the history.
std::vector<int> weakWeights(int drill) {
    // An empty list means no weighting, and pickItem then draws evenly. A review keeps its own
    // choice of items and so is never weighted.
    if (!itemDrill.options.weakItems || !history::recording() || reviewRunning())
        return {};
    const std::int64_t now = history::wallClock();
    std::vector<platform::AnswerRow> rows;
    if (!platform::historyRead(rows, now - kHistoryLookBackDays * kDaySeconds))
        return {};
    const std::string& id = drills::drillAt(drill).id;
    // One entry for each place in itemDrill.items, in the same order, so that a place drawn from
    // the weights fits the list.
    std::vector<ItemHistory> histories(itemDrill.items.size());
    for (const platform::AnswerRow& row : rows) {
        // Rows dated after now, as when the clock has been set back, would give negative ages and
        // are passed over.
        if (row.drillId != id || row.time > now)
            continue;
        for (std::size_t i = 0; i < itemDrill.items.size(); ++i) {
            if (file().items[static_cast<std::size_t>(itemDrill.items[i])].key != row.asked)
                continue;
            ItemHistory& h = histories[i];
            // Whole days, rounded down: an answer 36 hours old counts as 1 day.
            const auto days = static_cast<int>((now - row.time) / kDaySeconds);
            // A negative value means not asked yet; otherwise the most recent answer wins,
            // whatever order the rows come in.
            if (h.daysSinceAsked < 0 || days < h.daysSinceAsked)
                h.daysSinceAsked = days;
            // Older rows still tell when the item was last asked, but not how well it is known.
            if (now - row.time < kWeakItemWindowDays * kDaySeconds) {
                ++h.asked;
                h.firstTryRight += row.firstTryRight ? 1 : 0;
            }
        }
    }
    return itemWeights(histories);
}

}  // namespace

// There are 6000 hundredths of a second in a minute, so a tempo of 120 gives 50, half a second. A
// tempo of 0 or less gives one second instead of a division by zero.
int melodicNoteHundredths(int tempo) {
    return tempo > 0 ? 6000 / tempo : kNoteDurationOneSecond;
}

// Turns MIDI limits into piano keys and lowers the top so that root plus width stays on the piano:
// an item 12 semitones wide has no root above kKeyCount - 12.
RootRange rootRange(int lowestRoot, int highestRoot, int itemSpan) {
    RootRange r;
    r.low = std::max(lowestRoot - kMidiNoteOffset, 1);
    r.high = std::min(highestRoot - kMidiNoteOffset, kKeyCount - itemSpan);
    // An impossible width gives an empty range, high below low. Its size is 0, so a caller must
    // not draw from it.
    if (itemSpan < 0 || itemSpan > kKeyCount - 1)
        return {0, -1};
    // Roots beyond the piano are brought back onto it rather than leaving nothing to ask.
    if (r.low > kKeyCount - itemSpan)
        r.low = kKeyCount - itemSpan;
    // Limits that cross leave a single root, the low one, so there is still something to draw.
    if (r.high < r.low)
        r.high = r.low;
    return r;
}

// Checks what buildItemQuestion depends on: at least one note, no more than a question can hold,
// and a width for which rootRange finds a root. Equal lowest and highest notes are fine.
bool askable(const drills::DrillItem& item) {
    if (item.notes.empty() || static_cast<int>(item.notes.size()) > kMaxQuestionNotes)
        return false;
    const auto [lo, hi] = std::minmax_element(item.notes.begin(), item.notes.end());
    return *hi - *lo <= kKeyCount - 1;
}

// Plays an item outside any question, but through the same state: it overwrites the root and the
// direction, and in a key perhaps the tonic. An unprepared drill, a melody drill or an index out
// of range gives an empty sound.
SoundSteps exampleSound(int itemIndex) {
    if (!itemDrill.file || file().engine == drills::Engine::Melody || itemIndex < 0 ||
        itemIndex >= static_cast<int>(file().items.size()))
        return {};
    if (inKey()) {
        // With one key for the session the tonic drawn by prepareFileDrill is kept, so the example
        // is heard in the key of the questions.
        if (itemDrill.options.keyEachQuestion)
            itemDrill.tonic = drawnKeyTonic();
        itemDrill.root = drills::questionTonic(itemDrill.tonic) - kMidiNoteOffset;
        SoundSteps steps;
        // A degree means nothing without its key; a phrase sets its own.
        if (!phrases())
            for (const drills::Voicing& chord :
                 drills::cadenceVoicings(itemDrill.tonic, keyMode())) {
                steps.emplace_back();
                for (int note : chord)
                    steps.back().push_back(note - kMidiNoteOffset);
            }
        for (const std::vector<int>& step : itemSound(itemIndex))
            steps.push_back(step);
        return steps;
    }
    const std::vector<int> offsets = itemOffsets(file().items[static_cast<std::size_t>(itemIndex)]);
    const RootRange roots = rootRange(file().lowestRoot, file().highestRoot, span(offsets));
    itemDrill.root = roots.low + nextRandom() % (roots.high - roots.low + 1);
    const drills::Direction direction = itemDrill.options.direction;
    itemDrill.descending = file().playing == drills::Playing::Melodic &&
                           (direction == drills::Direction::Down ||
                            (direction == drills::Direction::Both && nextRandom() % 2 == 1));
    SoundSteps steps = itemSound(itemIndex);
    // As the question plays it: upwards note by note, then together.
    if (file().playing == drills::Playing::ArpeggioThenBlock && steps.size() == 1) {
        // A copy, because clearing the steps destroys the block. {{40, 44, 47}} becomes {40},
        // {44}, {47} and then {40, 44, 47}.
        const std::vector<int> block = steps.front();
        steps.clear();
        for (int key : block)
            steps.push_back({key});
        steps.push_back(block);
    }
    return steps;
}

std::string itemLabel(const drills::DrillItem& item) {
    return item.label.in(platform::translationLanguage());
}

// Resets the shared state for a new session and returns false when it cannot start. The order
// matters: the options come before the tonic drawn from them, and the items before their weights.
bool prepareFileDrill(int drill) {
    const drills::Drill& d = drills::drillAt(drill);
    if (!d.file)
        return false;
    score::sizeCounters();
    itemDrill.drill = drill;
    itemDrill.file = d.file;
    itemDrill.options = settings::keptFileDrillOptions(drill);
    itemDrill.items.clear();
    itemDrill.weights.clear();
    // Marks that no question is asked yet; quickItem ignores presses until this changes.
    itemDrill.asked = -1;
    itemDrill.noteCount = 0;
    itemDrill.drone = -1;
    itemDescription.drill = drill;
    melodyDescription.drill = drill;
    keyDescription.drill = drill;
    // A key for the whole session is drawn once here; one for each question, at each question.
    itemDrill.tonic = itemDrill.options.keyEachQuestion ? 0 : drawnKeyTonic();
    // Melodies are made up note by note and need no items, so they leave before the check for an
    // empty list.
    if (d.engine == drills::Engine::Melody) {
        itemDrill.noteCount = fileMelodyNotes();
        return true;
    }
    if (d.engine == drills::Engine::Key)
        itemDrill.noteCount = d.file->phrases.empty() ? 1 : 3;
    const std::vector<std::string>& chosen = itemDrill.options.items;
    // Items keep the file's order. Those that are not chosen or not askable are left out, and so
    // are any beyond the most the box template allows.
    for (std::size_t i = 0; i < d.file->items.size(); ++i) {
        const drills::DrillItem& item = d.file->items[i];
        if (askable(item) && std::find(chosen.begin(), chosen.end(), item.key) != chosen.end() &&
            static_cast<int>(itemDrill.items.size()) < resources::kMaxDrillItems)
            itemDrill.items.push_back(static_cast<int>(i));
    }
    if (itemDrill.items.empty()) {
        const std::string text = shell::formatText(
            resources::loadString(resources::IDS_NO_ITEM_ASKABLE), {drills::drillName(drill)});
        (void)shell::showMessage(0, text.c_str(), platform::MB_ICONEXCLAMATION | platform::MB_OK);
        return false;
    }
    itemDrill.weights = weakWeights(drill);
    // The reading engine has preparations of its own, which can still refuse the session.
    return d.engine == drills::Engine::Read ? prepareReadDrill() : true;
}

// Null for a number outside the table and for a classic drill, which has its own module.
DrillHandler fileDrillModule(int drill) {
    if (drill < 0 || drill >= drills::drillCount() || drills::isClassic(drill))
        return nullptr;
    const drills::Drill& d = drills::drillAt(drill);
    switch (d.engine) {
        case drills::Engine::Melody:
            return fileMelodyModule;
        case drills::Engine::Read:
            return readDrillModule;
        default:
            // Chords named one by one are answered in turn (and degrees in a row: itemDrillModule).
            return d.file && !d.file->numerals.empty() ? oneByOneModule : itemDrillModule;
    }
}

// Reads itemDrill.options, so these must be loaded before a tonic is drawn.
int drawnKeyTonic() {
    return settings::drawTonic(itemDrill.options, nextRandom());
}

int fileDrillNoteDuration() {
    if (!itemDrill.file)
        return kNoteDurationOneSecond;
    return itemDrill.file->engine == drills::Engine::Melody ? melodicNoteHundredths(file().tempo)
                                                            : noteDuration();
}

// True only for single degrees: phrases and numerals are excluded. The module may be running
// directly, or another module may be running while the host's drill belongs to this one.
bool anyOctaveAnswers() {
    return itemDrill.file && itemDrill.file->engine == drills::Engine::Key &&
           itemDrill.file->phrases.empty() && itemDrill.file->numerals.empty() &&
           (host.currentModule == itemDrillModule ||
            (host.currentModule != nullptr && topicModule(host.drill) == itemDrillModule));
}

bool fileDrillPlaysAnswers() {
    return itemDrill.file && itemDrill.options.playAnswer;
}

// The order of the tests matters: degrees in a row take every message, quick buttons included, and
// a quick button in a key must be caught before keyMessage gets the rest.
void itemDrillModule(std::int16_t message, std::int16_t param, std::int16_t refresh) {
    // Degrees two or three in a row are answered in turn, as the options read at the start say.
    if (inKey() && itemDrill.options.degreesInRow > 1 && settings::degreesAsked(file())) {
        oneByOneModule(message, param, refresh);
        return;
    }
    // The first button's id gives place 0 and the third gives 2. Messages outside the buttons fall
    // below 0 or past the list and go on to the ordinary handling.
    const int place = message - resources::IDC_QUICK_ITEM_FIRST;
    if (place >= 0 && place < static_cast<int>(itemDrill.items.size())) {
        quickItem(place);
        return;
    }
    if (inKey()) {
        keyMessage(message, param, refresh);
        return;
    }
    if (file().playing == drills::Playing::Melodic)
        sequentialHandle(itemDescription, message, param, refresh);
    else
        simultaneousHandle(itemDescription, message, param, refresh);
}

void fileMelodyModule(std::int16_t message, std::int16_t param, std::int16_t refresh) {
    sequentialHandle(melodyDescription, message, param, refresh);
}

}  // namespace exercise
