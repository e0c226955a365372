// Reporting a configuration failure to the logs and the operator.
#include "config_manager/config_alerts.h"

#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "logging/log_macros.h"
#include "logging/logging_properties.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "syslog/event_posting.h"

namespace ThreadComm {
namespace {

constexpr unsigned kAlertErrorLevel = 2;

// Touches the logging configuration first so that it outlives the logger.
veltrin::logging::Logger make_files_logger() {
  veltrin::logging::logging_properties();
  return veltrin::logging::Logger("com.veltrin.config.ConfigFiles");
}

veltrin::logging::Logger& files_logger() {
  static veltrin::logging::Logger named = make_files_logger();
  return named;
}

// The text below the translated heading (none when null).
void post_alert(const char* heading, const std::string& text) {
  Gui::Popup popup;
  const std::string shown = heading != nullptr ? std::string(translate(heading)) + "\n\n" + text : text;
  popup.set_text(shown.c_str());
  popup.post();
}

}  // namespace

void report_config_failure(const std::string& details) {
  debug_printf(DLOG_TS "ERROR: %s\n", get_current_time_us(), details.c_str());
  VLOG(files_logger(), kAlertErrorLevel, details);
  // No event of the table names the configuration: the details carry what happened.
  syslog_post_report(details);
}

void alert_config_failure(const char* heading, const std::string& details) {
  report_config_failure(details);
  post_alert(heading, details);
}

void alert_config_failure(const char* heading, const char* sentence, const std::string& details) {
  report_config_failure(details);
  post_alert(heading, translate(sentence));
}

}  // namespace ThreadComm
