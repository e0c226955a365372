#include "config/text/values/value_format.h"

#include <charconv>
#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/text/values/number_parse.h"

namespace veltrin::config {
namespace {

constexpr int kTextRowCount = 54;

}  // namespace

std::string fixed_text(double value, int decimals) {
  char text[400];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return "0." + std::string(static_cast<std::size_t>(decimals), '0');
  return std::string(text, end);
}

std::string truncated_int_text(double value) {
  if (!(value > INT32_MIN)) return value < 0 ? std::to_string(INT32_MIN) : "0";
  if (value >= static_cast<double>(INT32_MAX)) return std::to_string(INT32_MAX);
  return std::to_string(static_cast<int32_t>(value));
}

std::string offset_text(const PlanterConfig_Offset& offset) {
  return fixed_text(offset.x()) + "," + fixed_text(offset.y()) + "," + fixed_text(offset.z());
}

void read_yes_no(bool* flag, std::string_view text) {
  if (text == "Yes") *flag = true;
  if (text == "No") *flag = false;
}

std::string row_numbers_text(const google::protobuf::RepeatedField<bool>& flags, int limit,
                             std::string_view separator) {
  std::string text;
  for (int row = 0; row < flags.size() && row < limit; ++row) {
    if (!flags.Get(row)) continue;
    if (!text.empty()) text += separator;
    text += std::to_string(row + 1);
  }
  return text;
}

void read_row_numbers(std::string_view text, google::protobuf::RepeatedField<bool>* flags, char separator,
                      int max_parts) {
  flags->Clear();
  flags->Resize(kTextRowCount, false);
  const std::vector<std::string_view> parts = split_text(text, separator);
  for (int i = 0; i < static_cast<int>(parts.size()) && i < max_parts; ++i) {
    bool ok = false;
    const int32_t number = parse_int32(parts[i], &ok);
    if (ok && number >= 1 && number <= kTextRowCount) flags->Set(number - 1, true);
  }
}

std::string int_list_text(const google::protobuf::RepeatedField<int32_t>& values, int limit) {
  std::string text;
  for (int i = 0; i < values.size() && i < limit; ++i) {
    if (i > 0) text += ',';
    text += std::to_string(values.Get(i));
  }
  return text;
}

std::vector<std::string_view> split_text(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, begin)) {
    parts.push_back(text.substr(begin, at - begin));
    begin = at + 1;
  }
  parts.push_back(text.substr(begin));
  return parts;
}

}  // namespace veltrin::config
