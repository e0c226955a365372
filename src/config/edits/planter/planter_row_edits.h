// The editing operations of the planter's per-row lists. Rows are positions
// 0 to 53 whatever the planter's row count. The active crop's planter keeps
// its own copy of the planted rows and row offsets; it is edited with the
// main planter when crop_active_index names a crop.
#pragma once

#include <cstdint>

#include "config/edits/edit_frame.h"

namespace veltrin::config {

// Row 0 to 53 is served by Tessik Connector output connector x 16 + pin
// (connector 0 to 3, pin 0 to 15). Refused, in this order: "Invalid row",
// "Invalid Tessik Connector", "Invalid Tessik Connector pin". Rows the list
// lacks before this one are added unassigned (-1).
ValidationResult set_planter_row_tessik_connector(ChangeSet<CTPlanterConfig> handle, unsigned row, unsigned connector,
                                                  unsigned pin);

// The planted rows' pattern, its row flags following over the main row
// count (a custom pattern keeps them). A pattern other than the stored one
// brings the effective spacing and width and the seed hybrid rows along;
// load sensors follow the rows switched. "Error updating the load sensor
// state to reflect the active row changes." when a row's sensor cannot be.
ValidationResult set_planter_active_rows_option(ChangeSet<CTPlanterConfig> handle, PlanterConfig_ActiveRows pattern);
// Custom planted rows; load sensors follow as above.
ValidationResult set_planter_custom_rows(ChangeSet<CTPlanterConfig> handle, const PlanterRowFlags& rows);

// An exit's row pattern; unless custom, the rows of each exit follow; the
// computed row offsets follow in every case.
ValidationResult set_planter_exit1_rows(ChangeSet<CTPlanterConfig> handle, PlanterConfig_ActiveRows pattern);
ValidationResult set_planter_exit2_rows(ChangeSet<CTPlanterConfig> handle, PlanterConfig_ActiveRows pattern);
// The rows an exit serves, flag exactly 1 meaning the exit; a row taken
// from the other exit turns its pattern custom. Null flags fail with "A list
// of values must be specified.".
ValidationResult set_planter_exit1_custom_rows(ChangeSet<CTPlanterConfig> handle, const PlanterRowFlags* rows);
ValidationResult set_planter_exit2_custom_rows(ChangeSet<CTPlanterConfig> handle, const PlanterRowFlags* rows);
// The exit serving one row (1, 2, or 0 for neither); the exit the row had
// loses its pattern. A list shorter than the row reads as 0 and is extended
// with 0. "Invalid row" past row 53.
ValidationResult set_planter_row_exit_location(ChangeSet<CTPlanterConfig> handle, unsigned row, uint32_t location);
// One row's fore-aft offset, making the offset table the operator's own.
// "Invalid row" past row 53.
ValidationResult set_planter_row_y_offset(ChangeSet<CTPlanterConfig> handle, unsigned row, float offset);
// Whether the offset table is the operator's; computed offsets return when
// it is not.
ValidationResult set_planter_row_y_offset_custom_table(ChangeSet<CTPlanterConfig> handle, bool custom);

}  // namespace veltrin::config
