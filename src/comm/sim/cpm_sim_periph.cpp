// The simulated control module's boot, weight management and reports.
#include "comm/sim/cpm_sim_periph.h"

#include <algorithm>

#include "comm/drivers/cpm.h"
#include "comm/drivers/driver.h"
#include "comm/framing/incab_packet.h"
#include "comm/programmer/image_catalogue.h"

namespace Comm {
namespace {

constexpr uint32_t kCpmSimDeviceResetKey = 0xBE;
constexpr uint32_t kCpmSimBootKey = 0xE5;
constexpr uint32_t kCpmSimIdentifyKey = 0xE0;
constexpr uint32_t kCpmSimConfigStateKey = 0x88;
constexpr uint32_t kCpmSimAppliedForceCommandKey = 0x89;
constexpr uint32_t kCpmSimWheelWeightsKey = 0x85;
constexpr uint32_t kCpmSimAppliedForceKey = 0x86;
constexpr uint32_t kCpmSimStatusKey = 0xAE;
constexpr uint64_t kCpmSimReportPeriodUs = 200'000;
constexpr std::size_t kCpmSimConfigStateBytes = 4;
constexpr std::size_t kCpmSimAppliedForceBytes = 3;
constexpr uint8_t kCpmSimAutomaticBit = 0x02;
constexpr uint8_t kCpmSimPlanterControlBit = 0x01;
// The message scalings: wheel weights byte x 50 - 1000, wing forces
// byte x 100 - 12000, the hitch force byte x 50 - 6000, the maximum
// weight off the planter byte x 50.
constexpr int32_t kCpmSimWeightStep = 50;
constexpr int32_t kCpmSimWeightOffset = 1000;
constexpr int32_t kCpmSimWingStep = 100;
constexpr int32_t kCpmSimWingOffset = 12000;
constexpr int32_t kCpmSimHitchStep = 50;
constexpr int32_t kCpmSimHitchOffset = 6000;
// What each section's wheels carry with every cylinder at rest (lb).
constexpr int32_t kCpmSimWingWeightLbs = 3000;
constexpr int32_t kCpmSimCentreWeightLbs = 5000;

SimPacket cpm_sim_packet(uint32_t key, std::span<const uint8_t> data) {
  SimPacket packet{};
  packet[1] = static_cast<uint8_t>(data.size());
  set_j1939_pgn(packet, key);
  std::copy(data.begin(), data.end(), packet.begin() + kIncabHeaderLength);
  return packet;
}

uint8_t cpm_sim_code(int32_t value, int32_t step, int32_t offset) {
  return static_cast<uint8_t>(std::clamp((value + offset) / step, 0, 255));
}

}  // namespace

CpmSimPeriph::CpmSimPeriph(bool planter_control)
    : SimPeriph(kIdGroupCan, kNoSimSubAddress, static_cast<uint8_t>(kCpmAddress)), planter_control_(planter_control) {}

void CpmSimPeriph::handle_packet(std::span<const uint8_t> packet) {
  if (!holds_incab_data(packet)) return;
  const uint32_t id = incab_id(packet);
  if (is_pdu2(id) || pdu_specific(id) != address()) return;
  const std::span<const uint8_t> data = incab_data(packet);
  switch (can_key(id)) {
    case kCpmSimDeviceResetKey: {
      running_ = false;
      std::array<uint8_t, 10> identify{static_cast<uint8_t>(kCpmDeviceType)};
      const auto version = cpm_image()->version().bytes();
      std::copy(version.begin(), version.end(), identify.begin() + 1);
      queue_now(cpm_sim_packet(kCpmSimIdentifyKey, identify));
      break;
    }
    case kCpmSimBootKey:
      running_ = true;
      break;
    case kCpmSimConfigStateKey:
      take_config_state(data);
      break;
    case kCpmSimAppliedForceCommandKey:
      take_applied_force(data);
      break;
    default:
      break;
  }
}

void CpmSimPeriph::take_config_state(std::span<const uint8_t> data) {
  if (data.size() < kCpmSimConfigStateBytes) return;
  automatic_ = (data[0] & kCpmSimAutomaticBit) != 0;
  max_off_planter_lbs_ = data[1] * kCpmSimWeightStep;
}

void CpmSimPeriph::take_applied_force(std::span<const uint8_t> data) {
  if (data.size() < kCpmSimAppliedForceBytes) return;
  manual_forces_ = {data[0] * kCpmSimWingStep - kCpmSimWingOffset, data[1] * kCpmSimWingStep - kCpmSimWingOffset,
                    data[2] * kCpmSimHitchStep - kCpmSimHitchOffset};
}

std::array<int32_t, 3> CpmSimPeriph::cylinder_forces() const {
  if (automatic_) return {0, 0, max_off_planter_lbs_};
  return manual_forces_;
}

std::array<int32_t, 4> CpmSimPeriph::wheel_weights() const {
  const auto [left_wing, right_wing, hitch] = cylinder_forces();
  return {kCpmSimWingWeightLbs + left_wing, kCpmSimWingWeightLbs + right_wing,
          kCpmSimCentreWeightLbs - left_wing - hitch / 2, kCpmSimCentreWeightLbs - right_wing - (hitch - hitch / 2)};
}

bool CpmSimPeriph::next_packet(uint64_t now_us, std::span<uint8_t> out) {
  if (running_ && now_us >= next_report_us_) {
    next_report_us_ = now_us + kCpmSimReportPeriodUs;
    queue_reports(now_us);
  }
  return SimPeriph::next_packet(now_us, out);
}

void CpmSimPeriph::queue_reports(uint64_t now_us) {
  const std::array<uint8_t, 1> status{planter_control_ ? kCpmSimPlanterControlBit : uint8_t{0}};
  queue_at(now_us, cpm_sim_packet(kCpmSimStatusKey, status));
  std::array<uint8_t, 8> weights{};
  const std::array<int32_t, 4> wheels = wheel_weights();
  for (std::size_t section = 0; section < wheels.size(); ++section) {
    const uint8_t code = cpm_sim_code(wheels[section], kCpmSimWeightStep, kCpmSimWeightOffset);
    weights[2 * section] = code;      // actual
    weights[2 * section + 1] = code;  // target
  }
  queue_at(now_us, cpm_sim_packet(kCpmSimWheelWeightsKey, weights));
  const auto [left_wing, right_wing, hitch] = cylinder_forces();
  const std::array<uint8_t, 3> forces{cpm_sim_code(left_wing, kCpmSimWingStep, kCpmSimWingOffset),
                                      cpm_sim_code(right_wing, kCpmSimWingStep, kCpmSimWingOffset),
                                      cpm_sim_code(hitch, kCpmSimHitchStep, kCpmSimHitchOffset)};
  queue_at(now_us, cpm_sim_packet(kCpmSimAppliedForceKey, forces));
}

}  // namespace Comm
