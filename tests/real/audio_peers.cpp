// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "real/audio_peers.h"

#include <fluidsynth.h>
#include <jack/jack.h>

#include <atomic>
#include <cmath>
#include <mutex>

namespace realtest {

// Supplies sound for the audio tests in two halves: FluidSynth renders one note into memory, and a
// JACK client plays a buffer from its output port. The caller hands over a buffer with play, and
// JACK's process thread copies it out period by period. Buffer and read position are shared
// between the two under a mutex, while the playing flag is atomic and can be polled without it. A
// player has to be opened first; until then play does nothing and rate gives 0.
std::vector<float> renderNote(int program, int midiNote, int cents, double seconds, unsigned rate,
                              double rmsDb, const std::string& soundFont) {
    std::vector<float> samples;
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", rate);
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth && fluid_synth_sfload(synth, soundFont.c_str(), 1) != FLUID_FAILED) {
        fluid_synth_program_change(synth, 0, program);
        // The bend spans two semitones each way.
        fluid_synth_pitch_bend(synth, 0,
                               8192 + static_cast<int>(std::lround(cents * 8192 / 200.0)));
        // Program and bend are already set here, so the note sounds right from its first sample. A
        // note 50 cents sharp bends to 8192 + 2048 = 10240, one 50 cents flat to 6144.
        fluid_synth_noteon(synth, 0, midiNote, 100);
        const auto count = static_cast<std::size_t>(seconds * rate);
        std::vector<float> left(count), right(count);
        fluid_synth_write_float(synth, static_cast<int>(count), left.data(), 0, 1, right.data(), 0,
                                1);
        samples.resize(count);
        double squares = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            samples[i] = 0.5f * (left[i] + right[i]);
            squares += static_cast<double>(samples[i]) * samples[i];
        }
        const double rms = std::sqrt(squares / static_cast<double>(count ? count : 1));
        if (rms > 0.0) {
            // Scales from the measured RMS to the wanted one: -20 dB is 0.1, so a render at 0.05
            // gets a gain of 2. A silent render skips this, as it would divide by zero.
            const auto gain = static_cast<float>(std::pow(10.0, rmsDb / 20.0) / rms);
            for (float& s : samples)
                s *= gain;
        }
    }
    if (synth)
        delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return samples;
}

struct AudioPlayer::Impl {
    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
    std::mutex lock;  // the sound, against the process thread (a test may wait a period)
    std::vector<float> sound;
    std::size_t at = 0;
    std::atomic<bool> playing{false};

    static int process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<Impl*>(arg);
        auto* out = static_cast<float*>(jack_port_get_buffer(self->port, frames));
        const std::lock_guard<std::mutex> guard(self->lock);
        // Once the sound runs out, the rest of the period is filled with zeros, since JACK does
        // not clear the buffer itself.
        for (jack_nframes_t i = 0; i < frames; ++i)
            out[i] = self->at < self->sound.size() ? self->sound[self->at++] : 0.0f;
        self->playing = self->at < self->sound.size();
        return 0;
    }
};

bool AudioPlayer::open(const std::string& name) {
    close();
    impl_ = new Impl;
    jack_status_t status{};
    impl_->client = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (!impl_->client) {
        close();
        return false;
    }
    impl_->port =
        jack_port_register(impl_->client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    // The port is stored before activation, because process may run as soon as the client is
    // active.
    if (!impl_->port || jack_set_process_callback(impl_->client, Impl::process, impl_) != 0 ||
        jack_activate(impl_->client) != 0) {
        close();
        return false;
    }
    return true;
}

void AudioPlayer::close() {
    if (!impl_)
        return;
    // Closing the client ends the process calls, so it must come before the delete of the object
    // they use.
    if (impl_->client)
        jack_client_close(impl_->client);
    delete impl_;
    impl_ = nullptr;
}

unsigned AudioPlayer::rate() const {
    return impl_ && impl_->client ? jack_get_sample_rate(impl_->client) : 0;
}

void AudioPlayer::play(std::vector<float> samples) {
    if (!impl_)
        return;
    const std::lock_guard<std::mutex> guard(impl_->lock);
    impl_->sound = std::move(samples);
    impl_->at = 0;
    // Set here and not left to the next period, so that playing() is true right after play().
    impl_->playing = !impl_->sound.empty();
}

bool AudioPlayer::playing() const {
    return impl_ && impl_->playing.load();
}

}  // namespace realtest
