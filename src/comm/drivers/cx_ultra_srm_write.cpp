// The test stand's row-module driver: the transmit schedule. Each call runs
// the cycle test and the motor control, switches the presence flags,
// reports expired samples again, then gives at most one message of the
// state.
#include <array>

#include "comm/drivers/cx_ultra_srm.h"
#include "comm/drivers/j1939_send.h"
#include "comm/drivers/system_mode.h"
#include "comm/framing/incab_packet.h"
#include "options/options.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr uint32_t kCxDeviceResetKey = 0xBE;
constexpr uint32_t kCxBootKey = 0xE5;
constexpr std::array<uint8_t, 1> kCxDeviceResetData = {1};

}  // namespace

int CXUltraSrm::get_write_data(std::span<uint8_t> packet) {
  if (!active()) return 0;
  const int64_t now = clock_.monotonic_us();
  if (opt::cxultra_cycle_test == 1) cycle_test_.run(now);
  motors_.run(now);
  update_presence(now);
  expire_samples(now);
  return finish_j1939_message(packet, next_message(now, packet), kModuleAddress);
}

void CXUltraSrm::update_presence(int64_t now_us) {
  bool changed = false;
  for (DelayedFlag& flag : krotor_present_) changed = flag.update(now_us) || changed;
  changed = vellox_present_.update(now_us) || changed;
  if (changed) reporter_.features(presence());
}

void CXUltraSrm::expire_samples(int64_t now_us) {
  if (srm_status_.expire(now_us)) reporter_.srm_status(srm_status_);
  for (CxStandSample& sample : krotor_status_) {
    if (sample.expire(now_us)) reporter_.krotor_status(krotor_status_);
  }
  for (CxStandSample& sample : krotor_diagnostics_) {
    if (sample.expire(now_us)) reporter_.krotor_diagnostics(krotor_diagnostics_);
  }
  if (vellox_status_.expire(now_us)) reporter_.vellox_status(vellox_status_);
  if (vellox_diagnostics_.expire(now_us)) reporter_.vellox_diagnostics(vellox_diagnostics_);
}

int CXUltraSrm::next_message(int64_t now_us, std::span<uint8_t> packet) {
  switch (state_) {
    case CXULTRA_SRM_STATE_DAISY_CHAIN:
      return daisy_chain_message(now_us, packet);
    case CXULTRA_SRM_STATE_RESET_BEFORE_UPDATE:
      if (!reset_timer_.expired(now_us)) return 0;
      return write_can_message(packet, kCxDeviceResetKey, kCxDeviceResetData);
    case CXULTRA_SRM_STATE_FIRMWARE_UPDATE:
      if (const int size = programmers_[kSrmProgrammer].run(packet, now_us)) return size;
      if (!programmers_[kSrmProgrammer].is_device_current(kModuleAddress)) return 0;
      set_state(CXULTRA_SRM_STATE_BOOT);
      return boot_message(now_us, packet);
    case CXULTRA_SRM_STATE_BOOT:
      return boot_message(now_us, packet);
    case CXULTRA_SRM_STATE_RUNNING:
      return running_message(now_us, packet);
    default:
      return 0;
  }
}

int CXUltraSrm::daisy_chain_message(int64_t now_us, std::span<uint8_t> packet) {
  if (!daisy_.is_complete()) return static_cast<int>(daisy_.daisy_get_request(packet, now_us));
  const SrmTableEntry& module = module_entry();
  if (!module.present() || !module.found()) {
    restart_daisy_chain();
    return 0;
  }
  set_state(CXULTRA_SRM_STATE_RESET_BEFORE_UPDATE);
  for (FirmwareProgrammer& programmer : programmers_) programmer.add_device(kModuleAddress, module.identity());
  return 0;
}

int CXUltraSrm::boot_message(int64_t now_us, std::span<uint8_t> packet) {
  if (!boot_timer_.expired(now_us)) return 0;
  std::array<uint8_t, 8> data{};
  const uint64_t serial = module_entry().identity();
  for (std::size_t i = 0; i < 6; ++i) data[i] = static_cast<uint8_t>(serial >> (8 * i));
  return write_can_message(packet, kCxBootKey, data);
}

int CXUltraSrm::running_message(int64_t now_us, std::span<uint8_t> packet) {
  if (const int size = programmers_[kKrotorProgrammer].run(packet, now_us)) return size;
  if (const int size = programmers_[kVelloxProgrammer].run(packet, now_us)) return size;
  return config_.next_message(packet);
}

}  // namespace Comm
