// A parser over an older field-map file written into a temporary folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/field_data/configuration_keys.h"
#include "fieldmap/field_map_parser.h"
#include "fieldmap/planting_log_data.h"
#include "support/temp_dir.h"

class LegacyFile {
 public:
  explicit LegacyFile(const std::string& content) : path(dir.file("map.dat")) {
    write_file_text(path, content);
    parser = std::make_unique<FieldMapParser>(path, FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
  }

  int header() { return parser->read_header(holder, &version, &revision, &quarnel, rum_rows); }
  // Reads the next record; its start offset in *start when given.
  int next(int full = 1, int64_t* start = nullptr) {
    int64_t offset = 0;
    const int result = parser->read_record(record.get(), full, &offset);
    if (start != nullptr) *start = offset;
    return result;
  }

  TempDir dir;
  std::string path;
  std::unique_ptr<FieldMapParser> parser;
  FieldMapConfigHolder holder;
  int version = 0;
  int revision = 0;
  int quarnel = 0;
  int32_t rum_rows[kLegacyRows] = {};
  std::unique_ptr<planting_log_data_t> record = std::make_unique<planting_log_data_t>();
};
