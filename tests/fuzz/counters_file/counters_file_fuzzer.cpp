// The field counters file reader on any bytes. Whatever they hold, every
// figure read is finite and, but for the tank levels, not negative, and the
// values read, written out and read again write out the very same text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dataproc/field_summary/files/counters_file.h"

namespace {

bool sound(const Counter& counter) {
  return std::isfinite(counter.acres) && counter.acres >= 0.0 && counter.seeds >= 0 && std::isfinite(counter.units) &&
         counter.units >= 0.0 && counter.date_reset >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const CounterFileValues values = parse_counters_file(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!sound(values.a) || !sound(values.b) || !sound(values.unarchived) || !std::isfinite(values.tank_levels[0]) ||
      !std::isfinite(values.tank_levels[1])) {
    std::abort();
  }
  const std::string once = counters_file_text(values);
  if (counters_file_text(parse_counters_file(once)) != once) std::abort();
  return 0;
}
