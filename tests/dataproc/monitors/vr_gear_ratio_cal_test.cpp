// The variable-rate gear-ratio calibration: its start and the rows it
// leaves out, six cycles measured from the seed intervals and saved as the
// averaged ratio, the failures that restore the ratios read at the start,
// and the startup-PWM phase that may follow.
#include "dataproc/monitors/calibrations/vr_gear_ratio_cal.h"

#include <gtest/gtest.h>

#include <optional>

#include "PlanterConfig.pb.h"
#include "dataproc/monitors/seed_sensing/glimora_prep_status.h"
#include "options/options.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/gui_live_records.h"
#include "packets/gui_packets.h"
#include "support/health_check_run.h"
#include "support/manual_clock.h"

namespace {

using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// Runs the calibration against recorded outputs and checks what it commands, saves and reports.
// The links below keep writes in call order and can refuse ratio writes, while GearRig feeds in
// the switch packets and row calculations that the calibration acts on. A run has to be started,
// told that the switches are held, and then given a row calculation before it measures. Seed
// counts and intervals complete the cycles from there, and time passes only when a test advances
// the manual clock.
class RecordingGearRatioLinks final : public GearRatioCalLinks {
 public:
  void post_row_command(const std::array<uint8_t, kGearRatioRows>& rows) override { row_commands.push_back(rows); }
  void post_all_sections_on() override { ++sections_on; }
  void post_popup(const std::string& text) override { popups.push_back(text); }
  void post_no_seed_event() override { ++no_seed_events; }
  veltrin::config::ValidationResult write_gear_ratio(int section, float ratio, bool recommendation) override {
    // A refused write uses up one refusal and is not recorded, so both ratio lists hold accepted
    // writes only, and a later write in the same run can succeed again.
    if (refusals > 0) {
      --refusals;
      return veltrin::config::ValidationResult::failure("refused");
    }
    (recommendation ? recommendations : ratios).emplace_back(section, ratio);
    return {};
  }
  veltrin::config::ValidationResult write_gear_ratio_calibrated() override {
    ++calibrated;
    return {};
  }
  veltrin::config::ValidationResult write_startup_pwm(bool hold, float percent) override {
    (hold ? holds : bumps).push_back(percent);
    return {};
  }

  std::vector<std::array<uint8_t, kGearRatioRows>> row_commands;
  int sections_on = 0;
  std::vector<std::string> popups;
  int no_seed_events = 0;
  int refusals = 0;  // of the next ratio writes
  std::vector<std::pair<int, float>> ratios;
  std::vector<std::pair<int, float>> recommendations;
  int calibrated = 0;
  std::vector<float> bumps;
  std::vector<float> holds;
};

// Drive 0 turns rows 0 to 3, drive 1 rows 4 to 6 (too few: skipped). At the
// auto-load speed of 5 mph drive 0's meters turn 0.4889 rev/s (2 seeds per
// foot, 30 seeds per revolution), its motor 3 times as fast: a seed interval
// of t seconds measures a ratio of 44 t.
veltrin::config::ConfigRef gear_planter() {
  auto config = std::make_shared<veltrin::config::PlanterConfig>();
  config->mutable_planter()->set_num_rows(7);
  for (int r = 0; r < 7; ++r) {
    config->mutable_planter()->add_row_active(true);
    config->mutable_variable_rate()->add_row_section(r < 4 ? 0 : 1);
  }
  // Both drives get the same settings, so only the row count tells them apart: four rows for drive
  // 0, just enough to calibrate, and three for drive 1.
  for (int d = 0; d < 2; ++d) {
    DriveSection* drive = config->mutable_variable_rate()->add_planting_drive_section();
    drive->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
    drive->set_seeds_per_revolution(30);
    // The configured ratio differs from what the tests measure, such as 2.992 at 68 ms, so a
    // restored 3.0 cannot be mistaken for a measured value.
    drive->set_gear_ratio(3.0f);
    drive->add_tank()->set_default_population(34848.0);
  }
  return {config, nullptr};
}

// Both drives are present, so drive 1 can only be left out because of its rows.
GearRatioSystem two_drives() {
  GearRatioSystem system;
  system.lintrel_1 = true;
  system.drives[0].present = true;
  system.drives[1].present = true;
  return system;
}

struct GearRig {
  // The options are globals that outlive a rig. The constructor turns the startup PWM phase off,
  // so a test that wants the phase must set its option after building the rig.
  GearRig() {
    opt::vr_gear_ratio_cal_seeds = 60;
    opt::enable_startup_pwm_cal = 0;
  }
  // Runs even when a failed ASSERT leaves the test early, so the phase cannot stay enabled for the
  // next test.
  ~GearRig() { opt::enable_startup_pwm_cal = 0; }
  // The speed is sent in both cases, so releasing the switches changes nothing but the flag.
  void switches(bool held) {
    ThreadComm::DcVrReportPacket report{};
    report.flags = held ? ThreadComm::kVrReportAutoloadActive : 0;
    report.autoload_speed_mph = 5.0f;
    cal.process_variable_rate_state(report.header);
  }
  // The order matters: a row calculation moves the calibration out of its waiting state only while
  // the switches are held. This one carries no seeds, so the first cycle is still to be measured.
  void start() {
    cal.start_calibration(gear_planter(), system);
    switches(true);
    report({}, 0, 120);
  }
  // A row calculation: seeds per row on rows 0 to 3 (seeds[r] for the first
  // rows given), all with the seed interval.
  void report(std::initializer_list<uint8_t> seeds, uint16_t interval_ms, int32_t tnominal = 120, uint8_t others = 0) {
    std::array<uint8_t, kGearRatioRows> new_seeds{};
    std::array<uint16_t, kGearRatioRows> intervals{};
    // Rows 0 to 3 take the common count first, then the listed seeds overwrite it from row 0 on;
    // the remaining rows stay at zero. The index is not bounded, so the list must not be longer
    // than kGearRatioRows.
    for (int r = 0; r < 4; ++r) new_seeds[r] = others;
    int r = 0;
    for (uint8_t s : seeds) new_seeds[r++] = s;
    intervals.fill(interval_ms);
    cal.process_row_calculation(new_seeds, intervals, tnominal, glimora, system);
  }
  // 61 seeds on each of the four rows is one past the target of 60, so a single report completes a
  // cycle.
  void cycle(uint16_t interval_ms) { report({}, interval_ms, 120, 61); }

  ManualClock clock;
  RecordingHealthCheckOutputs outputs;
  RecordingGearRatioLinks links;
  GlimoraPrepStatus glimora;
  GearRatioSystem system = two_drives();
  // Declared last because it works on the clock, outputs and links above: members are built in
  // declaration order and destroyed in reverse, so those three outlive it.
  DataProc::VRGearRatioCalProc cal{clock, outputs, links};
};

TEST(VrGearRatioCalTest, AStartLeavesOutTheRowsOfADriveWithTooFewRows) {
  GearRig rig;
  rig.system.lintrel_1 = false;
  rig.cal.start_calibration(gear_planter(), rig.system);
  EXPECT_EQ(rig.cal.state(), VR_CAL_IDLE) << "no Lintrel module";
  EXPECT_TRUE(rig.outputs.starts.empty());

  rig.system.lintrel_1 = true;
  rig.cal.start_calibration(gear_planter(), rig.system);
  EXPECT_EQ(rig.cal.state(), VR_CAL_WAITING_FOR_AUTOLOAD);
  ASSERT_EQ(rig.outputs.starts.size(), 1u);
  EXPECT_EQ(rig.outputs.starts[0].id, 1);
  ASSERT_EQ(rig.links.row_commands.size(), 1u);
  // Without electric drives the records are the drive sections': drive 1's is off.
  const auto& rows = rig.links.row_commands[0];
  EXPECT_EQ(std::vector<uint8_t>(rows.begin(), rows.begin() + 8), (std::vector<uint8_t>{1, 0, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(rig.links.sections_on, 1);
  EXPECT_EQ(rig.outputs.gui_types.back(), GUI_DATA_IN_VR_CALIBRATION);
  rig.report({}, 0);
  EXPECT_EQ(rig.cal.state(), VR_CAL_WAITING_FOR_AUTOLOAD) << "switches not held";
  rig.switches(true);
  rig.report({}, 0);
  EXPECT_EQ(rig.cal.state(), VR_CAL_GEAR_RATIO_ACTIVE);
}

TEST(VrGearRatioCalTest, SixCyclesSaveTheAverageWithoutTheExtremeCycles) {
  GearRig rig;
  rig.start();
  // Ratios 44 t: 3.080 (cycle 0), 2.904, 3.080, 2.992, 3.168, 2.816.
  for (const uint16_t interval : {70, 66, 70, 68, 72, 64}) rig.cycle(interval);
  EXPECT_EQ(rig.cal.state(), VR_CAL_IDLE);
  EXPECT_EQ(rig.cal.progress(), 100);
  ASSERT_EQ(rig.links.ratios.size(), 2u) << "cycle 0's ratio at once, then the average";
  EXPECT_EQ(rig.links.ratios[0].first, 0);
  EXPECT_NEAR(rig.links.ratios[0].second, 3.080f, 1e-4);
  // Cycle 0 and the extremes 3.168 and 2.816 are left out, which gives 8.976 / 3 = 2.992.
  // Averaging all six cycles would give about 3.007, far outside the tolerance.
  EXPECT_NEAR(rig.links.ratios[1].second, (2.904f + 3.080f + 2.992f) / 3.0f, 1e-4);
  ASSERT_EQ(rig.links.recommendations.size(), 1u);
  EXPECT_NEAR(rig.links.recommendations[0].second, rig.links.ratios[1].second, 1e-6);
  EXPECT_EQ(rig.links.calibrated, 1);
  EXPECT_EQ(rig.outputs.stops, std::vector<int32_t>{1});
  EXPECT_TRUE(rig.links.popups.empty());
}

TEST(VrGearRatioCalTest, FailuresRestoreTheRatiosReadAtTheStart) {
  struct Case {
    const char* name;
    std::function<void(GearRig&)> fail;
    const char* popup;  // nullptr: none
  };
  const Case cases[] = {
      {"one row past the target, three past three quarters",
       [](GearRig& t) {
         // Three quarters of the 60-seed target is 45. Row 0 passes the target with 61 and rows 1
         // and 2 pass 45 with 50, but row 3 has only 10, so three rows qualify where four are
         // needed.
         t.report({61, 50, 50, 10}, 68);
       },
       "Seed must be present on at least 4 rows.  Check to make sure that at least 4 rows have seed and that one row "
       "is not planting at a higher population than the rest."},
      {"the switches released", [](GearRig& t) { t.switches(false); },
       "The auto-load switches must be held throughout the test.  Please re-run the calibration."},
      {"cancelled", [](GearRig& t) { t.cal.cancel_calibration(); }, nullptr},
      {"a refused ratio",
       [](GearRig& t) {
         // Only cycle 0's immediate write is refused. The restoring write that follows is
         // accepted, so it is the one that gets recorded.
         t.links.refusals = 1;
         t.cycle(68);
       },
       "Error saving the gear ratio calibration value."},
  };
  for (const Case& c : cases) {
    GearRig rig;
    rig.start();
    c.fail(rig);
    EXPECT_EQ(rig.cal.state(), VR_CAL_IDLE) << c.name;
    EXPECT_EQ(rig.cal.progress(), 0) << c.name;
    // No case gets a measured ratio accepted before it fails, so the restoring write is the only
    // entry expected.
    const std::vector<std::pair<int, float>> restored{{0, 3.0f}};
    EXPECT_EQ(rig.links.ratios, restored) << c.name << ": only drive 0, not the skipped drive 1";
    EXPECT_EQ(rig.links.popups, c.popup ? std::vector<std::string>{c.popup} : std::vector<std::string>{}) << c.name;
    EXPECT_EQ(rig.outputs.stops, std::vector<int32_t>{1}) << c.name;
  }
}

TEST(VrGearRatioCalTest, NoSeedForThreeMeterRevolutionsPostsTheEvent) {
  GearRig rig;
  rig.start();
  // 3 / 0.4889 rev/s = 6.14 s.
  rig.clock.advance_us(6'100'000);
  rig.report({}, 0, 10000);
  EXPECT_EQ(rig.links.no_seed_events, 0);
  // The total is now 6.2 s, past the 6.14 s limit, so from here on only Tnominal decides whether
  // the event is posted.
  rig.clock.advance_us(100'000);
  rig.report({}, 0, 500);
  EXPECT_EQ(rig.links.no_seed_events, 0) << "seeds are coming (Tnominal below 800 ms)";
  rig.report({}, 0, 10000);
  EXPECT_EQ(rig.links.no_seed_events, 1);
  EXPECT_EQ(rig.cal.state(), VR_CAL_IDLE);
}

TEST(VrGearRatioCalTest, TheStartupPwmPhaseSavesTheLargestResultsOrTimesOut) {
  struct Case {
    const char* name;
    bool drive_flagged;
    int8_t module;
    uint8_t error;
    std::vector<float> bumps;
    const char* popup;  // after the results and, when the phase goes on, 10 s
  };
  const Case cases[] = {
      {"a result saved", true, 0, 0, {45.0f}, nullptr},
      {"module 2 is ignored", true, 2, 0, {}, "Timeout while performing the startup PWM calibration."},
      {"no drive takes part", false, 0, 0, {}, "Timeout while performing the startup PWM calibration."},
      {"an error result", true, 0, 1, {}, "Startup PWM calibration error."},
  };
  for (const Case& c : cases) {
    GearRig rig;
    // Set after the rig is built, because its constructor clears this option.
    opt::enable_startup_pwm_cal = 1;
    // Bit 0x02 makes the drive take part in the startup PWM phase. Without it the results packet
    // saves nothing and the phase runs into its timeout.
    rig.system.drives[0].flags = c.drive_flagged ? 0x02 : 0;
    rig.start();
    for (const uint16_t interval : {68, 68, 68, 68, 68, 68}) rig.cycle(interval);
    ASSERT_EQ(rig.cal.state(), VR_CAL_STARTUP_PWM_ACTIVE) << c.name;
    EXPECT_EQ(rig.outputs.starts.back().id, 2) << c.name;
    ThreadComm::DcLnmStartupPwmPacket results{};
    results.module_index = static_cast<uint8_t>(c.module);
    results.data[0] = c.error;
    // Of the two values only the 45 is expected among the bumps, and only when the packet has no
    // error, comes from module 0 and the drive takes part.
    results.data[1] = 45;
    results.data[2] = 30;
    rig.cal.process_startup_pwm_results(results.header, rig.system);
    // Results that were ignored leave the phase running. The clock then goes 1 us past 10 s, and a
    // row calculation gives the calibration the chance to notice the timeout.
    if (rig.cal.state() != VR_CAL_IDLE) {
      rig.clock.advance_us(10'000'001);
      rig.report({}, 0);
    }
    EXPECT_EQ(rig.cal.state(), VR_CAL_IDLE) << c.name;
    EXPECT_EQ(rig.links.bumps, c.bumps) << c.name;
    EXPECT_EQ(rig.outputs.stops.back(), 2) << c.name;
    EXPECT_EQ(rig.links.popups, c.popup ? std::vector<std::string>{c.popup} : std::vector<std::string>{}) << c.name;
  }
}

}  // namespace
