// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The synthesiser's life and its note path: made, opened (the font and the driver in their order,
// see synth_fonts.cpp and synth_output.cpp), fed short messages, rendered offline, closed.
#include "platform/sound/built_in_synth.h"

#include <fluidsynth.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace platform::sound {

BuiltInSynth::BuiltInSynth() {
    silenceSoundLibraries();
}

BuiltInSynth::~BuiltInSynth() {
    close();
}

void BuiltInSynth::awaitFont() const {
    if (fontLoad_.valid())
        fontLoad_.wait();
}

void BuiltInSynth::close() {
    // The workers still loading use the settings and the synthesiser: they end first.
    awaitFont();
    fontLoad_ = {};
    fontReady_.store(true, std::memory_order_release);
    early_.clear();
    expected_.clear();
    expectedRejected_.clear();
    expectedNames_ = {};
    if (loading_.valid())
        loading_.wait();
    loading_ = {};
    abandoned_.clear();
    // The driver pulls samples from the synthesiser on its own thread: it goes first.
    if (audio_)
        delete_fluid_audio_driver(audio_);
    if (synth_)
        delete_fluid_synth(synth_);
    // After the synthesiser that played its font.
    keeper_.reset();
    fontId_ = -1;
    switchedAt_.reset();
    selected_.fill(false);
    programs_.fill(0);
    pinned_.clear();
    pending_.clear();
    if (settings_)
        delete_fluid_settings(settings_);
    audio_ = nullptr;
    synth_ = nullptr;
    settings_ = nullptr;
    driver_.clear();
    soundFont_.clear();
    rejectedSoundFont_.clear();
}

bool BuiltInSynth::createSynth(double sampleRate, const std::string& audioFile) {
    close();
    settings_ = new_fluid_settings();
    if (!settings_)
        return false;
    fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings_, "audio.period-size", kPeriodFrames);
    fluid_settings_setint(settings_, "audio.periods", kPeriods);
    // Only the samples of the presets in use are read, when a channel selects one or a drill
    // pins it: a General MIDI font of 148 MB then costs what is played, not its size.
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    fluid_settings_setstr(settings_, "audio.jack.id", "Zultra");
    fluid_settings_setint(settings_, "audio.jack.autoconnect", 1);
    // An empty role keeps the driver from g_setenv(): prepareSoundEnvironment() set the role.
    fluid_settings_setstr(settings_, "audio.pulseaudio.media-role", "");
    if (!audioFile.empty())
        fluid_settings_setstr(settings_, "audio.file.name", audioFile.c_str());

    synth_ = new_fluid_synth(settings_);
    if (!synth_) {
        close();
        return false;
    }
    double rate = sampleRate;
    fluid_settings_getnum(settings_, "synth.sample-rate", &rate);
    sampleRate_ = rate;
    periodFrames_ = kPeriodFrames;
    periods_ = kPeriods;
    return true;
}

MmResult BuiltInSynth::open(const SynthSettings& settings) {
    if (!createSynth(kSampleRate, settings.audioFile))
        return MMSYSERR_ERROR;
    // Reading the font takes tens of milliseconds, and while fluid_synth_sfload() reads it every
    // other call into the synthesiser waits (26 ms for FluidR3_GM; rendering does not): the
    // driver starts first, the font loads after on a worker, and the driver plays silence until
    // it is in.
    if (chooseFont(settings.soundFont) && startFirstDriver(settings)) {
        startLoading(settings.soundFont);
        return MMSYSERR_NOERROR;
    }
    close();
    return MMSYSERR_ERROR;
}

MmResult BuiltInSynth::openOffline(const std::string& soundFont, double sampleRate,
                                   bool inBackground) {
    if (!createSynth(sampleRate, {}))
        return MMSYSERR_ERROR;
    if (!inBackground && loadSoundFont(soundFont))
        return MMSYSERR_NOERROR;
    if (inBackground && chooseFont(soundFont)) {
        startLoading(soundFont);
        return MMSYSERR_NOERROR;
    }
    close();
    return MMSYSERR_ERROR;
}

// With dynamic sample loading, a channel's preset holds its samples in memory: a channel takes
// its preset when it first plays, so that memory follows what is played.
void BuiltInSynth::selectProgram(int channel) {
    const auto c = static_cast<std::size_t>(channel);
    if (selected_[c])
        return;
    fluid_synth_program_change(synth_, channel, programs_[c]);
    selected_[c] = true;
}

void BuiltInSynth::unsetPrograms() {
    for (int channel = 0; channel < kChannels; ++channel)
        fluid_synth_unset_program(synth_, channel);
    selected_.fill(false);
}

MmResult BuiltInSynth::send(std::uint32_t message) {
    if (!synth_)
        return MMSYSERR_INVALHANDLE;
    const int status = static_cast<int>(message & 0xFF);
    const int d1 = static_cast<int>((message >> 8) & 0x7F);
    const int d2 = static_cast<int>((message >> 16) & 0x7F);
    if (status < 0x80 || status == 0xF0 || status == 0xF7)
        return MMSYSERR_ERROR;
    // Clock, song position and the like mean nothing to a synth; a reset does.
    if (status >= 0xF0 && status != 0xFF)
        return MMSYSERR_NOERROR;
    if (fontLoading()) {
        std::lock_guard<std::mutex> lock(earlyMutex_);
        if (fontLoading()) {
            early_.push_back(message);
            return MMSYSERR_NOERROR;
        }
    }
    play(status, d1, d2);
    // FluidSynth answers FLUID_FAILED for harmless cases (a Note-Off of a note that has ended),
    // so a well-formed message counts as delivered.
    return MMSYSERR_NOERROR;
}

void BuiltInSynth::play(int status, int d1, int d2) {
    const int channel = status & 0x0F;
    if (status == 0xFF) {
        fluid_synth_system_reset(synth_);
        unsetPrograms();
        programs_.fill(0);
        return;
    }
    switch (status & 0xF0) {
        case 0x80:
            fluid_synth_noteoff(synth_, channel, d1);
            break;
        case 0x90:
            if (d2 == 0) {
                fluid_synth_noteoff(synth_, channel, d1);
            } else {
                selectProgram(channel);
                fluid_synth_noteon(synth_, channel, d1, d2);
            }
            break;
        case 0xA0:
            fluid_synth_key_pressure(synth_, channel, d1, d2);
            break;
        case 0xB0:
            fluid_synth_cc(synth_, channel, d1, d2);
            break;
        case 0xC0:
            programs_[static_cast<std::size_t>(channel)] = d1;
            fluid_synth_program_change(synth_, channel, d1);
            selected_[static_cast<std::size_t>(channel)] = true;
            break;
        case 0xD0:
            fluid_synth_channel_pressure(synth_, channel, d1);
            break;
        case 0xE0:
            fluid_synth_pitch_bend(synth_, channel, d1 | (d2 << 7));
            break;
        default:
            break;
    }
}

std::vector<float> BuiltInSynth::render(int frames) {
    if (!synth_ || audio_ || frames <= 0)
        return {};
    const auto n = static_cast<std::size_t>(frames);
    std::vector<float> left(n), right(n), mono(n);
    fluid_synth_write_float(synth_, frames, left.data(), 0, 1, right.data(), 0, 1);
    for (std::size_t i = 0; i < n; ++i)
        mono[i] = 0.5f * (left[i] + right[i]);
    return mono;
}

}  // namespace platform::sound
