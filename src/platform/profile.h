// Private-profile (INI) files with the classic rules: sections and keys are compared without
// regard to case, other keys and comment lines are kept on writing, a missing file or key gives
// the default. A relative file name lives in configDir().
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Leading blanks, an optional sign and digits, as far as they go; the default when the key is
// missing. Text without digits reads as 0.
int getPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& file);
// At most size - 1 characters.
std::string getPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, std::size_t size,
                                    const std::string& file);
// Creates the file, the section or the key as needed. False when the file cannot be written.
[[nodiscard]] bool writePrivateProfileString(const std::string& section, const std::string& key,
                                             const std::string& value, const std::string& file);

std::string profilePath(const std::string& file);

}  // namespace platform
