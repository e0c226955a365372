// The log lines of the control module's configuration messages, decoded
// back from the bytes that were sent.
#include <algorithm>
#include <array>

#include "comm/drivers/cpm_config_messages.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {
namespace {

// The sent bytes, zero past the end of a short message.
struct SentBytes {
  explicit SentBytes(std::span<const uint8_t> sent) {
    std::copy_n(sent.begin(), std::min(sent.size(), bytes.size()), bytes.begin());
  }
  int operator[](std::size_t at) const { return bytes[at]; }
  int word(std::size_t at) const { return bytes[at] | bytes[at + 1] << 8; }
  int bit(std::size_t at, int position) const { return (bytes[at] >> position) & 1; }

  std::array<uint8_t, kCpmConfigMaxBytes> bytes{};
};

void trace_kalvorn_setup(const SentBytes& b) {
  debug_printf(DLOG_TS "DU_CPM_KvSetup: %d %d %d %d  %d %d %d %d  %.0f %d %d\n", get_current_time_us(), b.bit(0, 0),
               (b[0] >> 1) & 7, b.bit(0, 4), b.bit(0, 5), b.word(1) - 1000, b[3] * 5, b[4] * 5, b[5] * 5,
               b[6] * 10.0 - 2500.0, b[7] * 10, b.bit(0, 6));
}

void trace_kv_config(const SentBytes& b) {
  debug_printf(DLOG_TS "DU_KvConfig: %.2f %.2f %.3f %.1f %.1f %.1f %.1f %.1f %.1f\n", get_current_time_us(),
               b[0] / 100.0, b[1] / 100.0, (b[2] + 150) / 1000.0, (b[3] & 0x0F) / 5.0, (b[3] >> 4) / 5.0,
               (b[4] & 0x0F) / 2.5, b[5] / 0.4, b[6] / 10.0, b[7] / 10.0);
}

void trace_vac_ccs_config(const SentBytes& b) {
  debug_printf(DLOG_TS "DU_CPM_VacCCS_Config:  Vac: %d %d %.1f %.1f %.1f  CCS: %d %d %.1f %.1f\n",
               get_current_time_us(), b.bit(0, 0), b.bit(0, 1), b.word(2) / 10.0, b.word(4) / 10.0, b[8] / 5.0,
               b.bit(1, 0), b.bit(1, 1), b.word(6) / 10.0, b[9] / 5.0);
}

void trace_aux_config(const SentBytes& b) {
  debug_printf(DLOG_TS "DU_CPM_AuxConfig:  %d %.1f\n", get_current_time_us(), b.word(0), b.word(2) / 1000.0);
}

void trace_weight_management(uint32_t key, const SentBytes& b) {
  const int64_t now = get_current_time_us();
  switch (key) {
    case PGN_DU_CPM_WMConfigState:
      debug_printf(DLOG_TS "DU_CPM_WMConfigState: %d %d %d %d %d %d\n", now, b.bit(0, 0), b.bit(0, 1), (b[0] >> 2) & 3,
                   b[1], b[2], b[3]);
      break;
    case PGN_DU_CPM_WMAppliedForce:
      debug_printf(DLOG_TS "DU_CPM_WMAppliedForce: %d %d %d\n", now, b[0], b[1], b[2]);
      break;
    case PGN_DU_CPM_WMCylConfig:
      debug_printf(DLOG_TS "DU_CPM_WMCylConfig: %d %d %d %d\n", now, b.word(0), b.word(2), b.word(4), b.word(6));
      break;
    case PGN_DU_CPM_WMMechConfig:
      debug_printf(DLOG_TS "DU_CPM_WMMechConfig: %d %d %d %d %d %d\n", now, b.word(0), b.word(2), b[4], b[5], b[6],
                   b[7]);
      break;
    case PGN_DU_CPM_WMLoadPinCalOffsets:
      debug_printf(DLOG_TS "DU_CPM_WMLoadPinCalOffsets: %d %d %d %d\n", now, b.word(0), b.word(2), b.word(4),
                   b.word(6));
      break;
    case PGN_DU_CPM_WMLoadPinCalGains:
      debug_printf(DLOG_TS "DU_CPM_WMLoadPinCalGains: %d %d %d %d\n", now, b.word(0), b.word(2), b.word(4), b.word(6));
      break;
    default:
      break;
  }
}

}  // namespace

void trace_cpm_config_message(uint32_t key, std::span<const uint8_t> bytes) {
  const SentBytes sent(bytes);
  switch (key) {
    case PGN_DU_CPM_KvSetup:
      if (opt::d_detailed_log) trace_kalvorn_setup(sent);
      break;
    case PGN_DU_KvConfig:
      if (opt::d_detailed_log) trace_kv_config(sent);
      break;
    case PGN_DU_CPM_VacCCS_Config:
      if (opt::d_detailed_log) trace_vac_ccs_config(sent);
      break;
    case PGN_DU_CPM_AuxConfig:
      if (opt::d_detailed_log) trace_aux_config(sent);
      break;
    case PGN_DU_CPM_WMConfigState:
    case PGN_DU_CPM_WMAppliedForce:
    case PGN_DU_CPM_WMCylConfig:
    case PGN_DU_CPM_WMMechConfig:
    case PGN_DU_CPM_WMLoadPinCalOffsets:
    case PGN_DU_CPM_WMLoadPinCalGains:
      if (opt::d_detailed_log || opt::d_weight_management) trace_weight_management(key, sent);
      break;
    default:
      break;
  }
}

}  // namespace Comm
