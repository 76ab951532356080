// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/drill_options.h"

#include <algorithm>

#include "drills/drill_table.h"
#include "drills/patterns.h"
#include "platform/profile.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/practice_options.h"

namespace settings {

const char* const kItemsKey = "Items";
const char* const kWeakItemsKey = "Weak Items";
const char* const kPlayAnswerKey = "Play Answer";
const char* const kVaryInstrumentKey = "Vary Instrument";
const char* const kDirectionKey = "Direction";
const char* const kFeedbackInWindowKey = "Feedback In Window";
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

constexpr int kLowestPianoNote = 53;   // F3
constexpr int kHighestPianoNote = 77;  // F5

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A range kept only when both of its ends are notes of the piano, lowest first.
void readReadOptions(int drill, FileDrillOptions& options) {
    options.clef = clefFromText(readDrillKey(drill, kClefKey, ""), options.clef);
    const int lowest = drills::midiNoteOfName(trimmed(readDrillKey(drill, kLowestKey, "")));
    const int highest = drills::midiNoteOfName(trimmed(readDrillKey(drill, kHighestKey, "")));
    if (lowest >= kLowestPianoNote && highest <= kHighestPianoNote && lowest <= highest &&
        lowest >= 0) {
        options.lowest = lowest;
        options.highest = highest;
    }
    options.accidentals = readDrillInt(drill, kAccidentalsKey, options.accidentals ? 1 : 0) != 0;
    options.keySignatures =
        readDrillInt(drill, kKeySignaturesKey, options.keySignatures ? 1 : 0) != 0;
    options.timedMinutes = std::clamp(readDrillInt(drill, kTimedMinutesKey, options.timedMinutes),
                                      0, kLongestTimedMinutes);
}

}  // namespace

FileDrillOptions defaultFileDrillOptions(const drills::DrillFile& file) {
    FileDrillOptions options;
    for (const drills::DrillItem& item : file.items)
        options.items.push_back(item.key);
    options.direction = file.direction;
    options.clef = file.readClef;
    options.lowest = file.readLowest;
    options.highest = file.readHighest;
    options.accidentals = file.readAccidentals;
    options.keySignatures = file.readKeySignatures;
    options.timedMinutes = file.readTimedMinutes;
    return options;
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

std::string itemsText(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) {
        if (!text.empty())
            text += ',';
        text += key;
    }
    return text;
}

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

FileDrillOptions readFileDrillOptions(int drill) {
    const drills::Drill& d = drills::drillAt(drill);
    if (!d.file)
        return {};
    const drills::DrillFile& f = *d.file;
    FileDrillOptions options = defaultFileDrillOptions(f);
    if (f.offersChosenItems) {
        const std::vector<std::string> keys =
            itemsFromText(readDrillKey(drill, kItemsKey, itemsText(options.items)), f);
        if (!keys.empty())
            options.items = keys;
    }
    options.weakItems = f.offersWeakItems && readDrillInt(drill, kWeakItemsKey, 0) != 0;
    options.playAnswer = f.offersPlayAnswer && readDrillInt(drill, kPlayAnswerKey, 0) != 0;
    options.varyInstrument =
        f.offersVaryInstrument && readDrillInt(drill, kVaryInstrumentKey, 0) != 0;
    if (f.offersDirection)
        options.direction =
            directionFromText(readDrillKey(drill, kDirectionKey, ""), options.direction);
    options.feedbackInWindow = readDrillInt(drill, kFeedbackInWindowKey, 1) != 0;
    if (f.engine == drills::Engine::Read)
        readReadOptions(drill, options);
    return options;
}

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
    if (f.engine == drills::Engine::Read) {
        entries.push_back({section, kClefKey, clefText(options.clef)});
        entries.push_back({section, kLowestKey, drills::nameOfMidiNote(options.lowest)});
        entries.push_back({section, kHighestKey, drills::nameOfMidiNote(options.highest)});
        entries.push_back({section, kAccidentalsKey, options.accidentals ? "1" : "0"});
        entries.push_back({section, kKeySignaturesKey, options.keySignatures ? "1" : "0"});
        entries.push_back({section, kTimedMinutesKey, std::to_string(options.timedMinutes)});
    }
    if (entries.empty())
        return true;
    return platform::writePrivateProfileStrings(entries, file());
}

}  // namespace settings
