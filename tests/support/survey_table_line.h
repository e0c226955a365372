// Lines of soil-survey text tables for tests and benchmarks.
#pragma once

#include <map>
#include <string>

// A table line with the given cells at their positions and empty cells
// elsewhere, up to the highest position.
inline std::string survey_line(const std::map<int, std::string>& cells) {
  std::string line;
  for (int i = 0; i <= cells.rbegin()->first; ++i) {
    if (i > 0) line += "|";
    const auto found = cells.find(i);
    if (found != cells.end()) line += found->second;
  }
  return line + "\n";
}
