// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The profile reader on text in memory, as it reads a defaults file: for the fuzz targets, which
// feed it what no file on disk would hold. Not part of the platform interface.
#pragma once

#include <string>

namespace platform::core {

// The value of the key in the text of a profile file; false when the section or key is missing.
bool profileValue(const std::string& text, const std::string& section, const std::string& key,
                  std::string& value);
// A value read as getPrivateProfileInt reads it.
int profileInt(const std::string& value);
// The text after one key is written as writePrivateProfileString writes it; the text as it was
// when the writer would refuse the key. Lines end in "\n" unless the text used "\r\n".
std::string profileWithKey(const std::string& text, const std::string& section,
                           const std::string& key, const std::string& value);

}  // namespace platform::core
