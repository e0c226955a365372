// Which drives, kDose sections and calibration rows are enabled by the
// in-cab switches and the calibration packets, the swath events of the
// drive records, and the nearest seeding row of each row.
#pragma once

#include <cstdint>
#include <span>

namespace veltrin::config {
class PlanterConfig;
}
struct PlanterLocationRecord;
struct RateRecords;

class DriveEnables {
 public:
  void configure(const veltrin::config::PlanterConfig& config);  // nearest seeding rows
  void apply_switches(const veltrin::config::PlanterConfig& config, uint8_t switch_byte);
  void set_calibration_row_table(std::span<const uint8_t, 54> rows, std::span<const uint8_t, 4> serials);
  void set_calibration_rows(const veltrin::config::PlanterConfig& config, int row_drive_mode,
                            std::span<const uint8_t> bytes, int32_t per_row);
  void apply_row_swath_events(const veltrin::config::PlanterConfig& config, const PlanterLocationRecord& fix,
                              RateRecords& records) const;
  void apply_section_swath_events(const veltrin::config::PlanterConfig& config, const PlanterLocationRecord& fix,
                                  RateRecords& records) const;
  uint8_t switch_enable(int position) const;          // 0-53 records, 54-57 serials
  uint8_t kdose_section_enable(int product, int section) const;
  uint8_t calibration_row_enable(int position) const;  // 0-53, 54-57
  int nearest_seeding_row(int row) const;
};
