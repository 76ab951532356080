// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pitch of captured samples, hop by hop: aubio's yinfft on a window of 2048 samples moved by
// 256, judged against the program's thresholds, and the level for the meter. What it hears it
// tells a Listener as the messages of audio_input.h will say it; it keeps no audio beyond the
// window that the detector needs.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/audio_input.h"

namespace platform::audio {

// One analysis frame: a hop of samples with the window that ends with it.
struct PitchFrame {
    bool pitched = false;   // loud and sure enough, and in the range of voices and instruments
    double midiNote = 0.0;  // the detector's estimate, pitched or not (0: none, or below the gate)
    double confidence = 0.0;  // 0..1
    double levelDb = -100.0;  // RMS of the hop
};

// What is told, in the order it happened; called on the thread that feeds the detector.
class Listener {
  public:
    virtual ~Listener() = default;
    virtual void pitch(int noteHundredths, int confidenceThousandths) = 0;
    virtual void silent() = 0;
    virtual void level(int minusDbTimesTen) = 0;
};

class PitchDetector {
  public:
    static constexpr unsigned kWindow = 2048;
    static constexpr unsigned kHop = 256;

    PitchDetector(unsigned sampleRate, const PitchDetection& detection);
    ~PitchDetector();
    PitchDetector(const PitchDetector&) = delete;
    PitchDetector& operator=(const PitchDetector&) = delete;

    bool ok() const;  // aubio made its detector for this rate
    unsigned sampleRate() const { return rate_; }

    // Feeds mono samples in full scale -1..1, any count at a time. Every complete hop is analysed
    // and its frame handed to `onFrame` (may be null); the listener (may be null) is told pitches,
    // the silence after them, and the level every twentieth of a second.
    void feed(const float* samples, std::size_t count, Listener* listener,
              void (*onFrame)(const PitchFrame&, void*) = nullptr, void* frameData = nullptr);

  private:
    void analyse(Listener* listener, void (*onFrame)(const PitchFrame&, void*), void* frameData);

    struct Aubio;
    std::unique_ptr<Aubio> aubio_;
    unsigned rate_;
    PitchDetection detection_;
    std::size_t filled_ = 0;  // samples in the current hop
    bool hearing_ = false;
    unsigned missed_ = 0;    // hops below the gate that aubio has not seen
    double levelSum_ = 0.0;  // squares since the last meter reading
    std::size_t levelCount_ = 0;
    std::size_t levelEvery_;
};

// How much `size` samples repeat themselves after `period` samples: 1 for a periodic sound, near 0
// for noise; the detector's confidence.
double periodicity(const float* window, std::size_t size, double period);

// A level in dB full scale as MM_AUDIO_LEVEL carries it: times -10, 0 .. 1000.
int levelParam(double levelDb);
// A MIDI note number as MM_AUDIO_PITCH carries it: in hundredths, 0 .. 12799.
int noteParam(double midiNote);

}  // namespace platform::audio
