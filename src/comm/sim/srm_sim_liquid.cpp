// The simulated SRM's motor commands and liquid pumps: the flow of each
// product follows the pump commands the display sends, so its liquid status messages report the
// flow commanded when they go out.
#include "comm/framing/incab_packet.h"
#include "comm/sim/srm_sim_periph.h"

namespace Comm {
namespace {

constexpr std::size_t kSrmSimMotorCommandBytes = 8;
constexpr uint32_t kSrmSimMotorBits = 0x7;
constexpr uint32_t kSrmSimFirstPumpMotor = 3;
constexpr int kSrmSimFirstSpeedShift = 14;
// The status messages: the product in bits 6-7 of byte 0, the flow word at byte 4.
constexpr std::size_t kSrmSimLiquidStatusBytes = 8;
constexpr std::size_t kSrmSimFlowWordAt = 4;
constexpr int kSrmSimProductShift = 6;
constexpr uint32_t kSrmSimRowFailBit = 1u << 23;  // of the section's flow word

uint32_t srm_sim_word(std::span<const uint8_t> data, std::size_t at) {
  return uint32_t{data[at]} | uint32_t{data[at + 1]} << 8 | uint32_t{data[at + 2]} << 16 |
         uint32_t{data[at + 3]} << 24;
}

}  // namespace

void SrmSimPeriph::take_motor_command(std::span<const uint8_t> data) {
  if (data.size() < kSrmSimMotorCommandBytes) return;
  const uint32_t word0 = srm_sim_word(data, 0);
  const uint32_t motor = word0 & kSrmSimMotorBits;
  if (motor < kSrmSimFirstPumpMotor) {
    take_drive_command(motor, word0);
    return;
  }
  if (motor < kSrmSimFirstPumpMotor || motor - kSrmSimFirstPumpMotor >= commanded_flow_.size()) return;
  commanded_flow_[motor - kSrmSimFirstPumpMotor] = (word0 >> kSrmSimFirstSpeedShift) & kLiquidFlowBits;
}

uint32_t SrmSimPeriph::liquid_flow(uint8_t product, uint32_t recorded, bool failed) const {
  if (product >= commanded_flow_.size() || !commanded_flow_[product]) return recorded & kLiquidFlowBits;
  return failed ? 0 : *commanded_flow_[product];
}

bool SrmSimPeriph::next_packet(uint64_t now_us, std::span<uint8_t> out) {
  if (!SimPeriph::next_packet(now_us, out)) return false;
  report_liquid_flow(out);
  return true;
}

void SrmSimPeriph::report_liquid_flow(std::span<uint8_t> packet) const {
  const uint32_t key = can_key(incab_id(packet));
  if (key != kPumpStatusKey && key != kSectionStatusKey) return;
  const std::size_t held = incab_data(packet).size();
  if (held < kSrmSimLiquidStatusBytes) return;
  const std::span<uint8_t> data = packet.subspan(kIncabHeaderLength, held);
  const auto product = static_cast<uint8_t>(data[0] >> kSrmSimProductShift);
  const uint32_t word = srm_sim_word(data, kSrmSimFlowWordAt);
  const bool failed = key == kSectionStatusKey && (word & kSrmSimRowFailBit) != 0;
  const uint32_t flowing = (word & ~kLiquidFlowBits) | liquid_flow(product, word, failed);
  for (std::size_t i = 0; i < 4; ++i) data[kSrmSimFlowWordAt + i] = static_cast<uint8_t>(flowing >> (8 * i));
}

}  // namespace Comm
