// The diagnostic state of a system, a location or a cell of the Diagnose
// tab, its priority order (merging keeps the lower value), its names,
// colours, planter-diagram colour codes and log glyphs, and the conversions
// from what the modules report. Pure functions, any thread.
#pragma once

#include <cstdint>

#include "util/rgb_color.h"

namespace Gui {

// A value outside 1..9 may arrive from a table; every function here
// answers for it too.
enum class DiagState : int32_t {
  MISSING = 1,
  BLOCKED = 2,
  UPDATING = 3,
  DETECTING = 4,
  UNEXPECTED = 5,
  PROBLEM = 6,
  READY = 7,
  DISABLED = 8,
  NONE = 9,
};

// Whichever comes first in 1..9; MISSING when neither is in 1..9. Inline:
// one update merges a few thousand times.
inline DiagState merge_diag_state(DiagState a, DiagState b) {
  const auto va = static_cast<uint32_t>(static_cast<int32_t>(a) - 1);
  const auto vb = static_cast<uint32_t>(static_cast<int32_t>(b) - 1);
  constexpr uint32_t kStates = 9;
  if (va < kStates && vb < kStates) return va <= vb ? a : b;
  if (va < kStates) return a;
  if (vb < kStates) return b;
  return DiagState::MISSING;
}
// DISABLED when either is DISABLED and keep_disabled is set, else the merge.
DiagState merge_diag_state_keep_disabled(DiagState a, DiagState b, bool keep_disabled);
// The step for an active event: DISABLED stays, everything else is merged
// with PROBLEM (NONE becomes PROBLEM).
DiagState worsen_to_problem(DiagState state);
// The same, but NONE stays NONE.
DiagState worsen_to_problem_keep_none(DiagState state);

// "MISSING" .. "NONE"; "unknown" for any other value.
const char* diag_state_name(DiagState state);

struct DiagStateColors {
  RgbColor border;
  RgbColor fill;
  RgbColor text;

  bool operator==(const DiagStateColors&) const = default;
};
DiagStateColors get_diag_state_colors(DiagState state);

// The planter diagram's colour code of the state.
int diag_state_to_diagram_color(DiagState state);
// One character per state for the summary log line.
char diag_state_glyph(DiagState state);

// A module's state as the data processing thread reports it.
inline constexpr int kPeriphStateInactive = 0;
inline constexpr int kPeriphStateActive = 1;
inline constexpr int kPeriphStateUpdating = 2;
inline constexpr int kPeriphStateLost = 3;
inline constexpr int kPeriphStateRamTestFailed = 4;
inline constexpr int kPeriphStateError = 5;

// "PERIPH_STATE_INACTIVE" .. "PERIPH_STATE_ERROR"; "PERIPH_STATE_unknown".
const char* periph_state_name(int periph_state);

// Detection flags of a module function.
inline constexpr uint8_t kDetectExpected = 0x01;
inline constexpr uint8_t kDetectDetected = 0x02;
inline constexpr uint8_t kDetectComplete = 0x04;

DiagState periph_state_to_diag_state(int periph_state);
// BLOCKED when blocked and the state is not INACTIVE, else as above.
DiagState periph_state_to_diag_state_blocked(int periph_state, bool blocked);
DiagState detect_flags_to_diag_state(uint8_t flags);
DiagState combine_periph_and_flags(int periph_state, uint8_t flags);
// A component status byte of a Nimbrel or Lintrel module.
DiagState component_state_to_diag_state(int component_state);
// The row unit status byte of a planter row.
DiagState row_unit_state_to_diag_state(int row_unit_state);
// A row unit module's own state byte as its level-two pages colour it: 0
// none, 1 good, 2 needs an update, 3 and 4 lost or in error.
DiagState rum_module_state_to_diag_state(int state);
// Whether a result is worth recording: never outside 1..8, the expected
// flag for BLOCKED, DETECTING and DISABLED, else always.
bool should_report(DiagState state, bool expected);

}  // namespace Gui
