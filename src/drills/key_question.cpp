// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drills/key_question.h"

#include <array>
#include <cstddef>
#include <cstdlib>

namespace drills {
namespace {

int modulo(int a, int b) {
    return ((a % b) + b) % b;
}

constexpr int kLowestTonic = 54;  // F♯3: a tonic and the octave above it on keys 53 to 77

}  // namespace

Key commonKey(int tonicPitchClass, Mode mode) {
    Key best = keyOfSignature(0, mode);
    bool found = false;
    for (int signature = -7; signature <= 7; ++signature) {
        const Key key = keyOfSignature(signature, mode);
        if (key.tonic.pitchClass() != modulo(tonicPitchClass, 12))
            continue;
        const int fewer = std::abs(signature) - std::abs(best.signature());
        const bool tieGoesHere =
            fewer == 0 && (mode == Mode::Major ? signature > 0 : signature < 0);
        if (!found || fewer < 0 || tieGoesHere)
            best = key;
        found = true;
    }
    return best;
}

int questionTonic(int tonicPitchClass) {
    return kLowestTonic + modulo(tonicPitchClass - kLowestTonic, 12);
}

const std::vector<Voicing>& cadenceVoicings(int tonicPitchClass, Mode mode) {
    // The search for a voicing is most of what a question in a key does before its first chord,
    // and a key's cadence never changes: each is worked out once.
    static std::array<std::vector<Voicing>, 24> known;
    const int tonic = modulo(tonicPitchClass, 12);
    std::vector<Voicing>& cadence =
        known[static_cast<std::size_t>((mode == Mode::Minor ? 12 : 0) + tonic)];
    if (cadence.empty())
        cadence = voiceProgression(cadenceChords(mode), tonic);
    return cadence;
}

int questionNote(int tonicPitchClass, int semitones) {
    return questionTonic(tonicPitchClass) + modulo(semitones, 12);
}

int droneNote(int tonicPitchClass) {
    constexpr int kLowestBassTonic = 43;  // a fifth above the bass's lowest note, C2
    return kLowestBassTonic + modulo(tonicPitchClass - kLowestBassTonic, 12) - 12;
}

std::string answeredDegree(int tonicPitchClass, int midiNote) {
    return degreeKey(midiNote - tonicPitchClass);
}

std::vector<int> resolutionNotes(int tonicPitchClass, int midiNote, Mode mode) {
    const int above = modulo(midiNote - tonicPitchClass, 12);
    std::vector<int> notes;
    for (int step : resolution(above, mode))
        notes.push_back(midiNote - above + step);
    return notes;
}

}  // namespace drills
