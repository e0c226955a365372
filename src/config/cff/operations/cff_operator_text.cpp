/*
 * Cleans typed names with the configuration's string parser and gives refused operations a shared
 * ending: the refuse functions fill in the message and return 0, so a caller can return the call
 * itself, while the last-field refusal goes only to the debug output.
 */
#include "config/cff/operations/cff_operator_text.h"

#include "config/text/values/string_parse.h"
#include "config/values/value_range_text.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "platform/clock.h"

namespace FieldConfig {

std::string normalise_cff_name(std::string_view text) {
  std::string name;
  veltrin::config::parse_string(&name, text, kCffNameMaxLength);
  return name;
}

int32_t refuse(std::string* error, const char* message) {
  if (error != nullptr) *error = translate(message);
  return 0;
}

int32_t refuse_value(std::string* error, const char* label) {
  value_range_error_text(error, 0, 0, label, 0, 1, nullptr, nullptr);
  return 0;
}

void log_last_field_kept() {
  if (opt::d_field_config) {
    debug_printf(DLOG_TS "FieldConfig: Prevented deleting last field\n", get_current_time_us());
  }
}

}  // namespace FieldConfig
