#include "comm/periph/periph_srm.h"

#include <array>
#include <string>

#include "comm/features/planter_feature_status.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/periph_stats.h"
#include "comm/periph/srm_device_host.h"
#include "comm/periph/srm_device_table.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {
namespace {

constexpr int kSrmBus = 2;
constexpr uint32_t kSrmDeviceResetKey = 190;
constexpr uint32_t kSrmBootKey = 229;
constexpr uint32_t kSrmFirmwareVersionsKey = 180;
constexpr int kSrmLastTableIndex = 54;

bool srm_log_on() { return opt::d_srm || opt::d_detailed_log; }

}  // namespace

const char* srm_state_name(int state) {
  static constexpr std::array<const char*, 7> kNames = {
      "SRM_STATE_UNINITIALIZED", "SRM_STATE_RESET",   "SRM_STATE_FIRMWARE_UPDATE", "SRM_STATE_BOOT",
      "SRM_STATE_CONFIG",        "SRM_STATE_RUNNING", "SRM_STATE_ERROR"};
  if (state < 0 || state >= static_cast<int>(kNames.size())) return "<Bad>";
  return kNames[static_cast<std::size_t>(state)];
}

int srm_stats_state(int state) {
  switch (state) {
    case SRM_STATE_FIRMWARE_UPDATE:
    case SRM_STATE_BOOT:
      return PERIPH_STATS_STATE_UPDATE;
    case SRM_STATE_CONFIG:
    case SRM_STATE_RUNNING:
      return PERIPH_STATS_STATE_RUNNING;
    case SRM_STATE_ERROR:
      return PERIPH_STATS_STATE_ERROR;
    default:
      return PERIPH_STATS_STATE_RESET;
  }
}

PeriphSrm::PeriphSrm(SrmDeviceHost& host, int srm_index, const ThreadComm::ModuleRowMap& row_map,
                     SrmTableEntry& entry, int64_t now_us)
    : Periph(PERIPH_TYPE_SRM, srm_index, kSrmBus, "SRM #" + std::to_string(srm_index + 1), srm_index + kFirstAddress),
      host_(host),
      row_map_(row_map),
      entry_(entry),
      collector_(entry, srm_index, host.features(), now_us),
      reset_timer_(kResetPeriodUs, now_us),
      boot_timer_(kBootPeriodUs, now_us),
      give_up_timer_(kGiveUpPeriodUs, now_us),
      last_request_us_(now_us) {
  set_state(SRM_STATE_RESET, now_us);
}

void PeriphSrm::set_state(SrmState new_state, int64_t now_us) {
  if (new_state == state_) return;
  if (srm_log_on()) {
    debug_printf(DLOG_TS "%s: state transition: %s -> %s\n", get_current_time_us(), name.c_str(),
                 srm_state_name(state_), srm_state_name(new_state));
  }
  state_ = new_state;
  switch (new_state) {
    case SRM_STATE_RESET:
    case SRM_STATE_BOOT:
      reset_timer_.set(now_us);
      boot_timer_.set(now_us);
      give_up_timer_.set(now_us + kGiveUpPeriodUs);
      break;
    case SRM_STATE_CONFIG:
      collector_.restart(now_us);
      configured_ = true;
      break;
    case SRM_STATE_RUNNING:
      host_.device_state_changed(*this);
      break;
    case SRM_STATE_ERROR:
      host_.device_state_changed(*this);
      if (index <= kSrmLastTableIndex) host_.features().clear_row_module(index);
      break;
    default:
      break;
  }
}

int PeriphSrm::get_request(std::span<uint8_t> packet, int64_t now_us) {
  if (!enabled_) return 0;
  const bool booting = state_ == SRM_STATE_RESET || state_ == SRM_STATE_BOOT;
  const int64_t gap = now_us - last_request_us_;
  last_request_us_ = now_us;
  if (booting && gap > kAskingGapUs) give_up_timer_.set(give_up_timer_.deadline() + gap);
  if (booting && !configured_ && give_up_timer_.expired(now_us)) {
    debug_printf(DLOG_TS "SRM: Giving up booting SRM at address %02x\n", get_current_time_us(), address);
    set_state(SRM_STATE_ERROR, now_us);
  }
  if (state_ == SRM_STATE_RESET) {
    if (!reset_timer_.expired(now_us)) return 0;
    const std::array<uint8_t, 1> reset_data{1};
    return finish_header(packet, write_can_message(packet, kSrmDeviceResetKey, reset_data));
  }
  if (state_ == SRM_STATE_ERROR) return 0;
  if (state_ == SRM_STATE_FIRMWARE_UPDATE) {
    if (!host_.srm_update_finished(address)) return 0;
    set_state(SRM_STATE_BOOT, now_us);
  }
  const int length = build_state_request(packet, now_us);
  if (state_ == SRM_STATE_CONFIG && collector_.is_complete()) set_state(SRM_STATE_RUNNING, now_us);
  if (!is_present()) {
    debug_printf(DLOG_TS "%s has disappeared\n", get_current_time_us(), name.c_str());
    set_state(SRM_STATE_RESET, now_us);
    ++resets_;
    return finish_header(packet, length);
  }
  if (length != 0) return finish_header(packet, length);
  return finish_header(packet, build_on_demand(packet));
}

// What goes out on demand, the first due in this order.
int PeriphSrm::build_on_demand(std::span<uint8_t> packet) {
  if (can_test_.pending) return build_can_test_config(packet);
  if (index == 0 && can_test_.burst_size > 0) {
    if (can_test_.sent_in_burst < can_test_.burst_size) return build_echo(packet);
    can_test_.sent_in_burst = 0;  // one call without a message between bursts
    return 0;
  }
  if (const int n = send_leading_config(packet)) return n;
  if (const int n = send_motor_command(packet)) return n;
  if (const int n = send_config(packet)) return n;
  if (versions_requested_) return build_firmware_versions(packet);
  return 0;
}

int PeriphSrm::build_state_request(std::span<uint8_t> packet, int64_t now_us) {
  if (state_ == SRM_STATE_CONFIG) return collector_.fill_request(packet, now_us);
  if (state_ != SRM_STATE_BOOT) return 0;
  // The configuration questions go out between boot requests too.
  if (!boot_timer_.expired(now_us)) return collector_.fill_request(packet, now_us);
  const uint32_t low = entry_.serial_low;
  const uint16_t high = entry_.serial_high;
  const std::array<uint8_t, 8> boot_data{static_cast<uint8_t>(low),       static_cast<uint8_t>(low >> 8),
                                         static_cast<uint8_t>(low >> 16), static_cast<uint8_t>(low >> 24),
                                         static_cast<uint8_t>(high),      static_cast<uint8_t>(high >> 8),
                                         0,
                                         0};
  return write_can_message(packet, kSrmBootKey, boot_data);
}

int PeriphSrm::build_firmware_versions(std::span<uint8_t> packet) {
  if (srm_log_on()) debug_printf(DLOG_TS "Sending SRM firmware versions\n", get_current_time_us());
  versions_requested_ = false;
  return write_can_message(packet, kSrmFirmwareVersionsKey, host_.firmware_versions());
}

int PeriphSrm::finish_header(std::span<uint8_t> packet, int length) const {
  if (length == 0) return 0;
  set_j1939_destination(packet, static_cast<uint8_t>(address));
  return length;
}

bool PeriphSrm::is_present() {
  const bool listed = index >= 0 && index <= kSrmLastTableIndex &&
                      host_.features().features().srms[static_cast<std::size_t>(index)].present;
  return listed || host_.any_update_pending(address);
}

void PeriphSrm::enable(int on) {
  debug_printf(DLOG_TS "RESET: Srm %s enable(%i)\n", get_current_time_us(), name.c_str(), on);
  reset();
  enabled_ = on == 1;
}

void PeriphSrm::reset() { debug_printf(DLOG_TS "RESET: Srm %s reset\n", get_current_time_us(), name.c_str()); }

}  // namespace Comm
