#include "settings/setup_file.h"

#include <string>

#include "app/app_state.h"
#include "platform/window.h"
#include "settings/settings_record.h"

namespace settings {

void updateTitle() {
    // "%s - %s": the product name, then the setup file's path or UNTITLED.
    platform::setWindowText(app::mainWindow, std::string("Zultra") + " - " + currentSetupName);
}

}  // namespace settings
