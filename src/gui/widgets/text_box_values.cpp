// The value setters of a text box: a number formatted with the box's
// formats, scaled for the second display-unit system, and the checks that
// keep a format away from a value it does not fit.
#include <cmath>
#include <string>

#include "debuglog/debug_log.h"
#include "gui/widgets/text_box.h"
#include "platform/clock.h"
#include "util/format_check.h"
#include "util/rounding.h"
#include "util/string_printf.h"
#include "util/thousands_text.h"

namespace Gui {

namespace {

// The conversions each value type accepts; a mismatch is logged.
const PrintfArgConversions kIntConversions = {{"d", "i", "o"}};
const PrintfArgConversions kFloatConversions = {{"f", "F", "g", "G", "e", "E"}};
// A plain "%f" for a double is not in this list, so it is logged, yet kFloatingConversions still
// lets it format the value.
const PrintfArgConversions kDoubleConversions = {{"lf", "lg", "le"}};
// What may still format a float or a double after a logged mismatch: both
// reach printf as a double, so "%f" and "%lf" print them alike.
const PrintfArgConversions kFloatingConversions = {{"f", "F", "g", "G", "e", "E", "lf", "lF", "lg", "lG", "le", "lE"}};

// Logs a format that does not fit one value of the type; true when the
// format may format it all the same.
bool format_usable(const char* format, const PrintfArgConversions& accepted, const PrintfArgConversions& usable) {
  // A format that is not set is unusable but is no error, so nothing is logged.
  if (format == nullptr) return false;
  std::string error;
  if (check_printf_args(&error, accepted, TextArg(format))) return true;
  debug_printf(DLOG_TS "TEXTBOX FORMAT ERROR: %s: %s\n", get_current_time_us(), format, error.c_str());
  // The second check decides with the wider list and passes no error string, as the mismatch has
  // just been logged.
  return check_printf_args(nullptr, usable, TextArg(format));
}

// Formats one value with a format that passed its check.
template <typename T>
std::string formatted_value(const char* format, T value) {
  std::string text;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // The format is known only at run time, hence the silenced warning; the compiler cannot match it
  // to the value. check_formats() must have accepted it for the type passed here.
  string_printf(&text, format, value);
#pragma GCC diagnostic pop
  return text;
}

}  // namespace

// Compares after the same narrowing to uint8_t that store_settings() applies; otherwise a value
// outside that range would differ from its stored form on each call.
bool TextBox::settings_differ(GtkWidget* widget, int display_units, int valid) const {
  return widget != widget_ || static_cast<uint8_t>(valid) != valid_ ||
         static_cast<uint8_t>(display_units) != display_units_;
}

void TextBox::store_settings(GtkWidget* widget, int display_units, int valid) {
  // A null widget keeps the one stored before. settings_differ() still counts null as a change
  // while a widget is stored.
  if (widget != nullptr) widget_ = widget;
  display_units_ = static_cast<uint8_t>(display_units);
  valid_ = static_cast<uint8_t>(valid);
}

// The setters call this when the box last held another value type or none, so a bad format is
// logged on that switch and not again for each new value. The results stay in the two flags that
// usable_format() reads.
void TextBox::check_formats(ValueType type) {
  const PrintfArgConversions& accepted = type == ValueType::kInt     ? kIntConversions
                                         : type == ValueType::kFloat ? kFloatConversions
                                                                     : kDoubleConversions;
  const PrintfArgConversions& usable = type == ValueType::kInt ? kIntConversions : kFloatingConversions;
  format_usable_ = format_usable(format_, accepted, usable) ? 1 : 0;
  format2_usable_ = format_usable(format2_, accepted, usable) ? 1 : 0;
}

// Leaves exactly one of the three flags set. Each setter reads its own flag to learn whether the
// stored value is of its type and the formats have been checked for it.
void TextBox::set_value_flag(ValueType type) {
  int_set_ = type == ValueType::kInt ? 1 : 0;
  float_set_ = type == ValueType::kFloat ? 1 : 0;
  double_set_ = type == ValueType::kDouble ? 1 : 0;
}

const char* TextBox::usable_format(bool at_threshold) const {
  // From the threshold upwards a format2_ that failed its check gives null; format_ does not step
  // in. Without a format2_, format_ serves on both sides of the threshold.
  if (format2_ != nullptr && at_threshold) return format2_usable_ != 0 ? format2_ : nullptr;
  return format_usable_ != 0 ? format_ : nullptr;
}

int TextBox::set_int_value(GtkWidget* widget, int display_units, int valid, int32_t value) {
  // Has to run before store_settings(), which overwrites the values it compares with.
  const bool changed = settings_differ(widget, display_units, valid);
  if (!changed && int_set_ != 0 && value == int_value_) return 0;
  store_settings(widget, display_units, valid);
  // Has to come before set_value_flag(), which sets the flag tested here.
  if (int_set_ == 0) check_formats(ValueType::kInt);
  // Stored even if the value is not shown, so that a repeated call can still return early.
  int_value_ = value;
  set_value_flag(ValueType::kInt);
  if (!shows_value()) return finish_value(changed, nullptr, false);
  // Only the displayed number is scaled; int_value_ keeps the raw one, so the comparison at the
  // top does not depend on the scale.
  const int32_t shown = display_units_ == 1 ? cut_to_i32(static_cast<float>(value) * scale_ + 0.5f) : value;
  const char* format = usable_format(static_cast<float>(shown) >= threshold_);
  // No usable format: the value is refused, so the box shows its placeholder, or nothing, and no
  // units.
  if (format == nullptr) return finish_value(changed, nullptr, true);
  const std::string text = formatted_value(format, shown);
  return finish_value(changed, &text, false);
}

// A value that is not a number never equals the one shown: it always counts
// as a change.
int TextBox::set_float_value(GtkWidget* widget, int display_units, int valid, float value) {
  const bool changed = settings_differ(widget, display_units, valid) || std::isnan(value);
  if (!changed && float_set_ != 0 && value == float_value_) return 0;
  store_settings(widget, display_units, valid);
  if (float_set_ == 0) check_formats(ValueType::kFloat);
  float_value_ = value;
  set_value_flag(ValueType::kFloat);
  if (!shows_value()) return finish_value(changed, nullptr, false);
  const float shown = display_units_ == 1 ? value * scale_ : value;
  // The threshold applies to the scaled number. With threshold_ 100 and scale_ 0.5 a value of 150
  // is shown as 75 and uses format_, while unscaled it would take format2_ if that is set.
  const char* format = usable_format(shown >= threshold_);
  if (format == nullptr) return finish_value(changed, nullptr, true);
  // A float passed through variable arguments becomes a double anyway; the cast states it.
  const std::string text = formatted_value(format, static_cast<double>(shown));
  return finish_value(changed, &text, false);
}

// There is no validity argument: a double counts as valid, so 1 is compared and stored. It is also
// the only value type whose text gets thousands separators.
int TextBox::set_double_value(GtkWidget* widget, int display_units, double value) {
  const bool changed = settings_differ(widget, display_units, 1) || std::isnan(value);
  if (!changed && double_set_ != 0 && value == double_value_) return 0;
  store_settings(widget, display_units, 1);
  if (double_set_ == 0) check_formats(ValueType::kDouble);
  double_value_ = value;
  set_value_flag(ValueType::kDouble);
  if (!shows_value()) return finish_value(changed, nullptr, false);
  const double shown = display_units_ == 1 ? value * static_cast<double>(scale_) : value;
  const char* format = usable_format(shown >= static_cast<double>(threshold_));
  if (format == nullptr) return finish_value(changed, nullptr, true);
  const std::string text = insert_thousands_separators(formatted_value(format, shown));
  return finish_value(changed, &text, false);
}

// Shared ending of the setters. A null formatted means there is no text for the value, and refused
// means that no format could be used. Returns 1 when a redraw was queued, else 0.
int TextBox::finish_value(bool changed, const std::string* formatted, bool refused) {
  // Units need valid_ to be exactly 1; another non-zero state shows the value without them.
  const bool shows_units = valid_ == 1 && !refused;
  suffix_.set(shows_units ? (display_units_ == 1 ? alt_units_text_ : units_text_) : TextArg());
  if ((valid_ == 0 || refused) && placeholder_ != TextArg()) {
    text_.set(placeholder_);
  } else {
    text_.set(TextArg(formatted != nullptr ? formatted->c_str() : ""));
  }
  const bool text_changed = text_.take_changed();
  // Both results are fetched before they are tested, because || would skip the second call
  // whenever the first gave true.
  const bool suffix_changed = suffix_.take_changed();
  // A new number that formats to the same text needs no redraw: 1.01 and 1.02 both give "1.0" with
  // "%.1f", and the call returns 0.
  if (!changed && !text_changed && !suffix_changed) return 0;
  invalidate();
  queue_redraw();
  return 1;
}

void TextBox::dump() {
  const auto or_null = [](const char* text) { return text != nullptr ? text : "<NULL>"; };
  // lines_ is empty until the first layout, and lines_[0] must not be read before that. Afterwards
  // the dump shows the first line only, as wrapped or cut, which can be older than the text while
  // layout_valid_ is 0.
  const bool laid_out = !lines_.empty();
  debug_printf(DLOG_TS
               "DUMP: Widget: %p  Layout? %d  Text: %s  Displayed Text: %s  Suffix: %s  Displayed Suffix: %s  "
               "Display Units: %d\n",
               get_current_time_us(), static_cast<const void*>(widget_), static_cast<int>(layout_valid_),
               or_null(text_.text()), laid_out ? lines_[0].c_str() : "<NULL>", or_null(suffix_.text()),
               laid_out ? shown_suffix_.c_str() : "<NULL>", static_cast<int>(display_units_));
}

}  // namespace Gui
