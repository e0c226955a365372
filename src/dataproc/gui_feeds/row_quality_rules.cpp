/*
 * Decodes a row's packed quality figures and answers the per-row questions (configured, active,
 * reporting, excluded) that the block updates ask before they average and flag.
 */
#include "dataproc/gui_feeds/row_quality_rules.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "packets/dc_row_calc_packet.h"

namespace row_quality {

QualityWord quality_word(const ThreadComm::DcRowCalcPacket& packet, int row) {
  const uint8_t* bytes = packet.entries[row];
  uint64_t bits = 0;
  // Byte 0 is the least significant, so the loop starts at byte 4. First bytes 0xE8, 0x03 give a
  // low field of 1000; a 10-bit field can reach 1023, hence the cap in percent_capped.
  for (int i = 4; i >= 0; --i) bits = (bits << 8) | bytes[i];
  return {static_cast<int32_t>(bits & 0x3FF), static_cast<int32_t>((bits >> 10) & 0x3FF),
          static_cast<int32_t>((bits >> 20) & 0x3FF), static_cast<int32_t>((bits >> 30) & 0x3FF), bytes[5]};
}

int configured_rows(const veltrin::config::PlanterConfig& config) {
  return static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kQualityRows));
}

bool row_active(const veltrin::config::PlanterConfig& config, int row) {
  return row < config.planter().row_active_size() && config.planter().row_active(row);
}

bool row_reports(uint8_t row_flags) { return (row_flags & 0x02) == 0 && (row_flags & 0x04) != 0; }

bool row_excluded(uint8_t row_flags) { return (row_flags & 0x40) != 0; }

float percent_capped(int32_t per_mille) { return std::min(static_cast<float>(per_mille) / 10.0f, 100.0f); }

int32_t run_step(int32_t run) { return std::min(run + 1, kRunCap); }

}  // namespace row_quality
