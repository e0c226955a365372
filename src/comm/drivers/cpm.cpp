// The control-module driver's lifecycle: construction, states, enable,
// reset, commands, receive filters and the periph status record.
#include "comm/drivers/cpm.h"

#include <array>

#include "comm/buses/bus_rs422.h"
#include "comm/drivers/cpm_config_source.h"
#include "comm/periph/periph_stats.h"
#include "comm/programmer/image_catalogue.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr int64_t kCpmTickUs = 1'000'000;
constexpr int kCpmBus = 2;

constexpr std::array<const char*, 6> kCpmStateNames = {"CPM_STATE_OFF",
                                                       "CPM_STATE_RESET",
                                                       "CPM_STATE_FIRMWARE_UPDATE",
                                                       "CPM_STATE_LOST_RESET",
                                                       "CPM_STATE_LOST_FIRMWARE_UPDATE",
                                                       "CPM_STATE_RUNNING"};

// The statistics state shown for each driver state.
constexpr std::array<int, 6> kCpmStatsStates = {PERIPH_STATS_STATE_RESET,   PERIPH_STATS_STATE_RESET,
                                                PERIPH_STATS_STATE_UPDATE,  PERIPH_STATS_STATE_RUNNING,
                                                PERIPH_STATS_STATE_RUNNING, PERIPH_STATS_STATE_RUNNING};

// Group 15, data page 0 and the PGN of broadcasts from any source.
constexpr uint32_t kCpmFilterMask = 0xF400FFFFu;
constexpr std::array<uint32_t, 4> kCpmFilterValues = {0xF000F200u, 0xF000F202u, 0xF000F2A2u, 0xF000FF96u};

bool cpm_state_log_on() { return opt::d_cpm != 0 || opt::d_detailed_log != 0; }

}  // namespace

const char* cpm_state_name(int state) {
  if (state < 0 || state >= static_cast<int>(kCpmStateNames.size())) return "<Bad>";
  return kCpmStateNames[static_cast<std::size_t>(state)];
}

Cpm::Cpm(const Links& links)
    : Periph(PERIPH_TYPE_CPM, 0, kCpmBus, "CPM", kCpmAddress),
      clock_(links.clock),
      poster_(links.poster),
      features_(links.features),
      config_(links.config),
      keep_alive_(kCpmTickUs, links.clock.monotonic_us()),
      reset_request_(kCpmTickUs, links.clock.monotonic_us()) {
  programmer_.add_programmer(false, kCpmDeviceType, cpm_image());
  programmer_.add_device(kCpmAddress, 0);
}

Cpm::~Cpm() = default;

void Cpm::set_state(CpmState new_state, int64_t now_us) {
  if (new_state == state_) return;
  if (cpm_state_log_on()) {
    debug_printf(DLOG_TS "%s: state transition: %s -> %s\n", clock_.wall_us(), name.c_str(), cpm_state_name(state_),
                 cpm_state_name(new_state));
  }
  state_ = new_state;
  if (updating()) {
    programmer_.reset(now_us);
    programmer_.add_device(kCpmAddress, 0);
  }
  if (new_state == CPM_STATE_RUNNING) last_heard_us_ = now_us;
}

void Cpm::enable(int on) {
  debug_printf(DLOG_TS "RESET: Cpm enable(%i)\n", clock_.wall_us(), on);
  reset();
  enabled_ = on == 1;
}

void Cpm::reset() {
  const int64_t now = clock_.monotonic_us();
  set_state(CPM_STATE_RESET, now);
  lost_count_ = 0;
  reset_time_us_ = now;
  debug_printf(DLOG_TS "RESET: Cpm reset\n", clock_.wall_us());
}

void Cpm::handle_command(ThreadComm::CommInPacket& command) {
  if (command.type() == ThreadComm::COMM_IN_SUB_CPM) config_.handle_command(command);
}

void Cpm::register_filters(BusRs422& gateway_bus) {
  for (const uint32_t value : kCpmFilterValues) gateway_bus.add_filter(value, kCpmFilterMask, *this);
}

void Cpm::append_status_entries(PeriphStats& stats) {
  present = state_ == CPM_STATE_RUNNING ? 1 : 0;
  const std::span<uint8_t> record = stats.append_basic();
  if (record.empty()) return;
  write_basic_record(record, {.active = enabled_,
                              .update_percent = programmer_.get_progress(kCpmAddress),
                              .bus = bus,
                              .type = type,
                              .index = index,
                              .state = kCpmStatsStates[static_cast<std::size_t>(state_)],
                              .reset_count = 0});
}

}  // namespace Comm
