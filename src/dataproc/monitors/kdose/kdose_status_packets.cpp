/*
 * Fills the kDose records from the status, SRM status and variable-rate packets. In the status
 * packet a mark in the lowest bit tells whether an entry holds data, and entries without it are
 * cleared rather than left at old values. The module speeds stored from the SRM status packet feed
 * the gallons per minute worked out when the next variable-rate packet arrives, so those targets
 * use the last speed received. The status and variable-rate functions mark the records dirty; the
 * posting to the GUI is done elsewhere.
 */
#include "dataproc/monitors/kdose/kdose_status_packets.h"

#include <algorithm>
#include <cstddef>

#include "PlanterConfig.pb.h"
#include "comm/module_record.h"
#include "dataproc/system_info/system_info_data.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/dc_vr_report_packet.h"

namespace {

using KDoseFertility = veltrin::config::PlanterConfig_Fertility;

// The fields read here are at most 12 bits wide, so the result is not negative.
int32_t kdose_bits(uint32_t word, unsigned first, unsigned count) {
  return static_cast<int32_t>(bit_field(word, first, count));
}

// In an entry of two words, the bit in word0 vouches for both.
bool kdose_valid(uint32_t word) { return (word & 1u) != 0; }

// Calibration-or-test codes of the variable-rate state.
constexpr uint8_t kKDosePumpTest = 23;
// First and last code of an inclusive range: 24, 25 and 26 count as a kDose test.
constexpr uint8_t kKDoseFirstTest = 24;
constexpr uint8_t kKDoseLastTest = 26;
constexpr float kKDoseVrSquareFeetPerAcre = 43560.0f;

bool kdose_vr_in(int value, int count) { return value >= 0 && value < count; }

void kdose_vr_state_product(KDoseProductStatus& record, int p, const ThreadComm::DcVrReportPacket& report,
                            const veltrin::config::PlanterConfig& config, const system_info_data& info) {
  const auto& modes = report.kdose_modes[static_cast<std::size_t>(p)];
  record.vr_mode = modes[0];
  record.vr_state_byte = modes[1];
  // The report names one product under calibration or test, so the other product's test marks drop
  // to 0.
  const bool tested = report.cal_product == p;
  // The code alone is not enough: the report's autoload flag must be set as well.
  record.pump_test_active =
      tested && report.cal_id == kKDosePumpTest && (report.flags & ThreadComm::kVrReportAutoloadActive) != 0 ? 1 : 0;
  record.kdose_test_active = tested && report.cal_id >= kKDoseFirstTest && report.cal_id <= kKDoseLastTest ? 1 : 0;
  const auto& entries = report.kdose[static_cast<std::size_t>(p)];
  // The index is checked first, since this runs for both records even when fewer products are
  // configured.
  const bool kdose_style = p < config.fertility().product_size() &&
                           config.fertility().product(p).control_style() ==
                               veltrin::config::PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE;
  record.first_section_target = kdose_style && record.section_count >= 1 ? entries[0].rate : 0.0f;
  const int sections = std::clamp(record.section_count, 0, kKDoseStatusSections);
  const float row_spacing_ft = config.planter().effective_row_spacing() / 12.0f;
  float total = 0.0f;
  for (int r = 0; r < kKDoseStatusRows; ++r) {
    KDoseRowStatus& row = record.rows[static_cast<std::size_t>(r)];
    const int s = kdose_vr_in(row.section, sections) ? row.section : -1;
    const int m = info.row_srm[static_cast<std::size_t>(r)];
    // A row without a valid section has no entry; its target becomes 0 and it is not commanded.
    const ThreadComm::VrReportKdoseSection* entry = s >= 0 ? &entries[static_cast<std::size_t>(s)] : nullptr;
    row.vr_target = entry != nullptr ? entry->rate : 0.0f;
    // The planter control thread reports each section's swath off flag.
    row.commanded = entry != nullptr && entry->off == 0 ? 1 : 0;
    // Gallons per acre to gallons per foot of one row: 20 at a spacing of 2.5 ft is about 0.00115.
    row.target_flow = row.vr_target / kKDoseVrSquareFeetPerAcre * row_spacing_ft;
    KDoseModuleStatus* module =
        kdose_vr_in(m, kKDoseStatusModules) ? &record.modules[static_cast<std::size_t>(m)] : nullptr;
    // At 8 ft/s the same row needs about 0.55 gallons per minute. The speed comes from the row's
    // module, so a row without one gets 0.
    row.target_gpm = module != nullptr ? row.target_flow * module->speed * 60.0f : 0.0f;
    // Added up by row, because a module's own figure below already covers all rows of its section.
    total += row.target_gpm;
    if (module == nullptr) continue;
    // A module's target flow is for its whole section: with 4 rows it is 4 times the row's. The
    // rate is per area and is not multiplied.
    const auto n = static_cast<float>(s >= 0 ? std::max(record.sections[static_cast<std::size_t>(s)].row_count, 1) : 1);
    module->target_rate = row.vr_target;
    module->target_flow = n * row.target_flow;
    module->target_gpm = n * row.target_gpm;
    // Hundredths of a foot: 1250 is 12.5 ft.
    module->vr_target_value = entry != nullptr ? static_cast<float>(entry->distance_ft_x100) / 100.0f : 0.0f;
    module->vr_target_aux = entry != nullptr ? entry->next_rate : 0.0f;
  }
  record.target_gpm_total = total;
}

}  // namespace

int kdose_pump_module(const veltrin::config::PlanterConfig& config) {
  const auto system = config.fertility().fertility_system();
  const bool pumped = system == KDoseFertility::FERTILITY_SYSTEM_KDOSE ||
                      system == KDoseFertility::FERTILITY_SYSTEM_KDOSE_HD ||
                      system == KDoseFertility::FERTILITY_SYSTEM_MERIDOX;
  return pumped ? 0 : -1;
}

void kdose_process_status(KDoseStatus& status, const ThreadComm::DcBodyHeader& packet, int pump_module) {
  const auto& p = ThreadComm::dc_body_as<ThreadComm::DcLiquidDiagnosticsPacket>(packet);
  for (int k = 0; k < kKDoseStatusProducts; ++k) {
    KDoseProductStatus& product = status.products[static_cast<std::size_t>(k)];
    const ThreadComm::LiquidDiagnosticsEntry& pump = p.pump[k];
    // One mark covers all four pump figures; without it they read 0.
    const bool pump_valid = kdose_valid(pump.word0);
    product.pump_flow_stability = pump_valid ? kdose_bits(pump.word0, 24, 7) : 0;
    product.pump_pressure_stability = pump_valid ? kdose_bits(pump.word1, 0, 7) : 0;
    product.pump_flow_turbine_count = pump_valid ? kdose_bits(pump.word1, 8, 12) : 0;
    product.pump_motor_encoder_count = pump_valid ? kdose_bits(pump.word1, 20, 12) : 0;
    // The duty cycle has a mark of its own in bit 0 and its value in the seven bits above: 101 is
    // valid and reads 50.
    const uint32_t duty = p.pump_percent[k];
    product.pump_pwm_duty_cycle = kdose_valid(duty) ? static_cast<float>(kdose_bits(duty, 1, 7)) : 0.0f;
    for (int m = 0; m < kKDoseStatusModules; ++m) {
      KDoseModuleStatus& module = product.modules[static_cast<std::size_t>(m)];
      const ThreadComm::LiquidDiagnosticsEntry& entry = p.modules[m][k];
      // Bits 16 to 23 of word0 are the temperature and 24 to 30 the flow stability; word1 holds
      // the pressure stability and the two counts.
      if (kdose_valid(entry.word0)) {
        module.flow_stability = kdose_bits(entry.word0, 24, 7);
        module.pressure_stability = kdose_bits(entry.word1, 0, 7);
        module.low_flow_count = kdose_bits(entry.word1, 8, 12);
        module.total_flow_count = kdose_bits(entry.word1, 20, 12);
        module.temperature = static_cast<float>(kdose_bits(entry.word0, 16, 8));
        continue;
      }
      // A pump module that sent no entry of its own borrows the pump's stabilities, though not its
      // counts. With `pump_module` at -1 no module matches.
      const bool pump_stands_in = m == pump_module && pump_valid;
      module.flow_stability = pump_stands_in ? product.pump_flow_stability : 0;
      module.pressure_stability = pump_stands_in ? product.pump_pressure_stability : 0;
      module.low_flow_count = 0;
      module.total_flow_count = 0;
      module.temperature = 0.0f;
    }
  }
  status.kdose_dirty = true;
}

// Both products get the same speeds, as they share the modules. Hundredths: 733 is 7.33 ft/s. The
// dirty flag is left alone, so new speeds do not by themselves cause a GUI post.
void kdose_set_module_speeds(KDoseStatus& status, const ThreadComm::DcBodyHeader& packet) {
  const auto& p = ThreadComm::dc_body_as<ThreadComm::DcSrmStatusPacket>(packet);
  for (KDoseProductStatus& product : status.products) {
    for (int m = 0; m < kKDoseStatusModules; ++m) {
      product.modules[static_cast<std::size_t>(m)].speed =
          static_cast<float>(p.modules[m].ground_speed_fps_x100) / 100.0f;
    }
  }
}

void kdose_process_vr_state(KDoseStatus& status, const ThreadComm::DcBodyHeader& packet,
                            const veltrin::config::PlanterConfig& config, const system_info_data& info) {
  const auto& report = ThreadComm::dc_body_as<ThreadComm::DcVrReportPacket>(packet);
  // Runs over both records, configured or not, so a product without a configuration has its
  // targets refreshed too.
  for (int p = 0; p < kKDoseStatusProducts; ++p)
    kdose_vr_state_product(status.products[static_cast<std::size_t>(p)], p, report, config, info);
  status.kdose_dirty = true;
}
