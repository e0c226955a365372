/*
 * Judges a finished module test and appends its table to a CSV log. Both steps see a module
 * through view_module, which combines the run's responses with the row table, the row settings and
 * the feature bits. The judge functions write their verdicts and counts into the run record, and
 * the CSV functions only read it. The voltage/current judge therefore has to run before its CSV
 * function, which takes the pass flags and the expected count from the record.
 */
#include "dataproc/health_checks/kalvorn/kalvorn_completion.h"

#include <algorithm>
#include <cstdio>

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"

namespace {

struct KalvornModuleView {
  int row = -1;  // -1: the module serves no planter row
  bool disabled = false;
  bool hardware_present = false;
  bool answered = false;
};

KalvornModuleView view_module(const KalvornRunRecord& run, const system_info_data& info, const KalvornRows& rows,
                              int module) {
  KalvornModuleView view;
  const uint8_t row = info.srm_row[static_cast<std::size_t>(module)];
  // A module without a row keeps disabled false, so row settings can't excuse it from the verdict.
  if (row < kCsvRows) {
    view.row = row;
    view.disabled = !rows.row_active[row] || !rows.kalvorn_enabled[row];
  }
  const std::array<uint8_t, 14>& features = info.srm_features[static_cast<std::size_t>(module)];
  // Either of the two lowest bits in either byte is enough: 0x04 and 0x02 combine to 0x06, and
  // masking with 0x03 leaves 2, so the hardware is present.
  view.hardware_present = ((features[0] | features[1]) & 0x03) != 0;
  view.answered = run.modules[static_cast<std::size_t>(module)].responses > 0;
  return view;
}

// The row number, "lift" for module 0 without a row, else "SRM#n".
std::string module_label(const KalvornModuleView& view, int module) {
  // Rows and modules count from 0 but are shown from 1: row 4 reads "5", and module 7 without a
  // row reads "SRM#8".
  if (view.row >= 0) return std::to_string(view.row + 1);
  return module == 0 ? "lift" : "SRM#" + std::to_string(module + 1);
}

std::string reporting_text(const KalvornRunRecord& run) {
  return std::to_string(run.responding_count) + " of " + std::to_string(run.expected_count) + " SRMs reporting";
}

// "name a.bc-d.ef volts " when both ends are above 0.
std::string range_text(const char* name, int32_t low, int32_t high) {
  if (low <= 0 || high <= 0) return {};
  char text[64];
  // Integer arithmetic on hundredths: 1205 prints as 12.05, with %02u keeping the zero.
  std::snprintf(text, sizeof text, "%s %u.%02u-%u.%02u volts ", name, static_cast<unsigned>(low / 100),
                static_cast<unsigned>(low % 100), static_cast<unsigned>(high / 100),
                static_cast<unsigned>(high % 100));
  return text;
}

void widen(int32_t& smallest, int32_t& largest, int32_t value) {
  // A negative smallest means no value has been taken yet, so the first one replaces it; min would
  // otherwise keep the negative marker.
  smallest = smallest < 0 ? value : std::min(smallest, value);
  largest = std::max(largest, value);
}

// Sets the module's present flag and counts it when it is present by
// hardware or answered.
void count_present(KalvornRunRecord& run, KalvornModuleResult& module, const KalvornModuleView& view) {
  if (!view.hardware_present && !view.answered) return;
  // The flag is only ever set here, so the record must come in with it cleared for the run.
  module.present = 1;
  ++run.present_count;
}

// The clamp keeps the table loops within the module range the judge functions cover, even for a
// negative or too large expected count.
int csv_modules(const KalvornRunRecord& run) { return std::clamp(run.expected_count, 0, kGuiKalvornModules); }

}  // namespace

std::string judge_force_completion(KalvornRunRecord& run, const system_info_data& info, const KalvornRows& rows) {
  run.present_count = 0;
  run.pass = 1;
  for (int i = 0; i < kGuiKalvornModules; ++i) {
    const KalvornModuleView view = view_module(run, info, rows, i);
    KalvornModuleResult& module = run.modules[static_cast<std::size_t>(i)];
    count_present(run, module, view);
    if (view.answered) module.responded = 1;
    // Only a present, enabled module that stayed silent fails the run. One that answered without
    // its hardware bits counts as present but can't cause a failure.
    if (view.hardware_present && !view.answered && !view.disabled) run.pass = 0;
  }
  // The expected and responding counts are used as the record holds them; unlike the
  // voltage/current judge, this one does not recount them.
  return reporting_text(run);
}

std::string judge_voltage_current_completion(KalvornRunRecord& run, const system_info_data& info,
                                             const KalvornRows& rows) {
  // Starting from fresh extremes and counts lets the same record be judged again without adding to
  // earlier results.
  run.extremes = KalvornVoltageExtremes{};
  run.expected_count = system_info_srm_count(info);
  run.present_count = 0;
  run.responding_count = 0;
  run.pass = 1;
  KalvornVoltageExtremes& extremes = run.extremes;
  for (int i = 0; i < kGuiKalvornModules; ++i) {
    const KalvornModuleView view = view_module(run, info, rows, i);
    KalvornModuleResult& module = run.modules[static_cast<std::size_t>(i)];
    count_present(run, module, view);
    const int32_t drop = module.idle - module.active;
    // All conditions must hold. Idle 1300 and active 950 drop 350 and pass; idle 1400 and active
    // 960 clear both floors but drop 440 and fail; idle 1250 and active 880 drop only 370 but miss
    // the active floor.
    const bool passes = view.answered && module.idle >= kKalvornVoltsFloor && module.active >= kKalvornVoltsFloor &&
                        drop <= kKalvornDropLimit;
    module.pass = passes ? 1 : 0;
    // A disabled module can carry a failed flag of its own without failing the run.
    if (view.hardware_present && !view.disabled && !passes) run.pass = 0;
    // Silent modules stay out of the responding count and the extremes, so their stored values
    // can't distort the reported ranges.
    if (!view.answered) continue;
    ++run.responding_count;
    if (module.idle > 0) widen(extremes.smallest_idle, extremes.largest_idle, module.idle);
    if (module.active > 0) widen(extremes.smallest_active, extremes.largest_active, module.active);
    if (drop >= 0) widen(extremes.smallest_drop, extremes.largest_drop, drop);
  }
  return range_text("idle", extremes.smallest_idle, extremes.largest_idle) +
         range_text("active", extremes.smallest_active, extremes.largest_active) +
         range_text("drop", extremes.smallest_drop, extremes.largest_drop) + reporting_text(run);
}

bool append_force_csv(const char* path, const char* title, const KalvornRunRecord& run,
                      const system_info_data& info, const KalvornRows& rows) {
  std::FILE* file = std::fopen(path, "a");
  if (file == nullptr) return false;
  std::fprintf(file, "%s\nrow,results_recieved,status\n", title);
  for (int i = 0; i < csv_modules(run); ++i) {
    const KalvornModuleView view = view_module(run, info, rows, i);
    // An answer outranks the row setting: a disabled module that replied is still listed as
    // "responded".
    const char* status = view.answered ? ",responded" : view.disabled ? ",disabled" : ",unresponsive";
    std::fprintf(file, "%s,%d%s\n", module_label(view, i).c_str(), run.modules[static_cast<std::size_t>(i)].responses,
                 status);
  }
  return std::fclose(file) == 0;
}

bool append_voltage_current_csv(const char* path, const KalvornRunRecord& run, const system_info_data& info,
                                const KalvornRows& rows) {
  std::FILE* file = std::fopen(path, "a");
  if (file == nullptr) return false;
  std::fputs("[Kalvorn Voltage Current Health Check]\n"
             "row,results_recieved,voltage_idle,voltage_active,voltage_drop,success\n",
             file);
  for (int i = 0; i < csv_modules(run); ++i) {
    const KalvornModuleView view = view_module(run, info, rows, i);
    const KalvornModuleResult& module = run.modules[static_cast<std::size_t>(i)];
    std::fputs(module_label(view, i).c_str(), file);
    if (view.answered) {
      // The table shows 0 when the active voltage is above the idle one, while the judge compares
      // the unclamped difference.
      const int32_t drop = std::max(0, module.idle - module.active);
      std::fprintf(file, ",%d,%.2f,%.2f,%.2f", module.responses, module.idle / 100.0, module.active / 100.0,
                   drop / 100.0);
    } else {
      // Zero responses and three empty voltage cells keep the status in the sixth column.
      std::fputs(",0,,,", file);
    }
    // The order matters: a disabled module within the limits reads "pass", and "disabled" replaces
    // only what would otherwise be "fail".
    std::fputs(module.pass != 0 ? ",pass\n" : view.disabled ? ",disabled\n" : ",fail\n", file);
  }
  return std::fclose(file) == 0;
}
