// The reading state of the client/farm/field text sections during one
// configuration text load.
#pragma once

#include <cstdint>
#include <vector>

#include "config/cff/store/cff_field_index.h"

namespace FieldConfig {

// Header columns of one section, set by its header line: one column per
// key of the section's table, -1 when the header lacks the key. The field
// section also counts the rows it skipped because the store was full.
struct SectionColumns {
  bool header_done = false;
  int part_count = 0;
  int matched = 0;
  std::vector<int> column;
  int rows_without_room = 0;
};

// The four sections of one load. The same store_cleared flag is passed to
// load_cff, so a binary load and the field section of one load clear the
// store only once. The field index serves the field and seed hybrid rows;
// index_hold is the store's lock hold it was last used in.
struct TextLoad {
  bool store_cleared = false;
  // Fields of the binary tree the store had no room for.
  int binary_fields_without_room = 0;
  SectionColumns fields;
  SectionColumns seed_hybrids;
  SectionColumns farms;
  SectionColumns clients;
  CffFieldIndex index;
  uint64_t index_hold = 0;
};

}  // namespace FieldConfig
