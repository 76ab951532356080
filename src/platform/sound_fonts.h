// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in synthesiser's SoundFont: the General MIDI fonts found on the machine, the one that
// plays now, a switch to another that takes over between drills, and its instruments' names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct SoundFontInfo {
    std::string path;
    std::string name;     // the font's own name (INFO INAM), else its file name without extension
    std::string licence;  // a comment line that names a licence, else the copyright line; or ""
    std::uint64_t bytes = 0;
};

// Pure over the file: the INFO chunk of a SoundFont 2 or 3 file. False for anything that is not
// a regular file holding a RIFF "sfbk" form.
bool readSoundFontInfo(const std::string& path, SoundFontInfo& info);

// Pure over the folder trees: every file named *.sf2 or *.sf3 (in any case) that reads as a
// SoundFont, in the order of the folders and then of the paths, each real file once (the first
// path that leads to it). Folders that do not exist add nothing.
std::vector<SoundFontInfo> findSoundFonts(const std::vector<std::string>& folders);

// Two paths that lead to one file (a link such as default-GM.sf2 and its target); false when
// either cannot be reached.
bool sameSoundFontFile(const std::string& a, const std::string& b);

// Pure: where General MIDI fonts are looked for: Debian's folders, then the user's own
// ($XDG_DATA_HOME/soundfonts, or ~/.local/share/soundfonts when XDG_DATA_HOME is unset or empty).
std::vector<std::string> soundFontFolders(const std::string& xdgDataHome, const std::string& home);

// What happened at a switching point (a drill's start or end).
enum class SoundFontSwitch {
    None,      // nothing was asked for, or what was asked for already plays
    Loading,   // the font asked for is still loading; a later switching point takes it
    Switched,  // the font asked for plays from now on
    Failed,    // the font asked for cannot be used; the one before goes on playing
};

// The fonts on this machine, as the installed backend finds them.
std::vector<SoundFontInfo> listSoundFonts();
// The path of the font that plays now; "" while the synthesiser is not open.
std::string playingSoundFont();
// The path asked for and not yet playing (loading, or failed and not yet told); "" when none.
std::string pendingSoundFont();
// Starts loading `path` beside the font that plays; the font that plays is not touched until
// switchSoundFont() finds the new one ready. `programs` are the General MIDI programs the next
// drill plays, loaded with it. Asking for the font that plays cancels a pending request.
void requestSoundFont(const std::string& path, const std::vector<int>& programs);
// A switching point, called between drills only. On Failed, `failed` names the font that could
// not be used (and it is no longer pending).
SoundFontSwitch switchSoundFont(std::string& failed);
// The name of bank 0's `program` (0-127) in the font that plays; "" when it has none.
std::string soundFontPresetName(int program);
// Before a drill's first note: the samples of these programs are loaded and kept until the next
// call, so that no note of the drill waits for the disk.
void pinSoundFontPrograms(const std::vector<int>& programs);

class SoundFontBackend {
  public:
    virtual ~SoundFontBackend() = default;
    virtual std::vector<SoundFontInfo> list() = 0;
    virtual std::string playing() = 0;
    virtual std::string pending() = 0;
    virtual void request(const std::string& path, const std::vector<int>& programs) = 0;
    virtual SoundFontSwitch switchNow(std::string& failed) = 0;
    virtual std::string presetName(int program) = 0;
    virtual void pin(const std::vector<int>& programs) = 0;
};

// The backend stays owned by the caller; nullptr leaves a system without a built-in synthesiser.
void installSoundFontBackend(SoundFontBackend* backend);

}  // namespace platform
