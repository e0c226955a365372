#include "config/values/value_range_text.h"

#include "config/display/display_config.h"
#include "i18n/language.h"
#include "util/string_printf.h"
#include "util/thousands_text.h"

namespace {

// "%.*lf" prints what the format built from "%%.%dlf" prints.
std::string formatted_limit(double value, int decimals) {
  std::string number;
  string_printf(&number, "%.*lf", decimals, value);
  return insert_thousands_separators(number);
}

}  // namespace

void value_range_error_text(std::string* text, int decimals, double minimum, const char* label, double maximum,
                            double metric_factor, const char* imperial_unit, const char* metric_unit) {
  if (text == nullptr) return;
  *text = translate("Error setting the ");
  *text += translate(label);
  *text += ".";
  if (!(maximum > minimum)) return;
  const bool metric = display_units_metric();
  if (metric) {
    minimum *= metric_factor;
    maximum *= metric_factor;
  }
  *text += translate("  Please enter a value between ");
  *text += formatted_limit(minimum, decimals);
  *text += translate(" and ");
  *text += formatted_limit(maximum, decimals);
  const char* unit = metric ? metric_unit : imperial_unit;
  if (unit != nullptr) {
    *text += " ";
    *text += translate(unit);
  }
  *text += ".";
}
