// The fixed English display names of system ids and of each system's
// component ids, as the CSV export writes them. They are never
// translated. Constant data, read from any thread without a lock.
#pragma once

#include <cstdint>
#include <span>

#include "i18n/text_spec.h"

struct SyslogName {
  int32_t id;
  TextSpec name;
};

// The name of `id` in a table sorted by id; "Unknown" when the table has
// no entry for it, the empty text when the entry's text is absent.
const char* syslog_name_in(std::span<const SyslogName> table, int32_t id);

// The empty text for ids below 0, and above 13 other than 9999.
const char* syslog_system_name(int32_t system_id);

// The empty text outside the system's component ids, for any component of
// a system without components (11, 9999) and for unknown systems.
const char* syslog_component_name(int32_t system_id, int32_t component_id);
