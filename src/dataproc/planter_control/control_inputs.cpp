/*
 * Stores the latest in-cab, Lintrel, drive and motion news and works out from it which speed
 * source and which calibration apply. Most take_ methods only record values, some with a time;
 * drop_stale_sources compares those times with the clock, so it has to run before
 * alternate_speed_selector for a silent source to give way to GPS. A calibration goes through
 * accept_start, request_stop and take_due_stop, which share active_cal and pending_stop.
 */
#include "dataproc/planter_control/control_inputs.h"

#include <cinttypes>

#include "dataproc/gps_filter/gps_reading.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/planter_control_gateway_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"

namespace {

constexpr uint8_t kIncabPlantingMask = 0xAA;  // bits 1, 3, 5 and 7
constexpr uint8_t kIncabPlantingBits = 0x22;  // 1 and 5 set, 3 and 7 clear
constexpr uint8_t kIncabMasterOff = 0x80;
constexpr float kInputMphPerFps = GpsReading::kMphPerFootPerSecond;

bool stale_source_log_on() { return opt::d_gps != 0 || opt::d_detailed_log != 0; }

}  // namespace

// Goes from mm/s through m/s and ft/s to mph: 1000 mm/s is 3.28 ft/s, or about 2.24 mph.
float ControlInputState::cpm_speed_mph(uint16_t mm_per_s) {
  return static_cast<float>(mm_per_s / 1000.0 / 0.3048 * kInputMphPerFps);
}

void ControlInputState::take_incab_status(const ThreadComm::PlanterControlIncabStatusPacket& packet) {
  const int64_t time_us = int64_t{packet.seconds} * 1'000'000 + packet.microseconds;
  const float mph = packet.radar_velocity * kInputMphPerFps;
  // The first packet serves as its own predecessor, so a comparison of the two bytes shows no
  // switch change at startup.
  previous_switch_byte = switch_seen_ ? switch_byte : packet.switch_status;
  switch_byte = packet.switch_status;
  switch_seen_ = true;
  // 0x22 means planting; 0xA2 does not, because bit 7 is set, and that same bit turns master_off
  // on.
  planting_switch = (switch_byte & kIncabPlantingMask) == kIncabPlantingBits;
  master_off = (switch_byte & kIncabMasterOff) != 0;
  radar_valid = packet.stable == 1;
  if (radar_valid) {
    radar_mph = mph;
    radar_time_us = time_us;
  }
  // The history takes the speed of unstable reports too, while radar_mph and radar_time_us keep
  // the last stable one and so can grow stale.
  radar_history.push(time_us, mph);
}

void ControlInputState::take_lnm_vr_data(int32_t speed_source, int64_t now_us) {
  lintrel_speed_source = speed_source;
  lintrel_vr_data_us = now_us;
}

void ControlInputState::take_lnm_module_speed(uint16_t hundredths_fps, int64_t time_us) {
  lintrel_module_mph = static_cast<float>(hundredths_fps / 100.0 * kInputMphPerFps);
  lintrel_module_us = time_us;
}

void ControlInputState::take_srm_status(uint8_t first_byte, int64_t now_us) {
  drive_speed_source = first_byte & 0x0F;
  srm_status_us = now_us;
}

void ControlInputState::take_lnm_presence(const PlanterControlLnmPresencePacket& packet) {
  lintrel_reported = packet.lnm1_active != 0;
  incab_reported = packet.lnm_any != 0;
}

// Flags 0x01 set only the control flag, 0x02 sets both.
void ControlInputState::take_lnm_control_flags(uint8_t flags) {
  lintrel_flag = (flags & 0x02) != 0;
  lintrel_control_flag = (flags & 0x03) != 0;
}

void ControlInputState::take_gyro(const PlanterControlSrmGyroPacket& packet) {
  gyro.add(packet.time_a, packet.valid_a != 0, packet.yaw_a, packet.status);
  accel.add(packet.time_b, packet.valid_b != 0, packet.yaw_b, 0);
  if (opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "PC gyro %d %d  %d %d  %d %" PRId64 "  accel %d %d %d %" PRId64 "\n", get_current_time_us(),
                 packet.yaw_a, gyro.peak(), packet.status, gyro.status(), gyro.latest_present() ? 1 : 0, gyro.time_us(),
                 packet.yaw_b, accel.peak(), accel.latest_present() ? 1 : 0, accel.time_us());
  }
}

// Once id 2 has taken over from id 1, a stop for id 1 no longer matches active_cal: request_stop
// ignores it, and take_due_stop drops one already pending.
bool ControlInputState::accept_start(int32_t id) {
  if (active_cal != 0 && id != active_cal && !(id == 2 && active_cal == 1)) return false;
  active_cal = id;
  return true;
}

void ControlInputState::request_stop(int32_t id) {
  if (id == active_cal) pending_stop = id;
}

int32_t ControlInputState::take_due_stop(bool autoload_active) {
  if (pending_stop == 0) return 0;
  if (pending_stop != active_cal) {
    pending_stop = 0;
    return 0;
  }
  // Both ids stay in place here, so the stop is tried again on the next call until the auto-load
  // ends.
  if (pending_stop == kStopWaitsForAutoload && autoload_active) return 0;
  const int32_t id = pending_stop;
  active_cal = 0;
  pending_stop = 0;
  return id;
}

void ControlInputState::drop_stale_sources(int64_t now_us) {
  const bool vr_data_stale = is_stale(lintrel_vr_data_us, now_us, kSourceStaleUs);
  // Radar and module each need two fresh times, their own speed and the Lintrel news that selected
  // them; losing either one is enough to fall back.
  const bool lintrel_stale = (lintrel_speed_source == kLintrelSpeedRadar &&
                              (is_stale(radar_time_us, now_us, kSourceStaleUs) || vr_data_stale)) ||
                             (lintrel_speed_source == kLintrelSpeedModule &&
                              (is_stale(lintrel_module_us, now_us, kSourceStaleUs) || vr_data_stale));
  if (lintrel_stale) {
    lintrel_speed_source = kLintrelSpeedGps;
    if (stale_source_log_on()) {
      debug_printf(DLOG_TS "Stale LNM Packet - switching LNM speed source to GPS\n", get_current_time_us());
    }
  }
  if (drive_speed_source != kDriveSpeedGps && is_stale(srm_status_us, now_us, kSourceStaleUs)) {
    drive_speed_source = kDriveSpeedGps;
    if (stale_source_log_on()) {
      debug_printf(DLOG_TS "Stale kRotor data - switching kRotor speed source to GPS\n", get_current_time_us());
    }
  }
}

int32_t ControlInputState::alternate_speed_selector(bool electric_drives) const {
  if (!electric_drives) return lintrel_speed_source;
  return drive_speed_source == 2 || drive_speed_source == 4 ? 1 : 0;
}
