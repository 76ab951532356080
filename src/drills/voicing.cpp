// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drills/voicing.h"

#include <cstdlib>
#include <limits>

namespace drills {
namespace {

int modulo(int a, int b) {
    return ((a % b) + b) % b;
}

bool startsWith(const std::string& text, std::size_t at, const char* prefix) {
    return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

struct Numeral {
    int degree = -1;  // 0 to 6
    bool upper = false;
};

// The Roman numerals, longest first so that "iv" is not read as "i".
const struct {
    const char* text;
    int degree;
    bool upper;
} kNumerals[] = {{"VII", 6, true}, {"vii", 6, false}, {"III", 2, true}, {"iii", 2, false},
                 {"IV", 3, true},  {"iv", 3, false},  {"VI", 5, true},  {"vi", 5, false},
                 {"II", 1, true},  {"ii", 1, false},  {"V", 4, true},   {"v", 4, false},
                 {"I", 0, true},   {"i", 0, false}};

const int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinorScale[7] = {0, 2, 3, 5, 7, 8, 10};

// Whether the upper voices hold what the chord needs above its bass.
bool complete(const KeyChord& chord, int tonic, const int upper[3]) {
    auto has = [&](int index) {
        const int pc = modulo(tonic + chord.root + chord.notes[index], 12);
        for (int i = 0; i < 3; ++i) {
            if (modulo(upper[i], 12) == pc)
                return true;
        }
        return false;
    };
    // A seventh chord may leave out its fifth; a triad sings all three notes.
    if (chord.notes.size() >= 4)
        return has(1) && has(3);
    return has(1) && has(2);
}

bool chordTone(const KeyChord& chord, int tonic, int note) {
    for (int n : chord.notes) {
        if (modulo(tonic + chord.root + n - note, 12) == 0)
            return true;
    }
    return false;
}

}  // namespace

KeyChord chordOfNumeral(const std::string& numeral, Mode mode) {
    std::size_t at = 0;
    int shift = 0;
    if (startsWith(numeral, at, "\xE2\x99\xAD") || startsWith(numeral, at, "b")) {
        shift = -1;
        at += numeral[at] == 'b' ? 1 : 3;
    } else if (startsWith(numeral, at, "\xE2\x99\xAF") || startsWith(numeral, at, "#")) {
        shift = 1;
        at += numeral[at] == '#' ? 1 : 3;
    }
    Numeral found;
    for (const auto& n : kNumerals) {
        if (startsWith(numeral, at, n.text)) {
            found = {n.degree, n.upper};
            at += std::char_traits<char>::length(n.text);
            break;
        }
    }
    if (found.degree < 0)
        return {};
    const std::string rest = numeral.substr(at);
    KeyChord chord;
    chord.root = (mode == Mode::Major ? kMajorScale : kMinorScale)[found.degree] + shift;
    // The harmonic minor's dominant and leading-tone chords stand on the raised seventh.
    if (mode == Mode::Minor && shift == 0 && found.degree == 6 && !found.upper)
        chord.root = 11;
    const int third = found.upper ? 4 : 3;
    int fifth = 7;
    std::string seventh;
    if (rest.empty() || rest == "7" || rest == "maj7") {
        seventh = rest;
    } else if (rest == "\xC2\xB0" || rest == "o" ||
               rest ==
                   "\xC2\xB0"
                   "7" ||
               rest == "o7") {
        fifth = 6;
        seventh = rest.size() > 2 || rest == "o7" ? "dim7" : "";
    } else if (rest ==
                   "\xC3\xB8"
                   "7" ||
               rest == "\xC3\xB8") {
        fifth = 6;
        seventh = "7";
    } else if (rest == "+") {
        fifth = 8;
    } else {
        return {};
    }
    if (fifth != 7 && found.upper)
        return {};
    chord.notes = {0, third, fifth};
    if (seventh == "7")
        chord.notes.push_back(10);
    if (seventh == "maj7")
        chord.notes.push_back(11);
    if (seventh == "dim7")
        chord.notes.push_back(9);
    return chord;
}

std::vector<Spelling> spellChord(const KeyChord& chord, const Key& key) {
    const int tonic = key.tonic.pitchClass();
    const Spelling root = spellInKey(modulo(tonic + chord.root, 12), key);
    std::vector<Spelling> out{root};
    for (std::size_t i = 1; i < chord.notes.size(); ++i) {
        out.push_back(spellWithLetter(modulo(tonic + chord.root + chord.notes[i], 12),
                                      root.letter() + 2 * static_cast<int>(i)));
    }
    return out;
}

std::vector<KeyChord> cadenceChords(Mode mode) {
    const bool major = mode == Mode::Major;
    return {chordOfNumeral(major ? "I" : "i", mode), chordOfNumeral(major ? "IV" : "iv", mode),
            chordOfNumeral("V7", mode), chordOfNumeral(major ? "I" : "i", mode)};
}

std::vector<Voicing> voiceProgression(const std::vector<KeyChord>& chords, int tonic,
                                      const VoiceRanges& ranges) {
    std::vector<Voicing> out;
    int bassTonic = ranges.lowestBass + 7;
    while (modulo(bassTonic - tonic, 12) != 0)
        ++bassTonic;
    if (bassTonic + 4 > ranges.highestBass)
        return {};
    for (const KeyChord& chord : chords) {
        if (chord.notes.empty())
            return {};
        const bool first = out.empty();
        const Voicing last = first ? Voicing{} : out.back();
        // The bass: the root from a fifth below the tonic to a third above it, so that its line
        // stays in one place and moves at most a fifth between the common chords.
        int bass = -1;
        for (int note = bassTonic - 7; note <= bassTonic + 4; ++note) {
            if (modulo(note - tonic - chord.root, 12) == 0)
                bass = note;
        }
        if (bass < 0)
            return {};
        // The upper voices: every way of singing the chord in range, the least motion kept. A
        // first chord is sung close, its soprano near the top third of the keys.
        const int sopranoTarget = ranges.highestUpper - 6;
        long best = std::numeric_limits<long>::max();
        Voicing chosen{};
        for (int maxLeap : {5, 12}) {
            for (int t = ranges.lowestUpper; t <= ranges.highestUpper; ++t) {
                if (t <= bass || !chordTone(chord, tonic, t))
                    continue;
                if (!first && std::abs(t - last[1]) > maxLeap)
                    continue;
                for (int a = t + 1; a <= ranges.highestUpper && a - t <= 12; ++a) {
                    if (!chordTone(chord, tonic, a))
                        continue;
                    if (!first && std::abs(a - last[2]) > maxLeap)
                        continue;
                    for (int s = a + 1; s <= ranges.highestUpper && s - a <= 12; ++s) {
                        if (!chordTone(chord, tonic, s))
                            continue;
                        if (!first && std::abs(s - last[3]) > maxLeap)
                            continue;
                        const int upper[3] = {t, a, s};
                        if (!complete(chord, tonic, upper))
                            continue;
                        // A triad doubles its root rather than its third or fifth.
                        const bool rootAbove = chordTone(KeyChord{chord.root, {0}}, tonic, t) ||
                                               chordTone(KeyChord{chord.root, {0}}, tonic, a) ||
                                               chordTone(KeyChord{chord.root, {0}}, tonic, s);
                        const long doubling = chord.notes.size() < 4 && !rootAbove ? 2 : 0;
                        const long cost =
                            doubling + (first ? 4L * std::abs(s - sopranoTarget) + (s - t)
                                              : std::abs(t - last[1]) + std::abs(a - last[2]) +
                                                    std::abs(s - last[3]));
                        if (cost < best) {
                            best = cost;
                            chosen = {bass, t, a, s};
                        }
                    }
                }
            }
            // A chord that cannot be reached within a fourth in range is leapt to instead.
            if (first || best != std::numeric_limits<long>::max())
                break;
        }
        if (best == std::numeric_limits<long>::max())
            return {};
        out.push_back(chosen);
    }
    return out;
}

}  // namespace drills
