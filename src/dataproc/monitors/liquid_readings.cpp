/*
 * Reduces row-unit and variable-rate packets to flow, pressure, mode and rate figures for liquid
 * product. Row sensors are sorted by their type code, while the variable-rate figures depend on
 * the drive section found in the configuration. The functions share no stored state and can be
 * called in any order.
 */
#include "dataproc/monitors/liquid_readings.h"

#include "PlanterConfig.pb.h"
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

// One sensor reading into the flow and pressure figures.
void take_liquid_sensor(int type, int value, const veltrin::config::PlanterConfig_PlanterSensors_Liquid& liquid,
                        LiquidFlowReading& reading) {
  // Other sensor types fall through and leave the reading as it was, so one reading can be passed
  // over many slots.
  if (type == kLiquidFlowSensor) {
    reading.flow_present = true;
    // The presence flag is set even when no usable calibration factor exists; the flow figure is
    // then left alone. A value of 90 with a factor of 4 gives 45.
    if (liquid.flow_cal_factor() > 0.0f) reading.flow = static_cast<float>(value) * 2.0f / liquid.flow_cal_factor();
  } else if (type == kLiquidPressureSensor) {
    reading.pressure_present = true;
    // The zero offset comes off before scaling, so with a 100 psi maximum a value of 226 gives 100
    // and 25 gives 0.
    reading.pressure =
        static_cast<float>(value - kLiquidPressureZero) * liquid.pressure_max_psi() / kLiquidPressureSpan;
  }
}

}  // namespace

namespace {

// Returns a reference to the list inside config, which must outlive its use.
const auto& liquid_searched_sections(const veltrin::config::PlanterConfig& config) {
  const LiquidReadingRate& vr = config.variable_rate();
  return vr.config_mode() == LiquidReadingRate::VR_CONFIG_SIDEDRESS ? vr.sidedress_drive_section()
                                                                    : vr.planting_drive_section();
}

}  // namespace

const LiquidReadingDrive* liquid_drive_section(const veltrin::config::PlanterConfig& config) {
  const int index = liquid_drive_index(config);
  return index < 0 ? nullptr : &liquid_searched_sections(config).Get(index);
}

int liquid_drive_index(const veltrin::config::PlanterConfig& config) {
  const auto& sections = liquid_searched_sections(config);
  // Both bounds matter: the list may be shorter than six, and sections past the sixth are not
  // considered.
  for (int i = 0; i < sections.size() && i < kLiquidSearchedSections; ++i) {
    const LiquidReadingDrive& section = sections.Get(i);
    const bool liquid = section.state() == LiquidReadingDrive::VR_DRIVE_STATE_FLUID ||
                        section.state() == LiquidReadingDrive::VR_DRIVE_STATE_GRANULAR;
    if (liquid && section.tank_size() > 0) return i;
  }
  // Callers must test for -1 before indexing, as liquid_drive_section and liquid_vr_reading do.
  return -1;
}

LiquidFlowReading liquid_row_unit_reading(const ThreadComm::DcRowUnitPacket& packet,
                                          const veltrin::config::PlanterConfig& config) {
  const auto& liquid = config.sensors().liquid();
  LiquidFlowReading reading;
  // Rows are visited in rising order with one shared reading, so a later matching sensor replaces
  // an earlier one, and readings are not averaged.
  for (int r = 0; r < ThreadComm::kRowUnitRows; ++r) {
    const ThreadComm::DcRowUnitEntryA& entry = packet.entries[r];
    take_liquid_sensor(entry.flags & kLiquidSensorTypeMask, entry.sensor_value, liquid, reading);
    const ThreadComm::DcRowUnitEntryB& details = packet.details[r];
    // Adding 8 before dividing by 16 rounds a non-negative average to the nearest whole: 24 gives
    // 2, 23 gives 1.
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
  if (drive >= 0) {
    // Just the first tank is read; the search has already made sure that the configured section
    // has one.
    const ThreadComm::VrReportTank& tank = packet.drives[static_cast<std::size_t>(drive)].tanks[0];
    reading.target_rate = tank.rate;
    reading.second_rate = tank.next_rate;
    reading.drive_value = tank.command;
  }
  return reading;
}
