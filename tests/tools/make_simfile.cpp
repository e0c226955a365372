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
// flow sensor, which the simulated Lintrel module's pump feeds;
// --pressure-sensor-row=ROW gives that row's module the liquid pressure
// sensor, which reads the pump's line pressure.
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
// gyro/acceleration check's drive); --stand=S does the same with standstills
// of S seconds (as long as --duration: the tractor stands throughout, as it
// does for a calibration);
// --duration=S records S seconds;
// --print-planted-distance prints the feet planted over the recording.
// --help prints the usage; an unknown option, a missing or bad value, or a
// wrong number of arguments prints it too, exits 2 and writes nothing.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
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

// One number from first to last, the whole text.
bool whole_number(const char* text, int first, int last, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < first || value > last) return false;
  out = static_cast<int>(value);
  return true;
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

// Two numbers "A,B", the whole text.
bool number_pair(const char* text, long& first, long& second) {
  char* end = nullptr;
  first = std::strtol(text, &end, 10);
  if (end == text || *end != ',') return false;
  const char* at = end + 1;
  second = std::strtol(at, &end, 10);
  return end != at && *end == '\0';
}

struct Settings {
  SyntheticFieldPlan plan;
  bool print_planted = false;
  bool lift_switch = true;
};

// An option: a flag without a value (empty value name), or "--name=VALUE",
// whose value take reads; false with the refusal for a value it cannot take.
struct Option {
  std::string_view name;
  std::string_view value;
  std::string refusal;
  std::function<bool(Settings&, const char*)> take;
};

std::vector<Option> options(const SyntheticFieldPlan& defaults) {
  const int last_row = defaults.rows - 1;
  const std::string rows = "a row from 0 to " + std::to_string(last_row);
  using Plan = SyntheticFieldPlan;
  const auto row_into = [last_row](int Plan::*field) {
    return [last_row, field](Settings& s, const char* text) { return whole_number(text, 0, last_row, s.plan.*field); };
  };
  return {
      {"--load-step", "SECONDS", "a positive number of seconds",
       [](Settings& s, const char* text) {
         double step_s = 0;
         if (!positive_number(text, step_s)) return false;
         s.plan.load_sensor_rows = 1;
         s.plan.load_step_s = static_cast<int>(step_s);
         return true;
       }},
      {"--duration", "SECONDS", "a positive number of seconds",
       [](Settings& s, const char* text) {
         double duration_s = 0;
         if (!positive_number(text, duration_s)) return false;
         s.plan.duration_s = static_cast<int>(duration_s);
         return true;
       }},
      {"--krotor", "", "",
       [](Settings& s, const char*) {
         s.plan.drive_system = veltrin::config::PlanterConfig::Planter::DRIVE_SYSTEM_KROTOR;
         return true;
       }},
      {"--srm-event", "ROW,CODE", rows + " and an SRM event code 903 to 937",
       [last_row](Settings& s, const char* text) {
         long row = -1;
         long code = 0;
         if (!number_pair(text, row, code) || row < 0 || row > last_row || code < 903 || code > 937) return false;
         s.plan.srm_event_row = static_cast<int>(row);
         s.plan.srm_event_code = static_cast<int>(code);
         return true;
       }},
      {"--kdose-hd", "", "",
       [](Settings& s, const char*) {
         s.plan.kdose_hd = true;
         return true;
       }},
      {"--kdose-fail-row", "ROW", rows,
       [row = row_into(&Plan::kdose_failed_row)](Settings& s, const char* text) {
         s.plan.kdose_hd = true;
         return row(s, text);
       }},
      {"--kdose-fail-product", "", "",
       [](Settings& s, const char*) {
         s.plan.kdose_hd = true;
         s.plan.kdose_product_failed = true;
         return true;
       }},
      {"--flow-sensor-row", "ROW", rows, row_into(&Plan::flow_sensor_row)},
      {"--pressure-sensor-row", "ROW", rows, row_into(&Plan::pressure_sensor_row)},
      {"--fail-row", "ROW", rows, row_into(&Plan::failed_row)},
      {"--broken-load-row", "ROW", rows, row_into(&Plan::broken_load_row)},
      {"--row-seeds", "ROW,SEEDS", rows + " and a count of seeds up to " + std::to_string(kMostRowSeeds),
       [last_row](Settings& s, const char* text) {
         long row = -1;
         long seeds = -1;
         if (!number_pair(text, row, seeds) || row < 0 || row > last_row || seeds < 0 || seeds > static_cast<long>(kMostRowSeeds)) {
           return false;
         }
         s.plan.heavy_row = static_cast<int>(row);
         s.plan.heavy_row_seeds = static_cast<uint32_t>(seeds);
         return true;
       }},
      {"--overlap-rows", "ROWS", "a number of rows from 0 to " + std::to_string(last_row),
       row_into(&Plan::overlap_rows)},
      {"--nimbrel", "", "",
       [](Settings& s, const char*) {
         s.plan.nimbrel = true;
         return true;
       }},
      {"--nimbrel-hours", "HOURS", "a positive number of hours",
       [](Settings& s, const char* text) {
         s.plan.nimbrel = true;
         return positive_number(text, s.plan.nimbrel_planting_hours);
       }},
      {"--no-lift-switch", "", "",
       [](Settings& s, const char*) {
         s.lift_switch = false;
         return true;
       }},
      {"--load-rows", "ROW,...", "rows from 0 to " + std::to_string(last_row) + ", separated by commas",
       [last_row](Settings& s, const char* text) { return row_list(text, last_row + 1, s.plan.load_rows); }},
      {"--aux-rows", "ROW,...", "rows from 0 to " + std::to_string(last_row) + ", separated by commas",
       [last_row](Settings& s, const char* text) { return row_list(text, last_row + 1, s.plan.aux_rows); }},
      {"--stop-and-go", "", "",
       [](Settings& s, const char*) {
         s.plan.stop_and_go = true;
         return true;
       }},
      {"--drive-laps", "LAPS", "a number of laps from 1",
       [](Settings& s, const char* text) {
         s.plan.stop_and_go = true;
         return whole_number(text, 1, 1'000'000, s.plan.drive_laps);
       }},
      {"--stand", "SECONDS", "a positive number of seconds",
       [](Settings& s, const char* text) {
         s.plan.stop_and_go = true;
         return positive_number(text, s.plan.stand_s);
       }},
      {"--print-planted-distance", "", "",
       [](Settings& s, const char*) {
         s.print_planted = true;
         return true;
       }},
  };
}

void print_usage(std::FILE* to, const char* program, const std::vector<Option>& table) {
  std::fprintf(to, "usage: %s OUTPUT [PASS_LENGTH_M [SKIPS DOUBLES MODERATE SEVERE]]", program);
  for (const Option& option : table) {
    const std::string shown =
        std::string(option.name) + (option.value.empty() ? "" : "=" + std::string(option.value));
    std::fprintf(to, " [%s]", shown.c_str());
  }
  std::fprintf(to, "\n       %s --help\n", program);
}

// The usage after what was wrong; the exit status of a refused command line.
int refuse(const char* program, const std::vector<Option>& table, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", program, why.c_str());
  print_usage(stderr, program, table);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  const std::vector<Option> table = options(settings.plan);
  std::vector<const char*> args;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--help") {
      print_usage(stdout, argv[0], table);
      return 0;
    }
    if (!arg.starts_with("-")) {
      args.push_back(argv[i]);
      continue;
    }
    const std::string_view name = arg.substr(0, arg.find('='));
    const Option* option = nullptr;
    for (const Option& each : table) {
      if (each.name == name) option = &each;
    }
    if (option == nullptr) return refuse(argv[0], table, "unknown option " + std::string(name));
    const bool has_value = name.size() < arg.size();
    if (option->value.empty()) {
      if (has_value) return refuse(argv[0], table, std::string(name) + " takes no value");
      option->take(settings, nullptr);
      continue;
    }
    if (!has_value || name.size() + 1 == arg.size()) {
      return refuse(argv[0], table, std::string(name) + " needs a value: " + option->refusal);
    }
    if (!option->take(settings, argv[i] + name.size() + 1)) {
      return refuse(argv[0], table, std::string(name) + " takes " + option->refusal);
    }
  }
  SyntheticFieldPlan& plan = settings.plan;
  if (args.size() != 1 && args.size() != 2 && args.size() != 6) {
    return refuse(argv[0], table, "one output file, then no, one or five numbers");
  }
  if (args.size() >= 2 && !positive_number(args[1], plan.pass_length_m)) {
    return refuse(argv[0], table, "the pass length must be a positive number of metres");
  }
  if (args.size() == 6) {
    uint32_t* const quality[] = {&plan.skips_pct_x10, &plan.doubles_pct_x10, &plan.moderate_pct_x10,
                                 &plan.severe_pct_x10};
    for (std::size_t i = 0; i < 4; ++i) {
      char* end = nullptr;
      const double pct = std::strtod(args[2 + i], &end);
      if (end == args[2 + i] || *end != '\0' || !(pct >= 0.0 && pct <= 100.0)) {
        return refuse(argv[0], table, "a quality is a percent from 0 to 100");
      }
      *quality[i] = static_cast<uint32_t>(std::lround(pct * 10.0));
    }
  }
  if (plan.nimbrel && settings.lift_switch) {
    plan.lift_switch_row = plan.flow_sensor_row == plan.rows - 1 ? plan.rows - 2 : plan.rows - 1;
  }
  if (!write_synthetic_field(args[0], plan)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], args[0]);
    return 1;
  }
  if (settings.print_planted) std::printf("%.3f\n", synthetic_planted_distance_ft(plan));
  return 0;
}
