/*
 * Turns module packets into the small reading structs that the liquid rate control works with. The
 * module and variable-rate readings both start from liquid_drive_index, whose result picks the
 * module, the channel inside it or the report's drive entry. The row readings need no drive and
 * pass each sensor slot through take_liquid_sensor. Nothing is kept between calls, so a result
 * depends on the packet and configuration handed in.
 */
#include "dataproc/monitors/liquid/liquid_readings.h"

#include "PlanterConfig.pb.h"
#include "comm/drivers/lnm_blocks.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/dc_vr_report_packet.h"

namespace {

using LiquidReadingDrive = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using LiquidReadingRate = veltrin::config::PlanterConfig_VariableRate;

constexpr int kLiquidSearchedSections = 6;
constexpr int kLiquidSensorTypeMask = 0x3F;
constexpr int kLiquidFlowSensor = 13;
constexpr int kLiquidPressureSensor = 12;
constexpr int kLiquidPressureZero = 25;
constexpr float kLiquidPressureSpan = 201.0f;

constexpr int kLiquidChannels = 3;
constexpr int kLiquidActiveTenths = 30;
constexpr float kLiquidPumpPressureSpan = 3500.0f;

// Low byte first: 0x2C then 0x01 gives 300. The bytes are unsigned, so the result is 0 to 65535,
// and the block must reach at least one byte past offset.
int liquid_word(const uint8_t* block, std::size_t offset) { return block[offset] | (block[offset + 1] << 8); }

// One sensor reading into the flow and pressure figures.
void take_liquid_sensor(int type, int value, const veltrin::config::PlanterConfig_PlanterSensors_Liquid& liquid,
                        LiquidFlowReading& reading) {
  if (type == kLiquidFlowSensor) {
    reading.flow_present = true;
    // A factor of zero or less would spoil the division, so flow then keeps its earlier value
    // although flow_present is set. With a factor of 3, a value of 150 gives 100.
    if (liquid.flow_cal_factor() > 0.0f) reading.flow = static_cast<float>(value) * 2.0f / liquid.flow_cal_factor();
  } else if (type == kLiquidPressureSensor) {
    reading.pressure_present = true;
    // Linear scale without clamping: 25 gives 0, 226 gives the full pressure_max_psi, and a value
    // under 25 comes out negative.
    reading.pressure =
        static_cast<float>(value - kLiquidPressureZero) * liquid.pressure_max_psi() / kLiquidPressureSpan;
  }
}

}  // namespace

namespace {

// Both lookups below go through this choice, so an index is valid just for the list of the same
// configuration and mode.
const auto& liquid_searched_sections(const veltrin::config::PlanterConfig& config) {
  const LiquidReadingRate& vr = config.variable_rate();
  return vr.config_mode() == LiquidReadingRate::VR_CONFIG_SIDEDRESS ? vr.sidedress_drive_section()
                                                                    : vr.planting_drive_section();
}

}  // namespace

const LiquidReadingDrive* liquid_drive_section(const veltrin::config::PlanterConfig& config) {
  const int index = liquid_drive_index(config);
  // The pointer leads into config itself and must not be used after config changes or goes away.
  return index < 0 ? nullptr : &liquid_searched_sections(config).Get(index);
}

int liquid_drive_index(const veltrin::config::PlanterConfig& config) {
  const auto& sections = liquid_searched_sections(config);
  for (int i = 0; i < sections.size() && i < kLiquidSearchedSections; ++i) {
    const LiquidReadingDrive& section = sections.Get(i);
    const bool liquid = section.state() == LiquidReadingDrive::VR_DRIVE_STATE_FLUID ||
                        section.state() == LiquidReadingDrive::VR_DRIVE_STATE_GRANULAR;
    // A liquid section without a tank does not end the search. The index returned is the place in
    // the whole list, so callers may use tank 0 of it.
    if (liquid && section.tank_size() > 0) return i;
  }
  return -1;
}

LiquidModuleReading liquid_module_reading(const ThreadComm::DcSvDataPacket& packet,
                                          const veltrin::config::PlanterConfig& config) {
  LiquidModuleReading reading;
  const int drive = liquid_drive_index(config);
  reading.drive_configured = drive >= 0;
  // Each module serves three consecutive drives: drive 4 belongs to module 1 (4 / 3) as channel 1
  // (4 % 3). Packets from other modules leave the drive fields alone.
  if (drive >= 0 && packet.module_index == drive / kLiquidChannels) {
    const int channel = drive % kLiquidChannels;
    // Channel 0 sits in the 50 Hz part of the packet and channels 1 and 2 in the control part, but
    // the same field offsets apply to all three.
    const uint8_t* block = channel == 0   ? packet.hz50 + Comm::lnm_hz50::kDrive
                           : channel == 1 ? packet.control + Comm::lnm_control::kDrive1
                                          : packet.control + Comm::lnm_control::kDrive2;
    reading.drive_report = true;
    reading.flag_bit0 = (block[Comm::lnm_drive::kFlags] & 0x01) != 0;
    reading.flag_bit4 = (block[Comm::lnm_drive::kFlags] & 0x10) != 0;
    // The integer division drops the last digit, so a raw speed of 299 gives 29 and is inactive,
    // while 300 gives 30 and is active.
    reading.section_active = liquid_word(block, Comm::lnm_drive::kActualMotorSpeed) / 10 >= kLiquidActiveTenths;
  }
  // Independent of the drive search above: one module 0 packet can fill both the drive and the
  // pump fields.
  if (packet.module_index == 0 && (packet.flags & ThreadComm::kSvData50HzFresh) != 0) {
    const auto& liquid = config.sensors().liquid();
    const auto& sections = liquid_searched_sections(config);
    const uint8_t* pump = packet.hz50 + Comm::lnm_hz50::kDrive;
    reading.pump_report = true;
    if (liquid.flow_cal_factor() > 0.0f && sections.size() > 0) {
      // Speed in tenths per minute becomes pulses per second, then flow. Raw 600 with 360 pulses
      // per revolution and a factor of 12 gives 60 * 360 / 60 * 2 / 12 = 60.
      reading.pump_flow = static_cast<float>(liquid_word(pump, Comm::lnm_drive::kActualMotorSpeed)) / 10.0f *
                          static_cast<float>(sections.Get(0).encoder_pulses_per_rev()) / 60.0f * 2.0f /
                          liquid.flow_cal_factor();
    }
    // Raw 35000 is 3500 after the division and gives the full pressure_max_psi; 17500 gives half.
    reading.pump_pressure = static_cast<float>(liquid_word(pump, Comm::lnm_drive::kOilPressure)) / 10.0f *
                            liquid.pressure_max_psi() / kLiquidPumpPressureSpan;
  }
  return reading;
}

LiquidFlowReading liquid_row_unit_reading(const ThreadComm::DcRowUnitPacket& packet,
                                          const veltrin::config::PlanterConfig& config) {
  const auto& liquid = config.sensors().liquid();
  LiquidFlowReading reading;
  for (int r = 0; r < ThreadComm::kRowUnitRows; ++r) {
    const ThreadComm::DcRowUnitEntryA& entry = packet.entries[r];
    // The type is in the low six bits, so higher flag bits must be masked off first: 0x4D becomes
    // 13, a flow sensor.
    take_liquid_sensor(entry.flags & kLiquidSensorTypeMask, entry.sensor_value, liquid, reading);
    const ThreadComm::DcRowUnitEntryB& details = packet.details[r];
    // These slots come after the row's own entry and overwrite it when the type matches. The
    // average is in sixteenths, and adding 8 rounds it: 40 gives 3, 39 gives 2.
    for (int s = 0; s < ThreadComm::kRowUnitSensors; ++s)
      take_liquid_sensor(details.sensor_type[s], (details.sensor_average[s] + 8) / 16, liquid, reading);
  }
  return reading;
}

LiquidVrReading liquid_vr_reading(const ThreadComm::DcVrReportPacket& packet,
                                  const veltrin::config::PlanterConfig& config) {
  LiquidVrReading reading;
  reading.vr_mode = packet.liquid_vmode;
  reading.second_vr_mode = packet.liquid_amode;
  reading.no_flow = (packet.flags & ThreadComm::kVrReportSpeedLimited) != 0;
  const int drive = liquid_drive_index(config);
  reading.has_drive = drive >= 0;
  // The search limit keeps the index at 5 or below. Without a drive the rates are not filled,
  // which has_drive tells the caller.
  if (drive >= 0) {
    const ThreadComm::VrReportTank& tank = packet.drives[static_cast<std::size_t>(drive)].tanks[0];
    reading.target_rate = tank.rate;
    reading.second_rate = tank.next_rate;
    reading.drive_value = tank.command;
  }
  return reading;
}
