/*
 * Turns one CSV period's statistics into text lines for the system voltage/current log.
 * write_system_csv_period goes through Kalvorn, Vellox and kRotor in that order and skips a device
 * whose flag is off. The Kalvorn lines are laid out here, one cell per position, while the Vellox
 * and kRotor lines go through the shared csv_period_write_reading_type with a prefix built here.
 * Nothing is kept between calls: the statistics are read and left as they are, so clearing them
 * for the next period is up to the caller.
 */
#include "dataproc/health_checks/system_voltage/system_voltage_current_log.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace {

// The scale is 1/40 V per raw count, the same unit as kSupplyCountsPerVolt: 480 counts come out as
// 12.00 with the two decimals.
constexpr CsvBlockFormat kSystemVoltageBlock{"voltage", 2, 0.025};

// One past the last position with an active or idle count, at least cells.
int system_kalvorn_cells(const SystemCsvStats& stats, int cells) {
  // Searches down from the top, so the first hit is the highest position with data. With cells 17
  // and a count at index 19 the result is 20, and a reporting module beyond the planned ones still
  // gets its cell.
  for (int position = kGuiKalvornModules; position > cells; --position) {
    const SystemKalvornCsvStats& p = stats.kalvorn[static_cast<std::size_t>(position - 1)];
    if (p.active_count != 0 || p.idle_count != 0) return position;
  }
  // The upper bound keeps the callers' loops inside stats.kalvorn when more cells are asked for
  // than there are modules.
  return std::clamp(cells, 0, kGuiKalvornModules);
}

// The active or idle line, when some position has such a count.
void write_system_kalvorn_minimum_line(std::FILE* file, const SystemCsvPeriod& period, const SystemCsvStats& stats,
                                       int cells, bool active) {
  // The same choice of count decides below whether the line is written at all and whether a
  // position's cell is filled, so the two can't disagree.
  const auto count_of = [active](const SystemKalvornCsvStats& p) { return active ? p.active_count : p.idle_count; };
  const bool any = std::any_of(stats.kalvorn.begin(), stats.kalvorn.end(),
                               [&](const SystemKalvornCsvStats& p) { return count_of(p) != 0; });
  if (!any) return;
  // The empty second field is the Tank Number column, which has no meaning for a Kalvorn line.
  std::fprintf(file, "%.6f,,%s,Kalvorn,voltage,%s", period.seconds, period.stage, active ? "active" : "idle");
  for (int position = 0; position < cells; ++position) {
    const SystemKalvornCsvStats& p = stats.kalvorn[static_cast<std::size_t>(position)];
    if (count_of(p) == 0) {
      // An empty cell keeps the later positions under their own titles; a printed 0.00 would read
      // as a measured voltage.
      std::fputc(',', file);
      continue;
    }
    std::fprintf(file, ",%.2f", (active ? p.active_min : p.idle_min) / 100.0);
  }
  std::fputc('\n', file);
}

// Position 0 falls under the PDM column on every line.
void _csv_period_write_kalvorn_readings(std::FILE* file, const SystemCsvPeriod& period, const SystemCsvStats& stats) {
  if (period.trace_prefix != nullptr) {
    debug_printf(DLOG_TS "%s_csv_period_write_kalvorn_readings usec_since_start=%.6f\n", get_current_time_us(),
                 period.trace_prefix, period.seconds);
  }
  // The width is worked out once and shared by all three lines, so they have the same number of
  // cells.
  const int cells = system_kalvorn_cells(stats, period.kalvorn_positions);
  std::fprintf(file, "%.6f,,%s,Kalvorn,voltage,readings", period.seconds, period.stage);
  for (int position = 0; position < cells; ++position) {
    const SystemKalvornCsvStats& p = stats.kalvorn[static_cast<std::size_t>(position)];
    // One response can carry both an active and an idle voltage, so adding the counts would count
    // it twice. With 5 active and 3 idle values the cell shows 5.
    std::fprintf(file, ",%u", static_cast<unsigned>(std::max(p.active_count, p.idle_count)));
  }
  std::fputc('\n', file);
  write_system_kalvorn_minimum_line(file, period, stats, cells, true);
  write_system_kalvorn_minimum_line(file, period, stats, cells, false);
}

void _csv_period_write_min_avg_reading_type(std::FILE* file, const SystemCsvPeriod& period, const char* device,
                                            const CsvValueStats& stats) {
  if (period.trace_prefix != nullptr) {
    debug_printf(DLOG_TS
                 "%s_csv_period_write_min_avg_reading_type type=%s places=%d scaling=%g usec_since_start=%.6f\n",
                 get_current_time_us(), period.trace_prefix, kSystemVoltageBlock.value_type,
                 kSystemVoltageBlock.decimals, kSystemVoltageBlock.scale, period.seconds);
  }
  char prefix[96];
  // The prefix fills the six fixed columns up to Min/Max/Average, whose text follows the last
  // comma. snprintf cuts a longer stage or device name at the buffer's end.
  std::snprintf(prefix, sizeof prefix, "%.6f,%u,%s,%s,voltage,", period.seconds, period.tank_number, period.stage,
                device);
  // Behind the PDM column the rows keep their own columns.
  csv_period_write_reading_type(file, prefix, kSystemVoltageBlock, stats, period.row_count, period.kalvorn ? "," : "");
}

}  // namespace

std::string system_csv_columns(bool kalvorn, int row_count) {
  std::string columns = "Seconds After Test Start,Tank Number,Test Stage,Device Type,Value Type,Min/Max/Average";
  // This title must go with the extra comma that period.kalvorn adds to the Vellox and kRotor
  // lines. If the two flags differ, the row values shift by one column against their titles.
  if (kalvorn) columns += ",PDM";
  return columns + csv_row_titles(row_count);
}

void write_system_csv_period(std::FILE* file, const SystemCsvPeriod& period, const SystemCsvStats& stats) {
  const bool trace = period.trace_prefix != nullptr;
  if (period.kalvorn) {
    if (trace) {
      debug_printf(DLOG_TS "%s_csv_period_write Kalvorn usec_since_start=%" PRId64 " stage=%s srms_to_write=%d\n",
                   get_current_time_us(), period.trace_prefix, period.usec_since_start, period.stage,
                   period.kalvorn_positions);
    }
    _csv_period_write_kalvorn_readings(file, period, stats);
  }
  if (period.vellox) {
    if (trace) {
      debug_printf(DLOG_TS "%s_csv_period_write Vellox usec_since_start=%" PRId64 " stage=%s\n", get_current_time_us(),
                   period.trace_prefix, period.usec_since_start, period.stage);
    }
    _csv_period_write_min_avg_reading_type(file, period, "Vellox", stats.vellox);
  }
  if (period.krotor) {
    if (trace) {
      debug_printf(DLOG_TS "%s_csv_period_write kRotor usec_since_start=%" PRId64 " stage=%s\n", get_current_time_us(),
                   period.trace_prefix, period.usec_since_start, period.stage);
    }
    _csv_period_write_min_avg_reading_type(file, period, "kRotor", stats.krotor);
  }
}
