// The RS-485 periph registry, its slot tables and discovery.
#include "comm/periph/rs485_registry.h"

#include <algorithm>
#include <utility>

#include "comm/periph/periph_stats.h"
#include "debuglog/debug_log.h"
#include "options/options.h"

namespace Comm {
namespace {

constexpr std::array<Rs485ChannelInfo, kRs485ChannelCount> kChannels = {{
    {"RS485 Bus #0", "/dev/ttyS0", 115200},
    {"RS485 Bus #1", "/dev/ttyS2", 115200},
}};

bool discovery_log_on() { return opt::d_discovery || opt::d_detailed_log; }

uint32_t window_count(const rs485_periph& periph, int window) {
  return static_cast<uint32_t>(periph.windows[static_cast<std::size_t>(window)].count());
}

}  // namespace

const Rs485ChannelInfo* rs485_channel_info(int channel) {
  if (channel < 0 || channel >= kRs485ChannelCount) return nullptr;
  return &kChannels[static_cast<std::size_t>(channel)];
}

Rs485Registry::Rs485Registry(const CommModes& modes, ClockSource& clock, Rs485DiscoveryInit init)
    : modes_(modes), clock_(clock), init_(std::move(init)) {}

void Rs485Registry::add_rs485_periph(rs485_periph& periph, int channel, std::span<const int> slots) {
  const int64_t now = clock_.wall_us();
  const Rs485ChannelInfo* info = rs485_channel_info(channel);
  if (info == nullptr) {
    debug_printf(DLOG_TS "Warning, %s requested bus %i, but bus count is %i\n", now, periph.name.c_str(), channel,
                 kRs485ChannelCount);
    return;
  }
  if (opt::d_rs485 || opt::d_detailed_log) {
    debug_printf(DLOG_TS "adding RS485 periph %s, address=%i, bus=%i\n", now, periph.name.c_str(), periph.address,
                 channel);
  }
  periph.channel = channel;
  periphs_.push_back(&periph);
  SlotTable& table = slots_[static_cast<std::size_t>(channel)];
  for (const int slot : slots) {
    if (slot < 0 || slot >= kRs485SlotCount) {
      debug_printf(DLOG_TS "Warning, %s requested slot %i, but max slot count is %i\n", now, periph.name.c_str(), slot,
                   kRs485SlotCount);
      continue;
    }
    rs485_periph*& owner = table[static_cast<std::size_t>(slot)];
    if (owner != nullptr) {
      debug_printf(DLOG_TS "Warning, trying to allocate slot %i on %s for %s, but its already used by %s\n", now, slot,
                   info->name, periph.name.c_str(), owner->name.c_str());
      continue;
    }
    owner = &periph;
  }
  if (!periph.windows_ready) {
    for (TimeWindowCounter& window : periph.windows) window.set_max_age(kRs485WindowSeconds);
    periph.windows_ready = true;
  }
}

void Rs485Registry::reset_rs485_periphs() {
  periphs_.clear();
  for (SlotTable& table : slots_) table.fill(nullptr);
  discovery_mode_ = RS485_DISCOVERY_NONE;
}

void Rs485Registry::rs485_discovery() {
  if (modes_.demo() && modes_.test_stand) {
    // The simulated test stand has its controller and no connectors.
    if (discovery_mode_ != RS485_DISCOVERY_CXULTRA) {
      reset_rs485_periphs();
      discovery_mode_ = RS485_DISCOVERY_CXULTRA;
      run_init(init_.cx, "cx_init() failed");
    }
    return;
  }
  if (modes_.demo()) {
    if (discovery_mode_ != RS485_DISCOVERY_TK) {
      reset_rs485_periphs();
      start_connector_discovery();
    }
    return;
  }
  const int64_t now_us = clock_.monotonic_us();
  if (switched_ && now_us - last_switch_us_ < kDiscoverySwitchUs) return;
  if (std::any_of(periphs_.begin(), periphs_.end(), [](const rs485_periph* periph) { return periph->responded; })) {
    return;
  }
  switched_ = true;
  last_switch_us_ = now_us;
  if (discovery_mode_ == RS485_DISCOVERY_TK) {
    reset_rs485_periphs();
    if (discovery_log_on()) debug_printf(DLOG_TS "discovery switching to cxultra ...\n", clock_.wall_us());
    discovery_mode_ = RS485_DISCOVERY_CXULTRA;
    run_init(init_.cx, "cx_init() failed");
    return;
  }
  if (discovery_log_on()) debug_printf(DLOG_TS "discovery switching to TK ...\n", clock_.wall_us());
  reset_rs485_periphs();
  start_connector_discovery();
}

void Rs485Registry::start_connector_discovery() {
  discovery_mode_ = RS485_DISCOVERY_TK;
  if (!run_init(init_.tessik_conn, "tessik_conn_init() failed")) return;
  if (!run_init(init_.kv, "kv_init() failed")) return;
  if (opt::enable_all_live_seed) run_init(init_.ls, "ls_init() failed");
}

bool Rs485Registry::run_init(const std::function<bool()>& init, const char* failure) {
  if (!init || init()) return true;
  if (init_.fatal) init_.fatal(failure);
  return false;
}

void Rs485Registry::fill_rs485_periph_stats(PeriphStats& stats) {
  // Counts of the last 120 s, events recorded since the last prune included.
  prune_rs485_periph_counters();
  for (rs485_periph* periph : periphs_) {
    const std::span<uint8_t> record = stats.append_rs485();
    if (record.empty()) {
      if (modes_.file_demo() && (periph->kind == PERIPH_TYPE_TK || periph->kind == PERIPH_TYPE_NBM)) continue;
      debug_printf(DLOG_TS "WARNING: PeriphStatsArray RS485 is full at periph type %d\n", clock_.wall_us(),
                   periph->kind);
      return;
    }
    write_basic_record(record, {.active = periph->active, .type = periph->kind, .index = periph->index});
    periph->hooks->fill_status(*periph, record);
    uint32_t errors = 0;
    for (int window = RS485_WINDOW_START_BYTE_MISSING; window <= RS485_WINDOW_LENGTH; ++window) {
      errors += window_count(*periph, window);
    }
    write_rs485_counters(record, {.tx = window_count(*periph, RS485_WINDOW_SENT),
                                  .rx = window_count(*periph, RS485_WINDOW_RECEIVED),
                                  .error = errors,
                                  .multislot = window_count(*periph, RS485_WINDOW_PARTIAL),
                                  .noresponse = window_count(*periph, RS485_WINDOW_NO_RESPONSE)});
  }
}

void Rs485Registry::prune_rs485_periph_counters() {
  for (rs485_periph* periph : periphs_) {
    const auto now_s = static_cast<int32_t>(periph->receive_time_us / 1'000'000);
    for (TimeWindowCounter& window : periph->windows) window.prune(now_s);
  }
}

rs485_periph* Rs485Registry::periph_in_slot(int channel, int slot) const {
  if (channel < 0 || channel >= kRs485ChannelCount || slot < 0 || slot >= kRs485SlotCount) return nullptr;
  return slots_[static_cast<std::size_t>(channel)][static_cast<std::size_t>(slot)];
}

}  // namespace Comm
