/*
 * Reads the integer at the start of a text, after white space and an optional sign, and reports
 * whether it fits 32 bits.
 */
#include "dataproc/field_summary/files/leading_integer.h"

#include <charconv>
#include <system_error>

LeadingInt32 leading_int32(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
  if (start == std::string_view::npos) return {};
  text.remove_prefix(start);
  // from_chars takes a '-' but no '+'; "+-5" holds no number.
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '-') return {};
  }
  int32_t value = 0;
  // Stops at the first character that is no digit, so "12abc" gives 12, while "2147483648" is out
  // of range.
  const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
  if (read.ec == std::errc::result_out_of_range) return {LeadingInt32::Status::kOutOfRange, 0};
  if (read.ec != std::errc{}) return {};
  return {LeadingInt32::Status::kNumber, value};
}
