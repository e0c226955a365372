// Publication of the entries of the event store on the event bus, one
// SystemLogEntryEvent for every entry stored and every entry completed.
#pragma once

#include "syslog/event_definition.h"
#include "packets/syslog_event_record.h"

// Publishes the record as a SystemLogEntry: its start when the definition is
// instantaneous or the record is active, else its end. Fields whose values
// the message cannot carry are left out. A null definition is looked up by
// the record's event code; a code without one counts as instantaneous.
void syslog_publish_record(const SyslogEventRecord& record, const system_log_event_definition_t* definition = nullptr);
