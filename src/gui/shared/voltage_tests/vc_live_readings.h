// The live readings under the voltage/current test graphs: the lowest,
// average and highest supply voltage, the average current and the lowest
// and highest duty cycle over the rows that reported, as the status text
// shows them ("--" forms without readings). Raw module units: volts in
// 1/40 V, amps in 1/100 A, duty cycle in 1/1024.
#pragma once

#include <cstdint>
#include <string>

#include "util/format_check.h"

namespace Gui {

// The format's translation when it takes values as the conversions say,
// else the English format.
const char* vc_checked_format(const char* english, const PrintfArgConversions& conversions);

// The format filled with the values, at most 511 characters.
std::string vc_printf(const char* format, ...);

// The format's translation filled with the values when it takes them as
// the conversions say, else the English format.
template <class... Values>
std::string vc_format(const char* english, const PrintfArgConversions& conversions, Values... values) {
  return vc_printf(vc_checked_format(english, conversions), values...);
}

class VcLiveReadings {
 public:
  // A row's volts: counted when count is above 0, averaged when
  // average_count is.
  void add_volts(uint16_t min, uint16_t max, uint16_t count, uint32_t sum, uint16_t average_count);
  void add_amps(uint32_t sum, uint32_t count);
  void add_duty(uint16_t min, uint16_t max, uint32_t count);

  // "low  %.2f average %.2f high %.2f" and its "--.--" forms.
  std::string volts_text() const;
  // "average %.2f" or "average -.--".
  std::string amps_text() const;
  // "low %02u high %02u" or "low -- high --".
  std::string duty_text() const;
  // "\nVolts: ", "\nAmps: " and "\nDuty cycle %: " with the three texts.
  std::string drive_lines() const;

 private:
  bool volts_seen_ = false;
  uint16_t volts_min_ = 0;
  uint16_t volts_max_ = 0;
  uint64_t volts_sum_ = 0;
  uint64_t volts_average_count_ = 0;
  uint64_t amps_sum_ = 0;
  uint64_t amps_count_ = 0;
  bool duty_seen_ = false;
  uint16_t duty_min_ = 0;
  uint16_t duty_max_ = 0;
};

}  // namespace Gui
