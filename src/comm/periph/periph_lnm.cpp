// The Lintrel module record: construction, states, reset and enable, the
// command copies the driver hands over, and the status entry.
#include "comm/periph/periph_lnm.h"

#include <algorithm>
#include <array>
#include <utility>

#include "comm/drivers/lintrel_data_record.h"
#include "comm/drivers/lnm_get_config.h"
#include "comm/firmware/lnm_firmware_update.h"
#include "comm/periph/periph_stats.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/comm_in_sv_packets.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr std::array<const char*, PeriphLnm::kModules> kLnmNames = {"LNM #1", "LNM #2", "LNM #3", "LNM #4"};

struct LnmStateRow {
  const char* name;
  int stats_state;
};

// Indexed by the numeric state, so the rows must stand in the order of the LnmState values; a new
// state needs its row at the matching place and a larger array size.
constexpr std::array<LnmStateRow, 6> kLnmStates = {{
    {"LNM_STATE_POWERON", PERIPH_STATS_STATE_OFF},
    {"LNM_STATE_RESET", PERIPH_STATS_STATE_RESET},
    {"LNM_STATE_UPDATE", PERIPH_STATS_STATE_UPDATE},
    {"LNM_STATE_WAIT_FOR_FIRMWARE", PERIPH_STATS_STATE_DETECTED},
    {"LNM_STATE_RUNNING", PERIPH_STATS_STATE_RUNNING},
    {"LNM_STATE_ERROR", PERIPH_STATS_STATE_ERROR},
}};

bool lnm_state_known(int state) { return state >= 0 && state < static_cast<int>(kLnmStates.size()); }

// Keeps type, index, name and address in step for an index out of range: 7 is treated as module 3,
// and -1 as module 0.
int clamp_lnm_index(int lnm_index) { return std::clamp(lnm_index, 0, PeriphLnm::kModules - 1); }

}  // namespace

const char* lnm_state_name(int state) {
  return lnm_state_known(state) ? kLnmStates[static_cast<std::size_t>(state)].name : "<Bad>";
}

int lnm_stats_state(int state) {
  // A number outside the table is reported as an error state, not as off.
  return lnm_state_known(state) ? kLnmStates[static_cast<std::size_t>(state)].stats_state : PERIPH_STATS_STATE_ERROR;
}

// The base is built first, so config_reader_ gets the clamped index and not the raw argument.
// Members are built in the order the class declares them, and links_ has to come before
// config_reader_ and firmware_, which read from it after the parameter has been moved away.
PeriphLnm::PeriphLnm(int lnm_index, PeriphLnmLinks links, std::unique_ptr<LintrelDataRecord> data)
    : Periph(PERIPH_TYPE_LNM1 + clamp_lnm_index(lnm_index), clamp_lnm_index(lnm_index), kBus,
             translate(kLnmNames[static_cast<std::size_t>(clamp_lnm_index(lnm_index))]),
             kFirstAddress + clamp_lnm_index(lnm_index)),
      links_(std::move(links)),
      config_(veltrin::config::ConfigRef::make_default()),
      config_reader_(std::make_unique<LnmGetConfig>(index, links_.poster, links_.clock)),
      data_(std::move(data)),
      firmware_(std::make_unique<LnmFirmwareUpdate>(links_.firmware_path)) {
  creation_us_ = now();
  last_send_us_ = creation_us_;
  firmware_->load_image();
}

// Defaulted here, where the classes held by the unique_ptr members are fully declared, as deleting
// them requires.
PeriphLnm::~PeriphLnm() = default;

// Intervals use the monotonic clock, which setting the time of day does not move; log lines use
// the wall clock.
int64_t PeriphLnm::now() const { return links_.clock.monotonic_us(); }

int64_t PeriphLnm::log_time() const { return links_.clock.wall_us(); }

// Drops queued work and returns to power-on, but leaves enabled_, the configuration and the CAN
// test values alone. The time stamps go to 0 here, whereas the constructor starts last_send_us_ at
// the creation time.
void PeriphLnm::reset() {
  events_.clear();
  send_queue_.clear();
  set_state(LNM_STATE_POWERON);
  pending_.reset();
  config_reader_->idle();
  firmware_->stop();
  last_heartbeat_us_ = 0;
  last_send_us_ = 0;
  last_receive_us_ = 0;
  expecting_reset_ = true;
  quick_start_ = 0;
}

void PeriphLnm::enable(int on) {
  // Only a module that was disabled is cleared; enabling it again while enabled keeps its queues.
  // The clearing must come first, since reset() sets the power-on state and would overwrite the
  // one set next.
  if (enabled_ == 0) reset();
  set_state(LNM_STATE_RESET);
  enabled_ = on;
}

void PeriphLnm::set_state(LnmState new_state) {
  // Setting the current state again neither logs nor raises the change flag.
  if (new_state == state_) return;
  if (opt::d_lnm || opt::d_detailed_log) {
    debug_printf(DLOG_TS "%s: state transition: %s -> %s\n", log_time(), name.c_str(), lnm_state_name(state_),
                 lnm_state_name(new_state));
  }
  state_ = new_state;
  state_changed_ = true;
}

// Reading clears the flag, so a change is reported once, and several changes between two calls
// count as one.
bool PeriphLnm::take_state_changed() { return std::exchange(state_changed_, false); }

void PeriphLnm::queue_events(const ThreadComm::comm_in_sv_events& command) {
  // Queues a copy, so the caller may reuse its command at once.
  events_.push_back(std::make_unique<ThreadComm::comm_in_sv_events>(command));
}

void PeriphLnm::set_config(veltrin::config::ConfigRef config) {
  send_config_ = true;
  config_ = std::move(config);
  // Tells a configuration handed over from the default one the constructor put in place.
  config_received_ = true;
}

void PeriphLnm::start_can_test(const ThreadComm::comm_in_can_test& command) {
  can_test_.burst_size = command.burst_size();
  can_test_.value_a = command.test_value_a;
  can_test_.value_b = command.test_value_b;
  // A second command before the pending start is handled replaces the values of the first.
  can_test_.start_pending = true;
}

void PeriphLnm::set_history_log(ThreadComm::LoggingFile* writer) {
  history_log_ = writer;
  logging_ = writer != nullptr ? 1 : 0;
}

void PeriphLnm::append_status_entries(PeriphStats& stats) {
  // Set before the early return below, so it is up to date even when the statistics record has no
  // room for an entry.
  present = state_ != LNM_STATE_POWERON ? 1 : 0;
  const std::span<uint8_t> record = stats.append_basic();
  if (record.empty()) return;
  write_basic_record(record, {.active = present != 0,
                              .update_percent = firmware_->progress(),
                              .bus = bus,
                              .type = type,
                              .index = index,
                              .state = lnm_stats_state(state_),
                              .reset_count = unexpected_resets_ & 0xFF});
}

}  // namespace Comm
