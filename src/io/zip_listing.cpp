/*
 * Turns tool output into lines and judges the listing as plain text; no archive or disk is touched
 * here. output_lines yields vectors of the form listing_is_safe takes, which pairs names with
 * modes by index and tests each name through is_safe_entry_name. listed_size reads one number from
 * a single line. No state is kept between calls.
 */
#include "io/zip_listing.h"

#include <charconv>

namespace veltrin::io {

std::vector<std::string> output_lines(const std::string& output) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A closing line feed adds no empty line, but an inner one does: "a\n\nb\n" gives "a", "" and
  // "b".
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    lines.push_back(output.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool is_safe_entry_name(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  for (const char c : name) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 names
    // would be refused.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    // Whole steps are compared, so "a/../b" is refused while "a..b" passes.
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool listing_is_safe(const std::vector<std::string>& names, const std::vector<std::string>& modes,
                     std::string* refused) {
  // Entries are paired by index, so unequal lengths would judge a name by another entry's mode.
  if (modes.size() != names.size()) {
    *refused = "(listing)";
    return false;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const char type = modes[i].empty() ? '?' : modes[i].front();
    if ((type != '-' && type != 'd') || !is_safe_entry_name(names[i])) {
      *refused = names[i];
      return false;
    }
  }
  return true;
}

std::optional<uint64_t> listed_size(std::string_view line, std::size_t field) {
  constexpr std::string_view kBlanks = " \t";
  std::size_t start = line.find_first_not_of(kBlanks);
  for (std::size_t i = 0; i < field && start != std::string_view::npos; ++i) {
    // After the last field the inner search gives npos, which the outer one passes on, ending the
    // loop.
    start = line.find_first_not_of(kBlanks, line.find_first_of(kBlanks, start));
  }
  if (start == std::string_view::npos) return std::nullopt;
  const std::string_view text = line.substr(start, line.find_first_of(kBlanks, start) - start);
  uint64_t size = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  // "12a" stops early and a value above 64 bits reports an error; both give nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return size;
}

}  // namespace veltrin::io
