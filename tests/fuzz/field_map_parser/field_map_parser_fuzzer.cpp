// The older field-map file reader on any bytes: the header, then every
// record read whole and read partially, which must step over the same
// bytes; then the removal of current-format blocks, whose output must read
// back as records alone.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "config/field_data/configuration_keys.h"
#include "fieldmap/field_map_parser.h"
#include "fieldmap/planting_log_data.h"
#include "fuzz/support/fuzz_support.h"

namespace {

struct Step {
  int result;
  int64_t offset;
  int64_t end;
};

// Results and offsets of the records read until one is not.
std::vector<Step> read_all(const std::string& path, int full) {
  FieldMapParser parser(path, FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
  FieldMapConfigHolder holder;
  int32_t rum_rows[kLegacyRows];
  std::vector<Step> steps;
  if (parser.read_header(holder, nullptr, nullptr, nullptr, rum_rows) != 1) return steps;
  const auto record = std::make_unique<planting_log_data_t>();
  for (;;) {
    int64_t offset = 0;
    const int result = parser.read_record(record.get(), full, &offset);
    steps.push_back({result, offset, parser.position()});
    if (result != 1) return steps;
    if (record->row_count < 0 || record->row_count > kLegacyRows || record->rum_count > kLegacyRows) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile input;
  static fuzz::MemoryFile output;
  input.assign(data, size);
  const std::vector<Step> whole = read_all(input.path(), 1);
  const std::vector<Step> partial = read_all(input.path(), 0);
  if (whole.size() != partial.size()) std::abort();
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (whole[i].result != partial[i].result || whole[i].offset != partial[i].offset) std::abort();
    if (whole[i].result == 1 && whole[i].end != partial[i].end) std::abort();
    if (whole[i].end > static_cast<int64_t>(size)) std::abort();
  }

  output.assign(nullptr, 0);
  FieldMapParser parser(input.path(), FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
  if (parser.remove_stray_protobuf(output.path()) > 0) {
    for (const Step& step : read_all(output.path(), 1)) {
      if (step.result == 0) std::abort();
    }
  }
  fuzz::drain_debug_log();
  return 0;
}
