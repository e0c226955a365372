// Field-level reading of NMEA sentences: cutting a sentence into its
// comma-separated fields, numbers that stop at the first character they
// cannot use, coordinates in degrees and minutes, and the time of day.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Comm::Nmea {

inline constexpr std::size_t kMaxFields = 16;

// Fields 1 to required - 1 of a sentence: field n lies between its n-th and
// (n+1)-th comma (the comma after the sentence name is the first). Text
// after the last required comma is not used.
class Fields {
 public:
  // False when the sentence holds fewer than required commas.
  bool split(std::string_view sentence, std::size_t required);
  std::string_view operator[](std::size_t n) const { return n < fields_.size() ? fields_[n] : std::string_view{}; }

 private:
  std::array<std::string_view, kMaxFields> fields_{};
};

// The leading number of text (white space and a '+' allowed before it); 0
// when there is none or it is not finite.
double read_double(std::string_view text);
// value as a float, limited to the float range.
float to_float(double value);

// The leading whole number of text; 0 when there is none or it overflows.
int read_int(std::string_view text);

// Degrees of a "ddmm.mmm" (latitude) or "dddmm.mmm" (longitude) field,
// negated when the hemisphere field starts with negative ('S' or 'W').
double read_coordinate(std::string_view value, std::string_view hemisphere, char negative);

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  uint32_t microseconds = 0;
};

// "hhmmss" with an optional decimal fraction; callers check the length.
TimeOfDay read_time_of_day(std::string_view text);

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar
// (month 1 to 12; other days roll into the neighbouring months).
int64_t days_from_civil(int64_t year, int month, int day);

}  // namespace Comm::Nmea
