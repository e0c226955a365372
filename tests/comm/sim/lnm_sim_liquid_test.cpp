// The simulated Lintrel module's ideal liquid pump: its flow, pressure,
// flow meter and pressure sensor arithmetic, the drive that turns it, the
// flow and pressure sensor readings the simulated connectors report from
// it, and the fluid drive's block of the module's own reports in planting
// and side-dressing, read back by the Lintrel driver's decoder.
#include "comm/sim/lnm_sim_liquid.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/drivers/lintrel_messages.h"
#include "comm/record_writer.h"
#include "comm/sim/lnm_sim_periph.h"
#include "sim_population_fixture.h"

namespace sim_population_test {
namespace {

using Comm::LnmSimPumpCalibration;
using Comm::LnmSimPumpPlumbing;
using SimTestDrive = veltrin::config::PlanterConfig_VariableRate_DriveSection;

constexpr uint32_t kLnmTestVrGpsKey = 0x11;
constexpr uint16_t kTkTestRowUnit = 0x82;
constexpr uint32_t kTkTestFlowSensor = 13;

TEST(LnmSimLiquidTest, TheIdealPumpDeliversWhatItsMotorsTurningsAskFor) {
  struct Case {
    const char* what;
    LnmSimPumpCalibration calibration;
    double motor_rps;
    double flow;  // gal/s
  };
  const Case cases[] = {
      // 7.33 turns a second of 1 / (128 x 0.1 x 3) gallon.
      {"one foot a turn at 5 mph", {3.0f, 0.1f, 1000.0f}, 7.33, 7.33 / 38.4},
      {"4 turns a second of 1/128 gallon", {2.0f, 0.5f, 1000.0f}, 4.0, 4.0 / 128.0},
      {"10 gal/acre over 40 ft at 5 mph (2.84 ft a turn)", {3.0f, 0.1f, 1000.0f}, 733.0 / 284.0, 733.0 / 284.0 / 38.4},
      {"standing still", {3.0f, 0.1f, 1000.0f}, 0.0, 0.0},
      {"turning backwards", {3.0f, 0.1f, 1000.0f}, -2.0, 0.0},
      {"a speed that is not a number", {3.0f, 0.1f, 1000.0f}, std::nan(""), 0.0},
      {"no gear ratio", {0.0f, 0.1f, 1000.0f}, 2.5, 0.0},
      {"a negative pump ratio", {3.0f, -0.1f, 1000.0f}, 2.5, 0.0},
      {"a pump ratio that is not a number", {3.0f, std::numeric_limits<float>::quiet_NaN(), 1000.0f}, 2.5, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(Comm::lnm_sim_pump_flow(c.calibration, c.motor_rps), c.flow, 1e-5);
  }
}

TEST(LnmSimLiquidTest, TheFlowMeterReadsHalfTheFlowTimesItsFactorRoundedAndHeldToAByte) {
  struct Case {
    const char* what;
    float flow_cal_factor;
    double flow;  // gal/s
    uint8_t reading;
  };
  const Case cases[] = {
      {"10 gal/acre over 40 ft at 5 mph", 1000.0f, 733.0 / 284.0 / 38.4, 34},  // 33.6
      {"a half and more rounds up", 1000.0f, 0.0671, 34},                      // 33.55
      {"less than a half rounds down", 1000.0f, 0.0669, 33},                   // 33.45
      {"a whole reading", 1600.0f, 4.0 / 128.0, 25},
      {"held to 255", 1000.0f, 1.0, 255},
      {"no flow", 1000.0f, 0.0, 0},
      {"a negative flow", 1000.0f, -0.5, 0},
      {"a flow that is not a number", 1000.0f, std::nan(""), 0},
      {"no factor", 0.0f, 0.5, 0},
      {"a negative factor", -1000.0f, 0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Comm::lnm_sim_flow_reading({3.0f, 0.1f, c.flow_cal_factor}, c.flow), c.reading);
  }
}

TEST(LnmSimLiquidTest, ThePressureRisesWithTheSquareOfEachRowsFlowUpToTheSensorsFullScale) {
  struct Case {
    const char* what;
    LnmSimPumpPlumbing plumbing;
    double flow;  // gal/s
    double psi;
    uint8_t reading;
  };
  const Case cases[] = {
      // 0.1171875 gal/min a row through 0.05 gal/min at 1 psi.
      {"16 rows at 1.875 gal/min", {16, 200.0f}, 0.03125, 5.4931640625, 31},  // 30.52
      {"twice the flow, four times the pressure", {16, 200.0f}, 0.0625, 21.97265625, 47},
      {"held to the full scale", {1, 200.0f}, 1.0, 200.0, 226},
      {"no flow", {16, 200.0f}, 0.0, 0.0, 25},
      {"a flow that is not a number", {16, 200.0f}, std::nan(""), 0.0, 25},
      {"no rows counts as one", {0, 200.0f}, 0.005, 36.0, 61},  // 61.18
      {"no full scale", {16, 0.0f}, 0.0625, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double psi = Comm::lnm_sim_pump_pressure(c.plumbing, c.flow);
    EXPECT_NEAR(psi, c.psi, 1e-6);
    EXPECT_EQ(Comm::lnm_sim_pressure_reading(c.plumbing, psi), c.reading);
  }
}

// A variable-rate message whose drive entry j, configured, holds
// motor_distance, at speed; sidedress sets the demo-flow bit the display
// sends while it side-dresses.
std::vector<uint8_t> vr_message(int entry, uint16_t motor_distance, uint16_t speed, bool sidedress = false) {
  std::vector<uint8_t> data(36, 0);
  RecordWriter(data)
      .u16(6 * static_cast<std::size_t>(entry) + 2, motor_distance)
      .u16(30, speed)
      .u8(34, static_cast<uint8_t>(0x08 << entry))
      .u8(35, sidedress ? 0x80 : 0x00);
  return data;
}

// A 16-row planter with drive sections of those states in the planting
// list, or the side-dressing one.
PlanterConfig pump_planter(std::initializer_list<SimTestDrive::State> states, bool sidedress = false) {
  PlanterConfig config = sim_population_planter(16, SimPopulationPlanter::DRIVE_SYSTEM_GROUND);
  auto& rate = *config.mutable_variable_rate();
  for (const SimTestDrive::State state : states) {
    SimTestDrive& drive = sidedress ? *rate.add_sidedress_drive_section() : *rate.add_planting_drive_section();
    drive.set_state(state);
    drive.set_gear_ratio(2.0f);
    drive.set_pump_liquid_ratio(0.5f);
  }
  config.mutable_sensors()->mutable_liquid()->set_flow_cal_factor(1600.0f);
  return config;
}

TEST(LnmSimLiquidTest, ThePumpFollowsTheFirstFluidDriveOfTheListInUseOnly) {
  constexpr auto kOff = SimTestDrive::VR_DRIVE_STATE_DISABLED;
  constexpr auto kSeed = SimTestDrive::VR_DRIVE_STATE_SEEDING;
  constexpr auto kFluid = SimTestDrive::VR_DRIVE_STATE_FLUID;
  constexpr auto kGranular = SimTestDrive::VR_DRIVE_STATE_GRANULAR;
  struct Case {
    const char* what;
    PlanterConfig config;
    int module;
    int drive;
    bool sidedress;
    std::optional<uint8_t> reading;
  };
  // 4 turns a second of 1/128 gallon: 0.03125 gal/s, read as 25.
  const Case cases[] = {
      {"drive 1 on module 0", pump_planter({kSeed, kFluid}), 0, 1, false, 25},
      {"drive 4 on module 1", pump_planter({kSeed, kSeed, kSeed, kSeed, kFluid}), 1, 1, false, 25},
      {"the first of two fluid drives", pump_planter({kFluid, kFluid}), 0, 0, false, 25},
      {"the second of two fluid drives", pump_planter({kFluid, kFluid}), 0, 1, false, std::nullopt},
      {"another module's drive", pump_planter({kSeed, kFluid}), 1, 1, false, std::nullopt},
      {"a seed drive", pump_planter({kSeed, kFluid}), 0, 0, false, std::nullopt},
      {"a granular meter has no flow meter", pump_planter({kGranular}), 0, 0, false, std::nullopt},
      {"a fluid drive past the first six", pump_planter({kSeed, kSeed, kSeed, kSeed, kSeed, kSeed, kFluid}), 2, 0,
       false, std::nullopt},
      {"side-dressing, the side-dressing list's drive", pump_planter({kOff, kFluid}, true), 0, 1, true, 25},
      {"side-dressing, the planting list's drive", pump_planter({kFluid}), 0, 0, true, std::nullopt},
      {"planting, the side-dressing list's drive", pump_planter({kOff, kFluid}, true), 0, 1, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Comm::LnmSimLiquidPump pump;
    pump.configure(c.config);
    EXPECT_EQ(pump.turned_by(c.module, c.drive, c.sidedress), c.reading.has_value());
    pump.follow_drive(c.module, c.drive, c.sidedress, 4.0);
    EXPECT_EQ(pump.flow_reading(), c.reading);
  }
  Comm::LnmSimLiquidPump pump;
  pump.configure(pump_planter({kFluid}));
  pump.follow_drive(0, 0, false, 4.0);
  pump.follow_drive(0, 0, false, 0.0);
  EXPECT_EQ(pump.flow_reading(), 0) << "the pump stops with its drive";
}

// The reading byte of the row-unit message the connector sends for a row
// whose sensor is of type, recorded as recorded_mv.
std::optional<uint8_t> row_unit_reading(Comm::TessikConnSimPeriph& connector, uint32_t type, uint32_t recorded_mv) {
  veltrin::protobuf::RowUnitData_RowUnitDataDetails row;
  row.set_auxiliary_data_type(type);
  row.set_auxiliary_data_mv(recorded_mv);
  connector.queue_row_unit_data(0, row);
  connector.queue_seed_data(100, {});
  std::optional<uint8_t> reading;
  for (uint64_t now = 100; now < 110; ++now) {
    while (const auto packet = next_of(connector, now)) {
      if ((Comm::incab_id(*packet) & 0xFFFF) == kTkTestRowUnit) reading = data_of(*packet).at(22);
    }
  }
  return reading;
}

TEST(LnmSimLiquidTest, ConnectorsReportTheFlowTheLintrelModuleIsCommandedOnTheirFlowSensors) {
  SimPopulationFixture fixture;
  PlanterConfig config = pump_planter({SimTestDrive::VR_DRIVE_STATE_FLUID});
  config.mutable_lintrel()->add_expected(true);
  fixture.build(config);
  Comm::SimPopulation& population = fixture.population;
  ASSERT_EQ(population.lintrel_count(), 1);
  ASSERT_GE(population.connector_count(), 1);
  Comm::TessikConnSimPeriph& connector = *population.connector(0);
  // 2500 mV is recorded as 127.
  EXPECT_EQ(row_unit_reading(connector, kTkTestFlowSensor, 2500), 127) << "before a command: the recorded reading";

  population.lintrel_module(0)->handle_packet(display_message(kLnmTestVrGpsKey, 5, vr_message(0, 200, 800)));
  EXPECT_FALSE(population.liquid_pump().flow_reading()) << "a message to another module";
  population.lintrel_module(0)->handle_packet(display_message(kLnmTestVrGpsKey, 4, vr_message(0, 200, 800)));
  EXPECT_EQ(row_unit_reading(connector, kTkTestFlowSensor, 2500), 25);

  population.lintrel_module(0)->handle_packet(display_message(kLnmTestVrGpsKey, 4, vr_message(0, 100, 800)));
  EXPECT_EQ(row_unit_reading(connector, kTkTestFlowSensor, 2500), 50) << "twice the rate";
}

// A drive block's figures in a data message, as the Lintrel driver decodes them.
struct DriveFigures {
  bool found = false;
  uint32_t set_x10 = 0;
  uint32_t actual_x10 = 0;
  uint32_t pressure_x10 = 0;
};

DriveFigures figures_of(const veltrin::protobuf::LintrelModuleData_VRStatus& drive) {
  return {drive.device_found(), drive.set_motor_speed_x10(), drive.actual_motor_speed_x10(), drive.oil_pressure_x10()};
}

// Drive 0 to 2's blocks in the module's data messages due at now_us.
std::array<DriveFigures, 3> decoded_drives(Comm::LnmSimPeriph& module, uint64_t now_us) {
  std::array<DriveFigures, 3> drives{};
  while (const auto packet = next_of(module, now_us)) {
    const auto pgn = static_cast<uint32_t>(Comm::incab_pgn(Comm::incab_id(*packet)));
    veltrin::protobuf::LintrelModuleData decoded;
    if (pgn == 0xF004 && build_lintrel_data1(0, now_us, data_of(*packet), decoded)) {
      drives[0] = figures_of(decoded.data1().vr_status(0));
    } else if (pgn == 0xF000 && build_lintrel_data2(0, now_us, data_of(*packet), decoded)) {
      drives[1] = figures_of(decoded.data2().vr_status(0));
      drives[2] = figures_of(decoded.data2().vr_status(1));
    }
  }
  return drives;
}

// A 16-row planter whose planting list pumps liquid with drive
// `planting_fluid` beside a seed drive, and whose side-dressing list has
// the side-dressing layout: the flow meter's input first (10 pulses a turn),
// then the fluid drive.
PlanterConfig liquid_planter(int planting_fluid) {
  PlanterConfig config = sim_population_planter(16, SimPopulationPlanter::DRIVE_SYSTEM_GROUND);
  auto& rate = *config.mutable_variable_rate();
  const auto add = [](auto* sections, SimTestDrive::State state) {
    SimTestDrive& section = *sections->Add();
    section.set_state(state);
    section.set_gear_ratio(2.0f);
    section.set_pump_liquid_ratio(0.5f);
  };
  for (int d = 0; d < 2; ++d) {
    add(rate.mutable_planting_drive_section(),
        d == planting_fluid ? SimTestDrive::VR_DRIVE_STATE_FLUID : SimTestDrive::VR_DRIVE_STATE_SEEDING);
  }
  add(rate.mutable_sidedress_drive_section(), SimTestDrive::VR_DRIVE_STATE_DISABLED);
  add(rate.mutable_sidedress_drive_section(), SimTestDrive::VR_DRIVE_STATE_FLUID);
  config.mutable_sensors()->mutable_liquid()->set_flow_cal_factor(1600.0f);
  config.mutable_sensors()->mutable_liquid()->set_pressure_max_psi(200.0f);
  config.mutable_lintrel()->add_expected(true);
  return config;
}

// Module 0 reset by the display at 0 and given configuration block 1 (the
// first drive's 10 pulses a turn): it reports from its own state from
// 100 ms on.
Comm::LnmSimPeriph& own_reporting_module(SimPopulationFixture& fixture, const PlanterConfig& config) {
  fixture.build(config);
  Comm::LnmSimPeriph& module = *fixture.population.lintrel_module(0);
  module.handle_packet(display_message(0x00, 4));
  next_of(module, 0);
  std::vector<uint8_t> block(33, 0);
  RecordWriter(block).u16(0, 10).u8(32, 1);
  module.handle_packet(display_message(0x12, 4, block));
  return module;
}

TEST(LnmSimLiquidTest, TheFluidDriveTurnsAsCommandedAndItsFiguresReadAsTheDisplaysModeReadsThem) {
  struct Case {
    const char* what;
    bool sidedress;
    int fluid;                // the fluid drive
    uint16_t motor_distance;  // 0.01 ft a turn, at 8 ft/s
    uint32_t rpm_x10;
    double flow;  // gal/s
    double psi;   // 16 rows at that flow
  };
  const Case cases[] = {
      {"planting, the 50 Hz block's drive", false, 0, 200, 2400, 0.03125, 5.4931640625},
      {"planting, twice the speed", false, 0, 100, 4800, 0.0625, 21.97265625},
      {"planting, a control block's drive", false, 1, 200, 2400, 0.03125, 5.4931640625},
      {"side-dressing", true, 1, 200, 2400, 0.03125, 5.4931640625},
      {"side-dressing, twice the speed", true, 1, 100, 4800, 0.0625, 21.97265625},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimPopulationFixture fixture;
    Comm::LnmSimPeriph& module = own_reporting_module(fixture, liquid_planter(c.fluid));
    // Both drives of the list at the same speed; side-dressing, the first
    // drive section is disabled.
    std::vector<uint8_t> command = vr_message(c.fluid, c.motor_distance, 800, c.sidedress);
    RecordWriter(command)
        .u16(6 * static_cast<std::size_t>(1 - c.fluid) + 2, c.sidedress ? 0 : c.motor_distance)
        .u8(34, c.sidedress ? 0x10 : 0x18);
    module.handle_packet(display_message(kLnmTestVrGpsKey, 4, command));
    const auto drives = decoded_drives(module, 100'000);
    const DriveFigures& fluid = drives[static_cast<std::size_t>(c.fluid)];
    EXPECT_TRUE(fluid.found);
    EXPECT_EQ(fluid.set_x10, c.rpm_x10);
    EXPECT_EQ(fluid.actual_x10, c.rpm_x10) << "the actual speed is the set one";
    EXPECT_NEAR(fluid.pressure_x10 / 10.0, c.psi, 0.05) << "the oil pressure word, psi x 10";
    const DriveFigures& other = drives[static_cast<std::size_t>(1 - c.fluid)];
    if (c.sidedress) {
      // The display's side-dressing reading of the pump section: flow = rpm
      // x 10 pulses / 60 x 2 / 1600, pressure = tenths of 3500 at 200 psi.
      EXPECT_FALSE(other.found);
      EXPECT_NEAR(other.actual_x10 / 10.0 * 10.0 / 60.0 * 2.0 / 1600.0, c.flow, 0.002 * c.flow);
      EXPECT_NEAR(other.pressure_x10 / 10.0 * 200.0 / 3500.0, c.psi, 0.03);
    } else {
      EXPECT_EQ(other.actual_x10, c.rpm_x10);
      EXPECT_EQ(other.pressure_x10, 0u) << "a seed drive has no line pressure";
    }
    EXPECT_EQ(fixture.population.liquid_pump().flow_reading(), Comm::lnm_sim_flow_reading({2.0f, 0.5f, 1600.0f}, c.flow))
        << "the row flow meters read the same flow";
  }
}

TEST(LnmSimLiquidTest, AReplayedRecordingReportsItsOwnDriveFigures) {
  SimPopulationFixture fixture;
  Comm::LnmSimPeriph& module = own_reporting_module(fixture, liquid_planter(0));
  module.handle_packet(display_message(kLnmTestVrGpsKey, 4, vr_message(0, 200, 800)));
  veltrin::protobuf::LintrelModuleData_LNMDataPart1 part;
  auto& recorded = *part.add_vr_status();
  recorded.set_device_found(true);
  recorded.set_actual_motor_speed_x10(1234);
  recorded.set_oil_pressure_x10(99);
  module.queue_data_part1(1000, part);
  const DriveFigures drive = decoded_drives(module, 1000)[0];
  EXPECT_EQ(drive.actual_x10, 1234u);
  EXPECT_EQ(drive.pressure_x10, 99u);
  EXPECT_EQ(fixture.population.liquid_pump().flow_reading(), 25) << "the flow sensors still read the pump";
}

TEST(LnmSimLiquidTest, ConnectorsReportThePumpsPressureOnTheirPressureSensors) {
  SimPopulationFixture fixture;
  fixture.build(liquid_planter(0));
  Comm::SimPopulation& population = fixture.population;
  ASSERT_GE(population.connector_count(), 1);
  Comm::TessikConnSimPeriph& connector = *population.connector(0);
  EXPECT_EQ(row_unit_reading(connector, 12, 2500), 127) << "before a command: the recorded reading";
  population.lintrel_module(0)->handle_packet(display_message(kLnmTestVrGpsKey, 4, vr_message(0, 200, 800)));
  EXPECT_EQ(row_unit_reading(connector, 12, 2500), 31);
  population.lintrel_module(0)->handle_packet(display_message(kLnmTestVrGpsKey, 4, vr_message(0, 100, 800)));
  EXPECT_EQ(row_unit_reading(connector, 12, 2500), 47) << "twice the flow";
  EXPECT_EQ(row_unit_reading(connector, 7, 2500), 127) << "other sensors keep their recorded readings";
}

}  // namespace
}  // namespace sim_population_test
