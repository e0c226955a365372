// A soil-map logger for tests: keeps every line it admits, with its level.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "mapping/terravo/logging/logger.h"
#include "util/string_printf.h"

class RecordingLogger : public ::logging::ILogger {
 public:
  explicit RecordingLogger(int32_t threshold = ::logging::kLogTrace) { set_level(threshold); }

  // The format is argument 3 because the hidden this pointer counts as the first; the 0 says the
  // values come as a va_list.
  [[gnu::format(printf, 3, 0)]] void log(int32_t level, const char* format, va_list arguments) override {
    // A larger number is a less urgent line, and a line exactly at the threshold is kept.
    if (level > this->level()) return;
    std::string text;
    vstring_printf(&text, format, arguments);
    lines.emplace_back(level, std::move(text));
  }

  // Both the level and the whole text must match; part of a line is not enough.
  bool has_line(int32_t level, const std::string& text) const {
    for (const auto& line : lines) {
      if (line.first == level && line.second == text) return true;
    }
    return false;
  }

  std::vector<std::pair<int32_t, std::string>> lines;
};
