// Rate control over one fix at a time: the gating of the records, the
// commands written into the command being built, the prescription's zone
// rates and the swath deletion request.
#include "dataproc/rate_control/rate_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/autoload/autoload_test_support.h"
#include "dataproc/check_strip/check_strip.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/rate_control/seed_rates.h"
#include "dataproc/vr_mode/vr_control_mode.h"
#include "geo/prescription/index_table.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"
#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/comm_in_sv_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/numbered.h"
#include "support/scoped_option.h"

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

// Half of the 2^31 pixels that zoom 23 spans with 256-pixel tiles, so the origin is the centre of
// the map. At zoom 20 it becomes 2^30 >> 3 = 2^27, the first pixel of tile 2^19, which puts the
// origin on a tile corner.
constexpr uint32_t kRateTestOrigin23 = 1u << 30;
constexpr uint8_t kRateTestSimulatedFlag = 0x80;

// CheckStrip needs a status sink to be built. The tests judge a strip by its state and by the
// rates in the records, so the reports are dropped.
class RateTestStripSink final : public CheckStripStatusSink {
 public:
  void report(const std::string&, int32_t, int32_t) override {}
};

// A mode that is on in user mode 2 (automatic) or 3 (manual).
void rate_test_mode(VRControlMode& mode, int32_t user_mode) {
  // All inputs but the user mode are the same for each caller, so moving a rig from automatic to
  // manual changes nothing else. Tests that want the mode off call set_switch_off(1) afterwards.
  mode.set_ln(1);
  mode.set_vr_conf(1);
  mode.set_safety();
  mode.set_rx_loaded(1);
  mode.set_loc_usable(1);
  mode.set_user_mode(user_mode);
}

// A ground-driven planter of 4 rows at 30 in: drive section 0 seeds 34,000
// per acre at 30 seeds per revolution, gear 1.
PlanterConfig rate_test_planter() {
  PlanterConfig config = autoload_ground_planter(4);
  // With this ratio the default rate gives the command 1537, in hundredths of a foot of travel per
  // revolution, which many tests below expect.
  config.mutable_variable_rate()->mutable_planting_drive_section(0)->set_gear_ratio(1.0f);
  return config;
}

// rate_test_planter with serial drive 0 enabled: base 30,000, 5% steps,
// default 33,000.
PlanterConfig rate_test_serial_planter() {
  PlanterConfig config = rate_test_planter();
  SerialDrive* serial = config.mutable_variable_rate()->add_planting_serial_drive();
  serial->set_state(SerialDrive::VR_SERIAL_STATE_ENABLED);
  // One step is 5% of the base, or 1,500. Step 16 stands for the base and the number falls as the
  // rate rises, so the default of 33,000 becomes 16 - 2 = 14.
  serial->set_base_population(30000.0);
  serial->set_incremental_change(5.0f);
  serial->set_default_population(33000.0);
  return config;
}

// A kSort planter of 2 rows on drive section 0 with tanks of 34,000 and 28,000.
PlanterConfig rate_test_ksort_planter(VariableRate::KsortHybridMode hybrid) {
  PlanterConfig config = rate_test_planter();
  config.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  config.mutable_variable_rate()->set_ksort_hybrid_mode(hybrid);
  // The tank is added behind the one holding 34,000 and so becomes tank 1. The two defaults differ
  // so that a test can tell which tank a rate came from.
  config.mutable_variable_rate()->mutable_planting_drive_section(0)->add_tank()->set_default_population(28000.0);
  return config;
}

// An 8-bit map at zoom 20 from the origin to more than 100 ft north of it
// (the look-ahead of an element heading north): zone 1, and zone 2 from
// boundary_px north of the origin on when boundary_px is above 0.
std::shared_ptr<veltrin::mapping::MemoryTileMap> rate_test_map(int64_t boundary_px = 0) {
  using namespace veltrin::mapping;
  constexpr uint32_t kZoom = 20;
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, kZoom));
  const int64_t origin = int64_t{kRateTestOrigin23} >> (23 - kZoom);
  const int64_t origin_tile = origin >> 8;
  // Tile rows are numbered from north to south, so the four rows before the origin's own lie north
  // of it. Five rows by two columns are filled, which also covers the pixels just west of the
  // origin.
  for (int64_t ty = origin_tile - 4; ty <= origin_tile; ++ty) {
    for (int64_t tx = origin_tile - 1; tx <= origin_tile; ++tx) {
      const std::shared_ptr<Tile> tile = map->get_tile(TilePoint{static_cast<uint32_t>(tx), static_cast<uint32_t>(ty)});
      const std::shared_ptr<TileData> buffer = tile->begin_write();
      for (int64_t py = 0; py < kTileSide; ++py) {
        // Counts pixels north of the origin: 0 on the origin's own pixel row, positive above it
        // and negative below. With a boundary of 10, pixel row origin - 9 is still zone 1 and row
        // origin - 10 is the first of zone 2.
        const int64_t north = origin - (ty * kTileSide + py);
        const uint8_t zone = boundary_px > 0 && north >= boundary_px ? 2 : 1;
        for (int64_t px = 0; px < kTileSide; ++px) buffer->segment.data[py * kTileSide + px] = zone;
      }
      // The buffer is filled between begin_write and end_write, and the tile is merged only when
      // end_write reports true.
      if (tile->end_write(buffer)) tile->merge();
    }
  }
  return map;
}

// Zone z's drive 0 tank 0 rate is zone_rates[z - 1], and serial drive 0's
// serial_rates[z - 1]; zone 0 is the placeholder row.
std::shared_ptr<veltrin::mapping::IndexTable> rate_test_table(std::vector<double> zone_rates,
                                                              std::vector<double> serial_rates = {}) {
  using namespace veltrin::mapping;
  constexpr int kSerial0Attribute = 12;
  PrescriptionAttributeTable attributes;
  // Motor m is mapped to attribute m, so a motor number is also the column of its rate in a table
  // row. That is why drive 0 tank 0 is written to column 0 and serial drive 0 to column 12 below.
  for (int32_t m = 0; m <= kLastMotor; ++m) {
    attributes.attributes.push_back({numbered("A", m), kProductSeeding});
    attributes.motor_attribute[m] = m;
  }
  auto table = std::make_shared<IndexTable>(attributes);
  // The placeholder takes row 0, which makes zone_rates[0] row 1, the number that rate_test_map
  // paints. Without it each zone would read the rate of the zone after it.
  table->find_or_add(std::vector<double>(kLastMotor + 1, -1.0));
  for (std::size_t z = 0; z < zone_rates.size(); ++z) {
    // A column left at -1 holds no rate for its motor, so a zone gives rates only for the columns
    // set below.
    std::vector<double> row(kLastMotor + 1, -1.0);
    row[0] = zone_rates[z];
    if (z < serial_rates.size()) row[kSerial0Attribute] = serial_rates[z];
    row[kLastMotor] = static_cast<double>(z);  // keeps equal rates in rows of their own
    table->find_or_add(row);
  }
  return table;
}

// A rate control with everything one update reads; the seeding mode starts
// automatic and each fix is 0.1 s after the previous one.
struct RateControlRig {
  // Members are built in the order they are declared. The clock and the sink have to stay above
  // the strip, and the clock above the rate control, because those are constructed from them.
  ManualClock clock;
  AutoloadRig autoload;
  RateTestStripSink strip_sink;
  CheckStrip strip{strip_sink, clock};
  VRControlMode seeding{"seeding"};
  VRControlMode liquid{"liquid"};
  VRControlMode kdose0{"kdose 1"};
  VRControlMode kdose1{"kdose 2"};
  VRControlMode insecticide{"insecticide"};
  RateControl rate{clock};
  PlanterLocationRecord fix;
  ThreadComm::comm_in_sv_events sv;
  ThreadComm::comm_in_srm_motor_control srm;

  explicit RateControlRig(const PlanterConfig& config) {
    rate_test_mode(seeding, 2);
    // The configuration is copied into a shared object, so a test may go on changing its own
    // PlanterConfig without touching the one in use here.
    rate.configure(veltrin::config::ConfigRef(std::make_shared<const PlanterConfig>(config), nullptr));
    autoload.apply(config);
    fix.elapsed_us = 100'000;
    // Only the rows are marked usable. A test that wants a zone rate on a serial drive has to set
    // the flag on that serial location itself.
    for (RowLocation& row : fix.rows) row.state.flags |= kLocationUsable;
  }
  RateFixResult update(bool electric = false, int32_t active_cal = 0, uint8_t switch_byte = 0) {
    // Both commands are cleared before each update, so what a test reads was written by the latest
    // one. The fix is not cleared: the update writes the rates it sent into it, and the next
    // update reads them back as its memory.
    sv = ThreadComm::comm_in_sv_events{};
    srm = ThreadComm::comm_in_srm_motor_control{};
    RateCommand command;
    if (electric) {
      command.motor_control = &srm;
    } else {
      command.sv = &sv;
    }
    // Just one of the two command pointers is set by now. The seeding mode is the one the
    // constructor turns on; the other modes stay as they were constructed.
    const RateFixInputs in{fix,         command,           {seeding, liquid, {&kdose0, &kdose1}, insecticide},
                           switch_byte, autoload.autoload, active_cal,
                           strip};
    return rate.update(in);
  }
  const ThreadComm::MotorDriveRecord& record(const RateFixResult& result, int r) const {
    return result.records->drives[r];
  }
};

TEST(RateControlTest, SeedCommandIsTravelPerRevolutionInTheRowDriveModesUnit) {
  RateControlRig rig(rate_test_planter());
  RateFixResult result = rig.update();
  // 43560 / 34000 / 2.5 ft is 0.51247 ft per seed; times 30 seeds that is 15.374 ft, sent as 1537
  // hundredths.
  EXPECT_EQ(rig.sv.drives[0].current_motor_distance, 1537);
  EXPECT_EQ(rig.sv.drives[0].event_motor_distance, 1537);
  EXPECT_EQ(rig.sv.drives[0].population, 34000.0);
  EXPECT_EQ(rig.sv.drives[0].distance_to_event, ThreadComm::kSrmNoEventDistance);
  // Drive sections 1 to 5 are not configured.
  for (int d = 1; d < ThreadComm::kSvDrives; ++d) {
    EXPECT_EQ(rig.sv.drives[d].current_motor_distance, 0) << d;
    EXPECT_EQ(rig.record(result, d).tanks[0].rate, 0.0) << d;
  }
  // The rate and command are also stored in the fix, where the next update finds them.
  EXPECT_EQ(rig.fix.rows[0].meter_rate[0], 34000.0);
  EXPECT_EQ(rig.fix.rows[0].commanded_speed[0], 1537.0f);

  // Row drive mode 1 counts in units a hundred times finer. The same travel would be about
  // 153,741, which does not fit 16 bits and is held to 65535.
  rig.rate.set_control_flag(1);
  rig.update();
  EXPECT_EQ(rig.sv.drives[0].current_motor_distance, 65535);
}

TEST(RateControlTest, ManualModeSendsTheManualRateAndMasterOffSendsNothing) {
  RateControlRig rig(rate_test_planter());
  rate_test_mode(rig.seeding, 3);
  rig.fix.rows[0].manual_rate[0] = 30000.0;
  RateFixResult result = rig.update();
  EXPECT_EQ(rig.record(result, 0).tanks[0].rate, 30000.0);
  // 43560 / 30000 / 2.5 x 30 = 17.424 ft, cut to 1742.
  EXPECT_EQ(rig.sv.drives[0].current_motor_distance, 1742);

  rig.seeding.set_switch_off(1);
  result = rig.update();
  // Switching off zeroes the command but leaves the rate in the record, so a zero command must not
  // be read as a zero rate.
  EXPECT_EQ(rig.record(result, 0).tanks[0].rate, 30000.0);
  EXPECT_EQ(rig.sv.drives[0].current_motor_distance, 0);
}

TEST(RateControlTest, CalibrationsTurnRecordsOffPerTheirGating) {
  // Record 0's calibration row is off; hydraulic swath control.
  PlanterConfig config = rate_test_planter();
  config.mutable_swath_control()->set_control_style(
      veltrin::config::PlanterConfig_SwathControl::CONTROL_HYDRAULIC_DRIVE);
  // Without an autoload pass, calibration 4 follows the row table, 20 is off whatever the row
  // says, and the others listed stay on with their row off. During an active pass each listed case
  // is off, and 13 to 16 and 20 are off even with their row on.
  const struct {
    int32_t cal;
    bool autoload;
    uint8_t cal_row;
    bool on;
  } cases[] = {
      {1, false, 0, true},  {2, false, 0, true},  {4, false, 0, false}, {5, false, 0, true},   {6, false, 0, true},
      {10, false, 0, true}, {13, false, 0, true}, {16, false, 0, true}, {20, false, 0, false}, {20, false, 1, false},
      {4, false, 1, true},  {1, true, 0, false},  {2, true, 0, false},  {4, true, 0, false},   {5, true, 0, false},
      {6, true, 0, false},  {10, true, 0, false}, {13, true, 1, false}, {14, true, 1, false},  {15, true, 1, false},
      {16, true, 1, false}, {20, true, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "cal " << c.cal << " autoload " << c.autoload << " row " << int{c.cal_row});
    RateControlRig rig(config);
    // Only row 0 varies. The other rows and the serial drives stay on, so the result for drive 0
    // depends on its own entry.
    std::array<uint8_t, 54> rows{};
    rows.fill(1);
    rows[0] = c.cal_row;
    const std::array<uint8_t, 4> serials{1, 1, 1, 1};
    rig.rate.set_calibration_row_table(rows, serials);
    // Starting a calibration is not enough: the autoload becomes active once the pass begins, and
    // the assertion stops the case if it did not, since the gating would then be tested against
    // the wrong state.
    if (c.autoload) {
      CalibrationStart start;
      start.cal_id = c.cal;
      rig.autoload.autoload.start_calibration(start);
      rig.autoload.pass_at(0, 1);
      ASSERT_EQ(rig.autoload.autoload.state().active, 1);
    }
    const RateFixResult result = rig.update(false, c.cal);
    EXPECT_EQ(rig.sv.drives[0].current_motor_distance != 0, c.on);
    // The gating works on the command alone; the record still shows the rate that would be
    // planted.
    EXPECT_GT(rig.record(result, 0).tanks[0].rate, 0.0);
  }
}

TEST(RateControlTest, SimulatedFixesCommandNothingUnlessLintrelIsAllowedWithThem) {
  // Either the option or the flag in the fix marks the position as simulated, and one of them is
  // enough to hold back the command. The allow option lifts the block for both.
  const struct {
    int sim_gps;
    uint8_t flags;
    int allow;
    bool on;
  } cases[] = {
      {0, 0, 0, true},
      {1, 0, 0, false},
      {0, kRateTestSimulatedFlag, 0, false},
      {1, 0, 1, true},
      {0, kRateTestSimulatedFlag, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "sim " << c.sim_gps << " flags " << int{c.flags} << " allow " << c.allow);
    ScopedOption sim(opt::sim_gps, c.sim_gps);
    ScopedOption allow(opt::allow_lintrel_with_sim_gps, c.allow);
    RateControlRig rig(rate_test_planter());
    rig.fix.flags = c.flags;
    const RateFixResult result = rig.update();
    EXPECT_EQ(rig.sv.drives[0].current_motor_distance, c.on ? 1537 : 0);
    // The rate is worked out as usual even while the command is held at 0.
    EXPECT_EQ(rig.record(result, 0).tanks[0].rate, 34000.0);
  }
}

TEST(RateControlTest, SerialDrivesGetStepsAndAnOffDriveKeepsItsStepWithBit7) {
  RateControlRig rig(rate_test_serial_planter());
  RateFixResult result = rig.update();
  // 33,000 is 10% above the base of 30,000, two increments of 5%, so the step is 16 - 2 = 14.
  EXPECT_EQ(rig.sv.serials[0].current_rate, 14);
  EXPECT_EQ(rig.sv.serials[0].event_rate, 14);
  EXPECT_EQ(rig.sv.serials[0].distance_to_event, ThreadComm::kSrmNoEventDistance);
  EXPECT_EQ(result.records->serials[0].rate, 33000.0);
  EXPECT_EQ(rig.fix.serials[0].commanded_rate, 33000.0);
  // Serial drives 1 to 3 are not configured.
  EXPECT_EQ(rig.sv.serials[1].current_rate, 0xFF);

  rig.seeding.set_switch_off(1);
  result = rig.update();
  // Bit 7 marks the drive as off and the low bits keep the step, giving 0x8E. A drive that is not
  // configured sends 0xFF instead, as checked above.
  EXPECT_EQ(rig.sv.serials[0].current_rate, 0x80 | 14);
  EXPECT_EQ(result.records->serials[0].rate, 33000.0);
}

TEST(RateControlTest, SingleHybridKsortDrivesEvenRecordsOnTank1AndOddOnTank0) {
  // The arrays are indexed by tank. In single mode record 0 runs on tank 1 but with tank 0's
  // default of 34,000, not tank 1's own 28,000; the tank that is not driven gets rate 0 and
  // command 0.
  const struct {
    VariableRate::KsortHybridMode hybrid;
    double even[2];
    double odd[2];
  } cases[] = {
      {VariableRate::VR_KSORT_HYBRID_MODE_SINGLE, {0.0, 34000.0}, {34000.0, 0.0}},
      {VariableRate::VR_KSORT_HYBRID_MODE_DUAL, {34000.0, 28000.0}, {34000.0, 28000.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hybrid);
    RateControlRig rig(rate_test_ksort_planter(c.hybrid));
    const RateFixResult result = rig.update(true);
    for (int t = 0; t < 2; ++t) {
      EXPECT_EQ(rig.srm.drives[0].tanks[t].rate, c.even[t]) << t;
      EXPECT_EQ(rig.srm.drives[1].tanks[t].rate, c.odd[t]) << t;
      EXPECT_EQ(rig.srm.drives[0].tanks[t].command != 0, c.even[t] > 0.0) << t;
      EXPECT_EQ(rig.fix.rows[0].meter_rate[t], c.even[t]) << t;
    }
    EXPECT_EQ(result.records->drives[0].tanks[1].rate, c.even[1]);
  }
}

TEST(RateControlTest, ZoneRatesReachTheDriveButCheckStripCodesAndBadValuesDoNot) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A value in the range of rates is used as it is, 4,999,999 included. NaN and negative values
  // fall back to the default of 34,000. The two largest values are taken as check-strip codes:
  // they start a strip, and the drive keeps the rate in its memory.
  const struct {
    double value;
    double rate;
    bool strip_started;
  } cases[] = {
      {40000.0, 40000.0, false},    {4'999'999.0, 4'999'999.0, false},
      {5'030'020.0, 31000.0, true}, {nan, 34000.0, false},
      {-5.0, 34000.0, false},       {1e12, 31000.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    RateControlRig rig(rate_test_planter());
    rig.rate.set_prescription(rate_test_map(), rate_test_table({c.value}));
    rig.fix.rows[0].state.map_x = kRateTestOrigin23;
    rig.fix.rows[0].state.map_y = kRateTestOrigin23;
    rig.fix.rows[0].state.heading = 0.0f;
    // The memory differs from the default and from each table value, so the resulting rate shows
    // which of the three sources was used.
    rig.fix.rows[0].meter_rate[0] = 31000.0;
    const RateFixResult result = rig.update();
    const ThreadComm::MotorDriveRecord& record = rig.record(result, 0);
    EXPECT_EQ(record.zone, 1u);
    EXPECT_EQ(record.tanks[0].rate, c.rate);
    // The whole map is zone 1, so nothing changes ahead: the next rate repeats the current one and
    // the distance is the no-event value.
    EXPECT_EQ(record.tanks[0].next_rate, c.rate);
    EXPECT_EQ(record.distance_ft_x100, ThreadComm::kSrmNoEventDistance);
    EXPECT_EQ(rig.strip.state() != CheckStrip::STATE_IDLE, c.strip_started);
  }
}

TEST(RateControlTest, AnActiveCheckStripPlantsItsPassOnItsDriveInsteadOfThePrescription) {
  PlanterConfig config = rate_test_planter();
  // The second section is a copy of the first, so the two drives differ only in whether the strip
  // is theirs.
  auto* second = config.mutable_variable_rate()->add_planting_drive_section();
  *second = config.variable_rate().planting_drive_section(0);
  RateControlRig rig(config);
  rig.rate.set_prescription(rate_test_map(), rate_test_table({40000.0}));
  for (int r = 0; r < 2; ++r) {
    rig.fix.rows[r].state.map_x = kRateTestOrigin23;
    rig.fix.rows[r].state.map_y = kRateTestOrigin23;
  }
  // Two different populations are given, so the expected 29,000 also proves that entry 0 is the
  // one being planted.
  CheckStripLocation strips[2] = {};
  strips[0].valid = 1;
  strips[0].population[0] = 29000.0;
  strips[0].population[1] = 31000.0;
  // The locations have to be in place before the strip starts. The state is then set directly,
  // which spares the test from driving the planter into the strip.
  rig.strip.set_locations(strips);
  rig.strip.start(0, 0);
  rig.strip.set_state(CheckStrip::STATE_ACTIVE_LOWERED);
  const RateFixResult result = rig.update();
  EXPECT_EQ(rig.record(result, 0).tanks[0].rate, 29000.0);
  // Zone 0 shows that the prescription was bypassed, although the row stands in zone 1.
  EXPECT_EQ(rig.record(result, 0).zone, 0u);
  // The drive without the strip plants nothing while the strip is active; it does not fall back to
  // its zone's 40,000.
  EXPECT_EQ(rig.record(result, 1).tanks[0].rate, 0.0);
}

TEST(RateControlTest, ManualModeKeepsTheManualRateOverALoadedPrescription) {
  RateControlRig rig(rate_test_planter());
  rig.rate.set_prescription(rate_test_map(), rate_test_table({40000.0}));
  rig.fix.rows[0].state.map_x = kRateTestOrigin23;
  rig.fix.rows[0].state.map_y = kRateTestOrigin23;
  rate_test_mode(rig.seeding, 3);
  rig.fix.rows[0].manual_rate[0] = 30000.0;
  const RateFixResult result = rig.update();
  EXPECT_EQ(rig.record(result, 0).tanks[0].rate, 30000.0);
  // The position lies in zone 1, yet the record names no zone, so in manual mode the prescription
  // leaves no trace in the record.
  EXPECT_EQ(rig.record(result, 0).zone, 0u);
}

TEST(RateControlTest, TheNextZonesRateAndCommandComeWithTheDistanceToIt) {
  // An ordinary value ahead is announced as the next rate. A check-strip code ahead is not a rate,
  // so the current 40,000 is carried on as the next one.
  const struct {
    double next_value;
    double next_rate;
  } cases[] = {{30000.0, 30000.0}, {5'030'020.0, 40000.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.next_value);
    const PlanterConfig config = rate_test_planter();
    RateControlRig rig(config);
    // Zone 2 begins 10 pixels north of the row's position, close enough for the look-ahead to find
    // it.
    rig.rate.set_prescription(rate_test_map(10), rate_test_table({40000.0, c.next_value}));
    rig.fix.rows[0].state.map_x = kRateTestOrigin23;
    rig.fix.rows[0].state.map_y = kRateTestOrigin23;
    const RateFixResult result = rig.update();
    const ThreadComm::MotorDriveRecord& record = rig.record(result, 0);
    EXPECT_EQ(record.zone, 1u);
    EXPECT_EQ(record.next_zone, 2u);
    EXPECT_GT(record.distance_ft_x100, 0u);
    // The distance is in hundredths of a foot, so the boundary must be found less than 10 ft
    // ahead. The bounds are loose because the exact figure depends on the size of a pixel on the
    // ground.
    EXPECT_LT(record.distance_ft_x100, 1000u);
    EXPECT_EQ(record.tanks[0].rate, 40000.0);
    // The expected commands come from seed_drive_command itself. This test covers which rate goes
    // into which field; the arithmetic is checked in the seed rate tests.
    EXPECT_EQ(record.tanks[0].command, seed_drive_command(config, 0, 40000.0, 0));
    EXPECT_EQ(record.tanks[0].next_rate, c.next_rate);
    EXPECT_EQ(record.tanks[0].next_command, seed_drive_command(config, 0, c.next_rate, 0));
    EXPECT_EQ(rig.sv.drives[0].event_motor_distance, record.tanks[0].next_command);
    EXPECT_EQ(rig.sv.drives[0].distance_to_event, record.distance_ft_x100);
    // Tank 1 has no rate in the table and is set to 0 beside tank 0's.
    EXPECT_EQ(record.tanks[1].rate, 0.0);
    EXPECT_EQ(record.tanks[1].next_rate, 0.0);
    // A check-strip code ahead starts no strip.
    EXPECT_EQ(rig.strip.state(), CheckStrip::STATE_IDLE);
  }
}

TEST(RateControlTest, SerialDrivesTakeTheirZoneRatesAsSteps) {
  RateControlRig rig(rate_test_serial_planter());
  rig.rate.set_prescription(rate_test_map(10), rate_test_table({40000.0, 50000.0}, {33000.0, 36000.0}));
  rig.fix.serials[0].state.map_x = kRateTestOrigin23;
  rig.fix.serials[0].state.map_y = kRateTestOrigin23;
  // A serial drive looks up its zone from its own location, not from a row's. Without this flag,
  // which the rig sets for rows only, that location would not count as usable.
  rig.fix.serials[0].state.flags |= kLocationUsable;
  const RateFixResult result = rig.update();
  EXPECT_EQ(result.records->serials[0].rate, 33000.0);
  EXPECT_EQ(result.records->serials[0].next_rate, 36000.0);
  EXPECT_EQ(rig.sv.serials[0].current_rate, 14);
  // 36,000 is 20% above the base, four increments, so the step is 16 - 4 = 12.
  EXPECT_EQ(rig.sv.serials[0].event_rate, 12);
  EXPECT_LT(rig.sv.serials[0].distance_to_event, 1000u);
}

// In automatic mode without a zone, a drive set to use the current rate keeps
// the rate its memory carries from the previous fix while that is at least 0;
// a freshly zeroed record therefore gives 0, and only a negative memory falls
// back to the default (34,000 for the drive, 33,000 for the serial drive).
TEST(RateControlTest, UseCurrentRateKeepsTheMemoryWhileItIsNotNegative) {
  const struct {
    const char* name;
    bool use_current;
    double memory;
    double rate;
    double serial_rate;
  } cases[] = {
      {"memory kept", true, 30000.0, 30000.0, 30000.0},
      {"zeroed memory gives 0", true, 0.0, 0.0, 0.0},
      {"negative memory takes the default", true, -1.0, 34000.0, 33000.0},
      {"without the setting the default", false, 30000.0, 34000.0, 33000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = rate_test_serial_planter();
    config.mutable_variable_rate()->mutable_planting_drive_section(0)->set_use_current_population(c.use_current);
    config.mutable_variable_rate()->mutable_planting_serial_drive(0)->set_use_current_population(c.use_current);
    RateControlRig rig(config);
    // The memories are planted in the fix because that is where an update leaves the rates it
    // sent: meter_rate for a drive's tank and commanded_rate for a serial drive.
    rig.fix.rows[0].meter_rate[0] = c.memory;
    rig.fix.serials[0].commanded_rate = c.memory;
    const RateFixResult result = rig.update();
    EXPECT_EQ(rig.record(result, 0).tanks[0].rate, c.rate);
    EXPECT_EQ(result.records->serials[0].rate, c.serial_rate);
  }
}

TEST(RateControlTest, DebugLinesListConfiguredDrivesAndEnabledSerials) {
  ScopedOption debug(opt::d_planter_control, 1);
  PlanterConfig config = rate_test_serial_planter();
  config.mutable_variable_rate()->add_planting_serial_drive();  // disabled
  RateControlRig rig(config);
  // Empties the log first, so that lines written while the rig was being set up are not counted as
  // output of the update.
  take_log_lines();
  rig.update();
  std::vector<std::string> lines;
  for (const std::string& line : take_log_lines()) {
    // A result of 0 from rfind with start 0 means the line begins with the prefix. Other debug
    // lines under the same option are ignored, but the order of the matching ones still counts.
    if (line.rfind("VR drive", 0) == 0 || line.rfind("VR serial", 0) == 0) lines.push_back(line);
  }
  const std::vector<std::string> expected = {
      "VR drive 0[0]:  34000.00 (1537) -> 34000.00 (1537) in 10000.00 ft (1000000) Seeding\n",
      "VR serial 0:  33000.00 (14) -> 33000.00 (14) in 10000.00 ft (1000000)\n",
  };
  EXPECT_EQ(lines, expected);
}

TEST(RateControlTest, OnlyARateInsideTheDeletionWindowAsksForSwathDeletion) {
  // The accepted value has neighbours only 0.0001 away that are refused. A float near 25,197 moves
  // in steps of about 0.002, so the three would become one number; the rate has to stay a double
  // all the way to the comparison.
  const struct {
    double rate;
    bool request;
  } cases[] = {{25196.9215, false}, {25196.9216, true}, {25196.9217, false}, {34000.0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    RateControlRig rig(rate_test_planter());
    // Manual mode hands the rate through unchanged, which is the simplest way to bring an exact
    // figure to the check.
    rate_test_mode(rig.seeding, 3);
    rig.fix.rows[0].manual_rate[0] = c.rate;
    EXPECT_EQ(rig.update().swath_delete_request, c.request);
  }
}

TEST(RateControlTest, LeavingSingleHybridModeMovesTheEvenRowsMemoriesBackToTank0) {
  PlanterConfig single = rate_test_ksort_planter(VariableRate::VR_KSORT_HYBRID_MODE_SINGLE);
  single.mutable_variable_rate()->mutable_planting_drive_section(0)->set_use_current_population(true);
  PlanterConfig dual = single;
  dual.mutable_variable_rate()->set_ksort_hybrid_mode(VariableRate::VR_KSORT_HYBRID_MODE_DUAL);
  RateControlRig rig(single);
  // Keeping the current population would turn a zeroed memory into a rate of 0. A negative memory
  // makes the first update take the default instead.
  for (RowLocation& row : rig.fix.rows) row.meter_rate[0] = row.meter_rate[1] = -1.0;  // nothing sent yet
  rig.update(true);
  EXPECT_EQ(rig.fix.rows[0].meter_rate[1], 34000.0);
  EXPECT_EQ(rig.fix.rows[0].meter_rate[0], 0.0);
  // The same rig is configured again, since the change of mode is seen against the previous
  // configuration and the memories live in its fix.
  rig.rate.configure(veltrin::config::ConfigRef(std::make_shared<const PlanterConfig>(dual), nullptr));
  rig.update(true);
  // The 34,000 left on tank 1 by single mode is back on tank 0. Tank 1 now holds 0, and because 0
  // is not negative it is kept rather than replaced by the default of 28,000.
  EXPECT_EQ(rig.srm.drives[0].tanks[0].rate, 34000.0);
  EXPECT_EQ(rig.srm.drives[0].tanks[1].rate, 0.0);
  EXPECT_EQ(rig.srm.drives[1].tanks[0].rate, 34000.0);
}

TEST(RateControlTest, TurnCompensationScalesTheRateByTheRowsShareOfThePlantersSpeed) {
  PlanterConfig config = rate_test_planter();
  config.mutable_lintrel()->set_adjust_control_by_radius(true);
  // The planter moves at 5 mph, so a row at 6 mph gets 34000 x 6 / 5 = 40800 and one at 4 mph gets
  // 27200. A row speed of 0, row drive mode 1 and calibration 3 each leave the rate unscaled.
  const struct {
    float row_speed;
    int row_drive_mode;
    int32_t cal;
    double commanded_rate;
  } cases[] = {
      {6.0f, 0, 0, 40800.0}, {4.0f, 0, 0, 27200.0}, {0.0f, 0, 0, 34000.0}, {6.0f, 1, 0, 34000.0}, {6.0f, 0, 3, 34000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.row_speed << " mode " << c.row_drive_mode << " cal " << c.cal);
    RateControlRig rig(config);
    rig.rate.set_control_flag(c.row_drive_mode);
    rig.fix.speed_mph = 5.0f;
    rig.fix.rows[0].state.speed = c.row_speed;
    const RateFixResult result = rig.update(false, c.cal);
    // The record keeps the rate as prescribed. The scaling appears in rate_ratio and in the
    // command, so the planted rate is the product of rate and ratio.
    EXPECT_EQ(rig.record(result, 0).tanks[0].rate, 34000.0);
    EXPECT_FLOAT_EQ(rig.record(result, 0).rate_ratio, static_cast<float>(c.commanded_rate / 34000.0));
    EXPECT_EQ(rig.sv.drives[0].current_motor_distance,
              seed_drive_command(config, 0, c.commanded_rate, c.row_drive_mode));
  }
}

TEST(RateControlTest, AnEarlierInstanceLeavesNoHybridModeBehind) {
  // Tank memories of a dual kSort planter that keeps the current population.
  PlanterConfig dual = rate_test_ksort_planter(VariableRate::VR_KSORT_HYBRID_MODE_DUAL);
  dual.mutable_variable_rate()->mutable_planting_drive_section(0)->set_use_current_population(true);
  // Each call builds a new rig with the same memories, so two calls can differ only through
  // something that outlives an instance.
  const auto run_dual = [&dual] {
    RateControlRig rig(dual);
    rig.fix.rows[0].meter_rate[0] = 31000.0;
    rig.fix.rows[0].meter_rate[1] = 27000.0;
    rig.update(true);
    return std::array<double, 2>{rig.srm.drives[0].tanks[0].rate, rig.srm.drives[0].tanks[1].rate};
  };
  const std::array<double, 2> alone = run_dual();
  {
    RateControlRig single(rate_test_ksort_planter(VariableRate::VR_KSORT_HYBRID_MODE_SINGLE));
    single.update(true);
  }
  // If the last hybrid mode were shared between instances, this run would look like a change from
  // single to dual, and the tank memories would be moved as in the test on leaving single mode.
  EXPECT_EQ(run_dual(), alone);
  EXPECT_EQ(alone[0], 31000.0);
  EXPECT_EQ(alone[1], 27000.0);
}

TEST(RateControlTest, EachUpdateCountsTheCalibrationRampDownByTheFixInterval) {
  RateControlRig rig(rate_test_planter());
  CalibrationStart start;
  start.cal_id = 3;
  // The ramp goes from 2.0 to 1.5 s after a fix of half a second, then loses 1 s to reach 0.5.
  start.ramp_time = 2.0f;
  rig.autoload.autoload.start_calibration(start);
  rig.fix.elapsed_us = 500'000;
  rig.update(false, 3);
  EXPECT_FLOAT_EQ(rig.autoload.autoload.state().ramp_time, 1.5f);
  rig.fix.elapsed_us = 5'000'000;  // held to 1 s
  rig.update(false, 3);
  EXPECT_FLOAT_EQ(rig.autoload.autoload.state().ramp_time, 0.5f);
  rig.update(false, 3);
  // Another full second would give -0.5; the ramp stops at exactly 0.
  EXPECT_EQ(rig.autoload.autoload.state().ramp_time, 0.0f);
}

}  // namespace
