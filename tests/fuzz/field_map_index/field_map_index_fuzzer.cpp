// The field-map index file's decoding on any bytes, for the season the
// bytes themselves name (so the entries and points are reached). What it
// accepts must be safe to replay: every point names an entry and lies
// inside that entry's file, and every entry's path is terminated.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dataproc/monitors/field_records/field_map_index_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  int32_t season = 0;
  if (size >= 21) std::memcpy(&season, data + 17, sizeof season);
  const FieldMapIndexDecoded decoded = decode_field_map_index(bytes, season);
  if (decoded.result != FieldMapIndexDecode::kRead) return 0;
  const auto& files = decoded.content.files;
  for (const FieldMapIndexFile& file : files) {
    if (std::memchr(file.entry.path, '\0', sizeof file.entry.path) == nullptr || !file.planter ||
        !file.client_farm_field) {
      std::abort();
    }
  }
  for (const FieldMapIndexPoint& point : decoded.content.points) {
    if (point.entry < 0 || static_cast<std::size_t>(point.entry) >= files.size()) std::abort();
    if (point.offset >= static_cast<uint32_t>(files[static_cast<std::size_t>(point.entry)].entry.file_size)) {
      std::abort();
    }
  }
  return 0;
}
