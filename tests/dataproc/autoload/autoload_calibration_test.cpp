// The calibration or test the auto-load keeps: the load speed of each id,
// its population and motor distance, and the rates, rows and motor
// distances it imposes on the rate controllers, ramped over its ramp time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/autoload/autoload_test_support.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// The defaults build a start that gives no speed, imposes no rates and has no ramp; a test then
// fills in the pointers and product fields it needs. The speed field is not always a road speed:
// the id 12 tests pass the motor's rpm through it.
CalibrationStart autoload_calibration_start(int cal_id, float speed = -1.0f, int override_rates = 0,
                                            float ramp_time = 0.0f) {
  CalibrationStart start;
  start.cal_id = cal_id;
  start.speed = speed;
  start.override = override_rates;
  start.ramp_time = ramp_time;
  return start;
}

// A new rig for each id keeps one calibration's speed from leaking into the next. Most ids load at
// the ground planter's own 3 mph whatever the start gives. Id 4 takes the configured clutch
// calibration speed, id 5 uses 7 mph, id 20 stands still, and ids 8, 18 and 21 to 26 take the
// given 4.5 mph.
TEST(AutoloadCalibrationTest, EachIdChoosesItsLoadSpeed) {
  PlanterConfig config = autoload_ground_planter();
  config.mutable_swath_control()->set_clutch_cal_speed(6.5f);
  // Expected speed per id 0..26 when the start gives 4.5 mph.
  const float given = 4.5f;
  const float expected[] = {3.0f, 3.0f, 3.0f, 3.0f, 6.5f,  7.0f, 3.0f, 3.0f,  given, 3.0f,  3.0f,  3.0f,  3.0f, 3.0f,
                            3.0f, 3.0f, 3.0f, 3.0f, given, 3.0f, 0.0f, given, given, given, given, given, given};
  // Id 0 means no calibration, so the loop starts at 1; entry 0 of the table is only there to make
  // the index equal the id.
  for (int id = 1; id <= 26; ++id) {
    SCOPED_TRACE(id);
    AutoloadRig rig;
    rig.apply(config);
    rig.autoload.start_calibration(autoload_calibration_start(id, given));
    EXPECT_EQ(rig.autoload.state().speed, expected[id]);
    EXPECT_EQ(rig.autoload.state().speed_changed, 1);
  }
  // These cases fix what counts as a usable given speed, which differs by id. Id 8 needs a speed
  // above 0, ids 18 and 23 accept 0 but replace a negative one with 3 mph, and id 21 keeps even -1
  // unchanged. The unknown id 99 gets 3 mph although 4.5 is given.
  const struct {
    int cal_id;
    float given;
    float speed;
  } limits[] = {
      {99, given, 3.0f}, {8, 0.0f, 3.0f},   {8, -1.0f, 3.0f},   {18, 0.0f, 0.0f}, {18, -1.0f, 3.0f},
      {23, 0.0f, 0.0f},  {23, -1.0f, 3.0f}, {21, -1.0f, -1.0f}, {21, 0.0f, 0.0f},
  };
  for (const auto& c : limits) {
    SCOPED_TRACE(testing::Message() << "id " << c.cal_id << " given " << c.given);
    AutoloadRig rig;
    rig.apply(config);
    rig.autoload.start_calibration(autoload_calibration_start(c.cal_id, c.given));
    EXPECT_EQ(rig.autoload.state().speed, c.speed);
  }
  // With electric drives the fallback is 2.5 mph instead of 3, and stopping the calibration
  // returns to that same speed.
  AutoloadRig electric;
  electric.apply(autoload_electric_planter());
  electric.autoload.start_calibration(autoload_calibration_start(1, given));
  EXPECT_EQ(electric.autoload.state().speed, 2.5f);
  electric.autoload.stop_calibration();
  EXPECT_EQ(electric.autoload.state().speed, 2.5f);
}

// The population switches between 107 and 108 seeds per revolution: up to 107 the test expects
// 30000, from 108 on 150000. Stopping must put it back to 0, so that the population does not
// outlive the calibration.
TEST(AutoloadCalibrationTest, PowerTestPopulationFollowsTheFirstSeedingDrive) {
  const struct {
    bool fluid_first;
    uint32_t seeds_per_rev;
    double population;
  } cases[] = {{false, 107, 30000.0}, {false, 108, 150000.0}, {true, 108, 150000.0}, {true, 30, 30000.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seeds_per_rev << (c.fluid_first ? " after a fluid drive" : ""));
    PlanterConfig config = autoload_ground_planter();
    auto* rate = config.mutable_variable_rate();
    rate->mutable_planting_drive_section(0)->set_seeds_per_revolution(c.seeds_per_rev);
    // The fluid drive has 200 seeds per revolution, which would select 150000 if it were counted.
    // The case with 30 seeds on the seeding drive still expects 30000, and so proves that the
    // fluid drive is skipped.
    if (c.fluid_first) {
      auto* fluid = rate->add_planting_drive_section();
      fluid->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
      fluid->set_seeds_per_revolution(200);
      // Adding appends the section at index 1; the swap brings the fluid drive in front of the
      // seeding one.
      rate->mutable_planting_drive_section()->SwapElements(0, 1);
    }
    AutoloadRig rig;
    rig.apply(config);
    rig.autoload.start_calibration(autoload_calibration_start(5));
    EXPECT_EQ(rig.autoload.state().cal_population, c.population);
    rig.autoload.stop_calibration();
    EXPECT_EQ(rig.autoload.state().cal_population, 0.0);
  }
}

// The distance is the ground covered during one motor revolution. At 3 mph the planter moves 264
// feet a minute, so 75 rpm gives 3.52 feet, or 352 in the ground drive's hundredths of a foot.
// Electric drives count ten-thousandths: 220 / 75 feet becomes 29333. Results are capped at 65535,
// as 0.1 rpm shows with its 264000, and an rpm of 0 or less yields -1, meaning no distance.
TEST(AutoloadCalibrationTest, MotorCalibrationDistanceFromItsRpm) {
  const struct {
    bool electric;
    float rpm;
    int distance;
  } cases[] = {
      {false, 0.0f, -1},
      {false, -5.0f, -1},
      {false, 75.0f, static_cast<int>(3.0 * 5280.0 / 60.0 / 75.0 * 100.0 + 0.5)},
      {true, 75.0f, static_cast<int>(2.5 * 5280.0 / 60.0 / 75.0 * 10000.0 + 0.5)},
      {false, 0.1f, 65535},
      {true, 1.0f, 65535},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.electric ? "electric " : "ground ") << c.rpm);
    AutoloadRig rig;
    rig.apply(c.electric ? autoload_electric_planter() : autoload_ground_planter());
    rig.autoload.start_calibration(autoload_calibration_start(12, c.rpm));
    EXPECT_EQ(rig.autoload.state().cal_motor_distance, c.distance);
    // Without override the calibration distance comes back as it is; the current distance of 500
    // and the elapsed second do not enter into it.
    EXPECT_EQ(rig.autoload.motor_distance(3, 0, 500, 1.0f), c.distance) << "without override";
  }
}

// The rate moves linearly from the current rate to the target: 2 + (10 - 2) * 1 / 4 = 4 after one
// of four seconds, and 12 comes down to 11 after two. Once the elapsed time exceeds the ramp, the
// target itself is returned. The answer -1 means that nothing is imposed, as for another product
// or a row outside 0 to 53.
TEST(AutoloadCalibrationTest, KdoseRatesRampTowardsTheTarget) {
  AutoloadRig rig;
  rig.apply(autoload_electric_planter());
  std::array<float, kAutoloadRows> targets{};
  std::array<uint8_t, kAutoloadRows> enabled{};
  targets[3] = 10.0f;
  enabled[3] = 1;
  // Row 4 has a target but is left out of the enabled rows. It therefore gets its 6.0 at once,
  // where a ramp from 2.0 would have given 3.0 after one second.
  targets[4] = 6.0f;
  CalibrationStart start = autoload_calibration_start(24, 4.5f, 1, 4.0f);
  start.kdose_product = 1;
  start.kdose_target_rate = &targets;
  start.kdose_row_enabled = &enabled;
  rig.autoload.start_calibration(start);
  rig.pass_at(0, 0);  // the quick test loads by itself
  EXPECT_EQ(rig.autoload.kdose_product_selected(1), 1);
  EXPECT_EQ(rig.autoload.kdose_product_selected(0), 0);
  const struct {
    int index;
    int row;
    float current;
    float elapsed;
    float rate;
  } cases[] = {
      {1, 3, 2.0f, 1.0f, 4.0f},   {1, 3, 12.0f, 2.0f, 11.0f}, {1, 3, 2.0f, 5.0f, 10.0f},
      {1, 3, 10.0f, 1.0f, 10.0f}, {1, 4, 2.0f, 1.0f, 6.0f},   {0, 3, 2.0f, 1.0f, -1.0f},
      {1, -1, 2.0f, 1.0f, -1.0f}, {1, 54, 2.0f, 1.0f, -1.0f}, {1, 53, 2.0f, 1.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << " row " << c.row << " from " << c.current << " after "
                                    << c.elapsed);
    EXPECT_FLOAT_EQ(rig.autoload.kdose_rate(c.index, c.row, c.current, c.elapsed), c.rate);
  }
  // Lines left by the start and the pass are dropped here, so that the comparison below sees only
  // the line of the single traced call.
  take_log_lines();
  {
    ScopedOption trace(opt::d_kdose, 1);
    rig.autoload.kdose_rate(1, 3, 2.0f, 1.0f);
  }
  EXPECT_EQ(take_log_line_texts(),
            std::vector<std::string>{"Autoload kDose 1 3: 2.000 -> 10.000 -> 4.000 gpa, 1.000 / 4.000 sec"});

  // The same start is used again with one field changed at a time, and without a stop between. A
  // ramp time of 0 must not be divided by, and clearing the override withdraws the rate
  // altogether.
  start.ramp_time = 0.0f;
  rig.autoload.start_calibration(start);
  EXPECT_EQ(rig.autoload.kdose_rate(1, 3, 2.0f, 1.0f), 10.0f) << "no ramp time jumps to the target";
  start.override = 0;
  rig.autoload.start_calibration(start);
  EXPECT_EQ(rig.autoload.kdose_rate(1, 3, 2.0f, 1.0f), -1.0f);
}

// The ramp runs on motor speed, not on distance, so the current distance is first turned into
// revolutions per second. A distance of 440 at 440 hundredths of a foot per second is 1 rps; a
// quarter of the way to 2 rps is 1.25, and 440 / 1.25 = 352. A current distance of 0 stands for a
// motor at rest, and a target of 0 returns 0.
TEST(AutoloadCalibrationTest, MotorDistanceRampsTheMotorSpeed) {
  AutoloadRowMeterRates targets{};
  targets[0][0] = 2.0f;
  // This crawl would need a distance of 440 / 0.001 = 440000, which does not fit and is reported
  // as 65535.
  targets[2][0] = 0.001f;
  AutoloadRig rig;
  rig.apply(autoload_ground_planter());  // 3 mph: 4.4 ft/s, hundredths of a foot
  CalibrationStart start = autoload_calibration_start(1, -1.0f, 1, 4.0f);
  start.target_rps = &targets;
  rig.autoload.start_calibration(start);
  const struct {
    int row;
    int meter;
    int current;
    float elapsed;
    int distance;
  } cases[] = {
      {0, 0, 440, 1.0f, 352},                           // 1.0 rps ramped a quarter of the way to 2.0: 1.25 rps
      {0, 0, 0, 1.0f, 880},                             // from standing: 0.5 rps
      {0, 0, 440, 5.0f, 220},                           // ramp over: the target
      {0, 0, 220, 1.0f, 220},                           // already at the target
      {1, 0, 440, 5.0f, 0},                             // target 0
      {2, 0, 440, 5.0f, 65535}, {0, 1, 440, 1.0f, -1},  // no second meter without a hybrid drive
      {0, 2, 440, 1.0f, -1},    {0, -1, 440, 1.0f, -1}, {-1, 0, 440, 1.0f, -1},
      {54, 0, 440, 1.0f, -1},   {53, 0, 440, 5.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " meter " << c.meter << " at " << c.current);
    EXPECT_EQ(rig.autoload.motor_distance(c.row, c.meter, c.current, c.elapsed), c.distance);
  }

  AutoloadRig hybrid;
  hybrid.apply(autoload_electric_planter(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT));
  // The start still points at this table, so the second meter's target has to be written before
  // the calibration is started again. After 5 s the 4 s ramp is over, and 2 rps at 2.5 mph gives
  // 18333 ten-thousandths of a foot.
  targets[0][1] = 2.0f;
  hybrid.autoload.start_calibration(start);
  EXPECT_EQ(hybrid.autoload.motor_distance(0, 1, 0, 5.0f),
            static_cast<int>(2.5 * 5280.0 / 3600.0 / 2.0 * 10000.0 + 0.5));
}

TEST(AutoloadCalibrationTest, InsecticideRowsWhileTheCalibrationLoads) {
  AutoloadRig rig;
  rig.apply(autoload_electric_planter());
  std::array<uint8_t, kAutoloadRows> rows{};
  // Any nonzero entry selects its row, so the 1 and the 7 each set one bit. Rows 0 and 2 together
  // give the mask 5 in the log line.
  rows[0] = 1;
  rows[2] = 7;
  CalibrationStart start = autoload_calibration_start(21, 4.5f, 1);
  start.insecticide_rows = &rows;
  start.insecticide_rpm = 30.0f;
  take_log_lines();
  {
    ScopedOption trace(opt::d_planter_control, 1);
    rig.autoload.start_calibration(start);
  }
  EXPECT_EQ(
      take_log_line_texts(),
      (std::vector<std::string>{"Autoload start_calibration prev_act_cal=0 act_cal=21 ovr=1",
                                "Autoload start_calibration INSECTICIDE speed=4.5 bitmask=0000000000000005h rpm=30",
                                "Autoload start_calibration speed=4.50 population=0"}));
  EXPECT_EQ(rig.autoload.insecticide_row_selected(0), 0) << "no load yet";
  // The pass brings no ready signal, yet this calibration loads by itself, in load mode 7. Row
  // selection and rpm take effect only from here; rows that are not selected or lie beyond the
  // planter's range answer 0 and -1.
  rig.pass_at(0, 0);
  EXPECT_EQ(rig.autoload.state().load_mode, 7);
  const struct {
    int row;
    int selected;
    float rpm;
  } cases[] = {{0, 1, 30.0f},  {1, 0, -1.0f},  {2, 1, 30.0f}, {-1, 0, -1.0f},
               {53, 0, -1.0f}, {54, 0, -1.0f}, {63, 0, -1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(rig.autoload.insecticide_row_selected(c.row), c.selected);
    EXPECT_EQ(rig.autoload.insecticide_row_rpm(c.row), c.rpm);
  }
  EXPECT_EQ(rig.autoload.row_meter_loading(0, 0), 0) << "no drive loads for the insecticide calibration";
}

// What a row index means depends on the drive system. On ground drives it is a drive number up to
// 9, on electric ones a row up to 53. A second meter exists only on a hybrid planter, where an
// override loads both meters and a plain calibration just the start meter.
TEST(AutoloadCalibrationTest, RowMeterLoadingByDriveSystem) {
  const struct {
    const char* name;
    PlanterConfig config;
    int cal_id;
    int override_rates;
    std::vector<std::array<int, 3>> row_meter_expected;
  } cases[] = {
      {"ground: the row is a drive",
       autoload_ground_planter(),
       0,
       0,
       {{0, 0, 1}, {0, 1, 0}, {9, 0, 1}, {10, 0, 0}, {-1, 0, 0}, {0, -1, 0}}},
      {"electric", autoload_electric_planter(), 0, 0, {{0, 0, 1}, {53, 0, 1}, {54, 0, 0}, {0, 1, 0}}},
      {"hybrid overridden",
       autoload_electric_planter(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT),
       1,
       1,
       {{5, 1, 1}, {5, 0, 1}, {5, 2, 0}, {54, 0, 0}}},
      {"hybrid follows the start meter",
       autoload_electric_planter(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT),
       1,
       0,
       {{5, 0, 1}, {5, 1, 0}, {54, 0, 0}}},
      {"kDose test", autoload_electric_planter(), 24, 1, {{0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AutoloadRig rig;
    rig.apply(c.config);
    if (c.cal_id != 0) rig.autoload.start_calibration(autoload_calibration_start(c.cal_id, 3.0f, c.override_rates));
    EXPECT_EQ(rig.autoload.row_meter_loading(0, 0), 0) << "no load runs";
    rig.pass_at(0, 1);
    ASSERT_EQ(rig.autoload.state().active, 1);
    for (const auto& [row, meter, loading] : c.row_meter_expected) {
      EXPECT_EQ(rig.autoload.row_meter_loading(row, meter), loading) << "row " << row << " meter " << meter;
    }
  }
}

// A held load blocks mode changes for its first 2 s. No pass follows the clock steps, so the
// answer comes from the time itself and changes on the exact microsecond. A load released early
// has turned automatic and still blocks them 3.5 s after its start.
TEST(AutoloadCalibrationTest, ModeChangesWaitForTheLoad) {
  AutoloadRig rig;
  rig.apply(autoload_ground_planter());
  EXPECT_TRUE(rig.autoload.mode_change_allowed());
  rig.pass_at(0, 1);
  rig.clock.advance_us(1'999'999);
  EXPECT_FALSE(rig.autoload.mode_change_allowed());
  rig.clock.advance_us(1);
  EXPECT_TRUE(rig.autoload.mode_change_allowed());

  AutoloadRig automatic;
  automatic.apply(autoload_ground_planter());
  automatic.pass_at(0, 1);
  automatic.pass_at(500'000, 0);
  automatic.clock.advance_us(3'000'000);
  EXPECT_FALSE(automatic.autoload.mode_change_allowed());
}

// A held load of a calibration has loaded once its drives turned their load
// revolutions, and stays active while held; other held loads never load.
TEST(AutoloadCalibrationTest, HeldCalibrationLoadCompletesAfterItsRevolutions) {
  const struct {
    const char* name;
    PlanterConfig config;
    int cal_id;
    int complete;
  } cases[] = {
      {"swath timing on a ground drive", autoload_ground_planter(), 4, 1},
      {"gear ratio on a ground drive", autoload_ground_planter(), 3, 1},
      {"no calibration", autoload_ground_planter(), 0, 0},
      {"swath timing on electric drives", autoload_electric_planter(), 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AutoloadRig rig;
    rig.apply(c.config);
    if (c.cal_id != 0) rig.autoload.start_calibration(autoload_calibration_start(c.cal_id));
    // The timeout is read after the start, so that whatever the calibration changes in the load
    // timing is included. It must be above 0 for the pass at one microsecond less to make sense.
    const int64_t timeout = rig.autoload.state().load_timeout;
    ASSERT_GT(timeout, 0);
    rig.pass_at(0, 1);
    rig.pass_at(timeout - 1, 1);
    EXPECT_EQ(rig.autoload.state().load_complete, 0);
    rig.pass_at(timeout, 1);
    // Completion is checked only after this further pass a second later, so the test does not fix
    // which of the two passes reports it.
    rig.pass_at(timeout + 1'000'000, 1);
    EXPECT_EQ(rig.autoload.state().load_complete, c.complete);
    EXPECT_EQ(rig.autoload.state().active, 1);
  }
}

// The single-meter setting turns the hybrid drive off, and the calibration turns it on for as long
// as it runs. Stopping must undo that along with the motor distance and the override. As no load
// ran, done stays 0 and the sent list holds two state packets but no alert.
TEST(AutoloadCalibrationTest, StopWithoutALoadSoundsNoTone) {
  AutoloadRig rig;
  PlanterConfig config = autoload_electric_planter(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  config.mutable_variable_rate()->set_ksort_hybrid_mode(
      veltrin::config::PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE);
  rig.apply(config);
  EXPECT_EQ(rig.autoload.state().hybrid_drive, 0);
  rig.autoload.start_calibration(autoload_calibration_start(12, 75.0f, 1));
  EXPECT_EQ(rig.autoload.state().hybrid_drive, 1) << "for the calibration's duration";
  take_log_lines();
  {
    ScopedOption trace(opt::d_detailed_log, 1);
    rig.autoload.stop_calibration();
  }
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"Autoload stop_calibration prev_act_cal=12 load_act=0"});
  EXPECT_EQ(rig.outputs.sent, (std::vector<std::string>{"state active 0 auto 0 complete 0 incomplete 0 id 12",
                                                        "state active 0 auto 0 complete 0 incomplete 0 id 0"}));
  const AutoloadState& state = rig.autoload.state();
  EXPECT_EQ(state.hybrid_drive, 0);
  EXPECT_EQ(state.cal_motor_distance, -1);
  EXPECT_EQ(state.override, 0);
  EXPECT_EQ(state.done, 0);
  EXPECT_EQ(state.speed, 2.5f);
}

}  // namespace
