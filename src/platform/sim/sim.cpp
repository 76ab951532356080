// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated platform put together: every part made fresh on one configuration and one
// virtual clock, and installed.
#include <memory>

#include "platform/sim/sim_audio_input.h"
#include "platform/sim/sim_http.h"
#include "platform/sim/sim_sound_fonts.h"
#include "platform/sim/simulated.h"

namespace platform::sim {
namespace {

std::unique_ptr<Shared>& currentShared() {
    static std::unique_ptr<Shared> shared;
    return shared;
}

}  // namespace

Shared& shared() {
    if (!currentShared())
        reset();
    return *currentShared();
}

void reset(const Config& config) {
    auto fresh = std::make_unique<Shared>(config);
    resetWindows(*fresh);
    resetDialogs(*fresh);
    resetPrinting(*fresh);
    resetSystem(*fresh);
    resetMidi(*fresh);
    resetDesktop(*fresh);
    currentShared() = std::move(fresh);
    resetHttp();
    resetSoundFonts();
    resetAudioInput();
}

Config& config() {
    return shared().cfg;
}

}  // namespace platform::sim
