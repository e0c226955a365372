#include "comm/drivers/cpm_config_cache.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "comm/framing/incab_packet.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_cpm_packets.h"
#include "platform/clock.h"

namespace Comm {
namespace {

// What a J1939 request for a message does.
enum class CpmRequestRule {
  kIgnored,        // not a message the module may ask for
  kMarkPending,    // pending; sent once the entry is valid
  kPendingIfValid  // pending only when the entry is already valid
};

struct CpmMessageInfo {
  uint32_t key;
  CpmRequestRule on_request;
};

// Indexed like the cache's entries.
constexpr std::array<CpmMessageInfo, 13> kCpmMessages{{
    {PGN_DU_CPM_SetConfig, CpmRequestRule::kMarkPending},
    {PGN_DU_PlanterHeightConfig, CpmRequestRule::kMarkPending},
    {PGN_DU_CPM_KvSetup, CpmRequestRule::kPendingIfValid},
    {PGN_DU_KvConfig, CpmRequestRule::kPendingIfValid},
    {PGN_DU_CPM_WMConfigState, CpmRequestRule::kMarkPending},
    {PGN_DU_CPM_WMAppliedForce, CpmRequestRule::kMarkPending},
    {PGN_DU_CPM_WMCylConfig, CpmRequestRule::kMarkPending},
    {PGN_DU_CPM_WMMechConfig, CpmRequestRule::kMarkPending},
    {PGN_DU_CPM_WMLoadPinCalOffsets, CpmRequestRule::kMarkPending},
    {PGN_DU_CPM_WMLoadPinCalGains, CpmRequestRule::kMarkPending},
    {PGN_DU_CPM_VacCCS_Config, CpmRequestRule::kMarkPending},
    {PGN_DU_CPM_AuxConfig, CpmRequestRule::kMarkPending},
    {PGN_DU_CPM_ExecuteCommand, CpmRequestRule::kIgnored},
}};

constexpr std::size_t kCpmRequestBytes = 3;

}  // namespace

CpmConfigCache::CpmConfigCache() {
  static_assert(kCpmMessages.size() == kMessageCount);
  // The speed source and the operator command need no valid flag: they go
  // whenever pending.
  store(kSetConfig, std::array<uint8_t, 1>{});
  store(kExecuteCommand, std::array<uint8_t, 1>{});
  store(kAuxConfig, cpm_aux_config());
  entries_[kAuxConfig].pending = true;
}

void CpmConfigCache::handle_command(const ThreadComm::CommInPacket& command) {
  if (command.type() != ThreadComm::COMM_IN_SUB_CPM) return;
  switch (ThreadComm::comm_in_word0(command)) {
    case ThreadComm::COMM_IN_CPM_PLANTER_CONFIG:
      take_planter_config(command);
      break;
    case ThreadComm::COMM_IN_CPM_ADF_SETUP:
      if (const auto* adf = dynamic_cast<const ThreadComm::comm_in_cpm_adf_setup*>(&command)) {
        store(kKvSetup, encode_cpm_kalvorn_setup(adf->setup));
        entries_[kKvSetup].pending = true;
      }
      break;
    case ThreadComm::COMM_IN_CPM_EXEC_COMMAND:
      if (const auto* exec = dynamic_cast<const ThreadComm::comm_in_cpm_exec_command*>(&command)) {
        store(kExecuteCommand, encode_cpm_execute_command(exec->flags));
        entries_[kExecuteCommand].pending = true;
      }
      break;
    default:
      break;
  }
}

void CpmConfigCache::take_planter_config(const ThreadComm::CommInPacket& command) {
  const auto* planter = dynamic_cast<const ThreadComm::comm_in_cpm_planter_config*>(&command);
  if (planter == nullptr) return;
  const veltrin::config::PlanterConfig& config = planter->config.config();
  const veltrin::config::PlanterConfig& kept = config_.config();

  if (!config_seen_ || config.gps().primary_speed_source() != kept.gps().primary_speed_source()) {
    entries_[kSetConfig].pending = true;
  }
  config_seen_ = true;
  store(kSetConfig, encode_cpm_speed_source(config.gps()));

  const auto& lift = config.sensors().lift();
  const auto& kept_lift = kept.sensors().lift();
  if (!entries_[kPlanterHeight].valid || lift.lifted_percentage() != kept_lift.lifted_percentage() ||
      lift.lowered_percentage() != kept_lift.lowered_percentage() ||
      lift.planting_percentage() != kept_lift.planting_percentage()) {
    entries_[kPlanterHeight].pending = true;
  }
  store(kPlanterHeight, encode_cpm_planter_height(lift));

  store(kKvConfig, encode_cpm_kv_config(config.kalvorn()));
  entries_[kKvConfig].pending = true;

  const auto& wm = config.weight_management();
  refresh(kWmConfigState, encode_cpm_wm_config_state(wm));
  refresh(kWmAppliedForce, encode_cpm_wm_applied_force(wm));
  refresh(kWmCylConfig, encode_cpm_wm_cyl_config(wm));
  refresh(kWmMechConfig, encode_cpm_wm_mech_config(wm));
  refresh(kWmLoadPinOffsets, encode_cpm_wm_load_pin_offsets(wm));
  refresh(kWmLoadPinGains, encode_cpm_wm_load_pin_gains(wm));
  refresh(kVacCcsConfig, encode_cpm_vac_ccs_config(config.planter_control()));

  config_ = planter->config;
}

template <std::size_t N>
void CpmConfigCache::store(Message message, const std::array<uint8_t, N>& bytes) {
  static_assert(N <= kCpmConfigMaxBytes);
  Entry& entry = entries_[message];
  std::copy(bytes.begin(), bytes.end(), entry.bytes.begin());
  entry.length = N;
  entry.valid = true;
}

template <std::size_t N>
void CpmConfigCache::refresh(Message message, const std::array<uint8_t, N>& bytes) {
  Entry& entry = entries_[message];
  if (!entry.valid || !std::equal(bytes.begin(), bytes.end(), entry.bytes.begin())) entry.pending = true;
  store(message, bytes);
}

void CpmConfigCache::handle_request(std::span<const uint8_t> request_data) {
  if (request_data.size() < kCpmRequestBytes) return;
  const bool broadcast = request_data[1] >= kPdu2FirstFormat;
  const uint32_t key = broadcast ? static_cast<uint32_t>(request_data[0] | request_data[1] << 8) : request_data[1];
  const auto* info = std::find_if(kCpmMessages.begin(), kCpmMessages.end(),
                                  [key](const CpmMessageInfo& message) { return message.key == key; });
  const CpmRequestRule rule = info != kCpmMessages.end() ? info->on_request : CpmRequestRule::kIgnored;
  if (rule == CpmRequestRule::kIgnored) {
    if (opt::d_unhandled_packets == 0) return;
    if (broadcast) {
      debug_printf(DLOG_TS "J1939 request ignored by CPM, PDU = 0x%x\n", get_current_time_us(), key);
    } else {
      debug_printf(DLOG_TS "J1939 request ignored by CPM, PDU Format = 0x%x\n", get_current_time_us(), key);
    }
    return;
  }
  Entry& entry = entries_[static_cast<std::size_t>(info - kCpmMessages.begin())];
  if (rule == CpmRequestRule::kMarkPending || entry.valid) entry.pending = true;
}

int CpmConfigCache::next_message(std::span<uint8_t> packet, bool all_messages) {
  // The set-up broadcasts go in every state of the driver; the rest only
  // when it may send everything.
  static constexpr std::array<Message, 3> kEveryState{kPlanterHeight, kKvSetup, kKvConfig};
  static constexpr std::array<Message, 10> kAllMessages{
      kSetConfig,        kWmConfigState,  kWmAppliedForce, kWmCylConfig, kWmMechConfig,
      kWmLoadPinOffsets, kWmLoadPinGains, kVacCcsConfig,   kAuxConfig,   kExecuteCommand};
  const auto* message = std::find_if(kEveryState.begin(), kEveryState.end(), [this](Message m) { return due(m); });
  if (message == kEveryState.end()) {
    if (!all_messages) return 0;
    message = std::find_if(kAllMessages.begin(), kAllMessages.end(), [this](Message m) { return due(m); });
    if (message == kAllMessages.end()) return 0;
  }
  Entry& entry = entries_[*message];
  const uint32_t key = kCpmMessages[*message].key;
  const std::span<const uint8_t> bytes(entry.bytes.data(), entry.length);
  const int size = write_can_message(packet, key, bytes);
  if (size == 0) return 0;
  entry.pending = false;
  trace_cpm_config_message(key, bytes);
  return size;
}

}  // namespace Comm
