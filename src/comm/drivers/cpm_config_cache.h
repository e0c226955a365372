// The control module's configuration messages: one cache entry per message
// with its bytes, a valid flag (computed at least once) and a pending flag
// (to be sent). Planter configurations, Kalvorn set-ups and operator
// commands fill the entries and mark those that changed; the module's J1939
// requests mark the message asked for. A pending entry that is not valid
// waits until it is. Messages go out one per call in a fixed order. The
// cache outlives the driver's resets. Data communication thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "comm/drivers/cpm_config_messages.h"
#include "comm/drivers/cpm_config_source.h"
#include "config/change_set/config_ref.h"

namespace Comm {

class CpmConfigCache : public CpmConfigSource {
 public:
  // The auxiliary configuration is valid and pending from the start.
  CpmConfigCache();

  void handle_command(const ThreadComm::CommInPacket& command) override;
  void handle_request(std::span<const uint8_t> request_data) override;
  int next_message(std::span<uint8_t> packet, bool all_messages) override;

 private:
  enum Message : int {
    kSetConfig,
    kPlanterHeight,
    kKvSetup,
    kKvConfig,
    kWmConfigState,
    kWmAppliedForce,
    kWmCylConfig,
    kWmMechConfig,
    kWmLoadPinOffsets,
    kWmLoadPinGains,
    kVacCcsConfig,
    kAuxConfig,
    kExecuteCommand,
    kMessageCount,
  };

  struct Entry {
    std::array<uint8_t, kCpmConfigMaxBytes> bytes{};
    std::size_t length = 0;
    bool valid = false;
    bool pending = false;
  };

  void take_planter_config(const ThreadComm::CommInPacket& command);
  // Stores the bytes and marks the entry pending when they differ from
  // those held or it was never valid; valid after.
  template <std::size_t N>
  void refresh(Message message, const std::array<uint8_t, N>& bytes);
  template <std::size_t N>
  void store(Message message, const std::array<uint8_t, N>& bytes);
  bool due(Message message) const { return entries_[message].valid && entries_[message].pending; }

  std::array<Entry, kMessageCount> entries_{};
  veltrin::config::ConfigRef config_;
  bool config_seen_ = false;
};

}  // namespace Comm
