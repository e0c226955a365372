// The header comparison and the whole-record check of field-map data files
// on any bytes. The first byte splits the rest into two files. A strict
// match is also a match without strictness, and a file always matches
// itself when it matches anything.
#include <cstdint>
#include <cstdlib>

#include "fieldmap/field_map_file_names.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile first;
  static fuzz::MemoryFile second;
  if (size == 0) return 0;
  const std::size_t split = 1 + (size - 1) * data[0] / 255;
  first.assign(data + 1, split - 1);
  second.assign(data + split, size - split);
  const bool strict = headersMatch(first.path(), second.path(), 1);
  const bool loose = headersMatch(first.path(), second.path(), 0);
  if (strict && !loose) std::abort();
  if (loose && !headersMatch(first.path(), first.path(), 1)) std::abort();
  field_map_records_complete(first.path(), 2'831'155);
  field_map_records_complete(second.path(), 64);
  return 0;
}
