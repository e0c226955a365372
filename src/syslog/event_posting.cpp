#include "syslog/event_posting.h"

#include <string>
#include <utility>

#include "SystemLog.pb.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "syslog/event_popups.h"
#include "syslog/system_event_log.h"
#include "util/format_check.h"

int32_t syslog_post_event(int32_t event_code, int32_t component_index, bool active, int32_t popup_allowed,
                          const char* text, const char* details) {
  if (opt::disable_system_log) return 1;
  if (event_code < 0 || !veltrin::protobuf::SystemLog_EventCode_IsValid(event_code)) return 0;
  const system_log_event_definition_t* definition = syslog_lookup_event(event_code);
  if (definition == nullptr) {
    debug_printf(DLOG_TS "ERROR: Unknown system log event %d\n", get_current_time_us(), event_code);
    return 1;
  }
  SyslogEventRecord record = syslog_new_event_record(*definition, component_index, active, text, details);
  if (definition->popup && popup_allowed == 1) syslog_show_event_popup(record, definition);
  return syslog_request_send_event(std::move(record)) ? 1 : 0;
}

int32_t syslog_post_event_printf(int32_t event_code, int32_t component_index, const TextArg& format, const char* text) {
  const std::string details = format_message_with_string(format, text);
  return syslog_post_event(event_code, component_index, true, 1, nullptr, details.c_str());
}

int32_t syslog_post_report(const std::string& details) {
  return syslog_post_event(veltrin::protobuf::SystemLog::EVENT_CODE_UNSPECIFIED_EVENT, -1, false, 1, nullptr,
                           details.c_str());
}

SyslogEventRecord syslog_new_event_record(const system_log_event_definition_t& definition, int32_t component_index,
                                          bool active, const char* text, const char* details) {
  SyslogEventRecord record;
  record.event_code = definition.code;
  record.system_id = definition.system_id;
  record.component_id = definition.component_id;
  record.component_index = component_index;

  int64_t absolute = 0;
  int64_t since_startup = 0;
  const bool valid = syslog_get_time(&absolute, &since_startup);
  const bool starts = !definition.lasting || active;
  const bool ends = !definition.lasting || !active;
  record.active = definition.lasting && active;
  if (starts) {
    record.start_time_since_startup = since_startup;
    record.start_time_absolute = absolute;
    record.start_absolute_valid = valid;
  }
  if (ends) {
    record.end_time_since_startup = since_startup;
    record.end_time_absolute = absolute;
    record.end_absolute_valid = valid;
  }

  if (text != nullptr) record.text = text;
  if (details != nullptr) record.details = details;
  return record;
}

bool syslog_get_time(int64_t* absolute, int64_t* since_startup) {
  *since_startup = get_monotonic_time_us();
  return syslog_absolute_time(get_current_time_us(), *since_startup, absolute);
}

bool syslog_absolute_time(int64_t wall_clock_us, int64_t since_startup_us, int64_t* absolute) {
  const bool clock_set = syslog_wall_clock_plausible(wall_clock_us);
  *absolute = clock_set ? wall_clock_us : since_startup_us;
  return clock_set;
}
