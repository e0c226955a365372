// Which drive feeds which row, over a writable configuration form: every
// drive of the lists in use (six drive sections, four serial drives) carries
// a row pattern, and variable_rate.row_section holds the owner id of each
// row's drive (0 to 5 drive sections, 6 to 9 serial drives, -1 none). These
// rules turn the patterns into claims on row_section, settle rows that two
// drives want, and mark a drive whose pattern no longer describes its rows
// as ACTIVE_ROWS_CUSTOM.
#pragma once

#include <algorithm>
#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/change/drive_lists.h"
#include "config/change/hydraulic_swath_rules.h"
#include "config/planter/row_flags.h"

namespace veltrin::config::change {

template <class View>
PlanterConfig_ActiveRows drive_rows(const View& config, int drive) {
  if (drive >= kFirstSerialDrive) return active_serial_drive(config, drive - kFirstSerialDrive).rows();
  return active_drive_section(config, drive).rows();
}

template <class View>
bool drive_rows_present(const View& config, int drive) {
  if (drive >= kFirstSerialDrive) return active_serial_drive(config, drive - kFirstSerialDrive).has_rows();
  return active_drive_section(config, drive).has_rows();
}

template <class View>
void pad_row_section(View& config) {
  auto* rows = config.mutable_variable_rate()->mutable_row_section();
  for (int row = rows->size(); row < kRowListSize; ++row) set_row_value(rows, row, -1, -1);
}

// Takes the row: a holder drive (0 to 9) becomes ACTIVE_ROWS_CUSTOM, its list
// grown with default entries to reach it. Always true.
template <ConfigWriteForm Form>
bool mark_row_owner_custom(const Form& form, int, int holder) {
  auto& config = form.write();
  if (holder >= 0 && holder < kFirstSerialDrive) {
    grow_active_drive_sections(config, holder + 1);
    mutable_active_drive_section(config, holder)->set_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  } else if (holder >= kFirstSerialDrive && holder < kDriveCount) {
    grow_active_serial_drives(config, holder - kFirstSerialDrive + 1);
    mutable_active_serial_drive(config, holder - kFirstSerialDrive)->set_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  }
  return true;
}

// For rows 0 .. min(row_count, 54) - 1 the owner claims the rows its pattern
// selects (rows held by another owner only when on_conflict(row, holder)
// agrees) and releases the others it holds; rows from there to 53 are
// cleared to -1. row_section is first padded to 54 entries with -1.
template <ConfigWriteForm Form, class OnConflict>
void assign_owner_rows(const Form& form, uint32_t row_count, PlanterConfig_ActiveRows pattern, int owner,
                       OnConflict on_conflict) {
  auto& config = form.write();
  pad_row_section(config);
  const int rows = static_cast<int>(std::min<uint32_t>(row_count, kRowListSize));
  for (int row = 0; row < rows; ++row) {
    const int32_t holder = config.variable_rate().row_section(row);
    if (!row_in_choice(pattern, static_cast<uint64_t>(row), static_cast<uint64_t>(rows))) {
      if (holder == owner) set_row_value(config.mutable_variable_rate()->mutable_row_section(), row, -1, -1);
    } else if (holder == -1 || holder == owner || on_conflict(row, holder)) {
      set_row_value(config.mutable_variable_rate()->mutable_row_section(), row, owner, -1);
    }
  }
  for (int row = rows; row < kRowListSize; ++row) {
    set_row_value(config.mutable_variable_rate()->mutable_row_section(), row, -1, -1);
  }
}

// One drive's pattern applied to row_section, then the hydraulic-drive swath
// sections refreshed: drive section drive_section when it is 0 to 5 and in
// the list, else serial drive serial_drive when it is 0 to 3 and in the
// list. Taking held rows (steal) marks their holders custom. Nothing happens
// in sidedress mode; otherwise the drive lists and row_section are padded
// first, even when neither index selects a drive.
template <ConfigWriteForm Form>
void apply_drive_rows(const Form& form, int32_t drive_section, int32_t serial_drive, bool steal) {
  auto& config = form.write();
  if (sidedress_lists(config)) return;
  pad_active_drive_lists(config);
  pad_row_section(config);
  int owner = -1;
  if (static_cast<uint32_t>(drive_section) < kDriveSectionCount && drive_section < active_drive_section_count(config)) {
    owner = drive_section;
  } else if (static_cast<uint32_t>(serial_drive) < kSerialDriveCount &&
             serial_drive < active_serial_drive_count(config)) {
    owner = kFirstSerialDrive + serial_drive;
  }
  if (owner < 0) return;
  const uint32_t rows = config.planter().num_rows();
  const PlanterConfig_ActiveRows pattern = drive_rows(config, owner);
  if (steal) {
    assign_owner_rows(form, rows, pattern, owner,
                      [&form](int row, int holder) { return mark_row_owner_custom(form, row, holder); });
  } else {
    assign_owner_rows(form, rows, pattern, owner, [](int, int) { return false; });
  }
  refresh_hydraulic_swath_sections(form);
}

// Every drive not ACTIVE_ROWS_CUSTOM when it is reached, in owner order.
template <ConfigWriteForm Form>
void apply_every_drive_rows(const Form& form, bool steal) {
  for (int drive = 0; drive < kDriveCount; ++drive) {
    if (drive_rows(form.read(), drive) == PlanterConfig::ACTIVE_ROWS_CUSTOM) continue;
    const bool serial = drive >= kFirstSerialDrive;
    apply_drive_rows(form, serial ? -1 : drive, serial ? drive - kFirstSerialDrive : -1, steal);
  }
}

// Re-derives row_section from the pattern of every drive that is not
// ACTIVE_ROWS_CUSTOM, when num_rows or any drive's pattern is present: the
// drive lists are padded, then every drive is applied without taking held
// rows, then again taking them.
template <ConfigWriteForm Form>
void refresh_drive_row_sections(const Form& form) {
  const auto& config = form.read();
  bool present = config.planter().has_num_rows();
  const int sections = std::min(active_drive_section_count(config), kDriveSectionCount);
  const int serials = std::min(active_serial_drive_count(config), kSerialDriveCount);
  for (int drive = 0; drive < sections && !present; ++drive) present = drive_rows_present(config, drive);
  for (int serial = 0; serial < serials && !present; ++serial) {
    present = drive_rows_present(config, kFirstSerialDrive + serial);
  }
  if (!present) return;
  pad_active_drive_lists(form.write());
  apply_every_drive_rows(form, false);
  apply_every_drive_rows(form, true);
}

}  // namespace veltrin::config::change
