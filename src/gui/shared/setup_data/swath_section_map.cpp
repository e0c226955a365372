/*
 * Builds and edits a fixed-size map from planter row to swath section, with -1 for a row in no
 * section. swath_row_map makes the map from the stored settings; the edit functions change it in
 * place and share swath_map_rows, which limits them to rows that exist and fit the map. Nothing is
 * written back to the settings here.
 */
#include "gui/shared/setup_data/swath_section_map.h"

#include <algorithm>

#include "PlanterConfig.pb.h"

namespace Gui {

namespace {

int swath_map_rows(uint32_t num_rows) {
  return static_cast<int>(std::min<uint32_t>(num_rows, static_cast<uint32_t>(RowSwathSections{}.size())));
}

}  // namespace

RowSwathSections swath_row_map(const veltrin::config::PlanterConfig_SwathControl& swath) {
  RowSwathSections map;
  map.fill(-1);
  const int stored = std::min(swath.row_swath_section_size(), static_cast<int>(map.size()));
  for (int r = 0; r < stored; ++r) {
    const int32_t section = swath.row_swath_section(r);
    if (section >= 0 && static_cast<uint32_t>(section) < swath.section_count()) {
      map[static_cast<std::size_t>(r)] = static_cast<int8_t>(section);
    }
  }
  return map;
}

bool add_row_to_section(RowSwathSections& map, uint32_t num_rows, int8_t section) {
  const int rows = swath_map_rows(num_rows);
  int last = -1;
  int count = 0;
  int first_free = -1;
  bool odd = false;
  bool even = false;
  for (int r = 0; r < rows; ++r) {
    const int8_t entry = map[static_cast<std::size_t>(r)];
    if (entry == section) {
      last = r;
      ++count;
      (r % 2 != 0 ? odd : even) = true;
    } else if (entry == -1 && first_free < 0) {
      first_free = r;
    }
  }
  // With 8 rows, a section on rows 0, 2 and 4 gets row 6, while one on rows 0 and 1 gets row 2. If
  // two past the last is off the end, the row right after is tried: rows 1, 3 and 5 of 7 give row
  // 6.
  int joining = -1;
  if (count == 0) {
    joining = first_free;
  } else if (last + 2 < rows && count >= 2 && odd != even) {
    joining = last + 2;
  } else if (last + 1 < rows) {
    joining = last + 1;
  }
  if (joining < 0) return false;
  map[static_cast<std::size_t>(joining)] = section;
  return true;
}

bool remove_row_from_section(RowSwathSections& map, uint32_t num_rows, int8_t section) {
  for (int r = swath_map_rows(num_rows) - 1; r >= 0; --r) {
    if (map[static_cast<std::size_t>(r)] != section) continue;
    map[static_cast<std::size_t>(r)] = -1;
    return true;
  }
  return false;
}

void apply_section_ticks(RowSwathSections& map, uint32_t num_rows, int8_t section, std::span<const bool> ticked) {
  // A tick list shorter than the row count leaves the remaining rows unchanged.
  const int rows = std::min(swath_map_rows(num_rows), static_cast<int>(ticked.size()));
  for (int r = 0; r < rows; ++r) {
    int8_t& entry = map[static_cast<std::size_t>(r)];
    if (ticked[static_cast<std::size_t>(r)]) {
      entry = section;
    } else if (entry == section) {
      entry = -1;
    }
  }
}

}  // namespace Gui
