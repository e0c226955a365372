// Which exit of the planter frame serves each row, and each row's lateral
// offset from the planter's centre line, kept in step with the frame type,
// the row count and the row spacing.
#pragma once

#include <cstdint>
#include <functional>

namespace google::protobuf {
template <typename Element>
class RepeatedField;
}  // namespace google::protobuf

namespace veltrin::config {

class PlanterConfig;
enum PlanterConfig_ActiveRows : int;

// Asked when exit v's pattern claims a row that the other exit holds
// (row index, holder); true hands the row over.
using ExitRowConflict = std::function<bool(PlanterConfig& config, int row, uint32_t holder)>;

// Takes the row and marks the holder's pattern ACTIVE_ROWS_CUSTOM (holder 1
// or 2); true.
bool mark_exit_rows_custom(PlanterConfig& config, int row, uint32_t holder);
// Never takes a held row; false.
bool keep_exit_holder(PlanterConfig& config, int row, uint32_t holder);

// Exit v claims and releases the first min(row_count, 54) rows of exits by
// its pattern; the list is made 54 entries long and the rows beyond get 0.
void assign_exit_pattern_rows(PlanterConfig& config, uint32_t row_count, PlanterConfig_ActiveRows pattern,
                              google::protobuf::RepeatedField<uint32_t>* exits, uint32_t exit,
                              const ExitRowConflict& conflict);

// row_exit_location from exit1_rows and exit2_rows: a pass in which no exit
// takes a row the other holds, then a pass in which it may, marking the
// loser's pattern custom.
void assign_exit_rows(PlanterConfig& config);

// row_y_offset (54 entries, feet) from the frame type, the row count, the
// row spacing and the exits, unless the table is the operator's own.
void compute_row_offsets(PlanterConfig& config);

}  // namespace veltrin::config
