// Reading and writing planter-family key lines in tests, as the loader and
// the writer do.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "config/text/planter_keys/planter_text.h"
#include "config/text/text_lines.h"

namespace config_text_test {

// Reads every "key=value" line of text in the given mode; section lines
// and lines without '=' are passed over.
inline void read_planter_lines(veltrin::config::PlanterConfig* config, std::string_view text, int mode) {
  bool planter_seen = false;
  bool advanced_seen = false;
  for_each_line(text, 0, [&](std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || line.front() == '[') return;
    veltrin::config::read_planter_config_line(config, line.substr(0, equals), line.substr(equals + 1), mode,
                                              &planter_seen, &advanced_seen);
  });
}

// The value of the line "key=..." in text, "(not written)" without one.
inline std::string value_in(std::string_view text, const std::string& key) {
  const std::string wanted = "\n" + key + "=";
  const std::size_t at = text.find(wanted);
  if (at == std::string::npos) return "(not written)";
  const std::size_t begin = at + wanted.size();
  return std::string(text.substr(begin, text.find('\n', begin) - begin));
}

// The value the planter section of the mode writes for key.
inline std::string planter_written_value(const veltrin::config::PlanterConfig& config, const std::string& key,
                                         int mode) {
  std::string text;
  veltrin::config::write_planter_config_section(&text, config, mode);
  return value_in(text, key);
}

// A table case: lines read in mode into a configuration that setup
// prepared, then check.
struct LineCase {
  const char* lines;
  int mode;
  std::function<void(veltrin::config::PlanterConfig&)> setup;
  std::function<void(const veltrin::config::PlanterConfig&)> check;
};

inline void run_line_cases(std::initializer_list<LineCase> cases) {
  for (const LineCase& c : cases) {
    SCOPED_TRACE(std::string(c.lines) + " in mode " + std::to_string(c.mode));
    veltrin::config::PlanterConfig config;
    c.setup(config);
    read_planter_lines(&config, c.lines, c.mode);
    c.check(config);
  }
}

}  // namespace config_text_test
