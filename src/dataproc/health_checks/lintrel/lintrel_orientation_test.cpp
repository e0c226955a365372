/*
 * Follows a drive through states 1 (speeding up), 2 (driving on), 3 (slowing down) and 4
 * (stopped), then judges the accelerations gathered on the way. Speed packets make the moves from
 * 1 to 2 and 3 to 4, and update_state makes the timed one from 2 to 3. Module packets only update
 * the extremes in the record and set send_now_, so their values reach the GUI with the next
 * update_state. A run ends in state 6 when judged or 7 when canceled.
 */
#include "dataproc/health_checks/lintrel/lintrel_orientation_test.h"

#include <cmath>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "dataproc/health_checks/lintrel/lintrel_test_holder.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/gui_packets.h"

namespace {

constexpr float kOrientationStartMph = 4.0f;
constexpr float kOrientationStopMph = 0.5f;
constexpr int64_t kOrientationDriveUs = 10'000'000;
constexpr float kOrientationMinForward = 2.0f;
constexpr float kOrientationMinVertical = 20.0f;
// Byte offsets of the values read from the module data packet.
constexpr std::size_t kOrientationEarlyStartByte = 99;
constexpr std::size_t kOrientationVerticalHighByte = 106;  // orientations 9 to 12
constexpr std::size_t kOrientationVerticalLowByte = 108;   // orientations 1 to 8
constexpr std::size_t kOrientationForwardByte = 110;
constexpr std::size_t kOrientationReferenceByte = 112;
constexpr uint8_t kOrientationEarlyStartBit = 0x80;
constexpr uint16_t kOrientationForwardMask = 0x7FFF;

uint16_t orientation_packet_u16(const ThreadComm::DcSvDataPacket& packet, std::size_t offset) {
  // Checked against the highest offset read, so the packet must be at least 114 bytes long.
  static_assert(sizeof(ThreadComm::DcSvDataPacket) >= kOrientationReferenceByte + sizeof(uint16_t));
  uint16_t value = 0;
  // Copied bytewise because the offset need not suit a uint16_t's alignment; the value is in the
  // machine's own byte order.
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&packet) + offset, sizeof value);
  return value;
}

// The module's acceleration units: raw / 100 - 35.
float module_acceleration(uint16_t raw) { return static_cast<float>(raw) / 100.0f - 35.0f; }

}  // namespace

void LintrelOrientationTest::start_test(const veltrin::config::ConfigRef& config) {
  if (lnm_present(0) && (state_ == 0 || state_ == 6 || state_ == 7)) {
    config_ = config;
    post_start(kCode);
    record_.clear();
    record_.test_date = wall_s();
    // Taken once at the start, so the packets and the verdict of a run use the same orientation.
    record_.lnm_orientation = static_cast<int32_t>(planter_config().lintrel().orientation());
    state_ = 1;
  }
  update_state();
}

void LintrelOrientationTest::stop_test() {
  state_ = 5;
  update_state();
}

void LintrelOrientationTest::process_speed(float mph) {
  const int before = state_;
  // The limits are strict, so exactly 4.0 mph does not start the drive. Speed has no effect in
  // state 2, where only time counts.
  if (state_ == 1 && mph > kOrientationStartMph) state_ = 2;
  if (state_ == 3 && mph < kOrientationStopMph) state_ = 4;
  if (state_ != before) update_state();
}

void LintrelOrientationTest::process_lnm_data(const ThreadComm::DcSvDataPacket& packet) {
  if (packet.module_index != 0 || state_ < 1 || state_ > 3) return;
  // The top bit of the forward word is masked off as not part of the value. The fixed -35 cancels
  // in the difference: raw 3800 against a reference of 3500 gives 3.0 - 0.0 = 3.0.
  const float forward =
      module_acceleration(orientation_packet_u16(packet, kOrientationForwardByte) & kOrientationForwardMask) -
      module_acceleration(orientation_packet_u16(packet, kOrientationReferenceByte));
  const int32_t orientation = record_.lnm_orientation;
  // Stays 0 for an orientation outside 1 to 12, which passed() rejects in any case.
  float vertical = 0;
  if (orientation >= 1 && orientation <= 8)
    vertical = module_acceleration(orientation_packet_u16(packet, kOrientationVerticalLowByte));
  if (orientation >= 9 && orientation <= 12)
    vertical = module_acceleration(orientation_packet_u16(packet, kOrientationVerticalHighByte));
  const bool early_start =
      (reinterpret_cast<const unsigned char*>(&packet)[kOrientationEarlyStartByte] & kOrientationEarlyStartBit) != 0;
  if (state_ == 1) {
    if (early_start && record_.early_start_set == 0) {
      record_.early_start_set = 1;
      send_now_ = true;
    }
    if (forward > record_.starting_max_accel) {
      record_.starting_max_accel = forward;
      send_now_ = true;
    }
  }
  if (state_ == 3 && forward < record_.stopping_max_accel) {
    record_.stopping_max_accel = forward;
    send_now_ = true;
  }
  // Keeps the reading nearest to zero, with its sign, so one weak reading decides the verdict:
  // after -25 a reading of -18 is kept, and -18 misses the -20 limit of orientations 5 to 8.
  if (std::fabs(vertical) < std::fabs(record_.vertical_min_accel)) {
    record_.vertical_min_accel = vertical;
    send_now_ = true;
  }
}

void LintrelOrientationTest::update_state() {
  const int64_t now = now_us();
  if (take_state_change(now)) {
    if (state_ == 6) record_completion();
    LINTREL_LOG("LNM Orientation Test:  state -> %d", state_);
  }
  if (state_ >= 1 && state_ <= 3 && record_.test_state != state_) {
    record_.test_state = state_;
    send_now_ = true;
  }
  // The added 1 makes the wait strict: 10,000,000 µs is not enough, 10,000,001 is. The next call
  // copies state 3 into test_state and sends the record again.
  if (state_ == 2 && waited_more_than(now, kOrientationDriveUs + 1)) state_ = 3;
  if (state_ == 4 || state_ == 5) _finish();
  if (state_ > 7) {
    state_ = 0;
    record_.test_state = 0;
  }
  _send_data_to_gui();
}

// The sign wanted depends on the orientation: 1 to 4 and 9 to 12 need more than +20 vertically, 5
// to 8 less than -20. All four conditions must hold for a pass.
bool LintrelOrientationTest::passed() const {
  const int32_t orientation = record_.lnm_orientation;
  bool vertical_ok = false;
  if ((orientation >= 1 && orientation <= 4) || (orientation >= 9 && orientation <= 12)) {
    vertical_ok = record_.vertical_min_accel > kOrientationMinVertical;
  } else if (orientation >= 5 && orientation <= 8) {
    vertical_ok = record_.vertical_min_accel < -kOrientationMinVertical;
  }
  return record_.starting_max_accel > kOrientationMinForward && record_.stopping_max_accel < -kOrientationMinForward &&
         record_.early_start_set == 1 && vertical_ok;
}

void LintrelOrientationTest::_finish() {
  post_stop(kCode);
  if (state_ == 4) {
    post_result_event(passed() ? "Orientation: Passed" : "Orientation: Failed");
    record_.test_state = 4;
    state_ = 6;
    // Stored after test_state is set, so the kept record reads as finished. A canceled run is not
    // stored.
    results().store(record_);
  } else {
    post_result_event("Orientation: Canceled");
    record_.test_state = 5;
    state_ = 7;
  }
  send_now_ = true;
}

void LintrelOrientationTest::_send_data_to_gui() {
  // New extremes arrive while the state stays the same, so send_now_ is needed beside the state
  // comparison.
  if (state_ == sent_state_ && !send_now_) return;
  if (state_ != sent_state_) LINTREL_LOG("LNM Orientation Test:  GUI state -> %d", record_.test_state);
  post_gui(GUI_DATA_IN_LNM_ORIENTATION_TEST, &record_, sizeof record_);
  send_now_ = false;
}
