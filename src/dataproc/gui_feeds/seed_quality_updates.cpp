// The singulation, spacing and yield-loss blocks from the row-calculation
// packet's per-row quality words.
#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config_manager/change_classes.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/gui_feeds/row_quality_blocks.h"
#include "dataproc/gui_feeds/row_quality_rules.h"
#include "packets/dc_row_calc_packet.h"
#include "packets/gui_packets.h"
#include "packets/population_status.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop;

constexpr int kSingulationAlertRun = 5;
constexpr float kSriSuppressionAbove = 32.0f;

// A row's quality word when the row takes part in the singulation and
// spacing blocks: active, reporting and with an SRI.
bool quality_row_takes_part(const PlanterConfig& config, const population_status_t& rows, int row, int count,
                            const row_quality::QualityWord& word) {
  // The tests run left to right: the count check comes first, and a row with the no-SRI byte is
  // left out even when it is active and reporting.
  return row < count && row_quality::row_active(config, row) &&
         row_quality::row_reports(rows.row[static_cast<std::size_t>(row)].flags) &&
         word.sri_half_units != row_quality::kNoSri;
}

bool row_excluded_at(const population_status_t& rows, int row) {
  return row_quality::row_excluded(rows.row[static_cast<std::size_t>(row)].flags);
}

// The first row with the lowest and the first with the highest value.
class QualityRowExtremes {
 public:
  // Strict comparisons keep the earlier row on a tie: 97, 99, 97 on rows 0 to 2 gives lowest 0 and
  // highest 1. The kNoQualityRow test lets the first value in whatever it is; with nothing added
  // both rows stay kNoQualityRow.
  void add(int row, float value) {
    if (lowest_ == kNoQualityRow || value < low_) {
      lowest_ = static_cast<uint8_t>(row);
      low_ = value;
    }
    if (highest_ == kNoQualityRow || value > high_) {
      highest_ = static_cast<uint8_t>(row);
      high_ = value;
    }
  }
  uint8_t lowest() const { return lowest_; }
  uint8_t highest() const { return highest_; }

 private:
  uint8_t lowest_ = kNoQualityRow;
  uint8_t highest_ = kNoQualityRow;
  float low_ = 0.0f;
  float high_ = 0.0f;
};

// Alarm and alert runs of one row for its singulation.
void step_singulation_runs(SingulationRow& r, float singulation, const SingulationBlock& block) {
  // An alarm-level value steps both runs, so a dip into alarm does not break an alert run: alert,
  // alert, alarm, alert, alert takes alert_run from 0 to 5 and leaves alarm_run at 0.
  if (singulation < block.alarm_limit) {
    r.alarm_run = static_cast<uint8_t>(row_quality::run_step(r.alarm_run));
    r.alert_run = static_cast<uint8_t>(row_quality::run_step(r.alert_run));
  } else if (singulation < block.alert_limit) {
    r.alert_run = static_cast<uint8_t>(row_quality::run_step(r.alert_run));
    r.alarm_run = 0;
  } else {
    r.alarm_run = 0;
    r.alert_run = 0;
  }
}

bool sri_hides_singulation(const PlanterConfig& config, const PlanterConfig_Crop& crop, float average_sri) {
  // The average must be strictly above 32, and electric drives or the always-display mode rule the
  // hiding out altogether.
  return !ThreadComm::has_electric_drives(config) &&
         crop.singulation_spacing_display_mode() != PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_ALWAYS &&
         average_sri > kSriSuppressionAbove;
}

}  // namespace

void RowQualityBlocks::update_singulation_block(const ThreadComm::DcRowCalcPacket& packet, const PlanterConfig& config,
                                                const population_status_t& rows, int32_t* sri_suppression,
                                                int32_t suppression, int32_t pause) {
  const PlanterConfig_Crop& crop = veltrin::config::active_crop(config);
  SingulationBlock& b = singulation_;
  const int count = row_quality::configured_rows(config);
  b.row_count = static_cast<uint8_t>(count);
  b.alert_limit = crop.singulation_alert_limit();
  b.alarm_limit = crop.singulation_alarm_limit();
  b.paused = pause != 0 ? 1 : 0;

  float sums[4] = {};  // singulation, skips, doubles, SRI
  int counted = 0;
  QualityRowExtremes extremes;
  for (int i = 0; i < kQualityRows; ++i) {
    SingulationRow& r = b.rows[i];
    const row_quality::QualityWord word = row_quality::quality_word(packet, i);
    if (!quality_row_takes_part(config, rows, i, count, word)) {
      // Resetting the row also drops its runs; the 100 is put in afterwards so that a row without
      // figures does not read as zero singulation.
      r = {};
      r.singulation = 100.0f;
      continue;
    }
    const bool excluded = row_excluded_at(rows, i);
    r.excluded = excluded ? 1 : 0;
    r.skips = row_quality::percent_capped(word.skips_pm);
    r.doubles = row_quality::percent_capped(word.doubles_pm);
    // Skips of 25 and doubles of 10 per mille give 2.5 and 1.0 percent and a singulation of 96.5.
    // The two are capped separately and can together exceed 100, hence the floor at 0.
    r.singulation = std::max(0.0f, 100.0f - r.skips - r.doubles);
    r.sri = static_cast<float>(word.sri_half_units) * 0.5f;
    // An excluded row keeps its figures in the block but stays out of the averages and extremes.
    // Its runs are neither stepped nor cleared, so they resume where they stopped if the exclusion
    // ends.
    if (excluded) {
      r.status = kQualityNormal;
      continue;
    }
    step_singulation_runs(r, r.singulation, b);
    // Uses the runs just stepped: starting from 0, four low updates still show normal and the
    // fifth turns the row to alert.
    r.status =
        r.alarm_run >= kSingulationAlertRun || r.alert_run >= kSingulationAlertRun ? kQualityAlert : kQualityNormal;
    sums[0] += r.singulation;
    sums[1] += r.skips;
    sums[2] += r.doubles;
    sums[3] += r.sri;
    ++counted;
    extremes.add(i, r.singulation);
  }

  b.sri_suppressed = 0;
  if (counted == 0) {
    b.status = kQualityNoData;
    b.average_singulation = 100.0f;
    b.average_skips = b.average_doubles = b.average_sri = 0.0f;
  } else {
    b.average_singulation = sums[0] / static_cast<float>(counted);
    b.average_skips = sums[1] / static_cast<float>(counted);
    b.average_doubles = sums[2] / static_cast<float>(counted);
    b.average_sri = sums[3] / static_cast<float>(counted);
    // Tested before suppression and pause, so sri_suppressed is set even when one of those applies
    // too. The averages stay in the block although its status becomes no data.
    if (sri_hides_singulation(config, crop, b.average_sri)) {
      b.status = kQualityNoData;
      b.sri_suppressed = 1;
    } else if (suppression != 0 || pause != 0) {
      b.status = kQualityNoData;
    } else {
      // The block is judged on its average, not on the rows: a single row may be in alert while
      // the block stays normal, and then the status rule leaves the other rows normal.
      b.status = b.average_singulation < b.alert_limit ? kQualityAlert : kQualityNormal;
    }
  }
  if (sri_suppression != nullptr) *sri_suppression = b.sri_suppressed;
  b.lowest_row = extremes.lowest();
  b.highest_row = extremes.highest();
  // Runs after the block status is settled and before the post, because the rule rewrites row
  // statuses from it: no data on the block overrides the row results set in the loop.
  row_quality::apply_status_rule(b.status, b.rows, kQualityRows);
  post_gui_block(GUI_DATA_IN_ROW_SINGULATION, &b, sizeof b);
}

// Works like the singulation update but without runs: a row alerts on the first update below the
// limit. The status left in spacing_ is also what update_ride_quality_block reads to decide
// whether its rows may alert.
void RowQualityBlocks::update_spacing_block(const ThreadComm::DcRowCalcPacket& packet, const PlanterConfig& config,
                                            const population_status_t& rows, int32_t suppression_a,
                                            int32_t suppression_b) {
  SpacingBlock& b = spacing_;
  const int count = row_quality::configured_rows(config);
  b.row_count = static_cast<uint8_t>(count);
  b.alert_limit = veltrin::config::active_crop(config).spacing_alert_limit();

  float sums[3] = {};  // good, moderate, severe
  int counted = 0;
  bool any_alert = false;
  QualityRowExtremes extremes;
  for (int i = 0; i < kQualityRows; ++i) {
    SpacingRow& r = b.rows[i];
    const row_quality::QualityWord word = row_quality::quality_word(packet, i);
    if (!quality_row_takes_part(config, rows, i, count, word)) {
      r = {};
      r.good_spacing = 100.0f;
      continue;
    }
    const bool excluded = row_excluded_at(rows, i);
    r.excluded = excluded ? 1 : 0;
    r.moderate = row_quality::percent_capped(word.moderate_pm);
    r.severe = row_quality::percent_capped(word.severe_pm);
    r.good_spacing = std::max(0.0f, 100.0f - r.moderate - r.severe);
    if (excluded) {
      r.status = kQualityNormal;
      continue;
    }
    const bool alert = r.good_spacing < b.alert_limit;
    r.status = alert ? kQualityAlert : kQualityNormal;
    any_alert = any_alert || alert;
    sums[0] += r.good_spacing;
    sums[1] += r.moderate;
    sums[2] += r.severe;
    ++counted;
    extremes.add(i, r.good_spacing);
  }

  if (counted == 0) {
    b.status = kQualityNoData;
    b.average_good_spacing = 100.0f;
    b.average_moderate = b.average_severe = 0.0f;
  } else {
    b.average_good_spacing = sums[0] / static_cast<float>(counted);
    b.average_moderate = sums[1] / static_cast<float>(counted);
    b.average_severe = sums[2] / static_cast<float>(counted);
    // Suppression changes the status alone; the averages just computed are still posted. Without
    // it one alerting row is enough to flag the block, whatever the average.
    if (suppression_a != 0 || suppression_b != 0) {
      b.status = kQualityNoData;
    } else {
      b.status = any_alert ? kQualityAlert : kQualityNormal;
    }
  }
  b.lowest_row = extremes.lowest();
  b.highest_row = extremes.highest();
  row_quality::apply_status_rule(b.status, b.rows, kQualityRows);
  post_gui_block(GUI_DATA_IN_ROW_SPACING, &b, sizeof b);
}

void RowQualityBlocks::update_yield_loss_block(const ThreadComm::DcRowCalcPacket& packet, const PlanterConfig& config,
                                               const population_status_t& rows, int32_t suppression_a,
                                               int32_t suppression_b) {
  const PlanterConfig_Crop& crop = veltrin::config::active_crop(config);
  YieldLossBlock& b = yield_loss_;
  const int count = row_quality::configured_rows(config);
  b.row_count = count;
  b.good_threshold = crop.loss_good_threshold();
  b.alert_threshold = crop.loss_alert_threshold();
  b.alarm_threshold = crop.loss_alarm_threshold();
  const double ears = crop.ears_per_bushel();

  double sum = 0.0;
  int counted = 0;
  for (int i = 0; i < kQualityRows; ++i) {
    YieldLossRow& r = b.rows[i];
    const auto& entry = rows.row[static_cast<std::size_t>(i)];
    // A non-positive ears figure resets the rows here, which keeps the division below from a zero
    // divisor. The SRI byte is not tested, unlike in the singulation and spacing blocks.
    if (i >= count || ears <= 0.0 || !row_quality::row_active(config, i) || !row_quality::row_reports(entry.flags)) {
      r = {};
      continue;
    }
    const row_quality::QualityWord word = row_quality::quality_word(packet, i);
    // Value of the full stand: a population of 32000 at 80 ears per bushel and a price of 5 gives
    // 2000. Skips of 20 per mille losing 0.5 ear each then cost 20 * 0.5 / 1000 * 2000 = 20.
    const double factor = entry.population / ears * crop.price_per_bushel();
    const double skip_and_double =
        (word.skips_pm * crop.ear_loss_per_skip() + word.doubles_pm * crop.ear_loss_per_double()) / 1000.0 * factor;
    const double misplacement = (word.moderate_pm * crop.ear_loss_per_moderate_misplacement() +
                                 word.severe_pm * crop.ear_loss_per_severe_misplacement()) /
                                1000.0 * factor;
    const double total = skip_and_double + misplacement;
    r.skip_and_double = static_cast<float>(skip_and_double);
    r.misplacement = static_cast<float>(misplacement);
    r.total = static_cast<float>(total);
    if (row_quality::row_excluded(entry.flags)) {
      r.status = kQualityNormal;
      continue;
    }
    // A threshold of 0 turns its check off. Rows must exceed a threshold to be flagged and show
    // alert for both, while the block below reacts at equality and tells alarm from alert.
    const bool flagged = (b.alarm_threshold > 0.0f && r.total > b.alarm_threshold) ||
                         (b.alert_threshold > 0.0f && r.total > b.alert_threshold);
    r.status = flagged ? kQualityAlert : kQualityNormal;
    sum += total;
    ++counted;
  }

  b.average = counted > 0 ? static_cast<float>(sum / counted) : 0.0f;
  if (counted == 0 || suppression_a != 0 || suppression_b != 0) {
    // Alarm is tested before alert, so an average past both thresholds shows as alarm.
    b.status = kQualityNoData;
  } else if (b.alarm_threshold > 0.0f && b.average >= b.alarm_threshold) {
    b.status = kQualityAlarm;
  } else if (b.alert_threshold > 0.0f && b.average >= b.alert_threshold) {
    b.status = kQualityAlert;
  } else {
    b.status = kQualityNormal;
  }
  row_quality::apply_status_rule(b.status, b.rows, kQualityRows);
  post_gui_block(GUI_DATA_IN_ECONOMIC_LOSS, &b, sizeof b);
}
