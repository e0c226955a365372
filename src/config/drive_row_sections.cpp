// The claims of the drives on the planter rows.
#include "config/drive_row_sections.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/drive_row_fields.h"
#include "config/row_flags.h"
#include "config/swath_sections.h"

namespace veltrin::config {
namespace {

// Starts at the present size, so rows already listed keep their owners and only the missing ones
// become -1.
void pad_row_section(DriveRowFields& fields) {
  for (int row = fields.row_section_size(); row < kRowListSize; ++row) fields.set_row_section(row, -1);
}

// The counts are capped because a longer list would run past its owner ids: a seventh drive
// section would have id 6, which belongs to serial drive 0. Using the real counts below the caps
// keeps the lookup on entries that exist.
bool any_drive_rows_present(const DriveRowFields& fields) {
  const int sections = std::min(fields.drive_section_count(), kDriveSections);
  const int serials = std::min(fields.serial_drive_count(), kSerialDrives);
  for (int owner = 0; owner < sections; ++owner) {
    if (fields.drive_rows_present(owner)) return true;
  }
  for (int serial = 0; serial < serials; ++serial) {
    if (fields.drive_rows_present(kFirstSerialOwner + serial)) return true;
  }
  return false;
}

// The owner id of the drive the indexes select, or -1. Negative indexes
// fail the unsigned comparison.
int selected_owner(const DriveRowFields& fields, int32_t drive_section, int32_t serial_drive) {
  // The drive section wins when both indexes are valid: indexes 2 and 1 give owner 2, while -1 and
  // 1 give owner 7.
  if (static_cast<uint32_t>(drive_section) < kDriveSections && drive_section < fields.drive_section_count()) {
    return drive_section;
  }
  if (static_cast<uint32_t>(serial_drive) < kSerialDrives && serial_drive < fields.serial_drive_count()) {
    return kFirstSerialOwner + serial_drive;
  }
  return -1;
}

// Every drive not custom when it is reached, in owner order.
void apply_every_drive(DriveRowFields& fields, bool steal) {
  // Reads all ten owners without looking at the counts, so the lists must be padded before this
  // runs.
  for (int owner = 0; owner < kDriveOwners; ++owner) {
    // Tested on each turn and not once up front, because a stealing owner earlier in the loop may
    // just have made this one custom.
    if (fields.drive_rows(owner) == PlanterConfig::ACTIVE_ROWS_CUSTOM) continue;
    const bool serial = owner >= kFirstSerialOwner;
    apply_drive_rows(fields, serial ? -1 : owner, serial ? owner - kFirstSerialOwner : -1, steal);
  }
}

}  // namespace

// A holder outside 0 to 9 matches no drive, so nothing is marked, yet the row is still given to
// the claiming owner.
bool mark_row_owner_custom(DriveRowFields& fields, int, int holder) {
  if (holder >= 0 && holder < kFirstSerialOwner) {
    while (fields.drive_section_count() <= holder) fields.add_drive_section();
    fields.set_drive_rows(holder, PlanterConfig::ACTIVE_ROWS_CUSTOM);
  } else if (holder >= kFirstSerialOwner && holder < kDriveOwners) {
    while (fields.serial_drive_count() <= holder - kFirstSerialOwner) fields.add_serial_drive();
    fields.set_drive_rows(holder, PlanterConfig::ACTIVE_ROWS_CUSTOM);
  }
  return true;
}

bool keep_row_holder(DriveRowFields&, int, int) { return false; }

void assign_owner_rows(DriveRowFields& fields, uint32_t row_count, PlanterConfig_ActiveRows pattern, int owner,
                       RowConflictHandler on_conflict) {
  pad_row_section(fields);
  // The count is capped while still unsigned, so a huge value cannot turn negative in the cast.
  const int rows = static_cast<int>(std::min<uint32_t>(row_count, kRowListSize));
  for (int row = 0; row < rows; ++row) {
    const int32_t holder = fields.row_section(row);
    if (!row_in_choice(pattern, static_cast<uint64_t>(row), static_cast<uint64_t>(rows))) {
      // Only the owner's own rows are released; a row outside the pattern that another drive holds
      // is left alone.
      if (holder == owner) fields.set_row_section(row, -1);
    } else if (holder == -1 || holder == owner || on_conflict(fields, row, holder)) {
      fields.set_row_section(row, owner);
    }
  }
  // Rows past the planter's width lose their owner whoever it was, so going from 16 rows to 12
  // clears rows 12 to 15.
  for (int row = rows; row < kRowListSize; ++row) fields.set_row_section(row, -1);
}

void apply_drive_rows(DriveRowFields& fields, int32_t drive_section, int32_t serial_drive, bool steal) {
  if (fields.sidedress()) return;
  // Padding comes before the owner is chosen, since the choice is limited by the list size:
  // section 5 in a list of 2 is found only afterwards.
  pad_drive_lists(fields);
  pad_row_section(fields);
  const int owner = selected_owner(fields, drive_section, serial_drive);
  if (owner < 0) return;
  assign_owner_rows(fields, fields.num_rows(), fields.drive_rows(owner), owner,
                    steal ? mark_row_owner_custom : keep_row_holder);
  refresh_hydraulic_swath_sections(fields);
}

void refresh_drive_row_sections(DriveRowFields& fields) {
  // With neither present there is nothing to derive rows from, and returning here avoids filling
  // the configuration with padded entries.
  if (!fields.num_rows_present() && !any_drive_rows_present(fields)) return;
  pad_drive_lists(fields);
  apply_every_drive(fields, false);
  // The second pass settles overlaps in favour of the later owner. If all rows start unowned and
  // sections 0 and 1 both select row 3, the first pass gives it to 0; this one gives it to 1 and
  // marks 0 custom.
  apply_every_drive(fields, true);
}

void refresh_drive_row_sections(PlanterConfig& config) {
  PlainDriveRowFields fields(config);
  refresh_drive_row_sections(fields);
}

}  // namespace veltrin::config
