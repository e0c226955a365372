// The Vellox test's measurements of a row and its results.
#include <algorithm>
#include <cstdio>
#include <string>

#include "dataproc/health_checks/krotor/krotor_drive_results.h"
#include "dataproc/health_checks/supply_voltage_stats.h"
#include "dataproc/health_checks/vellox/vellox_voltage_current_test.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace {

// Raw counts per unit: 100 per ampere, 1024 per full duty, 5 per foot per
// second.
constexpr double kVelloxCountsPerAmp = 100.0;
// Applies to the minimum and the maximum duty alike; 512 counts are half duty.
constexpr double kVelloxCountsPerDuty = 1024.0;
constexpr double kVelloxCountsPerFps = 5.0;
// By speed index.
constexpr double kVelloxCurrentLimit[2] = {0.5, 4.0};
constexpr double kVelloxDutyLimit[2] = {0.30, 0.95};
// Fractions of the expected speed. For an expected 20 ft/s, index 0 allows 18.8 to 21.2 and index
// 1 allows 19.3 to 20.7.
constexpr double kVelloxSpeedTolerance[2] = {0.06, 0.035};
// Each speed measurement stores two values, so this holds 105 measurements before the vector has
// to grow.
constexpr std::size_t kVelloxSpeedRoom = 210;
constexpr std::size_t kVelloxPruneDivisor = 10;

// Indexes into csv_stats_, one set of figures for each kind of measurement.
enum VelloxStats { kVelloxVoltageStats, kVelloxCurrentStats, kVelloxDutyStats, kVelloxSpeedStats };

void lower(uint16_t& value, uint16_t candidate) { value = std::min(value, candidate); }
void raise(uint16_t& value, uint16_t candidate) { value = std::max(value, candidate); }

// For traces only: 512 counts print as 50.0%.
constexpr double kVelloxPercentPerCount = 100.0 / kVelloxCountsPerDuty;

// " v1 v2 ..." of raw speed readings in feet per second.
std::string fps_text(const std::vector<uint32_t>& speeds) {
  std::string text;
  char value[24];
  for (const uint32_t speed : speeds) {
    // A reading of 52 prints as " 10.40". Even the largest 32-bit reading, 858993459.00 after the
    // division, fits the buffer.
    std::snprintf(value, sizeof value, " %.2lf", speed / kVelloxCountsPerFps);
    text += value;
  }
  return text;
}

}  // namespace

// What a and b mean depends on the kind: minimum and average for voltage, average and maximum for
// current, minimum and maximum for duty cycle and speed.
void VelloxVoltageCurrentTest::trace_pair(int row, const HighSpeedMeasurement& measurement) const {
  const char* state = state_name(static_cast<uint32_t>(state_));
  const char* stage = stage_name(stage_);
  const uint16_t a = measurement.a;
  const uint16_t b = measurement.b;
  // The same stage test that process_srm_high_speed_data_pair uses to decide whether a reading
  // counts towards the results.
  const int settled = stage_ == kData1 || stage_ == kData2 ? 1 : 0;
  const auto next_write = static_cast<long>(csv_next_write_us_);
  switch (measurement.kind) {
    case kHighSpeedVoltage:
      debug_printf(DLOG_TS
                   "VelloxVoltageCurrentTest state=%s stage=%s process_srm_high_speed_data_pair.voltage row=%d "
                   "min=%03xh=%u.=%5.2fV   avg=%03xh=%u.=%5.2fV  settled=%d _csv_next_write_usec=%ld\n",
                   get_current_time_us(), state, stage, row, a, a, a / kSupplyCountsPerVolt, b, b,
                   b / kSupplyCountsPerVolt, settled, next_write);
      return;
    case kHighSpeedCurrent:
      debug_printf(DLOG_TS
                   "VelloxVoltageCurrentTest state=%s stage=%s process_srm_high_speed_data_pair.current row=%d "
                   "avg=%03xh=%u.=%5.2fA   max=%03xh=%u.=%5.2fA  settled=%d _csv_next_write_usec=%ld\n",
                   get_current_time_us(), state, stage, row, a, a, a / kVelloxCountsPerAmp, b, b,
                   b / kVelloxCountsPerAmp, settled, next_write);
      return;
    case kHighSpeedDutyCycle:
      debug_printf(DLOG_TS
                   "VelloxVoltageCurrentTest state=%s stage=%s process_srm_high_speed_data_pair.duty_cycle row=%d "
                   "min=%03xh=%u.=%4.1f%%   max=%03xh=%u.=%4.1f%%  settled=%d _csv_next_write_usec=%ld\n",
                   get_current_time_us(), state, stage, row, a, a, a * kVelloxPercentPerCount, b, b,
                   b * kVelloxPercentPerCount, settled, next_write);
      return;
    case kHighSpeedSpeed:
      debug_printf(DLOG_TS
                   "VelloxVoltageCurrentTest state=%s stage=%s process_srm_high_speed_data_pair.speed row=%d "
                   "min=%03xh=%u.=%5.2f FPS   max=%03xh=%u.=%5.2f FPS  settled=%d _csv_next_write_usec=%ld\n",
                   get_current_time_us(), state, stage, row, a, a, a / kVelloxCountsPerFps, b, b,
                   b / kVelloxCountsPerFps, settled, next_write);
      return;
    default:
      return;
  }
}

// Stores a value the caller has already chosen; it does no comparing of its own. The minimum flag
// only selects the wording of the trace.
void VelloxVoltageCurrentTest::change_speed_extreme(uint16_t& extreme, uint16_t value, bool minimum, int row) const {
  // An unchanged extreme is not traced, which keeps the log to real changes.
  if (extreme == value) return;
  if (logging()) {
    const char* state = state_name(static_cast<uint32_t>(state_));
    const char* stage = stage_name(stage_);
    if (minimum) {
      debug_printf(DLOG_TS
                   "VelloxVoltageCurrentTest state=%s stage=%s process_srm_high_speed_data_pair.speed row=%d "
                   "changing min from %3xh %4u. %5.2f FPS to %3xh %4u. %5.2f FPS\n",
                   get_current_time_us(), state, stage, row, extreme, extreme, extreme / kVelloxCountsPerFps, value,
                   value, value / kVelloxCountsPerFps);
    } else {
      debug_printf(DLOG_TS
                   "VelloxVoltageCurrentTest state=%s stage=%s process_srm_high_speed_data_pair.speed row=%d "
                   "changing max from %3xh %4u. %5.2f FPS to %3xh %4u. %5.2f FPS\n",
                   get_current_time_us(), state, stage, row, extreme, extreme, extreme / kVelloxCountsPerFps, value,
                   value, value / kVelloxCountsPerFps);
    }
  }
  // Assigned last, because the trace above prints the old value next to the new one.
  extreme = value;
}

void VelloxVoltageCurrentTest::process_srm_high_speed_data_pair(int row, const HighSpeedMeasurement& measurement) {
  // The speed index selects one of two entries in several arrays, so anything but 0 or 1 has to be
  // turned away first. The row is not checked here: the caller must pass a valid one.
  if (state_ != VelloxState::Active || speed_index_ < 0 || speed_index_ > 1) return;
  // Outside the two data stages a current, duty or speed reading only raises the plain reading
  // count, sets the seen flag and feeds the CSV figures.
  const bool data_stage = stage_ == kData1 || stage_ == kData2;
  GuiVelloxRowRecord& r = record_.rows[row];
  GuiVelloxSpeedRecord& s = r.speeds[speed_index_];
  GuiVelloxSpeedSummary& summary = record_.speeds[speed_index_];
  // A next write time of 0 means no CSV period is open, and then nothing is gathered for the log.
  CsvValueStats* csv = csv_next_write_us_ != 0 ? csv_stats_.data() : nullptr;
  // The CSV figures are kept by position among the tested rows, while the record is indexed by the
  // row itself.
  const int position = tested_position_[static_cast<std::size_t>(row)];
  const uint16_t a = measurement.a;
  const uint16_t b = measurement.b;
  if (logging()) trace_pair(row, measurement);
  switch (measurement.kind) {
    case kHighSpeedVoltage:
      add_supply_voltage_pair(r, a, b, data_stage);
      ++record_.voltage_pairs;
      // Here b is an average and a a minimum, so the sum is twice b instead of a + b.
      if (csv != nullptr) csv[kVelloxVoltageStats].add(position, a, b, 2u * b);
      return;
    case kHighSpeedCurrent:
      if (data_stage) {
        // Only the average is summed; the maximum in b does not enter the verdict.
        s.current_sum += a;
        ++s.current_data_readings;
      }
      ++s.current_readings;
      summary.current_seen = 1;
      // The average stands in for both extremes as well: a = 150 passes 150, 150 and 300.
      if (csv != nullptr) csv[kVelloxCurrentStats].add(position, a, a, 2u * a);
      return;
    case kHighSpeedDutyCycle:
      if (data_stage) {
        // The first data reading sets both extremes outright. Comparing against a leftover 0 would
        // hold the minimum at 0, which judge_duty_cycle fails.
        if (s.duty_data_readings == 0) {
          s.duty_min = a;
          s.duty_max = b;
        } else {
          lower(s.duty_min, a);
          raise(s.duty_max, b);
        }
        ++s.duty_data_readings;
      }
      ++s.duty_readings;
      summary.duty_seen = 1;
      if (csv != nullptr) csv[kVelloxDutyStats].add(position, a, b, uint32_t{a} + b);
      return;
    case kHighSpeedSpeed:
      if (data_stage) {
        std::vector<uint32_t>& speeds = speed_arrays_[static_cast<std::size_t>(row)][speed_index_];
        // Space is reserved only for an array that has none yet, so later readings keep the memory
        // they already have.
        if (speeds.capacity() == 0) speeds.reserve(kVelloxSpeedRoom);
        // Both the minimum and the maximum are stored, so the pruning in judge_speed works on two
        // values per measurement.
        speeds.push_back(a);
        speeds.push_back(b);
        const bool first = s.speed_data_readings == 0;
        // As with the duty cycle, the first data reading replaces whatever the extremes held.
        // These are provisional: judge_speed overwrites them with the pruned ones.
        change_speed_extreme(s.speed_min, first ? a : std::min(s.speed_min, a), true, row);
        change_speed_extreme(s.speed_max, first ? b : std::max(s.speed_max, b), false, row);
        // Adds two values for one counted reading, so a mean from this sum has to divide by twice
        // speed_data_readings.
        s.speed_sum += uint32_t{a} + b;
        ++s.speed_data_readings;
      }
      ++s.speed_readings;
      summary.speed_seen = 1;
      if (csv != nullptr) csv[kVelloxSpeedStats].add(position, a, b, uint32_t{a} + b);
      return;
    default:
      return;
  }
}

// Turns the gathered readings into verdicts. Within this function and its judges statuses are only
// ever cleared, so they must hold 1 beforehand, and one failing row is enough to fail the summary
// and the whole test.
void VelloxVoltageCurrentTest::_compute_results() {
  // Recounted from the tested rows' packets, so rows outside the test do not enter the "n of m"
  // text.
  record_.rows_reporting = 0;
  for (uint32_t i = 0; i < record_.tested_count; ++i) {
    if (record_.rows[record_.tested_rows[i]].packets != 0) ++record_.rows_reporting;
  }
  const std::string text = std::to_string(record_.rows_reporting) + " of " + std::to_string(record_.tested_count) +
                           " SRMs reporting";
  for (uint32_t i = 0; i < record_.tested_count; ++i) {
    const auto row = static_cast<int>(record_.tested_rows[i]);
    GuiVelloxRowRecord& r = record_.rows[row];
    bool row_failed = false;
    // Clears the row's three voltage statuses at once; used when there is nothing to judge, either
    // no packets or no voltage verdict.
    auto fail_voltage = [&] {
      r.voltage_avg_not_low = r.voltage_avg_not_high = r.voltage_min_not_low = 0;
      record_.voltage_pass = 0;
      row_failed = true;
    };
    // A silent row fails every check at both speeds. The loop does not skip ahead afterwards, so
    // the judges below still run for the row and write their traces.
    if (r.packets == 0) {
      if (logging()) debug_printf(DLOG_TS "VelloxVoltageCurrentTest results row=%d no responses\n", get_current_time_us(), row);
      fail_voltage();
      record_.voltage_avg_ok[0] = record_.voltage_avg_ok[1] = record_.voltage_min_ok = 0;
      for (int s = 0; s < 2; ++s) {
        GuiVelloxSpeedRecord& sr = r.speeds[s];
        sr.current_ok = sr.duty_min_ok = sr.duty_max_ok = sr.speed_min_ok = sr.speed_max_ok = 0;
        GuiVelloxSpeedSummary& summary = record_.speeds[s];
        summary.current_ok = summary.current_avg_ok = summary.duty_ok = summary.speed_ok = summary.speed_pass = 0;
      }
    }
    // An empty result means the voltage could not be judged, which counts as a failure and not as
    // a pass by default.
    const std::optional<SupplyVoltageVerdict> voltage = judge_supply_voltage(r);
    if (!voltage) {
      fail_voltage();
      if (logging()) {
        debug_printf(DLOG_TS "VelloxVoltageCurrentTest results row=%d voltage responses=%d status=%d\n",
                     get_current_time_us(), row, r.voltage_readings, 0);
      }
    } else {
      if (voltage->average_low) r.voltage_avg_not_low = 0;
      if (voltage->average_high) r.voltage_avg_not_high = 0;
      if (voltage->minimum_low) r.voltage_min_not_low = 0;
      // Tests the stored statuses instead of the verdict, so a status already cleared for this row
      // fails it too.
      if (r.voltage_avg_not_low == 0 || r.voltage_avg_not_high == 0 || r.voltage_min_not_low == 0) {
        record_.voltage_pass = 0;
        row_failed = true;
      }
      if (logging()) {
        debug_printf(DLOG_TS "VelloxVoltageCurrentTest results row=%d voltage responses=%d average=%.2f "
                             "minimum=%.2f status=%d\n",
                     get_current_time_us(), row, r.voltage_readings, voltage->average, voltage->minimum,
                     row_failed ? 0 : 1);
      }
    }
    // The three judges are called separately, not joined with "and", so a failed current does not
    // keep the duty cycle and speed statuses from being worked out.
    for (int s = 0; s < 2; ++s) {
      if (!judge_current(row, s)) row_failed = true;
      if (!judge_duty_cycle(row, s)) row_failed = true;
      if (!judge_speed(row, s)) row_failed = true;
    }
    if (logging()) debug_printf(DLOG_TS "VelloxVoltageCurrentTest results row=%d \n", get_current_time_us(), row);
    // One assignment clears both the row's pass and the overall pass.
    if (row_failed) r.pass = record_.pass = 0;
  }
  // Only after the last row, since judge_speed reads these arrays; with them gone it would fail
  // every row for lack of speeds.
  _free_speed_arrays();
  // The text gives only how many rows reported; pass or failure is told by the event number.
  outputs_.post_event(record_.pass != 0 ? 1264 : 1265, " - " + text);
}

bool VelloxVoltageCurrentTest::judge_current(int row, int s) {
  GuiVelloxSpeedRecord& sr = record_.rows[row].speeds[s];
  GuiVelloxSpeedSummary& summary = record_.speeds[s];
  // Readings taken while the speed was still settling are not enough: at least one must come from
  // a data stage. This also keeps the division below from dividing by zero.
  const bool readings = sr.current_readings != 0 && sr.current_data_readings != 0;
  const double current =
      readings ? static_cast<double>(sr.current_sum) / sr.current_data_readings / kVelloxCountsPerAmp : 0.0;
  // The mean must lie strictly between 0 and the limit. A sum of 900 over 4 readings is 225 counts
  // or 2.25 A: fine at index 1 with its 4.0 A, too high at index 0 with 0.5 A.
  const bool failed = !readings || current <= 0.0 || current >= kVelloxCurrentLimit[s];
  if (failed) sr.current_ok = summary.current_ok = summary.current_avg_ok = summary.speed_pass = 0;
  if (logging() && readings) {
    debug_printf(DLOG_TS
                 "VelloxVoltageCurrentTest results row=%d speed=%d current responses=%d average=%.2f "
                 "status=%d\n",
                 get_current_time_us(), row, s, sr.current_readings, current, sr.current_ok);
  } else if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest results row=%d speed=%d current responses=%d status=%d\n",
                 get_current_time_us(), row, s, sr.current_readings, sr.current_ok);
  }
  return !failed;
}

bool VelloxVoltageCurrentTest::judge_duty_cycle(int row, int s) {
  GuiVelloxSpeedRecord& sr = record_.rows[row].speeds[s];
  GuiVelloxSpeedSummary& summary = record_.speeds[s];
  // Without a data-stage reading the extremes were never set, so they are not compared and both
  // statuses fail.
  if (sr.duty_data_readings == 0) {
    sr.duty_min_ok = sr.duty_max_ok = summary.duty_ok = summary.speed_pass = 0;
    if (logging()) {
      debug_printf(DLOG_TS "VelloxVoltageCurrentTest results row=%d speed=%d duty cycle responses=%d statuses=%d %d\n",
                   get_current_time_us(), row, s, sr.duty_readings, sr.duty_min_ok, sr.duty_max_ok);
    }
    return false;
  }
  const double duty_min = sr.duty_min / kVelloxCountsPerDuty;
  const double duty_max = sr.duty_max / kVelloxCountsPerDuty;
  // Each extreme is held against both bounds, so its own status shows which is at fault: a minimum
  // of 0 with a maximum of 200 counts clears only duty_min_ok.
  if (duty_min <= 0.0 || duty_min >= kVelloxDutyLimit[s]) sr.duty_min_ok = 0;
  if (duty_max <= 0.0 || duty_max >= kVelloxDutyLimit[s]) sr.duty_max_ok = 0;
  // Taken from the statuses, so one cleared earlier for a silent row fails here as well.
  const bool failed = sr.duty_min_ok == 0 || sr.duty_max_ok == 0;
  if (failed) summary.duty_ok = summary.speed_pass = 0;
  if (logging()) {
    debug_printf(DLOG_TS
                 "VelloxVoltageCurrentTest results row=%d speed=%d duty cycle responses=%d min=%.2f%% "
                 "max=%.2f%% limit=%.2f%% statuses=%d %d\n",
                 get_current_time_us(), row, s, sr.duty_readings, duty_min * 100.0, duty_max * 100.0,
                 kVelloxDutyLimit[s] * 100.0, sr.duty_min_ok, sr.duty_max_ok);
  }
  return !failed;
}

bool VelloxVoltageCurrentTest::judge_speed(int row, int s) {
  GuiVelloxSpeedRecord& sr = record_.rows[row].speeds[s];
  GuiVelloxSpeedSummary& summary = record_.speeds[s];
  // Entry 0 of expected_fps is not used here; speed 0 is compared with entry 1 and speed 1 with
  // entry 2.
  const double expected = record_.expected_fps[1 + s];
  std::vector<uint32_t>& speeds = speed_arrays_[static_cast<std::size_t>(row)][s];
  // Also protects front and back below, which need at least one value.
  if (sr.speed_data_readings == 0 || speeds.empty()) {
    sr.speed_min_ok = sr.speed_max_ok = summary.speed_ok = summary.speed_pass = 0;
    if (logging()) {
      debug_printf(DLOG_TS
                   "VelloxVoltageCurrentTest results row=%d speed=%d speeds responses=%d wanted=%.2f "
                   "statuses=%d %d\n",
                   get_current_time_us(), row, s, sr.speed_readings, expected, sr.speed_min_ok, sr.speed_max_ok);
    }
    return false;
  }
  // For an expected 20 ft/s at index 1 the range is 19.3 to 20.7: a raw 97 is 19.4 and passes, a
  // raw 104 is 20.8 and fails.
  const double low = (1.0 - kVelloxSpeedTolerance[s]) * expected;
  const double high = (1.0 + kVelloxSpeedTolerance[s]) * expected;
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest row=%d speed=%d speeds in FPS before sorting:%s\n",
                 get_current_time_us(), row, s, fps_text(speeds).c_str());
  }
  // Sorts the stored array itself, so arrival order is lost from here on; the first trace has to
  // come before it. The extremes below are read from the two ends and depend on ascending order.
  std::sort(speeds.begin(), speeds.end());
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest row=%d speed=%d speeds in FPS before pruning:%s\n",
                 get_current_time_us(), row, s, fps_text(speeds).c_str());
  }
  // Has to leave at least one value, since front and back are taken without another check.
  prune_speeds_array(speeds, kVelloxPruneDivisor, logging() ? "VelloxVoltageCurrentTest " : nullptr);
  const double speed_min = speeds.front() / kVelloxCountsPerFps;
  const double speed_max = speeds.back() / kVelloxCountsPerFps;
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest row=%d speed=%d speeds in FPS after pruning:%s\n",
                 get_current_time_us(), row, s, fps_text(speeds).c_str());
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest row=%d speed=%d speeds after pruning range from %.2f to %.2f FPS\n",
                 get_current_time_us(), row, s, speed_min, speed_max);
  }
  // Replaces the extremes gathered during the run, so the record shows the values that were
  // judged. Narrowing loses nothing, as the readings were 16-bit when stored.
  sr.speed_min = static_cast<uint16_t>(speeds.front());
  sr.speed_max = static_cast<uint16_t>(speeds.back());
  // The low bound is included and the high bound is not: a speed exactly at low passes, one
  // exactly at high fails.
  if (speed_min < low || speed_min >= high) sr.speed_min_ok = 0;
  if (speed_max < low || speed_max >= high) sr.speed_max_ok = 0;
  const bool failed = sr.speed_min_ok == 0 || sr.speed_max_ok == 0;
  if (failed) summary.speed_ok = summary.speed_pass = 0;
  if (logging()) {
    debug_printf(DLOG_TS
                 "VelloxVoltageCurrentTest results row=%d speed=%d speeds responses=%d wanted=%.2f "
                 "min=%.2f max=%.2f statuses=%d %d\n",
                 get_current_time_us(), row, s, sr.speed_readings, expected, speed_min, speed_max, sr.speed_min_ok,
                 sr.speed_max_ok);
  }
  return !failed;
}
