/*
 * Keeps one record of the variable-rate drives in step with the configuration, counts the drives
 * in it and passes it on. vr_state_init rebuilds the record, carrying over what must survive, and
 * sends it out at once. Between rebuilds, packet handlers refresh the configured fields, store
 * readings and set marked; vr_state_periodic then drops stale fresh marks, recounts, follows a
 * changed manual mode and posts to the GUI no more often than its period allows. The GUI gets the
 * whole record, the planter control thread only the manual rates and a mode.
 */
#include "dataproc/monitors/vr_drives/vr_drive_state.h"

#include <cstring>
#include <new>
#include <span>
#include <string>

#include "PlanterConfig.pb.h"
#include "companion/remote_display.h"
#include "config/drives/drive_sections.h"
#include "config_manager/change_classes.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/monitors/vr_drives/manual_vr.h"
#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"
#include "util/entry_at.h"
#include "util/string_printf.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_VariableRate;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

// vr_state_send indexes the packet's arrays with the record's limits, so unequal sizes would write
// past their end or leave entries unsent.
static_assert(kVrDriveSlots == kPlanterControlPacketRows && kVrSerialDrives == kPlanterControlSerialDrives);

// The drive section of slot in the active list, or null.
const DriveSection* slot_drive_section(const PlanterConfig& config, int slot) {
  const int section = vr_slot_section(config, slot);
  const auto& sections = veltrin::config::active_drive_sections(config);
  // The section number can lie outside the configured list, or be -1 for a slot without a section.
  // The pointer returned below leads into config, so it must not outlive it.
  if (section < 0 || section >= kVrDriveSections || section >= sections.size()) return nullptr;
  return &sections.Get(section);
}

// A tank's populations; 0 without the section or the tank.
double tank_default(const DriveSection* section, int tank) {
  return section != nullptr && tank < section->tank_size() ? section->tank(tank).default_population() : 0.0;
}
double tank_manual(const DriveSection* section, int tank) {
  return section != nullptr && tank < section->tank_size() ? section->tank(tank).manual_population() : 0.0;
}

// Manual rates and controller readings stay untouched, so this can run before each packet is
// taken. A slot that lost its section gets state 0 and default populations of 0.
void refresh_slots(vr_drive_state_t& record, const PlanterConfig& config) {
  for (int slot = 0; slot < kVrDriveSlots; ++slot) {
    vr_drive_slot_t& drive = record.drive[static_cast<std::size_t>(slot)];
    const DriveSection* section = slot_drive_section(config, slot);
    drive.section_state = section != nullptr ? static_cast<uint8_t>(section->state()) : 0;
    for (int tank = 0; tank < kVrTanks; ++tank) {
      drive.tank[static_cast<std::size_t>(tank)].default_population = tank_default(section, tank);
    }
  }
}

void refresh_serials(vr_drive_state_t& record, const PlanterConfig& config) {
  const auto& serials = veltrin::config::active_serial_drives(config);
  for (int k = 0; k < kVrSerialDrives; ++k) {
    vr_serial_drive_t& serial = record.serial[static_cast<std::size_t>(k)];
    const bool configured = k < serials.size();
    serial.enabled =
        configured && serials.Get(k).state() == SerialDrive::VR_SERIAL_STATE_ENABLED ? uint8_t{1} : uint8_t{0};
    serial.default_population = configured ? serials.Get(k).default_population() : 0.0;
  }
}

// Steps 2 and 4 of the rebuild: returns whether a slot's manual rates were set anew.
bool init_slots(vr_drive_state_t& record, const vr_drive_state_t& old, const PlanterConfig& config) {
  // Set only when a seeding slot takes its rates from the configuration; vr_state_init then
  // applies single mode again, since the loaded rates may differ from drive to drive.
  bool changed = false;
  for (int slot = 0; slot < kVrDriveSlots; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    vr_drive_slot_t& drive = record.drive[s];
    const DriveSection* section = slot_drive_section(config, slot);
    if (section == nullptr) continue;
    drive.section_state = static_cast<uint8_t>(section->state());
    for (int tank = 0; tank < kVrTanks; ++tank) {
      drive.tank[static_cast<std::size_t>(tank)].default_population = tank_default(section, tank);
    }
    // Before a mode has been reported, or when a slot has just become seeding, the rates come from
    // the configuration. A slot that was seeding already keeps its earlier rates, even if the
    // configured populations changed.
    const bool fresh = old.vr_mode == kVrModeNoReport || (!vr_slot_valid(old.drive[s]) && vr_slot_valid(drive));
    if (!fresh) {
      for (int tank = 0; tank < kVrTanks; ++tank) drive.tank[tank].manual_rate = old.drive[s].tank[tank].manual_rate;
      continue;
    }
    if (section->state() == DriveSection::VR_DRIVE_STATE_SEEDING) {
      // One nonzero manual population decides for both tanks: 32000 and 0 load as 32000 and 0,
      // without the second tank's default. Two zeros load both defaults.
      const bool manual = tank_manual(section, 0) + tank_manual(section, 1) != 0.0;
      for (int tank = 0; tank < kVrTanks; ++tank) {
        drive.tank[static_cast<std::size_t>(tank)].manual_rate =
            manual ? tank_manual(section, tank) : tank_default(section, tank);
      }
      changed = true;
    } else {
      // Reached only before a mode has been reported, because the other half of fresh requires a
      // seeding slot. Only tank 0 gets the saved rate.
      drive.tank[0].manual_rate = config.variable_rate().saved_liquid_manual_rate();
    }
  }
  return changed;
}

void init_serials(vr_drive_state_t& record, const vr_drive_state_t& old, const PlanterConfig& config) {
  refresh_serials(record, config);
  const auto& serials = veltrin::config::active_serial_drives(config);
  for (int k = 0; k < kVrSerialDrives; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const bool fresh = old.vr_mode == kVrModeNoReport;
    // Unlike the drive slots, a serial drive does not fall back to its default population: a
    // configured manual population of 0 loads as 0.
    record.serial[i].manual_rate = !fresh               ? old.serial[i].manual_rate
                                   : k < serials.size() ? serials.Get(k).manual_population()
                                                        : 0.0;
  }
}

void log_count(const vr_drive_state_t& record) {
  if (opt::d_detailed_log == 0) return;
  std::string text;
  for (const vr_drive_slot_t& slot : record.drive) {
    string_appendf(&text, " %d ", static_cast<int>(slot.section_state));
    for (const vr_drive_tank_t& tank : slot.tank) string_appendf(&text, "%d ", tank.status & kVrTankDetected);
  }
  debug_printf(DLOG_TS "VR drive count enabled and detected:  %d  %s\n", get_current_time_us(),
               static_cast<int>(record.detected_tanks), text.c_str());
}

// Removes the fresh bit alone; detected stays, so the counts do not change. The result tells
// vr_state_periodic whether the GUI needs an update.
bool clear_fresh(vr_drive_state_t& record) {
  bool cleared = false;
  for (vr_drive_slot_t& slot : record.drive) {
    for (vr_drive_tank_t& tank : slot.tank) {
      if ((tank.status & kVrTankFresh) == 0) continue;
      tank.status = static_cast<uint8_t>(tank.status & ~kVrTankFresh);
      cleared = true;
    }
  }
  return cleared;
}

}  // namespace

bool vr_log_on() { return opt::d_planter_control != 0 || opt::d_detailed_log != 0; }

// Without electric drives, slot n is section n. With them a slot is a row, and several rows can
// name the same section in row_section.
int vr_slot_section(const PlanterConfig& config, int slot) {
  if (slot < 0 || slot >= kVrDriveSlots) return -1;
  if (!ThreadComm::has_electric_drives(config)) return slot < kVrDriveSections ? slot : -1;
  const auto& sections = config.variable_rate().row_section();
  return entry_at(std::span<const int32_t>(sections.data(), static_cast<std::size_t>(sections.size())), slot, -1);
}

std::optional<int> vr_drive_find(const VrDriveState&, const PlanterConfig& config, int section) {
  for (int slot = 0; slot < kVrDriveSlots; ++slot) {
    // The lowest matching slot wins when rows share a section.
    if (vr_slot_section(config, slot) == section) return slot;
  }
  return std::nullopt;
}

bool vr_slot_valid(const vr_drive_slot_t& slot) { return slot.section_state == DriveSection::VR_DRIVE_STATE_SEEDING; }

void vr_state_init(VrDriveState& state, ManualVr& manual, const PlanterConfig& config, const system_info_data& info,
                   int64_t now_us) {
  // This must be a copy, because the next line wipes the record. Live rates, statuses and readings
  // are not carried over and wait for the next packets.
  const vr_drive_state_t old = state.record;
  state.record = vr_drive_state_t{};
  vr_drive_state_t& record = state.record;
  record.vr_mode = old.vr_mode;
  record.report_a = old.report_a;
  record.report_b = old.report_b;
  const bool rates_changed = init_slots(record, old, config);
  if (vr_log_on()) {
    const int64_t time = get_current_time_us();
    debug_printf(DLOG_TS "Manual VR init0a %d\n", time, vr_slot_section(config, 0));
    debug_printf(DLOG_TS "Manual VR init0b %d -> %d\n", time, static_cast<int>(old.drive[0].section_state),
                 static_cast<int>(record.drive[0].section_state));
    debug_printf(DLOG_TS "Manual VR init %.0lf %.0lf %.0lf %.0lf\n", time, record.drive[0].tank[0].rate,
                 record.drive[0].tank[1].rate, record.drive[0].tank[0].manual_rate,
                 record.drive[0].tank[1].manual_rate);
  }
  init_serials(record, old, config);
  const auto mode = static_cast<uint8_t>(config.variable_rate().vr_manual_mode());
  if (old.manual_mode != mode || rates_changed) {
    record.manual_mode = mode;
    // single copies the first valid drive's rates to the others, so it has to run after init_slots
    // and init_serials have filled them in.
    if (mode == PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE) manual.single(config);
  }
  vr_state_count(state, info.demo_mode());
  vr_state_send_gui(state, now_us);
  vr_state_send(state, -1, now_us);
}

void vr_state_refresh_config(VrDriveState& state, const PlanterConfig& config) {
  refresh_slots(state.record, config);
  refresh_serials(state.record, config);
}

// Enabled counts drives but detected counts tanks. One seeding slot with two detected tanks and
// one enabled, undetected serial drive give 2 enabled and 2 detected outside demo mode, which
// takes them all as detected.
void vr_state_count(VrDriveState& state, bool demo) {
  vr_drive_state_t& record = state.record;
  int enabled = 0;
  int detected = 0;
  for (const vr_drive_slot_t& slot : record.drive) {
    if (!vr_slot_valid(slot)) continue;
    ++enabled;
    for (const vr_drive_tank_t& tank : slot.tank) {
      if (demo || (tank.status & kVrTankDetected) != 0) ++detected;
    }
  }
  for (const vr_serial_drive_t& serial : record.serial) {
    if (serial.enabled != 1) continue;
    ++enabled;
    if (serial.detected == 1 || demo) ++detected;
  }
  record.enabled_drives = static_cast<uint8_t>(enabled);
  record.detected_tanks = static_cast<uint8_t>(detected);
  log_count(record);
}

void vr_state_periodic(VrDriveState& state, ManualVr& manual, const PlanterConfig& config, const system_info_data& info,
                       int64_t now_us) {
  vr_drive_state_t& record = state.record;
  // clear_fresh runs only after the timeout and returns false once the bits are gone, so a silent
  // controller marks the record once, not on each call.
  if (now_us - state.last_drive_report_us > kVrReportStaleUs && clear_fresh(record)) state.marked = true;
  // Serial drives have a stamp of their own, because the electric drive packets renew only
  // last_drive_report_us.
  if (now_us - state.last_serial_report_us > kVrReportStaleUs) {
    for (vr_serial_drive_t& serial : record.serial) {
      if (serial.fresh == 0) continue;
      serial.fresh = 0;
      state.marked = true;
    }
  }
  vr_state_count(state, info.demo_mode());
  const auto mode = static_cast<uint8_t>(config.variable_rate().vr_manual_mode());
  // The new mode is stored so that the next call does not repeat this. The send follows single so
  // that the planter control thread gets the spread rates.
  if (mode != record.manual_mode) {
    record.manual_mode = mode;
    if (mode == PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE) manual.single(config);
    vr_state_send(state, -1, now_us);
    state.marked = true;
  }
  // Changes within one period gather under marked and go out as one post; the mark stays set until
  // then.
  if (state.marked && now_us - state.last_gui_send_us > kVrGuiPeriodUs) vr_state_send_gui(state, now_us);
}

void vr_state_send_gui(VrDriveState& state, int64_t now_us) {
  post_gui_block(GUI_DATA_IN_MANUAL_RATE, state.record);
  state.last_gui_send_us = now_us;
  state.marked = false;
}

// Sends the manual rates, not the reported ones. mode goes into the packet as given; both callers
// here pass -1, not the record's vr_mode.
void vr_state_send(const VrDriveState& state, int32_t mode, int64_t now_us) {
  const vr_drive_state_t& record = state.record;
  PlanterControlSeedingVrModePacket packet{};
  packet.type = PLANTER_CONTROL_IN_SEEDING_VR_MODE;
  const PlanterControlStamp stamp = planter_control_stamp(now_us);
  packet.seconds = stamp.seconds;
  packet.microseconds = stamp.microseconds;
  packet.mode = mode;
  for (int slot = 0; slot < kVrDriveSlots; ++slot) {
    for (int tank = 0; tank < kVrTanks; ++tank)
      packet.manual_rates[slot][tank] = record.drive[slot].tank[tank].manual_rate;
  }
  for (int k = 0; k < kVrSerialDrives; ++k) packet.serial_rates[k] = record.serial[k].manual_rate;
  if (vr_log_on()) {
    debug_printf(DLOG_TS "Manual VR send %.0lf %.0lf\n", get_current_time_us(), packet.manual_rates[0][0],
                 packet.manual_rates[0][1]);
  }
  if (display_sharing_is_enabled()) {
    // A copy takes the other packet type, so the one posted below keeps its own. The raw bytes are
    // sent, so both ends must agree on the struct's layout.
    PlanterControlSeedingVrModePacket shared = packet;
    shared.type = ThreadComm::DC_PACKET_TYPE_VARIABLE_RATE_CONTROL_MODE;
    remote_display_send(std::span(reinterpret_cast<const uint8_t*>(&shared), sizeof shared));
  }
  // The message is built in memory from the planter control inbox and handed over by the post, so
  // it must not be touched afterwards.
  void* memory = ThreadComm::planter_control_in_alloc(sizeof packet);
  ThreadComm::planter_control_in_post(new (memory) PlanterControlSeedingVrModePacket(packet));
}
