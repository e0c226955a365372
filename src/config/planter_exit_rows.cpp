/*
 * Decides which exit serves each row and then places the rows sideways from the centre line.
 * assign_exit_rows runs the same pass twice over the exit patterns, changing only the callback
 * that settles rows held by the other exit. compute_row_offsets reads the resulting
 * row_exit_location for dual frames, so after a change of pattern or row count it has to run
 * second. In that list 1 and 2 name the exit and 0 means that no exit holds the row.
 */
#include "config/planter_exit_rows.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/effective_row_spacing.h"
#include "config/row_flags.h"

namespace veltrin::config {
namespace {

// The two are never both true. With both false the row would stay with its holder.
struct ExitRowChange {
  bool claims;
  bool releases;
};

// With 7 rows half is 4, so LEFT claims rows 0 to 3 and releases 4 to 6.
ExitRowChange exit_row_change(PlanterConfig_ActiveRows pattern, uint32_t row, uint32_t half) {
  switch (pattern) {
    case PlanterConfig::ACTIVE_ROWS_ALL: return {true, false};
    case PlanterConfig::ACTIVE_ROWS_ODD: return {row % 2 == 0, row % 2 == 1};
    case PlanterConfig::ACTIVE_ROWS_EVEN: return {row % 2 == 1, row % 2 == 0};
    case PlanterConfig::ACTIVE_ROWS_LEFT: return {row < half, row >= half};
    case PlanterConfig::ACTIVE_ROWS_RIGHT: return {row >= half, row < half};
    // An exit whose pattern selects nothing gives up the rows it holds. exit_pass keeps CUSTOM
    // away from this branch, which would otherwise empty a hand-made assignment.
    default: return {false, true};
  }
}

// Exit 1 goes first and so has first pick of the free rows. Exit 2's pattern is read only
// afterwards, because the conflict callback may just have made it CUSTOM, and it must then keep
// its remaining rows untouched.
void exit_pass(PlanterConfig& config, const ExitRowConflict& conflict) {
  PlanterConfig_Planter& planter = *config.mutable_planter();
  if (planter.exit1_rows() != PlanterConfig::ACTIVE_ROWS_CUSTOM) {
    assign_exit_pattern_rows(config, planter.num_rows(), planter.exit1_rows(), planter.mutable_row_exit_location(), 1,
                             conflict);
  }
  if (planter.exit2_rows() != PlanterConfig::ACTIVE_ROWS_CUSTOM) {
    assign_exit_pattern_rows(config, planter.num_rows(), planter.exit2_rows(), planter.mutable_row_exit_location(), 2,
                             conflict);
  }
}

// Rows spread evenly about the centre line; both exits on it.
void single_frame_offsets(PlanterConfig_Planter& planter, uint32_t rows) {
  planter.mutable_exit1_offset()->set_y(0.0f);
  planter.mutable_exit2_offset()->set_y(0.0f);
  const float spacing = planter.row_spacing();
  // Four rows at 30 inches are 7.5 feet wide and land at -3.75, -1.25, 1.25 and 3.75.
  const float width = static_cast<float>(static_cast<int64_t>(rows) - 1) * spacing / kInchesPerFoot;
  for (uint32_t i = 0; i < rows; ++i) {
    planter.set_row_y_offset(static_cast<int>(i), static_cast<float>(i) * spacing / kInchesPerFoot - width * 0.5f);
  }
}

// The rows of each exit spread about that exit's lateral position.
void dual_frame_offsets(PlanterConfig_Planter& planter, uint32_t rows) {
  // The exit list may be shorter than the row count, and rows past its end have no exit to be
  // placed about.
  const auto limit = std::min<uint32_t>(rows, static_cast<uint32_t>(planter.row_exit_location_size()));
  float step = planter.row_spacing() / kInchesPerFoot;
  // On this frame type neighbouring rows of one exit lie two spacings apart: two adjacent rows at
  // 30 inches sit 2.5 feet either side of the exit.
  if (planter.frame_type() == PlanterConfig_Planter::FRAME_TYPE_DUAL_FRONT) step *= 2.0f;
  for (uint32_t exit = 1; exit <= 2; ++exit) {
    // The span runs from the exit's first to its last row index, so gaps count. Rows 0, 2 and 4 at
    // a step of 2.5 feet span 10 feet and lie at -5, 0 and 5 from the exit.
    int first = -1;
    int last = -1;
    for (uint32_t k = 0; k < limit; ++k) {
      if (planter.row_exit_location(static_cast<int>(k)) != exit) continue;
      if (first < 0) first = static_cast<int>(k);
      last = static_cast<int>(k);
    }
    if (first < 0) continue;
    const float centre = exit == 1 ? planter.exit1_offset().y() : planter.exit2_offset().y();
    const float span = static_cast<float>(last - first) * step;
    for (uint32_t k = 0; k < limit; ++k) {
      if (planter.row_exit_location(static_cast<int>(k)) != exit) continue;
      planter.set_row_y_offset(static_cast<int>(k),
                               centre - span * 0.5f + static_cast<float>(static_cast<int>(k) - first) * step);
    }
  }
}

}  // namespace

// Losing a single row is enough to make the holder's whole pattern custom, since the pattern no
// longer describes its rows; the row index is therefore not needed.
bool mark_exit_rows_custom(PlanterConfig& config, int /*row*/, uint32_t holder) {
  if (holder == 1) config.mutable_planter()->set_exit1_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  if (holder == 2) config.mutable_planter()->set_exit2_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  return true;
}

bool keep_exit_holder(PlanterConfig& /*config*/, int /*row*/, uint32_t /*holder*/) { return false; }

void assign_exit_pattern_rows(PlanterConfig& config, uint32_t row_count, PlanterConfig_ActiveRows pattern,
                              google::protobuf::RepeatedField<uint32_t>* exits, uint32_t exit,
                              const ExitRowConflict& conflict) {
  while (exits->size() < kRowListSize) exits->Add(0);
  const uint32_t rows = std::min<uint32_t>(row_count, kRowListSize);
  const uint32_t half = (rows + 1) / 2;
  for (uint32_t k = 0; k < rows; ++k) {
    const int at = static_cast<int>(k);
    const uint32_t holder = exits->Get(at);
    const ExitRowChange change = exit_row_change(pattern, k, half);
    if (change.releases) {
      // Only the exit's own rows are released; one held by the other exit stays with it.
      if (holder == exit) exits->Set(at, 0);
    } else if (change.claims) {
      // The callback must stay last in this test: it can change the other exit's pattern, and
      // short-circuiting limits it to rows which that exit really holds.
      if (holder == 0 || holder == exit || conflict(config, at, holder)) exits->Set(at, exit);
    }
  }
  for (int k = static_cast<int>(rows); k < kRowListSize; ++k) exits->Set(k, 0);
}

void assign_exit_rows(PlanterConfig& config) {
  const PlanterConfig_Planter& planter = config.planter();
  // With none of the inputs set there is nothing to derive, and returning here avoids adding a
  // list of 54 zeros to the configuration.
  if (!planter.has_num_rows() && !planter.has_exit1_rows() && !planter.has_exit2_rows() &&
      planter.row_exit_location_size() == 0) {
    return;
  }
  exit_pass(config, keep_exit_holder);
  // The second pass settles what the first left contested. If both patterns are ALL on an empty
  // list, exit 1 takes every row in the first pass; in the second, exit 2 takes them over and exit
  // 1 becomes CUSTOM.
  exit_pass(config, mark_exit_rows_custom);
}

void compute_row_offsets(PlanterConfig& config) {
  PlanterConfig_Planter& planter = *config.mutable_planter();
  if (planter.row_y_offset_custom_table()) return;
  if (!planter.has_frame_type() && !planter.has_num_rows() && !planter.has_row_spacing() &&
      !planter.exit1_offset().has_y() && !planter.exit2_offset().has_y() && planter.row_exit_location_size() == 0) {
    return;
  }
  // Clearing first means that rows beyond the count, rows without an exit on a dual frame, and all
  // rows of an unlisted frame type end at 0 instead of keeping an old offset.
  for (float& offset : *planter.mutable_row_y_offset()) offset = 0.0f;
  while (planter.row_y_offset_size() < kRowListSize) planter.add_row_y_offset(0.0f);
  const uint32_t rows = std::min<uint32_t>(planter.num_rows(), kRowListSize);
  switch (planter.frame_type()) {
    case PlanterConfig_Planter::FRAME_TYPE_SINGLE:
    case PlanterConfig_Planter::FRAME_TYPE_CENTER_TRAILING: single_frame_offsets(planter, rows); break;
    case PlanterConfig_Planter::FRAME_TYPE_DUAL_FRONT:
    case PlanterConfig_Planter::FRAME_TYPE_DUAL_REAR: dual_frame_offsets(planter, rows); break;
    default: break;
  }
}

}  // namespace veltrin::config
