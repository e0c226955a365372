// The configuration block of a data file's header (field-map and summary
// files): what the planter was set to when the file was opened, between the
// file's own title lines and its "[Data]" line.
#pragma once

#include <cstdint>
#include <cstdio>

struct FieldMapHeaderInfo;

namespace ThreadComm {

struct SystemInfo;

// Writes "[Configuration]" with the display's versions and the data-log
// keys of the field of header (the default field when it names none),
// "[Down Force Configuration]" with the five valve rates, "[Row Unit
// Modules]" with "rum_count" and "rum_rows" (the 54 flags given, else those
// of the system information) and "[Auxiliary Units]" with the connector
// hardware versions, the down-force control module, the accessory module's
// serial and, when it is present, its check number. Sets *not_written (may
// be null) to 0. Returns 1 when written; 0 with a debug-log line when the
// client/farm/field store holds no live field or no file is given; 0 when a
// write fails.
int write_log_config_info(std::FILE* file, int* not_written, const int32_t* row_unit_modules,
                          const FieldMapHeaderInfo& header);

// The "clm_present" number: the CRC-32 of the accessory module's serial
// then the display's serial, each as 4 little-endian bytes.
uint32_t accessory_check_number(const SystemInfo& info);

}  // namespace ThreadComm
