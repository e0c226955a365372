// The lift inputs of a recorded field-map record, for the replay of a field.
#include <algorithm>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "config/planter/lift_sensor.h"
#include "dataproc/lift/planter_lift_state.h"
#include "fieldmap/planting_log_data.h"

namespace {

// Row-unit entry bytes: the row's sensor status and its value.
constexpr int kLiftRumStatusByte = 4;
constexpr int kLiftRumValueByte = 22;
constexpr uint8_t kLiftRumStatusMask = 0x3F;
constexpr uint8_t kLiftRumReporting = 3;
constexpr uint8_t kLiftRumLiftedAbove = 128;
// The first Lintrel block's last 16-bit value: bit 15 lifted, bits 0-14 the
// height in percent.
constexpr int kLiftLintrelHeightByte = 92;
constexpr uint16_t kLiftLintrelLiftedBit = 0x8000;
constexpr uint16_t kLiftLintrelHeightMask = 0x7FFF;

}  // namespace

// Fills the inputs without publishing them. Calibration and the number of rows to read come from
// the configuration, the rest from the record.
void PlanterLiftState::fill_from_module_data(const planting_log_data_t& record,
                                             const veltrin::config::PlanterConfig& config) {
  lift_sensor_calibrated = veltrin::config::lift_sensor_calibrated(config) ? 1 : 0;
  row_count = 0;
  row_lifted = 0;
  const int rows = static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kLegacyRows));
  for (int row = 0; row < rows; ++row) {
    const uint8_t* entry = record.rum[row];
    // The upper two bits of the status byte are ignored: 0xC3 masks to 3 and the row counts as
    // reporting.
    if ((entry[kLiftRumStatusByte] & kLiftRumStatusMask) != kLiftRumReporting) continue;
    ++row_count;
    // One row above 128 is enough: 128 leaves row_lifted at 0, 129 sets it.
    if (entry[kLiftRumValueByte] > kLiftRumLiftedAbove) row_lifted = 1;
  }
  cpm_present = 0;
  cpm_lifted = 0;
  // Bits 0-1 and bits 2-3 must both be nonzero before the block is read: a status of 0x04 fails,
  // 0x05 passes.
  const uint8_t blocks = record.lintrel_status & 0x03;
  const uint8_t modules = (record.lintrel_status >> 2) & 0x03;
  if (blocks != 0 && modules != 0) {
    static_assert(kLiftLintrelHeightByte + 2 <= kLegacyLintrelBlockBytes);
    const uint8_t* value = record.lintrel[0] + kLiftLintrelHeightByte;
    // Low byte first: bytes 0x32 and 0x80 give 0x8032, which is lifted at 50 percent.
    const auto word = static_cast<uint16_t>(value[0] | (value[1] << 8));
    lift_sensor_present = 1;
    lift_sensor_lifted = (word & kLiftLintrelLiftedBit) != 0 ? 1 : 0;
    lift_sensor_height = static_cast<float>(word & kLiftLintrelHeightMask);
  }
  srm_present = 0;
  srm_state = 0;
  srm_height = 0.0f;
  // The CPM and SRM inputs were zeroed above, so only a calibrated sensor or a reporting row can
  // make the state known.
  known = (lift_sensor_present != 0 && lift_sensor_calibrated != 0) || row_count > 0 ? 1 : 0;
}
