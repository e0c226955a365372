// The kinds of damage a field-map record file can carry after a good record,
// shared by the tests of the in-memory reader and the file stream.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct FieldMapRecordDamage {
  const char* name;
  std::vector<uint8_t> tail;
  bool more_after;  // a good record follows, never to be reached
};

inline std::span<const FieldMapRecordDamage> field_map_record_damages() {
  static const FieldMapRecordDamage damages[] = {
      {"cut length", {0x04, 0x00}, false},
      {"length past the end", {0x05, 0x00, 0x00, 0x00, 0x0A, 0x02, 0x08, 0x01}, false},
      {"huge length", {0xFF, 0xFF, 0xFF, 0xFF, 0x0A}, true},
      {"over the maximum", {0x01, 0x00, 0x00, 0x01}, true},
      {"bad message", {0x02, 0x00, 0x00, 0x00, 0x0A, 0x05}, true},
      {"bad wire type", {0x01, 0x00, 0x00, 0x00, 0x0F}, true},
  };
  return damages;
}
