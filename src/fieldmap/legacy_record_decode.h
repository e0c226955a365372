// Reading one planting record of the older field-map file: the fields of
// the record's version with their checks, converted into the newest
// layout, or only its leading fields with the rest stepped over.
#pragma once

#include <cstdint>
#include <cstdio>

struct planting_log_data_t;

struct LegacyRecordFormat {
  int version = 0;
  int revision = 0;
  int quarnel = 0;  // 1: version-16 records carry the Quarnel block
};

// Zero, then bit 0 of every row status set.
void clear_legacy_record(planting_log_data_t* record);

// Reads the record at the stream's position; never reads or steps past
// file_size. 1: read; 0: a failed read or check (its message logged with
// d_replay), the stream after the bytes read; -1: no record starts here,
// or the version has no planting records. With full false only the fields
// up to the row muted mask (the row count below version 4) and the Lintrel
// status are read.
int decode_legacy_record(std::FILE* in, int64_t file_size, const LegacyRecordFormat& format, bool full,
                         planting_log_data_t* record);
