// Which exit of the planter frame serves each row, and each row's lateral
// offset from the planter's centre line, over a writable configuration
// form: the exit patterns of the frame type, row_exit_location from the two
// exit patterns, row_y_offset from the frame geometry, and the flag that
// marks a hand-made offset table.
#pragma once

#include <algorithm>
#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/planter/effective_row_spacing.h"
#include "config/planter/row_flags.h"

namespace veltrin::config::change {

// Takes the row: holder 1 or 2 gets the pattern ACTIVE_ROWS_CUSTOM; any
// other holder is taken without marking. Always true.
template <ConfigWriteForm Form>
bool mark_exit_rows_custom(const Form& form, int, uint32_t holder) {
  auto* planter = form.write().mutable_planter();
  if (holder == 1) planter->set_exit1_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  if (holder == 2) planter->set_exit2_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  return true;
}

// Exit `exit` claims the rows of the first min(row_count, 54) that its
// pattern selects (a row the other exit holds only when on_conflict(row,
// holder) agrees) and releases the other rows it holds; row_exit_location is
// first grown to 54 entries with 0, and the rows beyond the count get 0.
template <ConfigWriteForm Form, class OnConflict>
void assign_exit_pattern_rows(const Form& form, uint32_t row_count, PlanterConfig_ActiveRows pattern, uint32_t exit,
                              OnConflict on_conflict) {
  auto& config = form.write();
  auto* exits = config.mutable_planter()->mutable_row_exit_location();
  for (int row = exits->size(); row < kRowListSize; ++row) set_row_value(exits, row, 0u, 0u);
  const int rows = static_cast<int>(std::min<uint32_t>(row_count, kRowListSize));
  for (int row = 0; row < rows; ++row) {
    const uint32_t holder = config.planter().row_exit_location(row);
    if (!row_in_choice(pattern, static_cast<uint64_t>(row), static_cast<uint64_t>(rows))) {
      if (holder == exit) set_row_value(exits, row, 0u, 0u);
    } else if (holder == 0 || holder == exit || on_conflict(row, holder)) {
      set_row_value(exits, row, exit, 0u);
    }
  }
  for (int row = rows; row < kRowListSize; ++row) set_row_value(exits, row, 0u, 0u);
}

// Exit 1's pattern, then exit 2's (read again), each unless custom.
template <ConfigWriteForm Form, class OnConflict>
void assign_both_exit_patterns(const Form& form, OnConflict on_conflict) {
  const auto& planter = form.read().planter();
  if (planter.exit1_rows() != PlanterConfig::ACTIVE_ROWS_CUSTOM) {
    assign_exit_pattern_rows(form, planter.num_rows(), planter.exit1_rows(), 1, on_conflict);
  }
  if (planter.exit2_rows() != PlanterConfig::ACTIVE_ROWS_CUSTOM) {
    assign_exit_pattern_rows(form, planter.num_rows(), planter.exit2_rows(), 2, on_conflict);
  }
}

// row_exit_location from exit1_rows and exit2_rows, when any of them, the
// row count or the list is there: a pass in which no exit takes a row the
// other holds, then one in which it may, marking the loser's pattern custom.
template <ConfigWriteForm Form>
void assign_exit_rows(const Form& form) {
  const auto& planter = form.read().planter();
  if (!planter.has_num_rows() && !planter.has_exit1_rows() && !planter.has_exit2_rows() &&
      planter.row_exit_location_size() == 0) {
    return;
  }
  assign_both_exit_patterns(form, [](int, uint32_t) { return false; });
  assign_both_exit_patterns(form, [&form](int row, uint32_t holder) { return mark_exit_rows_custom(form, row, holder); });
}

// The usual split of the rows between the exits for the frame type; a
// centre-trailing frame sends its four centre rows (from num_rows / 2 - 2)
// to exit 2 and every other entry of the 54 to exit 1.
template <ConfigWriteForm Form>
void apply_frame_type_exits(const Form& form) {
  using Planter = PlanterConfig_Planter;
  auto* planter = form.write().mutable_planter();
  PlanterConfig_ActiveRows exit1 = PlanterConfig::ACTIVE_ROWS_ALL;
  PlanterConfig_ActiveRows exit2 = PlanterConfig::ACTIVE_ROWS_NONE;
  switch (form.read().planter().frame_type()) {
    case Planter::FRAME_TYPE_DUAL_FRONT:
      exit1 = PlanterConfig::ACTIVE_ROWS_RIGHT;
      exit2 = PlanterConfig::ACTIVE_ROWS_LEFT;
      break;
    case Planter::FRAME_TYPE_CENTER_TRAILING:
      exit1 = PlanterConfig::ACTIVE_ROWS_CUSTOM;
      exit2 = PlanterConfig::ACTIVE_ROWS_CUSTOM;
      break;
    case Planter::FRAME_TYPE_DUAL_REAR:
      exit1 = PlanterConfig::ACTIVE_ROWS_EVEN;
      exit2 = PlanterConfig::ACTIVE_ROWS_ODD;
      break;
    default: break;
  }
  planter->set_exit1_rows(exit1);
  planter->set_exit2_rows(exit2);
  if (form.read().planter().frame_type() != Planter::FRAME_TYPE_CENTER_TRAILING) return;
  const int64_t first_centre_row = static_cast<int64_t>(form.read().planter().num_rows() / 2) - 2;
  for (int row = 0; row < kRowListSize; ++row) {
    const bool centre = row >= first_centre_row && row < first_centre_row + 4;
    set_row_value(planter->mutable_row_exit_location(), row, centre ? 2u : 1u, 1u);
  }
}

// Rows spread evenly about the centre line; both exits on it.
template <class Planter>
void single_frame_row_offsets(Planter& planter, int rows) {
  planter.mutable_exit1_offset()->set_y(0.0f);
  planter.mutable_exit2_offset()->set_y(0.0f);
  const float spacing = planter.row_spacing();
  const float width = static_cast<float>(rows - 1) * spacing / kInchesPerFoot;
  for (int row = 0; row < rows; ++row) {
    const float offset = static_cast<float>(row) * spacing / kInchesPerFoot - width * 0.5f;
    set_row_value(planter.mutable_row_y_offset(), row, offset, 0.0f);
  }
}

// The rows of each exit spread about that exit's lateral position; rows of
// no exit stay 0.
template <class Planter>
void dual_frame_row_offsets(Planter& planter, int rows) {
  const int limit = std::min(rows, planter.row_exit_location_size());
  float step = planter.row_spacing() / kInchesPerFoot;
  if (planter.frame_type() == PlanterConfig_Planter::FRAME_TYPE_DUAL_FRONT) step *= 2.0f;
  for (uint32_t exit = 1; exit <= 2; ++exit) {
    int first = -1;
    int last = -1;
    for (int row = 0; row < limit; ++row) {
      if (planter.row_exit_location(row) != exit) continue;
      if (first < 0) first = row;
      last = row;
    }
    if (first < 0) continue;
    const float centre = exit == 1 ? planter.exit1_offset().y() : planter.exit2_offset().y();
    const float span = static_cast<float>(last - first) * step;
    for (int row = 0; row < limit; ++row) {
      if (planter.row_exit_location(row) != exit) continue;
      const float offset = centre - span * 0.5f + static_cast<float>(row - first) * step;
      set_row_value(planter.mutable_row_y_offset(), row, offset, 0.0f);
    }
  }
}

// row_y_offset (54 entries or more, feet) from the frame type, the row
// count, the row spacing and the exits, unless the table is the operator's
// own or none of them is there.
template <ConfigWriteForm Form>
void compute_row_offsets(const Form& form) {
  using Planter = PlanterConfig_Planter;
  const auto& read = form.read().planter();
  if (read.row_y_offset_custom_table()) return;
  if (!read.has_frame_type() && !read.has_num_rows() && !read.has_row_spacing() && !read.exit1_offset().has_y() &&
      !read.exit2_offset().has_y() && read.row_exit_location_size() == 0) {
    return;
  }
  auto& planter = *form.write().mutable_planter();
  const int entries = std::max(planter.row_y_offset_size(), kRowListSize);
  for (int row = 0; row < entries; ++row) set_row_value(planter.mutable_row_y_offset(), row, 0.0f, 0.0f);
  const int rows = static_cast<int>(std::min<uint32_t>(planter.num_rows(), kRowListSize));
  switch (planter.frame_type()) {
    case Planter::FRAME_TYPE_SINGLE:
    case Planter::FRAME_TYPE_CENTER_TRAILING: single_frame_row_offsets(planter, rows); break;
    case Planter::FRAME_TYPE_DUAL_FRONT:
    case Planter::FRAME_TYPE_DUAL_REAR: dual_frame_row_offsets(planter, rows); break;
    default: break;
  }
}

// row_y_offset_custom_table of the root planter section and of the planter
// section in the active crop's planter configuration; when
// crop_active_index names no crop, the root's only.
template <ConfigWriteForm Form>
void set_row_offsets_custom(const Form& form, bool value) {
  auto& config = form.write();
  config.mutable_planter()->set_row_y_offset_custom_table(value);
  const uint32_t active = form.read().crop_active_index();
  if (active >= static_cast<uint32_t>(form.read().crop_size())) return;
  config.mutable_crop(static_cast<int>(active))
      ->mutable_planter_config()
      ->mutable_planter()
      ->set_row_y_offset_custom_table(value);
}

}  // namespace veltrin::config::change
