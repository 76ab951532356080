// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/items.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iterator>

#include "drills/spelling.h"
#include "platform/translation.h"

#include "resources/string_ids.h"
#include "resources/strings.h"
#include "shell/shell.h"

namespace history {

namespace {

// Writes drill questions and wrong keys as short text items, and turns such items into names for
// display. askedItem and keyAnswerItem write them and itemName reads them by topic, so a change to
// the notation has to be made on both sides. Chords are recognised by the semitone gaps between
// neighbouring notes, looked up in a table of shapes where upper is 0 for three notes. Names come
// from the string table at fixed offsets, which ties the order of those strings to the code.
struct ChordShapeName {
    int noteCount;
    int lower, middle, upper;
    const char* kind;  // the item's notation, never shown
    int inversion;
};

// Every shape the chord drills build, with its kind and inversion.
constexpr ChordShapeName kChordShapes[] = {
    {3, 4, 3, 0, "major", 0},           {3, 3, 5, 0, "major", 1},
    {3, 5, 4, 0, "major", 2},           {3, 3, 4, 0, "minor", 0},
    {3, 4, 5, 0, "minor", 1},           {3, 5, 3, 0, "minor", 2},
    {3, 3, 3, 0, "diminished", 0},      {3, 3, 6, 0, "diminished", 1},
    {3, 6, 3, 0, "diminished", 2},      {3, 4, 4, 0, "augmented", 0},
    {4, 4, 3, 3, "dominant7", 0},       {4, 3, 3, 2, "dominant7", 1},
    {4, 3, 2, 4, "dominant7", 2},       {4, 2, 4, 3, "dominant7", 3},
    {4, 4, 3, 4, "major7", 0},          {4, 3, 4, 1, "major7", 1},
    {4, 4, 1, 4, "major7", 2},          {4, 1, 4, 3, "major7", 3},
    {4, 3, 4, 3, "minor7", 0},          {4, 4, 3, 2, "minor7", 1},
    {4, 3, 2, 3, "minor7", 2},          {4, 2, 3, 4, "minor7", 3},
    {4, 3, 3, 4, "halfdiminished7", 0}, {4, 3, 4, 2, "halfdiminished7", 1},
    {4, 4, 2, 3, "halfdiminished7", 2}, {4, 2, 3, 3, "halfdiminished7", 3},
    {4, 3, 3, 3, "diminished7", 0},
};

// In the order of their names in the string table.
constexpr const char* kChordKinds[] = {"major",     "minor",           "diminished",
                                       "augmented", "dominant7",       "major7",
                                       "minor7",    "halfdiminished7", "diminished7"};

bool isChordTopic(int topic) {
    return topic == kChords3Topic || topic == kChords4Topic;
}

// The gaps alone decide, so a shape has the same item at any pitch: 60 64 67 has gaps 4 and 3 and
// gives "major/0", 64 67 72 has 3 and 5 and gives "major/1". The notes must rise, since a falling
// gap matches no row.
std::string chordItem(const std::int16_t* notes, int count) {
    if (count < 3)
        return "?";
    const int lower = notes[1] - notes[0];
    const int middle = notes[2] - notes[1];
    // Five or more notes get 0 here too, but no row has their count, so they end as "?".
    const int upper = count == 4 ? notes[3] - notes[2] : 0;
    for (const ChordShapeName& s : kChordShapes)
        if (s.noteCount == count && s.lower == lower && s.middle == middle && s.upper == upper)
            return std::string(s.kind) + "/" + std::to_string(s.inversion);
    return "?";
}

// A kind's position in kChordKinds is its offset from the first string id. A kind that is not in
// the list comes back unchanged.
std::string kindName(const std::string& kind) {
    for (std::size_t i = 0; i < std::size(kChordKinds); ++i)
        if (kind == kChordKinds[i])
            return resources::loadString(resources::IDS_HISTORY_CHORD_KIND_FIRST +
                                         static_cast<int>(i));
    return kind;
}

// A wrong key of a drill of a file is kept as "key 17" (key 1 is F3, MIDI 53): named as the
// staff writes a note heard alone, with the simpler accidental.
std::string keyItemName(const std::string& item) {
    constexpr int kFirstKeyMidi = 53;
    constexpr int kLastKey = 25;
    if (item.compare(0, 4, "key ") != 0 || item.size() > 6)
        return item;
    const int key = itemNumber(item.c_str() + 4);
    // Writing the number out again catches text that only starts like a key: "key 07" reads as 7,
    // and "7" is not "07".
    if (key < 1 || key > kLastKey || std::to_string(key) != item.substr(4))
        return item;
    // Key 17 is MIDI 17 + 53 - 1 = 69.
    return drills::writtenName(drills::spellMelody({key + kFirstKeyMidi - 1}).front());
}

std::string tabPart(int stringId, int index) {
    return stringPart(stringId, index);
}

}  // namespace

std::string stringPart(int stringId, int index) {
    const std::string& text = resources::loadString(stringId);
    std::size_t start = 0;
    // Each turn moves start past one tab: in "a\tb\tc", index 1 gives start 2, and the tab at 3
    // ends the part "b".
    for (int i = 0; i < index; ++i) {
        start = text.find('\t', start);
        if (start == std::string::npos)
            return "";
        ++start;
    }
    const std::size_t end = text.find('\t', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Zero gets a plus, so no number goes without a sign; itemName relies on that to tell a melody's
// answer from its note count.
std::string signedNumber(int value) {
    // The size without a negation, which the most negative int has no room for.
    const unsigned size =
        value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    return (value < 0 ? "-" : "+") + std::to_string(size);
}

// Reading stops after the number, so "1/x" gives 1. strtoll holds a number too long for it to its
// own limits, and the tests below bring that into the range of int.
int itemNumber(const char* text) {
    errno = 0;
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::string notesText(const std::int16_t* notes, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ' ';
        text += std::to_string(notes[i]);
    }
    return text;
}

// Intervals are the second note minus the first: 60 then 67 gives "+7", 60 then 57 "-3". A topic
// that is neither an interval nor a melody is looked up as a chord.
std::string askedItem(int topic, const std::int16_t* notes, int count) {
    if (topic == kMelodicTopic || topic == kHarmonicTopic)
        return count >= 2 ? signedNumber(notes[1] - notes[0]) : "?";
    if (topic == kMelodyTopic)
        return std::to_string(count);
    return chordItem(notes, count);
}

// An interval's wrong key is measured from the first note, like the question, so the two items
// compare directly: over 60, key 66 gives "+6". The "~" of a chord's wrong key keeps it apart from
// a kind name.
std::string keyAnswerItem(int topic, const std::int16_t* notes, int count, int key, int expected) {
    if (topic == kMelodicTopic || topic == kHarmonicTopic)
        return count >= 1 ? signedNumber(key - notes[0]) : "?";
    if (topic == kMelodyTopic)
        return signedNumber(key - expected);
    return count >= 1 ? "~" + std::to_string(key - notes[0]) : "?";
}

std::string chordKind(const std::string& item) {
    const std::size_t slash = item.find('/');
    return slash == std::string::npos ? item : item.substr(0, slash);
}

// From 13 to 23 the rest goes into the plus-octave text: 14 uses the name of 14 - 12 = 2. Two
// octaves are tested earlier, or 24 would be named as 12 plus an octave.
std::string intervalName(int semitones) {
    using namespace resources;
    if (semitones < 0 || semitones > 24)
        return std::to_string(semitones);
    if (semitones == 24)
        return loadString(IDS_HISTORY_TWO_OCTAVES);
    if (semitones <= 12)
        return loadString(IDS_HISTORY_INTERVAL_FIRST + semitones);
    return shell::formatText(loadString(IDS_HISTORY_PLUS_OCTAVE),
                             {loadString(IDS_HISTORY_INTERVAL_FIRST + semitones - 12)});
}

std::string itemName(int topic, const std::string& item) {
    using namespace resources;
    // Past this test the item has at least one character, which the looks at item[0] below need.
    if (item.empty() || item == "?")
        return item;
    if (topic >= drills::kClassicDrillCount && topic < drills::drillCount()) {
        const drills::Drill& drill = drills::drillAt(topic);
        if (drill.file)
            for (const drills::DrillItem& i : drill.file->items)
                if (i.key == item)
                    return i.label.in(platform::translationLanguage());
        return keyItemName(item);
    }
    if (topic == kMelodicTopic || topic == kHarmonicTopic) {
        const int value = itemNumber(item.c_str());
        // In a wider type: INT_MIN's size is no int.
        const long long size = value < 0 ? -static_cast<long long>(value) : value;
        const std::string name =
            size > 24 ? std::to_string(size) : intervalName(static_cast<int>(size));
        // Harmonic intervals and the unison get no direction. A melodic "-3" is named by its size
        // 3 and set into the text for down.
        if (topic == kHarmonicTopic || value == 0)
            return name;
        return shell::formatText(loadString(value < 0 ? IDS_HISTORY_DOWN : IDS_HISTORY_UP), {name});
    }
    if (topic == kMelodyTopic) {
        // A melody's answer is a distance; its question a note count.
        if (item[0] == '+' || item[0] == '-')
            return shell::formatText(tabPart(IDS_HISTORY_MELODY, 1), {item});
        return shell::formatText(tabPart(IDS_HISTORY_MELODY, 0), {item});
    }
    // Also catches a negative topic, the index of a drill known only by its id: its items are
    // shown as stored.
    if (!isChordTopic(topic))
        return item;
    if (item[0] == '~')
        return shell::formatText(tabPart(IDS_HISTORY_MELODY, 2), {item.substr(1)});
    const std::size_t slash = item.find('/');
    const std::string kind = kindName(chordKind(item));
    if (slash == std::string::npos)
        return kind;
    const int inversion = itemNumber(item.c_str() + slash + 1);
    // An inversion out of range, as in "major/9", is dropped and the kind shown alone; it would
    // otherwise pick a string past the inversion names.
    if (inversion < 0 || inversion > 3)
        return kind;
    return shell::formatText(loadString(IDS_HISTORY_CHORD_FMT),
                             {kind, loadString(IDS_HISTORY_INVERSION_FIRST + inversion)});
}

}  // namespace history
