/*
 * Stores the swath controller's latest bit masks as flags per controller section and derives swath
 * section flags and row flags from them. A state report fills the record and recomputes it at
 * once, while the GUI copy waits for the periodic tick, which also drops controller sections when
 * reports stop. Operator commands take the other direction, as packets to planter control built
 * from the same record. A reset replaces the record but carries the planting choices over.
 */
#include "dataproc/monitors/swath_status/swath_section_status.h"

#include <algorithm>
#include <new>

#include "PlanterConfig.pb.h"
#include "config/planter/row_rules.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "packets/dc_status_packets.h"
#include "packets/dc_swath_mode_packet.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_SwathControl;
using veltrin::config::PlanterConfig_VariableRate;

constexpr int32_t kHighestCommandMode = 4;

// post_row_planting copies the record's whole row array into the packet without a bounds check, so
// the two sizes have to agree.
static_assert(kSwathStatusEntries == kPlanterControlPacketRows);

uint8_t bit_of(uint64_t mask, int index) { return static_cast<uint8_t>((mask >> index) & 1u); }

int configured_swath_sections(const PlanterConfig& config) {
  // Either setting yields 0 sections, which makes the range checks in fold_sections and fold_rows
  // reject each swath section number. Rows with a reported controller section still get that
  // section's flags.
  if (config.variable_rate().config_mode() == PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS ||
      config.swath_control().control_style() == PlanterConfig_SwathControl::CONTROL_DISABLED) {
    return 0;
  }
  // Limited before the cast: a configured 3,000,000,000 becomes 2,147,483,647 instead of a
  // negative count.
  return static_cast<int>(std::min<uint32_t>(config.swath_control().section_count(), INT32_MAX));
}

constexpr SwathFlags kFallbackFlags{1, 0, 1, 0};

void fold_sections(SwathSectionStatus& record, const PlanterConfig& config) {
  record.swath_section_count = configured_swath_sections(config);
  // Starts from the defaults on each call, so counts and cleared flags from an earlier report do
  // not carry over.
  record.swath_sections.fill(SwathSectionFlags{1, 0, 1, 0});
  const int controllers = std::clamp(record.controller_section_count, 0, kSwathStatusEntries);
  for (int j = 0; j < controllers; ++j) {
    const SwathFlags& controller = record.controller_sections[static_cast<std::size_t>(j)];
    const int s = veltrin::config::swath_section_of_controller_section(config, j);
    // Controller sections without flag_a take no part in the fold, so their zeros in flag_b and
    // flag_c do not clear anything in the swath section.
    if (s < 0 || s >= record.swath_section_count || s >= kSwathStatusEntries || controller.flag_a == 0) continue;
    SwathSectionFlags& section = record.swath_sections[static_cast<std::size_t>(s)];
    ++section.active_count;
    // The flags are only ever cleared, so the result is a logical AND: of three controller
    // sections with flag_b 1, 1 and 0, the 0 clears flag_b for the whole swath section.
    if (controller.flag_b == 0) section.flag_b = 0;
    if (controller.flag_c == 0) section.flag_c = 0;
  }
}

void fold_rows(SwathSectionStatus& record, const PlanterConfig& config) {
  const int rows = static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kSwathStatusEntries));
  const auto& row_sections = config.swath_control().row_swath_section();
  for (int r = 0; r < kSwathStatusEntries; ++r) {
    SwathFlags& row = record.rows[static_cast<std::size_t>(r)];
    row = kFallbackFlags;
    if (r >= rows) continue;
    const int c = veltrin::config::controller_section_of_row(config, r);
    // The row's own controller section has priority. Only when it is outside the reported count
    // does the row take the folded flags of its swath section, and failing that it keeps the
    // fallback.
    if (c >= 0 && c < record.controller_section_count && c < kSwathStatusEntries) {
      row = record.controller_sections[static_cast<std::size_t>(c)];
      continue;
    }
    if (r >= row_sections.size()) continue;
    const int s = row_sections.Get(r);
    if (s < 0 || s >= record.swath_section_count || s >= kSwathStatusEntries) continue;
    const SwathSectionFlags& section = record.swath_sections[static_cast<std::size_t>(s)];
    row = SwathFlags{section.flag_b, static_cast<uint8_t>(section.active_count > 0 ? 1 : 0), section.flag_c, 0};
  }
}

void post_row_planting(const SwathSectionStatus& record) {
  // The whole array is sent for any change, so the receiver does not have to combine single-row
  // updates.
  auto* packet = static_cast<PlanterControlRowBytesPacket*>(
      ThreadComm::planter_control_in_alloc(sizeof(PlanterControlRowBytesPacket)));
  packet->type = PLANTER_CONTROL_IN_ROW_MASK;
  std::copy(record.row_planting.begin(), record.row_planting.end(), packet->rows);
  ThreadComm::planter_control_in_post(packet);
}

}  // namespace

void swath_status_process_state(SwathStatusState& state, const ThreadComm::DcSwathStatePacket& packet,
                                const PlanterConfig& config, int64_t now_us) {
  SwathSectionStatus& record = state.record;
  for (int i = 0; i < kSwathStatusEntries; ++i) {
    record.controller_sections[static_cast<std::size_t>(i)] = {
        bit_of(packet.commanded_mask, i), bit_of(packet.controlled_mask, i), bit_of(packet.planting_mask, i), 0};
  }
  // The masks name 54 controller sections at most.
  record.controller_section_count = std::clamp(packet.active_extent, 0, kSwathStatusEntries);
  swath_status_recompute(state, config);
  state.last_state_time = now_us;
  // Only marks the record; the tick posts it, which keeps frequent reports from flooding the GUI.
  state.dirty = true;
}

// swath_status_set_mode depends on both values: the mode decides whether a command is sent, and
// the token goes back in that command.
void swath_status_process_mode(SwathStatusState& state, const ThreadComm::DcSwathControlModePacket& packet) {
  state.record.swath_mode = packet.mode;
  state.record.mode_token = packet.autoload_active;
}

void swath_status_recompute(SwathStatusState& state, const PlanterConfig& config) {
  // Sections come first because fold_rows reads the section flags and the section count this call
  // writes.
  fold_sections(state.record, config);
  fold_rows(state.record, config);
}

void swath_status_tick(SwathStatusState& state, const PlanterConfig& config, int64_t now_us) {
  SwathSectionStatus& record = state.record;
  // The count test makes this happen once per loss of reports, as the count is 0 afterwards until
  // a new report arrives.
  if (now_us - state.last_state_time > kSwathStateStaleUs && record.controller_section_count > 0) {
    record.controller_sections.fill(kFallbackFlags);
    record.controller_section_count = 0;
    swath_status_recompute(state, config);
  }
  // The dirty mark survives until a post, so several reports within 100 ms reach the GUI as one
  // record holding the latest values.
  if (state.dirty && now_us - state.last_gui_post > kSwathGuiPeriodUs) swath_status_post_gui(state, now_us);
}

void swath_status_post_gui(SwathStatusState& state, int64_t now_us) {
  post_gui_block(GUI_DATA_IN_DRIVE_CONTROL_STATUS, state.record);
  state.last_gui_post = now_us;
  state.dirty = false;
}

void swath_status_reset(SwathStatusState& state, int64_t now_us) {
  // Copied before the record is replaced. first_reset_done lives outside the record, so it is not
  // lost with it.
  const SwathSectionStatus kept = state.record;
  state.record = SwathSectionStatus{};
  if (state.first_reset_done) {
    state.record.row_planting = kept.row_planting;
    state.record.swath_mode = kept.swath_mode;
  } else {
    // On the first reset there are no operator choices to keep, so all rows start with planting
    // on.
    state.record.row_planting.fill(1);
  }
  swath_status_post_gui(state, now_us);
  post_row_planting(state.record);
  state.first_reset_done = true;
}

void swath_status_set_mode(const SwathStatusState& state, int32_t mode, int64_t now_us) {
  const int32_t reported = state.record.swath_mode;
  // Tests the last reported mode, not the requested one. The record is left alone: a new mode
  // appears in it when swath_status_process_mode receives a report.
  if (reported < 0 || reported > kHighestCommandMode) return;
  auto* packet = static_cast<PlanterControlSwathModePacket*>(
      ThreadComm::planter_control_in_alloc(sizeof(PlanterControlSwathModePacket)));
  const PlanterControlStamp stamp = planter_control_stamp(now_us);
  *packet = PlanterControlSwathModePacket{PLANTER_CONTROL_IN_SWATH_CONTROL_MODE, stamp.seconds, stamp.microseconds,
                                          mode, state.record.mode_token};
  ThreadComm::planter_control_in_post(packet);
}

void swath_status_set_row_planting(SwathStatusState& state, int row, bool planting) {
  // An out-of-range row is ignored without sending a packet.
  if (row < 0 || row >= kSwathStatusEntries) return;
  state.record.row_planting[static_cast<std::size_t>(row)] = planting ? 1 : 0;
  post_row_planting(state.record);
}

void swath_status_set_all_planting(SwathStatusState& state, std::span<const bool> planting) {
  for (std::size_t i = 0; i < state.record.row_planting.size(); ++i) {
    // A list shorter than the array turns the remaining rows off; entries beyond the array are
    // ignored.
    state.record.row_planting[i] = i < planting.size() && planting[i] ? 1 : 0;
  }
  post_row_planting(state.record);
}

bool swath_status_any_active(const SwathSectionStatus& swath_copy, const PlanterConfig& config) {
  if (config.swath_control().control_style() == PlanterConfig_SwathControl::CONTROL_DISABLED) return false;
  // After the tick has dropped the sections this is 0, the searched range is empty and the answer
  // is false.
  const int sections = std::clamp(swath_copy.controller_section_count, 0, kSwathStatusEntries);
  return std::any_of(swath_copy.controller_sections.begin(), swath_copy.controller_sections.begin() + sections,
                     [](const SwathFlags& flags) { return flags.flag_a != 0; });
}
