// What the header of a field-map data file tells its reader, as one fixed
// record: the record format, the module rows, the software that wrote the
// file and the file's name. The field-map index keeps it per file and the
// replay hands it to the GUI with the file's configuration.
#pragma once

#include <cstdint>

struct FieldMapFileHeader {
  int32_t file_format;
  int32_t file_revision;
  int32_t enable_1010_mode;
  // 1 where the row carries a row-unit module.
  int32_t rum_rows[54];
  // NUL-terminated.
  char software_version[108];
  // The file's name without its folders, NUL-terminated.
  char file_name[256];
};
static_assert(sizeof(FieldMapFileHeader) == 592);
