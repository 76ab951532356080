// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drills/key_spelling.h"

#include <cstdlib>

namespace drills {
namespace {

// Floor division and a remainder that is never negative, for places on the line of fifths.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int modulo(int a, int b) {
    return ((a % b) + b) % b;
}

// The letters along the line of fifths, starting at F (place -1).
const int kLetterOfFifths[7] = {3, 0, 4, 1, 5, 2, 6};  // F C G D A E B
const int kNaturalPitch[7] = {0, 2, 4, 5, 7, 9, 11};   // C D E F G A B
const char* const kLetterNames[7] = {"C", "D", "E", "F", "G", "A", "B"};

// The places above the tonic that name every pitch class once: ♭2 (-5) up to ♯4 (6). The major's
// seven degrees are -1 to 5, the minor's own -4 to 2; what is left over is chromatic.
const int kLowestPlace = -5;

}  // namespace

int Spelling::letter() const {
    return kLetterOfFifths[modulo(fifths + 1, 7)];
}
int Spelling::accidental() const {
    return floorDiv(fifths + 1, 7);
}
int Spelling::pitchClass() const {
    return modulo(fifths * 7, 12);
}

int Key::signature() const {
    return mode == Mode::Major ? tonic.fifths : tonic.fifths - 3;
}

Key keyOfSignature(int signature, Mode mode) {
    return Key{Spelling{mode == Mode::Major ? signature : signature + 3}, mode};
}

std::vector<Key> allKeys() {
    std::vector<Key> keys;
    for (Mode mode : {Mode::Major, Mode::Minor}) {
        for (int signature = -7; signature <= 7; ++signature) {
            keys.push_back(keyOfSignature(signature, mode));
        }
    }
    return keys;
}

std::string noteName(Spelling note) {
    std::string name = kLetterNames[note.letter()];
    int accidental = note.accidental();
    for (; accidental >= 2; accidental -= 2)
        name += "\xF0\x9D\x84\xAA";  // 𝄪
    for (; accidental <= -2; accidental += 2)
        name += "\xF0\x9D\x84\xAB";  // 𝄫
    if (accidental == 1)
        name += "\xE2\x99\xAF";  // ♯
    if (accidental == -1)
        name += "\xE2\x99\xAD";  // ♭
    return name;
}

std::string noteNameInKey(Spelling note, const Key& key) {
    if (note.accidental() != 0)
        return noteName(note);
    // The signature sharpens the letters whose place is below it (from F upwards) and flattens
    // those whose place is above it (from B downwards).
    const int signature = key.signature();
    const int natural = note.fifths;  // -1 (F) to 5 (B)
    const bool altered =
        (signature > 0 && natural + 1 < signature) || (signature < 0 && natural >= 6 + signature);
    return altered ? noteName(note) + "\xE2\x99\xAE" : noteName(note);  // ♮
}

std::string keyName(const Key& key) {
    return noteName(key.tonic) + (key.mode == Mode::Major ? " major" : " minor");
}

Spelling spellInKey(int pitchClass, const Key& key) {
    const int above = modulo(pitchClass - key.tonic.pitchClass(), 12);
    for (int place = kLowestPlace; place < kLowestPlace + 12; ++place) {
        if (modulo(place * 7, 12) == above)
            return Spelling{key.tonic.fifths + place};
    }
    return key.tonic;  // not reached: twelve places name twelve pitch classes
}

Spelling spellWithLetter(int pitchClass, int letter) {
    // The accidental that brings the letter to the pitch class, the smaller way round.
    int accidental = modulo(pitchClass - kNaturalPitch[modulo(letter, 7)], 12);
    if (accidental > 6)
        accidental -= 12;
    int natural = -1;
    while (kLetterOfFifths[modulo(natural + 1, 7)] != modulo(letter, 7))
        ++natural;
    return Spelling{natural + 7 * accidental};
}

namespace {
const char* const kDegreeKeys[12] = {"1",  "b2", "2",  "b3", "3",  "4",
                                     "#4", "5",  "b6", "6",  "b7", "7"};
}

std::string degreeKey(int semitones) {
    return kDegreeKeys[modulo(semitones, 12)];
}

int semitonesOfDegree(const std::string& degree) {
    for (int i = 0; i < 12; ++i) {
        if (degree == kDegreeKeys[i])
            return i;
    }
    return -1;
}

std::vector<int> resolution(int semitones, Mode mode) {
    static const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11, 12};
    static const std::vector<int> kMinorDown = {0, 2, 3, 5, 7, 8, 10, 12};
    static const std::vector<int> kMinorUp = {0, 2, 3, 5, 7, 9, 11, 12};
    const std::vector<int>& down = mode == Mode::Major ? kMajor : kMinorDown;
    const std::vector<int>& up = mode == Mode::Major ? kMajor : kMinorUp;
    const int note = modulo(semitones, 12);
    if (note == 0)
        return {0};
    std::vector<int> downWay{note};
    for (int i = static_cast<int>(down.size()) - 1; i >= 0; --i) {
        if (down[i] < note)
            downWay.push_back(down[i]);
    }
    std::vector<int> upWay{note};
    for (int step : up) {
        if (step > note)
            upWay.push_back(step);
    }
    if (downWay.size() != upWay.size())
        return downWay.size() < upWay.size() ? downWay : upWay;
    // As many steps either way (the tritone): a raised fourth leans up, as its name says.
    return note == 6 ? upWay : downWay;
}

}  // namespace drills
