/*
 * Handles the operator's manual populations for the variable-rate drives. Setting and adjusting
 * edit a copy of the drive record and hand it to commit, which writes the configuration if needed
 * and only then replaces the shared record, informs the GUI and sends to the drives. A refused
 * write therefore leaves the running record as it was. Switching to manual mode instead edits the
 * shared record in place, starting from the rates reported by the drives or from their defaults.
 */
#include "dataproc/monitors/vr_drives/manual_vr.h"

#include <algorithm>
#include <optional>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/cff/field_setters/cff_field_setters.h"
#include "config/change/drive_lists.h"
#include "config/change_set/change_set.h"
#include "config/edits/rates/drive_edits.h"
#include "config/drives/two_tank_drive.h"
#include "dataproc/monitors/vr_drives/vr_drive_state.h"
#include "debuglog/debug_log.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_VariableRate;

constexpr int32_t kManualMode = PlanterConfig_VariableRate::VR_MODE_MANUAL;
constexpr int32_t kAutomaticMode = PlanterConfig_VariableRate::VR_MODE_AUTOMATIC;
constexpr int32_t kAutomaticHoldMode = PlanterConfig_VariableRate::VR_MODE_AUTOMATIC_HOLD;

bool two_tank_drives(const PlanterConfig& config) { return veltrin::config::is_kprism_or_wprism_drive(config); }

bool single_hybrid(const PlanterConfig& config) {
  return two_tank_drives(config) &&
         config.variable_rate().ksort_hybrid_mode() == PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
}

// Whether the manual populations differ from those the configuration holds
// in the drive lists in use (a missing tank or drive holds 0); only the tanks
// the drive sections have are compared.
bool manual_populations_differ(const PlanterConfig& config, const veltrin::config::DriveManualPopulations& rates) {
  namespace change = veltrin::config::change;
  // Unless a single hybrid is configured, both tanks are compared, so a positive rate for a tank
  // the configuration lacks counts as a difference from its stored 0.
  const int tanks = single_hybrid(config) ? 1 : 2;
  const int sections = change::active_drive_section_count(config);
  for (int m = 0; m < change::kDriveSectionCount; ++m) {
    for (int k = 0; k < tanks; ++k) {
      double stored = 0.0;
      if (m < sections && k < change::active_drive_section(config, m).tank_size()) {
        stored = change::active_drive_section(config, m).tank(k).manual_population();
      }
      if (stored != rates[m][k]) return true;
    }
  }
  const int serials = change::active_serial_drive_count(config);
  // Serial drives follow from kFirstSerialDrive on in the same table and use only tank 0.
  for (int j = 0; j < change::kSerialDriveCount; ++j) {
    const double stored = j < serials ? change::active_serial_drive(config, j).manual_population() : 0.0;
    if (stored != rates[change::kFirstSerialDrive + j][0]) return true;
  }
  return false;
}

// what: "mode", "set " or "adj ".
void log_rates(const char* what, const vr_drive_state_t& record) {
  if (!vr_log_on()) return;
  const vr_drive_slot_t& first = record.drive[0];
  debug_printf(DLOG_TS "Manual VR %s %.0lf %.0lf %.0lf %.0lf\n", get_current_time_us(), what, first.tank[0].manual_rate,
               first.tank[1].manual_rate, record.serial[0].manual_rate, record.serial[1].manual_rate);
}

// Entering manual mode: the rates running now, or the defaults.
void take_running_rates(vr_drive_state_t& record, const PlanterConfig& config) {
  const bool received = (record.report_flags & kVrReportReceived) != 0;
  const bool automatic = record.vr_mode == kAutomaticMode || record.vr_mode == kAutomaticHoldMode;
  const bool two_tanks = two_tank_drives(config);
  const bool single = single_hybrid(config);
  for (int slot = 0; slot < kVrDriveSlots; ++slot) {
    vr_drive_slot_t& drive = record.drive[static_cast<std::size_t>(slot)];
    // Rates left from earlier manual work are kept when both tanks have one, unless the drive
    // comes from an automatic mode, where the rates in use replace them.
    if (drive.tank[0].manual_rate > 0.0 && drive.tank[1].manual_rate > 0.0 && !automatic) continue;
    for (int tank = 0; tank < kVrTanks; ++tank) {
      vr_drive_tank_t& t = drive.tank[static_cast<std::size_t>(tank)];
      // A negative reported rate is not used; the default population stands in for it, as it does
      // before any report has arrived.
      t.manual_rate = received && t.rate >= 0.0 ? t.rate : t.default_population;
    }
    // For a single hybrid, an even slot's tank 1 rate moves to tank 0: with 0 and 32000 running,
    // the manual rates become 32000 and 0. This must follow the loop above, which fills tank 1's
    // manual rate.
    if (single && slot % 2 == 0 && received && drive.tank[1].rate >= 0.0) {
      drive.tank[0].manual_rate = drive.tank[1].manual_rate;
      drive.tank[1].manual_rate = 0.0;
    }
    if (!two_tanks) drive.tank[1].manual_rate = 0.0;
  }
  for (vr_serial_drive_t& serial : record.serial) {
    if (serial.manual_rate > 0.0 && !automatic) continue;
    serial.manual_rate = received && serial.rate >= 0.0 ? serial.rate : serial.default_population;
  }
}

// Which tank of a slot a command for tank (-1: the tanks the drive runs) reaches.
bool tank_takes(const vr_drive_tank_t& current, int tank, int wanted, bool multiple_hybrid) {
  // With two hybrids, -1 reaches the tanks that have a positive manual rate: for 30000 and 0 only
  // tank 0 is reached, and for 0 and 0 neither is. In other setups -1 means tank 0.
  if (multiple_hybrid) return wanted == tank || (wanted == -1 && current.manual_rate > 0.0);
  return wanted == tank || (wanted == -1 && tank == 0);
}

double held(double rate) { return std::clamp(rate, 0.0, kMaxManualPopulation); }

// The one positive manual rate every drive runs, or -1.
double uniform_rate(const vr_drive_state_t& record) {
  std::optional<double> rate;
  bool uniform = true;
  const auto see = [&](double value) {
    // Rates that are not positive are left out, so a stopped drive does not spoil the match:
    // 32000, 0 and 32000 give 32000, while 32000 and 30000 give -1.
    if (!(value > 0.0)) return;
    if (rate && *rate != value) uniform = false;
    rate = value;
  };
  for (const vr_drive_slot_t& slot : record.drive) {
    for (const vr_drive_tank_t& tank : slot.tank) see(tank.manual_rate);
  }
  for (const vr_serial_drive_t& serial : record.serial) see(serial.manual_rate);
  return uniform && rate ? *rate : -1.0;
}

void post_refusal(const std::string& text) {
  Gui::Popup popup;
  popup.set_text(TextSpec{0, text.c_str(), nullptr});
  popup.post();
}

}  // namespace

void ManualVr::mode(int32_t new_mode, const PlanterConfig& config, int64_t now_us) {
  vr_drive_state_t& record = state_.record;
  // Relies on the numeric order of the modes: if the present one lies above automatic hold, the
  // request is dropped with nothing sent.
  if (record.vr_mode > kAutomaticHoldMode) return;
  // Only a real change into manual takes the running rates; asking for manual again keeps what the
  // operator has set.
  if (record.vr_mode != kManualMode && new_mode == kManualMode) {
    take_running_rates(record, config);
    log_rates("mode", record);
    // Comes after the rates are taken, since single copies the first drive's rates to the others.
    if (record.manual_mode == PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE) single(config);
  }
  vr_state_send_gui(state_, now_us);
  vr_state_send(state_, new_mode, now_us);
}

bool ManualVr::set(int32_t section, int32_t tank, double rate, const PlanterConfig& config, bool send_gui,
                   int64_t now_us) {
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // as well.
  if (!(rate >= 0.0 && rate <= kMaxManualPopulation)) {
    post_refusal("Manual population is outside the allowable range.");
    return false;
  }
  // A copy, so that a write refused in commit leaves the shared record untouched.
  vr_drive_state_t record = state_.record;
  const bool multiple_hybrid = two_tank_drives(config) && !single_hybrid(config);
  for (int slot = 0; slot < kVrDriveSlots; ++slot) {
    if (section != -1 && vr_slot_section(config, slot) != section) continue;
    vr_drive_slot_t& drive = record.drive[static_cast<std::size_t>(slot)];
    for (int i = 0; i < kVrTanks; ++i) {
      vr_drive_tank_t& t = drive.tank[static_cast<std::size_t>(i)];
      if (tank_takes(t, i, tank, multiple_hybrid)) {
        t.manual_rate = rate;
      } else if (!multiple_hybrid && i == 1) {
        t.manual_rate = 0.0;
      }
    }
  }
  for (int k = 0; k < kVrSerialDrives; ++k) {
    // Serial drives are addressed by section numbers from kVrFirstSerialSection on; the tank
    // argument plays no part for them.
    if (section == -1 || k + kVrFirstSerialSection == section)
      record.serial[static_cast<std::size_t>(k)].manual_rate = rate;
  }
  return commit(record, "set ", config, send_gui, now_us);
}

void ManualVr::adjust(int32_t section, int32_t tank, double delta, const PlanterConfig& config, int64_t now_us) {
  if (delta == 0.0) return;
  vr_drive_state_t record = state_.record;
  const bool two_tanks = two_tank_drives(config);
  const bool multiple_hybrid = two_tanks && !single_hybrid(config);
  for (int slot = 0; slot < kVrDriveSlots; ++slot) {
    if (section != -1 && vr_slot_section(config, slot) != section) continue;
    vr_drive_slot_t& drive = record.drive[static_cast<std::size_t>(slot)];
    for (int i = 0; i < kVrTanks; ++i) {
      vr_drive_tank_t& t = drive.tank[static_cast<std::size_t>(i)];
      // A rate of 0 stays 0, so an adjustment cannot start a stopped tank. Lowering 1500 by 2000
      // is held at 0, and raising it by 2000 afterwards still leaves 0; set is needed to bring it
      // back.
      if (tank_takes(t, i, tank, multiple_hybrid) && t.manual_rate != 0.0) t.manual_rate = held(t.manual_rate + delta);
    }
    if (!two_tanks) drive.tank[1].manual_rate = 0.0;
  }
  for (int k = 0; k < kVrSerialDrives; ++k) {
    vr_serial_drive_t& serial = record.serial[static_cast<std::size_t>(k)];
    if ((section == -1 || k + kVrFirstSerialSection == section) && serial.manual_rate != 0.0) {
      serial.manual_rate = held(serial.manual_rate + delta);
    }
  }
  // The result is not needed: commit itself shows the popup for a refused write and keeps the old
  // record.
  commit(record, "adj ", config, true, now_us);
}

void ManualVr::single(const PlanterConfig& config) {
  // Does nothing unless the configuration also asks for single manual mode; mode has tested only
  // the record's own setting.
  if (config.variable_rate().vr_manual_mode() != PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE) return;
  if (vr_log_on()) debug_printf(DLOG_TS "Manual VR single\n", get_current_time_us());
  vr_drive_state_t& record = state_.record;
  const vr_drive_slot_t* first = nullptr;
  // The first valid slot is the source for the valid slots after it. Invalid slots are neither
  // source nor target. The shared record is edited directly, without writing the configuration.
  for (vr_drive_slot_t& slot : record.drive) {
    if (!vr_slot_valid(slot)) continue;
    if (first == nullptr) {
      first = &slot;
      continue;
    }
    for (int tank = 0; tank < kVrTanks; ++tank) slot.tank[tank].manual_rate = first->tank[tank].manual_rate;
  }
  const vr_serial_drive_t* first_serial = nullptr;
  for (vr_serial_drive_t& serial : record.serial) {
    // Serial drives have a source of their own, the first enabled one, so their rate is
    // independent of the drive slots.
    if (serial.enabled != 1) continue;
    if (first_serial == nullptr) {
      first_serial = &serial;
    } else {
      serial.manual_rate = first_serial->manual_rate;
    }
  }
}

double ManualVr::get(int32_t section, int32_t tank, const PlanterConfig& config) const {
  const std::optional<int> slot = vr_drive_find(state_, config, section);
  // An unknown section or a tank out of range gives 0, which a caller cannot tell from a drive set
  // to 0.
  if (!slot || tank < 0 || tank >= kVrTanks) return 0.0;
  return state_.record.drive[static_cast<std::size_t>(*slot)].tank[static_cast<std::size_t>(tank)].manual_rate;
}

bool ManualVr::commit(const vr_drive_state_t& record, const char* what, const PlanterConfig& config, bool send_gui,
                      int64_t now_us) {
  // Starts at zero, so sections without a slot are written as 0, the same value
  // manual_populations_differ assumes for a missing drive.
  veltrin::config::DriveManualPopulations rates{};
  for (int section = 0; section < kVrDriveSections; ++section) {
    // Turns slots back into configuration sections. The lookup uses the current state, while the
    // rates come from the edited copy.
    const std::optional<int> slot = vr_drive_find(state_, config, section);
    for (int tank = 0; tank < kVrTanks && slot; ++tank) {
      rates[section][tank] = record.drive[static_cast<std::size_t>(*slot)].tank[tank].manual_rate;
    }
  }
  for (int k = 0; k < kVrSerialDrives; ++k) {
    rates[veltrin::config::change::kFirstSerialDrive + k][0] = record.serial[static_cast<std::size_t>(k)].manual_rate;
  }
  // Equal rates skip the configuration write, but the record is still replaced and sent below.
  const bool changed = manual_populations_differ(config, rates);
  if (changed) {
    const veltrin::config::ValidationResult written = veltrin::config::set_variable_rate_manual_populations(
        veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>(), rates);
    if (!written.ok) {
      post_refusal(written.message);
      return false;
    }
  }
  // Must come before the sends, which work from state_, and after the write, whose refusal returns
  // with the old record in place.
  state_.record = record;
  log_rates(what, state_.record);
  if (send_gui) vr_state_send_gui(state_, now_us);
  vr_state_send(state_, -1, now_us);
  // The selected field follows only a changed configuration and receives -1 when the drives do not
  // share one positive rate.
  if (changed) FieldConfig::set_selected_field_manual_population(uniform_rate(state_.record));
  return true;
}
