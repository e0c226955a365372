// The simulated SRM's liquid pumps: the flow of each product follows the
// pump commands the display sends, so its liquid records report it.
#include "comm/sim/srm_sim_periph.h"

namespace Comm {
namespace {

constexpr std::size_t kSrmSimMotorCommandBytes = 8;
constexpr uint32_t kSrmSimMotorBits = 0x7;
constexpr uint32_t kSrmSimFirstPumpMotor = 3;
constexpr int kSrmSimFirstSpeedShift = 14;
constexpr uint32_t kSrmSimFlowBits = 0x3FFFF;  // 18 bits, as the flow fields of the liquid records

}  // namespace

void SrmSimPeriph::take_motor_command(std::span<const uint8_t> data) {
  if (data.size() < kSrmSimMotorCommandBytes) return;
  const uint32_t word0 = uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24;
  const uint32_t motor = word0 & kSrmSimMotorBits;
  if (motor < kSrmSimFirstPumpMotor || motor - kSrmSimFirstPumpMotor >= commanded_flow_.size()) return;
  commanded_flow_[motor - kSrmSimFirstPumpMotor] = (word0 >> kSrmSimFirstSpeedShift) & kSrmSimFlowBits;
}

uint32_t SrmSimPeriph::liquid_flow(uint8_t product, uint32_t recorded, bool failed) const {
  if (product >= commanded_flow_.size() || !commanded_flow_[product]) return recorded & kSrmSimFlowBits;
  return failed ? 0 : *commanded_flow_[product];
}

}  // namespace Comm
