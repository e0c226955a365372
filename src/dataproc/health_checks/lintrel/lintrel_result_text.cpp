// Text forms of the Lintrel test log values.
#include "dataproc/health_checks/lintrel/lintrel_result_text.h"

#include <glib.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

#include "config/text/enum_names/enum_name_map.h"
#include "config/text/values/number_parse.h"
#include "util/utc_time.h"

namespace {

constexpr int64_t kMicrosPerSecond = 1000000;

// Also false for NaN, as the comparison fails, and for infinity. Callers test this before
// narrowing, because converting an out-of-range double such as 1e39 to float is undefined.
bool within_float_range(double value) { return std::fabs(value) <= static_cast<double>(FLT_MAX); }

}  // namespace

std::string lintrel_flag_text(bool flag) { return flag ? "Yes" : "No"; }

int32_t lintrel_flag_value(std::string_view text) { return text == "Yes" ? 1 : 0; }

std::string lintrel_int_text(int64_t value) { return std::to_string(value); }

std::string lintrel_float_text(float value) {
  char text[64];  // FLT_MAX with six decimals takes 46 characters
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  return text;
}

bool lintrel_int_value(std::string_view text, int64_t min, int64_t max, int64_t* value) {
  bool ok = false;
  const int64_t number = veltrin::config::parse_int(text, &ok);
  // Both bounds are inclusive. The output is written only after this check, so a caller's default
  // survives a failure.
  if (!ok || number < min || number > max) return false;
  *value = number;
  return true;
}

bool lintrel_float_value(std::string_view text, float* value) {
  bool ok = false;
  const double number = veltrin::config::parse_double(text, &ok);
  if (!ok || !within_float_range(number)) return false;
  *value = static_cast<float>(number);
  return true;
}

float lintrel_plain_float_value(std::string_view text) {
  // g_strtod needs a terminated string, which a string_view does not promise. With no end pointer
  // trailing text goes unnoticed: "12abc" reads as 12.
  const std::string terminated(text);
  const double number = g_strtod(terminated.c_str(), nullptr);
  return within_float_range(number) ? static_cast<float>(number) : 0.0f;
}

std::string lintrel_date_text(int32_t seconds) { return format_iso8601_utc(int64_t{seconds} * kMicrosPerSecond); }

int32_t lintrel_date_value(std::string_view text) {
  const std::string terminated(text);
  GTimeZone* utc = g_time_zone_new_utc();
  // The UTC zone applies only to text without an offset of its own. The result keeps its own
  // reference, so the zone can be released at once.
  GDateTime* time = g_date_time_new_from_iso8601(terminated.c_str(), utc);
  g_time_zone_unref(utc);
  if (time == nullptr) return 0;
  const gint64 seconds = g_date_time_to_unix(time);
  g_date_time_unref(time);
  // Checked before narrowing: "2038-01-19T03:14:08Z" is 2147483648 seconds, one too many, and
  // gives 0.
  if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(seconds);
}

std::string lintrel_enum_text(const veltrin::config::EnumNameMap& names, int32_t value) {
  return names.name(value).untranslated();
}

bool lintrel_enum_value(const veltrin::config::EnumNameMap& names, std::string_view text, uint8_t* value) {
  int32_t number = 0;
  // A number above 255 is refused instead of wrapping, as 256 would become 0.
  if (!names.value_of(text, &number) || number < 0 || number > UINT8_MAX) return false;
  *value = static_cast<uint8_t>(number);
  return true;
}
