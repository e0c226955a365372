#include "dataproc/module_blocks/cpm_blocks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "PlanterConfig.pb.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "packets/comm_in_cpm_packets.h"
#include "packets/dc_cpm_packets.h"
#include "packets/gui_packets.h"
#include "packets/planter_feature_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::config::PlanterConfig_PlanterControl;

// The planter control system's byte among the feature status bytes.
constexpr std::size_t kFeaturePlanterControl =
    offsetof(ThreadComm::DcPlanterFeatureStatusPacket, pc) - offsetof(ThreadComm::DcPlanterFeatureStatusPacket, srm);
constexpr float kCpmAlarmDistance = 5.0f;
constexpr float kCpmAlertDistance = 1.0f;
constexpr uint8_t kCpmExecFlagBit = 0x02;

// The nearest int32; 0 for NaN.
int32_t saturating_int(float value) {
  if (std::isnan(value)) return 0;
  constexpr float kLow = static_cast<float>(std::numeric_limits<int32_t>::min());
  constexpr float kHigh = 2147483520.0f;  // the largest float below 2^31
  return static_cast<int32_t>(std::clamp(value, kLow, kHigh));
}

uint8_t wheel_weight_sample(int16_t weight) { return static_cast<uint8_t>((int32_t{weight} + 1000) / 50); }

template <typename Block>
bool differs(const Block& a, const Block& b) {
  return std::memcmp(&a, &b, sizeof(Block)) != 0;
}

}  // namespace

void CpmBlocks::post_wheel_weight_if_changed() {
  if (!differs(wheel_weight_, posted_wheel_weight_)) return;
  post_gui_block(GUI_DATA_IN_WEIGHT_MANAGEMENT, wheel_weight_);
  posted_wheel_weight_ = wheel_weight_;
}

void CpmBlocks::post_vacuum_if_changed() {
  if (!differs(vacuum_, posted_vacuum_)) return;
  post_gui_block(GUI_DATA_IN_CCS_PRESSURE, vacuum_);
  posted_vacuum_ = vacuum_;
}

void CpmBlocks::trim_samples(int keep) {
  const int drop = sample_count_ - keep;
  if (drop <= 0) return;
  std::copy(samples_.begin() + drop, samples_.begin() + sample_count_, samples_.begin());
  sample_count_ = keep;
}

void CpmBlocks::update_cpm_wheel_weight(const ThreadComm::DcCpmWheelWeightPacket& packet) {
  for (std::size_t i = 0; i < std::size(packet.weights); ++i) {
    wheel_weight_.wheel_weights[i] = static_cast<float>(packet.weights[i]);
  }
  trim_samples(2);
  samples_[static_cast<std::size_t>(sample_count_++)] = {
      wheel_weight_sample(packet.weights[0]), wheel_weight_sample(packet.weights[2]),
      wheel_weight_sample(packet.weights[4]), wheel_weight_sample(packet.weights[6])};
  post_wheel_weight_if_changed();
}

void CpmBlocks::update_cpm_applied_force(const ThreadComm::DcCpmAppliedForcePacket& packet) {
  wheel_weight_.applied_force[0] = saturating_int(packet.left_wing_force);
  wheel_weight_.applied_force[1] = saturating_int(packet.right_wing_force);
  wheel_weight_.applied_force[2] = saturating_int(packet.hitch_force);
  post_wheel_weight_if_changed();
}

void CpmBlocks::update_cpm_pcs(const ThreadComm::DcCpmPcsStatusPacket& packet,
                               const veltrin::config::PlanterConfig& config) {
  std::copy(packet.fields + 1, packet.fields + 5, vacuum_.pcs_status);
  const bool cpm_data = vacuum_.vacuum_present != 0 || vacuum_.pressure_present != 0;
  if (!cpm_data) {
    vacuum_.control_status = kCpmNoData;
  } else if (config.planter_control().vacuum_control_mode() != PlanterConfig_PlanterControl::VACUUM_CONTROL_MODE_AUTO) {
    vacuum_.control_status = kCpmNormal;
  } else {
    const float away = std::fabs(vacuum_.measured_vacuum - config.planter_control().vacuum_control_auto_target());
    vacuum_.control_status = away > kCpmAlarmDistance ? kCpmAlarm : away > kCpmAlertDistance ? kCpmAlert : kCpmNormal;
  }
  post_vacuum_if_changed();
}

void CpmBlocks::update_cpm_vacuum(const ThreadComm::DcCpmVacCcsStatusPacket& packet) {
  vacuum_.vacuum_present = packet.flags[0];
  vacuum_.pressure_present = packet.flags[1];
  vacuum_.vacuum_status = (packet.flags[2] & 1) | (packet.flags[3] & 1) << 1;
  vacuum_.measured_vacuum = packet.values[0];
  post_vacuum_if_changed();
}

void CpmBlocks::post_cpm_status_if_changed() { post_vacuum_if_changed(); }

void CpmBlocks::cpm_cycle_step(const system_info_data& info) {
  const bool detected = (info.feature_status[kFeaturePlanterControl] & kFeatureDetected) != 0;
  if (detected) {
    wheel_weight_.present = 1;
  } else if (wheel_weight_.present != 0 || first_cycle_) {
    wheel_weight_ = {};
    sample_count_ = 0;
    post_gui_block(GUI_DATA_IN_WEIGHT_MANAGEMENT, wheel_weight_);
    posted_wheel_weight_ = wheel_weight_;
  }
  first_cycle_ = false;
}

void CpmBlocks::cpm_control_step(const system_info_data& info) {
  const bool active = info.cpm.periph_state == PERIPH_ACTIVE;
  if ((!active && vacuum_.present != 0) || first_control_) {
    vacuum_ = {};
    post_gui_block(GUI_DATA_IN_CCS_PRESSURE, vacuum_);
    posted_vacuum_ = vacuum_;
  } else if (active) {
    vacuum_.present = 1;
  }
  first_control_ = false;
}

int CpmBlocks::pop_cpm_samples(std::span<uint8_t, kCpmSampleRecordBytes * kCpmSampleRecordsHandedOut> samples) {
  trim_samples(static_cast<int>(kCpmSampleRecordsHandedOut));
  const int count = sample_count_;
  for (int i = 0; i < count; ++i) {
    std::copy(samples_[static_cast<std::size_t>(i)].begin(), samples_[static_cast<std::size_t>(i)].end(),
              samples.begin() + static_cast<std::ptrdiff_t>(i * kCpmSampleRecordBytes));
  }
  sample_count_ = 0;
  return count;
}

void CpmBlocks::send_cpm_exec_command(bool flag) {
  ThreadComm::post_comm_in(new ThreadComm::comm_in_cpm_exec_command(flag ? kCpmExecFlagBit : 0));
}
