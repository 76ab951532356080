// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Private-profile (INI) files with the classic rules: sections and keys are compared without
// regard to case, other keys and comment lines are kept on writing, a missing file or key gives
// the default. A relative file name lives in configDir().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Leading blanks, an optional sign and digits, as far as they go; the default when the key is
// missing. Text without digits reads as 0.
int getPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& file);
// At most size - 1 characters.
std::string getPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, std::size_t size,
                                    const std::string& file);
// Many keys of one section with one read of the file: for each key asked, in order, whether it
// is there and its value as getPrivateProfileString reads it (without a size limit).
struct ProfileValue {
    bool found = false;
    std::string value;
};
std::vector<ProfileValue> getPrivateProfileValues(const std::string& section,
                                                  const std::vector<std::string>& keys,
                                                  const std::string& file);
// A value read as getPrivateProfileInt reads it.
int profileIntOf(const std::string& value);

// Creates the file, the section or the key as needed. False when the file cannot be written.
[[nodiscard]] bool writePrivateProfileString(const std::string& section, const std::string& key,
                                             const std::string& value, const std::string& file);

struct ProfileEntry {
    std::string section;
    std::string key;
    std::string value;
};
// Sets every entry, in order, with one replace of the file: many keys cost one write. False when
// the file cannot be written or an entry was refused (a line break, a key that would read back
// as something else); the others are still written.
[[nodiscard]] bool writePrivateProfileStrings(const std::vector<ProfileEntry>& entries,
                                              const std::string& file);

// The writes of profile files this process has made: a reader that keeps what it read reads
// again once the count has moved.
std::uint64_t profileWrites();

// The file's full path: a relative name lives in configDir().
std::string profilePath(const std::string& file);

}  // namespace platform
