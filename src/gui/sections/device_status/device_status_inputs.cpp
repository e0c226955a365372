/*
 * Copies the figures for the device status sections out of the live GUI data and the planter
 * configuration into one flat DeviceStatusInputs. It is a single pass without state: small helpers
 * convert the recurring module and power entries, and the rest is assigned field by field. Several
 * source arrays carry their meaning only by index, so the index choices here are what ties a
 * figure to its name. Fields that are not assigned keep what the caller's struct already held, so
 * callers start from a fresh one.
 */
#include "gui/sections/device_status/device_status_inputs.h"

#include <algorithm>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/gui_data/gui_data_impl.h"
#include "packets/gui_lintrel_block.h"

namespace Gui {

namespace {

// The three percentages are stored in the order error, delay, no response. hw_version is not part
// of this conversion; the connector loop below sets it from its own slot type.
ModuleCounters counters_of(const Rs485PeriphEntry& module) {
  ModuleCounters out;
  out.state = module.entry.periph_state;
  out.counters_valid = module.entry.seen;
  out.present = module.entry.expected;
  out.resets = module.entry.counter;
  out.error_percent = module.error_percent[0];
  out.delay_percent = module.error_percent[1];
  out.unresp_percent = module.error_percent[2];
  return out;
}

// Filled by position: a is the voltage, b its standard deviation and c the current. Reordering the
// members of ModulePowerReading would silently swap them.
ModulePowerReading power_of(const DiagnosticReading& reading) {
  return {reading.present, reading.a, reading.b, reading.c};
}

// Negative rates are raised to zero before the cast, since -1 would otherwise turn into 65535.
uint16_t packet_rate(int16_t value) { return static_cast<uint16_t>(std::max<int16_t>(value, 0)); }

}  // namespace

void read_device_status_inputs(const GuiDataImpl* data, DeviceStatusInputs& out) {
  if (data == nullptr) return;
  const GuiDisplayData& live = data->live();
  const system_info_data& info = live.system_info;
  out.system_mode = static_cast<int8_t>(info.system_mode);
  // Only two values come out of this: kBusScanDone once the in-cab module is detected, otherwise
  // 0.
  out.bus_scan_state = incab_detected(info) ? kBusScanDone : 0;
  out.dug_flags = info.flags;
  out.du_serial_number = info.serial_number;
  out.du_hw_version = static_cast<int32_t>(info.hardware_version);
  out.username = data->display_config().cultora_username;
  out.disk_used_percent = info.storage_used_percent;
  out.disk_size_bytes = info.storage_size_bytes;

  // Either of bits 4 and 5 is enough. Without them the hardware version becomes -1, which
  // DUGStatus shows as "---".
  const bool gateway_reported = (info.flags & 0x30u) != 0;
  out.dug_hw_version = gateway_reported ? info.dug_hardware : -1;
  // One array holds both versions: entries 0 to 2 are the firmware and entries 3 and 4 the
  // bootloader.
  out.dug_firmware_version = {static_cast<uint16_t>(info.dug_versions[0]), static_cast<uint16_t>(info.dug_versions[1]),
                              static_cast<uint16_t>(info.dug_versions[2])};
  out.dug_bootloader_version = {static_cast<uint16_t>(info.dug_versions[3]),
                                static_cast<uint16_t>(info.dug_versions[4])};
  out.dug_power_state = info.dug_status_bytes[0];
  out.dug_supply_voltage = info.dug_status_values[0];
  out.dug_error_percent = info.dug_status_values[1];
  out.dug_delay_percent = info.dug_status_values[2];
  out.dug_unresp_percent = info.dug_status_values[3];

  const gps_status& gps = live.gps_state;
  out.gps_state = static_cast<uint8_t>(gps.state);
  out.gps_time = gps.gps_time_s;
  out.gps_longitude = gps.longitude;
  out.gps_latitude = gps.latitude;
  out.gps_fix_quality = gps.fix_quality;
  out.gps_satellites = gps.satellites;
  out.gps_satellites_average = gps.average_satellites;
  // The length is bounded by the array size, so a baud text that fills the whole array without a
  // terminator is still read correctly.
  out.gps_baud.assign(gps.baud_text.data(), strnlen(gps.baud_text.data(), gps.baud_text.size()));
  out.gps_rate_hz = gps.position_rate_hz;
  out.gps_comm_quality = gps.comm_quality;

  const ModuleCounters stand = counters_of(info.test_stand);
  out.cx_state = stand.state;
  out.cx_data_valid = stand.counters_valid;
  out.cx_resets = stand.resets;
  out.cx_error_percent = stand.error_percent;
  out.cx_delay_percent = stand.delay_percent;
  out.cx_unresp_percent = stand.unresp_percent;

  // A connector slot is a different type from the one counters_of takes, so its counters are
  // copied by hand. The connectors also fill module_power entries 0 to 3.
  for (int i = 0; i < kStatusConnectors; ++i) {
    const TkSlotEntry& slot = info.tk_slots[static_cast<std::size_t>(i)];
    ModuleCounters& tk = out.tk[static_cast<std::size_t>(i)];
    tk.state = slot.periph_state;
    tk.counters_valid = slot.seen;
    tk.resets = slot.counter;
    tk.error_percent = slot.error_percent[0];
    tk.delay_percent = slot.error_percent[1];
    tk.unresp_percent = slot.error_percent[2];
    tk.hw_version = static_cast<int32_t>(slot.hardware_version);
    out.module_power[static_cast<std::size_t>(i)] = power_of(live.diagnostics.tk[i]);
  }
  for (int i = 0; i < kStatusRowUnits; ++i) {
    const DiagnosticReading& rum = live.diagnostics.row_unit[i];
    // No reading until the module reports its supply voltage.
    const int32_t reported = rum.present != 0 && rum.c > 0.0f ? 1 : 0;
    // Row units follow the four connectors: row 0 goes to entry 4 and row 53 to entry 57, the last
    // of the 58. Here c is the voltage and d its deviation, unlike in power_of, and the current is
    // fixed at zero.
    out.module_power[static_cast<std::size_t>(4 + i)] = {reported, rum.c, rum.d, 0.0f};
  }

  out.in_cab = counters_of(info.incab);
  out.supply_voltage = live.cab_switches.input_value_1;
  out.supply_voltage_state = static_cast<uint8_t>(live.cab_switches.input_code);
  for (int i = 0; i < kStatusCabSwitches; ++i) {
    out.cab_switches[static_cast<std::size_t>(i)] =
        static_cast<int32_t>(live.cab_switches.switch_state[static_cast<std::size_t>(i)]);
  }
  for (int bus = 0; bus < kStatusCanBuses; ++bus) {
    const auto& stats = info.can_stats[static_cast<std::size_t>(bus)];
    // The source order is transmit, receive, usage, while CanBusReading starts with receive, hence
    // the swapped first two indexes.
    out.can_bus[static_cast<std::size_t>(bus)] = {stats[1], stats[0], stats[2]};
  }
  for (int i = 0; i < kStatusLintrelModules; ++i) {
    const PeriphEntry& module = info.lnm[static_cast<std::size_t>(i)];
    LintrelModuleReading& lnm = out.lnm[static_cast<std::size_t>(i)];
    lnm.state = module.periph_state;
    lnm.counters_valid = module.seen;
    lnm.resets = module.counter;
    // The address is simply the module's index, 0 or 1. The voltage on the next line comes from
    // the motion data and not from the module entry.
    lnm.address = static_cast<uint8_t>(i);
    lnm.voltage = lintrel_float(live.motion.modules[static_cast<std::size_t>(i)], kLnmController12v);
  }
  out.nbm = counters_of(info.nbm);
  out.nbm_serial_number = info.kv_serial_number;
  out.kalvorn_down_force = data->config().config.config().down_force().down_force_system() ==
                           veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  for (int i = 0; i < kStatusRowModules; ++i) {
    RowModuleReading& srm = out.srm[static_cast<std::size_t>(i)];
    srm.state = info.srm[static_cast<std::size_t>(i)].periph_state;
    // Within each pair of packet statistics, index 0 is the bl rate and index 1 the kv rate.
    srm.bl_packets = packet_rate(info.srm_packet_stats[static_cast<std::size_t>(i)][0]);
    srm.kv_packets = packet_rate(info.srm_packet_stats[static_cast<std::size_t>(i)][1]);
  }
  out.rum_update_active = info.rum_updating;
  for (int i = 0; i < kStatusRowUnits; ++i) {
    const RowInfo& row = info.rows[static_cast<std::size_t>(i)];
    RowUnitReading& rum = out.rum[static_cast<std::size_t>(i)];
    // Presence and valid counters are judged separately: a non-zero state makes the row unit
    // present, and a non-zero communication quality makes its counters valid.
    rum.present = row.rum_state != 0 ? 1 : 0;
    rum.counters_valid = row.comm_quality != 0 ? 1 : 0;
    rum.error_percent = row.error_percent;
    rum.resets = row.reset_count;
  }
  const CompanionLinkStats& link = info.companion;
  // Only the low eight bits are kept: 0x113 becomes 0x13, which reads as connected, authenticated
  // and session open.
  out.clm.flags = static_cast<uint8_t>(link.link_flags & 0xffu);
  out.clm.fw_version = {link.split_a_low, link.split_a_high, link.byte_a};
  out.clm.hw_version = {link.split_b_low, link.split_b_high, link.byte_b};
  out.clm.bus_voltage = link.scaled[0];
  out.clm.supply_12v = link.scaled[1];
  out.clm.current = link.scaled[2];
  out.clm.bytes_sent = link.counters[0];
  out.clm.bytes_received = link.counters[1];
  out.clm.serial_number = link.value;
}

}  // namespace Gui
