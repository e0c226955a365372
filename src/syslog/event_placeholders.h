// The placeholders of event texts ("Row __", "DAISYWHERE__", "KDOSEON __"
// and the others) and what replaces them: the rows, place, tank, product or
// text of the event's record, in translated phrases.
#pragma once

#include <string>

#include "config/change_set/config_ref.h"
#include "packets/syslog_event_record.h"

// Replaces the first occurrence of each placeholder, in a fixed order, by
// what the record says; a placeholder whose value is out of range stays or
// becomes an "unknown" phrase. The configuration gives tank and product
// names and the drive system.
void syslog_expand_placeholders(std::string& text, const SyslogEventRecord& record,
                                const veltrin::config::ConfigRef& config);
