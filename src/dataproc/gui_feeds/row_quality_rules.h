// Rules the row quality blocks share: the per-row quality word, which rows
// report, the final status rule and the posting of a block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dataproc/gui_feeds/row_quality_blocks.h"

namespace veltrin::config {
class PlanterConfig;
}

namespace row_quality {

inline constexpr uint8_t kNoSri = 255;
inline constexpr int kRunCap = 120;

// One row's 64-bit quality word: four per-mille figures and the SRI byte.
struct QualityWord {
  int32_t skips_pm;
  int32_t doubles_pm;
  int32_t moderate_pm;
  int32_t severe_pm;
  uint8_t sri_half_units;
};
QualityWord quality_word(const ThreadComm::DcRowCalcPacket& packet, int row);

// The rows an update walks: the planter's num_rows, at most 54.
int configured_rows(const veltrin::config::PlanterConfig& config);
// The row is set in row_active (rows past the list are not active).
bool row_active(const veltrin::config::PlanterConfig& config, int row);
// The population record's row flags: bit 1 set or bit 2 clear is a row that
// does not report; bit 6 an excluded row.
bool row_reports(uint8_t row_flags);
bool row_excluded(uint8_t row_flags);

// A per-mille figure as a percentage, 100 at most.
float percent_capped(int32_t per_mille);
int32_t run_step(int32_t run);

// After the rows: with an overall status other than normal every normal row
// shows "normal while another row is flagged"; with no data every row shows
// no data.
template <typename Row>
void apply_status_rule(int32_t overall, Row* rows, int count) {
  for (int i = 0; i < count; ++i) {
    if (overall == kQualityNoData) {
      rows[i].status = kQualityNoData;
    } else if (overall != kQualityNormal && rows[i].status == kQualityNormal) {
      rows[i].status = kQualityNormalOthersFlagged;
    }
  }
}

}  // namespace row_quality
