// kDoseData and RowLiquidData of one completed sequence of the liquid data
// set: per product the pump module and the HD row modules by section, and
// the liquid rate of each planter row from the first rule that applies
// (flow sensor, the row's HD module, another HD module of its section, the
// product module). Only statuses 0 to 3 give a rate.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/datasets/stamped_record.h"

namespace veltrin::protobuf {
class kDoseData;
class RowLiquidData;
}  // namespace veltrin::protobuf

inline constexpr std::size_t kLiquidRecordBytes = 8;
inline constexpr std::size_t kFlowSensorBytes = 4;
inline constexpr std::size_t kLiquidDiagnostics2Bytes = 2;
inline constexpr std::size_t kLiquidSrmStatusBytes = 6;
inline constexpr int kLiquidProducts = 2;

// The records of one module index.
struct LiquidModuleRecords {
  StampedRecord srm_status;
  std::array<StampedRecord, kLiquidProducts> status;
  std::array<StampedRecord, kLiquidProducts> hd_status;
  std::array<StampedRecord, kLiquidProducts> diagnostics;
  std::array<StampedRecord, kLiquidProducts> hd_diagnostics;
  std::array<StampedRecord, kLiquidProducts> diagnostics2;  // of the product module
  std::array<StampedRecord, 2> flow_sensor;                 // first and second Meridox sensor
};

// What the data set works out per product when the configuration is applied.
struct LiquidProductSetup {
  std::span<const int> module_section;  // section of each module index, -1 none
  std::span<const int> row_section;     // row_section entry of each planter row
  int section_count = 0;
  std::span<const double> section_acres_per_ft;  // A_sec(s)
  double row_acres_per_ft = 0.0;                 // A_row
  double planter_acres_per_ft = 0.0;             // A_all
  double end_row_factor = 1.0;                   // e
  double flow_adjustment_pct = 0.0;
  int flow_sensor = 0;         // 0 none, 1 first Meridox sensor, 2 second
  bool single_row_hd = false;  // the single-row kDose HD kind
};

struct LiquidSequenceInput {
  uint32_t sequence = 0;
  int num_rows = 0;
  int highest_module = -1;                       // highest module index stored since the last clear
  std::span<const LiquidModuleRecords> modules;  // element m for module index m
  std::span<const int> module_of_row;            // planter row to module index, -1 none
  bool pump_module = false;                      // module index 0 is the product module
  std::array<LiquidProductSetup, kLiquidProducts> products;
};

// Both return false (nothing built) when the sequence has no record or its
// stamp is 0; RowLiquidData also when no row of either product has a rate.
bool build_kdose_data(const LiquidSequenceInput& in, veltrin::protobuf::kDoseData& out);
bool build_row_liquid_data(const LiquidSequenceInput& in, veltrin::protobuf::RowLiquidData& out);
