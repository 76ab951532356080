// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/practice_options.h"

#include "platform/profile.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

namespace settings {

// The one copy the program works with, indexed by classic drill. readPracticeOptions fills it, and
// a settings dialog changes one drill's entries and then calls writePracticeOptions for that
// drill.
PracticeOptions practiceOptions;

namespace {

// Keys of the drills' own sections, beside the keys that mirror the settings record.
constexpr const char* kIntervalsKey = "Intervals";
// Holds a number here, 0 to 2 as in IntervalDirection, while a drill of a file keeps a word such
// as "up" under the same key name.
constexpr const char* kDirectionKey = "Direction";
constexpr const char* kPlayAnswerKey = "Play Answer";
constexpr const char* kWeakItemsKey = "Weak Items";
constexpr const char* kFeedbackKey = "Feedback In Window";
constexpr const char* kMistakesBackKey = "Mistakes Back";
// Room enough for every size at once: "0,1,...,24" has 40 digits and 24 commas, 64 characters.
constexpr std::size_t kIntervalsTextSize = 96;

const std::string& drillSection(int topic) {
    return drills::drillAt(topic).section;
}

const std::string& file() {
    return resources::loadString(resources::IDS_DEFAULTS_FILE);
}

// No value a key holds: tells a missing key from one that is there.
constexpr const char* kMissing = "\x01missing";
constexpr std::size_t kKeyTextSize = 512;

}  // namespace

// Looks in the fixed section, then in the one named by the translated drill name, then gives the
// fallback. Because kMissing is the default asked for, a key that is there but empty counts as
// found: an empty "Intervals" means no interval, not the usual ones.
std::string readDrillKey(int drill, const std::string& key, const std::string& fallback) {
    const std::string& section = drills::drillAt(drill).section;
    const std::string value =
        platform::getPrivateProfileString(section, key, kMissing, kKeyTextSize, file());
    if (value != kMissing)
        return value;
    // The classic drills' sections were once their names in the program's language.
    const std::string translated =
        drills::isClassic(drill) ? drills::drillName(drill) : std::string();
    // Nothing older to look for: the drill comes from a file, or its translated name is the fixed
    // section just read.
    if (translated.empty() || translated == section)
        return fallback;
    const std::string old =
        platform::getPrivateProfileString(translated, key, kMissing, kKeyTextSize, file());
    if (old == kMissing)
        return fallback;
    (void)platform::writePrivateProfileString(section, key, old, file());
    return old;
}

int readDrillInt(int drill, const std::string& key, int fallback) {
    // Through the string, so that a key found in either section is copied; then read as the
    // profile reads a number.
    if (readDrillKey(drill, key, kMissing) == kMissing)
        return fallback;
    return platform::getPrivateProfileInt(drills::drillAt(drill).section, key, fallback, file());
}

// Setting 0 gives 7 semitones, 1 gives 12, 2 gives 18 and 3 gives 24. A value outside these also
// gives the single octave.
int intervalRangeForSetting(int rangeSetting) {
    switch (rangeSetting) {
        case 0:
            return 7;
        case 2:
            return 18;
        case 3:
            return 24;
        default:
            return 12;
    }
}

// Writes the sizes from small to large: bits 0, 3 and 7 give "0,3,7". No bit gives an empty text,
// and bits above 24 are left out.
std::string intervalSizesText(IntervalSizes sizes) {
    std::string text;
    for (int size = 0; size <= kLargestIntervalSize; ++size) {
        if ((sizes & intervalBit(size)) == 0)
            continue;
        if (!text.empty())
            text += ',';
        text += std::to_string(size);
    }
    return text;
}

IntervalSizes intervalSizesFromText(const std::string& text) {
    IntervalSizes sizes = 0;
    std::size_t at = 0;
    // The end of the text is included, so an empty text is one empty entry. It sets no bit, and at
    // then passes the end and stops the loop.
    while (at <= text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos)
            end = text.size();
        int value = 0;
        int digits = 0;
        bool clean = true;
        for (std::size_t i = at; i < end; ++i) {
            const char c = text[i];
            if (c == ' ' || c == '\t')
                continue;
            // A third digit spoils the entry, which keeps value at 99 or less. Blanks are skipped
            // even between digits, so "1 2" is 12.
            if (c < '0' || c > '9' || digits == 2) {
                clean = false;
                break;
            }
            value = value * 10 + (c - '0');
            ++digits;
        }
        // A bad entry is dropped alone: "3,x,25,7" keeps 3 and 7. The limit of 24 also keeps the
        // shift within the 32 bits, and a size named twice just sets its bit again.
        if (clean && digits > 0 && value <= kLargestIntervalSize)
            sizes |= intervalBit(value);
        at = end + 1;
    }
    return sizes;
}

// Starts from a fresh record, so that no choice of an earlier reading survives. The topic serves
// both as array index and as drill index, which holds because the classic drills come first.
void readPracticeOptions() {
    practiceOptions = PracticeOptions{};
    for (int topic = 0; topic < kIntervalTopics; ++topic) {
        std::string text =
            readDrillKey(topic, kIntervalsKey, intervalSizesText(kDefaultIntervalSizes));
        if (text.size() >= kIntervalsTextSize)
            text.resize(kIntervalsTextSize - 1);
        practiceOptions.intervalSizes[topic] = intervalSizesFromText(text);
        practiceOptions.weakItems[topic] = readDrillInt(topic, kWeakItemsKey, 0) != 0 ? 1 : 0;
    }
    // A number other than 1 or 2 is taken as both directions.
    const int direction = readDrillInt(drills::kMelodicIntervals, kDirectionKey, kBothDirections);
    practiceOptions.melodicDirection =
        direction == kAscending || direction == kDescending ? direction : kBothDirections;
    for (int topic = 0; topic < drills::kClassicDrillCount; ++topic) {
        practiceOptions.playAnswer[topic] = readDrillInt(topic, kPlayAnswerKey, 0) != 0 ? 1 : 0;
        practiceOptions.feedbackInWindow[topic] = readDrillInt(topic, kFeedbackKey, 0) != 0 ? 1 : 0;
        if (offersMistakesBack(topic))
            practiceOptions.mistakesBack[topic] =
                readDrillInt(topic, kMistakesBackKey, 0) != 0 ? 1 : 0;
    }
}

// A drill of a file is turned away before its index could run past the arrays. The keys of the
// topic are gathered first and handed over in one call, whose success is the result.
bool writePracticeOptions(int topic) {
    if (!drills::isClassic(topic))
        return false;
    std::vector<platform::ProfileEntry> entries;
    const std::string section = drillSection(topic);
    if (topic < kIntervalTopics) {
        entries.push_back(
            {section, kIntervalsKey, intervalSizesText(practiceOptions.intervalSizes[topic])});
        entries.push_back({section, kWeakItemsKey, practiceOptions.weakItems[topic] ? "1" : "0"});
    }
    // Only the melodic drill has a direction, so the key goes in no other section.
    if (topic == 0)
        entries.push_back(
            {section, kDirectionKey, std::to_string(practiceOptions.melodicDirection)});
    entries.push_back({section, kPlayAnswerKey, practiceOptions.playAnswer[topic] ? "1" : "0"});
    entries.push_back({section, kFeedbackKey, practiceOptions.feedbackInWindow[topic] ? "1" : "0"});
    if (offersMistakesBack(topic))
        entries.push_back(
            {section, kMistakesBackKey, practiceOptions.mistakesBack[topic] ? "1" : "0"});
    return platform::writePrivateProfileStrings(entries, file());
}

}  // namespace settings
