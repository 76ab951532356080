// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Setup files (the settings record byte for byte), the File menu's setup commands, the
// save-changes prompt and the main window's title.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "settings/settings_record.h"

namespace settings {

enum class SetupReadResult { Ok, TooShort, NotZultra, OtherVersion };
// Pure, no platform call (a fuzz target can feed it any bytes): the record held in the first
// 208 bytes of a file's contents, checked as the reader checks them against the version of the
// record in memory. `out` is written only on Ok.
SetupReadResult parseSetupFile(const std::uint8_t* data, std::size_t size,
                               std::uint16_t recordVersion, SettingsRecord& out);

// Pure: cuts a short extension from the name's last four characters and adds "." and
// `extension` unless a dot is left there. Only '/' separates folders.
std::string replaceExtension(const std::string& name, const std::string& extension);
// The name on disk for a command-line setup name: the name itself when it exists, else the
// same name with its extension in another case (song.zul for song.ZUL) when that exists.
std::string setupFileOnDisk(const std::string& name);

// Notification point: the record was replaced by a file's, so the panes, the volume bar, the
// title and (with 1) the MIDI ports must follow it. Connected by the start-up.
extern void (*settingsReplaced)(int reopenPorts);

// 1 when a setup file was read, else 0 (the failure is shown).
[[nodiscard]] int readSetupFile(const std::string& path);
// 1 when the file was written; else 0 and the old file stays as it was.
[[nodiscard]] int writeSetupFile(const std::string& path);
// Open Setup: the save prompt when settings changed, then the open dialog.
[[nodiscard]] int openSetupFile();
// A name from the command line: the name as typed with the setup extension.
[[nodiscard]] int openSetupFileByName(const std::string& name);
void saveSetup();
void saveSetupAs();
// The save-changes prompt; returns the button that ended it. The caller's action goes on
// whatever the answer.
int askSaveChanges(int defaultAllowed);
platform::LResult FILEWARNINGDLGPROC(platform::Hwnd dialog, unsigned message,
                                     platform::WParam wParam, platform::LParam lParam);
void showSetupError(int stringId, const std::string& name);

// The main window's title: "Zultra - " and the current setup name.
void updateTitle();

}  // namespace settings
