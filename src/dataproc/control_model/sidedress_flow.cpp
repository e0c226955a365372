// The sidedress flow estimate: liquid motor speed to gallons per acre at
// the tractor's speed over the sidedress width.
#include "dataproc/control_model/sidedress_flow.h"

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

constexpr int kSidedressSystemMode = 2;
constexpr float kMaxEstimateGapS = 2.0f;
constexpr double kMphPerFootPerSecond = 0.6818182;
constexpr double kSquareFeetPerAcre = 43560.0;
constexpr float kTargetShare = 0.25f;

}  // namespace

void SidedressFlow::estimate(int64_t time_us, uint16_t motor_speed, int system_mode, float speed_mph,
                             const veltrin::config::PlanterConfig& config) {
  const float elapsed_s = static_cast<float>(time_us - last_time_us) / 1'000'000.0f;
  const auto& drives = veltrin::config::active_drive_sections(config);
  const uint32_t pulses_per_rev = drives.empty() ? 0 : drives.Get(0).encoder_pulses_per_rev();
  const float cal = config.sensors().liquid().flow_cal_factor();
  const float width_ft = config.sidedress().effective_width();
  estimate_gal_per_acre = 0.0f;
  if (system_mode == kSidedressSystemMode && last_time_us != 0 && elapsed_s > 0.0f && elapsed_s < kMaxEstimateGapS &&
      speed_mph > 0.0f && !drives.empty() && cal > 0.0f && width_ft > 0.0f) {
    const double revs_per_s = motor_speed / 10.0 * pulses_per_rev / 60.0;
    const double gallons_per_s = revs_per_s * 2.0 / cal;
    const double feet_per_s = speed_mph / kMphPerFootPerSecond;
    estimate_gal_per_acre = static_cast<float>(gallons_per_s / feet_per_s / width_ft * kSquareFeetPerAcre);
  }
  sidedressing = estimate_gal_per_acre > kTargetShare * target_gal_per_acre;
  if (opt::d_planter_control != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS
                 "Planter control liquid flow:  motor_speed=%d, %.3f mph, %.3f gal/acre, %d sidedressing, mode=%d, "
                 "elapsed=%.05f, cal=%.02f, width=%.02f, pul/rev=%u\n",
                 get_current_time_us(), static_cast<int>(motor_speed), static_cast<double>(speed_mph),
                 static_cast<double>(estimate_gal_per_acre), sidedressing ? 1 : 0, system_mode,
                 static_cast<double>(elapsed_s), static_cast<double>(cal), static_cast<double>(width_ft),
                 pulses_per_rev);
  }
  last_time_us = time_us;
}
