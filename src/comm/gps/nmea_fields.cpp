// NMEA field cutting and number reading.
#include "comm/gps/nmea_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Comm::Nmea {

bool Fields::split(std::string_view sentence, std::size_t required) {
  if (required > kMaxFields) return false;
  std::size_t commas[kMaxFields + 1];
  std::size_t found = 0;
  for (std::size_t i = 0; i < sentence.size() && found < required; ++i) {
    if (sentence[i] == ',') commas[found++] = i;
  }
  if (found < required) return false;
  fields_ = {};
  for (std::size_t n = 1; n < required; ++n) {
    fields_[n] = sentence.substr(commas[n - 1] + 1, commas[n] - commas[n - 1] - 1);
  }
  return true;
}

namespace {

std::string_view skip_sign_space(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return text;
}

}  // namespace

double read_double(std::string_view text) {
  text = skip_sign_space(text);
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

float to_float(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -kMax, kMax));
}

int read_int(std::string_view text) {
  text = skip_sign_space(text);
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

double read_coordinate(std::string_view value, std::string_view hemisphere, char negative) {
  const double v = read_double(value);
  const double degrees = std::floor(v / 100.0);
  const double result = degrees + (v - 100.0 * degrees) / 60.0;
  return !hemisphere.empty() && hemisphere.front() == negative ? -result : result;
}

TimeOfDay read_time_of_day(std::string_view text) {
  TimeOfDay time;
  const std::size_t dot = text.find('.');
  if (dot != std::string_view::npos) {
    const double fraction = read_double(text.substr(dot));
    if (fraction >= 0.0 && fraction < 1.0) time.microseconds = static_cast<uint32_t>(fraction * 1'000'000.0);
  }
  const std::string_view whole = text.substr(0, dot);
  time.hour = read_int(whole.substr(0, 2));
  if (whole.size() > 2) time.minute = read_int(whole.substr(2, 2));
  if (whole.size() > 4) time.second = read_int(whole.substr(4, 2));
  return time;
}

int64_t days_from_civil(int64_t year, int month, int day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

}  // namespace Comm::Nmea
