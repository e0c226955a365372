/*
 * Decodes the kDose status packet and the module speeds into the products' records. Each packed
 * entry carries a valid mark in its lowest bit, and figures without it are set to 0 so that no old
 * reading remains. The status packet marks the records dirty, the speeds do not.
 */
#include "dataproc/monitors/kdose_status_packets.h"

#include <cstddef>

#include "PlanterConfig.pb.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_srm_status_packet.h"

namespace {

using KDoseFertility = veltrin::config::PlanterConfig_Fertility;

// Shifts the field down and masks it; `count` must stay below 32 for the mask to be defined. First
// 24 and count 7 keep bits 24 to 30, so 0 to 127.
int32_t kdose_bits(uint32_t word, int first, int count) {
  return static_cast<int32_t>((word >> first) & ((1u << count) - 1u));
}

bool kdose_valid(uint32_t word) { return (word & 1u) != 0; }

}  // namespace

int kdose_pump_module(const veltrin::config::PlanterConfig& config) {
  // The caller hands this result to `kdose_process_status`, where -1 matches no module.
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
    // Word0's mark holds for word1 as well.
    const bool pump_valid = kdose_valid(pump.word0);
    product.pump_flow_stability = pump_valid ? kdose_bits(pump.word0, 24, 7) : 0;
    product.pump_pressure_stability = pump_valid ? kdose_bits(pump.word1, 0, 7) : 0;
    product.pump_flow_turbine_count = pump_valid ? kdose_bits(pump.word1, 8, 12) : 0;
    product.pump_motor_encoder_count = pump_valid ? kdose_bits(pump.word1, 20, 12) : 0;
    // Packed apart from the pump entry, with its own mark: 101 is valid and gives 50.
    const uint32_t duty = p.pump_percent[k];
    product.pump_pwm_duty_cycle = kdose_valid(duty) ? static_cast<float>(kdose_bits(duty, 1, 7)) : 0.0f;
    for (int m = 0; m < kKDoseStatusModules; ++m) {
      KDoseModuleStatus& module = product.modules[static_cast<std::size_t>(m)];
      // Indexed by module first, then by product.
      const ThreadComm::LiquidDiagnosticsEntry& entry = p.modules[m][k];
      if (kdose_valid(entry.word0)) {
        module.flow_stability = kdose_bits(entry.word0, 24, 7);
        module.pressure_stability = kdose_bits(entry.word1, 0, 7);
        module.low_flow_count = kdose_bits(entry.word1, 8, 12);
        module.total_flow_count = kdose_bits(entry.word1, 20, 12);
        module.temperature = static_cast<float>(kdose_bits(entry.word0, 16, 8));
        continue;
      }
      // Where the pump module has no valid entry, the pump's stabilities take its place; the
      // counts and the temperature still become 0.
      const bool pump_stands_in = m == pump_module && pump_valid;
      module.flow_stability = pump_stands_in ? product.pump_flow_stability : 0;
      module.pressure_stability = pump_stands_in ? product.pump_pressure_stability : 0;
      module.low_flow_count = 0;
      module.total_flow_count = 0;
      module.temperature = 0.0f;
    }
  }
  status.dirty = true;
}

// Speeds arrive in hundredths, 733 for 7.33 ft/s, and are copied alike into both products.
void kdose_set_module_speeds(KDoseStatus& status, const ThreadComm::DcBodyHeader& packet) {
  const auto& p = ThreadComm::dc_body_as<ThreadComm::DcSrmStatusPacket>(packet);
  for (KDoseProductStatus& product : status.products) {
    for (int m = 0; m < kKDoseStatusModules; ++m) {
      product.modules[static_cast<std::size_t>(m)].speed =
          static_cast<float>(p.modules[m].ground_speed_fps_x100) / 100.0f;
    }
  }
}
