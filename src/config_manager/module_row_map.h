// The module row map: which row module (by number, its J1939 source address
// less 32) serves which planter row. Module 0 heads the chain and serves no
// row; in plain mode module k serves row k - 1. A planter with Kalvorn down
// force and no electric drives carries modules only on the rows whose down
// force is enabled (its Kalvorn enabled rows): kind 1 the odd rows (row
// indexes 0, 2, 4 ...), kind 2 the even rows (indexes 1, 3, 5 ...), each
// served by module index / 2 + 1, kind 3 the first (rows + 1) / 2 rows.
#pragma once

#include <optional>

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace ThreadComm {

inline constexpr int kRowMapModules = 55;
inline constexpr int kRowMapRows = 54;
// The bus address of module number k is k + kRowModuleAddressBase.
inline constexpr int kRowModuleAddressBase = 32;

struct ModuleRowMap {
  bool first_module = false;  // index 0 is the head of the chain
  bool kalvorn = false;
  bool electric_drives = false;
  int row_count = 0;
  int split_row_kind = 0;  // 0 plain, 1 odd rows, 2 even rows, 3 left half
  bool rows_valid = false;
  bool modules_valid = false;

  bool valid() const { return rows_valid && modules_valid; }
};

// Configures the map for a planter: its row count, whether Kalvorn down
// force and electric drives are fitted, and the split kind (the Kalvorn
// enabled rows when Kalvorn is fitted without electric drives, else plain).
void row_module_map_update(ModuleRowMap& map, const veltrin::config::PlanterConfig& planter);

// The module number serving a planter row, or none.
std::optional<int> row_to_module(const ModuleRowMap& map, int row);
// The planter row a module number serves, or none.
std::optional<int> module_to_row(const ModuleRowMap& map, int module);

// The row a module number serves on a planter described by the given values
// (enabled_rows: the Kalvorn enabled rows, applied only with kalvorn and
// without electric drives), or none; needs no configured map.
std::optional<int> row_to_drive_index(int module, bool kalvorn, bool electric_drives, int enabled_rows, int row_count);

// The bus address of the module serving a planter row, or none.
std::optional<int> row_to_module_address(const ModuleRowMap& map, int row);
// The bus address of a module number up to 54, or none.
std::optional<int> module_address(int module);

}  // namespace ThreadComm
