/*
 * Accumulates raw readings row by row and turns the totals into translated status text. The add
 * functions widen the low and high or add to the sums, so rows may come in any order; the text
 * functions convert units at the end and change nothing. There is no reset, so a fresh set of
 * readings needs a fresh object.
 */
#include "gui/shared/voltage_tests/vc_live_readings.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "gui/shared/voltage_tests/vc_results_cells.h"
#include "i18n/language.h"
#include "i18n/text_arg.h"

namespace Gui {

namespace {

constexpr double kVoltsPerCount = 1.0 / 40.0;
constexpr double kAmpsPerCount = 1.0 / 100.0;
const PrintfArgConversions kThreeDoubles = {{"f"}, {"f"}, {"f"}};
const PrintfArgConversions kTwoDoubles = {{"f"}, {"f"}};
const PrintfArgConversions kOneDouble = {{"f"}};
const PrintfArgConversions kTwoUnsigned = {{"u"}, {"u"}};

}  // namespace

const char* vc_checked_format(const char* english, const PrintfArgConversions& conversions) {
  const char* translated = translate(english);
  // A translated format whose conversions differ from the values passed would make vsnprintf read
  // the wrong arguments, so it is used only after the check.
  return check_printf_args(nullptr, conversions, TextArg(translated)) ? translated : english;
}

std::string vc_printf(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::vsnprintf(buffer, sizeof buffer, format, args);
#pragma GCC diagnostic pop
  va_end(args);
  return buffer;
}

void VcLiveReadings::add_volts(uint16_t min, uint16_t max, uint16_t count, uint32_t sum, uint16_t average_count) {
  if (count == 0) return;
  // The seen flag matters because volts_min_ starts at 0, which would otherwise stay the lowest
  // value.
  volts_min_ = volts_seen_ ? std::min(volts_min_, min) : min;
  volts_max_ = volts_seen_ ? std::max(volts_max_, max) : max;
  volts_seen_ = true;
  // A row can give low and high without an average, which is why volts_text has a form with only
  // the average dashed.
  if (average_count == 0) return;
  volts_sum_ += sum;
  volts_average_count_ += average_count;
}

void VcLiveReadings::add_amps(uint32_t sum, uint32_t count) {
  amps_sum_ += sum;
  amps_count_ += count;
}

void VcLiveReadings::add_duty(uint16_t min, uint16_t max, uint32_t count) {
  if (count == 0) return;
  duty_min_ = duty_seen_ ? std::min(duty_min_, min) : min;
  duty_max_ = duty_seen_ ? std::max(duty_max_, max) : max;
  duty_seen_ = true;
}

std::string VcLiveReadings::volts_text() const {
  if (!volts_seen_) return translate("low  --.-- average --.-- high --.--");
  const double low = volts_min_ * kVoltsPerCount;
  const double high = volts_max_ * kVoltsPerCount;
  if (volts_average_count_ == 0) return vc_format("low  %.2f average --.-- high %.2f", kTwoDoubles, low, high);
  // Weighted by readings, not by rows: a sum of 4800 over 10 counts is 480, or 12.00 V.
  const double average = static_cast<double>(volts_sum_) / static_cast<double>(volts_average_count_) * kVoltsPerCount;
  return vc_format("low  %.2f average %.2f high %.2f", kThreeDoubles, low, average, high);
}

std::string VcLiveReadings::amps_text() const {
  if (amps_count_ == 0) return translate("average -.--");
  return vc_format("average %.2f", kOneDouble,
                   static_cast<double>(amps_sum_) / static_cast<double>(amps_count_) * kAmpsPerCount);
}

std::string VcLiveReadings::duty_text() const {
  if (!duty_seen_) return translate("low -- high --");
  return vc_format("low %02u high %02u", kTwoUnsigned, duty_percent(duty_min_), duty_percent(duty_max_));
}

std::string VcLiveReadings::drive_lines() const {
  // The duty label goes through vc_format, which turns its %% into one percent sign; the other two
  // labels are plain translations.
  return std::string(translate("\nVolts: ")) + volts_text() + translate("\nAmps: ") + amps_text() +
         vc_format("\nDuty cycle %%: ", {}) + duty_text();
}

}  // namespace Gui
