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

inline std::string survey_quoted(const std::string& text) { return "\"" + text + "\""; }

// A map unit line: its symbol, name and key.
inline std::string map_unit_line(const std::string& symbol, const std::string& name, const std::string& key) {
  return survey_line({{0, survey_quoted(symbol)}, {1, survey_quoted(name)}, {23, survey_quoted(key)}});
}

// A component line: its percentage, name, productivity index, map unit key and key.
inline std::string component_line(int pct_r, const std::string& name, int cpi, const std::string& unit_key,
                                  const std::string& key) {
  return survey_line({{1, std::to_string(pct_r)},
                      {3, survey_quoted(name)},
                      {52, std::to_string(cpi)},
                      {107, survey_quoted(unit_key)},
                      {108, survey_quoted(key)}});
}

// A crop yield line: the crop, its yield, the component key and its key.
inline std::string yield_line(const std::string& crop, double yield, const std::string& component_key,
                              const std::string& key) {
  return survey_line({{0, survey_quoted(crop)},
                      {3, std::to_string(yield)},
                      {8, "1"},
                      {10, survey_quoted(component_key)},
                      {11, survey_quoted(key)}});
}
