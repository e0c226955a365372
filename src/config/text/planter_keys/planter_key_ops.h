// The parse and print operations of the planter key table's rows, by the
// group of keys they serve. A reader or writer pairs them with the rows of
// planter_config_keys() by key (row_ops.h); a row without operations is
// read without effect and never written.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "PlanterConfig.pb.h"

namespace veltrin::config {

struct PlanterKeyOps {
  const char* key;
  // mode 1: the line came from a sidedress context.
  void (*parse)(PlanterConfig& config, std::string_view value, int mode);
  // The value text alone; mode 1 when writing the sidedress section. Null:
  // the key is read but never written.
  std::string (*print)(const PlanterConfig& config, int mode);
};

// Make, model, row layout, spacing, active rows, meter, drive, feed,
// down-force and lift-force systems.
std::span<const PlanterKeyOps> planter_layout_key_ops();
// Population mode, set points, liquid rates and assigned rows.
std::span<const PlanterKeyOps> population_key_ops();
// GPS, tractor and planter geometry, exits, row offsets, module switches.
std::span<const PlanterKeyOps> geometry_key_ops();
// The variable-rate drive lists, target reduction and row-to-drive map.
std::span<const PlanterKeyOps> drive_key_ops();
// Swath control and lift switch.
std::span<const PlanterKeyOps> swath_key_ops();
// Radar and Lintrel drive tuning.
std::span<const PlanterKeyOps> tuning_key_ops();
// Row-module, power distribution, gyro, kRotor and meter options.
std::span<const PlanterKeyOps> module_key_ops();
// Saved rates, calibration status, liquid constants and row maps.
std::span<const PlanterKeyOps> rate_key_ops();
// Insecticide settings and sections.
std::span<const PlanterKeyOps> insecticide_key_ops();
// Health-check time stamps.
std::span<const PlanterKeyOps> timestamp_key_ops();

}  // namespace veltrin::config
