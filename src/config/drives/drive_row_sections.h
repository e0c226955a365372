// Which drive feeds which row (change/drive_row_rules.h), over a plain
// configuration and over a change-tracking tree, whose writes go to its
// overlay: every drive of the lists in use carries a row pattern, and
// variable_rate.row_section holds the owner id of each row's drive (0 to 5
// drive sections, 6 to 9 serial drives, -1 none).
#pragma once

#include <cstdint>

namespace veltrin::config {

enum PlanterConfig_ActiveRows : int;
class CTPlanterConfig;
template <class Root>
class ChangeSet;
class PlanterConfig;

// Asked when a row that an owner claims is held by another: true gives the
// row to the claiming owner.
using RowConflictHandler = bool (*)(PlanterConfig& config, int row, int holder);
using TreeRowConflictHandler = bool (*)(CTPlanterConfig& config, int row, int holder);

// Takes the row: a holder drive (owner 0 to 9) becomes ACTIVE_ROWS_CUSTOM,
// its list padded with default entries to reach it. Always true.
bool mark_row_owner_custom(PlanterConfig& config, int row, int holder);
bool mark_row_owner_custom(CTPlanterConfig& config, int row, int holder);
// Leaves the row with its holder. Always false.
bool keep_row_holder(PlanterConfig& config, int row, int holder);
bool keep_row_holder(CTPlanterConfig& config, int row, int holder);

// Appends default entries until the lists in use hold 6 drive sections and
// 4 serial drives; longer lists keep their length.
void pad_drive_lists(PlanterConfig& config);
void pad_drive_lists(CTPlanterConfig& config);
void pad_drive_lists(ChangeSet<CTPlanterConfig> handle);

// For rows 0 .. min(row_count, 54) - 1 the owner claims the rows its
// pattern selects (row_in_choice of row_flags.h; rows held by another owner
// only when the handler agrees) and releases the others it holds; rows
// from there to 53 are cleared to -1. row_section is first padded to 54
// entries with -1.
void assign_owner_rows(PlanterConfig& config, uint32_t row_count, PlanterConfig_ActiveRows pattern, int owner,
                       RowConflictHandler on_conflict);
void assign_owner_rows(CTPlanterConfig& config, uint32_t row_count, PlanterConfig_ActiveRows pattern, int owner,
                       TreeRowConflictHandler on_conflict);

// Applies one drive's pattern, then refreshes the hydraulic-drive swath
// sections (swath_sections.h): drive section drive_section when it is 0 to
// 5 and in the list, else serial drive serial_drive when it is 0 to 3 and
// in the list. Taking held rows (steal) marks their holders custom.
// Nothing happens in sidedress mode; otherwise the drive lists and
// row_section are padded first, even when neither index selects a drive.
void apply_drive_rows(PlanterConfig& config, int32_t drive_section, int32_t serial_drive, bool steal);
void apply_drive_rows(CTPlanterConfig& config, int32_t drive_section, int32_t serial_drive, bool steal);
void apply_drive_rows(ChangeSet<CTPlanterConfig> handle, int32_t drive_section, int32_t serial_drive, bool steal);

// Re-derives row_section from the pattern of every drive that is not
// ACTIVE_ROWS_CUSTOM, when num_rows or any drive's pattern is present: the
// drive lists are padded, then every drive in owner order is applied
// without taking held rows, then again taking them (a drive turned custom
// on the way is skipped).
void refresh_drive_row_sections(PlanterConfig& config);
void refresh_drive_row_sections(CTPlanterConfig& config);
void refresh_drive_row_sections(ChangeSet<CTPlanterConfig> handle);

}  // namespace veltrin::config
