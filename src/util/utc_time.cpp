// format_utc_time: strftime one conversion at a time, %f by hand.
#include "util/utc_time.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace {
constexpr int64_t kMicrosPerSecond = 1000000;
constexpr size_t kConversionLimit = 512;  // room for 511 characters and the zero

// Floor division: times before 1970 keep a remainder in [0, 1 s).
int64_t sub_second_us(int64_t time_us) {
  const int64_t remainder = time_us % kMicrosPerSecond;
  return remainder < 0 ? remainder + kMicrosPerSecond : remainder;
}
}  // namespace

std::string format_utc_time(std::string_view format, int64_t time_us) {
  const int64_t remainder = sub_second_us(time_us);
  const int64_t seconds = time_us / kMicrosPerSecond - (time_us % kMicrosPerSecond < 0 ? 1 : 0);
  const std::time_t whole = static_cast<std::time_t>(seconds);
  std::tm calendar{};
  if (gmtime_r(&whole, &calendar) == nullptr) return {};

  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    const char conversion = format[++i];
    if (conversion == 'f') {
      out += std::to_string(remainder / 1000);
      continue;
    }
    const char conversion_text[3] = {'%', conversion, '\0'};
    char text[kConversionLimit];
    // The conversion comes from the caller's format, so it cannot be a literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const size_t length = std::strftime(text, sizeof text, conversion_text, &calendar);
#pragma GCC diagnostic pop
    out.append(text, length);
  }
  return out;
}

std::string format_iso8601_utc(int64_t time_us) {
  std::string text = format_utc_time("%Y-%m-%dT%H:%M:%S", time_us);
  if (text.empty()) return text;
  const int64_t remainder = sub_second_us(time_us);
  if (remainder != 0) {
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%06" PRId64, remainder);
    text += fraction;
  }
  return text + "Z";
}
