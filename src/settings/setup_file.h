// Setup files and the main window's title.
#pragma once

namespace settings {

// The main window's title: "Zultra - " and the current setup name.
void updateTitle();

}  // namespace settings
