// The string table: every text the program shows, by number.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace resources {

// The text with this id; empty for an id the table lacks.
const std::string& loadString(int id);
// Every entry, in id order (for tests and tools).
const std::vector<std::pair<int, std::string>>& stringTable();

}  // namespace resources
