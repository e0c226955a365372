// Writes the simulation file the program ships: the made-up recording of a
// 16-row planter (type 0, seeds sensed by two Tessik Connectors) planting
// for a few minutes. An optional pass length in metres makes a field of
// shorter passes, for tests that follow one pass and its headland turn;
// four more numbers give the percents of skips, doubles, moderately and
// severely misplaced seeds that every planting row reports.
// --load-step=S gives the first row a load sensor whose load steps from
// 300 lb to 1000 lb S seconds into the run. --krotor puts the rows on kRotor
// drives, whose row modules report the seeds; --srm-event=ROW,CODE has the
// row module of planter row ROW (from 0) report SRM event CODE throughout
// (also the row modules a test's planter file adds, such as Kalvorn ones).
// --kdose-hd records a kDose HD product with one section per row, whose
// simulated modules report the flow they are commanded, steady, with each
// section's ball valve open while it flows; --kdose-fail-row=ROW
// (from 0) or --kdose-fail-product records that row, or every row, failed.
// --flow-sensor-row=ROW (from 0) gives that row's row-unit module the liquid
// flow sensor, which the simulated Lintrel module's pump feeds.
// --fail-row=ROW has planter row ROW (from 0) plant no seed while the others
// plant, its records reporting it failed (with --krotor its drive stands
// with a motor fault). --nimbrel records a Nimbrel module's data once a
// second, for the simulated module of a planter that expects one;
// --nimbrel-hours=H starts its planting hours at H (from 4 its water
// separator is due); with it the last row's row-unit module has a lift
// switch, which --no-lift-switch leaves out (the display then reports the
// lift switch missing, #405).
// --row-seeds=ROW,SEEDS has planter row ROW (from 0) record SEEDS new seeds
// in each record while planting (up to 7,936: its seed count grows fast).
// --overlap-rows=N lays each pass after the first N rows over the one before.
// --load-rows=ROW,ROW... (from 0) gives those rows a load sensor like
// --load-step's, --aux-rows=ROW,ROW... their row-unit modules a vacuum
// sensor (AUX type 1) that reads a steady 2.5 V; --broken-load-row=ROW (from
// 0) gives that row a broken load sensor, reading beyond the range it can
// be zeroed in.
// --stop-and-go has the tractor stand 30 s, start at 3 ft/s² to 5 mph,
// drive 15 s and stop at 3 ft/s², over and over (the orientation check);
// --drive-laps=N does the same with each drive covering N passes and their
// headland turns, so that the tractor stands at the start of every Nth
// pass (2: a straight pass, a right turn, a pass and a left turn, the
// gyro/acceleration check's drive);
// --duration=S records S seconds;
// --print-planted-distance prints the feet planted over the recording.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "PlanterConfig.pb.h"
#include "support/synthetic_field.h"

namespace {

// What the simulated connectors report of one record: 256 messages of 31 seeds.
constexpr unsigned kMostRowSeeds = 7'936;

bool positive_number(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0' && out > 0;
}

// A comma-separated list of rows, each from 0 to rows - 1; false for anything else.
bool row_list(const char* text, int rows, std::vector<int>& out) {
  out.clear();
  const char* at = text;
  while (true) {
    char* end = nullptr;
    const long row = std::strtol(at, &end, 10);
    if (end == at || row < 0 || row >= rows) return false;
    out.push_back(static_cast<int>(row));
    if (*end == '\0') return true;
    if (*end != ',') return false;
    at = end + 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  SyntheticFieldPlan plan;
  constexpr std::string_view kLoadStep = "--load-step=";
  constexpr std::string_view kDuration = "--duration=";
  constexpr std::string_view kPrintPlanted = "--print-planted-distance";
  constexpr std::string_view kKRotor = "--krotor";
  constexpr std::string_view kSrmEvent = "--srm-event=";
  constexpr std::string_view kKDoseHd = "--kdose-hd";
  constexpr std::string_view kKDoseFailRow = "--kdose-fail-row=";
  constexpr std::string_view kKDoseFailProduct = "--kdose-fail-product";
  constexpr std::string_view kFlowSensorRow = "--flow-sensor-row=";
  constexpr std::string_view kFailRow = "--fail-row=";
  constexpr std::string_view kBrokenLoadRow = "--broken-load-row=";
  constexpr std::string_view kRowSeeds = "--row-seeds=";
  constexpr std::string_view kOverlapRows = "--overlap-rows=";
  constexpr std::string_view kNimbrel = "--nimbrel";
  constexpr std::string_view kNimbrelHours = "--nimbrel-hours=";
  constexpr std::string_view kNoLiftSwitch = "--no-lift-switch";
  constexpr std::string_view kLoadRows = "--load-rows=";
  constexpr std::string_view kAuxRows = "--aux-rows=";
  constexpr std::string_view kStopAndGo = "--stop-and-go";
  constexpr std::string_view kDriveLaps = "--drive-laps=";
  bool print_planted = false;
  bool lift_switch = true;
  std::vector<const char*> args;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == kPrintPlanted) {
      print_planted = true;
      continue;
    }
    if (arg == kStopAndGo) {
      plan.stop_and_go = true;
      continue;
    }
    if (arg.starts_with(kDriveLaps)) {
      int laps = 0;
      char end = 0;
      if (std::sscanf(argv[i] + kDriveLaps.size(), "%d%c", &laps, &end) != 1 || laps < 1) {
        std::fprintf(stderr, "%s: --drive-laps takes a number of laps from 1\n", argv[0]);
        return 2;
      }
      plan.stop_and_go = true;
      plan.drive_laps = laps;
      continue;
    }
    if (arg == kKRotor) {
      plan.drive_system = veltrin::config::PlanterConfig::Planter::DRIVE_SYSTEM_KROTOR;
      continue;
    }
    if (arg == kKDoseHd || arg == kKDoseFailProduct) {
      plan.kdose_hd = true;
      plan.kdose_product_failed = plan.kdose_product_failed || arg == kKDoseFailProduct;
      continue;
    }
    if (arg.starts_with(kKDoseFailRow)) {
      int row = -1;
      char end = 0;
      if (std::sscanf(argv[i] + kKDoseFailRow.size(), "%d%c", &row, &end) != 1 || row < 0 || row >= plan.rows) {
        std::fprintf(stderr, "%s: --kdose-fail-row takes a row from 0 to %d\n", argv[0], plan.rows - 1);
        return 2;
      }
      plan.kdose_hd = true;
      plan.kdose_failed_row = row;
      continue;
    }
    if (arg.starts_with(kFlowSensorRow)) {
      int row = -1;
      char end = 0;
      if (std::sscanf(argv[i] + kFlowSensorRow.size(), "%d%c", &row, &end) != 1 || row < 0 || row >= plan.rows) {
        std::fprintf(stderr, "%s: --flow-sensor-row takes a row from 0 to %d\n", argv[0], plan.rows - 1);
        return 2;
      }
      plan.flow_sensor_row = row;
      continue;
    }
    if (arg.starts_with(kBrokenLoadRow)) {
      int row = -1;
      char end = 0;
      if (std::sscanf(argv[i] + kBrokenLoadRow.size(), "%d%c", &row, &end) != 1 || row < 0 || row >= plan.rows) {
        std::fprintf(stderr, "%s: --broken-load-row takes a row from 0 to %d\n", argv[0], plan.rows - 1);
        return 2;
      }
      plan.broken_load_row = row;
      continue;
    }
    if (arg.starts_with(kFailRow)) {
      int row = -1;
      char end = 0;
      if (std::sscanf(argv[i] + kFailRow.size(), "%d%c", &row, &end) != 1 || row < 0 || row >= plan.rows) {
        std::fprintf(stderr, "%s: --fail-row takes a row from 0 to %d\n", argv[0], plan.rows - 1);
        return 2;
      }
      plan.failed_row = row;
      continue;
    }
    if (arg.starts_with(kRowSeeds)) {
      int row = -1;
      unsigned seeds = 0;
      char end = 0;
      if (std::sscanf(argv[i] + kRowSeeds.size(), "%d,%u%c", &row, &seeds, &end) != 2 || row < 0 || row >= plan.rows ||
          seeds > kMostRowSeeds) {
        std::fprintf(stderr, "%s: --row-seeds takes a row from 0 to %d and a count of seeds up to %u\n", argv[0],
                     plan.rows - 1, kMostRowSeeds);
        return 2;
      }
      plan.heavy_row = row;
      plan.heavy_row_seeds = seeds;
      continue;
    }
    if (arg.starts_with(kOverlapRows)) {
      int rows = -1;
      char end = 0;
      if (std::sscanf(argv[i] + kOverlapRows.size(), "%d%c", &rows, &end) != 1 || rows < 0 || rows >= plan.rows) {
        std::fprintf(stderr, "%s: --overlap-rows takes a number of rows from 0 to %d\n", argv[0], plan.rows - 1);
        return 2;
      }
      plan.overlap_rows = rows;
      continue;
    }
    if (arg.starts_with(kLoadRows) || arg.starts_with(kAuxRows)) {
      const bool load = arg.starts_with(kLoadRows);
      const std::size_t skipped = load ? kLoadRows.size() : kAuxRows.size();
      if (!row_list(argv[i] + skipped, plan.rows, load ? plan.load_rows : plan.aux_rows)) {
        std::fprintf(stderr, "%s: %s takes rows from 0 to %d, separated by commas\n", argv[0],
                     load ? "--load-rows" : "--aux-rows", plan.rows - 1);
        return 2;
      }
      continue;
    }
    if (arg == kNoLiftSwitch) {
      lift_switch = false;
      continue;
    }
    if (arg == kNimbrel) {
      plan.nimbrel = true;
      continue;
    }
    if (arg.starts_with(kNimbrelHours)) {
      if (!positive_number(argv[i] + kNimbrelHours.size(), plan.nimbrel_planting_hours)) {
        std::fprintf(stderr, "%s: the Nimbrel planting hours must be a positive number\n", argv[0]);
        return 2;
      }
      plan.nimbrel = true;
      continue;
    }
    if (arg.starts_with(kSrmEvent)) {
      int row = -1;
      int code = 0;
      char end = 0;
      if (std::sscanf(argv[i] + kSrmEvent.size(), "%d,%d%c", &row, &code, &end) != 2 || row < 0 || row >= plan.rows ||
          code < 903 || code > 937) {
        std::fprintf(stderr, "%s: --srm-event takes a row from 0 and an SRM event code 903 to 937\n", argv[0]);
        return 2;
      }
      plan.srm_event_row = row;
      plan.srm_event_code = code;
      continue;
    }
    if (arg.starts_with(kDuration)) {
      double duration_s = 0;
      if (!positive_number(argv[i] + kDuration.size(), duration_s)) {
        std::fprintf(stderr, "%s: the duration must be a positive number of seconds\n", argv[0]);
        return 2;
      }
      plan.duration_s = static_cast<int>(duration_s);
      continue;
    }
    if (!arg.starts_with(kLoadStep)) {
      args.push_back(argv[i]);
      continue;
    }
    double step_s = 0;
    if (!positive_number(argv[i] + kLoadStep.size(), step_s)) {
      std::fprintf(stderr, "%s: the load step must be a positive number of seconds\n", argv[0]);
      return 2;
    }
    plan.load_sensor_rows = 1;
    plan.load_step_s = static_cast<int>(step_s);
  }
  if (args.size() != 1 && args.size() != 2 && args.size() != 6) {
    std::fprintf(stderr,
                 "usage: %s OUTPUT [PASS_LENGTH_M [SKIPS DOUBLES MODERATE SEVERE]] [--load-step=SECONDS] "
                 "[--duration=SECONDS] [--krotor] [--srm-event=ROW,CODE] "
                 "[--kdose-hd] [--kdose-fail-row=ROW] [--kdose-fail-product] [--flow-sensor-row=ROW] [--fail-row=ROW] "
                 "[--broken-load-row=ROW] "
                 "[--row-seeds=ROW,SEEDS] "
                 "[--overlap-rows=ROWS] [--nimbrel] [--nimbrel-hours=HOURS] [--no-lift-switch] [--load-rows=ROW,...] "
                 "[--aux-rows=ROW,...] [--stop-and-go] [--drive-laps=LAPS] [--print-planted-distance]\n",
                 argv[0]);
    return 2;
  }
  if (args.size() >= 2 && !positive_number(args[1], plan.pass_length_m)) {
    std::fprintf(stderr, "%s: the pass length must be a positive number of metres\n", argv[0]);
    return 2;
  }
  if (args.size() == 6) {
    uint32_t* const quality[] = {&plan.skips_pct_x10, &plan.doubles_pct_x10, &plan.moderate_pct_x10,
                                 &plan.severe_pct_x10};
    for (std::size_t i = 0; i < 4; ++i) {
      char* end = nullptr;
      const double pct = std::strtod(args[2 + i], &end);
      if (end == args[2 + i] || *end != '\0' || !(pct >= 0.0 && pct <= 100.0)) {
        std::fprintf(stderr, "%s: a quality is a percent from 0 to 100\n", argv[0]);
        return 2;
      }
      *quality[i] = static_cast<uint32_t>(std::lround(pct * 10.0));
    }
  }
  if (plan.nimbrel && lift_switch) {
    plan.lift_switch_row = plan.flow_sensor_row == plan.rows - 1 ? plan.rows - 2 : plan.rows - 1;
  }
  if (!write_synthetic_field(args[0], plan)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], args[0]);
    return 1;
  }
  if (print_planted) std::printf("%.3f\n", synthetic_planted_distance_ft(plan));
  return 0;
}
