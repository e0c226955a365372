// Which drives and kDose sections may run at a fix: the in-cab switches, the
// rows of a calibration or test, the seeding row a non-seeding insecticide
// row follows, and the swath section events applied to the rate records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace veltrin::config {
class PlanterConfig;
}
struct PlanterLocationRecord;
struct RateRecords;

inline constexpr int kEnableRecords = 54;
inline constexpr int kEnableSerials = 4;
// Positions 0 to 53 are the rate records and 54 to 57 the serial drives, so serial s sits at 54 +
// s in the switch and calibration tables.
inline constexpr int kEnablePositions = kEnableRecords + kEnableSerials;  // records, then serial drives
inline constexpr int kEnableKdoseProducts = 2;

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
  uint8_t switch_enable(int position) const;  // 0-53 records, 54-57 serials
  // The kDose code reads 0 as off: the base rate becomes 0 and the prescription skips the section.
  uint8_t kdose_section_enable(int product, int section) const;
  uint8_t calibration_row_enable(int position) const;  // 0-53, 54-57
  int nearest_seeding_row(int row) const;

 private:
  void apply_kdose_section_enables(const veltrin::config::PlanterConfig& config);

  // Value-initialising an array alone would give zeros, and zero means off in these tables. Being
  // constexpr, this can serve as a default member initialiser.
  template <typename T, std::size_t N>
  static constexpr std::array<T, N> filled(T value) {
    std::array<T, N> values{};
    values.fill(value);
    return values;
  }
  // Identity table: until it is changed, row 12 has row 12 as its nearest seeding row.
  static constexpr std::array<int, kEnableRecords> own_rows() {
    std::array<int, kEnableRecords> rows{};
    for (int i = 0; i < kEnableRecords; ++i) rows[static_cast<std::size_t>(i)] = i;
    return rows;
  }

  // Starts at 1, so nothing is held off before the first switch byte is applied.
  std::array<uint8_t, kEnablePositions> switch_enables_ = filled<uint8_t, kEnablePositions>(1);
  // Indexed by product first, then by section.
  std::array<std::array<uint8_t, kEnableRecords>, kEnableKdoseProducts> kdose_section_enables_ =
      filled<std::array<uint8_t, kEnableRecords>, kEnableKdoseProducts>(filled<uint8_t, kEnableRecords>(1));
  std::array<uint8_t, kEnablePositions> calibration_row_enables_ = filled<uint8_t, kEnablePositions>(1);
  // insecticide_rates uses this to find the seed commands that a non-seeding row follows, and
  // clamps the row it gets to the record range.
  std::array<int, kEnableRecords> nearest_seeding_row_ = own_rows();
};
