/*
 * Gathers the insecticide meters' states, speeds, rates and targets by row and posts them to the
 * GUI. Motor packets are ordered by module, so each row is looked up through the module map, while
 * the insecticide status and variable-rate packets are already ordered by row. Packet functions
 * store values and set `dirty`; the tick drops meters that have gone quiet and posts when the
 * period has passed. Operator changes go to the configuration through change sets, and the mode
 * also to the planter control thread. Switching to manual mode relies on targets and a mode stored
 * from an earlier variable-rate packet.
 */
#include "dataproc/monitors/krotor/krotor_insecticide.h"

#include <algorithm>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/insecticide/insecticide_edits.h"
#include "config/limits/limit_tables.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/system_info/system_info_data.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_row_status_packets.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::config::PlanterConfig;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

// The highest number taken as a module; anything above it means the row has none.
constexpr int kInsecticideNoModule = 54;
// The insecticide meter is the third motor of a module.
constexpr int kInsecticideMeterMotor = 2;
// The packets' status bytes keep the state in the low four bits; the upper four are dropped.
constexpr uint8_t kInsecticideLowNibble = 0x0F;
// Ten bits, so a stability of at most 1023 thousandths.
constexpr uint16_t kInsecticideStabilityBits = 0x03FF;

// The module of a row, -1 without one.
int insecticide_module_of(const system_info_data& info, int row) {
  // Callers index packet arrays with the result and must test for -1 first.
  const int module = info.row_srm[static_cast<std::size_t>(row)];
  return module > kInsecticideNoModule ? -1 : module;
}

// Limits the loops below to the sections handled here, even if the configuration lists more.
int insecticide_section_count(const PlanterConfig& config) {
  return std::min(config.insecticide().section_size(), KRotorInsecticide::kMaxSections);
}

// Opens a change set per call, so callers first check that a rate really differs.
void insecticide_set_section_rate(int section, double rate) {
  veltrin::config::set_insecticide_section_application_rate(
      veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>(), static_cast<unsigned>(section), rate);
}

void insecticide_post_if_due(KRotorInsecticide& state, int64_t now_us) {
  // A change inside the period is not lost: `dirty` stays set until a later tick posts it.
  if (state.dirty && now_us - state.last_gui_post_us > KRotorInsecticide::kGuiPeriodUs) {
    krotor_insecticide_post_gui(state, now_us);
  }
}

// The current target of the first enabled row of the section, -1 for none.
double insecticide_first_row_target(const KRotorInsecticide& state, const PlanterConfig& config, int section) {
  // The enabled list may be shorter than the row array; rows beyond it count as not enabled.
  const auto& rows = config.insecticide().section(section).rows_enabled();
  const int count = std::min(rows.size(), kKRotorInsecticideRows);
  for (int row = 0; row < count; ++row) {
    if (rows.Get(row)) return state.status.rows[static_cast<std::size_t>(row)].vr_target;
  }
  // Zero can be a real target, so "none" has to be negative.
  return -1.0;
}

// Every selected section (one, or all with -1) whose rate differs takes rate.
bool insecticide_set_rates(int section, const PlanterConfig& config, double rate) {
  const int sections = insecticide_section_count(config);
  bool changed = false;
  // With -1 the loop visits all sections; with a given section it runs once, or not at all if that
  // section does not exist.
  for (int s = section < 0 ? 0 : section; s < sections && (section < 0 || s == section); ++s) {
    if (config.insecticide().section(s).application_rate() == rate) continue;
    insecticide_set_section_rate(s, rate);
    changed = true;
  }
  return changed;
}

}  // namespace

// Run at the start of the module, meter and tick functions. The rates are equalised only when the
// manual mode has just changed to single, not on every call.
void krotor_insecticide_refresh_config(KRotorInsecticide& state, const PlanterConfig& config) {
  const auto& insecticide = config.insecticide();
  state.status.enabled = insecticide.enabled() ? 1 : 0;
  const auto manual_mode = static_cast<int8_t>(insecticide.vr_manual_mode());
  if (manual_mode == state.status.vr_manual_mode) return;
  state.status.vr_manual_mode = manual_mode;
  if (manual_mode == VariableRate::VR_MANUAL_MODE_SINGLE) krotor_insecticide_equalise_rates(config);
}

void krotor_insecticide_equalise_rates(const PlanterConfig& config) {
  const int sections = insecticide_section_count(config);
  // Also keeps section 0 from being read when there are no sections.
  if (sections < 2) return;
  // Section 0 leads: its rate is copied to the sections that differ.
  const double rate = config.insecticide().section(0).application_rate();
  for (int s = 1; s < sections; ++s) {
    if (config.insecticide().section(s).application_rate() != rate) insecticide_set_section_rate(s, rate);
  }
}

void krotor_insecticide_process_module_status(KRotorInsecticide& state, const ThreadComm::DcBodyHeader& packet,
                                              const PlanterConfig& config, const system_info_data& info) {
  krotor_insecticide_refresh_config(state, config);
  const auto& status = ThreadComm::dc_body_as<ThreadComm::DcSrmStatusPacket>(packet);
  for (int row = 0; row < kKRotorInsecticideRows; ++row) {
    const int module = insecticide_module_of(info, row);
    state.status.rows[static_cast<std::size_t>(row)].module_state =
        module < 0 ? 0 : status.modules[module].source_and_stale & kInsecticideLowNibble;
  }
  state.dirty = true;
}

void krotor_insecticide_process_meter_status(KRotorInsecticide& state, const ThreadComm::DcBodyHeader& packet,
                                             const PlanterConfig& config, int64_t now_us,
                                             const system_info_data& info) {
  krotor_insecticide_refresh_config(state, config);
  const auto& status = ThreadComm::dc_body_as<ThreadComm::DcKrotorStatusPacket>(packet);
  for (int row = 0; row < kKRotorInsecticideRows; ++row) {
    KRotorInsecticideRow& out = state.status.rows[static_cast<std::size_t>(row)];
    // A row without a module reads as a meter not detected.
    const int module = insecticide_module_of(info, row);
    const ThreadComm::DcKrotorStatusEntry entry = module < 0 ? ThreadComm::DcKrotorStatusEntry{NOT_DETECTED, 0, 0, 0}
                                                             : status.entries[module][kInsecticideMeterMotor];
    const uint8_t meter = entry.state;
    // Only the two meter bits are rebuilt; the row's other flags are kept.
    uint8_t flags = out.flags & static_cast<uint8_t>(~(kInsecticideMeterPresent | kInsecticideMeterActive));
    if (meter != NOT_DETECTED) flags |= kInsecticideMeterPresent;
    // A lost meter stays present but is not active.
    if (meter != NOT_DETECTED && meter != LOST) flags |= kInsecticideMeterActive;
    out.flags = flags;
    out.meter_state = meter;
    // Hundredths of a revolution per second to revolutions per minute: 150 is 1.5 per second, or
    // 90 per minute.
    out.commanded_speed = static_cast<float>(entry.commanded_rps_x100 * 60.0 / 100.0);
    out.actual_speed = static_cast<float>(entry.actual_rps_x100 * 60.0 / 100.0);
  }
  // Restarts the expiry that `krotor_insecticide_tick` watches.
  state.last_meter_update = now_us;
  // From here on a switch to manual mode may take over the rows' targets.
  state.status.data_valid = 1;
  state.dirty = true;
}

void krotor_insecticide_process_meter_diagnostics(KRotorInsecticide& state, const ThreadComm::DcBodyHeader& packet,
                                                  const PlanterConfig& config, int64_t now_us,
                                                  const system_info_data& info) {
  krotor_insecticide_refresh_config(state, config);
  const auto& diagnostics = ThreadComm::dc_body_as<ThreadComm::DcKrotorDiagnosticsPacket>(packet);
  for (int row = 0; row < kKRotorInsecticideRows; ++row) {
    KRotorInsecticideRow& out = state.status.rows[static_cast<std::size_t>(row)];
    const int module = insecticide_module_of(info, row);
    const ThreadComm::DcKrotorDiagnosticsEntry entry =
        module < 0 ? ThreadComm::DcKrotorDiagnosticsEntry{} : diagnostics.entries[module][kInsecticideMeterMotor];
    // Half percents: 85 is 42.5 percent.
    out.duty_cycle = static_cast<float>(entry.duty_halves * 0.5);
    // Thousandths: 875 is 0.875.
    out.stability = static_cast<float>((entry.stability_x1000 & kInsecticideStabilityBits) / 1000.0);
  }
  // Diagnostics also put off the expiry, but do not set the active bit again; a meter status
  // packet does that.
  state.last_meter_update = now_us;
  state.dirty = true;
}

void krotor_insecticide_process_insecticide_status(KRotorInsecticide& state, const ThreadComm::DcBodyHeader& packet) {
  const auto& status = ThreadComm::dc_body_as<ThreadComm::DcInsecticideStatusPacket>(packet);
  for (int row = 0; row < kKRotorInsecticideRows; ++row) {
    KRotorInsecticideRow& out = state.status.rows[static_cast<std::size_t>(row)];
    out.insecticide_state = status.rows[row].product_status & kInsecticideLowNibble;
    // Hundredths: 525 is 5.25.
    out.insecticide_value = static_cast<float>(status.rows[row].actual_rate / 100.0);
  }
  state.dirty = true;
}

void krotor_insecticide_process_vr_state(KRotorInsecticide& state, const ThreadComm::DcBodyHeader& packet) {
  const auto& report = ThreadComm::dc_body_as<ThreadComm::DcVrReportPacket>(packet);
  state.status.vr_flag = report.flags & 0x01;
  // `krotor_insecticide_set_vr_mode` takes this as the mode in force, so it follows the reports
  // and not the operator's request.
  state.status.vr_mode = report.insecticide_vmode;
  state.status.vr_state_byte = report.insecticide_amode;
  for (int row = 0; row < kKRotorInsecticideRows; ++row) {
    KRotorInsecticideRow& out = state.status.rows[static_cast<std::size_t>(row)];
    const ThreadComm::VrReportDrive& drive = report.drives[static_cast<std::size_t>(row)];
    // Kept for the switch to manual mode, which copies these targets into the section rates.
    out.vr_target = drive.insecticide_rate;
    out.vr_next_target = drive.next_insecticide_rate;
    out.vr_zone = drive.zone;
  }
  state.dirty = true;
}

void krotor_insecticide_tick(KRotorInsecticide& state, const PlanterConfig& config, int64_t now_us) {
  krotor_insecticide_refresh_config(state, config);
  if (now_us - state.last_meter_update > KRotorInsecticide::kMeterExpiryUs) {
    for (KRotorInsecticideRow& row : state.status.rows) {
      // Skipping meters already inactive means `dirty` is set once per expiry, so silence does not
      // cause repeated posts.
      if ((row.flags & kInsecticideMeterActive) == 0) continue;
      row.flags &= static_cast<uint8_t>(~kInsecticideMeterActive);
      state.dirty = true;
    }
  }
  insecticide_post_if_due(state, now_us);
}

void krotor_insecticide_post_gui(KRotorInsecticide& state, int64_t now_us) {
  post_gui_block(GUI_DATA_IN_KROTOR_INSECTICIDE_STATUS, state.status);
  // Every post, due or forced, starts a new period and clears the mark.
  state.last_gui_post_us = now_us;
  state.dirty = false;
}

// Posts the empty status at once, without waiting for the period.
void krotor_insecticide_reset(KRotorInsecticide& state, int64_t now_us) {
  state.status = KRotorInsecticideStatus{};
  krotor_insecticide_post_gui(state, now_us);
}

void krotor_insecticide_set_vr_mode(KRotorInsecticide& state, int32_t mode, const PlanterConfig& config,
                                    int64_t now_us) {
  const int current = state.status.vr_mode;
  // Rates are taken over only on the way into manual mode and once meter data has arrived.
  if (current != VariableRate::VR_MODE_MANUAL && mode == VariableRate::VR_MODE_MANUAL && state.status.data_valid == 1) {
    const bool multiple = state.status.vr_manual_mode == VariableRate::VR_MANUAL_MODE_MULTIPLE;
    // Coming from automatic or automatic hold, the targets replace the configured rates, so the
    // planter carries on at the rate it was following.
    const bool following = current == VariableRate::VR_MODE_AUTOMATIC || current == VariableRate::VR_MODE_AUTOMATIC_HOLD;
    double section0_rate = -1.0;
    for (int s = 0; s < insecticide_section_count(config); ++s) {
      // From another mode, a section that already has a rate keeps it; those at 0 are filled.
      if (config.insecticide().section(s).application_rate() > 0.0 && !following) continue;
      // Section 0 uses its own first enabled row, and so do the others in multiple mode. Otherwise
      // they take section 0's rate: a target of 5.0 there gives 5.0 throughout. If section 0 was
      // skipped, `section0_rate` is still -1 and the others are left alone.
      const double rate = s == 0 || multiple ? insecticide_first_row_target(state, config, s) : section0_rate;
      if (s == 0) section0_rate = rate;
      // Turns down the -1 of a section without an enabled row; a target of 0 is written.
      if (rate >= 0.0) insecticide_set_section_rate(s, rate);
    }
  }
  // The mode request is sent whatever happened to the rates above, stamped with monotonic time.
  TimePair time;
  get_monotonic_timeval(&time);
  auto* packet = static_cast<PlanterControlTimedModePacket*>(
      ThreadComm::planter_control_in_alloc(sizeof(PlanterControlTimedModePacket)));
  *packet = {PLANTER_CONTROL_IN_INSECTICIDE_VR_MODE, time.seconds, time.microseconds, mode};
  ThreadComm::planter_control_in_post(packet);
  krotor_insecticide_post_gui(state, now_us);
}

void krotor_insecticide_set_rate(KRotorInsecticide& state, int32_t section, const PlanterConfig& config, double rate,
                                 int64_t now_us) {
  const auto limits = veltrin::config::PlanterConfig_Insecticide_CTInsecticideSection_application_rate_limits();
  double low = 0.0;
  double high = 0.0;
  // A rate outside the limits is refused, not clamped, and so is any rate when a limit cannot be
  // had. Section -1 means all sections.
  if (section < -1 || !limits.lowest_allowed(&low) || !limits.highest_allowed(&high) || rate < low || rate > high) return;
  // No rate changed means no post, which also covers a section number past the last.
  if (insecticide_set_rates(section, config, rate)) krotor_insecticide_post_gui(state, now_us);
}

void krotor_insecticide_adjust_rate(KRotorInsecticide& state, int32_t section, const PlanterConfig& config,
                                    double delta, int64_t now_us) {
  // Unlike `krotor_insecticide_set_rate`, this reads the section's rate itself, so the number must
  // be checked here.
  if (delta == 0.0 || section < -1 || section >= insecticide_section_count(config)) return;
  const auto limits = veltrin::config::PlanterConfig_Insecticide_CTInsecticideSection_application_rate_limits();
  double low = 0.0;
  double high = 0.0;
  if (!limits.lowest_allowed(&low) || !limits.highest_allowed(&high)) return;
  // For all sections the step starts from section 0 and the result goes to each: rates of 4.0 and
  // 6.0 with a step of 0.5 both become 4.5.
  const double base = config.insecticide().section(section < 0 ? 0 : section).application_rate();
  // Clamped first, so a step past a limit lands on it instead of being refused: with a highest
  // rate of 10, 9.8 plus 0.5 gives 10.
  krotor_insecticide_set_rate(state, section, config, std::clamp(base + delta, low, high), now_us);
}
