// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/instruments.h"

#include <random>

#include "midi/midi_messages.h"
#include "midi/panes.h"
#include "midi/ports.h"
#include "platform/sound_fonts.h"
#include "platform/window.h"
#include "resources/instrument_names.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/settings_record.h"
#include "settings/sound_dialog.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace midi {

std::string instrumentName(int program) {
    if (platform::playingSoundFont().empty())
        return {};
    std::string name = platform::soundFontPresetName(program);
    return name.empty() ? resources::generalMidiName(program) : name;
}

std::string patchName(int program) {
    if (program < 0 || program > 127)
        return {};
    std::string name = instrumentName(program);
    return name.empty() ? resources::generalMidiName(program) : name;
}

namespace {
// The running drill's set while it varies the instrument; empty otherwise.
std::vector<int> g_varying;
// Apart from the questions' own generator, so that a drill draws the same questions whether it
// varies the instrument or not.
std::minstd_rand g_random;

int settingsProgram() {
    return settings::record.sendPatch != 0 ? settings::record.midiProgram & 0x7F : 0;
}

void showPatch(int program) {
    platform::setWindowText(
        shell::patchPane,
        shell::formatText(resources::loadString(resources::IDS_PATCH_FMT),
                          {instrumentName(program).empty() ? std::to_string(program + 1)
                                                           : instrumentName(program)}));
}
}  // namespace

int pickProgram(const std::vector<int>& programs, unsigned random) {
    return programs.empty() ? 0 : programs[random % programs.size()];
}

std::vector<int> drillPrograms(int topic) {
    if (settings::varyInstrument(topic)) {
        std::vector<int> programs = settings::varyPrograms();
        if (!programs.empty())
            return programs;
    }
    return {settingsProgram()};
}

void beforeQuestion() {
    if (g_varying.empty())
        return;
    const int program = pickProgram(g_varying, static_cast<unsigned>(g_random()));
    programChange(program);
    showPatch(program);
}

void afterDrill() {
    if (g_varying.empty())
        return;
    g_varying.clear();
    programChange(settingsProgram());
    updatePatchPane();
}

void atDrillStart(int topic) {
    std::string failed;
    switch (platform::switchSoundFont(failed)) {
        case platform::SoundFontSwitch::Switched:
            updatePatchPane();
            break;
        case platform::SoundFontSwitch::Failed: {
            // The next start plays what plays now, not the font that failed.
            (void)settings::storeSoundFont(settings::soundFontBeforeChoice());
            const std::string text =
                shell::formatText(resources::loadString(resources::IDS_SOUNDFONT_UNUSABLE),
                                  {failed, platform::playingSoundFont()});
            (void)shell::showMessage(0, text.c_str(),
                                     platform::MB_ICONEXCLAMATION | platform::MB_OK);
            break;
        }
        case platform::SoundFontSwitch::None:
        case platform::SoundFontSwitch::Loading:
            break;
    }
    g_varying = settings::varyInstrument(topic) ? settings::varyPrograms() : std::vector<int>{};
    g_random.seed(platform::getCurrentTime());
    platform::pinSoundFontPrograms(drillPrograms(topic));
    // The pinning has waited for the font of the start: a named one found out in its loading is
    // known now.
    tellStandIn();
}

}  // namespace midi
