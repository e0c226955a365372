/*
 * Builds the sentences that refuse a value, worded for the unit system the display shows when the
 * sentence is made. One atomic flag selects the English or the metric texts of a record. The range
 * and option describers in the header call these methods, and validate puts the result into its
 * failure. Stored values are converted only for the range sentence.
 */
#include "config/limits/value_limits.h"

#include "i18n/language.h"
#include "i18n/text_arg.h"
#include "util/format_check.h"

namespace veltrin::config {

std::atomic<int> metric_units_shown{0};

void set_unit_system(int system) {
  if (system == 0 || system == 1) metric_units_shown.store(system, std::memory_order_relaxed);
}

namespace {

bool metric_units_active() { return metric_units_shown.load(std::memory_order_relaxed) == 1; }

// Falls back to the translated word at each call, so a record without a label still gives a full
// sentence.
std::string display_name_of(const ValueLimitsText& text) {
  return text.label.empty() ? translate("value") : text.label;
}

std::string sentence_with_name(const char* format, const std::string& name) {
  return format_message_with_string(TextArg(TextSpec{0, format, nullptr}), name.c_str());
}

}  // namespace

std::string ValueLimitsBase::get_display_name() const {
  return display_name_of(metric_units_active() ? metric_text : english_text);
}

// The scale applies in both systems, the factor only in metric. The result points into this record
// and must not outlive it.
ShownUnits ValueLimitsBase::shown_units() const {
  if (metric_units_active()) return {&metric_text, scale, factor};
  return {&english_text, scale, 1.0};
}

std::string ValueLimitsBase::not_a_number_text() const {
  return sentence_with_name("The %s must be a number.", get_display_name());
}

std::string ValueLimitsBase::one_range_text(double low, double high) const {
  // Label, unit, decimals and conversion come from one read of the flag, so a switch meanwhile
  // cannot mix systems. With scale 1 and factor 2.54, a stored bound of 10 shows as 25.4 in
  // metric.
  const ShownUnits units = shown_units();
  const ValueLimitsText& text = *units.text;
  low = units.shown(low);
  high = units.shown(high);
  const std::string name = display_name_of(text);
  if (text.units.empty()) {
    return format_message_with_range(TextArg(TextSpec{0, "The %s must be between %.*lf and %.*lf.", nullptr}),
                                     name.c_str(), text.decimals, low, high);
  }
  return format_message_with_range_unit(TextArg(TextSpec{0, "The %s must be between %.*lf and %.*lf %s.", nullptr}),
                                        name.c_str(), text.decimals, low, high, text.units.c_str());
}

std::string ValueLimitsBase::required_range_text() const {
  return sentence_with_name("The %s is not in the required range.", get_display_name());
}

std::string ValueLimitsBase::options_text() const {
  return sentence_with_name("The %s is not one of the allowable options.", get_display_name());
}

std::string ValueLimitsBase::invalid_text() const {
  return sentence_with_name("The %s is invalid.", get_display_name());
}

}  // namespace veltrin::config
