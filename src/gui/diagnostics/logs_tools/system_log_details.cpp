/*
 * Turns one log record into display text. The two cell functions and the details page take their
 * dates and times from the same formatter, so the list and the details agree. The details page
 * also looks up the event's definition by its code, and works without one.
 */
#include "gui/diagnostics/logs_tools/system_log_details.h"

#include "i18n/language.h"
#include "syslog/event_definition.h"
#include "syslog/event_placeholders.h"
#include "syslog/event_times.h"
#include "util/string_printf.h"

namespace {

bool has_text(const char* text) { return text != nullptr && text[0] != '\0'; }

// An empty line, then the text on a line of its own.
void append_paragraph(std::string& out, const char* text) { string_appendf(&out, "\n%s\n", text); }

}  // namespace

std::string system_log_start_cell(const SyslogEventRecord& record) {
  const SyslogTimeTexts times = syslog_format_times(record);
  return times.start_date + "\n" + times.start_time;
}

std::string system_log_end_cell(const SyslogEventRecord& record) {
  const SyslogTimeTexts times = syslog_format_times(record);
  return times.end_date + "\n" + times.end_time;
}

std::string system_log_details_text(const SyslogEventRecord& record, const veltrin::config::ConfigRef& config) {
  std::string out;
  if (record.active) {
    string_printf(&out, "%s %d - %s\n", translate("Event Code"), record.event_code, translate("Active"));
  } else {
    string_printf(&out, "%s %d\n", translate("Event Code"), record.event_code);
  }
  string_appendf(&out, "%s\n\n", record.text.c_str());
  const system_log_event_definition_t* definition = syslog_lookup_event(record.event_code);
  const SyslogTimeTexts times = syslog_format_times(record);
  // Only a known event that is not lasting gets the single time line; an unknown code falls
  // through to start and end times.
  if (definition != nullptr && !definition->lasting) {
    string_appendf(&out, "%s:  %s %s\n", translate("Time"), times.start_date.c_str(), times.start_time.c_str());
  } else {
    string_appendf(&out, "%s:  %s %s\n", translate("Start Time"), times.start_date.c_str(), times.start_time.c_str());
    string_appendf(&out, "%s:  %s %s\n", translate("End Time"), times.end_date.c_str(), times.end_time.c_str());
  }
  if (definition != nullptr && has_text(definition->description.translated())) {
    // The placeholders are expanded in place, so this works on a copy and leaves the shared
    // definition as it is.
    std::string description = definition->description.translated();
    syslog_expand_placeholders(description, record, config);
    append_paragraph(out, description.c_str());
  }
  if (!record.details.empty()) append_paragraph(out, record.details.c_str());
  // The action text goes out as translated, with no placeholder expansion.
  if (definition != nullptr && has_text(definition->action.translated())) {
    append_paragraph(out, definition->action.translated());
  }
  return out;
}
