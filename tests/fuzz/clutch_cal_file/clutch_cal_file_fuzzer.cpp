// The swath clutch calibration file reader under any bytes: it must stay
// inside the text, keep every history within a planter's rows, and read
// back what it writes for the histories it built.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dataproc/monitors/calibrations/clutch_cal_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ClutchHistories loaded;
  std::string error;
  if (!parse_clutch_cal_csv(text, loaded, &error)) {
    if (error.empty() || !loaded.planter_starts.empty()) std::abort();
    return 0;
  }
  loaded.trim();
  ClutchHistories again;
  if (!parse_clutch_cal_csv(clutch_cal_csv_text(loaded), again, &error)) std::abort();
  if (again.planter_starts.size() != loaded.planter_starts.size()) std::abort();
  if (again.planter_stops.size() != loaded.planter_stops.size()) std::abort();
  for (int r = 0; r < kClutchCalRows; ++r) {
    if (again.row_starts[r].size() != loaded.row_starts[r].size()) std::abort();
    if (again.row_stops[r].size() != loaded.row_stops[r].size()) std::abort();
  }
  return 0;
}
