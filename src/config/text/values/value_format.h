// The value forms shared by the key readers and writers of the
// configuration text: fixed six-decimal numbers written the same in every
// locale, yes/no texts and row lists. Pure: any thread, no state.
#pragma once

#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/text/enum_names/enum_name_map.h"

namespace veltrin::config {

class PlanterConfig_Offset;

// "%f" in the "C" locale: six decimals (or `decimals`), '.' as the point.
std::string fixed_text(double value, int decimals = 6);

// The untranslated display name of value, "Unknown" without one.
inline std::string enum_text(const EnumNameMap& names, int32_t value) {
  return lookup_enum_text(names, value).untranslated();
}

// "%d" of value truncated toward zero, held to the 32-bit range (a
// non-number gives 0).
std::string truncated_int_text(double value);

// "%f,%f,%f" of x, y and z.
std::string offset_text(const PlanterConfig_Offset& offset);

// Exactly "Yes" sets *flag true and "No" false; any other text leaves it.
void read_yes_no(bool* flag, std::string_view text);

// The 1-based numbers of the true entries among the first `limit`, "1, 3,
// 4" (or joined by separator); empty when none is.
std::string row_numbers_text(const google::protobuf::RepeatedField<bool>& flags, int limit = INT32_MAX,
                             std::string_view separator = ", ");
// 54 entries of false, then entry n - 1 set for every comma-separated (or
// separator-separated) part among the first max_parts that reads as n from
// 1 to 54; other parts are passed over.
void read_row_numbers(std::string_view text, google::protobuf::RepeatedField<bool>* flags, char separator = ',',
                      int max_parts = INT32_MAX);

// The first `limit` entries, "%d" each, separated by ",".
std::string int_list_text(const google::protobuf::RepeatedField<int32_t>& values, int limit);

// The text split at every separator (n separators give n + 1 parts).
std::vector<std::string_view> split_text(std::string_view text, char separator);

}  // namespace veltrin::config
