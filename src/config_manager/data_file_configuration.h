// The configuration block of a data file's header (field-map and summary
// files): what the planter was set to when the file was opened, between the
// file's own title lines and its "[Data]" line.
#pragma once

#include <cstdint>
#include <cstdio>

struct FieldMapHeaderInfo;

namespace ThreadComm {

// Writes "[Configuration]" with the display's versions and the data-log
// keys of the field of header (the default field when it names none),
// "[Down Force Configuration]", "[Row Unit Modules]" with "rum_count" and
// "rum_rows" (the 54 flags given, else those of the system information) and
// "[Auxiliary Units]". Sets *not_written (may be null) to 0. Returns 1 when
// written; 0 with a debug-log line when no configuration manager is
// registered or no file is given; 0 when a write fails.
int write_data_file_configuration(std::FILE* file, int* not_written, const int32_t* row_unit_modules,
                                  const FieldMapHeaderInfo& header);

}  // namespace ThreadComm
