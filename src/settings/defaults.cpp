#include "settings/defaults.h"

#include "platform/profile.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/settings_record.h"

namespace settings {

// Of the defaults file only the first-run counter is read yet; every other key counts as missing
// and takes its fresh-start value.
void readDefaults() {
    currentSetupName = resources::loadString(resources::IDS_UNTITLED);
    record = freshStartRecord();
    record.firstRunCount = static_cast<std::int16_t>(platform::getPrivateProfileInt(
        "Zultra", resources::loadString(resources::IDS_KEY_FIRST_RUN), 0,
        resources::loadString(resources::IDS_DEFAULTS_FILE)));
    settingsChanged = 0;
    settingsFromFile = 0;
}

}  // namespace settings
