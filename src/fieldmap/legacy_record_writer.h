// Writing one planting record of the older field-map file, version 16
// revision 8, from the in-memory record.
#pragma once

#include <cstdint>
#include <cstdio>

struct planting_log_data_t;

// Writes the record field by field: row-unit module entries for the rows
// flagged in rum_rows (54 flags, null: none) in row order up to the
// record's module count, then zero entries up to that count; the Lintrel
// blocks its status counts; the Quarnel block when quarnel is 1. Row and
// module counts above 54 are written as 54. False when a write failed.
bool writeRowDataRecord(std::FILE* out, const planting_log_data_t& record, int quarnel, const int32_t* rum_rows);
