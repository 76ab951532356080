#include "settings/setup_file.h"

#include <string>

#include "platform/window.h"
#include "resources/resources.h"
#include "settings/settings_record.h"
#include "shell/windows.h"

namespace settings {

void updateTitle() {
    // "%s - %s": the product name, then the setup file's path or UNTITLED.
    platform::setWindowText(shell::mainWindow,
                            std::string(resources::kProductName) + " - " + currentSetupName);
}

}  // namespace settings
