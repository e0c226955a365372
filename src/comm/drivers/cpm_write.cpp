// The control-module driver's transmit schedule: at most one message per
// call, the first due of keep-alive, reset request or programmer message,
// boot, then the configuration messages.
#include <array>

#include "comm/drivers/cpm.h"
#include "comm/drivers/cpm_config_source.h"
#include "comm/drivers/j1939_send.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/periph_notification.h"
#include "debuglog/debug_log.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr uint32_t kCpmHeartbeatKey = 0xF203;
constexpr uint32_t kCpmDeviceResetKey = 0xBE;
constexpr uint32_t kCpmBootKey = 0xE5;
constexpr int64_t kCpmResetTimeoutUs = 10'000'000;
constexpr int64_t kCpmLostAfterUs = 5'000'000;
constexpr int kCpmLostNotificationCode = 13;

}  // namespace

int Cpm::get_write_data(std::span<uint8_t> packet) {
  if (!enabled_) return 0;
  std::array<uint8_t, kIncabMaxPacketLength> out{};
  const int size = finish_j1939_message(out, next_message(clock_.monotonic_us(), out), kCpmAddress);
  if (size <= 0) return 0;
  return put_packet(packet, std::span<const uint8_t>(out).first(static_cast<std::size_t>(size)));
}

int Cpm::next_message(int64_t now_us, std::span<uint8_t> out) {
  if (keep_alive_.expired(now_us)) return write_can_message(out, kCpmHeartbeatKey, {});
  if (state_ == CPM_STATE_RESET) check_reset_timeout(now_us);
  int size = 0;
  if (resetting()) {
    if (reset_request_.expired(now_us)) {
      static constexpr std::array<uint8_t, 1> kCpmResetRequest = {1};
      size = write_can_message(out, kCpmDeviceResetKey, kCpmResetRequest);
    }
  } else if (updating()) {
    size = programmer_.run(out, now_us);
  }
  if (state_ == CPM_STATE_RUNNING) check_disappeared(now_us);
  if (size == 0 && updating() && programmer_.is_device_current(kCpmAddress)) {
    set_state(CPM_STATE_RUNNING, now_us);
    size = write_can_message(out, kCpmBootKey, {});
  }
  if (size == 0) size = config_.next_message(out, state_ == CPM_STATE_OFF || state_ == CPM_STATE_RUNNING);
  return size;
}

void Cpm::check_reset_timeout(int64_t now_us) {
  if (now_us - reset_time_us_ <= kCpmResetTimeoutUs) return;
  debug_printf(DLOG_TS "RESET: timeout waiting for CPM setting to OFF state\n", clock_.wall_us());
  set_state(CPM_STATE_OFF, now_us);
}

void Cpm::check_disappeared(int64_t now_us) {
  if (now_us - last_heard_us_ <= kCpmLostAfterUs) return;
  debug_printf(DLOG_TS "%s has disappeared\n", clock_.wall_us(), name.c_str());
  set_state(CPM_STATE_LOST_RESET, now_us);
  ++lost_count_;
  reset_time_us_ = now_us;
  post_periph_notification(poster_, clock_, index, kCpmLostNotificationCode, 0);
}

}  // namespace Comm
