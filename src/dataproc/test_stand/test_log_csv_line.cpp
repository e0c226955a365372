/*
 * Splits a line by walking from comma to comma, letting a quoted field run past the commas inside
 * it. quoted_end decides whether a field counts as quoted, and the splitter then trims it and
 * undoes the quoting.
 */
#include "dataproc/test_stand/test_log_csv_line.h"

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The end of a quoted field starting at `at` (a quote) when a comma or the
// line's end follows its closing quote; npos otherwise.
std::size_t quoted_end(std::string_view line, std::size_t at) {
  for (std::size_t i = at + 1; i < line.size(); ++i) {
    if (line[i] != '"') continue;
    // A doubled quote is part of the text, so both characters are passed over.
    if (i + 1 < line.size() && line[i + 1] == '"') {
      ++i;
      continue;
    }
    std::size_t after = i + 1;
    while (after < line.size() && (line[after] == ' ' || line[after] == '\t' || line[after] == '\r')) ++after;
    return after == line.size() || line[after] == ',' ? after : std::string_view::npos;
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<std::string> split_test_log_csv_line(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && line[at] == ' ') ++at;
    std::size_t end = at < line.size() && line[at] == '"' ? quoted_end(line, at) : std::string_view::npos;
    const bool quoted = end != std::string_view::npos;
    // A quote that isn't closed properly is plain text: "ab" c,d gives the field "ab" c with its
    // quotes kept.
    if (!quoted) end = std::min(line.find(',', at), line.size());
    const std::string_view field = trimmed(line.substr(at, end - at));
    if (quoted && field.size() > 1) {
      std::string text;
      const std::string_view inner = field.substr(1, field.size() - 2);
      for (std::size_t i = 0; i < inner.size(); ++i) {
        text += inner[i];
        if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
      }
      fields.push_back(std::move(text));
    } else {
      fields.emplace_back(field);
    }
    // An end on a comma goes round again, so "a," gives two fields, the second empty, and an empty
    // line gives one.
    if (end >= line.size()) break;
    at = end + 1;
  }
  return fields;
}
