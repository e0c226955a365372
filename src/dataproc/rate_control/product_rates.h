// The rates of the products that are not seed: liquid and granular drive
// commands limited by the motor's top speed, the kDose section rates with
// their prescription and swath events, and the insecticide rate of each row.
#pragma once

#include <cstdint>

#include "dataproc/control_ports/control_ports.h"

namespace veltrin::config {
class PlanterConfig;
}
class DriveEnables;
class PrescriptionLookahead;

struct ProductRateContext {
  const veltrin::config::PlanterConfig& config;
  const PlanterLocationRecord& fix;
  const DriveEnables& enables;
  PrescriptionLookahead& rx;
  VrModeStates vr;
  const Autoload& autoload;
  int32_t active_cal;
  int row_drive_mode;
  bool prescription_allowed;  // the pass preconditions of step 3
  bool simulated;             // sim_gps or flag bit 7, without allow_lintrel_with_sim_gps
  float dt_s;
};
double max_liquid_motor_speed(const veltrin::config::PlanterConfig& config, double previous);  // rev/s
uint16_t liquid_drive_command(const veltrin::config::PlanterConfig& config, const PlanterLocationRecord& fix, int drive,
                              double rate, int row_drive_mode, uint16_t module_speed, double max_motor_speed,
                              int32_t* speed_limited);
void kdose_base_rates(const ProductRateContext& ctx, RateRecords& records);
void kdose_prescription(const ProductRateContext& ctx, RateRecords& records);
void combine_kdose_swath(const ProductRateContext& ctx, RateRecords& records, PlanterLocationRecord& fix);
void insecticide_rates(const ProductRateContext& ctx, RateRecords& records);
bool kdose_product_takes_part(const veltrin::config::PlanterConfig& config, int product);

// The module speed rate control keeps (hundredths of ft/s): the reported
// one, or 733 (5 mph) when the program runs on a desktop.
uint16_t kept_module_speed(uint16_t reported);
