#include "syslog/event_publication.h"

#include <google/protobuf/text_format.h>

#include <algorithm>
#include <memory>
#include <string>

#include "SystemLog.pb.h"
#include "SystemLogEntry.pb.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "options/options.h"
#include "platform/clock.h"
#include "syslog/system_log_entry_event.h"

using veltrin::protobuf::SystemLog;
using veltrin::protobuf::SystemLogEntry;

namespace {

bool is_system_log_id(int32_t system_id) {
  return (system_id >= SystemLog::SYSTEM_ID_ENTIRE_SYSTEM && system_id <= SystemLog::SYSTEM_ID_KDOSE) ||
         system_id == SystemLog::SYSTEM_ID_SHOW_SINGLE_EVENT;
}

SystemLogEntry::EventState state_of(const SyslogEventRecord& record, bool lasting) {
  if (!lasting) return SystemLogEntry::EVENT_STATE_INSTANTANEOUS;
  return record.active ? SystemLogEntry::EVENT_STATE_ACTIVE : SystemLogEntry::EVENT_STATE_INACTIVE;
}

void fill_entry(const SyslogEventRecord& record, bool lasting, SystemLogEntry& entry) {
  entry.set_internal_id(record.internal_id);
  if (SystemLog::EventCode_IsValid(record.event_code)) {
    entry.set_event_code(static_cast<SystemLog::EventCode>(record.event_code));
  }
  if (is_system_log_id(record.system_id)) entry.set_system_id(static_cast<SystemLog::SystemID>(record.system_id));
  if (record.component_id >= 0) entry.set_component_id(static_cast<uint32_t>(record.component_id));
  if (record.component_index != kNoComponentIndex) {
    entry.add_component_index(static_cast<uint32_t>(record.component_index));
  }
  entry.set_state(state_of(record, lasting));

  if (!lasting || record.active) {
    entry.set_start_time_since_startup(record.start_time_since_startup);
    if (record.start_absolute_valid) entry.set_start_time_absolute(record.start_time_absolute);
    if (!record.text.empty()) entry.set_text(record.text);
    if (!record.details.empty()) entry.set_details(record.details);
  } else {
    entry.set_end_time_since_startup(record.end_time_since_startup);
    if (record.end_absolute_valid) entry.set_end_time_absolute(record.end_time_absolute);
  }
}

void trace_dispatch(const SystemLogEntry& entry) {
  std::string text;
  google::protobuf::TextFormat::PrintToString(entry, &text);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  debug_printf(DLOG_TS "SYSLOG: Dispatched (%d lines):\n%s", get_current_time_us(), lines, text.c_str());
}

}  // namespace

void syslog_publish_record(const SyslogEventRecord& record, const system_log_event_definition_t* definition) {
  if (definition == nullptr) definition = syslog_lookup_event(record.event_code);
  const bool lasting = definition != nullptr && definition->lasting;
  auto event = std::make_shared<veltrin::event::SystemLogEntryEvent>();
  fill_entry(record, lasting, event->message());
  if (opt::d_system_log) trace_dispatch(event->message());
  veltrin::event::EventBus::instance().publish(event);
}
