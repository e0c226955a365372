// The text forms of the values in the Lintrel test log: flags, numbers,
// dates and enumeration names. Readers leave the value unchanged when the
// text is not usable, unless the comment says otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrin::config {
class EnumNameMap;
}

// "Yes" or "No"; only the exact text "Yes" reads as 1.
std::string lintrel_flag_text(bool flag);
int32_t lintrel_flag_value(std::string_view text);

// "%d" and "%f" (six decimals).
std::string lintrel_int_text(int64_t value);
std::string lintrel_float_text(float value);

// A lenient decimal integer within [min, max] into *value.
bool lintrel_int_value(std::string_view text, int64_t min, int64_t max, int64_t* value);
// A lenient decimal number within the float range into *value.
bool lintrel_float_value(std::string_view text, float* value);
// A C-locale number of any form; unreadable text, and a number beyond the
// float range, read as 0.
float lintrel_plain_float_value(std::string_view text);

// ISO 8601 UTC of whole seconds since 1970 ("1970-01-01T00:00:00Z"); reading
// gives 0 for unreadable text or a time outside the 32-bit range.
std::string lintrel_date_text(int32_t seconds);
int32_t lintrel_date_value(std::string_view text);

// The untranslated English name ("Unknown" for a value without one); reading
// takes only a name equal byte for byte, within 0..255.
std::string lintrel_enum_text(const veltrin::config::EnumNameMap& names, int32_t value);
bool lintrel_enum_value(const veltrin::config::EnumNameMap& names, std::string_view text, uint8_t* value);
