// The integer values of the counters and summary files, read as atoi reads
// them (blanks, an optional sign, digits; what follows is ignored) but with
// a number too large for 32 bits told apart instead of undefined.
#pragma once

#include <cstdint>
#include <string_view>

struct LeadingInt32 {
  enum class Status { kNumber, kNoDigits, kOutOfRange };
  Status status = Status::kNoDigits;
  int32_t value = 0;  // 0 unless status is kNumber
};

LeadingInt32 leading_int32(std::string_view text);
