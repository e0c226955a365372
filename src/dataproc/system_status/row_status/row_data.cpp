/*
 * Folds a set of row reports into the system information record. Presence flags and codes are
 * taken from valid reports, while a row with a module state but no valid report counts as a
 * complete communication failure. Hold-offs run down on each call, so a short gap in a sensor's
 * reports does not count as a loss. The sample enters the window before the qualities are worked
 * out from it, and the record is published last.
 */
#include "dataproc/system_status/row_status/row_data.h"

#include <algorithm>
#include <limits>
#include <string>

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/status_outputs.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

static_assert(kRowUnitReportRows == kSystemInfoRows && kRumStatsRows == kSystemInfoRows);

// The fall sets 11 and the same call already takes one off, so a loss is declared on the 11th call
// in a row without the sensor, counting the one where it fell.
constexpr uint8_t kHoldOffReports = 11;
constexpr int kSensorKinds = 6;
constexpr int kPresentHoldOff = 0;  // hold_off[0]; kind k uses hold_off[1 + k]

// The codes of sensor kinds A to F; 0 ends a kind's list.
constexpr int kKindCodes[kSensorKinds][2] = {{1, 10}, {2, 11}, {3, 0}, {12, 0}, {13, 0}, {7, 0}};

struct ResetThreshold {
  int64_t count;
  int32_t event;
};
constexpr ResetThreshold kResetThresholds[] = {{5, 406}, {10, 407}, {50, 408}};

// Looks at the current code and the first three recent entries; the other three are values, not
// codes. Code 0 must be excluded, since it would match the 0 that ends a kind's list.
bool kind_reported(int kind, const RowUnitReport& report) {
  const auto matches = [kind](int code) {
    return code != 0 && (code == kKindCodes[kind][0] || code == kKindCodes[kind][1]);
  };
  if (matches(report.code)) return true;
  for (int k = 0; k < 3; ++k) {
    if (matches(report.recent[k])) return true;
  }
  return false;
}

// Sets the flag, or on its fall starts the hold-off.
void track_presence(uint8_t& flag, uint8_t& hold_off, bool present) {
  if (present) {
    flag = 1;
    hold_off = 0;
    return;
  }
  // Only the fall from 1 starts the hold-off. Further absent reports find the flag at 0 and leave
  // the countdown running.
  if (flag == 1) hold_off = kHoldOffReports;
  flag = 0;
}

}  // namespace

void RowStatistics::process_system_info_row_data(const std::array<RowUnitReport, kRowUnitReportRows>& reports,
                                                 int64_t now_us) {
  system_info_data& record = system_info();
  RumStatsSample sample;
  sample.time_us = now_us;
  for (int r = 0; r < kRowUnitReportRows; ++r) {
    const RowUnitReport& report = reports[r];
    if (report.valid) {
      apply_report(r, report);
      sample.valid[r] = 1;
      sample.error_percent[r] = static_cast<uint8_t>(report.error & 0x7Fu);
      count_resets(r, report.resets);
    } else if (record.rows[r].rum_state != 0) {
      sample.valid[r] = 1;
      sample.error_percent[r] = 100;
    }
    // Runs for invalid reports too, so a hold-off already started goes on when the row falls
    // silent.
    count_down_hold_offs(r);
  }
  window_.add(sample, now_us);
  for (int r = 0; r < kRowUnitReportRows; ++r) update_quality(r);
  record.publish();
}

void RowStatistics::apply_report(int r, const RowUnitReport& report) {
  RowInfo& row = system_info().rows[r];
  track_presence(module_present_[r], row.hold_off[kPresentHoldOff], report.present);
  for (int kind = 0; kind < kSensorKinds; ++kind) {
    track_presence(row.sensor_present[kind], row.hold_off[1 + kind], kind_reported(kind, report));
  }
  row.current_code = report.code;
  row.current_value = report.value;
  // Keeps the first nonzero code until clear_row_statistics() sets it back to 0.
  if (row.first_code == 0) row.first_code = report.code;
  if (opt::d_aux_values != 0 && report.code != 0) {
    debug_printf(DLOG_TS
                 "d_aux_values data_proc::process_system_info_row_data saving in system_info_data.rows[%d] type=%d "
                 "value=%d\n",
                 get_current_time_us(), r, report.code, report.value & 0xFFF);
  }
  row.recent = report.recent;
}

void RowStatistics::count_resets(int r, uint8_t resets) {
  const int64_t before = window_.add_resets(r, resets);
  const int64_t after = window_.resets(r);
  for (const ResetThreshold& threshold : kResetThresholds) {
    // Posts a threshold when it is crossed, not while it is exceeded. Going from 4 to 11 resets
    // crosses both 5 and 10 and posts 406 and 407; a move from 11 to 12 posts nothing.
    if (before <= threshold.count && after > threshold.count) {
      outputs_.post_event(threshold.event, r, true, 1, " > " + std::to_string(threshold.count));
    }
  }
}

void RowStatistics::count_down_hold_offs(int r) {
  RowInfo& row = system_info().rows[r];
  for (int slot = 0; slot <= kSensorKinds; ++slot) {
    const uint8_t flag = slot == kPresentHoldOff ? module_present_[r] : row.sensor_present[slot - 1];
    uint8_t& hold_off = row.hold_off[slot];
    if (flag != 0 || hold_off == 0) continue;
    if (--hold_off == 0) {
      // Set when the hold-off ends and not withdrawn if the sensor returns; clear_row_statistics()
      // resets it.
      row.aux_sensor_changed = 1;
      if (slot == kPresentHoldOff) row.module_vanished = 1;
    }
  }
}

// Quality 0 means no data, 1 good and 2 poor. Exactly 5% errors with 10 resets is still 1. The
// reset count outlives the window, so a row above 10 resets stays at 2 even when its errors fade.
void RowStatistics::update_quality(int r) {
  RowInfo& row = system_info().rows[r];
  const int32_t samples = window_.valid_samples(r);
  const int64_t resets = window_.resets(r);
  row.error_percent = window_.error_percent(r);
  row.reset_count = static_cast<int32_t>(std::min<int64_t>(resets, std::numeric_limits<int32_t>::max()));
  uint8_t quality = 1;
  if (samples == 0 && resets == 0) {
    quality = 0;
  } else if (row.error_percent > 5.0f || resets > 10) {
    quality = 2;
  }
  if (quality == row.comm_quality) return;
  if (opt::d_event_log != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "RUM %d comm state %d -> %d, %d stats, %d resets, %.1f%% errors\n", get_current_time_us(), r,
                 row.comm_quality, quality, samples, row.reset_count, static_cast<double>(row.error_percent));
  }
  row.comm_quality = quality;
}

void RowStatistics::clear_row_statistics() {
  window_.clear();
  module_present_.fill(0);
  for (RowInfo& row : system_info().rows) {
    // Three kinds go with four hold-offs because slot 0 belongs to the module itself.
    std::fill_n(row.sensor_present.begin(), 3, 0);
    std::fill_n(row.hold_off.begin(), 4, 0);
    row.aux_sensor_changed = 0;
    row.module_vanished = 0;
    row.first_code = 0;
  }
  system_info().publish();
}
