// The row-to-section map that the swath section setup screen edits: which
// swath section shuts each planter row off, and the moves of its arrow
// buttons and row list.
#pragma once

#include <cstdint>
#include <span>

#include "config/edits/swath/swath_style_edits.h"

namespace veltrin::config {
class PlanterConfig_SwathControl;
}  // namespace veltrin::config

namespace Gui {

using veltrin::config::RowSwathSections;

inline constexpr const char* kSwathNoRowToAdd = "There are no rows available to add to this section.";
inline constexpr const char* kSwathNoRowToRemove = "There are no rows assigned to this section.";

// Entry r is the row's stored section when it exists and is below the
// section count, else -1.
RowSwathSections swath_row_map(const veltrin::config::PlanterConfig_SwathControl& swath);

// ">" on section: a section without rows takes the first unassigned row;
// interleaved sections (two or more rows, all odd or all even) take the row
// two past their last; others take the row after their last, whatever its
// section. False when no row can join. Rows at or past num_rows are left.
bool add_row_to_section(RowSwathSections& map, uint32_t num_rows, int8_t section);
// "<" on section: its last row becomes unassigned; false when it has none.
bool remove_row_from_section(RowSwathSections& map, uint32_t num_rows, int8_t section);
// The ticks of the section rows list: ticked rows join section, unticked
// rows of section become unassigned, others keep theirs.
void apply_section_ticks(RowSwathSections& map, uint32_t num_rows, int8_t section, std::span<const bool> ticked);

}  // namespace Gui
