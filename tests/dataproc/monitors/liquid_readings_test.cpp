// What the liquid rate controllers take from the row modules' sensors and
// from the variable-rate report.
#include "dataproc/monitors/liquid/liquid_readings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/drivers/lnm_blocks.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/dc_vr_report_packet.h"

namespace liquid_readings_test {
namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// With a factor of 100, 50 pulses a second are a flow of 1. The maximum of 201 psi makes one step
// of a pressure sensor worth one psi in the cases below.
PlanterConfig readings_config() {
  PlanterConfig config;
  config.mutable_sensors()->mutable_liquid()->set_flow_cal_factor(100.0f);
  config.mutable_sensors()->mutable_liquid()->set_pressure_max_psi(201.0f);
  return config;
}

TEST(LiquidReadingsTest, FlowAndPressureComeFromTheirSensorTypes) {
  struct Case {
    const char* what;
    int row;
    int sensor;  // -1: the status reading
    uint16_t type;
    uint16_t raw;
    float flow_cal;
    LiquidFlowReading wanted;
  };
  // Sensor values are (raw + 8) / 16; the status reading's value is raw.
  const Case cases[] = {
      {"flow on a sensor", 3, 1, 13, 50 * 16 - 8, 100.0f, {true, 1.0f, false, 0.0f}},
      {"flow without a factor", 3, 1, 13, 50 * 16, 0.0f, {true, 0.0f, false, 0.0f}},
      {"pressure on a sensor", 53, 2, 12, 75 * 16 + 7, 100.0f, {false, 0.0f, true, 50.0f}},
      {"pressure as the status reading", 0, -1, 0x40 | 12, 125, 100.0f, {false, 0.0f, true, 100.0f}},
      {"another type", 5, 0, 11, 400, 100.0f, {false, 0.0f, false, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterConfig config = readings_config();
    config.mutable_sensors()->mutable_liquid()->set_flow_cal_factor(c.flow_cal);
    // The packet starts zeroed and one entry is filled, so whatever the reading holds comes from
    // that entry.
    ThreadComm::DcRowUnitPacket packet{};
    if (c.sensor < 0) {
      // The status reading keeps its type in the flags byte beside other bits. The case sets 0x40
      // together with type 12, and the type must still be recognised.
      packet.entries[c.row].flags = static_cast<uint8_t>(c.type);
      packet.entries[c.row].sensor_value = static_cast<uint8_t>(c.raw);
    } else {
      packet.details[c.row].sensor_type[c.sensor] = c.type;
      packet.details[c.row].sensor_average[c.sensor] = c.raw;
    }
    const LiquidFlowReading reading = liquid_row_unit_reading(packet, config);
    EXPECT_EQ(reading.flow_present, c.wanted.flow_present);
    EXPECT_FLOAT_EQ(reading.flow, c.wanted.flow);
    EXPECT_EQ(reading.pressure_present, c.wanted.pressure_present);
    EXPECT_FLOAT_EQ(reading.pressure, c.wanted.pressure);
  }
}

TEST(LiquidReadingsTest, TheReportGivesTheLiquidDrivesRatesAmongTheFirstSixSections) {
  struct Case {
    const char* what;
    std::vector<DriveSection::State> states;
    bool sidedress;
    int drive;  // -1 none
  };
  // The drive is the first section whose state is fluid or granular, so a disabled section ahead
  // of it is skipped but still counts in the index. The last case fills six sections as disabled
  // and has its fluid one added as the seventh, which is too late to be found.
  const Case cases[] = {
      {"the first fluid one", {DriveSection::VR_DRIVE_STATE_DISABLED, DriveSection::VR_DRIVE_STATE_FLUID}, false, 1},
      {"granular counts", {DriveSection::VR_DRIVE_STATE_GRANULAR}, false, 0},
      {"the side-dressing list", {DriveSection::VR_DRIVE_STATE_FLUID}, true, 0},
      {"past the sixth", std::vector<DriveSection::State>(6, DriveSection::VR_DRIVE_STATE_DISABLED), false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterConfig config;
    auto* vr = config.mutable_variable_rate();
    if (c.sidedress) vr->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
    std::vector<DriveSection::State> states = c.states;
    if (c.drive < 0) states.push_back(DriveSection::VR_DRIVE_STATE_FLUID);  // a seventh
    for (DriveSection::State state : states) {
      // Sections go into one list alone, the one the configuration mode selects. A search of the
      // other list would find nothing.
      DriveSection* section = c.sidedress ? vr->add_sidedress_drive_section() : vr->add_planting_drive_section();
      section->set_state(state);
      section->add_tank();
    }
    auto packet = std::make_unique<ThreadComm::DcVrReportPacket>();
    packet->liquid_vmode = 3;
    packet->liquid_amode = 2;
    // The reading's no_flow comes from this flag of the report.
    packet->flags = ThreadComm::kVrReportSpeedLimited;
    for (std::size_t d = 0; d < 7; ++d) {
      // Each drive gets figures that carry its own index, so a rate of 11 can only come from drive
      // 1. Reading a neighbouring drive would show at once.
      packet->drives[d].tanks[0].rate = 10.0 + static_cast<double>(d);
      packet->drives[d].tanks[0].next_rate = 20.0 + static_cast<double>(d);
      packet->drives[d].tanks[0].command = static_cast<uint16_t>(100 + d);
    }
    EXPECT_EQ(liquid_drive_index(config), c.drive);
    const LiquidVrReading reading = liquid_vr_reading(*packet, config);
    EXPECT_EQ(reading.vr_mode, 3);
    EXPECT_EQ(reading.second_vr_mode, 2);
    EXPECT_TRUE(reading.no_flow);
    EXPECT_EQ(reading.has_drive, c.drive >= 0);
    // Without a drive the rates are not checked; has_drive tells the caller whether they mean
    // anything.
    if (c.drive >= 0) {
      EXPECT_EQ(reading.target_rate, 10.0 + c.drive);
      EXPECT_EQ(reading.second_rate, 20.0 + c.drive);
      EXPECT_EQ(reading.drive_value, 100 + c.drive);
    }
  }
}

// Writes the low byte first, as the module blocks hold their words: 300 is 0x012C and is stored as
// 0x2C, 0x01.
void put_word(uint8_t* block, std::size_t offset, uint16_t value) {
  block[offset] = static_cast<uint8_t>(value & 0xFF);
  block[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// The drive is section 4: module 1, channel 1 (the control block's first
// drive); module 0's fresh 50 Hz block carries the pump.
TEST(LiquidReadingsTest, AModuleReportGivesTheDrivesFlagsAndModuleZeroThePump) {
  struct Case {
    const char* what;
    int32_t module;
    uint8_t flags;
    uint16_t drive_speed_tenths;
    bool drive_report;
    bool section_active;
    bool pump_report;
  };
  // Speeds of 300 and 299 lie on either side of the limit for an active section, and the limit
  // itself counts as active. The two module 0 cases differ in their fresh flag: the pump figures
  // are taken with the 50 Hz flag and ignored with the control flag.
  const Case cases[] = {
      {"the drive's module at 3.0", 1, 0, 300, true, true, false},
      {"the drive's module at 2.9", 1, 0, 299, true, false, false},
      {"module 0 with fresh pump figures", 0, ThreadComm::kSvData50HzFresh, 300, false, false, true},
      {"module 0 without", 0, ThreadComm::kSvDataControlFresh, 300, false, false, false},
  };
  PlanterConfig config = readings_config();
  config.mutable_sensors()->mutable_liquid()->set_pressure_max_psi(200.0f);
  auto* vr = config.mutable_variable_rate();
  for (int i = 0; i < 5; ++i) {
    DriveSection* section = vr->add_planting_drive_section();
    section->set_encoder_pulses_per_rev(100);
    // The four sections before it have no state set, so the search ends at index 4, the drive on
    // module 1.
    if (i == 4) {
      section->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
      section->add_tank();
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ThreadComm::DcSvDataPacket packet{};
    packet.module_index = c.module;
    packet.flags = c.flags;
    uint8_t* drive = packet.control + Comm::lnm_control::kDrive1;
    // Bits 0 and 4 are set, the two that the reading returns as flag_bit0 and flag_bit4.
    drive[Comm::lnm_drive::kFlags] = 0x11;
    put_word(drive, Comm::lnm_drive::kActualMotorSpeed, c.drive_speed_tenths);
    uint8_t* pump = packet.hz50 + Comm::lnm_hz50::kDrive;
    // The drive and pump bytes are filled in all four cases, module 0 included. What is reported
    // therefore depends on the module index and the flags, not on whether the bytes hold
    // something.
    put_word(pump, Comm::lnm_drive::kActualMotorSpeed, 600);
    put_word(pump, Comm::lnm_drive::kOilPressure, 1750);
    const LiquidModuleReading reading = liquid_module_reading(packet, config);
    // This follows from the configuration alone, so it is true even for a packet from the module
    // that does not carry the drive.
    EXPECT_TRUE(reading.drive_configured);
    EXPECT_EQ(reading.drive_report, c.drive_report);
    EXPECT_EQ(reading.flag_bit0 && reading.flag_bit4, c.drive_report);
    EXPECT_EQ(reading.section_active, c.section_active);
    EXPECT_EQ(reading.pump_report, c.pump_report);
    // 60.0 turns × 100 pulses / 60 × 2 / 100; 175.0 × 200 / 3500.
    EXPECT_FLOAT_EQ(reading.pump_flow, c.pump_report ? 2.0f : 0.0f);
    EXPECT_FLOAT_EQ(reading.pump_pressure, c.pump_report ? 10.0f : 0.0f);
  }
}

}  // namespace
}  // namespace liquid_readings_test
