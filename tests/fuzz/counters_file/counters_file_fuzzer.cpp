// The field counters file reader on any bytes. Whatever they hold, the
// values read, written out and read again write out the very same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dataproc/field_summary/counters_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const CounterFileValues values = parse_counters_file(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string once = counters_file_text(values);
  if (counters_file_text(parse_counters_file(once)) != once) std::abort();
  return 0;
}
