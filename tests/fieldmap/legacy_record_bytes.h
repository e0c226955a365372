// The bytes the older-record writer writes for a record, for tests that
// build files from records.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fieldmap/legacy_record_writer.h"
#include "fieldmap/planting_log_data.h"

inline std::string written(const planting_log_data_t& record, int quarnel = 0, const int32_t* rum_rows = nullptr) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&data, &size);
  EXPECT_TRUE(writeRowDataRecord(out, record, quarnel, rum_rows));
  std::fclose(out);
  std::string bytes(data, size);
  std::free(data);
  return bytes;
}
