// The commands the display sends a Lintrel module: the variable-rate and
// GPS message, the swath message and the six configuration blocks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>

#include "packets/comm_in_sv_packets.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Comm {

inline constexpr std::size_t kLnmVrGpsBytes = 36, kLnmSwathCommandBytes = 48, kLnmEepromBytes = 33;
inline constexpr int kLnmConfigBlocks = 6;
// Where the variable-rate message holds drive entry j (at j x 6) and, in it,
// the current motor distance (0.01 ft of travel per motor turn), and the GPS
// velocity (0.01 ft/s).
inline constexpr std::size_t kLnmVrDriveEntryBytes = 6, kLnmVrCurrentMotorDistance = 2, kLnmVrGpsVelocity = 30;

using SvEventsQueue = std::deque<std::unique_ptr<ThreadComm::comm_in_sv_events>>;

struct LnmCommandContext {
  int index;  // module k
  const std::string& name;
  int logging;  // a Lintrel data log is written
  int quick_start;
  bool demo_flow;
  int64_t now_us;
  int64_t& last_gps_fix_us;  // updated from GPS-fresh commands
  const veltrin::config::PlanterConfig& config;
};

// 36 or 0 (empty queue); empties the queue, newest becomes pending.
int build_vr_gps_data(LnmCommandContext& context, SvEventsQueue& queue,
                      std::unique_ptr<ThreadComm::comm_in_sv_events>& pending, std::span<uint8_t, kLnmVrGpsBytes> out);

// 48; deletes pending (must be set).
int build_swath_data(int index, const std::string& name, std::unique_ptr<ThreadComm::comm_in_sv_events>& pending,
                     std::span<uint8_t, kLnmSwathCommandBytes> out);

// Blocks 1..6 (byte 32 = block number) of module index.
std::array<std::array<uint8_t, kLnmEepromBytes>, kLnmConfigBlocks> lnm_config_blocks(
    int index, const veltrin::config::PlanterConfig& config);

}  // namespace Comm
