// The RS-485 periph registry: the two row-bus channels with their slot
// tables, the list of registered periphs, their statistics entries, and the
// discovery that decides whether the bus carries the Tessik Connectors and
// Nimbrel modules or the Calvex Ultra test stand. Data communication thread
// only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "comm/link/comm_modes.h"
#include "comm/periph/rs485_periph.h"
#include "platform/clock_source.h"

namespace Comm {

class PeriphStats;

inline constexpr int kRs485ChannelCount = 2;
// Slots 0 to 24 can hold a periph; any other slot is always empty.
inline constexpr int kRs485SlotCount = 25;

struct Rs485ChannelInfo {
  const char* name;
  const char* device;
  int baud;
};

// "RS485 Bus #0" on /dev/ttyS0 and "RS485 Bus #1" on /dev/ttyS2; nullptr outside 0 and 1.
const Rs485ChannelInfo* rs485_channel_info(int channel);

enum Rs485DiscoveryMode : int {
  RS485_DISCOVERY_NONE = 0,
  RS485_DISCOVERY_CXULTRA = 1,
  RS485_DISCOVERY_TK = 2,
};

// The drivers' initialisers that discovery runs; each registers its
// periphs and answers false when it failed. An absent one is skipped.
// fatal is told the failure text ("tessik_conn_init() failed", ...): the
// data communication thread does not go on after it.
struct Rs485DiscoveryInit {
  std::function<bool()> tessik_conn;
  std::function<bool()> kv;
  std::function<bool()> ls;
  std::function<bool()> cx;
  std::function<void(const char* failure)> fatal;
};

class Rs485Registry {
 public:
  // Discovery switches at most this often while nobody answers.
  static constexpr int64_t kDiscoverySwitchUs = 1'000'000;

  Rs485Registry(const CommModes& modes, ClockSource& clock, Rs485DiscoveryInit init = {});
  Rs485Registry(const Rs485Registry&) = delete;
  Rs485Registry& operator=(const Rs485Registry&) = delete;

  // Replaces the initialisers, for drivers made after the registry.
  void set_discovery_init(Rs485DiscoveryInit init) { init_ = std::move(init); }

  // Registers periph on the channel (0 or 1) and puts it into each slot
  // asked for that is free and within 0 to 24; the others are refused with
  // a warning. The first registration gives its statistics windows their span.
  void add_rs485_periph(rs485_periph& periph, int channel, std::span<const int> slots);
  // Empties the periph list and both slot tables; discovery mode 0.
  void reset_rs485_periphs();
  // Called at the start of every row-bus slot: in simulation mode it
  // registers the connectors once (the test stand's controller instead on
  // the test stand); otherwise, while nobody has responded,
  // it alternates once a second between the connectors and the test stand.
  void rs485_discovery();
  // Prunes the windows, then appends one 25-byte entry per registered
  // periph, at most seven.
  void fill_rs485_periph_stats(PeriphStats& stats);
  // Prunes every window of every periph at the periph's receive time.
  void prune_rs485_periph_counters();

  // The periph of the slot on the channel; nullptr when empty or out of range.
  rs485_periph* periph_in_slot(int channel, int slot) const;
  // Registered periphs in registration order.
  const std::vector<rs485_periph*>& periphs() const { return periphs_; }
  int discovery_mode() const { return discovery_mode_; }

 private:
  using SlotTable = std::array<rs485_periph*, kRs485SlotCount>;

  void start_connector_discovery();
  // Runs one initialiser; false (after telling fatal) when it failed.
  bool run_init(const std::function<bool()>& init, const char* failure);

  const CommModes& modes_;
  ClockSource& clock_;
  Rs485DiscoveryInit init_;
  std::array<SlotTable, kRs485ChannelCount> slots_{};
  std::vector<rs485_periph*> periphs_;
  int discovery_mode_ = RS485_DISCOVERY_NONE;
  bool switched_ = false;
  int64_t last_switch_us_ = 0;
};

}  // namespace Comm
