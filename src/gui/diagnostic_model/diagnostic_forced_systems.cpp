// The debug mode of diag_forced_systems: every system and location filled.
#include <array>
#include <cstddef>
#include <cstdio>
#include <initializer_list>

#include "gui/diagnostic_model/diagnostic_passes.h"

namespace Gui {
namespace {

// The pattern covers this many locations at the end of the list; with all 55 filled these are 50
// to 54.
constexpr int kTailLocations = 5;

// The tail pattern replaces the UNEXPECTED cell it is drawn over (a merge
// would keep UNEXPECTED before PROBLEM), then merges as any record does.
void show_pattern(ConfigDiagnosticInfo& model, DiagSystemType type, DiagState state, int location) {
  model.system_location_states[diag_at(diag_type_index(type))][diag_at(location)] = state;
  model.new_or_update_system_at_location(diag_type_index(type), state, location);
}

}  // namespace

void force_all_systems(const DiagPassContext& ctx) {
  ConfigDiagnosticInfo& model = ctx.model;
  // Only NONE gives way, so a system that already has a state keeps it.
  for (DiagState& state : model.system_states)
    if (state == DiagState::NONE) state = DiagState::UNEXPECTED;

  int next_row = 0;
  // Rows still without a location get theirs first, and only then do the remaining locations fill
  // up without a row. next_row stays put after an allocation; the inner loop steps past it on the
  // next pass, once the row has its location.
  while (model.loc_fill < kDiagLocations) {
    while (next_row < kDiagRows && model.row_locations[diag_at(next_row)] >= 0) ++next_row;
    if (next_row < kDiagRows) {
      const int location = model.allocate_row_location(next_row);
      model.location_states[diag_at(location)] = DiagState::UNEXPECTED;
      continue;
    }
    const int location = model.loc_fill++;
    // -1 marks a location without a planter row or module; the step over location types below
    // passes over it.
    model.location_rows[diag_at(location)] = -1;
    model.location_modules[diag_at(location)] = -1;
    char label[16];
    // Labels count from 1, so location 54 reads LOC55.
    std::snprintf(label, sizeof label, "LOC%d", location + 1);
    model.location_labels[diag_at(location)] = label;
    model.location_states[diag_at(location)] = DiagState::UNEXPECTED;
  }

  const int rows = diag_planter_rows(ctx);
  for (int row = 0; row < kDiagRows && diag_is_planter_row(ctx, row); ++row) {
    const int location = model.row_locations[diag_at(row)];
    if (location < 0) continue;
    for (const DiagSystemType type : {DiagSystemType::SRM, DiagSystemType::KALVORN})
      if (model.cell(type, location) == DiagState::NONE)
        model.new_or_update_system_at_row(diag_type_index(type), DiagState::READY, row);
  }

  // Step 4 marks what it sets, for the tail patterns of step 5.
  std::array<std::array<bool, kDiagLocations>, kDiagLocationSystemTypes> set_here{};
  for (int t = 0; t < kDiagLocationSystemTypes; ++t) {
    for (int l = 0; l < model.loc_fill; ++l) {
      const int row = model.location_rows[diag_at(l)];
      // Planter rows were handled above. A location without a row holds -1, which is below rows
      // and so is skipped too.
      if (row < rows || row >= kDiagRows) continue;
      if (model.system_location_states[diag_at(t)][diag_at(l)] != DiagState::NONE) continue;
      model.new_or_update_system_at_location(t, DiagState::UNEXPECTED, l);
      set_here[diag_at(t)][diag_at(l)] = true;
    }
  }

  if (model.loc_fill < kTailLocations) return;
  const int first_tail = model.loc_fill - kTailLocations;
  // True only if all five tail cells of the type were empty before and filled here, so the pattern
  // cannot overwrite a real finding.
  const auto tail_set = [&](DiagSystemType type) {
    for (int l = first_tail; l < model.loc_fill; ++l)
      if (!set_here[diag_at(diag_type_index(type))][diag_at(l)]) return false;
    return true;
  };
  if (tail_set(DiagSystemType::SRM)) {
    // With first_tail at 50 this puts PROBLEM at 50, 52 and 54, while 51 and 53 stay UNEXPECTED.
    for (const int offset : {0, 2, 4})
      show_pattern(model, DiagSystemType::SRM, DiagState::PROBLEM, first_tail + offset);
  }
  if (tail_set(DiagSystemType::KALVORN)) {
    const DiagState pattern[kTailLocations] = {DiagState::MISSING, DiagState::PROBLEM, DiagState::MISSING,
                                               DiagState::PROBLEM, DiagState::MISSING};
    for (int i = 0; i < kTailLocations; ++i) show_pattern(model, DiagSystemType::KALVORN, pattern[i], first_tail + i);
  }
}

}  // namespace Gui
