// What the device status sections read, gathered from the GUI data model
// in one place: each field is named after what the sections show, and the
// adapter says where in the model it comes from. A figure the model does
// not carry stays at its zero value. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Gui {

class GuiDataImpl;

inline constexpr int kStatusConnectors = 4;
inline constexpr int kStatusModulePower = 58;
inline constexpr int kStatusRowModules = 55;
inline constexpr int kStatusRowUnits = 54;
inline constexpr int kStatusCanBuses = 3;
inline constexpr int kStatusLintrelModules = 2;
inline constexpr int kStatusCabSwitches = 5;
// bus_scan_state once the in-cab bus scan has finished.
inline constexpr int32_t kBusScanDone = 2;

struct ModuleCounters {
  uint8_t state = 0;
  uint8_t counters_valid = 0;
  uint8_t present = 0;
  uint32_t resets = 0;
  float error_percent = 0.0f;
  float delay_percent = 0.0f;
  float unresp_percent = 0.0f;
  int32_t hw_version = 0;
};

struct ModulePowerReading {
  int32_t status = 0;  // 0 no reading, 4 out of range
  float voltage = 0.0f;
  float voltage_std_dev = 0.0f;
  float current = 0.0f;
};

struct CanBusReading {
  float rx_error_percent = 0.0f;
  float tx_error_percent = 0.0f;
  float usage_percent = 0.0f;
};

struct LintrelModuleReading {
  uint8_t state = 0;
  uint8_t counters_valid = 0;
  uint32_t resets = 0;
  float voltage = 0.0f;
  uint8_t address = 0;
  uint8_t hw_version = 0;
};

struct RowModuleReading {
  uint8_t state = 0;
  uint8_t comm_state = 0;
  uint16_t bl_packets = 0;  // per second x 100
  uint16_t kv_packets = 0;
};

struct RowUnitReading {
  uint8_t present = 0;
  uint8_t counters_valid = 0;
  float error_percent = 0.0f;
  int32_t resets = 0;
};

struct CompanionLinkReading {
  uint8_t flags = 0;  // bit 0 connected, 1 authenticated, 2 current fault, 4 session open
  std::array<uint8_t, 3> fw_version{};
  std::array<uint8_t, 3> hw_version{};
  std::array<uint8_t, 2> auth_version{};
  float bus_voltage = 0.0f;
  float supply_12v = 0.0f;
  float current = 0.0f;
  float bytes_sent = 0.0f;
  float bytes_received = 0.0f;
  int32_t serial_number = 0;
};

struct DeviceStatusInputs {
  int8_t system_mode = 0;
  int32_t bus_scan_state = 0;
  uint8_t dug_flags = 0;
  uint32_t du_serial_number = 0;
  int32_t du_hw_version = 0;
  std::string username;
  float disk_used_percent = 0.0f;
  uint64_t disk_size_bytes = 0;
  int32_t dug_hw_version = -1;
  std::array<uint16_t, 2> dug_bootloader_version{};
  std::array<uint16_t, 3> dug_firmware_version{};
  uint8_t dug_power_state = 0;
  float dug_supply_voltage = 0.0f;
  uint32_t dug_resets = 0;
  float dug_error_percent = 0.0f;
  float dug_delay_percent = 0.0f;
  float dug_unresp_percent = 0.0f;
  uint8_t gps_state = 0;
  int32_t gps_time = 0;
  double gps_longitude = 0.0;
  double gps_latitude = 0.0;
  int32_t gps_fix_quality = 0;
  int32_t gps_satellites = 0;
  float gps_satellites_average = 0.0f;
  std::string gps_baud;
  float gps_rate_hz = 0.0f;
  float gps_comm_quality = 0.0f;
  uint8_t cx_state = 0;
  uint8_t cx_data_valid = 0;
  uint32_t cx_hw_version = 0;
  float cx_enclosure_temp = 0.0f;
  uint32_t cx_resets = 0;
  float cx_error_percent = 0.0f;
  float cx_delay_percent = 0.0f;
  float cx_unresp_percent = 0.0f;

  std::array<ModuleCounters, kStatusConnectors> tk{};
  std::array<ModulePowerReading, kStatusModulePower> module_power{};
  ModuleCounters in_cab;
  float supply_voltage = 0.0f;
  uint8_t supply_voltage_state = 0;
  std::array<int32_t, kStatusCabSwitches> cab_switches{};
  std::array<CanBusReading, kStatusCanBuses> can_bus{};
  std::array<LintrelModuleReading, kStatusLintrelModules> lnm{};
  ModuleCounters nbm;
  uint32_t nbm_serial_number = 0;
  bool kalvorn_down_force = false;  // the planter's down-force system is Kalvorn
  std::array<RowModuleReading, kStatusRowModules> srm{};
  int32_t rum_update_active = 0;
  std::array<RowUnitReading, kStatusRowUnits> rum{};
  CompanionLinkReading clm;
};

// Fills `out` from the model; a null model leaves the zero values.
void read_device_status_inputs(const GuiDataImpl* data, DeviceStatusInputs& out);

}  // namespace Gui
