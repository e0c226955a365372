// The test stand's row-module driver: the receive dispatch by state and,
// while running, the status messages by their number.
#include <array>

#include "comm/drivers/cx_ultra_srm.h"
#include "comm/drivers/system_mode.h"
#include "comm/framing/incab_packet.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr uint32_t kCxIdentifyKey = 0xE0;
constexpr uint32_t kCxBootResponseKey = 0xE4;
constexpr uint32_t kCxSrmStatusKey = 0xF2A4;
constexpr uint32_t kCxKrotorStatusKey = 0xA7;
constexpr uint32_t kCxKrotorDiagnosticsKey = 0xAC;
constexpr uint32_t kCxVelloxStatusKey = 0x92;
constexpr uint32_t kCxVelloxDiagnosticsKey = 0xB0;
constexpr uint32_t kCxRequestKey = 0xEA;
constexpr std::size_t kCxBootResponseBytes = 4;
constexpr std::size_t kCxRequestBytes = 3;
constexpr int kCxKrotorRunningState = 4;

struct CxRunningHandler {
  uint32_t key;
  std::size_t minimum;
  void (CXUltraSrm::*handle)(int64_t now_us, std::span<const uint8_t> data);
};

}  // namespace

void CXUltraSrm::process_read_data(std::span<const uint8_t> packet) {
  if (opt::disable_srm != 0 || !active() || !holds_incab_data(packet)) return;
  const int64_t now = clock_.monotonic_us();
  const uint32_t id = incab_id(packet);
  const uint32_t key = can_key(id);
  const std::span<const uint8_t> data = incab_data(packet);
  switch (state_) {
    case CXULTRA_SRM_STATE_DAISY_CHAIN:
      daisy_.daisy_receive(packet, now);
      if (opt::cxultra_cycle_test == 1 && key == kSrmDaisyStatusKey) cycle_test_.daisy_status_seen(now);
      break;
    case CXULTRA_SRM_STATE_RESET_BEFORE_UPDATE:
      if (key == kCxIdentifyKey && incab_src_addr(id) == kModuleAddress) {
        set_state(CXULTRA_SRM_STATE_FIRMWARE_UPDATE);
        programmers_[kSrmProgrammer].process_packet(packet, now);
      }
      break;
    case CXULTRA_SRM_STATE_FIRMWARE_UPDATE:
      programmers_[kSrmProgrammer].process_packet(packet, now);
      break;
    case CXULTRA_SRM_STATE_BOOT:
      if (key == kCxBootResponseKey) process_boot_response(data);
      break;
    case CXULTRA_SRM_STATE_RUNNING:
      programmers_[kKrotorProgrammer].process_packet(packet, now);
      programmers_[kVelloxProgrammer].process_packet(packet, now);
      process_running(now, key, data);
      break;
    default:
      break;
  }
}

void CXUltraSrm::process_boot_response(std::span<const uint8_t> data) {
  if (data.size() < kCxBootResponseBytes || data[0] != 0x00 || data[1] != 0xE5 || data[2] != 0x00) return;
  if (data[3] == 0 || data[3] == 5) {
    set_state(CXULTRA_SRM_STATE_RUNNING);
    return;
  }
  debug_printf(DLOG_TS "CXUltraSrm: Failed to boot: %02X\n", clock_.wall_us(), unsigned{data[3]});
  set_state(CXULTRA_SRM_STATE_DAISY_CHAIN);
}

void CXUltraSrm::process_running(int64_t now_us, uint32_t key, std::span<const uint8_t> data) {
  static constexpr std::array<CxRunningHandler, 7> kHandlers = {{
      {kCxSrmStatusKey, 8, &CXUltraSrm::take_srm_status},
      {kCxKrotorStatusKey, 6, &CXUltraSrm::take_krotor_status},
      {kCxKrotorDiagnosticsKey, 8, &CXUltraSrm::take_krotor_diagnostics},
      {kCxVelloxStatusKey, 8, &CXUltraSrm::take_vellox_status},
      {kCxVelloxDiagnosticsKey, 8, &CXUltraSrm::take_vellox_diagnostics},
      {kCxRequestKey, kCxRequestBytes, &CXUltraSrm::take_request},
      {kCxIdentifyKey, 0, &CXUltraSrm::take_identify},
  }};
  for (const CxRunningHandler& handler : kHandlers) {
    if (handler.key != key) continue;
    if (data.size() >= handler.minimum) (this->*handler.handle)(now_us, data);
    return;
  }
}

void CXUltraSrm::take_srm_status(int64_t now_us, std::span<const uint8_t> data) {
  srm_status_.keep(data, 8, now_us);
  reporter_.srm_status(srm_status_);
}

void CXUltraSrm::take_krotor_status(int64_t now_us, std::span<const uint8_t> data) {
  if ((data[0] & 0x80) != 0) return;
  const std::size_t drive = data[0] >> 6;
  krotor_present_[drive].set_target((data[1] & 0x0F) == kCxKrotorRunningState, now_us);
  krotor_status_[drive].keep(data, 6, now_us);
  reporter_.krotor_status(krotor_status_);
}

void CXUltraSrm::take_krotor_diagnostics(int64_t now_us, std::span<const uint8_t> data) {
  // Bits 6-7 of the little-endian word of bytes 0-3.
  const std::size_t drive = data[0] >> 6;
  if (drive < krotor_diagnostics_.size()) krotor_diagnostics_[drive].keep(data, 8, now_us);
  reporter_.krotor_diagnostics(krotor_diagnostics_);
}

void CXUltraSrm::take_vellox_status(int64_t now_us, std::span<const uint8_t> data) {
  vellox_present_.set_target(true, now_us);
  vellox_status_.keep(data, 8, now_us);
  reporter_.vellox_status(vellox_status_);
}

void CXUltraSrm::take_vellox_diagnostics(int64_t now_us, std::span<const uint8_t> data) {
  vellox_diagnostics_.keep(data, 8, now_us);
  reporter_.vellox_diagnostics(vellox_diagnostics_);
}

void CXUltraSrm::take_request(int64_t /*now_us*/, std::span<const uint8_t> data) { config_.handle_request(data); }

void CXUltraSrm::take_identify(int64_t /*now_us*/, std::span<const uint8_t> /*data*/) {
  set_state(CXULTRA_SRM_STATE_DAISY_CHAIN);
}

}  // namespace Comm
