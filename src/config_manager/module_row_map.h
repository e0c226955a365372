// The module row map: which row module (by index, its J1939 source address
// less 32) serves which planter row. Module index 0 heads the chain and
// serves no row; in plain mode module i serves row i - 1. The split-row
// modes serve only part of the rows: mode 1 the even rows, mode 2 the odd
// rows (module row / 2 + 1 each), mode 3 the first (rows + 1) / 2 rows.
#pragma once

#include <optional>

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace ThreadComm {

inline constexpr int kRowMapModules = 55;
inline constexpr int kRowMapRows = 54;

struct ModuleRowMap {
  bool first_module = false;  // index 0 is the head of the chain
  bool kalvorn = false;
  bool electric_drives = false;
  int row_count = 0;
  int split_row_kind = 0;  // 0 plain, 1 even rows, 2 odd rows, 3 first half
  bool rows_valid = false;
  bool modules_valid = false;

  bool valid() const { return rows_valid && modules_valid; }
};

// Configures the map for a planter; no planter setting selects a split
// mode, so the map is left in the plain mode.
void configure_row_map(ModuleRowMap& map, const veltrin::config::PlanterConfig& planter);

// The module index serving a planter row, or none.
std::optional<int> module_for_row(const ModuleRowMap& map, int row);
// The planter row a module index serves, or none.
std::optional<int> row_for_module(const ModuleRowMap& map, int module);

}  // namespace ThreadComm
