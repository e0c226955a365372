// The simulated SRM's motor commands and liquid pumps: the flow of each
// product follows the pump commands the display sends, so its liquid status messages report the
// flow commanded when they go out; while the display overrides the pump's
// duty, the pump reports the flow of its curve and each section its share.
// The pump reports the duty it runs at: the overridden one, else the one
// its curve needs for the flow it reports.
// A section's ball valve stands open while it reports a flow, else closed.
#include <algorithm>
#include <cmath>
#include <optional>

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
// The section's ball valve: commanded (bits 8-19) and actual (bits 20-31)
// angle of word 0 in tenths of a degree; open, it sits at 45 degrees.
constexpr int kSrmSimBallCommandedShift = 8;
constexpr int kSrmSimBallActualShift = 20;
constexpr uint32_t kSrmSimBallBits = 0xFFFFFF00;
constexpr uint32_t kSrmSimBallOpenTenths = 450;

// The pump override message: mode byte, then the duty (ten-thousandths of a percent) at byte 4.
constexpr std::size_t kSrmSimPumpOverrideBytes = 8;
constexpr uint8_t kSrmSimPumpOverrideMode = 5;
constexpr double kSrmSimDutyScale = 10'000.0;
// The pump's curve: no flow up to 10 % duty, then a straight rise to 8 gal/min at 90 %.
constexpr double kSrmSimPumpStartPercent = 10.0;
constexpr double kSrmSimPumpFullPercent = 90.0;
constexpr double kSrmSimPumpFullGpm = 8.0;
constexpr double kSrmSimFlowPerGallonPerFoot = 1e6;  // the flow field's millionths
constexpr std::size_t kSrmSimPumpDutyBytes = 2;
constexpr uint8_t kSrmSimDutyBits = 0x7F;

uint32_t srm_sim_word(std::span<const uint8_t> data, std::size_t at) {
  return uint32_t{data[at]} | uint32_t{data[at + 1]} << 8 | uint32_t{data[at + 2]} << 16 | uint32_t{data[at + 3]} << 24;
}

void srm_sim_set_word(std::span<uint8_t> data, std::size_t at, uint32_t word) {
  for (std::size_t i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(word >> (8 * i));
}

// A section's word 0 with the ball valve open while it flows, unless the record gives its angles.
uint32_t srm_sim_ball_valve(uint32_t word0, uint32_t flow) {
  if ((word0 & kSrmSimBallBits) != 0) return word0;
  const uint32_t angle = flow != 0 ? kSrmSimBallOpenTenths : 0;
  return word0 | angle << kSrmSimBallCommandedShift | angle << kSrmSimBallActualShift;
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

double srm_sim_pump_gpm(double duty_percent) {
  const double share = (duty_percent - kSrmSimPumpStartPercent) / (kSrmSimPumpFullPercent - kSrmSimPumpStartPercent);
  return kSrmSimPumpFullGpm * std::clamp(share, 0.0, 1.0);
}

uint8_t srm_sim_pump_duty(double gpm) {
  if (!(gpm > 0.0)) return 0;
  const double share = std::min(gpm / kSrmSimPumpFullGpm, 1.0);
  return static_cast<uint8_t>(
      std::lround(kSrmSimPumpStartPercent + share * (kSrmSimPumpFullPercent - kSrmSimPumpStartPercent)));
}

void SrmSimPeriph::take_pump_override(std::span<const uint8_t> data) {
  if (data.size() < kSrmSimPumpOverrideBytes) return;
  if (data[0] != kSrmSimPumpOverrideMode) {
    pump_duty_percent_.reset();
    return;
  }
  pump_duty_percent_ = srm_sim_word(data, 4) / kSrmSimDutyScale;
}

uint32_t SrmSimPeriph::flow_per_foot(double gpm) const {
  // Gallons a foot of the ground speed the module last reported (the one
  // the display turns its flow back into gallons a minute with), else of
  // the one it was last given; none standing.
  const double feet_per_second = status_fps_x100_.value_or(ground_fps_x100_) / 100.0;
  if (!(feet_per_second > 0.0)) return 0;
  const double per_foot = gpm / 60.0 / feet_per_second;
  return std::min(static_cast<uint32_t>(std::lround(per_foot * kSrmSimFlowPerGallonPerFoot)), kLiquidFlowBits);
}

double SrmSimPeriph::gallons_a_minute(uint32_t flow) const {
  const double feet_per_second = status_fps_x100_.value_or(ground_fps_x100_) / 100.0;
  return flow / kSrmSimFlowPerGallonPerFoot * feet_per_second * 60.0;
}

uint32_t SrmSimPeriph::liquid_flow(uint8_t product, uint32_t recorded, bool failed, bool section) const {
  const std::optional<double> overridden_gpm =
      section ? pump_share_gpm_
              : (pump_duty_percent_ ? std::optional<double>(srm_sim_pump_gpm(*pump_duty_percent_)) : std::nullopt);
  const bool commanded = product < commanded_flow_.size() && commanded_flow_[product];
  if (failed && (overridden_gpm || commanded)) return 0;
  if (overridden_gpm) return flow_per_foot(*overridden_gpm);
  if (!commanded) return recorded & kLiquidFlowBits;
  return *commanded_flow_[product];
}

void SrmSimPeriph::report_pump_duty(std::span<uint8_t> data) const {
  const auto product = static_cast<uint8_t>(data[0] >> kSrmSimProductShift);
  const bool commanded = product < commanded_flow_.size() && commanded_flow_[product];
  if (!pump_duty_percent_ && !commanded) return;  // the recorded duty
  const uint8_t duty = pump_duty_percent_
                           ? static_cast<uint8_t>(std::lround(std::clamp(*pump_duty_percent_, 0.0, 100.0)))
                           : srm_sim_pump_duty(gallons_a_minute(*commanded_flow_[product]));
  data[1] = static_cast<uint8_t>((data[1] & ~kSrmSimDutyBits) | duty);
}

void SrmSimPeriph::report_liquid_status(std::span<uint8_t> packet) const {
  const uint32_t key = can_key(incab_id(packet));
  if (key == kPumpDutyKey) {
    const std::size_t held = incab_data(packet).size();
    if (held >= kSrmSimPumpDutyBytes) report_pump_duty(packet.subspan(kIncabHeaderLength, held));
    return;
  }
  if (key != kPumpStatusKey && key != kSectionStatusKey) return;
  const std::size_t held = incab_data(packet).size();
  if (held < kSrmSimLiquidStatusBytes) return;
  const std::span<uint8_t> data = packet.subspan(kIncabHeaderLength, held);
  const auto product = static_cast<uint8_t>(data[0] >> kSrmSimProductShift);
  const uint32_t word = srm_sim_word(data, kSrmSimFlowWordAt);
  const bool section = key == kSectionStatusKey;
  const bool failed = section && (word & kSrmSimRowFailBit) != 0;
  const uint32_t flow = liquid_flow(product, word, failed, section);
  srm_sim_set_word(data, kSrmSimFlowWordAt, (word & ~kLiquidFlowBits) | flow);
  if (section) srm_sim_set_word(data, 0, srm_sim_ball_valve(srm_sim_word(data, 0), flow));
}

}  // namespace Comm
