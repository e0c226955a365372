#include "config_manager/module_row_map.h"

#include "PlanterConfig.pb.h"
#include "config_manager/change_classes.h"

namespace ThreadComm {

void configure_row_map(ModuleRowMap& map, const veltrin::config::PlanterConfig& planter) {
  map.first_module = true;
  map.kalvorn = kalvorn_down_force(planter);
  map.electric_drives = has_electric_drives(planter);
  map.row_count = static_cast<int>(planter.planter().num_rows());
  map.split_row_kind = 0;
  map.rows_valid = true;
  map.modules_valid = true;
}

std::optional<int> module_for_row(const ModuleRowMap& map, int row) {
  if (!map.valid() || row < 0 || row >= map.row_count) return std::nullopt;
  int module = row + 1;
  switch (map.split_row_kind) {
    case 1:
      if (row % 2 != 0) return std::nullopt;
      module = row / 2 + 1;
      break;
    case 2:
      if (row % 2 == 0) return std::nullopt;
      module = row / 2 + 1;
      break;
    case 3:
      if (row >= (map.row_count + 1) / 2) return std::nullopt;
      break;
    default:
      break;
  }
  if (module >= kRowMapModules) return std::nullopt;
  return module;
}

std::optional<int> row_for_module(const ModuleRowMap& map, int module) {
  if (!map.valid() || module <= 0 || module >= kRowMapModules) return std::nullopt;
  int row = module - 1;
  if (map.kalvorn && !map.electric_drives) {
    switch (map.split_row_kind) {
      case 1:
        row = 2 * (module - 1);
        break;
      case 2:
        row = 2 * module - 1;
        break;
      case 3:
        if (module - 1 >= (map.row_count + 1) / 2) return std::nullopt;
        break;
      default:
        break;
    }
  }
  if (row < 0 || row >= kRowMapRows) return std::nullopt;
  return row;
}

}  // namespace ThreadComm
