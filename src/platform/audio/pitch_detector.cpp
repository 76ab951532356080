// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// aubio's pitch detector, fed hop by hop.
#include "platform/audio/pitch_detector.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::audio {
namespace {
// Below the lowest string of a bass and above a whistle, an estimate is the detector's noise.
constexpr double kLowestHz = 40.0;
constexpr double kHighestHz = 2100.0;
constexpr double kOctaveUp = 0.9;
}  // namespace

struct PitchDetector::Aubio {
    aubio_pitch_t* pitch = nullptr;
    fvec_t* in = nullptr;
    fvec_t* out = nullptr;
    float window[PitchDetector::kWindow] = {};  // the samples the last estimate saw
    ~Aubio() {
        if (pitch)
            del_aubio_pitch(pitch);
        if (in)
            del_fvec(in);
        if (out)
            del_fvec(out);
    }
};

namespace {
// How much the window repeats itself after `lag` samples: the normalised square difference
// function, 1 for a perfectly periodic sound and near 0 for noise.
double periodicityAt(const float* x, std::size_t n, std::size_t lag) {
    if (lag == 0 || lag >= n)
        return 0.0;
    double cross = 0.0;
    double energy = 0.0;
    for (std::size_t j = 0; j + lag < n; ++j) {
        const double a = x[j];
        const double b = x[j + lag];
        cross += a * b;
        energy += a * a + b * b;
    }
    return energy > 0.0 ? 2.0 * cross / energy : 0.0;
}
}  // namespace

// aubio 0.4.9's yinfft reports a confidence of 0 for every period longer than its shortest one
// (it forgets the peak it chose), so the confidence is measured here, at the period it found:
// the better of the two whole lags around it.
double periodicity(const float* window, std::size_t size, double period) {
    if (!(period >= 1.0) || period >= static_cast<double>(size) / 2.0)
        return 0.0;
    const auto below = static_cast<std::size_t>(period);
    return std::fmax(periodicityAt(window, size, below), periodicityAt(window, size, below + 1));
}

PitchDetector::PitchDetector(unsigned sampleRate, const PitchDetection& detection)
    : aubio_(std::make_unique<Aubio>()),
      rate_(sampleRate),
      detection_(detection),
      levelEvery_(sampleRate / 20 > 0 ? sampleRate / 20 : 1) {
    char method[] = "yinfft";
    aubio_->pitch = new_aubio_pitch(method, kWindow, kHop, sampleRate);
    aubio_->in = new_fvec(kHop);
    aubio_->out = new_fvec(1);
    if (aubio_->pitch) {
        char unit[] = "Hz";
        aubio_pitch_set_unit(aubio_->pitch, unit);
        // The gate is ours, on the same level the meter shows; aubio is to estimate every frame.
        aubio_pitch_set_silence(aubio_->pitch, -200.0f);
    }
}

PitchDetector::~PitchDetector() = default;

bool PitchDetector::ok() const {
    return aubio_->pitch && aubio_->in && aubio_->out;
}

void PitchDetector::feed(const float* samples, std::size_t count, Listener* listener,
                         void (*onFrame)(const PitchFrame&, void*), void* frameData) {
    if (!ok())
        return;
    for (std::size_t i = 0; i < count; ++i) {
        const float s = samples[i];
        aubio_->in->data[filled_++] = s;
        levelSum_ += static_cast<double>(s) * s;
        if (++levelCount_ >= levelEvery_) {
            if (listener)
                listener->level(
                    levelParam(10.0 * std::log10(levelSum_ / static_cast<double>(levelCount_))));
            levelSum_ = 0.0;
            levelCount_ = 0;
        }
        if (filled_ == kHop) {
            analyse(listener, onFrame, frameData);
            filled_ = 0;
        }
    }
}

void PitchDetector::analyse(Listener* listener, void (*onFrame)(const PitchFrame&, void*),
                            void* frameData) {
    double squares = 0.0;
    for (unsigned i = 0; i < kHop; ++i)
        squares += static_cast<double>(aubio_->in->data[i]) * aubio_->in->data[i];
    PitchFrame frame;
    frame.levelDb = squares > 0.0 ? 10.0 * std::log10(squares / kHop) : -200.0;
    std::memmove(aubio_->window, aubio_->window + kHop, (kWindow - kHop) * sizeof(float));
    std::memcpy(aubio_->window + kWindow - kHop, aubio_->in->data, kHop * sizeof(float));
    double hz = 0.0;
    if (frame.levelDb < detection_.gateDb) {
        // Below the gate nothing can be heard: the estimate is spared (most of the CPU while the
        // room is quiet), and aubio gets the hops it missed once there is something to hear.
        missed_ = std::min<unsigned>(missed_ + 1, kWindow / kHop - 1);
    } else {
        for (unsigned hop = kWindow / kHop - 1 - missed_; hop < kWindow / kHop; ++hop) {
            std::memcpy(aubio_->in->data, aubio_->window + hop * kHop, kHop * sizeof(float));
            aubio_pitch_do(aubio_->pitch, aubio_->in, aubio_->out);
        }
        missed_ = 0;
        hz = aubio_->out->data[0];
        frame.confidence = hz > 0.0 ? periodicity(aubio_->window, kWindow, rate_ / hz) : 0.0;
        // yinfft now and then takes a period twice the note's: a sound that repeats itself as
        // well after half the period is heard an octave higher.
        if (hz > 0.0 && hz * 2.0 <= kHighestHz) {
            const double half = periodicity(aubio_->window, kWindow, rate_ / (hz * 2.0));
            if (half >= kOctaveUp && half >= frame.confidence - 0.02) {
                hz *= 2.0;
                frame.confidence = half;
            }
        }
        if (hz > 0.0)
            frame.midiNote = 69.0 + 12.0 * std::log2(hz / 440.0);
    }
    frame.pitched = frame.levelDb >= detection_.gateDb &&
                    frame.confidence >= detection_.confidence && hz >= kLowestHz &&
                    hz <= kHighestHz;
    if (onFrame)
        onFrame(frame, frameData);
    if (!listener)
        return;
    if (frame.pitched) {
        listener->pitch(noteParam(frame.midiNote),
                        static_cast<int>(std::lround(std::fmin(frame.confidence, 1.0) * 1000.0)));
    } else if (hearing_) {
        listener->silent();
    }
    hearing_ = frame.pitched;
}

int levelParam(double levelDb) {
    if (levelDb >= 0.0)
        return 0;
    // A block of zeros is minus infinity: the meter's floor.
    const double tenths = -levelDb * 10.0;
    return tenths < 1000.0 ? static_cast<int>(std::lround(tenths)) : 1000;
}

int noteParam(double midiNote) {
    const double hundredths = midiNote * 100.0;
    if (!(hundredths > 0.0))
        return 0;
    return hundredths >= 12799.0 ? 12799 : static_cast<int>(std::lround(hundredths));
}

}  // namespace platform::audio
