// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drills/spelling.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "drills/patterns.h"

namespace drills {
namespace {

// Turns MIDI numbers into written notes by moving along the line of fifths. An interval is a step
// number and a quality, which give both its semitones and its distance in fifths; adding that
// distance to a root's place yields letter and accidental together. Chord, scale and interval
// spelling try each plain name of the root and keep the result of lowest Cost. spellNotes handles
// two notes as an interval, tries chords and then scales for more, and falls back on the major key
// that holds the most notes. The constant tables are the only lasting state.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
// The remainder of a negative number is negative in C++, so b is added once more: -1 modulo 12 is
// 11. The results serve as pitch classes and must stay within 0 to b - 1.
int modulo(int a, int b) {
    return ((a % b) + b) % b;
}

// The major or perfect interval of each step above a note, in semitones and in fifths.
const int kStepSemitones[7] = {0, 2, 4, 5, 7, 9, 11};
// A major third is four fifths up (C G D A E), octaves left out; the fourth is one fifth down,
// hence -1.
const int kStepFifths[7] = {0, 2, 4, -1, 1, 3, 5};
const int kNaturalPitch[7] = {0, 2, 4, 5, 7, 9, 11};  // C D E F G A B

bool perfectStep(int step) {
    return step == 0 || step == 3 || step == 4;
}

// How far the quality moves the step's major or perfect interval, in semitones.
int alteration(Interval interval) {
    const bool perfect = perfectStep((interval.number - 1) % 7);
    switch (interval.quality) {
        case Quality::Diminished:
            // A minor interval already lies one below the major, so a diminished one lies two
            // below it: the seventh goes from 11 to 9, while the fifth goes from 7 to 6.
            return perfect ? -1 : -2;
        case Quality::Minor:
            return -1;
        case Quality::Perfect:
        case Quality::Major:
            return 0;
        case Quality::Augmented:
            return 1;
    }
    return 0;
}

// The spellings of a pitch class with at most one sharp or flat: its places on the line of
// fifths from F♭ (-8) to B♯ (12).
std::vector<Spelling> plainSpellings(int pitchClass) {
    // Flats come first, so pitch class 6 gives G♭ (-6) before F♯ (6), and callers that replace
    // only on a lower cost keep the flat on a tie. The 21 places cover all twelve pitch classes,
    // so the list has one or two entries and is never empty.
    std::vector<Spelling> out;
    for (int fifths = -8; fifths <= 12; ++fifths)
        if (Spelling{fifths}.pitchClass() == modulo(pitchClass, 12))
            out.push_back(Spelling{fifths});
    return out;
}

// What makes a spelling harder to read: its accidentals first, then how far from C its places
// lie, so that of F♯ and G♭ the tie goes the way the caller tried first.
struct Cost {
    int accidentals = 0;
    int distance = 0;
    bool operator<(const Cost& other) const {
        return accidentals != other.accidentals ? accidentals < other.accidentals
                                                : distance < other.distance;
    }
};
// Distance decides between equal accidentals: F♯ A♯ C♯ has three and a distance of 6 + 10 + 7 =
// 23, G♭ B♭ D♭ three and 6 + 2 + 5 = 13, so G♭ major is the simpler.
Cost costOf(const std::vector<WrittenNote>& notes) {
    Cost cost;
    for (const WrittenNote& n : notes) {
        cost.accidentals += std::abs(n.spelling.accidental());
        cost.distance += std::abs(n.spelling.fifths);
    }
    return cost;
}

// Each note spelled as the tone of the chord or scale above `root` that has its pitch class;
// empty when a note is of none of them.
std::vector<WrittenNote> spellOnRoot(const std::vector<int>& notes, Spelling root,
                                     const std::vector<Interval>& tones) {
    std::vector<WrittenNote> out;
    for (int note : notes) {
        bool found = false;
        for (const Interval& tone : tones) {
            // Fifths simply add up: G (1) and a major third (4) make 5, which is B.
            const Spelling s{root.fifths + fifthsOf(tone)};
            if (s.pitchClass() == modulo(note, 12)) {
                out.push_back(writtenAs(note, s));
                found = true;
                break;
            }
        }
        // One note outside the tones rejects the whole root, so a result holds as many notes as
        // were given, in their order.
        if (!found)
            return {};
    }
    return out;
}

// The root's spelling that writes the notes most simply.
std::vector<WrittenNote> spellOnSimplestRoot(const std::vector<int>& notes, int rootPitch,
                                             const std::vector<Interval>& tones) {
    std::vector<WrittenNote> best;
    Cost bestCost;
    for (Spelling root : plainSpellings(rootPitch)) {
        std::vector<WrittenNote> spelled = spellOnRoot(notes, root, tones);
        if (spelled.empty())
            continue;
        // The cost is taken before the notes are moved into `best`, as `spelled` can't be relied
        // on afterwards.
        const Cost cost = costOf(spelled);
        if (best.empty() || cost < bestCost) {
            best = std::move(spelled);
            bestCost = cost;
        }
    }
    return best;
}

// A text that parseInterval refuses is not dropped but comes back with number 0, which semitonesOf
// would turn into a negative table index. Each text in the tables must therefore be a valid
// interval.
std::vector<Interval> intervals(std::initializer_list<const char*> texts) {
    std::vector<Interval> out;
    for (const char* text : texts)
        out.push_back(parseInterval(text));
    return out;
}

struct NamedTones {
    const char* name;
    const char* alias;  // the drill files' name of the same kind, or null
    std::vector<Interval> tones;
};

// Built on the first call and kept until the program ends, so pointers from findTones stay valid.
// Tones run from the root up, as an inversion is an index into them. Row order matters too:
// spellNotes takes the first kind that fits at an inversion.
const std::vector<NamedTones>& chordTable() {
    static const std::vector<NamedTones> table = {
        {"major", nullptr, intervals({"P1", "M3", "P5"})},
        {"minor", nullptr, intervals({"P1", "m3", "P5"})},
        {"diminished", "dim", intervals({"P1", "m3", "d5"})},
        {"augmented", "aug", intervals({"P1", "M3", "A5"})},
        {"sus2", nullptr, intervals({"P1", "M2", "P5"})},
        {"sus4", nullptr, intervals({"P1", "P4", "P5"})},
        {"dominant7", "7", intervals({"P1", "M3", "P5", "m7"})},
        {"major7", "maj7", intervals({"P1", "M3", "P5", "M7"})},
        {"minor7", "m7", intervals({"P1", "m3", "P5", "m7"})},
        {"halfdiminished7", "m7b5", intervals({"P1", "m3", "d5", "m7"})},
        {"diminished7", "dim7", intervals({"P1", "m3", "d5", "d7"})},
        {"6", nullptr, intervals({"P1", "M3", "P5", "M6"})},
        {"m6", nullptr, intervals({"P1", "m3", "P5", "M6"})},
        {"mmaj7", nullptr, intervals({"P1", "m3", "P5", "M7"})},
        {"add9", nullptr, intervals({"P1", "M3", "P5", "M9"})},
        {"9", nullptr, intervals({"P1", "M3", "P5", "m7", "M9"})},
    };
    return table;
}

// The closing octave counts as a step, so a major scale has eight entries. spellNotes compares
// them one by one with sorted notes, so they must stay in rising order.
const std::vector<NamedTones>& scaleTable() {
    static const std::vector<NamedTones> table = {
        {"major", "ionian", intervals({"P1", "M2", "M3", "P4", "P5", "M6", "M7", "P8"})},
        {"natural-minor", "aeolian", intervals({"P1", "M2", "m3", "P4", "P5", "m6", "m7", "P8"})},
        {"harmonic-minor", nullptr, intervals({"P1", "M2", "m3", "P4", "P5", "m6", "M7", "P8"})},
        {"melodic-minor", nullptr, intervals({"P1", "M2", "m3", "P4", "P5", "M6", "M7", "P8"})},
        {"dorian", nullptr, intervals({"P1", "M2", "m3", "P4", "P5", "M6", "m7", "P8"})},
        {"phrygian", nullptr, intervals({"P1", "m2", "m3", "P4", "P5", "m6", "m7", "P8"})},
        {"lydian", nullptr, intervals({"P1", "M2", "M3", "A4", "P5", "M6", "M7", "P8"})},
        {"mixolydian", nullptr, intervals({"P1", "M2", "M3", "P4", "P5", "M6", "m7", "P8"})},
        {"locrian", nullptr, intervals({"P1", "m2", "m3", "P4", "d5", "m6", "m7", "P8"})},
        {"major-pentatonic", nullptr, intervals({"P1", "M2", "M3", "P5", "M6", "P8"})},
        {"minor-pentatonic", nullptr, intervals({"P1", "m3", "P4", "P5", "m7", "P8"})},
        // The blue note is the lowered fifth, written as one.
        {"blues", nullptr, intervals({"P1", "m3", "P4", "d5", "P5", "m7", "P8"})},
        {"whole-tone", nullptr, intervals({"P1", "M2", "M3", "A4", "A5", "m7", "P8"})},
        // Upwards, as the drill files play it: each black key as the raised note below it.
        {"chromatic", nullptr,
         intervals({"P1", "A1", "M2", "A2", "M3", "P4", "A4", "P5", "A5", "M6", "A6", "M7", "P8"})},
    };
    return table;
}

// The alias is checked for null before the comparison, since comparing a std::string with a null
// pointer is undefined. The result points into the table, or is null for an unknown name.
const std::vector<Interval>* findTones(const std::vector<NamedTones>& table,
                                       const std::string& name) {
    for (const NamedTones& t : table)
        if (name == t.name || (t.alias != nullptr && name == t.alias))
            return &t.tones;
    return nullptr;
}

std::vector<int> sortedUnique(std::vector<int> notes) {
    // std::unique drops only equal neighbours, so the sort has to come first.
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

std::vector<int> pitchClasses(const std::vector<int>& notes) {
    std::vector<int> out;
    for (int n : notes)
        out.push_back(modulo(n, 12));
    return sortedUnique(out);
}

// Whether the notes are the chord's tones above a root of that pitch class, each tone present.
bool formsChord(const std::vector<int>& classes, int root, const std::vector<Interval>& tones) {
    std::vector<int> chord;
    for (const Interval& t : tones)
        chord.push_back(modulo(root + semitonesOf(t), 12));
    // `classes` must be sorted and without repeats, as pitchClasses returns it. For {0, 3, 8} and
    // root 8 the major tones 8, 12 and 15 fold to 8, 0 and 3 and match.
    return pitchClasses(chord) == classes && chord.size() == classes.size();
}

// A letter's position is cast to a Quality and a Quality indexes this string, so the order must be
// the same as the enum's.
const char* const kQualityLetters = "dmPMA";

}  // namespace

// The octave belongs to the letter, not to the sound: C♭4 is 60 - 1 = 59 and B♯3 is 48 + 11 + 1 =
// 60.
int WrittenNote::midi() const {
    return 12 * (octave + 1) + kNaturalPitch[spelling.letter()] + spelling.accidental();
}

// Taking the letter and accidental off first leaves a multiple of 12 when the spelling has the
// note's pitch class, which callers must see to. For 60 as B♯, 60 - 12 = 48 gives octave 3; as C
// it gives 4. Rounding down keeps this right below zero, as with 0 written as B♯.
WrittenNote writtenAs(int midi, Spelling spelling) {
    const int natural = kNaturalPitch[spelling.letter()] + spelling.accidental();
    return WrittenNote{spelling, floorDiv(midi - natural, 12) - 1};
}

std::string writtenName(const WrittenNote& note) {
    return noteName(note.spelling) + std::to_string(note.octave);
}

bool isInterval(Interval interval) {
    if (interval.number < 1 || interval.number > 15)
        return false;
    // Folding by seven lets an eleventh follow the fourth and a fifteenth the unison. So P5 and d5
    // exist but m5 doesn't, and M3 exists but P3 doesn't.
    const bool perfect = perfectStep((interval.number - 1) % 7);
    if (perfect)
        return interval.quality != Quality::Minor && interval.quality != Quality::Major;
    return interval.quality != Quality::Perfect;
}

// M9 has step 8: one octave, a major second and no alteration, 12 + 2 = 14. The number must be at
// least 1.
int semitonesOf(Interval interval) {
    const int step = interval.number - 1;
    return 12 * (step / 7) + kStepSemitones[step % 7] + alteration(interval);
}

// A semitone of alteration keeps the letter, which is seven fifths: m3 is 4 - 7 = -3, from C to
// E♭. Octaves add nothing, as a place has none.
int fifthsOf(Interval interval) {
    return kStepFifths[(interval.number - 1) % 7] + 7 * alteration(interval);
}

Interval parseInterval(const std::string& text) {
    if (text.size() < 2)
        return Interval{0, Quality::Perfect};
    // The length of 5 keeps the string's closing zero out of the search.
    const char* letter = std::char_traits<char>::find(kQualityLetters, 5, text[0]);
    if (letter == nullptr)
        return Interval{0, Quality::Perfect};
    int number = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        // Stopping once the number has passed 15 keeps a long run of digits from overflowing; a
        // number such as 16 that ends there is refused by isInterval.
        if (text[i] < '0' || text[i] > '9' || number > 15)
            return Interval{0, Quality::Perfect};
        number = number * 10 + (text[i] - '0');
    }
    const Interval interval{number, static_cast<Quality>(letter - kQualityLetters)};
    return isInterval(interval) ? interval : Interval{0, Quality::Perfect};
}

std::string intervalText(Interval interval) {
    return kQualityLetters[static_cast<int>(interval.quality)] + std::to_string(interval.number);
}

Interval usualInterval(int semitones) {
    static const Interval kUsual[12] = {
        {1, Quality::Perfect},   {2, Quality::Minor},   {2, Quality::Major},
        {3, Quality::Minor},     {3, Quality::Major},   {4, Quality::Perfect},
        {4, Quality::Augmented}, {5, Quality::Perfect}, {6, Quality::Minor},
        {6, Quality::Major},     {7, Quality::Minor},   {7, Quality::Major},
    };
    // Sizes outside two octaves are held at the ends: 24 becomes 1 + 14, a P15, the largest number
    // isInterval allows. 14 becomes 2 + 7, a M9.
    const int size = std::clamp(semitones, 0, 24);
    Interval interval = kUsual[size % 12];
    interval.number += 7 * (size / 12);
    return interval;
}

WrittenNote noteAbove(const WrittenNote& lower, Interval interval) {
    // Each seven letters counted from C cross into the next octave: a m3 above B3 is 6 + 3 - 1 =
    // 8, so D of octave 4.
    const int letters = lower.spelling.letter() + interval.number - 1;
    return WrittenNote{Spelling{lower.spelling.fifths + fifthsOf(interval)},
                       lower.octave + letters / 7};
}

std::vector<WrittenNote> spellInterval(int lower, Interval interval) {
    std::vector<WrittenNote> best;
    Cost bestCost;
    // For 61 and a minor third, D♭–F♭ costs two accidentals and C♯–E one, so C♯ wins. At least one
    // spelling is tried, so the result has two notes, which spellTwoNotes relies on.
    for (Spelling s : plainSpellings(lower)) {
        const WrittenNote low = writtenAs(lower, s);
        std::vector<WrittenNote> pair = {low, noteAbove(low, interval)};
        const Cost cost = costOf(pair);
        if (best.empty() || cost < bestCost) {
            best = std::move(pair);
            bestCost = cost;
        }
    }
    return best;
}

std::vector<WrittenNote> spellTwoNotes(int first, int second) {
    const int lower = std::min(first, second);
    const int size = std::abs(second - first);
    std::vector<WrittenNote> pair = spellInterval(lower, usualInterval(size));
    // A tritone can be a fourth or a fifth. For 59 and 65 the best augmented fourth is C♭–F with
    // one accidental, while the diminished fifth B–F has none and replaces it. On equal cost the
    // fourth stays.
    if (size % 12 == 6) {
        Interval fifth = usualInterval(size);
        fifth.number += 1;
        fifth.quality = Quality::Diminished;
        std::vector<WrittenNote> other = spellInterval(lower, fifth);
        if (costOf(other) < costOf(pair))
            pair = std::move(other);
    }
    // The pair was built lower note first; the caller gets it in the order of its arguments.
    if (second < first)
        std::swap(pair[0], pair[1]);
    return pair;
}

std::vector<Interval> chordTones(const std::string& kind) {
    const std::vector<Interval>* tones = findTones(chordTable(), kind);
    return tones != nullptr ? *tones : std::vector<Interval>{};
}

std::vector<std::string> chordKinds() {
    std::vector<std::string> out;
    for (const NamedTones& t : chordTable()) {
        out.emplace_back(t.name);
        if (t.alias != nullptr)
            out.emplace_back(t.alias);
    }
    return out;
}

std::vector<WrittenNote> spellChord(const std::vector<int>& notes, const std::string& kind,
                                    int inversion) {
    const std::vector<Interval> tones = chordTones(kind);
    if (notes.empty() || inversion < 0 || inversion >= static_cast<int>(tones.size()))
        return {};
    const int bass = *std::min_element(notes.begin(), notes.end());
    // Undoes the inversion: for 64, 67, 72 as a first inversion, the bass is the major third, so
    // the root is 64 - 4 = 60. Only its pitch class is used, so it needn't be among the notes at
    // that height.
    const int root = bass - semitonesOf(tones[static_cast<std::size_t>(inversion)]);
    // Doubled notes pass, since only pitch classes are compared; a missing or foreign tone gives
    // an empty result.
    if (!formsChord(pitchClasses(notes), modulo(root, 12), tones))
        return {};
    return spellOnSimplestRoot(notes, root, tones);
}

std::vector<Interval> scaleSteps(const std::string& name) {
    const std::vector<Interval>* steps = findTones(scaleTable(), name);
    return steps != nullptr ? *steps : std::vector<Interval>{};
}

std::vector<WrittenNote> spellNotesInKey(const std::vector<int>& notes, const Key& key) {
    std::vector<WrittenNote> out;
    for (int note : notes)
        out.push_back(writtenAs(note, spellInKey(modulo(note, 12), key)));
    return out;
}

Key melodyKey(const std::vector<int>& notes) {
    static const int kMajorSteps[7] = {0, 2, 4, 5, 7, 9, 11};
    Key best = keyOfSignature(0, Mode::Major);
    // Below any real count, so C major is taken first and later keys must hold strictly more.
    // Without notes it stays C major.
    int bestHeld = -1;
    // C first, then a sharp before a flat: of F♯ and G♭ major, F♯ as the key drills write it.
    for (int distance = 0; distance <= 7; ++distance) {
        for (int signature : {distance, -distance}) {
            const Key key = keyOfSignature(signature, Mode::Major);
            int held = 0;
            // A repeated note counts each time, so the notes heard most weigh most in the choice.
            for (int note : notes) {
                const int above = modulo(note - key.tonic.pitchClass(), 12);
                if (std::find(std::begin(kMajorSteps), std::end(kMajorSteps), above) !=
                    std::end(kMajorSteps))
                    ++held;
            }
            if (held > bestHeld) {
                best = key;
                bestHeld = held;
            }
            // 0 and -0 are the same signature, so the second turn is skipped.
            if (distance == 0)
                break;
        }
    }
    return best;
}

std::vector<WrittenNote> spellMelody(const std::vector<int>& notes) {
    return spellNotesInKey(notes, melodyKey(notes));
}

std::vector<WrittenNote> spellNotes(const std::vector<int>& notes) {
    if (notes.empty())
        return {};
    const std::vector<int> sorted = sortedUnique(notes);
    const std::vector<int> classes = pitchClasses(notes);
    const int lowest = sorted.front();
    if (notes.size() == 2)
        return spellTwoNotes(notes[0], notes[1]);
    // A chord on its lowest note first, so that a sixth chord is not read as a seventh.
    for (int inversion = 0; inversion < 4 && classes.size() <= 5; ++inversion) {
        for (const NamedTones& kind : chordTable()) {
            // A kind needs as many tones as there are pitch classes, and the inversion must be one
            // of its tones, or the index would run past them. A single note fits no kind and goes
            // on to the key.
            if (kind.tones.size() != classes.size() ||
                inversion >= static_cast<int>(kind.tones.size()))
                continue;
            std::vector<WrittenNote> chord = spellChord(notes, kind.name, inversion);
            if (!chord.empty())
                return chord;
        }
    }
    for (const NamedTones& scale : scaleTable()) {
        if (scale.tones.size() != sorted.size())
            continue;
        // The lowest note is taken as the root and the steps must match exactly, octave included.
        // As the sorted notes are compared, a scale played downwards is found too, and it is
        // spelled in the order given.
        bool same = true;
        for (std::size_t i = 0; i < sorted.size() && same; ++i)
            same = sorted[i] - lowest == semitonesOf(scale.tones[i]);
        if (same)
            return spellOnSimplestRoot(notes, lowest, scale.tones);
    }
    return spellMelody(notes);
}

}  // namespace drills
