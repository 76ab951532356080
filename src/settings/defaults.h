// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The defaults file ZULTRA.INI: the settings record key by key.
#pragma once

#include <string>
#include <vector>

namespace settings {

// Fills the record from the defaults file (a missing key takes its fresh-start value) and makes
// the setup untitled. The signature, version and reserved words are left as they are.
void readDefaults();
// Writes every key of the record in one replace of the file, keeping its other sections, keys
// and comments. 1 on success; 0 after "Error writing %s." with the file's path, the flags kept.
[[nodiscard]] int writeDefaults();

// The defaults file's name, as the profile functions take it.
std::string defaultsFile();
// "Error writing %s." with the defaults file's path, for writes of keys outside the record.
void showDefaultsWriteError();

}  // namespace settings
