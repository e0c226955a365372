// The row status report of the ready and update-status packets: which rows
// carry a row unit module and what state each module is in.
#pragma once

#include <cstdint>

class StatusOutputs;

inline constexpr int32_t kRowStatusSourceConnector = 0;
inline constexpr int32_t kRowStatusSourceSrm = 1;
inline constexpr int32_t kRowStatusSourceNone = 2;

// Applies one report: codes holds 54 signed row codes, or is null when the
// report has none. Stores the seed source (and, for sources 0 and 1, the
// configuration's last seed mode), the row states and both record flags,
// then publishes the record.
void process_system_info_row_status(StatusOutputs& outputs, int32_t source, const uint8_t* codes);
