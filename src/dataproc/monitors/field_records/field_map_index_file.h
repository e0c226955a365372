// The file that caches the field-map index, "./data/field_map_index.dat":
// the title "FieldMapIndex", the format 9, the season it was built for, the
// entry and point counts, each entry (888 bytes) with the two serialised
// configurations it records, then the points (16 bytes each), all
// little-endian without padding. Decoding trusts nothing of the file: every
// count, length and point is checked against what the file holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "packets/field_map_file_header.h"

namespace veltrin::config {
class PlanterConfig;
}
namespace veltrin::protobuf {
class ClientFarmFieldSingleConfig;
}

inline constexpr char kFieldMapIndexTitle[] = "FieldMapIndex";
inline constexpr std::size_t kFieldMapIndexTitleBytes = sizeof kFieldMapIndexTitle - 1;
inline constexpr uint32_t kFieldMapIndexFormat = 9;
inline constexpr int32_t kFieldMapIndexParsed = 12;
inline constexpr std::size_t kFieldMapIndexPathBytes = 256;

struct FieldMapIndexEntry {
  // "./data/<folder>/<file>", NUL-terminated.
  char path[kFieldMapIndexPathBytes];
  // When indexed; 0: not indexed.
  int32_t file_size;
  int32_t file_format;
  int32_t file_revision;
  uint8_t seen;
  uint8_t enable_1010_mode;
  uint8_t zero[6];
  // kFieldMapIndexParsed once parsed.
  int32_t parsed;
  FieldMapFileHeader header;
  uint32_t reserved_a;
  uint32_t planter_config_length;
  uint32_t reserved_b;
  uint32_t client_farm_field_length;
};
static_assert(sizeof(FieldMapIndexEntry) == 888);

struct FieldMapIndexPoint {
  int32_t entry;
  // Of the data point's record in its file.
  uint32_t offset;
  // Degrees x 1,000,000, truncated.
  int32_t latitude;
  int32_t longitude;
};
static_assert(sizeof(FieldMapIndexPoint) == 16);

// One indexed file: its entry and the configurations recorded with it.
struct FieldMapIndexFile {
  FieldMapIndexEntry entry{};
  std::shared_ptr<veltrin::config::PlanterConfig> planter;
  std::shared_ptr<veltrin::protobuf::ClientFarmFieldSingleConfig> client_farm_field;
};

struct FieldMapIndexContent {
  std::vector<FieldMapIndexFile> files;
  std::vector<FieldMapIndexPoint> points;
};

enum class FieldMapIndexDecode {
  kRead,
  // Too short for its header, or a foreign title.
  kBadHeader,
  // A format other than 9 or another season.
  kDiscarded,
  // An entry, its configurations or a count that the file cannot hold.
  kBadEntry,
  // The points do not fill the rest of the file, or one names no entry or
  // lies outside its file.
  kBadPoints,
};

struct FieldMapIndexDecoded {
  FieldMapIndexDecode result = FieldMapIndexDecode::kBadHeader;
  // As the file states them (for kDiscarded).
  uint32_t format = 0;
  int32_t season = 0;
  FieldMapIndexContent content;
};

// Decodes the file's bytes for the given season. Entries read have seen 0.
// Content is filled only with kRead.
FieldMapIndexDecoded decode_field_map_index(const std::string& bytes, int32_t season);
