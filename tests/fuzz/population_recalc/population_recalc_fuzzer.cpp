// The population recalculation of older field-map files on any bytes, taken
// as a whole file when they begin with "[", else as records behind the
// header of a file it recalculates. A file it reports as changed must read
// back record by record with populations within their limit.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "config/field_data/configuration_keys.h"
#include "dataproc/replay/population_replayer.h"
#include "fieldmap/field_map_parser.h"
#include "fieldmap/planting_log_data.h"
#include "fieldmap/record_replayer.h"
#include "fuzz/support/fuzz_support.h"

namespace {

const std::string kRecalcFuzzHeader =
    "[Field Map]\nfile_format=16\nfile_revision=8\ndisplay_unit_software_version=8.51.54\nrum_rows=1-4\n[Data]\n";

void check_output(const std::string& path) {
  FieldMapParser parser(path, FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
  FieldMapConfigHolder holder;
  if (parser.read_header(holder, nullptr, nullptr, nullptr, nullptr) != 1) std::abort();
  const auto record = std::make_unique<planting_log_data_t>();
  for (;;) {
    int64_t offset = 0;
    const int result = parser.read_record(record.get(), 1, &offset);
    if (result < 0) return;
    if (result == 0) std::abort();
    for (int row = 0; row < kLegacyRows; ++row) {
      if (record->population[row] > kMaxRecalculatedPopulation) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile input;
  static fuzz::MemoryFile output;
  if (size > 0 && data[0] == '[') {
    input.assign(data, size);
  } else {
    std::string file = kRecalcFuzzHeader;
    file.append(reinterpret_cast<const char*>(data), size);
    input.assign(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  }
  output.assign(nullptr, 0);
  FieldMapParser parser(input.path(), FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
  PopulationReplayer replayer;
  if (parser.recalculate_population(output.path(), replayer) == 1) check_output(output.path());
  for (int row = -1; row <= kLegacyRows; ++row) {
    if (recalculated_population(replayer.row_sums(row), 30.0f) > kMaxRecalculatedPopulation) std::abort();
  }
  fuzz::drain_debug_log();
  return 0;
}
