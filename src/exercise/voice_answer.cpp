// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/voice_answer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "resources/string_ids.h"
#include "resources/strings.h"
#include "shell/shell.h"

namespace exercise {

namespace {

constexpr int kOctave = 1200;  // cents

// Half away from zero, so that a note 50 cents off counts as a semitone either way.
int roundedDivide(int value, int by) {
    const int half = by / 2;
    return value >= 0 ? (value + half) / by : -((-value + half) / by);
}

}  // namespace

VoiceRules heldToLimits(VoiceRules rules) {
    rules.confidence = std::clamp(rules.confidence, 0, 1000);
    rules.gateDb = std::clamp(rules.gateDb, -100, 0);
    rules.tolerance = std::clamp(rules.tolerance, kSmallestTolerance, kLargestTolerance);
    rules.stableFrames = std::clamp(rules.stableFrames, kFewestStableFrames, kMostStableFrames);
    return rules;
}

std::optional<int> NoteListener::heard(int hundredths, int confidence) {
    // An unsure frame breaks the row but does not end a note held: vibrato and breath dip below
    // the threshold now and then, and the note must not count twice.
    if (confidence < rules_.confidence) {
        run_.clear();
        return std::nullopt;
    }
    if (taken_ && std::abs(hundredths - *taken_) <= rules_.tolerance) {
        run_.clear();
        return std::nullopt;
    }
    if (!run_.empty() && std::abs(hundredths - run_.front()) > rules_.tolerance)
        run_.clear();
    run_.push_back(hundredths);
    if (static_cast<int>(run_.size()) < rules_.stableFrames)
        return std::nullopt;
    // The pitch reached when the note counts, not the run's mean: an attack that scoops into the
    // note (a voice, a flute) is still on its way in the first frames.
    run_.clear();
    taken_ = hundredths;
    return hundredths;
}

void NoteListener::silence() {
    run_.clear();
    taken_.reset();
}

HeardAnswer judgeHeard(int heardHundredths, int expectedNote, const VoiceRules& rules, int lowest,
                       int highest) {
    HeardAnswer answer;
    int off = heardHundredths - expectedNote * 100;
    if (rules.foldOctaves) {
        // Into [-600, 600): a tritone off reads as below, whichever octave it came from.
        const int octaves = static_cast<int>(std::floor((off + kOctave / 2) / double{kOctave}));
        off -= octaves * kOctave;
    }
    answer.centsOff = off;
    if (std::abs(off) <= rules.tolerance) {
        answer.right = true;
        answer.note = expectedNote;
        return answer;
    }
    int semitones = roundedDivide(off, 100);
    if (semitones == 0)
        semitones = off > 0 ? 1 : -1;
    int note = expectedNote + semitones;
    while (note < lowest && note + 12 <= highest)
        note += 12;
    while (note > highest && note - 12 >= lowest)
        note -= 12;
    // An octave off, brought back onto the keys, would land on the note asked.
    if (note == expectedNote)
        note = expectedNote + 1 <= highest ? expectedNote + 1 : expectedNote - 1;
    answer.note = note;
    return answer;
}

std::string offWords(int centsOff) {
    const bool sharp = centsOff > 0;
    const int size = std::abs(centsOff);
    const int quarters = roundedDivide(size, 50);
    const auto say = [sharp](int flatId, int sharpId) {
        return resources::loadString(sharp ? sharpId : flatId);
    };
    using namespace resources;
    switch (quarters) {
        case 0:
            return say(IDS_OFF_LITTLE_FLAT, IDS_OFF_LITTLE_SHARP);
        case 1:
            return say(IDS_OFF_QUARTER_FLAT, IDS_OFF_QUARTER_SHARP);
        case 2:
            return say(IDS_OFF_SEMITONE_FLAT, IDS_OFF_SEMITONE_SHARP);
        case 3:
            return say(IDS_OFF_THREE_QUARTERS_FLAT, IDS_OFF_THREE_QUARTERS_SHARP);
        case 4:
            return say(IDS_OFF_WHOLE_TONE_FLAT, IDS_OFF_WHOLE_TONE_SHARP);
        default:
            break;
    }
    const int semitones = roundedDivide(size, 100);
    if (semitones == 12)
        return say(IDS_OFF_OCTAVE_LOW, IDS_OFF_OCTAVE_HIGH);
    if (semitones % 12 == 0)
        return shell::formatText(say(IDS_OFF_OCTAVES_LOW, IDS_OFF_OCTAVES_HIGH),
                                 {std::to_string(semitones / 12)});
    return shell::formatText(say(IDS_OFF_SEMITONES_FLAT, IDS_OFF_SEMITONES_SHARP),
                             {std::to_string(semitones)});
}

std::string tunerText(int hundredths) {
    static const char* const kNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                           "F#", "G",  "G#", "A",  "A#", "B"};
    const int note = roundedDivide(hundredths, 100);
    const int cents = hundredths - note * 100;
    const int pitchClass = ((note % 12) + 12) % 12;
    const int octave = (note - pitchClass) / 12 - 1;  // MIDI 60 is C4
    std::string text = std::string(kNames[pitchClass]) + std::to_string(octave) + " ";
    if (cents > 0)
        text += "+";
    text += cents == 0 ? std::string("\u00b10") : std::to_string(cents);
    return text;
}

}  // namespace exercise
