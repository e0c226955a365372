// The operator's texts of the client, farm and field operations: the names
// typed on the screens and the messages of refused operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace FieldConfig {

// The longest client, farm or field name the store keeps.
inline constexpr std::size_t kCffNameMaxLength = 30;

// A typed client or farm name made fit to store: white space removed at
// both ends, one pair of enclosing double quotes dropped, cut before the
// first byte that is not printable ASCII, then cut to kCffNameMaxLength.
std::string normalise_cff_name(std::string_view text);

// The translated message into *error (when given); 0, the result of a
// refused operation.
int32_t refuse(std::string* error, const char* message);

// "Error setting the <label>." translated, into *error (when given); 0.
int32_t refuse_value(std::string* error, const char* label);

// The debug line (with d_field_config) of a deletion refused because no
// live field would remain.
void log_last_field_kept();

}  // namespace FieldConfig
