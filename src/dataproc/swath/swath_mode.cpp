// The swath control mode's rules, the swath log's opening and the swath
// data deletion request.
#include "dataproc/swath/swath_mode.h"

#include <cinttypes>
#include <cstring>

#include "datalog/data_log_packet.h"
#include "dataproc/control_model/planter_control_model.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_swath_mode_packet.h"
#include "packets/mapping_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int32_t kSwathModeOff = 0;
constexpr int32_t kSwathModeIncab = 1;
constexpr int32_t kSwathModeDefault = 2;
constexpr int32_t kSwathModeHighest = 4;
constexpr uint8_t kIncabSwathSwitchBit = 0x01;
constexpr int64_t kSwathDeleteGapUs = 20'000'000;

// The saved mode to return to, never off or the in-cab mode.
int32_t restorable(int32_t saved) {
  // The saved mode can be the in-cab one when the modules went missing while the switch forced it;
  // such a value, like off, becomes 2.
  return saved == kSwathModeOff || saved == kSwathModeIncab ? kSwathModeDefault : saved;
}

void post_swath_control_mode(int32_t mode, int32_t autoload_active, int64_t now_us) {
  const ThreadComm::DcSwathControlModePacket packet{
      .header = {ThreadComm::DC_PACKET_TYPE_SWATH_CONTROL_MODE, 0, now_us},
      .mode = mode,
      .autoload_active = autoload_active};
  void* memory = ThreadComm::alloc_data_comm_packet_body(sizeof packet);
  if (memory == nullptr) return;
  std::memcpy(memory, &packet, sizeof packet);
  ThreadComm::post_data_comm_packet(memory, sizeof packet);
}

void post_swath_delete() {
  auto* packet =
      static_cast<MappingControlValuePacket*>(ThreadComm::mapping_control_in_alloc(sizeof(MappingControlValuePacket)));
  if (packet == nullptr) return;
  *packet = {MAPPING_CONTROL_IN_DELETE_SWATH_DATA, 1};
  ThreadComm::mapping_control_in_post(packet);
}

}  // namespace

void SwathMode::on_mode_request(int32_t mode, int32_t autoload_flag, int32_t autoload_active, bool change_allowed) {
  if (mode < kSwathModeOff || mode > kSwathModeHighest) return;
  // While the current mode is off a request is dropped; swath control comes back through
  // before_autoload and after_autoload instead.
  if (autoload_flag != autoload_active || !change_allowed || current_ == kSwathModeOff) return;
  current_ = mode;
  effective_ = mode;
}

void SwathMode::on_incab_switch(uint8_t switch_byte) {
  if (current_ == kSwathModeOff) return;
  const bool forced = (switch_byte & kIncabSwathSwitchBit) != 0;
  // Saves just on the change into the forced mode: a repeated forced byte would otherwise
  // overwrite the saved mode with 1.
  if (forced && current_ != kSwathModeIncab) {
    saved_ = current_;
    current_ = kSwathModeIncab;
    effective_ = kSwathModeIncab;
  } else if (!forced && current_ == kSwathModeIncab) {
    current_ = restorable(saved_);
    effective_ = current_;
  }
}

bool SwathMode::on_field_change(std::string_view uuid, bool uuid_changed) {
  const bool wanted = swath_log_options_on();
  // Goes on when the options changed too, so the log opens or closes within the same field. The
  // uuid is kept for on_log_reset.
  if (!uuid_changed && log_.is_open() == wanted) return false;
  field_uuid_ = uuid;
  log_.close();
  if (wanted) log_.open_for_field(field_uuid_, 0);
  return true;
}

void SwathMode::on_log_reset() {
  if (!swath_log_options_on()) return;
  log_.open_for_field(field_uuid_, DATA_LOG_TRUNCATE);
  debug_printf(DLOG_TS "swath.csv reset\n", get_current_time_us());
}

// Sets just the effective mode; after_autoload must follow to make it current. At the start
// current is 0 and saved 2, so with a module present this returns 2, which after_autoload, when
// handed it, adopts and reports. When the modules go missing, adopting the 0 also keeps the next
// call from saving over the mode to return to.
int32_t SwathMode::before_autoload(bool lintrel_present) {
  if (lintrel_present && current_ == kSwathModeOff) {
    effective_ = restorable(saved_);
  } else if (!lintrel_present && current_ != kSwathModeOff) {
    saved_ = current_;
    effective_ = kSwathModeOff;
  }
  return effective_;
}

int32_t SwathMode::after_autoload(int32_t effective_mode, int32_t autoload_active, int64_t now_us) {
  effective_ = effective_mode;
  current_ = effective_mode;
  // reported_mode_ starts at -1, so a mode of 0 or higher is reported at the first call.
  if (current_ != reported_mode_ || autoload_active != reported_autoload_) {
    post_swath_control_mode(current_, autoload_active, now_us);
    reported_mode_ = current_;
    reported_autoload_ = autoload_active;
  }
  return current_;
}

void SwathMode::write_line(const PlanterLocationRecord& record, const PlanterControlModel& model,
                           const RateCommand& command) {
  // The same test as in the log's write_line, made early to spare building the position and seed
  // texts.
  if (!log_.is_open() || !swath_log_options_on()) return;
  const SwathLogOutputs outputs =
      swath_log_outputs(model.config.config(), model.electric_drives, model.rows.layout.swath_output_count,
                        command.motor_control, command.sv);
  log_.write_line(record, model.swath_position_line(), model.rows.seeds.seed_count_line(), outputs);
}

void SwathMode::note_delete_request(int64_t now_us) {
  // delete_sent_ lets the first request through whatever the clock reads. A dropped request does
  // not move the time, so a steady stream still deletes again once more than 20 s have passed;
  // exactly 20 s is dropped.
  if (delete_sent_ && now_us - delete_sent_us_ <= kSwathDeleteGapUs) return;
  post_swath_delete();
  delete_sent_ = true;
  delete_sent_us_ = now_us;
  if (opt::d_planter_control != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "Sent MAPPING_CONTROL_IN_DELETE_SWATH_DATA\n", get_current_time_us());
  }
}
