// The defaults file. Until it is written, reading the defaults gives the fresh-start values.
#pragma once

namespace settings {

// Fills the record from the defaults file and makes the setup untitled.
void readDefaults();

}  // namespace settings
