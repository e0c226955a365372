// Which exit of the planter frame serves each row, and each row's lateral
// offset from the planter's centre line (change/exit_row_rules.h), over a
// plain configuration and over a change-tracking tree, whose writes go to
// its overlay.
#pragma once

#include <cstdint>

namespace veltrin::config {

class CTPlanterConfig;
class PlanterConfig;
enum PlanterConfig_ActiveRows : int;

// Asked when exit v's pattern claims a row that the other exit holds
// (row index, holder); true hands the row over.
using ExitRowConflict = bool (*)(PlanterConfig& config, int row, uint32_t holder);
using TreeExitRowConflict = bool (*)(CTPlanterConfig& config, int row, uint32_t holder);

// Takes the row and marks the holder's pattern ACTIVE_ROWS_CUSTOM (holder 1
// or 2); true.
bool mark_exit_rows_custom(PlanterConfig& config, int row, uint32_t holder);
bool mark_exit_rows_custom(CTPlanterConfig& config, int row, uint32_t holder);
// Never takes a held row; false.
bool keep_exit_holder(PlanterConfig& config, int row, uint32_t holder);
bool keep_exit_holder(CTPlanterConfig& config, int row, uint32_t holder);

// Exit v claims and releases the first min(row_count, 54) rows of
// row_exit_location by its pattern; the list is made 54 entries long and the
// rows beyond get 0.
void assign_exit_pattern_rows(PlanterConfig& config, uint32_t row_count, PlanterConfig_ActiveRows pattern,
                              uint32_t exit, ExitRowConflict conflict);
void assign_exit_pattern_rows(CTPlanterConfig& config, uint32_t row_count, PlanterConfig_ActiveRows pattern,
                              uint32_t exit, TreeExitRowConflict conflict);

// row_exit_location from exit1_rows and exit2_rows: a pass in which no exit
// takes a row the other holds, then a pass in which it may, marking the
// loser's pattern custom.
void assign_exit_rows(PlanterConfig& config);
void assign_exit_rows(CTPlanterConfig& config);

// exit1_rows and exit2_rows from the frame type (and, for a centre-trailing
// frame, row_exit_location); the exit assignment is the caller's next step.
void apply_frame_type_exits(PlanterConfig& config);
void apply_frame_type_exits(CTPlanterConfig& config);

// row_y_offset (54 entries, feet) from the frame type, the row count, the
// row spacing and the exits, unless the table is the operator's own.
void compute_row_offsets(PlanterConfig& config);
void compute_row_offsets(CTPlanterConfig& config);

}  // namespace veltrin::config
