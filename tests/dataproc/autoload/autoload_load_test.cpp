// The meter auto-load's loads: load timing from the configuration, the
// life of a load with its packets and log lines, rows counted until they
// show seed, the meters the row modules report, the quick start and the
// meter each hybrid row loads.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/autoload/autoload_test_support.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

constexpr int64_t kAutoloadSecond = 1'000'000;

// Seeds per second of one row and the load values the auto-load derives.
struct AutoloadTiming {
  int interval_ms;
  int64_t timeout_us;
};

AutoloadTiming autoload_expected_timing(double speed, double population, double seeds_per_rev) {
  const double seeds_per_second = speed * (population / 43560.0 * 30.0 / 12.0) * 5280.0 / 3600.0;
  return {static_cast<int>(1000.0 / seeds_per_second + 0.5),
          static_cast<int64_t>(1'500'000.0 / (seeds_per_second / seeds_per_rev))};
}

// Each case changes the configuration before it is applied, since the timing is derived from it.
// Without a drive that seeds, or without seeds per revolution, both values are 0 instead of the
// result of a division by zero. With several drives the slowest one decides, so that its rows also
// get their revolutions.
TEST(AutoloadLoadTest, LoadTimingFollowsTheSeedingDrives) {
  const AutoloadTiming ground = autoload_expected_timing(3.0, 34000.0, 30.0);
  const AutoloadTiming slow = autoload_expected_timing(3.0, 17000.0, 30.0);
  const AutoloadTiming electric = autoload_expected_timing(2.5, 34000.0, 30.0);
  // The serial drive case expects a timeout of 5.5 s. It proves something only if the planting
  // drive alone stays below that, which this line secures.
  ASSERT_LT(ground.timeout_us, 5'500'000);
  const struct {
    const char* name;
    void (*change)(PlanterConfig&);
    bool electric;
    AutoloadTiming expected;
  } cases[] = {
      {"one seeding drive", [](PlanterConfig&) {}, false, ground},
      {"no seeding drive",
       [](PlanterConfig& c) {
         c.mutable_variable_rate()->mutable_planting_drive_section(0)->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
       },
       false,
       {0, 0}},
      {"no seeds per revolution",
       [](PlanterConfig& c) {
         c.mutable_variable_rate()->mutable_planting_drive_section(0)->set_seeds_per_revolution(0);
       },
       false,
       {0, 0}},
      {"slower second drive",
       [](PlanterConfig& c) {
         // The populations of a drive's tanks are added up: 10000 + 7000 = 17000, half of the
         // first drive's 34000. The expected timeout doubles to about 10.5 s, and the interval
         // grows to 233 ms.
         auto* drive = c.mutable_variable_rate()->add_planting_drive_section();
         drive->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
         drive->add_tank()->set_default_population(10000.0);
         drive->add_tank()->set_default_population(7000.0);
       },
       false, slow},
      {"serial drive",
       [](PlanterConfig& c) {
         // An enabled serial drive lifts the timeout from about 5.24 s to 5.5 s and leaves the
         // seed interval alone. The next case adds one without setting its state, and that one
         // changes nothing.
         c.mutable_variable_rate()->add_planting_serial_drive()->set_state(SerialDrive::VR_SERIAL_STATE_ENABLED);
       },
       false,
       {ground.interval_ms, 5'500'000}},
      {"disabled serial drive", [](PlanterConfig& c) { c.mutable_variable_rate()->add_planting_serial_drive(); }, false,
       ground},
      {"sidedress lists in sidedress mode",
       [](PlanterConfig& c) {
         c.mutable_variable_rate()->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
       },
       false,
       {0, 0}},
      {"electric load speed", [](PlanterConfig&) {}, true, electric},
      {"a vanishing population stays in range",
       [](PlanterConfig& c) {
         // So small a population makes both times far larger than their integer types can hold.
         // They must stop at the largest value, because converting such a double directly is
         // undefined.
         c.mutable_variable_rate()->mutable_planting_drive_section(0)->mutable_tank(0)->set_default_population(1e-300);
       },
       false,
       {std::numeric_limits<int>::max(), std::numeric_limits<int64_t>::max()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = c.electric ? autoload_electric_planter() : autoload_ground_planter();
    c.change(config);
    AutoloadRig rig;
    rig.apply(config);
    EXPECT_EQ(rig.autoload.state().seed_interval_ms, c.expected.interval_ms);
    EXPECT_EQ(rig.autoload.state().load_timeout, c.expected.timeout_us);
  }
}

// One call of the auto-load's periodic pass. The time counts from the rig's start, which the log
// lines show as clock value 1000000, and ready is the operator's load signal.
struct AutoloadPass {
  int64_t at_us;
  int ready;
  int system_mode = 0;
};

// A ground load released before 2 s carries on automatically until its timeout; released at 2 s or
// later it simply ends. With electric drives a hold of 0.6 s already makes it a user load, while a
// release at 0.4 s leaves an automatic one that runs 10 s, or 20 s on a hybrid. These times count
// from the start of the load, not from the switch. Liquid loads have no timeout and send a stop
// with the calibration id before the mode packet.
TEST(AutoloadLoadTest, LoadLifeSendsItsPacketsAndLines) {
  PlanterConfig no_seeding = autoload_ground_planter();
  // With no drive seeding, the timeout is 0. The load then ends in the very pass that makes it
  // automatic, so the switch is logged but no automatic state is sent.
  no_seeding.mutable_variable_rate()->mutable_planting_drive_section(0)->set_state(
      DriveSection::VR_DRIVE_STATE_DISABLED);
  PlanterConfig liquid = autoload_ground_planter();
  liquid.mutable_variable_rate()->mutable_planting_drive_section(0)->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  const PlanterConfig ground = autoload_ground_planter();
  const PlanterConfig krotor = autoload_electric_planter();
  const PlanterConfig ksort = autoload_electric_planter(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  const std::string started = "state active 1 auto 0 complete 0 incomplete 0 id 0";
  const std::string automatic = "state active 1 auto 1 complete 0 incomplete 0 id 0";
  const std::string ended = "state active 0 auto 0 complete 0 incomplete 0 id 0";
  // Only a load that ran out of time is reported as incomplete; one ended by the operator's
  // release leaves both result flags at 0.
  const std::string ended_incomplete = "state active 0 auto 0 complete 0 incomplete 1 id 0";
  const struct {
    const char* name;
    const PlanterConfig* config;
    int cal_id;
    std::vector<AutoloadPass> passes;
    std::vector<std::string> sent;
    std::vector<std::string> lines;
  } cases[] = {
      {"released within 2 s, times out",
       &ground,
       0,
       {{0, 1}, {1'900'000, 0}, {6 * kAutoloadSecond, 0}},
       {"mode 1 3.00", started, automatic, "srm 16", "mode 0 3.00", ended_incomplete},
       {"Autoload mode enabled for seeding at 1000000", "Autoload switched to auto mode at 1000000, 1900000 us",
        "Autoload seeding load mode disabled at 1000000, 6000000 us"}},
      {"released at exactly 2 s ends",
       &ground,
       0,
       {{0, 1}, {2 * kAutoloadSecond, 0}},
       {"mode 1 3.00", started, "srm 16", "mode 0 3.00", ended},
       {"Autoload mode enabled for seeding at 1000000", "Autoload seeding load mode disabled at 1000000, 2000000 us"}},
      {"held past 2 s, then released",
       &ground,
       0,
       {{0, 1}, {3 * kAutoloadSecond, 1}, {4 * kAutoloadSecond, 0}},
       {"mode 1 3.00", started, "srm 16", "mode 0 3.00", ended},
       {"Autoload mode enabled for seeding at 1000000", "Autoload seeding load mode disabled at 1000000, 4000000 us"}},
      {"without a seeding drive an automatic load times out at once",
       &no_seeding,
       0,
       {{0, 1}, {100'000, 0}},
       {"mode 1 3.00", started, "srm 16", "mode 0 3.00", ended_incomplete},
       {"Autoload mode enabled for seeding at 1000000", "Autoload switched to auto mode at 1000000, 100000 us",
        "Autoload seeding load mode disabled at 1000000, 100000 us"}},
      {"electric released at 0.4 s ends after 10 s",
       &krotor,
       0,
       {{0, 1}, {400'000, 0}, {9'900'000, 0}, {10 * kAutoloadSecond, 0}},
       {"mode 1 2.50", started, automatic, "srm 16", "mode 0 2.50", ended_incomplete},
       {"Autoload start mode enabled for seeding at 1000000", "Autoload switched to auto mode at 1000000, 400000 us",
        "Autoload seeding load mode disabled at 1000000, 10000000 us"}},
      {"hybrid released at 0.4 s ends after 20 s",
       &ksort,
       0,
       {{0, 1}, {400'000, 0}, {19'900'000, 0}, {20 * kAutoloadSecond, 0}},
       {"mode 1 2.50", started, automatic, "srm 16", "mode 0 2.50", ended_incomplete},
       {"Autoload start mode enabled for seeding at 1000000", "Autoload switched to auto mode at 1000000, 400000 us",
        "Autoload seeding load mode disabled at 1000000, 20000000 us"}},
      {"electric held 0.6 s turns user mode",
       &krotor,
       0,
       {{0, 1}, {600'000, 1}, {kAutoloadSecond, 0}},
       {"mode 1 2.50", started, "srm 16", "mode 0 2.50", ended},
       {"Autoload start mode enabled for seeding at 1000000", "Autoload switched to user mode at 1000000, 600000 us",
        "Autoload seeding load mode disabled at 1000000, 1000000 us"}},
      {"liquid load never times out",
       &liquid,
       0,
       {{0, 1, 2}, {30 * kAutoloadSecond, 1, 2}, {31 * kAutoloadSecond, 0, 2}},
       {"mode 1 3.00", started, "srm 16", "stop 0", "mode 0 3.00", ended},
       {"Autoload mode enabled for liquid at 1000000", "Autoload liquid load mode disabled at 1000000, 31000000 us"}},
      {"liquid motor calibration load",
       &ground,
       12,
       {{0, 1}, {30 * kAutoloadSecond, 1}, {31 * kAutoloadSecond, 0}},
       {"state active 0 auto 0 complete 0 incomplete 0 id 12", "mode 1 3.00",
        "state active 1 auto 0 complete 0 incomplete 0 id 12", "stop 12", "mode 0 3.00",
        "state active 0 auto 0 complete 0 incomplete 0 id 12"},
       {"Autoload mode enabled for liquid at 1000000", "Autoload liquid load mode disabled at 1000000, 31000000 us"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AutoloadRig rig;
    rig.apply(*c.config);
    // Cases with id 0 skip this and run a plain load. The start sends a state packet of its own,
    // which is why the sent list of the id 12 case begins with an inactive state.
    if (c.cal_id != 0) {
      CalibrationStart start;
      start.cal_id = c.cal_id;
      rig.autoload.start_calibration(start);
    }
    // Only log lines are cleared here, not the sent packets. The tracing option is switched on
    // afterwards, so the lines compared below all come from the passes.
    take_log_lines();
    ScopedOption trace(opt::d_planter_control, 1);
    for (const AutoloadPass& pass : c.passes) {
      rig.pass_at(pass.at_us, pass.ready, 0, 0, pass.system_mode);
      // The last pass of a case is the one that ends the load, and all earlier ones must leave it
      // running. The test compares addresses, so the loop variable has to stay a reference; a copy
      // would never match.
      if (&pass != &c.passes.back()) {
        EXPECT_EQ(rig.autoload.state().active, 1) << pass.at_us;
      }
    }
    EXPECT_EQ(rig.autoload.state().active, 0);
    EXPECT_EQ(rig.outputs.sent, c.sent);
    std::vector<std::string> lines = take_log_line_texts();
    // The expected lists leave out the lines about the active calibration, so these are removed
    // before comparing.
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("Autoload active_cal"); });
    EXPECT_EQ(lines, c.lines);
  }
}

// No option is set here, and the line announcing that the load mode was enabled is absent. The
// switch to automatic mode is logged all the same.
TEST(AutoloadLoadTest, SwitchLinesAreLoggedWithoutDebugOptions) {
  AutoloadRig rig;
  rig.apply(autoload_electric_planter());
  take_log_lines();
  rig.pass_at(0, 1);
  rig.pass_at(400'000, 0);
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"Autoload switched to auto mode at 1000000, 400000 us"});
}

// The timeout is the largest 64-bit value here, so adding it to the start time would overflow and
// could make the load look long expired. Even 2^50 us after the start, more than 35 years, the
// load must still be running.
TEST(AutoloadLoadTest, TheLongestLoadTimeoutNeverPasses) {
  PlanterConfig config = autoload_ground_planter();
  config.mutable_variable_rate()->mutable_planting_drive_section(0)->mutable_tank(0)->set_default_population(1e-300);
  AutoloadRig rig;
  rig.apply(config);
  rig.pass_at(0, 1);
  rig.pass_at(100'000, 0);
  rig.pass_at(int64_t{1} << 50, 0);
  EXPECT_EQ(rig.autoload.state().timed_out, 0);
  EXPECT_EQ(rig.autoload.state().active, 1);
}

// A row needs 3 seeds to count as loaded. Rows 0 and 3 have them; row 1 with 2 seeds and rows 2
// and 5 with none are reported. Row 4 is inactive and stays out of the report although it also has
// no seed.
TEST(AutoloadLoadTest, TimedOutRowsAreReportedNotLoaded) {
  AutoloadRig rig;
  PlanterConfig config = autoload_ground_planter(6);
  config.mutable_planter()->set_row_active(4, false);
  rig.apply(config);
  rig.pass_at(0, 1);
  rig.pass_at(100'000, 0);
  // Rows without an initializer are 0, which is how row 5 comes to have no seeds.
  const uint8_t counts[kAutoloadRows] = {3, 2, 0, 9};
  rig.autoload.add_seed_counts(counts);
  rig.pass_at(6 * kAutoloadSecond, 0);
  ASSERT_EQ(rig.autoload.state().active, 0);
  const AutoloadModePacket& packet = rig.outputs.packets.back();
  // Comparing raw bytes checks the packet's layout as well as its values. Every byte not set in
  // the expected vector must be 0, so a shifted field or a flag on another row fails too.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&packet);
  std::vector<uint8_t> expected(sizeof packet, 0);
  expected[0] = 38;
  expected[19] = 1;  // load incomplete
  // Each row takes two bytes starting at offset 22, so rows 1, 2 and 5 set bytes 24, 26 and 32.
  for (const int row : {1, 2, 5}) expected[22 + 2 * row] = 1;
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + sizeof packet), expected);
}

// The load takes over the caller's control mode through the pointer: it writes 2 while it runs and
// puts the earlier value back at its end. A mode of 1 is left as it is throughout. Inhibit ends a
// load the operator holds, whereas release ends only an automatic one.
TEST(AutoloadLoadTest, InhibitAndReleaseEndLoadsAndTheControlModeComesBack) {
  const struct {
    const char* name;
    int manual_release_ms;  // when the operator lets go, -1 never
    int inhibit;
    int release;
    int control_mode;
    bool still_active;
  } cases[] = {
      {"inhibit ends a user load", -1, 1, 0, 3, false},
      {"release leaves a user load", -1, 0, 1, 3, true},
      {"release ends an automatic load", 500, 0, 1, 4, false},
      {"master off control mode stays", -1, 1, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AutoloadRig rig;
    rig.apply(autoload_ground_planter());
    int control_mode = c.control_mode;
    rig.pass_at(0, 1, 0, 0, 0, &control_mode);
    EXPECT_EQ(control_mode, c.control_mode == 1 ? 1 : 2);
    // A case with a release time keeps the signal off in the last pass too, since holding it again
    // could turn the automatic load back into a user load.
    const int ready = c.manual_release_ms >= 0 ? 0 : 1;
    if (c.manual_release_ms >= 0) rig.pass_at(c.manual_release_ms * 1000, 0, 0, 0, 0, &control_mode);
    rig.pass_at(kAutoloadSecond, ready, c.inhibit, c.release, 0, &control_mode);
    EXPECT_EQ(rig.autoload.state().active, c.still_active ? 1 : 0);
    EXPECT_EQ(control_mode, c.still_active ? 2 : c.control_mode);
  }
  // An inhibit that is already present in the first pass keeps the load from starting, although
  // ready is set.
  AutoloadRig inhibited;
  inhibited.apply(autoload_ground_planter());
  inhibited.pass_at(0, 1, 1);
  EXPECT_EQ(inhibited.autoload.state().active, 0);
}

// Stopping a calibration during its load marks the load as done, but it stays active until the
// next pass; that is why the sent list still shows an active state with id 0 after the alert.
// While ready stays on, no new load may start, or a held switch would restart it at once. The pass
// with ready off clears the mark, and the next signal loads again.
TEST(AutoloadLoadTest, DoneHoldsUntilReadyDrops) {
  AutoloadRig rig;
  rig.apply(autoload_ground_planter());
  CalibrationStart start;
  start.cal_id = 1;
  rig.autoload.start_calibration(start);
  rig.pass_at(0, 1);
  rig.autoload.stop_calibration();
  EXPECT_EQ(rig.autoload.state().done, 1);
  rig.pass_at(500'000, 1);
  EXPECT_EQ(rig.autoload.state().active, 0);
  rig.pass_at(kAutoloadSecond, 1);
  EXPECT_EQ(rig.autoload.state().active, 0);
  rig.pass_at(1'500'000, 0);
  EXPECT_EQ(rig.autoload.state().done, 0);
  rig.pass_at(2 * kAutoloadSecond, 1);
  EXPECT_EQ(rig.autoload.state().active, 1);
  EXPECT_EQ(rig.outputs.sent,
            (std::vector<std::string>{"state active 0 auto 0 complete 0 incomplete 0 id 1", "mode 1 3.00",
                                      "state active 1 auto 0 complete 0 incomplete 0 id 1", "alert",
                                      "state active 1 auto 0 complete 0 incomplete 0 id 0", "srm 16", "mode 0 3.00",
                                      "state active 0 auto 0 complete 0 incomplete 0 id 0", "mode 1 3.00",
                                      "state active 1 auto 0 complete 0 incomplete 0 id 0"}));
}

// The mode and the state go out on the first pass although no load has run, so a receiver learns
// where things stand. The second pass finds nothing changed and sends nothing.
TEST(AutoloadLoadTest, FirstPassReportsTheStateOnce) {
  AutoloadRig rig;
  rig.apply(autoload_ground_planter());
  rig.pass_at(0, 0);
  rig.pass_at(100'000, 0);
  EXPECT_EQ(rig.outputs.sent,
            (std::vector<std::string>{"mode 0 3.00", "state active 0 auto 0 complete 0 incomplete 0 id 0"}));
}

// An automatic load of the ground planter, released at 0.5 s.
void autoload_start_automatic(AutoloadRig& rig, const PlanterConfig& config) {
  rig.apply(config);
  rig.pass_at(0, 1);
  rig.pass_at(500'000, 0);
  // A failed assertion leaves only this helper, not the calling test, which would go on with a
  // load in the wrong mode.
  ASSERT_EQ(rig.autoload.state().auto_mode, 1);
}

// Counts add up over the calls: row 1 reaches 2 + 1 and row 2 reaches 1 + 2, which closes section
// 0 on the second round. Its drive keeps loading because section 1 still waits for seed. When rows
// 3 and 4 have theirs, the load is complete without the inactive row 5, and the following pass
// finds it ended.
TEST(AutoloadLoadTest, SectionsTurnOffAsTheirRowsShowSeed) {
  AutoloadRig rig;
  PlanterConfig config = autoload_ground_planter(6);
  config.mutable_planter()->set_row_active(5, false);  // never seeds, never counts
  autoload_start_automatic(rig, config);
  // Taking the list here removes the entry that opens all sections at the start, so later checks
  // see only what changed since.
  EXPECT_EQ(rig.rows.take(), std::vector<std::string>{"-1=1"});
  const uint8_t first[kAutoloadRows] = {3, 2, 1, 0, 0, 0};
  rig.autoload.add_seed_counts(first);
  rig.pass_at(600'000, 0);
  EXPECT_TRUE(rig.rows.take().empty()) << "rows 1 and 2 of section 0 are short of 3 seeds";
  const uint8_t second[kAutoloadRows] = {0, 1, 2, 0, 0, 0};
  rig.autoload.add_seed_counts(second);
  rig.pass_at(700'000, 0);
  EXPECT_EQ(rig.rows.take(), std::vector<std::string>{"0=0"});
  EXPECT_EQ(rig.autoload.state().drive_loading[0], 1);
  const uint8_t third[kAutoloadRows] = {0, 0, 0, 3, 4, 0};
  rig.autoload.add_seed_counts(third);
  rig.pass_at(800'000, 0);
  EXPECT_EQ(rig.rows.take(), std::vector<std::string>{"1=0"});
  EXPECT_EQ(rig.autoload.state().done, 1);
  EXPECT_EQ(rig.autoload.state().load_complete, 1);
  rig.pass_at(900'000, 0);
  EXPECT_EQ(rig.autoload.state().active, 0);
  EXPECT_EQ(rig.outputs.sent.back(), "state active 0 auto 0 complete 1 incomplete 0 id 0");
}

// Section 0 has closed after its two rows showed 3 seeds. When the operator presses again during
// the automatic load, the load becomes a user load, and that must feed all sections, so the closed
// one is opened again.
TEST(AutoloadLoadTest, UserModeReopensFinishedSections) {
  AutoloadRig rig;
  autoload_start_automatic(rig, autoload_ground_planter());
  const uint8_t seeds[kAutoloadRows] = {3, 3};
  rig.autoload.add_seed_counts(seeds);
  rig.pass_at(600'000, 0);
  EXPECT_EQ(rig.rows.take(), (std::vector<std::string>{"-1=1", "0=0"}));
  rig.pass_at(3 * kAutoloadSecond, 1);  // held again: user mode
  EXPECT_EQ(rig.autoload.state().auto_mode, 0);
  EXPECT_EQ(rig.rows.take(), std::vector<std::string>{"0=1"});
  EXPECT_EQ(rig.autoload.state().section_loading[0], 1);
}

TEST(AutoloadLoadTest, NegativeSectionAndDriveEntriesCountForNothing) {
  AutoloadRig rig;
  PlanterConfig config = autoload_ground_planter();
  auto* swath = config.mutable_swath_control();
  auto* rate = config.mutable_variable_rate();
  // Only rows 1 and 2 belong to section 0, and no row is left in section 1, which is therefore
  // closed right after the start. Rows 0 and 3 have negative entries that must not be used as an
  // index. They show no seed either, yet the load completes once rows 1 and 2 have 3 each.
  const int sections[] = {-1, 0, 0, -128};
  for (int row = 0; row < 4; ++row) {
    swath->set_row_swath_section(row, sections[row]);
    rate->set_row_section(row, sections[row]);
  }
  autoload_start_automatic(rig, config);
  EXPECT_EQ(rig.rows.take(), (std::vector<std::string>{"-1=1", "1=0"})) << "section 1 has no rows left";
  const uint8_t seeds[kAutoloadRows] = {0, 3, 3, 0};
  rig.autoload.add_seed_counts(seeds);
  rig.pass_at(600'000, 0);
  EXPECT_EQ(rig.rows.take(), std::vector<std::string>{"0=0"});
  EXPECT_EQ(rig.autoload.state().load_complete, 1);
}

// A load in automatic mode on electric drives (load mode 2).
void autoload_start_electric_automatic(AutoloadRig& rig, const PlanterConfig& config) {
  rig.apply(config);
  rig.pass_at(0, 1);
  // Releasing at 0.4 s is early enough for the load to go on automatically; after 0.6 s it would
  // have become a user load, which ends on release.
  rig.pass_at(400'000, 0);
  ASSERT_EQ(rig.autoload.state().load_mode, 2);
}

// All 16 status values are tried on one meter while the others report 2, loaded. Values 0, 1 and 4
// to 7 mean still loading and keep the load open. Values 3, 14 and 15 are failures: they finish
// the load but mark it incomplete. The rest finish it as complete. On a single-meter hybrid only
// the second meter of row 0 counts, so its first meter may report anything.
TEST(AutoloadLoadTest, MeterStatusesDecideTheEndOfAnElectricLoad) {
  PlanterConfig hybrid = autoload_electric_planter(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT, 2);
  PlanterConfig single = hybrid;
  single.mutable_variable_rate()->set_ksort_hybrid_mode(
      veltrin::config::PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE);
  const struct {
    const char* name;
    const PlanterConfig* config;
    int meter;  // of row 0 carrying the status; every other meter reports loaded
    bool takes_part;
  } setups[] = {
      {"hybrid meter 1", &hybrid, 0, true},
      {"single-meter hybrid, meter 1 of an even row", &single, 0, false},
      {"single-meter hybrid, meter 2 of an even row", &single, 1, true},
  };
  for (const auto& setup : setups) {
    for (uint32_t status = 0; status < 16; ++status) {
      SCOPED_TRACE(testing::Message() << setup.name << ", status " << status);
      AutoloadRig rig;
      autoload_start_electric_automatic(rig, *setup.config);
      // The upper bits are filled with ones on purpose: only the lowest four bits of a word are
      // the status, so 0xF2 has to read as 2.
      std::vector<uint32_t> words(6, 0xF2);
      words[setup.meter] = 0xF0 | status;
      rig.autoload.process_meter_status(words);
      const bool loading = status <= 1 || (status >= 4 && status <= 7);
      const bool failed = status == 3 || status == 14 || status == 15;
      const AutoloadState& state = rig.autoload.state();
      EXPECT_EQ(state.done, setup.takes_part && loading ? 0 : 1);
      EXPECT_EQ(state.load_incomplete, setup.takes_part && failed ? 1 : 0);
      EXPECT_EQ(state.load_complete, state.done == 1 && state.load_incomplete == 0 ? 1 : 0);
      EXPECT_EQ(state.not_loaded[0][setup.meter], setup.takes_part && (loading || failed) ? 1 : 0);
      // Only status 2 passes the row on to its second meter. Values 8 to 13 also end the wait for
      // the meter, but the start meter stays at 0.
      if (setup.config == &hybrid) {
        // A loaded start meter hands the row to the other meter.
        EXPECT_EQ(state.start_meter[0], status == 2 ? 1 : 0);
        EXPECT_EQ(rig.autoload.row_meter_loading(0, 1), status == 2 ? 1 : 0);
      }
    }
  }
}

// The planter has 16 rows but the lists hold only 6 or 8 words. Rows without a word must neither
// be read past the end of the list nor hold the load open, so it is complete with what was
// reported.
TEST(AutoloadLoadTest, MeterStatusesReadOnlyTheRowsTheyHold) {
  AutoloadRig rig;
  autoload_start_electric_automatic(rig, autoload_electric_planter(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, 16));
  for (const std::size_t words : {std::size_t{6}, std::size_t{8}}) {
    SCOPED_TRACE(words);
    const std::vector<uint32_t> statuses(words, 2);
    rig.autoload.process_meter_status(statuses);
    EXPECT_EQ(rig.autoload.state().done, 1);
    EXPECT_EQ(rig.autoload.state().load_complete, 1);
  }
  AutoloadRig idle;
  idle.apply(autoload_electric_planter());
  idle.autoload.process_meter_status(std::vector<uint32_t>(12, 0));
  EXPECT_EQ(idle.autoload.state().done, 0) << "acts only in an automatic electric load";
}

// Ground drives start at the request and send a packet at once. Electric ones wait 2 s, which
// begins at the request, and send no quick start packet at all. The 8 s count from the moment it
// goes on, so with electric drives it is still on at 10 s and off one microsecond later.
TEST(AutoloadLoadTest, QuickStartRunsAtMostEightSeconds) {
  const struct {
    const char* name;
    bool electric;
    std::vector<std::string> sent_at_request;
    int64_t on_at_us;
  } cases[] = {
      {"ground drives: on at once", false, {"quick start 1"}, 0},
      {"electric drives: on after the delay", true, {}, 2 * kAutoloadSecond},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AutoloadRig rig;
    rig.apply(c.electric ? autoload_electric_planter() : autoload_ground_planter());
    rig.pass_at(0, 0);
    // The first pass sends the mode and state packets; they are removed so that the lists below
    // hold only what the quick start sends.
    rig.outputs.take();
    rig.autoload.request_quick_start();
    EXPECT_EQ(rig.outputs.take(), c.sent_at_request);
    rig.autoload.request_quick_start();  // ignored while pending or on
    EXPECT_TRUE(rig.outputs.take().empty());
    if (c.on_at_us > 0) {
      rig.pass_at(c.on_at_us - 1, 0);
      EXPECT_EQ(rig.autoload.load_state(), 0);
    }
    rig.pass_at(c.on_at_us, 0);
    EXPECT_EQ(rig.autoload.load_state(), 4);
    rig.pass_at(c.on_at_us + 8 * kAutoloadSecond, 0);
    EXPECT_EQ(rig.autoload.state().quick_start_on, 1) << "exactly 8 s is still on";
    rig.pass_at(c.on_at_us + 8 * kAutoloadSecond + 1, 0);
    EXPECT_EQ(rig.autoload.state().quick_start_on, 0);
    EXPECT_EQ(rig.outputs.take(), c.electric ? std::vector<std::string>{} : std::vector<std::string>{"quick start 0"});
  }
}

// Cancelling takes back only what was begun. With nothing requested it sends nothing; on ground
// drives it follows the start packet with a stop; on electric drives the request is still waiting,
// so it is dropped silently.
TEST(AutoloadLoadTest, CancelledQuickStart) {
  AutoloadRig ground;
  ground.apply(autoload_ground_planter());
  ground.autoload.cancel_quick_start();
  EXPECT_TRUE(ground.outputs.take().empty());
  ground.autoload.request_quick_start();
  ground.autoload.cancel_quick_start();
  EXPECT_EQ(ground.outputs.take(), (std::vector<std::string>{"quick start 1", "quick start 0"}));
  EXPECT_EQ(ground.autoload.state().quick_start_on, 0);

  AutoloadRig electric;
  electric.apply(autoload_electric_planter());
  electric.autoload.request_quick_start();
  electric.autoload.cancel_quick_start();
  EXPECT_TRUE(electric.outputs.take().empty());
  EXPECT_EQ(electric.autoload.state().quick_start_pending, 0);
}

// Only the low four bits of a byte are the row's status, so 0x16 reads as 6 and 0xF0 as 0, and
// both are accepted. Any other value used here, 3 or 5, drops the request, but only on an active
// row of the planter. Rows missing from a short list are not taken as faults.
TEST(AutoloadLoadTest, RowStatusesOfActiveRowsDropTheQuickStart) {
  const struct {
    const char* name;
    std::vector<uint8_t> statuses;
    bool kept;
  } cases[] = {
      {"statuses 0 and 6", {0x00, 0x16, 0xF0, 0x06}, true},
      {"a fault on an active row", {0x00, 0x03, 0x00, 0x00}, false},
      {"a fault on an inactive row", {0x00, 0x00, 0x05, 0x00}, true},
      {"a fault beyond the planter's rows", {0x00, 0x00, 0x00, 0x00, 0x05}, true},
      {"a short status list", {0x00}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AutoloadRig rig;
    PlanterConfig config = autoload_electric_planter();
    config.mutable_planter()->set_row_active(2, false);
    rig.apply(config);
    rig.autoload.request_quick_start();
    rig.autoload.process_row_status(c.statuses);
    EXPECT_EQ(rig.autoload.state().quick_start_pending, c.kept ? 1 : 0);
    EXPECT_TRUE(rig.outputs.take().empty());
  }
  AutoloadRig ground;
  ground.apply(autoload_ground_planter());
  ground.autoload.request_quick_start();
  ground.autoload.process_row_status(std::vector<uint8_t>{3, 3, 3, 3});
  EXPECT_EQ(ground.autoload.state().quick_start_on, 1) << "row statuses matter only with electric drives";
}

// The state combines three sources in order. A running load comes first: 1 for a plain one, 3 for
// calibration 1, and 7 for id 21, which needs no ready signal. A quick start gives 4 only when no
// load runs. Ids 13 to 16 do not load even with ready set, so they show 4 or 0 depending on the
// quick start.
TEST(AutoloadLoadTest, LoadStateOfCalibrationsAndQuickStart) {
  const struct {
    int cal_id;
    int ready;
    bool quick_start;
    int load_state;
  } cases[] = {
      {0, 0, false, 0}, {0, 0, true, 4},  {0, 1, true, 1},   {1, 1, false, 3}, {21, 0, false, 7}, {13, 1, false, 0},
      {13, 1, true, 4}, {14, 1, true, 4}, {15, 1, false, 0}, {16, 1, true, 4}, {20, 0, true, 4},  {20, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.cal_id << " ready " << c.ready << " quick " << c.quick_start);
    AutoloadRig rig;
    PlanterConfig config = autoload_electric_planter();
    // Without the delay, a requested quick start is already on in the single pass each case makes.
    config.mutable_krotor()->set_quick_start_delay(0);
    rig.apply(config);
    CalibrationStart start;
    start.cal_id = c.cal_id;
    start.speed = 2.0f;
    if (c.cal_id != 0) rig.autoload.start_calibration(start);
    if (c.quick_start) rig.autoload.request_quick_start();
    rig.pass_at(0, c.ready);
    EXPECT_EQ(rig.autoload.load_state(), c.load_state);
  }
}

// A row's meter comes from the planned rates if the record has any for it, otherwise from the
// tanks of its drive section. Row 0 has a rate only on its second meter and gets 1, and row 1 with
// equal rates stays at 0. Row 2 has no rates, so the 32000 in the second tank of section 1 decides
// for meter 1.
TEST(AutoloadLoadTest, HybridRowsLoadTheMeterTheyPlant) {
  PlanterConfig config = autoload_electric_planter(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT, 4);
  auto* rate = config.mutable_variable_rate();
  auto* second = rate->add_planting_drive_section();
  second->add_tank()->set_default_population(0.0);
  second->add_tank()->set_default_population(32000.0);
  for (int row = 0; row < 4; ++row) rate->set_row_section(row, row < 2 ? 0 : 1);
  rate->set_row_section(3, 7);  // a serial drive: no tank to choose
  AutoloadRig rig;
  rig.apply(config);
  auto record = std::make_unique<PlanterLocationRecord>();
  // The record covers rows 0 to 2, so the rate of 9.0 written to row 3 must not be used. Its
  // section 7 names no planting drive section either, and the row stays at meter 0.
  record->row_count = 3;
  record->rows[0].meter_rate[0] = 0.0;
  record->rows[0].meter_rate[1] = 12.0;
  record->rows[1].meter_rate[0] = 5.0;
  record->rows[1].meter_rate[1] = 5.0;
  record->rows[3].meter_rate[1] = 9.0;  // beyond the record's rows
  rig.autoload.select_meters(*record);
  const auto& meters = rig.autoload.state().row_meter;
  EXPECT_EQ(meters[0], 1);
  EXPECT_EQ(meters[1], 0);
  EXPECT_EQ(meters[2], 1) << "drive section 1 has seed in its second tank";
  EXPECT_EQ(meters[3], 0);
  EXPECT_EQ(meters[4], 0);

  // Starting the load takes the chosen meters over as start meters. New rates must not change the
  // choice after that, or a row could switch meters in the middle of its load.
  rig.pass_at(0, 1);
  EXPECT_EQ(rig.autoload.state().start_meter[0], 1);
  record->rows[0].meter_rate[0] = 3.0;
  rig.autoload.select_meters(*record);
  EXPECT_EQ(rig.autoload.state().row_meter[0], 1) << "kept while a load runs";

  // With the single-meter setting the planter is not treated as a hybrid and no choice is made.
  // Row 2 shows the difference: the same record and tanks gave it meter 1 above.
  PlanterConfig single = config;
  single.mutable_variable_rate()->set_ksort_hybrid_mode(
      veltrin::config::PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE);
  AutoloadRig not_hybrid;
  not_hybrid.apply(single);
  not_hybrid.autoload.select_meters(*record);
  EXPECT_EQ(not_hybrid.autoload.state().row_meter[1], 0);
  EXPECT_EQ(not_hybrid.autoload.state().row_meter[2], 0);
}

}  // namespace
