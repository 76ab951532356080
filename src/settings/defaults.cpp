// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/defaults.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "drills/drill_table.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/settings_record.h"
#include "settings/setup_file.h"
#include "shell/shell.h"

namespace settings {
namespace {

using resources::loadString;

// One number key: where its word sits in the record, and what the file holds beyond the word
// (the channel and the program are shown, and stored, from 1).
struct NumberKey {
    int sectionId;
    int keyId;
    std::size_t offset;
    int bias;
};

// The [Zultra] section has no string of its own; the topic sections are named by their topics.
constexpr int kProgramSection = -1;

// Port names sit between the numbers of the [Zultra] section in the file's order.
constexpr std::size_t kPortNamesAfter = 4;

std::int16_t wordAt(const SettingsRecord& r, std::size_t offset) {
    std::int16_t word;
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(&r) + offset, sizeof word);
    return word;
}

void setWordAt(SettingsRecord& r, std::size_t offset, int value) {
    const auto word = static_cast<std::int16_t>(value);
    std::memcpy(reinterpret_cast<unsigned char*>(&r) + offset, &word, sizeof word);
}

#define ZULTRA_AT(field) offsetof(SettingsRecord, field)

// Every number key in the order the file is written.
const std::vector<NumberKey>& numberKeys() {
    static const std::vector<NumberKey> keys = [] {
        using namespace resources;
        const int zultra = kProgramSection;
        std::vector<NumberKey> k = {
            {zultra, IDS_KEY_MIDI_THRU, ZULTRA_AT(midiThru), 0},
            {zultra, IDS_KEY_MIDI_CHANNEL, ZULTRA_AT(midiChannel), 1},
            {zultra, IDS_KEY_MIDI_PROGRAM, ZULTRA_AT(midiProgram), 1},
            {zultra, IDS_KEY_MIDI_VELOCITY, ZULTRA_AT(velocity), 0},
            {zultra, IDS_KEY_SEND_PATCH, ZULTRA_AT(sendPatch), 0},
            {zultra, IDS_KEY_RETRY, ZULTRA_AT(retryZero), 0},
            {zultra, IDS_KEY_RETRY_VALUE, ZULTRA_AT(retryValue), 0},
            {zultra, IDS_KEY_REPEAT, ZULTRA_AT(repeatZero), 0},
            {zultra, IDS_KEY_REPEAT_VALUE, ZULTRA_AT(repeatValue), 0},
        };
        auto add = [&k](int section, int key, std::size_t offset) {
            k.push_back({section, key, offset, 0});
        };
        for (int topic = 0; topic < 2; ++topic) {
            const int s = drills::kClassicRows[topic].nameId;
            const std::size_t base =
                topic == 0 ? ZULTRA_AT(melodicRange) : ZULTRA_AT(harmonicRange);
            // Range, Reference, Duration, Timed Test, Test Duration, Quick: the record's order.
            add(s, IDS_KEY_RANGE, base);
            add(s, IDS_KEY_REFERENCE, base + 2);
            add(s, IDS_KEY_DURATION, base + 4);
            add(s, IDS_KEY_TIMED_TEST, base + 6);
            add(s, IDS_KEY_TEST_DURATION, base + 8);
            add(s, IDS_KEY_QUICK, base + 10);
        }
        const int melody = drills::kClassicRows[drills::kMelody].nameId;
        add(melody, IDS_KEY_RANGE, ZULTRA_AT(melodyRange));
        add(melody, IDS_KEY_REFERENCE, ZULTRA_AT(melodyReference));
        add(melody, IDS_KEY_DURATION, ZULTRA_AT(melodyDuration));
        add(melody, IDS_KEY_NOTES, ZULTRA_AT(melodyNotes));
        add(melody, IDS_KEY_SCALE, ZULTRA_AT(melodyScale));
        add(melody, IDS_KEY_TIMED_TEST, ZULTRA_AT(melodyTimedTest));
        add(melody, IDS_KEY_TEST_DURATION, ZULTRA_AT(melodyTestDuration));

        // Both chord blocks: Reference, Duration, one flag per chord, the extra chord kind,
        // Timed Test, Test Duration, Quick, in consecutive words of the record.
        auto addChords = [&add](int section, std::size_t base, int chords, int firstKey,
                                int extraKey) {
            add(section, IDS_KEY_REFERENCE, base);
            add(section, IDS_KEY_DURATION, base + 2);
            std::size_t at = base + 4;
            for (int i = 0; i < chords; ++i, at += 2)
                add(section, firstKey + i, at);
            add(section, extraKey, at);
            add(section, IDS_KEY_TIMED_TEST, at + 2);
            add(section, IDS_KEY_TEST_DURATION, at + 4);
            add(section, IDS_KEY_QUICK, at + 6);
        };
        addChords(drills::kClassicRows[drills::kThreeNoteChords].nameId,
                  ZULTRA_AT(chords3Reference), 9, IDS_KEY_CHORDS3_FIRST, IDS_KEY_AUGMENTED);
        addChords(drills::kClassicRows[drills::kFourNoteChords].nameId, ZULTRA_AT(chords4Reference),
                  16, IDS_KEY_CHORDS4_FIRST, IDS_KEY_DIMINISHED_SEVENTH);
        return k;
    }();
    return keys;
}

#undef ZULTRA_AT

// A drill's section is the table's fixed one, whatever the language the buttons show its name in.
std::string sectionName(int sectionId) {
    if (sectionId == kProgramSection)
        return resources::kProductName;
    for (int drill = 0; drill < drills::kClassicDrillCount; ++drill)
        if (drills::kClassicRows[drill].nameId == sectionId)
            return drills::kClassicRows[drill].section;
    return resources::sourceString(sectionId);
}

}  // namespace

std::string defaultsFile() {
    return loadString(resources::IDS_DEFAULTS_FILE);
}

void showDefaultsWriteError() {
    showSetupError(resources::IDS_ERROR_WRITING, platform::profilePath(defaultsFile()));
}

void readDefaults() {
    constexpr std::size_t kNameBuffer = sizeof(SettingsRecord::midiOutPortName);
    const std::string file = defaultsFile();
    const std::string zultra = sectionName(kProgramSection);
    const SettingsRecord fresh = freshStartRecord();

    currentSetupName = loadString(resources::IDS_UNTITLED);
    for (const NumberKey& key : numberKeys()) {
        const int fallback = wordAt(fresh, key.offset) + key.bias;
        const int value = platform::getPrivateProfileInt(
            sectionName(key.sectionId), resources::sourceString(key.keyId), fallback, file);
        setWordAt(record, key.offset, value - key.bias);
    }
    record.firstRunCount = static_cast<std::int16_t>(platform::getPrivateProfileInt(
        zultra, loadString(resources::IDS_KEY_FIRST_RUN), fresh.firstRunCount, file));
    // Existing defaults files pair the keys this way round: "MIDI In Device" names the Out port.
    setPortName(record.midiOutPortName,
                platform::getPrivateProfileString(
                    zultra, loadString(resources::IDS_KEY_MIDI_IN_DEVICE), "", kNameBuffer, file));
    setPortName(record.midiInPortName,
                platform::getPrivateProfileString(
                    zultra, loadString(resources::IDS_KEY_MIDI_OUT_DEVICE), "", kNameBuffer, file));
    settingsChanged = 0;
    settingsFromFile = 0;
}

int writeDefaults() {
    const std::string zultra = sectionName(kProgramSection);
    platform::setCursor(platform::Cursor::Wait);
    std::vector<platform::ProfileEntry> entries;
    const std::vector<NumberKey>& keys = numberKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i == kPortNamesAfter) {
            entries.push_back({zultra, loadString(resources::IDS_KEY_MIDI_IN_DEVICE),
                               portName(record.midiOutPortName)});
            entries.push_back({zultra, loadString(resources::IDS_KEY_MIDI_OUT_DEVICE),
                               portName(record.midiInPortName)});
        }
        entries.push_back(
            {sectionName(keys[i].sectionId), resources::sourceString(keys[i].keyId),
             shell::formatSingleValue(resources::IDS_INT_FMT,
                                      wordAt(record, keys[i].offset) + keys[i].bias)});
    }
    const bool written = platform::writePrivateProfileStrings(entries, defaultsFile());
    platform::setCursor(platform::Cursor::Arrow);
    if (!written) {
        showDefaultsWriteError();
        return 0;
    }
    settingsChanged = 0;
    settingsFromFile = 0;
    return 1;
}

}  // namespace settings
