/*
 * Turns one module diagnostics packet into the status records of the configured products. For each
 * product the modules are walked in rising order and sorted into running and stopped ones; the
 * product's measured flow is then added up, and last come the rows' monitored figures. That order
 * matters, because the later steps read the present marks, flows and first running modules which
 * the module walk leaves in the record. Module speeds, target flows and section widths are not in
 * this packet: they are read from the same record as it stands. Volumes grow by the time since the
 * previous packet, kept in `last_packet_time_us`.
 */
#include "dataproc/monitors/kdose/kdose_status_diagnostics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "PlanterConfig.pb.h"
#include "comm/framing/packet_dumps/packet_dump_fields.h"
#include "comm/module_record.h"
#include "dataproc/monitors/kdose/kdose_status_packets.h"
#include "dataproc/system_info/system_info_data.h"
#include "options/options.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_kdose_packets.h"

namespace {

using KDoseDiagnosticsProduct = veltrin::config::PlanterConfig_Fertility_Product;

// Together with `kKDoseModuleNotDetected`, the state in which a module does not count as detected.
constexpr int32_t kKDoseModuleLost = 6;
constexpr uint16_t kKDoseMeridoxLowFlowSensor = 6;
constexpr uint16_t kKDoseMeridoxHighFlowSensor = 9;
constexpr float kKDoseSquareFeetPerAcre = 43560.0f;
// In percent of the target flow; an average outside 1 to 199 leaves the reported flow as it is.
constexpr int kKDoseFakeAverageMax = 199;

// A signed 12-bit field in tenths, as a float.
float kdose_tenths12(uint32_t word, unsigned first) {
  // A raw 125 gives 12.5.
  return static_cast<float>(Comm::signed12(bit_field(word, first, 12))) / 10.0f;
}

// False for negative values too, so -1 for "no row", "no section" or "no pump module" is turned
// down before it is cast to an index.
bool kdose_in(int value, int count) { return value >= 0 && value < count; }

// The planter's width and row spacing in feet.
struct KDoseGeometry {
  float planter_width_ft;
  float row_spacing_ft;
};

// With both fake options set and no flow reported, the module's flow
// is made up from its target flow.
float kdose_faked_flow(float flow, uint32_t flow_bits, const KDoseModuleStatus& module, int section, int sections) {
  const int average = opt::d_fake_kdose_hd_readings_average;
  const int spread = opt::d_fake_kdose_hd_readings_spread;
  // A reported flow always wins. The spread may be at most twice the average, which puts the
  // lowest section at zero flow: average 100 and spread 200 span 0 to 2 times the target.
  if (flow_bits != 0 || average < 1 || average > kKDoseFakeAverageMax || spread < 0 || spread > 2 * average)
    return flow;
  float faked = static_cast<float>(average) / 100.0f * module.target_flow;
  // The spread runs evenly from the first section to the last. With four sections, average 100 and
  // spread 20, centre is 1.5, so section 0 gets 0.9 and section 3 gets 1.1 of the target flow. A
  // single section would make centre 0 and divide by it, hence the test for two.
  if (kdose_in(section, sections) && sections >= 2) {
    const float centre = static_cast<float>(sections - 1) / 2.0f;
    faked += static_cast<float>(spread) / 200.0f * module.target_flow * (static_cast<float>(section) - centre) / centre;
  }
  return std::max(faked, 0.0f);
}

// The product's measured flow: the section modules' flows added up, or,
// where none runs, the pump module's, which meters for the whole planter.
float kdose_measured_gpm_total(const KDoseProductStatus& record, int pump_module) {
  float sections = 0.0f;
  bool section_running = false;
  for (int m = 0; m < kKDoseStatusModules; ++m) {
    const KDoseModuleStatus& module = record.modules[static_cast<std::size_t>(m)];
    // The pump module carries the whole planter's flow, so adding it to the sections would count
    // the same liquid twice.
    if (m == pump_module || module.present == 0) continue;
    section_running = true;
    sections += module.gpm;
  }
  // The presence of a section module decides, not its flow: running sections that report no flow
  // give a total of 0 and the pump's figure is not used.
  if (section_running || !kdose_in(pump_module, kKDoseStatusModules)) return sections;
  const KDoseModuleStatus& pump = record.modules[static_cast<std::size_t>(pump_module)];
  return pump.present != 0 ? pump.gpm : 0.0f;
}

// What one packet entry tells of a running module m of a product.
void kdose_running_module(KDoseProductStatus& record, int m, int r, int s, const ThreadComm::LiquidModuleEntry& entry,
                          int pump_module, const KDoseGeometry& geometry, double dt) {
  KDoseModuleStatus& module = record.modules[static_cast<std::size_t>(m)];
  const int sections = std::clamp(record.section_count, 0, kKDoseStatusSections);
  const bool section_valid = kdose_in(s, sections);
  // The count moves only when the module changes from stopped to running, so repeated packets do
  // not count it again.
  if (module.present == 0) {
    module.present = 1;
    record.running_modules = std::min(record.running_modules + 1, kKDoseStatusModules);
  }
  // Eighteen bits in millionths of a gallon per foot travelled: 2500 is 0.0025.
  const uint32_t flow_bits = bit_field(entry.word0, 4, 18);
  const float flow = kdose_faked_flow(static_cast<float>(flow_bits) / 1e6f, flow_bits, module, s, sections);
  module.flow = flow;
  // Speed is in feet per second: 0.0025 gallons per foot at 8 ft/s is 1.2 gallons per minute.
  module.gpm = flow * module.speed * 60.0f;
  // Flow times the distance covered since the last packet. The first packet has no such span, dt
  // is 0 and nothing is added.
  if (dt > 0) module.volume += static_cast<double>(flow) * module.speed * dt;

  // The width a module feeds: the planter for the pump, the section's share for a module with a
  // row and a section, otherwise a single row.
  if (m == pump_module) {
    module.width = geometry.planter_width_ft;
  } else if (kdose_in(r, kKDoseStatusRows) && section_valid) {
    module.width = record.sections[static_cast<std::size_t>(s)].width_fraction * geometry.planter_width_ft;
  } else {
    module.width = geometry.row_spacing_ft;
  }
  // Gallons per foot over feet of width, brought to an acre: 0.001 over 2.5 ft is 17.424 gallons
  // per acre. A zero width gives 0 instead of a division by zero.
  module.rate = module.width > 0.0f ? flow / module.width * kKDoseSquareFeetPerAcre : 0.0f;
  // The caller sets this to -1 before its walk, so the lowest-numbered running module of the
  // section keeps the place.
  if (section_valid && record.sections[static_cast<std::size_t>(s)].first_running_module < 0)
    record.sections[static_cast<std::size_t>(s)].first_running_module = m;
  module.row_fail = static_cast<uint8_t>(bit_field(entry.word1, 25, 1));
  module.second_flag = static_cast<uint8_t>(bit_field(entry.word1, 26, 1));

  // The low bits of word1 differ by module: the pump sends its motor speed there in hundredths
  // (15000 is 150 rpm), a row module its ball positions. The return keeps the pump's word from
  // being read as positions.
  if (m == pump_module) {
    record.pump_pressure = static_cast<float>(bit_field(entry.word0, 22, 8));
    record.pump_motor_rpm = static_cast<float>(bit_field(entry.word1, 0, 16)) / 100.0f;
    record.pump_rate = module.rate;
    return;
  }
  if (!kdose_in(r, kKDoseStatusRows)) return;
  module.ball_position_actual = kdose_tenths12(entry.word1, 12);
  module.ball_position_commanded = kdose_tenths12(entry.word1, 0);
  module.pressure = static_cast<float>(bit_field(entry.word0, 22, 8));
  if (!section_valid) return;
  KDoseSection& section = record.sections[static_cast<std::size_t>(s)];
  // The first row is filled in here if none is known yet. The module on that row speaks for the
  // whole section; the section's other modules stop at the next line.
  if (!kdose_in(section.first_row, kKDoseStatusRows)) section.first_row = r;
  if (section.first_row != r) return;
  // Flow and gallons per minute are shared out among the section's rows, while the rate is per
  // area and stays whole: 1.2 gallons per minute over 4 rows is 0.3 each. The lower bound of 1
  // prevents a division by zero.
  const auto n = static_cast<float>(std::clamp(section.row_count, 1, kKDoseStatusRows));
  for (KDoseRowStatus& row : record.rows) {
    if (row.section != s) continue;
    row.module_rate = module.rate;
    row.module_flow = flow / n;
    row.module_gpm = module.gpm / n;
  }
}

// The counterpart of `kdose_running_module`: clears the momentary figures but keeps the delivered
// volume, width and ball positions. The row's monitored values are set again afterwards by
// `kdose_monitor_rows`.
void kdose_stopped_module(KDoseProductStatus& record, int m, int r) {
  KDoseModuleStatus& module = record.modules[static_cast<std::size_t>(m)];
  if (module.present != 0) {
    module.present = 0;
    record.running_modules = std::max(record.running_modules - 1, 0);
  }
  module.row_fail = 0;
  module.rate = 0.0f;
  module.flow = 0.0f;
  module.gpm = 0.0f;
  if (!kdose_in(r, kKDoseStatusRows)) return;
  KDoseRowStatus& row = record.rows[static_cast<std::size_t>(r)];
  row.module_rate = 0.0f;
  row.module_flow = 0.0f;
  row.module_gpm = 0.0f;
  row.monitor_value = 0.0f;
  row.monitor_per_minute = 0.0f;
  row.average_monitor = 0.0f;
}

// The rows' monitored figures and delivered volumes.
void kdose_monitor_rows(KDoseProductStatus& record, const ThreadComm::LiquidProductRates& rates, double dt) {
  const int sections = std::clamp(record.section_count, 0, kKDoseStatusSections);
  double delivered = 0.0;
  for (int r = 0; r < kKDoseStatusRows; ++r) {
    KDoseRowStatus& row = record.rows[static_cast<std::size_t>(r)];
    // A row is active through its section's first running module; without a valid section or such
    // a module the index is -1 and the row is inactive.
    const int module = kdose_in(row.section, sections)
                           ? record.sections[static_cast<std::size_t>(row.section)].first_running_module
                           : -1;
    row.active = kdose_in(module, kKDoseStatusModules) && record.modules[static_cast<std::size_t>(module)].present != 0;
    const ThreadComm::LiquidRowRateEntry& reading = rates.rows[r];
    // A reading that is negative, or not a number, counts as none.
    const bool valid = reading.gallons_per_acre >= 0.0f && std::isfinite(reading.gallons_per_acre) &&
                       std::isfinite(reading.gallons_per_minute);
    row.monitor_value = valid ? reading.gallons_per_acre : 0.0f;
    row.monitor_per_minute = valid ? reading.gallons_per_minute : 0.0f;
    row.meridox_sensor_kind = reading.sensor_kind;
    row.meridox_sensor_pulses = reading.sensor_reading;
    if (dt > 0) {
      // Gallons per minute over seconds: 1.5 for 0.2 s is 0.005 gallons.
      const double volume = static_cast<double>(row.monitor_per_minute) * dt / 60.0;
      row.volume += volume;
      delivered += volume;
    }
  }
  // The product's total comes from the monitored rows, not from the module volumes.
  record.total_volume += delivered;
}

}  // namespace

void kdose_process_diagnostics(KDoseStatus& status, const ThreadComm::DcBodyHeader& header,
                               const veltrin::config::PlanterConfig& config, int64_t now_us,
                               const system_info_data& info) {
  const auto& packet = ThreadComm::dc_body_as<ThreadComm::DcLiquidStatusPacket>(header);
  const auto& planter = config.planter();
  // Row spacing is configured in inches: 30 becomes 2.5 ft.
  const KDoseGeometry geometry{planter.effective_planter_width(), planter.effective_row_spacing() / 12.0f};
  const int pump_module = kdose_pump_module(config);
  // Microseconds to seconds. A stored time of 0 means no earlier packet, so no volume is added for
  // an unknown span.
  const double dt =
      status.last_packet_time_us != 0 ? static_cast<double>(now_us - status.last_packet_time_us) / 1e6 : 0.0;
  // Records beyond the configured products are left untouched.
  const int products = std::min(config.fertility().product_size(), kKDoseStatusProducts);
  for (int p = 0; p < products; ++p) {
    KDoseProductStatus& record = status.products[static_cast<std::size_t>(p)];
    const ThreadComm::LiquidProductRates& rates = packet.products[p];
    const bool meridox =
        config.fertility().product(p).control_style() == KDoseDiagnosticsProduct::CONTROL_STYLE_MERIDOX;
    record.diagnostics_flag = static_cast<uint8_t>(rates.flow_sensor_slot);
    // Only a running pump module sets this again, so a stopped pump leaves 0.
    record.pump_rate = 0.0f;
    record.module_gpm_total = 0.0f;
    for (KDoseSection& section : record.sections) section.first_running_module = -1;
    const int sections = std::clamp(record.section_count, 0, kKDoseStatusSections);
    for (int m = 0; m < kKDoseStatusModules; ++m) {
      KDoseModuleStatus& module = record.modules[static_cast<std::size_t>(m)];
      const ThreadComm::LiquidModuleEntry& entry = packet.modules[m][p];
      // Read as signed, so a stored 0xFF becomes -1, a module without a row.
      const int r = static_cast<int8_t>(info.srm_row[static_cast<std::size_t>(m)]);
      const int s = kdose_in(module.section, sections) ? module.section : -1;
      module.state = static_cast<int32_t>(bit_field(entry.word0, 0, 3));
      const bool detected = module.state != kKDoseModuleLost && module.state != kKDoseModuleNotDetected;
      const uint16_t sensor = kdose_in(r, kKDoseStatusRows) ? rates.rows[r].sensor_kind : 0;
      const bool meridox_sensor = sensor == kKDoseMeridoxLowFlowSensor || sensor == kKDoseMeridoxHighFlowSensor;
      // On a Meridox product the sensor kind of the module's row decides and the module state does
      // not. A module without a row has kind 0 there and counts as stopped.
      if ((detected && !meridox) || (meridox_sensor && meridox)) {
        kdose_running_module(record, m, r, s, entry, pump_module, geometry, dt);
      } else {
        kdose_stopped_module(record, m, r);
      }
    }
    record.module_gpm_total = kdose_measured_gpm_total(record, pump_module);
    kdose_monitor_rows(record, rates, dt);
    record.diagnostics_valid = 1;
  }
  // Moved on once, after the products, as the start of the next packet's span.
  status.last_packet_time_us = now_us;
  status.kdose_dirty = true;
}
