#include "midi/instruments.h"

#include "midi/panes.h"
#include "platform/sound_fonts.h"
#include "platform/window.h"
#include "resources/instrument_names.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/settings_record.h"
#include "settings/sound_dialog.h"
#include "shell/shell.h"

namespace midi {

std::string instrumentName(int program) {
    if (platform::playingSoundFont().empty())
        return {};
    std::string name = platform::soundFontPresetName(program);
    return name.empty() ? resources::generalMidiName(program) : name;
}

std::vector<int> drillPrograms() {
    return {settings::record.sendPatch != 0 ? settings::record.midiProgram & 0x7F : 0};
}

void atDrillStart() {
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
    platform::pinSoundFontPrograms(drillPrograms());
}

}  // namespace midi
