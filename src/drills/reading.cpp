// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drills/reading.h"

#include <algorithm>

namespace drills {

namespace {

// The piano's keys: every note asked must be playable on it.
constexpr int kLowestKey = 53;   // F3
constexpr int kHighestKey = 77;  // F5

bool inKey(int midi, const Key& key) {
    const int above = ((midi - key.tonic.pitchClass()) % 12 + 12) % 12;
    static const bool kMajor[12] = {true,  false, true,  false, true,  true,
                                    false, true,  false, true,  false, true};
    return kMajor[above];
}

}  // namespace

NoteSpan clefSpan(ReadClef clef) {
    switch (clef) {
        case ReadClef::Treble:
            return {57, kHighestKey};  // A3: two ledger lines below
        case ReadClef::Bass:
            return {kLowestKey, 64};  // E4: two ledger lines above
        case ReadClef::Both:
            break;
    }
    return {kLowestKey, kHighestKey};
}

std::vector<int> readableNotes(const ReadChoice& choice, const Key& key) {
    const NoteSpan span = clefSpan(choice.clef);
    const int low = std::max({span.lowest, choice.lowest, kLowestKey});
    const int high = std::min({span.highest, choice.highest, kHighestKey});
    const Key plain = choice.keySignatures ? key : Key{};
    std::vector<int> notes;
    for (int n = low; n <= high; ++n)
        if (choice.accidentals || inKey(n, plain))
            notes.push_back(n);
    return notes;
}

std::vector<int> readRoots(const std::vector<int>& offsets, const ReadChoice& choice,
                           const Key& key) {
    const std::vector<int> notes = readableNotes(choice, key);
    std::vector<int> roots;
    for (int root : notes) {
        const bool fits = std::all_of(offsets.begin(), offsets.end(), [&](int o) {
            return std::binary_search(notes.begin(), notes.end(), root + o);
        });
        if (fits)
            roots.push_back(root);
    }
    return roots;
}

std::vector<WrittenNote> writeRead(const std::vector<int>& notes, const Key& key, bool flat) {
    if (notes.empty())
        return {};
    const bool allInKey =
        std::all_of(notes.begin(), notes.end(), [&](int n) { return inKey(n, key); });
    if (allInKey)
        return spellNotesInKey(notes, key);
    if (notes.size() == 1) {
        // A black key off a plain key: either of its names is as good to read. A sharp takes
        // the letter of the white key below, a flat that of the white key above.
        const int pc = notes[0] % 12;
        static const int kLetterOfWhite[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
        if (kLetterOfWhite[pc] >= 0)
            return spellNotesInKey(notes, key);
        const int letter = kLetterOfWhite[(pc + (flat ? 1 : 11)) % 12];
        return {writtenAs(notes[0], spellWithLetter(pc, letter))};
    }
    return spellNotes(notes);
}

int notesPerMinute(std::int64_t notes, std::int64_t milliseconds) {
    if (milliseconds <= 0 || notes <= 0)
        return 0;
    return static_cast<int>((notes * 60000 + milliseconds / 2) / milliseconds);
}

}  // namespace drills
