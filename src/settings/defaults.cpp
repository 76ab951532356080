#include "settings/defaults.h"

#include "resources/string_ids.h"
#include "resources/strings.h"
#include "settings/settings_record.h"

namespace settings {

// No defaults file is read yet, so every key counts as missing and takes its fresh-start value.
void readDefaults() {
    currentSetupName = resources::loadString(resources::IDS_UNTITLED);
    record = freshStartRecord();
    settingsChanged = 0;
    settingsFromFile = 0;
}

}  // namespace settings
