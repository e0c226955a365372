// The drive queries, over any reading form: which drive serves a row, and
// whether a drive is in use and meters seed, liquid or granular product.
// Drives 0 to 5 are the drive sections of the lists in use, 6 to 9 their
// serial drives 0 to 3; any other number, or one beyond its list, names no
// drive.
#pragma once

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/change/drive_lists.h"

namespace veltrin::config::change {

using DriveState = PlanterConfig_VariableRate_DriveSection;
using SerialState = PlanterConfig_VariableRate_SerialDrive;

inline bool electric_drive_system(int drive_system) {
  return drive_system == PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR ||
         drive_system == PlanterConfig_Planter::DRIVE_SYSTEM_KSORT ||
         drive_system == PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM;
}

inline bool two_tank_drive_system(int drive_system) {
  return drive_system == PlanterConfig_Planter::DRIVE_SYSTEM_KSORT ||
         drive_system == PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM;
}

template <ConfigReadForm Form>
bool uses_electric_drive(const Form& form) {
  return electric_drive_system(form.read().planter().drive_system());
}

template <ConfigReadForm Form>
bool uses_ksort_or_wprism_drive(const Form& form) {
  return two_tank_drive_system(form.read().planter().drive_system());
}

// The kSort drive plants one hybrid (one tank per drive section) rather
// than switching between two.
template <ConfigReadForm Form>
bool ksort_single_hybrid(const Form& form) {
  return form.read().variable_rate().ksort_hybrid_mode() == PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
}

// With electric drives the row's row_section entry (rows 0 to 53 inside the
// list), otherwise the row itself for rows 0 to 5; -1 else.
template <ConfigReadForm Form>
int row_drive_section(const Form& form, unsigned row) {
  const auto& config = form.read();
  if (!uses_electric_drive(form)) return row < kDriveSectionCount ? static_cast<int>(row) : -1;
  const auto& rate = config.variable_rate();
  return row < 54 && row < static_cast<unsigned>(rate.row_section_size()) ? rate.row_section(static_cast<int>(row))
                                                                          : -1;
}

// The state of drive section `drive`, or -1 when it names none.
template <ConfigReadForm Form>
int drive_section_state(const Form& form, int drive) {
  const auto& config = form.read();
  if (drive < 0 || drive >= kDriveSectionCount || drive >= active_drive_section_count(config)) return -1;
  return active_drive_section(config, drive).state();
}

// The state of serial drive drive - 6, or -1 when it names none.
template <ConfigReadForm Form>
int serial_drive_state(const Form& form, int drive) {
  const auto& config = form.read();
  const int serial = drive - kFirstSerialDrive;
  if (serial < 0 || serial >= kSerialDriveCount || serial >= active_serial_drive_count(config)) return -1;
  return active_serial_drive(config, serial).state();
}

inline bool liquid_or_granular_state(int state) {
  return state == DriveState::VR_DRIVE_STATE_FLUID || state == DriveState::VR_DRIVE_STATE_GRANULAR;
}

template <ConfigReadForm Form>
bool is_drive_enabled(const Form& form, int drive) {
  if (drive >= kFirstSerialDrive) {
    const int state = serial_drive_state(form, drive);
    return state >= 0 && state != SerialState::VR_SERIAL_STATE_DISABLED;
  }
  const int state = drive_section_state(form, drive);
  return state >= 0 && state != DriveState::VR_DRIVE_STATE_DISABLED;
}

template <ConfigReadForm Form>
bool is_seeding_drive(const Form& form, int drive) {
  if (drive >= kFirstSerialDrive) return serial_drive_state(form, drive) == SerialState::VR_SERIAL_STATE_ENABLED;
  return drive_section_state(form, drive) == DriveState::VR_DRIVE_STATE_SEEDING;
}

template <ConfigReadForm Form>
bool is_fluid_drive(const Form& form, int drive) {
  return drive_section_state(form, drive) == DriveState::VR_DRIVE_STATE_FLUID;
}

template <ConfigReadForm Form>
bool is_granular_drive(const Form& form, int drive) {
  return drive_section_state(form, drive) == DriveState::VR_DRIVE_STATE_GRANULAR;
}

template <ConfigReadForm Form>
bool is_liquid_or_granular_drive(const Form& form, int drive) {
  return liquid_or_granular_state(drive_section_state(form, drive));
}

// The row predicates ask the drive predicate of the row's drive; a row
// without a drive answers false.
template <ConfigReadForm Form>
bool is_row_drive_seeding(const Form& form, int row) {
  return is_seeding_drive(form, row_drive_section(form, static_cast<unsigned>(row)));
}

template <ConfigReadForm Form>
bool is_row_drive_granular(const Form& form, int row) {
  return is_granular_drive(form, row_drive_section(form, static_cast<unsigned>(row)));
}

template <ConfigReadForm Form>
bool is_row_drive_liquid_or_granular(const Form& form, int row) {
  return is_liquid_or_granular_drive(form, row_drive_section(form, static_cast<unsigned>(row)));
}

// The state of the first drive section of the whole list in use that is
// FLUID or GRANULAR; 0 (DISABLED) when there is none.
template <ConfigReadForm Form>
int liquid_or_granular_drive_state(const Form& form) {
  const auto& config = form.read();
  const auto& rate = config.variable_rate();
  const bool sidedress = sidedress_lists(config);
  const int sections = sidedress ? rate.sidedress_drive_section_size() : rate.planting_drive_section_size();
  for (int i = 0; i < sections; ++i) {
    const int state = (sidedress ? rate.sidedress_drive_section(i) : rate.planting_drive_section(i)).state();
    if (liquid_or_granular_state(state)) return state;
  }
  return DriveState::VR_DRIVE_STATE_DISABLED;
}

}  // namespace veltrin::config::change
