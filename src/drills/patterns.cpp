// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drills/patterns.h"

#include <cstddef>
#include <cstring>

namespace drills {
namespace {

// Holds the scale and chord tables and converts between note names and MIDI numbers. Each lookup
// walks its table by exact name and hands back a copy of the semitones, and the name lists come
// from the same tables, so a new row appears in both at once. Parsing a name goes letter,
// accidental, octave, each part starting where the one before it ended.
struct Pattern {
    const char* name;
    std::vector<int> notes;
};

// Aeolian is the natural minor and Ionian the major: both names are offered, and a drill that
// lists both of a pair is told that its learner could not tell them apart.
const Pattern kScales[] = {
    {"major", {0, 2, 4, 5, 7, 9, 11, 12}},
    {"natural-minor", {0, 2, 3, 5, 7, 8, 10, 12}},
    {"harmonic-minor", {0, 2, 3, 5, 7, 8, 11, 12}},
    // The ascending form, which is the one that differs from the natural minor.
    {"melodic-minor", {0, 2, 3, 5, 7, 9, 11, 12}},
    {"ionian", {0, 2, 4, 5, 7, 9, 11, 12}},
    {"dorian", {0, 2, 3, 5, 7, 9, 10, 12}},
    {"phrygian", {0, 1, 3, 5, 7, 8, 10, 12}},
    {"lydian", {0, 2, 4, 6, 7, 9, 11, 12}},
    {"mixolydian", {0, 2, 4, 5, 7, 9, 10, 12}},
    {"aeolian", {0, 2, 3, 5, 7, 8, 10, 12}},
    {"locrian", {0, 1, 3, 5, 6, 8, 10, 12}},
    {"major-pentatonic", {0, 2, 4, 7, 9, 12}},
    {"minor-pentatonic", {0, 3, 5, 7, 10, 12}},
    {"blues", {0, 3, 5, 6, 7, 10, 12}},
    {"whole-tone", {0, 2, 4, 6, 8, 10, 12}},
    {"chromatic", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
};

const Pattern kChords[] = {
    {"major", {0, 4, 7}},     {"minor", {0, 3, 7}},     {"dim", {0, 3, 6}},
    {"aug", {0, 4, 8}},       {"sus2", {0, 2, 7}},      {"sus4", {0, 5, 7}},
    {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},     {"maj7", {0, 4, 7, 11}},
    {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},    {"m7b5", {0, 3, 6, 10}},
    {"dim7", {0, 3, 6, 9}},   {"mmaj7", {0, 3, 7, 11}}, {"add9", {0, 4, 7, 14}},
    {"9", {0, 4, 7, 10, 14}},
};

template <std::size_t N>
std::vector<int> find(const Pattern (&table)[N], const std::string& name) {
    for (const Pattern& p : table)
        if (name == p.name)
            return p.notes;
    return {};
}

template <std::size_t N>
std::vector<std::string> names(const Pattern (&table)[N]) {
    // Table order is kept, so moving a row moves its name in the list a caller gets.
    std::vector<std::string> out;
    for (const Pattern& p : table)
        out.emplace_back(p.name);
    return out;
}

const char* const kSharpNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

}  // namespace

std::vector<int> scalePattern(const std::string& name) {
    return find(kScales, name);
}

std::vector<int> chordPattern(const std::string& name) {
    return find(kChords, name);
}

std::vector<std::string> scaleNames() {
    return names(kScales);
}

std::vector<std::string> chordNames() {
    return names(kChords);
}

int midiNoteOfName(const std::string& name) {
    static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty())
        return -1;
    const char letter = name[0];
    // Semitones above C of the same octave; an accidental may push it to -1 or 12, which the sum
    // at the end carries into the neighbouring octave.
    int pitch = 0;
    if (letter >= 'A' && letter <= 'G')
        pitch = kLetters[letter - 'A'];
    else if (letter >= 'a' && letter <= 'g')
        pitch = kLetters[letter - 'a'];
    else
        return -1;
    std::size_t at = 1;
    const std::string rest = name.substr(1);
    // `rest` may be empty, and comparing from position 0 is still valid then. Only the second
    // character can be a flat, so "bb3" is B flat: the first b is the letter.
    if (rest.compare(0, 1, "#") == 0) {
        pitch += 1;
        at += 1;
    } else if (rest.compare(0, 1, "b") == 0) {
        pitch -= 1;
        at += 1;
    } else if (rest.compare(0, std::strlen("\u266F"), "\u266F") == 0) {
        pitch += 1;
        at += std::strlen("\u266F");
    } else if (rest.compare(0, std::strlen("\u266D"), "\u266D") == 0) {
        pitch -= 1;
        at += std::strlen("\u266D");
    }
    // Whatever is left must be the whole octave, so a second accidental, as in "C##4", or two
    // digits, as in "C10", ends in -1.
    const std::string octave = name.substr(at);
    int value = 0;
    if (octave == "-1") {
        value = -1;
    } else if (octave.size() == 1 && octave[0] >= '0' && octave[0] <= '9') {
        value = octave[0] - '0';
    } else {
        return -1;
    }
    // "Bb3" gives 12 * 4 + 10 = 58, and "Cb4" gives 12 * 5 - 1 = 59, the key of B3. "G9" is 127,
    // the last one accepted; "G#9" comes to 128 and is refused.
    const int note = 12 * (value + 1) + pitch;
    return note >= 0 && note <= 127 ? note : -1;
}

std::string nameOfMidiNote(int note) {
    if (note < 0 || note > 127)
        return "?";
    // The division counts octaves from MIDI 0, which lies in octave -1: 61 / 12 - 1 is 4 and 61 %
    // 12 picks "C#".
    return std::string(kSharpNames[note % 12]) + std::to_string(note / 12 - 1);
}

}  // namespace drills
