// The watchdog pass: staleness of the speed packets, the indicator, the
// clearing of the GPS figures, then the checks.
#include "config/field_data/gps_position.h"
#include "dataproc/gps_monitor/gps_monitor.h"

namespace {

constexpr int64_t kTickPeriodUs = 50'000;
constexpr int64_t kSpeedPacketsStaleUs = 5'000'000;

void map_indicator(gps_status& block) {
  // States not listed here keep the indicator they had.
  switch (block.state) {
    case kGpsStateWaitingComm:
    case kGpsStateWaitReading:
    case kGpsStateWaitingFix:
      block.indicator = kGpsIndicatorAcceptable;
      break;
    case kGpsStateLostFix:
    case kGpsStateLostReadings:
    case kGpsStateLostComm:
      block.indicator = kGpsIndicatorFault;
      break;
    default:
      break;
  }
  // Comes after the switch so that an overriding speed source wins over a fault from a lost state.
  if (speed_source_overrides(block)) block.indicator = kGpsIndicatorAcceptable;
}

// Returns whether a post is forced.
bool follow_staleness(GpsMonitor& monitor, int64_t now_us) {
  gps_status& block = monitor.block;
  // A time of 0 means no speed packet yet and counts as stale at once. Otherwise the age must
  // exceed the limit: exactly 5,000,000 us is still fresh.
  const bool stale =
      monitor.last_speed_packet_us == 0 || now_us - monitor.last_speed_packet_us > kSpeedPacketsStaleUs;
  if (!stale) {
    if (block.simulated_speed == 0) map_indicator(block);
    return false;
  }
  // The two waiting states and lost communication say more than lost readings, so they stay; a
  // lost fix, for example, is replaced.
  if (block.state != kGpsStateWaitingComm && block.state != kGpsStateWaitReading && block.state != kGpsStateLostComm)
    block.state = kGpsStateLostReadings;
  // Read before the two fields are reset below. On the next stale pass they are already reset, so
  // the post is forced once and not on each pass.
  const bool forced = block.simulated_speed != 0 || block.speed_source != kSpeedSourceGps;
  block.simulated_speed = 0;
  block.speed_source = kSpeedSourceGps;
  map_indicator(block);
  return forced;
}

// Returns whether a post is forced.
bool clear_figures(GpsMonitor& monitor, int32_t& position_lost) {
  gps_status& block = monitor.block;
  const bool without_gps = block.state == kGpsStateWaitingComm || block.state == kGpsStateLostFix ||
                           block.state == kGpsStateLostReadings || block.state == kGpsStateLostComm;
  if (!without_gps || block.simulated_speed != 0 || speed_source_overrides(block)) return false;
  // Compared before the zeroing, so only the pass that really wipes a figure forces a post.
  const bool forced =
      block.gps_time_s != 0 || block.latitude != 0.0 || block.longitude != 0.0 || block.current_speed != 0.0f;
  block.gps_time_s = 0;
  block.latitude = 0.0;
  block.longitude = 0.0;
  block.current_speed = 0.0f;
  block.ground_speed = 0.0f;
  block.gps_speed = 0.0f;
  set_gps_monitor_last_position(GpsMonitorPosition{});
  // Set on each pass that gets here, even when the figures were already zero.
  position_lost = 1;
  return forced;
}

}  // namespace

void gps_monitor_tick(GpsMonitor& monitor, int32_t& position_lost, int32_t& no_position,
                      const GpsThreadInputs& inputs, const veltrin::config::PlanterConfig& config) {
  const int64_t now_us = monitor.clock.monotonic_us();
  // After a pass at 1,000,000 us, a call at 1,049,999 returns and one at 1,050,000 runs. The first
  // pass and a reset in progress skip the wait.
  if (!inputs.reset_in_progress && monitor.last_pass_us != 0 && now_us - monitor.last_pass_us < kTickPeriodUs)
    return;
  gps_status& block = monitor.block;
  const int8_t indicator = block.indicator;
  bool forced = follow_staleness(monitor, now_us);
  // Runs second because it acts on the lost-readings state that the staleness step may just have
  // set. The call stands left of the "or" so that it isn't skipped when a post is already forced.
  forced = clear_figures(monitor, position_lost) || forced;
  if (monitor.last_valid_position_us == 0 && block.simulated_speed == 0 && block.indicator != kGpsIndicatorAcceptable)
    no_position = 1;
  if (forced || block.indicator != indicator) gps_monitor_post_status(monitor);
  // Only the first pass of a reset stamps its start, so this must come before reset_seen is
  // updated.
  if (inputs.reset_in_progress && !monitor.reset_seen) monitor.reset_start_us = now_us;
  monitor.reset_seen = inputs.reset_in_progress;
  run_gps_checks(monitor, inputs, config, now_us);
  monitor.last_pass_us = now_us;
}
