/*
 * Judges a finished run and writes the outcome into its GUI record. system_run_layout first copies
 * what is needed from the configuration and the module network; judge_system_run then marks who
 * reported, settles the counts and has the rows and positions judged. The counts come first
 * because they bound the judging loops. Flags are cleared here and not set, so the record must
 * arrive with its passes at 1, as init_system_record leaves them.
 */
#include "dataproc/health_checks/system_voltage/system_voltage_current_results.h"

#include <algorithm>
#include <optional>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/health_checks/supply_voltage_stats.h"
#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace {

constexpr uint32_t kSystemPositions = kGuiKalvornModules;

// Rows and modules heard from in the run, indexed from 0 like the record's own arrays.
struct SystemMarks {
  std::array<bool, kGuiSystemRows> rows{};
  std::array<bool, kSystemPositions> positions{};
};

// Packets of a device that was not under test don't count. The tank count is capped at 2 before it
// is used as an index.
bool row_has_packets(const GuiSystemVoltageCurrentTestRecord& record, int row) {
  const GuiSystemRowRecord& r = record.rows[row];
  if (record.vellox_tested != 0 && r.vellox.voltage.packets != 0) return true;
  if (record.krotor_tested == 0) return false;
  const uint32_t tanks = std::min<uint32_t>(record.tank_count, 2);
  for (uint32_t tank = 0; tank < tanks; ++tank) {
    if (r.tanks[tank].packets != 0) return true;
  }
  return false;
}

// Evidence counts in both directions: a row with Vellox or kRotor packets also marks its module,
// and a Kalvorn position with voltages also marks its row. The bounds checks matter because the
// tables use values past the end for "none".
SystemMarks mark_reporting(const GuiSystemVoltageCurrentTestRecord& record, const SystemRunLayout& layout) {
  SystemMarks marks;
  for (int row = 0; row < kGuiSystemRows; ++row) {
    if (!row_has_packets(record, row)) continue;
    marks.rows[static_cast<std::size_t>(row)] = true;
    const uint8_t module = layout.row_srm[static_cast<std::size_t>(row)];
    if (module < kSystemPositions) marks.positions[module] = true;
  }
  if (record.kalvorn_tested != 0) {
    for (uint32_t position = 0; position < kSystemPositions; ++position) {
      const GuiSystemKalvornRecord& p = record.kalvorn[position];
      // One valid voltage of either kind is enough, as the first one raises its update count from
      // 0.
      if (p.active_updates == 0 && p.idle_updates == 0) continue;
      marks.positions[position] = true;
      const uint8_t row = layout.srm_row[position];
      if (row < kGuiSystemRows) marks.rows[row] = true;
    }
  }
  return marks;
}

// The outcome of one device's voltage on one row, as the flags it clears.
struct DeviceFailure {
  bool failed = false;
  bool no_packets = false;
  bool min_low = false;
  bool avg_bad = false;
};

// There are three outcomes: no packets at all, packets without a usable voltage, and a real
// verdict. The first two fail both the minimum and the average, so missing data can't pass.
DeviceFailure judge_device(const GuiSystemDeviceVoltageRecord& device, bool vellox, int row, bool log) {
  const char* name = vellox ? "Vellox" : "kRotor";
  DeviceFailure failure;
  if (device.packets == 0) {
    if (log)
      debug_printf(DLOG_TS "SystemVoltageCurrentTest results row=%d %s no responses\n", get_current_time_us(), row,
                   name);
    failure.failed = failure.no_packets = failure.min_low = failure.avg_bad = true;
    return failure;
  }
  const std::optional<SupplyVoltageVerdict> verdict = judge_supply_voltage(device);
  // Readings from outside the data stage alone also end up here, since there is then no sum to
  // average.
  if (!verdict) {
    // The two devices' lines put the row and the device in turn.
    if (log && vellox) {
      debug_printf(DLOG_TS "SystemVoltageCurrentTest results Vellox row=%d voltage responses=%d status=%d\n",
                   get_current_time_us(), row, device.voltage_readings, 0);
    } else if (log) {
      debug_printf(DLOG_TS "SystemVoltageCurrentTest results row=%d kRotor voltage responses=%d status=%d\n",
                   get_current_time_us(), row, device.voltage_readings, 0);
    }
    failure.failed = failure.min_low = failure.avg_bad = true;
    return failure;
  }
  // The average must be at least 10 V and below 16 V: 639 counts give 15.975 V and pass, 640 give
  // 16 V and fail. The minimum has a lower limit only, so 399 counts, 9.975 V, fail it.
  failure.avg_bad = verdict->average_low || verdict->average_high;
  failure.min_low = verdict->minimum_low;
  failure.failed = !verdict->ok();
  if (log) {
    debug_printf(DLOG_TS
                 "SystemVoltageCurrentTest results row=%d %s voltage responses=%d average=%.2f minimum=%.2f "
                 "status=%d\n",
                 get_current_time_us(), row, name, device.voltage_readings, verdict->average, verdict->minimum,
                 failure.failed ? 0 : 1);
  }
  return failure;
}

// Takes its range from record.rows_count, which judge_system_run may have raised above the
// planter's row count.
void judge_rows(GuiSystemVoltageCurrentTestRecord& record, const SystemRunLayout& layout, bool log) {
  const uint32_t rows = std::min<uint32_t>(record.rows_count, kGuiSystemRows);
  const uint32_t tanks = std::min<uint32_t>(record.tank_count, 2);
  for (uint32_t i = 0; i < rows; ++i) {
    const int row = static_cast<int>(i);
    // An inactive row keeps its flags, even if it sent packets and was counted as reporting.
    if (!layout.row_active[i]) continue;
    GuiSystemRowRecord& r = record.rows[i];
    if (record.vellox_tested != 0) {
      GuiSystemDeviceVoltageRecord& v = r.vellox.voltage;
      const DeviceFailure failure = judge_device(v, true, row, log);
      if (failure.min_low) v.voltage_min_ok = 0;
      if (failure.avg_bad) v.voltage_avg_ok = 0;
      if (failure.no_packets) record.vellox_min_ok = record.vellox_avg_ok = 0;
      // One failure goes all the way up: the device on this row, the row, the device type and the
      // whole run.
      if (failure.failed) v.pass = r.vellox.row_pass = record.vellox_pass = record.pass = 0;
      if (log) debug_printf(DLOG_TS "SystemVoltageCurrentTest results Vellox row=%d \n", get_current_time_us(), row);
      if (v.pass == 0) record.pass = 0;
    }
    if (record.krotor_tested == 0) continue;
    for (uint32_t tank = 0; tank < tanks; ++tank) {
      GuiSystemDeviceVoltageRecord& t = r.tanks[tank];
      const DeviceFailure failure = judge_device(t, false, row, log);
      if (failure.min_low) t.voltage_min_ok = 0;
      if (failure.avg_bad) t.voltage_avg_ok = 0;
      if (failure.no_packets) record.krotor_min_ok = record.krotor_avg_ok = 0;
      // Both tanks and the Vellox share this one row_pass, so a failing kRotor tank fails the row
      // even when its Vellox passed.
      if (failure.failed) t.pass = r.vellox.row_pass = record.krotor_pass = record.pass = 0;
      if (log) debug_printf(DLOG_TS "SystemVoltageCurrentTest results kRotor row=%d \n", get_current_time_us(), row);
      if (t.pass == 0) record.pass = 0;
    }
  }
}

void judge_positions(GuiSystemVoltageCurrentTestRecord& record, const SystemRunLayout& layout, bool log) {
  const uint32_t positions = std::min<uint32_t>(record.kalvorn_positions, kSystemPositions);
  for (uint32_t i = 0; i < positions; ++i) {
    const uint8_t row = layout.srm_row[i];
    // Skips a module only when it belongs to an inactive row of the planter. A module with no row,
    // whose table value lies past the rows, is still judged.
    if (row < layout.num_rows && row < kGuiSystemRows && !layout.row_active[row]) continue;
    GuiSystemKalvornRecord& p = record.kalvorn[i];
    const int srm = static_cast<int>(i);
    // kind_ok is the record's flag for the kind of voltage that failed, active or idle; the other
    // flags fall for either kind.
    const auto fail = [&](uint32_t& kind_ok) {
      p.pass = p.pass_shown = record.kalvorn_pass = kind_ok = record.pass = 0;
    };
    // Zero updates means that no valid active voltage came in, so active_min holds no measurement
    // and must not be compared.
    if (p.active_updates == 0) {
      if (log)
        debug_printf(DLOG_TS "SystemVoltageCurrentTest results srm=%d Kalvorn no active voltage responses\n",
                     get_current_time_us(), srm);
      // There is no upper limit for Kalvorn voltages, and the lower one is exclusive: 999 (9.99 V)
      // fails, 1000 (10.00 V) passes.
      fail(record.kalvorn_active_ok);
    } else if (p.active_min < kSystemKalvornVoltsLow) {
      if (log) {
        debug_printf(DLOG_TS
                     "SystemVoltageCurrentTest results srm=%d Kalvorn voltage responses=%d active=%.2f status=%d\n",
                     get_current_time_us(), srm, p.active_updates, p.active_min / 100.0, 0);
      }
      fail(record.kalvorn_active_ok);
    }
    // Judged apart from the active voltage, so a position can fail on both and clear both kinds'
    // flags.
    if (p.idle_updates == 0) {
      if (log)
        debug_printf(DLOG_TS "SystemVoltageCurrentTest results srm=%d Kalvorn no idle voltage responses\n",
                     get_current_time_us(), srm);
      fail(record.kalvorn_idle_ok);
    } else if (p.idle_min < kSystemKalvornVoltsLow) {
      if (log) {
        debug_printf(DLOG_TS
                     "SystemVoltageCurrentTest results srm=%d Kalvorn voltage responses=%d idle=%.2f status=%d\n",
                     get_current_time_us(), srm, p.idle_updates, p.idle_min / 100.0, 0);
      }
      fail(record.kalvorn_idle_ok);
    }
    if (p.pass_shown == 0) record.pass = 0;
  }
}

}  // namespace

SystemRunLayout system_run_layout(const veltrin::config::ConfigRef& config, const system_info_data& info) {
  const auto& planter = config.config().planter();
  SystemRunLayout layout;
  layout.num_rows = planter.num_rows();
  for (int row = 0; row < kGuiSystemRows; ++row) {
    // The size check comes first because reading a repeated field past its end is not allowed.
    // Rows without an entry count as inactive.
    layout.row_active[static_cast<std::size_t>(row)] = row < planter.row_active_size() && planter.row_active(row);
  }
  // The layout holds its own copies, so the evaluation no longer depends on the configuration or
  // the module data.
  layout.srm_row = info.srm_row;
  layout.row_srm = info.row_srm;
  return layout;
}

std::string judge_system_run(GuiSystemVoltageCurrentTestRecord& record, const SystemRunLayout& layout, bool log) {
  const uint32_t rows = std::min<uint32_t>(layout.num_rows, kGuiSystemRows);
  record.rows_count = rows;
  // With Kalvorn there is one position more than rows, as position 0 is the PDM: 16 rows give 17
  // positions.
  record.kalvorn_positions = record.kalvorn_tested != 0 ? rows + 1 : rows;
  const SystemMarks marks = mark_reporting(record, layout);
  record.rows_reporting = static_cast<uint32_t>(std::count(marks.rows.begin(), marks.rows.end(), true));
  record.kalvorn_positions_reporting =
      static_cast<uint32_t>(std::count(marks.positions.begin(), marks.positions.end(), true));
  // A row that reported beyond the planter's count widens the range: with 16 rows and a report
  // from index 17, rows_count becomes 18. Otherwise the summary could name more rows reporting
  // than rows.
  for (uint32_t row = 0; row < kGuiSystemRows; ++row) {
    if (marks.rows[row]) record.rows_count = std::max(record.rows_count, row + 1);
  }
  for (uint32_t position = 0; position < kSystemPositions; ++position) {
    if (marks.positions[position]) record.kalvorn_positions = std::max(record.kalvorn_positions, position + 1);
  }
  // Built after the counts are final. It tells how many rows were heard from, whatever the verdict
  // turns out to be.
  const std::string summary =
      std::to_string(record.rows_reporting) + " of " + std::to_string(record.rows_count) + " rows reporting";
  judge_rows(record, layout, log);
  if (record.kalvorn_tested != 0) judge_positions(record, layout, log);
  // With nothing tested the judging above finds no failure, so pass would otherwise stay at 1.
  if (record.krotor_tested == 0 && record.vellox_tested == 0 && record.kalvorn_tested == 0) record.pass = 0;
  return summary;
}
