// What the built-in synthesiser plays: its instruments' names, and the switching point between
// drills where a newly chosen SoundFont takes over.
#pragma once

#include <string>
#include <vector>

namespace midi {

// The name of `program` (0-127) in the SoundFont that plays, or its General MIDI name when the
// font does not name it; "" while the Out port is not the built-in synthesiser (another device's
// instruments are its own).
std::string instrumentName(int program);

// The programs a drill plays: the patch when Send Program Change is on, else the synthesiser's
// first program.
std::vector<int> drillPrograms();

// Before a drill's first note: a SoundFont chosen since the last drill takes over (the patch pane
// names its instrument), or is reported when it cannot be used, and the drill's programs are
// loaded and kept.
void atDrillStart();

}  // namespace midi
