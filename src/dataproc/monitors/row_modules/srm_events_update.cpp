// The periodic evaluation of the row-module events: lost modules by row,
// the load-cell reference event, every group's changes and the status block.
#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/monitors/row_modules/srm_events.h"
#include "dataproc/system_info/system_info_data.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/gui_popup.h"
#include "syslog/component_index.h"
#include "syslog/event_posting.h"

namespace DataProc {

namespace {

constexpr int32_t kAllModulesLostCode = 9;
// Offsets from the first SRM code, 900: the loss byte is code 901 and the load-cell reference byte
// is code 916.
constexpr std::size_t kSrmLossIndex = 1;
constexpr std::size_t kLoadCellReferenceIndex = 16;
constexpr int32_t kLowestZeroOffset = 5000;
constexpr int32_t kHighestZeroOffset = 45000;
constexpr uint8_t kSrmExpectedBit = 0x01;
// One fewer than the slots, the same length as row_srm_.
constexpr int kRows = kSrmEventSlots - 1;

bool kalvorn_system(const veltrin::config::PlanterConfig& config) {
  return config.down_force().down_force_system() ==
         veltrin::config::PlanterConfig::DownForce::DOWN_FORCE_SYSTEM_KALVORN;
}

bool row_module_expected(const system_info_data& info, int slot) {
  return (info.srm_features[static_cast<std::size_t>(slot)][0] & kSrmExpectedBit) != 0;
}

bool any_row_module_expected(const system_info_data& info) {
  for (int slot = 0; slot < kSrmEventSlots; ++slot) {
    if (row_module_expected(info, slot)) return true;
  }
  return false;
}

// A row of the planter that is switched off.
bool row_switched_off(const veltrin::config::PlanterConfig& config, int row) {
  const auto& planter = config.planter();
  // A row the planter does not have is not switched off, so a lost module there still counts. A
  // row within num_rows but past the end of row_active is off: with 16 rows and 12 entries, row 13
  // is off and row 20 is not.
  if (row < 0 || row >= kRows || row >= static_cast<int>(planter.num_rows())) return false;
  return row >= planter.row_active_size() || !planter.row_active(row);
}

// Both limits are in range, so 5000 and 45000 pass while 4999 and 45001 do not. A slot whose row
// is still -2 gives false.
bool load_cell_reference_out_of_range(const veltrin::config::PlanterConfig& config, int row) {
  if (!kalvorn_system(config) || row < 0 || row >= kRows) return false;
  const auto& rows = config.sensors().load().row();
  if (row >= rows.size() || !rows.Get(row).enabled()) return false;
  const int32_t offset = rows.Get(row).zero_offset();
  return offset < kLowestZeroOffset || offset > kHighestZeroOffset;
}

// The lost slots by row: runs of rows as " 3-5" or " 3, 4", a module
// without a row as its SRM number, the planter's PDM by name.
class LostRowList {
 public:
  // The first row of a run is written at once and later ones just move last_. Rows 2, 3 and 4
  // write " 3", and close() adds "-5". Adjacency is not checked here, so the caller must call
  // close() at every slot that is not lost.
  void add(int32_t qualifier, int slot) {
    const int row = syslog_component_row(qualifier);
    if (qualifier < 0) {
      close();
      text_ += " PDM";
      written_ = true;
    } else if (row < 0) {
      close();
      text_ += std::string(written_ ? "," : "") + " (SRM " + std::to_string(slot + 1) + ")";
      written_ = true;
    } else if (open_) {
      last_ = row;
    } else {
      text_ += std::string(written_ ? "," : "") + " " + std::to_string(row + 1);
      written_ = true;
      open_ = true;
      first_ = last_ = row;
    }
  }
  // A run of one row adds nothing, two rows are joined by a comma and longer runs by a dash.
  // Without an open run the call has no effect.
  void close() {
    if (open_ && last_ > first_) {
      text_ += std::string(last_ - first_ + 1 > 2 ? "-" : ", ") + std::to_string(last_ + 1);
      written_ = true;
    }
    open_ = false;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  bool written_ = false;
  bool open_ = false;
  int first_ = 0;
  int last_ = 0;
};

}  // namespace

// The order matters: on_change and evaluate_lost read config_ and popups_enabled_, and
// evaluate_slots must write the loss bytes and multi_lost_ before process_groups reports changes.
// changed_ starts true, so the first call posts the block even if nothing is active.
void SrmEvents::update(const veltrin::config::ConfigRef& config, const system_info_data& info) {
  config_ = config;
  popups_enabled_ = opt::disable_srm_kv_popups != 0 || config.config().srm().disable_event_popups() ? 0 : 1;
  const bool ready = info.system_status == 2 && info.system_mode == 0 && !info.demo_mode();
  evaluate_slots(config, info, ready);
  process_groups();
  if (changed_) {
    post_gui_block(GUI_DATA_IN_SRM_EVENTS, *status_);
    changed_ = false;
  }
}

void SrmEvents::evaluate_slots(const veltrin::config::ConfigRef& config, const system_info_data& info, bool ready) {
  const veltrin::config::PlanterConfig& planter = config.config();
  const bool feature_present = any_row_module_expected(info);
  uint64_t lost_set = 0;
  int present = 0;
  int lost_count = 0;
  for (int slot = 0; slot < kSrmEventSlots; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    const uint8_t state = info.srm[at].periph_state;
    // Raises the limit for modules that have sent no event packet, so that process_groups also
    // reaches their loss byte.
    if (state != PERIPH_INACTIVE && slot > max_slot_) max_slot_ = slot;
    const bool lost = state == PERIPH_LOST;
    // The cast turns a stored 255 into -1, which does not count as switched off.
    const bool row_off = row_switched_off(planter, static_cast<int8_t>(info.srm_row[at]));
    // The one must be 64 bits wide, because slots go beyond 31.
    if (lost && !row_off) lost_set |= uint64_t{1} << slot;
    uint8_t& loss = status_->srm_active[at][kSrmLossIndex];
    const bool still_lost = lost && !row_off && feature_present;
    // A loss starts only while the system is ready but ends at any time, so a loss already
    // reported is held when readiness goes away.
    if (loss == 0) {
      if (still_lost && ready) loss = 1;
    } else if (!still_lost) {
      loss = 0;
    }
    // Counts the modules that are expected, whether or not they answer.
    if (row_module_expected(info, slot)) ++present;
    if (loss != 0) ++lost_count;
    status_->srm_active[at][kLoadCellReferenceIndex] =
        load_cell_reference_out_of_range(planter, srm_row_[at]) ? 1 : 0;
  }
  // lost_mask_ is left alone while not ready, so a change in that time is handled on the first
  // ready pass.
  if (lost_set != lost_mask_ && ready) {
    evaluate_lost(lost_set, present, lost_count);
    lost_mask_ = lost_set;
  }
}

// With 8 modules expected, one lost leaves the popup to its own event, three lost give one popup
// listing the rows, and eight lost post the all-lost event instead of a list. It runs when the set
// of lost slots changes, so a list can also follow a recovery that leaves several lost.
void SrmEvents::evaluate_lost(uint64_t lost_set, int present, int lost_count) {
  multi_lost_ = present >= 1 && lost_count >= 2;
  if (present >= 1 && lost_count >= present) {
    if (!all_lost_) post_all_lost(true, popups_enabled_);
  } else if (all_lost_ && lost_count < present) {
    post_all_lost(false, 0);
  }
  if (!multi_lost_ || lost_count >= present) return;
  LostRowList list;
  for (int slot = 0; slot < kSrmEventSlots; ++slot) {
    if ((lost_set >> slot & 1u) == 0) {
      list.close();
      continue;
    }
    list.add(syslog_event_code_flags(config_, static_cast<uint8_t>(slot), -1, -1), slot);
  }
  // Ends a run that reaches the last slot, where no later gap would close it.
  list.close();
  const TextSpec prefix{lost_count, "The system cannot communicate with the SRM on row: ",
                        "The system cannot communicate with the SRMs on rows: "};
  Gui::Popup popup;
  popup.set_text((std::string(prefix.translated()) + list.text()).c_str());
  popup.post();
}

// Posting and all_lost_ change together, so the event is not raised twice or cleared without
// having been raised.
void SrmEvents::post_all_lost(bool active, int32_t popup) {
  syslog_post_event(kAllModulesLostCode, 0, active, popup, "", nullptr);
  all_lost_ = active;
}

void SrmEvents::process_groups() {
  srm_alarm_active_ = 0;
  const int last_slot = std::min(max_slot_, kSrmEventSlots - 1);
  srm_event_status_t& s = *status_;
  for (int slot = 0; slot <= last_slot; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    // Groups that share severity bytes all raise them in one pass.
    s.srm_severity[at].fill(1);
    s.krotor_module_severity[at].fill(1);
    for (auto& drive : s.krotor_drive_severity[at]) drive.fill(1);
    s.krotor_insecticide_severity[at].fill(1);
    s.vellox_severity[at].fill(1);
    s.kdose_health_severity[at].fill(1);
    for (auto& product : s.kdose_product_severity[at]) product.fill(1);
    for (int family = 0; family < kFamilies; ++family) {
      const EventStatusRange::Outcome outcome =
          group(slot, static_cast<Family>(family)).process(EventStatusRange::Severities::kRaise);
      if (outcome.changed) changed_ = true;
      // Of the groups of a slot, just the SRM one feeds the alarm flag, which is rebuilt from 0 in
      // each pass.
      if (family == kSrmFamily && outcome.alarm_pending) srm_alarm_active_ = 1;
    }
  }
  const EventStatusRange::Outcome shared = shared_group_->process();
  if (shared.changed) changed_ = true;
  if (shared.alarm_pending) srm_alarm_active_ = 1;
}

}  // namespace DataProc
