// The simulated Lintrel module's ideal liquid pump: its flow, pressure,
// flow meter and pressure sensor arithmetic, the drive whose commands it
// takes, the flow and pressure sensor readings the simulated connectors
// report from it, and the pump speed and pressure the module reports on the
// fluid drive, read back by the Lintrel driver's decoder.
#include "comm/sim/lnm_sim_liquid.h"

#include <gtest/gtest.h>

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

TEST(LnmSimLiquidTest, TheIdealPumpDeliversWhatItsMotorDistanceAndSpeedAskFor) {
  struct Case {
    const char* what;
    LnmSimPumpCalibration calibration;
    uint16_t motor_distance;  // 0.01 ft a turn
    uint16_t speed;           // 0.01 ft/s
    double flow;              // gal/s
  };
  const Case cases[] = {
      // 7.33 turns a second of 1 / (128 x 0.1 x 3) gallon.
      {"one foot a turn at 5 mph", {3.0f, 0.1f, 1000.0f}, 100, 733, 7.33 / 38.4},
      {"4 turns a second of 1/128 gallon", {2.0f, 0.5f, 1000.0f}, 200, 800, 4.0 / 128.0},
      {"10 gal/acre over 40 ft at 5 mph (2.84 ft a turn)", {3.0f, 0.1f, 1000.0f}, 284, 733, 733.0 / 284.0 / 38.4},
      {"standing still", {3.0f, 0.1f, 1000.0f}, 284, 0, 0.0},
      {"no motor distance", {3.0f, 0.1f, 1000.0f}, 0, 733, 0.0},
      {"no gear ratio", {0.0f, 0.1f, 1000.0f}, 284, 733, 0.0},
      {"a negative pump ratio", {3.0f, -0.1f, 1000.0f}, 284, 733, 0.0},
      {"a pump ratio that is not a number", {3.0f, std::numeric_limits<float>::quiet_NaN(), 1000.0f}, 284, 733, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(Comm::lnm_sim_pump_flow(c.calibration, c.motor_distance, c.speed), c.flow, 1e-5);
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

// A variable-rate message whose drive entry j holds motor_distance, at speed.
std::vector<uint8_t> vr_message(int entry, uint16_t motor_distance, uint16_t speed, std::size_t bytes = 36) {
  std::vector<uint8_t> data(36, 0);
  RecordWriter(data).u16(6 * static_cast<std::size_t>(entry) + 2, motor_distance).u16(30, speed);
  data.resize(bytes);
  return data;
}

PlanterConfig pump_planter(std::initializer_list<SimTestDrive::State> states) {
  PlanterConfig config = sim_population_planter(16, SimPopulationPlanter::DRIVE_SYSTEM_GROUND);
  for (const SimTestDrive::State state : states) {
    SimTestDrive& drive = *config.mutable_variable_rate()->add_planting_drive_section();
    drive.set_state(state);
    drive.set_gear_ratio(2.0f);
    drive.set_pump_liquid_ratio(0.5f);
  }
  config.mutable_sensors()->mutable_liquid()->set_flow_cal_factor(1600.0f);
  return config;
}

TEST(LnmSimLiquidTest, ThePumpTakesTheCommandsOfTheFirstFluidDriveOnly) {
  constexpr auto kSeed = SimTestDrive::VR_DRIVE_STATE_SEEDING;
  constexpr auto kFluid = SimTestDrive::VR_DRIVE_STATE_FLUID;
  constexpr auto kGranular = SimTestDrive::VR_DRIVE_STATE_GRANULAR;
  struct Case {
    const char* what;
    PlanterConfig config;
    int module;
    std::vector<uint8_t> message;
    std::optional<uint8_t> reading;
  };
  const Case cases[] = {
      {"drive 1 on module 0", pump_planter({kSeed, kFluid}), 0, vr_message(1, 200, 800), 25},
      {"drive 4 on module 1", pump_planter({kSeed, kSeed, kSeed, kSeed, kFluid}), 1, vr_message(1, 200, 800), 25},
      {"the first of two fluid drives", pump_planter({kFluid, kFluid}), 0, vr_message(0, 400, 800), 13},  // 12.5
      {"another module's message", pump_planter({kSeed, kFluid}), 1, vr_message(1, 200, 800), std::nullopt},
      {"a short message", pump_planter({kSeed, kFluid}), 0, vr_message(1, 200, 800, 35), std::nullopt},
      {"a granular meter has no flow meter", pump_planter({kGranular}), 0, vr_message(0, 200, 800), std::nullopt},
      {"a fluid drive past the first six", pump_planter({kSeed, kSeed, kSeed, kSeed, kSeed, kSeed, kFluid}), 2,
       vr_message(0, 200, 800), std::nullopt},
      {"the pump stops", pump_planter({kFluid}), 0, vr_message(0, 0, 800), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Comm::LnmSimLiquidPump pump;
    pump.configure(c.config);
    pump.take_vr_command(c.module, c.message);
    EXPECT_EQ(pump.flow_reading(), c.reading);
  }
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

// A side-dressing planter of 16 rows whose liquid drive is drive `drive` of
// its side-dressing list; the first drive has 100 encoder pulses a turn.
PlanterConfig sidedress_planter(int drive) {
  PlanterConfig config = sim_population_planter(16, SimPopulationPlanter::DRIVE_SYSTEM_GROUND);
  auto& rate = *config.mutable_variable_rate();
  rate.set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  for (int d = 0; d <= drive; ++d) {
    SimTestDrive& section = *rate.add_sidedress_drive_section();
    section.set_state(d == drive ? SimTestDrive::VR_DRIVE_STATE_FLUID : SimTestDrive::VR_DRIVE_STATE_SEEDING);
    section.set_gear_ratio(2.0f);
    section.set_pump_liquid_ratio(0.5f);
    section.set_encoder_pulses_per_rev(100);
  }
  config.mutable_sensors()->mutable_liquid()->set_flow_cal_factor(1600.0f);
  config.mutable_sensors()->mutable_liquid()->set_pressure_max_psi(200.0f);
  config.mutable_lintrel()->add_expected(true);
  return config;
}

// The recorded 50 Hz data of module 0 with its first drive's figures.
veltrin::protobuf::LintrelModuleData_LNMDataPart1 recorded_pump(uint32_t speed_x10, uint32_t pressure_x10) {
  veltrin::protobuf::LintrelModuleData_LNMDataPart1 part;
  auto& drive = *part.add_vr_status();
  drive.set_device_present(true);
  drive.set_actual_motor_speed_x10(speed_x10);
  drive.set_oil_pressure_x10(pressure_x10);
  return part;
}

struct PumpFigures {
  uint32_t speed_x10 = 0;
  uint32_t pressure_x10 = 0;
};

// The fluid drive's speed and pressure in the next data message that holds
// it, as the Lintrel driver decodes them.
PumpFigures decoded_pump(Comm::LnmSimPeriph& module, uint64_t now_us, bool control_message) {
  const uint32_t pgn = control_message ? 0xF000 : 0xF004;
  while (const auto packet = next_of(module, now_us)) {
    if (static_cast<uint32_t>(Comm::incab_pgn(Comm::incab_id(*packet))) != pgn) continue;
    veltrin::protobuf::LintrelModuleData decoded;
    if (control_message) {
      EXPECT_TRUE(build_lintrel_data2(0, now_us, data_of(*packet), decoded));
      const auto& drive = decoded.data2().vr_status(0);
      return {drive.actual_motor_speed_x10(), drive.oil_pressure_x10()};
    }
    EXPECT_TRUE(build_lintrel_data1(0, now_us, data_of(*packet), decoded));
    const auto& drive = decoded.data1().vr_status(0);
    return {drive.actual_motor_speed_x10(), drive.oil_pressure_x10()};
  }
  ADD_FAILURE() << "no data message";
  return {};
}

TEST(LnmSimLiquidTest, TheModuleReportsTheSimulatedPumpsSpeedAndPressureInPlaceOfTheRecordedOnes) {
  SimPopulationFixture fixture;
  fixture.build(sidedress_planter(0));
  Comm::SimPopulation& population = fixture.population;
  ASSERT_EQ(population.lintrel_count(), 1);
  Comm::LnmSimPeriph& module = *population.lintrel_module(0);
  uint64_t now = 1000;
  module.queue_data_part1(now, recorded_pump(1234, 99));
  PumpFigures figures = decoded_pump(module, now, false);
  EXPECT_EQ(figures.speed_x10, 1234u) << "before a command: the recording";
  EXPECT_EQ(figures.pressure_x10, 99u);

  struct Case {
    uint16_t motor_distance;  // 0.01 ft a turn, at 8 ft/s
    double flow;              // gal/s the pump delivers
    double psi;               // through the 16 rows
  };
  const Case cases[] = {{200, 0.03125, 5.4931640625}, {100, 0.0625, 21.97265625}, {0, 0.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motor_distance);
    module.handle_packet(display_message(kLnmTestVrGpsKey, 4, vr_message(0, c.motor_distance, 800)));
    module.queue_data_part1(++now, recorded_pump(1234, 99));
    figures = decoded_pump(module, now, false);
    // The display's reading: rpm x 100 pulses / 60 x 2 / 1600 gal/s, and
    // tenths of 3500 at 200 psi.
    EXPECT_NEAR(figures.speed_x10 / 10.0 * 100.0 / 60.0 * 2.0 / 1600.0, c.flow, 1e-4);
    EXPECT_NEAR(figures.pressure_x10 / 10.0 * 200.0 / 3500.0, c.psi, 0.01);
  }
}

TEST(LnmSimLiquidTest, TheFiguresGoOnTheFluidDrivesOwnBlockOnly) {
  SimPopulationFixture fixture;
  fixture.build(sidedress_planter(1));
  Comm::LnmSimPeriph& module = *fixture.population.lintrel_module(0);
  module.handle_packet(display_message(kLnmTestVrGpsKey, 4, vr_message(1, 200, 800)));
  module.queue_data_part1(1000, recorded_pump(1234, 99));
  const PumpFigures first = decoded_pump(module, 1000, false);
  EXPECT_EQ(first.speed_x10, 1234u) << "the seed drive keeps its recorded figures";
  EXPECT_EQ(first.pressure_x10, 99u);

  veltrin::protobuf::LintrelModuleData_LNMDataPart2 part;
  part.add_vr_status()->set_actual_motor_speed_x10(555);
  module.queue_data_part2(1001, part);
  const PumpFigures second = decoded_pump(module, 1001, true);
  EXPECT_EQ(second.speed_x10, 150u) << "15 rpm: 0.03125 gal/s";
  EXPECT_EQ(second.pressure_x10, 961u);
}

TEST(LnmSimLiquidTest, ConnectorsReportThePumpsPressureOnTheirPressureSensors) {
  SimPopulationFixture fixture;
  fixture.build(sidedress_planter(0));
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
