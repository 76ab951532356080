// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/drill_options.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "drills/drill_table.h"
#include "drills/patterns.h"
#include "platform/profile.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/practice_options.h"

namespace settings {

// Turns a drill's options into text in the defaults file and back, one section a drill. A read
// starts from the values the drill file gives and lets each usable key replace its own, so missing
// or unusable text leaves the drill's value. The write tests the same offers and engine as the
// read, so both deal with the same keys for a given drill. Kept results answer repeated lookups
// until the drill's file, its section or the count of profile writes changes. The text helpers
// come in pairs, one for each direction, and must agree on spelling.
const char* const kItemsKey = "Items";
const char* const kWeakItemsKey = "Weak Items";
const char* const kPlayAnswerKey = "Play Answer";
const char* const kVaryInstrumentKey = "Vary Instrument";
const char* const kDirectionKey = "Direction";
const char* const kFeedbackInWindowKey = "Feedback In Window";
// Two keys that differ by one letter: "Key" holds how the tonic is chosen (C, any or ticked),
// "Keys" the list of tonics that the ticked choice draws from.
const char* const kKeyRangeKey = "Key";
const char* const kTonicsKey = "Keys";
const char* const kKeyEachQuestionKey = "Key Each Question";
const char* const kDroneKey = "Drone";
const char* const kTempoKey = "Tempo";
const char* const kPauseKey = "Pause";
const char* const kNotesInRowKey = "Notes In A Row";
const char* const kMistakesBackKey = "Mistakes Back";
const char* const kClefKey = "Clef";
const char* const kLowestKey = "Lowest";
const char* const kHighestKey = "Highest";
const char* const kAccidentalsKey = "Accidentals";
const char* const kKeySignaturesKey = "Key Signatures";
const char* const kTimedMinutesKey = "Timed Minutes";

namespace {

const std::string& file() {
    return resources::loadString(resources::IDS_DEFAULTS_FILE);
}

// The widest range accepted from the file for a reading drill; both ends are inclusive.
constexpr int kLowestPianoNote = 53;   // F3
constexpr int kHighestPianoNote = 77;  // F5

// Strips spaces and tabs from both ends, so a list edited by hand as "C, Eb" still matches its
// names. Text of blanks alone gives an empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The tonics as the INI names them: letters and ASCII signs, one spelling a pitch class.
const char* const kTonicNames[12] = {"C",  "Db", "D",  "Eb", "E",  "F",
                                     "F#", "G",  "Ab", "A",  "Bb", "B"};

// Indexed by the number of the KeyRange value, both when writing and when reading back, so the
// order here must follow the enum's.
const char* const kKeyRangeNames[3] = {"C", "any", "ticked"};

// The longest text a key is read to, as the practice options read theirs.
constexpr std::size_t kDrillTextSize = 512;

// A drill's options as its last start read them, with what they were read from: the drill file
// (held, so that no other file can take its address) and the count of profile writes then.
struct KeptOptions {
    std::shared_ptr<const drills::DrillFile> file;
    std::string section;
    // Compared with the current count at each lookup: a profile write that raises it makes every
    // kept entry stale, whichever section it touched.
    std::uint64_t writes = 0;
    FileDrillOptions options;
};
// Indexed by drill number and grown on demand; a slot whose file is null has not been filled.
std::vector<KeptOptions> kept;

}  // namespace

// Every item of the drill starts chosen. Options the drill file has no default for here, such as
// weak items, keep the struct's own initial values.
FileDrillOptions defaultFileDrillOptions(const drills::DrillFile& file) {
    FileDrillOptions options;
    for (const drills::DrillItem& item : file.items)
        options.items.push_back(item.key);
    options.direction = file.direction;
    // A drill fixed in C ignores its tonics for the range; otherwise an empty tonic list means any
    // key and a filled one means those keys ticked.
    options.keyRange = file.keyChoice == drills::KeyChoice::C ? KeyRange::InC
                       : file.keyTonics.empty()               ? KeyRange::Any
                                                              : KeyRange::Ticked;
    options.tickedTonics = file.keyTonics;
    // Ascending order, the same that tonicsFromText produces, so defaults and values read from the
    // file list their tonics alike.
    std::sort(options.tickedTonics.begin(), options.tickedTonics.end());
    // Off only when one key is drawn for a whole session; a drill in C counts as on too.
    options.keyEachQuestion = file.keyChoice != drills::KeyChoice::AnyPerSession;
    options.drone = file.keyDrone;
    options.cadenceTempo = file.cadenceTempo;
    options.cadencePause = file.cadencePause;
    options.degreesInRow = file.degreesInRow;
    options.mistakesBack = file.mistakesBack;
    options.clef = file.readClef;
    options.lowest = file.readLowest;
    options.highest = file.readHighest;
    options.accidentals = file.readAccidentals;
    options.keySignatures = file.readKeySignatures;
    options.timedMinutes = file.readTimedMinutes;
    return options;
}

// Numbers outside 0 to 11 are left out, which also keeps the table index in bounds. The comma
// depends on text already written, so a skipped tonic leaves no stray one: 0, 12, 7 gives "C,G".
std::string tonicsText(const std::vector<int>& tonics) {
    std::string text;
    for (int t : tonics) {
        if (t < 0 || t > 11)
            continue;
        if (!text.empty())
            text += ',';
        text += kTonicNames[t];
    }
    return text;
}

// Ticks a flag per pitch class, then collects the flags, so the result is ascending and without
// duplicates whatever the text's order: "G, C,G,X" gives 0 and 7. Names must match the table's
// spelling exactly; "C#" is not found, "Db" is.
std::vector<int> tonicsFromText(const std::string& text) {
    bool named[12] = {};
    std::size_t at = 0;
    // The test includes the end of the text so that the piece after a last comma is handled too;
    // an empty text gives one empty piece, which matches no name.
    while (at <= text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string name = trimmed(text.substr(at, end - at));
        for (int t = 0; t < 12; ++t)
            named[t] = named[t] || name == kTonicNames[t];
        at = end + 1;
    }
    std::vector<int> tonics;
    for (int t = 0; t < 12; ++t)
        if (named[t])
            tonics.push_back(t);
    return tonics;
}

// True for a key drill with neither phrases nor numerals. Reading and writing both ask this, so
// "Notes In A Row" is used only for such drills.
bool degreesAsked(const drills::DrillFile& file) {
    return file.engine == drills::Engine::Key && file.phrases.empty() && file.numerals.empty();
}

// Maps the caller's random number to a pitch class from 0 to 11; the sign is dropped first, so the
// remainder is a valid index. With tonics 0, 5 and 7 ticked, 8 gives 8 % 3 = 2, the third one, 7.
// With any key, 14 gives 2.
int drawTonic(const FileDrillOptions& options, int random) {
    const int r = random < 0 ? -random : random;
    switch (options.keyRange) {
        case KeyRange::InC:
            return 0;
        case KeyRange::Ticked:
            // Ticked with nothing ticked falls back to all twelve keys, which also avoids a
            // remainder by zero.
            if (!options.tickedTonics.empty())
                return options
                    .tickedTonics[static_cast<std::size_t>(r) % options.tickedTonics.size()];
            break;
        case KeyRange::Any:
            break;
    }
    return r % 12;
}

const char* clefText(drills::ReadClef clef) {
    switch (clef) {
        case drills::ReadClef::Bass:
            return "bass";
        case drills::ReadClef::Both:
            return "both";
        case drills::ReadClef::Treble:
            break;
    }
    return "treble";
}

// The match is exact and in lower case once blanks are trimmed. Anything else, an empty text
// included, gives the fallback, which is how a missing key keeps the drill's own clef.
drills::ReadClef clefFromText(const std::string& text, drills::ReadClef fallback) {
    const std::string t = trimmed(text);
    if (t == "treble")
        return drills::ReadClef::Treble;
    if (t == "bass")
        return drills::ReadClef::Bass;
    if (t == "both")
        return drills::ReadClef::Both;
    return fallback;
}

const char* directionText(drills::Direction direction) {
    switch (direction) {
        case drills::Direction::Down:
            return "down";
        case drills::Direction::Both:
            return "both";
        case drills::Direction::Up:
            break;
    }
    return "up";
}

drills::Direction directionFromText(const std::string& text, drills::Direction fallback) {
    const std::string t = trimmed(text);
    if (t == "up")
        return drills::Direction::Up;
    if (t == "down")
        return drills::Direction::Down;
    if (t == "both")
        return drills::Direction::Both;
    return fallback;
}

// The keys are joined without quoting, so a key that holds a comma would be split in two when read
// back.
std::string itemsText(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) {
        if (!text.empty())
            text += ',';
        text += key;
    }
    return text;
}

// Walks the drill's items, not the text, so the result has the drill's order and only items it
// still has: with items a, b, c the text "c,x,a" gives a, c. Names that no longer exist drop out
// silently.
std::vector<std::string> itemsFromText(const std::string& text, const drills::DrillFile& file) {
    std::vector<std::string> named;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos)
            end = text.size();
        named.push_back(trimmed(text.substr(at, end - at)));
        at = end + 1;
    }
    std::vector<std::string> keys;
    for (const drills::DrillItem& item : file.items)
        if (std::find(named.begin(), named.end(), item.key) != named.end())
            keys.push_back(item.key);
    return keys;
}

// A drill without a file gets plain initial options and no profile read.
FileDrillOptions readFileDrillOptions(int drill) {
    const drills::Drill& d = drills::drillAt(drill);
    if (!d.file)
        return {};
    const drills::DrillFile& f = *d.file;
    FileDrillOptions options = defaultFileDrillOptions(f);
    // The whole section in one read of the file: a drill starts without waiting on a read a key.
    const std::vector<std::string> names = {
        kItemsKey,          kWeakItemsKey,    kPlayAnswerKey,
        kVaryInstrumentKey, kDirectionKey,    kFeedbackInWindowKey,
        kKeyRangeKey,       kTonicsKey,       kKeyEachQuestionKey,
        kDroneKey,          kTempoKey,        kPauseKey,
        kNotesInRowKey,     kMistakesBackKey, kClefKey,
        kLowestKey,         kHighestKey,      kAccidentalsKey,
        kKeySignaturesKey,  kTimedMinutesKey};
    const std::vector<platform::ProfileValue> values =
        platform::getPrivateProfileValues(d.section, names, file());
    // Looks a key up in the values already read. A key found with an empty value returns that
    // empty text, not the fallback. The key must be in the list above, or it always counts as
    // missing.
    auto text = [&](const char* key, const std::string& fallback) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == key && values[i].found)
                return values[i].value.substr(0, kDrillTextSize - 1);
        return fallback;
    };
    auto number = [&](const char* key, int fallback) {
        // A marker no ordinary setting equals tells a missing key from one that is present, so the
        // fallback applies only to the first.
        const std::string missing = "\x01";
        const std::string value = text(key, missing);
        return value == missing ? fallback : platform::profileIntOf(value);
    };
    if (f.offersChosenItems) {
        const std::vector<std::string> keys =
            itemsFromText(text(kItemsKey, itemsText(options.items)), f);
        // A choice that names none of the drill's items would leave nothing to ask, so all items
        // stay chosen.
        if (!keys.empty())
            options.items = keys;
    }
    // Where the drill does not offer an option it is off, even if its section still holds a 1 for
    // it.
    options.weakItems = f.offersWeakItems && number(kWeakItemsKey, 0) != 0;
    options.playAnswer = f.offersPlayAnswer && number(kPlayAnswerKey, 0) != 0;
    options.varyInstrument = f.offersVaryInstrument && number(kVaryInstrumentKey, 0) != 0;
    if (f.offersDirection)
        options.direction = directionFromText(text(kDirectionKey, ""), options.direction);
    options.feedbackInWindow = number(kFeedbackInWindowKey, 1) != 0;
    // Melody drills have this off whatever the drill file or the section says, and the write
    // leaves the key out for them.
    if (f.engine != drills::Engine::Melody)
        options.mistakesBack = number(kMistakesBackKey, f.mistakesBack ? 1 : 0) != 0;
    else
        options.mistakesBack = false;
    if (f.engine == drills::Engine::Read) {
        options.clef = clefFromText(text(kClefKey, ""), options.clef);
        // A range kept only when both of its ends are notes of the piano, lowest first.
        const int lowest = drills::midiNoteOfName(trimmed(text(kLowestKey, "")));
        const int highest = drills::midiNoteOfName(trimmed(text(kHighestKey, "")));
        // The two ends stand or fall together. C4 to C5 is 60 to 72 and is taken; C4 to C6 ends at
        // 84, above 77, so both ends stay the drill's own rather than being cut to fit.
        if (lowest >= kLowestPianoNote && highest <= kHighestPianoNote && lowest <= highest &&
            lowest >= 0) {
            options.lowest = lowest;
            options.highest = highest;
        }
        options.accidentals = number(kAccidentalsKey, options.accidentals ? 1 : 0) != 0;
        options.keySignatures = number(kKeySignaturesKey, options.keySignatures ? 1 : 0) != 0;
        options.timedMinutes =
            std::clamp(number(kTimedMinutesKey, options.timedMinutes), 0, kLongestTimedMinutes);
    }
    // The options below belong to key drills; others keep what the drill file gave.
    if (f.engine != drills::Engine::Key)
        return options;
    const std::string range = trimmed(text(kKeyRangeKey, ""));
    // The matching name's position is the enum value; no match leaves the range as it was.
    for (int r = 0; r < 3; ++r)
        if (range == kKeyRangeNames[r])
            options.keyRange = static_cast<KeyRange>(r);
    const std::vector<int> tonics = tonicsFromText(text(kTonicsKey, ""));
    // An empty list is not taken as "no keys": the drill's own tonics stay.
    if (!tonics.empty())
        options.tickedTonics = tonics;
    options.keyEachQuestion = number(kKeyEachQuestionKey, options.keyEachQuestion ? 1 : 0) != 0;
    options.drone = number(kDroneKey, options.drone ? 1 : 0) != 0;
    options.cadenceTempo =
        std::clamp(number(kTempoKey, options.cadenceTempo), kSlowestCadence, kFastestCadence);
    options.cadencePause = std::clamp(number(kPauseKey, options.cadencePause), 0, kLongestPause);
    if (degreesAsked(f))
        options.degreesInRow =
            std::clamp(number(kNotesInRowKey, options.degreesInRow), 1, kLongestRow);
    return options;
}

// The drill number must not be negative, since it becomes the index. The reference points into the
// kept list: a later call that grows the list, or forgetting the options, makes it invalid, and a
// fresh read changes the options behind it. Copy them to hold them longer.
const FileDrillOptions& keptFileDrillOptions(int drill) {
    const drills::Drill& d = drills::drillAt(drill);
    if (kept.size() <= static_cast<std::size_t>(drill))
        kept.resize(static_cast<std::size_t>(drill) + 1);
    KeptOptions& k = kept[static_cast<std::size_t>(drill)];
    // A drill without a file never passes the first test, so its plain options are built anew at
    // each call.
    if (!k.file || k.file != d.file || k.section != d.section ||
        k.writes != platform::profileWrites()) {
        k.options = readFileDrillOptions(drill);
        k.file = d.file;
        k.section = d.section;
        k.writes = platform::profileWrites();
    }
    return k.options;
}

void forgetFileDrillOptions() {
    kept.clear();
}

// Returns false for a drill without a file, otherwise what the profile write reports. Numbers are
// written as given; their limits are applied when they are read back.
bool writeFileDrillOptions(int drill, const FileDrillOptions& options) {
    const drills::Drill& d = drills::drillAt(drill);
    if (!d.file)
        return false;
    const drills::DrillFile& f = *d.file;
    const std::string& section = d.section;
    std::vector<platform::ProfileEntry> entries;
    if (f.offersChosenItems)
        entries.push_back({section, kItemsKey, itemsText(options.items)});
    if (f.offersWeakItems)
        entries.push_back({section, kWeakItemsKey, options.weakItems ? "1" : "0"});
    if (f.offersPlayAnswer)
        entries.push_back({section, kPlayAnswerKey, options.playAnswer ? "1" : "0"});
    if (f.offersVaryInstrument)
        entries.push_back({section, kVaryInstrumentKey, options.varyInstrument ? "1" : "0"});
    if (f.offersDirection)
        entries.push_back({section, kDirectionKey, directionText(options.direction)});
    entries.push_back({section, kFeedbackInWindowKey, options.feedbackInWindow ? "1" : "0"});
    if (f.engine != drills::Engine::Melody)
        entries.push_back({section, kMistakesBackKey, options.mistakesBack ? "1" : "0"});
    if (f.engine == drills::Engine::Key) {
        // The range is used as an index into three names, so it must be one of the enum's three
        // values.
        entries.push_back(
            {section, kKeyRangeKey, kKeyRangeNames[static_cast<int>(options.keyRange)]});
        entries.push_back({section, kTonicsKey, tonicsText(options.tickedTonics)});
        entries.push_back({section, kKeyEachQuestionKey, options.keyEachQuestion ? "1" : "0"});
        entries.push_back({section, kDroneKey, options.drone ? "1" : "0"});
        entries.push_back({section, kTempoKey, std::to_string(options.cadenceTempo)});
        entries.push_back({section, kPauseKey, std::to_string(options.cadencePause)});
        if (degreesAsked(f))
            entries.push_back({section, kNotesInRowKey, std::to_string(options.degreesInRow)});
    }
    if (f.engine == drills::Engine::Read) {
        entries.push_back({section, kClefKey, clefText(options.clef)});
        // Stored as note names, which the read turns back into numbers before it checks the range.
        entries.push_back({section, kLowestKey, drills::nameOfMidiNote(options.lowest)});
        entries.push_back({section, kHighestKey, drills::nameOfMidiNote(options.highest)});
        entries.push_back({section, kAccidentalsKey, options.accidentals ? "1" : "0"});
        entries.push_back({section, kKeySignaturesKey, options.keySignatures ? "1" : "0"});
        entries.push_back({section, kTimedMinutesKey, std::to_string(options.timedMinutes)});
    }
    if (entries.empty())
        return true;
    // All entries go in a single call, so one save does not become a separate write for each key.
    return platform::writePrivateProfileStrings(entries, file());
}

}  // namespace settings
