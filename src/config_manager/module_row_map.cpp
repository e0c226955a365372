/*
 * Translates between planter rows, row module numbers and bus addresses. row_module_map_update
 * must fill a map first, because lookups through an unfilled map answer none; row_to_drive_index
 * and module_address work without one. row_to_module and row_to_drive_index hold the same split
 * rules in opposite directions, so a change to one must be mirrored in the other.
 */
#include "config_manager/module_row_map.h"

#include "PlanterConfig.pb.h"
#include "config_manager/change_classes.h"

namespace ThreadComm {

namespace {

using veltrin::config::PlanterConfig_ActiveRows;

// The split kinds are the Kalvorn enabled-rows values that split the rows.
bool is_split_row_kind(int enabled_rows) {
  return enabled_rows == PlanterConfig_ActiveRows::PlanterConfig_ActiveRows_ACTIVE_ROWS_ODD ||
         enabled_rows == PlanterConfig_ActiveRows::PlanterConfig_ActiveRows_ACTIVE_ROWS_EVEN ||
         enabled_rows == PlanterConfig_ActiveRows::PlanterConfig_ActiveRows_ACTIVE_ROWS_LEFT;
}

}  // namespace

void row_module_map_update(ModuleRowMap& map, const veltrin::config::PlanterConfig& planter) {
  map.first_module = true;
  map.kalvorn = kalvorn_down_force(planter);
  map.electric_drives = has_electric_drives(planter);
  map.row_count = static_cast<int>(planter.planter().num_rows());
  const int enabled_rows = planter.kalvorn().enabled_rows();
  // Zero with electric drives, or for an enabled-rows value that is not a split kind, so the
  // lookups fall through to plain numbering.
  map.split_row_kind = map.kalvorn && !map.electric_drives && is_split_row_kind(enabled_rows) ? enabled_rows : 0;
  map.rows_valid = true;
  map.modules_valid = true;
}

std::optional<int> row_to_module(const ModuleRowMap& map, int row) {
  if (!map.valid() || row < 0 || row >= map.row_count) return std::nullopt;
  int module = row + 1;
  // The map stores the enum's value while these labels are literals, so the two must stay equal.
  switch (map.split_row_kind) {
    case 1:
      // Row 4 gets module 4 / 2 + 1 = 3; row 3 has none.
      if (row % 2 != 0) return std::nullopt;
      module = row / 2 + 1;
      break;
    case 2:
      // Row 5 also gets module 5 / 2 + 1 = 3; row 4 has none.
      if (row % 2 == 0) return std::nullopt;
      module = row / 2 + 1;
      break;
    case 3:
      // An odd count gives the middle row to the served half: of 7 rows, rows 0 to 3 have modules
      // 1 to 4.
      if (row >= (map.row_count + 1) / 2) return std::nullopt;
      break;
    default:
      break;
  }
  if (module >= kRowMapModules) return std::nullopt;
  return module;
}

std::optional<int> row_to_drive_index(int module, bool kalvorn, bool electric_drives, int enabled_rows, int row_count) {
  if (module <= 0 || module >= kRowMapModules) return std::nullopt;
  int row = module - 1;
  if (kalvorn && !electric_drives) {
    switch (enabled_rows) {
      case 1:
        // Module 3 serves row 4 here, and row 5 in the next case.
        row = 2 * (module - 1);
        break;
      case 2:
        row = 2 * module - 1;
        break;
      case 3:
        if (module - 1 >= (row_count + 1) / 2) return std::nullopt;
        break;
      default:
        break;
    }
  }
  // Doubling can leave the row range: module 28 of kind 1 would be row 54, so it gets none.
  if (row < 0 || row >= kRowMapRows) return std::nullopt;
  return row;
}

std::optional<int> module_to_row(const ModuleRowMap& map, int module) {
  if (!map.valid()) return std::nullopt;
  return row_to_drive_index(module, map.kalvorn, map.electric_drives, map.split_row_kind, map.row_count);
}

std::optional<int> row_to_module_address(const ModuleRowMap& map, int row) {
  const std::optional<int> module = row_to_module(map, row);
  if (!module) return std::nullopt;
  return *module + kRowModuleAddressBase;
}

std::optional<int> module_address(int module) {
  // Module 0 is accepted here although it serves no row: its address is 32, and module 54 has 86.
  if (module < 0 || module >= kRowMapModules) return std::nullopt;
  return module + kRowModuleAddressBase;
}

}  // namespace ThreadComm
