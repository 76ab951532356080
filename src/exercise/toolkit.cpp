#include "exercise/toolkit.h"

#include <algorithm>
#include <cstdlib>

#include "exercise/piano.h"
#include "midi/midi_messages.h"

namespace exercise {

Question question;
RandomState randomState;
ChordShape chordShapes[kMaxChordShapes];
int chordShapeCount = 0;

void seedRandom(std::uint16_t seed) {
    randomState.state = seed;
}

int nextRandom() {
    randomState.state = randomState.state * 214013u + 2531011u;
    return static_cast<int>((randomState.state >> 16) & 0x7FFFu);
}

int randomInRange(int lo, int hi) {
    int v = 0;
    for (;;) {
        v = lo + nextRandom() % (hi - lo + 1);
        if (v == 0)
            continue;
        if (std::find(std::begin(randomState.recentValues), std::end(randomState.recentValues),
                      v) != std::end(randomState.recentValues))
            continue;
        break;
    }
    randomState.recentValues[randomState.recentSlot] = static_cast<std::int16_t>(v);
    randomState.recentSlot =
        static_cast<std::uint16_t>((randomState.recentSlot + 1) % kRecentValueCount);
    return v;
}

void clearQuestion() {
    question = Question{};
}

void chooseInterval(int range) {
    for (;;) {
        clearQuestion();
        const int note0 = randomInRange(1, 25);
        int note1 = 0;
        randomState.drawCounter = static_cast<std::int16_t>(randomState.drawCounter + 1);
        if (randomState.drawCounter == 3) {
            int best = 1;
            for (int s = 2; s <= range; ++s)
                if (randomState.intervalCounts[best - 1] > randomState.intervalCounts[s - 1])
                    best = s;
            note1 = note0 > 12 ? std::max(note0 - best, 1) : std::min(note0 + best, kKeyCount);
            randomState.drawCounter = 0;
        } else if (note0 > 12) {
            note1 = randomInRange(std::max(note0 - range, 1), note0);
        } else {
            note1 = randomInRange(note0, std::min(note0 + range, kKeyCount));
        }
        const int d = std::abs(note0 - note1);
        if (d >= 1 && d <= kIntervalSizeCount)
            ++randomState.intervalCounts[d - 1];
        question.questionNotes[0] = static_cast<std::int16_t>(note0);
        question.questionNotes[1] = static_cast<std::int16_t>(note1);
        // Unisons and octaves are never asked: they have no answer button.
        if (d % 12 != 0)
            return;
    }
}

void chooseChord(int noteCount, int shapeCount) {
    // The chord exercises refuse to start without an enabled chord type; this only keeps a
    // stray call from dividing by zero.
    if (shapeCount < 1)
        return;
    const int root = randomInRange(1, 13);
    const ChordShape& shape = chordShapes[nextRandom() % shapeCount];
    question.questionNotes[0] = static_cast<std::int16_t>(root);
    question.questionNotes[1] = static_cast<std::int16_t>(root + shape.lower);
    question.questionNotes[2] = static_cast<std::int16_t>(question.questionNotes[1] + shape.middle);
    if (noteCount == 4)
        question.questionNotes[3] =
            static_cast<std::int16_t>(question.questionNotes[2] + shape.upper);
}

int playNotes(int count, const std::int16_t* keys) {
    for (int i = 0; i < count; ++i)
        if (!midi::noteOn(keys[i] + kMidiNoteOffset))
            return 0;
    return 1;
}

void stopNotes(int count, int silence, int erase) {
    for (int i = 0; i < count; ++i) {
        if (silence && question.sounding[i] == 1) {
            midi::noteOff(question.questionNotes[i] + kMidiNoteOffset);
            question.sounding[i] = 0;
        }
        if (erase && question.answered[i] == 1) {
            drawMark(question.questionNotes[i], 0);
            question.answered[i] = 0;
        }
    }
}

void redrawMarks(int count) {
    for (int i = 0; i < count; ++i)
        if (question.answered[i] == 1)
            drawMark(question.questionNotes[i], 1);
}

void markAnswered(int index) {
    drawMark(question.questionNotes[index], 1);
    question.answered[index] = 1;
}

int firstUnanswered(int count) {
    for (int i = 0; i < count; ++i)
        if (question.answered[i] == 0)
            return i;
    return -1;
}

int findUnanswered(int count, int key) {
    for (int i = 0; i < count; ++i)
        if (question.questionNotes[i] == key && question.answered[i] == 0)
            return i;
    return -1;
}

int nextToSound(int count) {
    if (question.sounding[0] == 1) {
        for (int i = 0; i < count; ++i)
            if (question.sounding[i] == 0)
                return i;
        return 0;
    }
    for (int i = 0; i < count - 1; ++i)
        if (question.sounding[i] == 1)
            return i + 1;
    return 0;
}

}  // namespace exercise
