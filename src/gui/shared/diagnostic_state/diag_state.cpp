// The diagnostic states' order, names, colours and conversions.
#include "gui/shared/diagnostic_state/diag_state.h"

#include <array>
#include <cstddef>

namespace Gui {
namespace {

// Compares as plain integers because a DiagState can hold a number that no enumerator has; 0 and
// 10 both fail.
bool diag_state_in_range(DiagState state) {
  const auto value = static_cast<int32_t>(state);
  return value >= static_cast<int32_t>(DiagState::MISSING) && value <= static_cast<int32_t>(DiagState::NONE);
}

// In the order of the enum's values, which start at 1: MISSING (1) is entry 0 and NONE (9) is
// entry 8. A new state has to be added here, in the enum and in the count inside merge_diag_state
// together.
constexpr std::array<const char*, 9> kDiagStateNames{"MISSING", "BLOCKED", "UPDATING", "DETECTING", "UNEXPECTED",
                                                     "PROBLEM", "READY",   "DISABLED", "NONE"};

constexpr RgbColor kDiagBlack{0, 0, 0};
constexpr RgbColor kDiagWhite{1, 1, 1};
constexpr RgbColor kDiagGrey{0.5, 0.5, 0.5};
constexpr RgbColor kDiagDarkGrey{0.25, 0.25, 0.25};
constexpr RgbColor kDiagNoneGreen{9.0 / 255.0, 100.0 / 255.0, 33.0 / 255.0};

}  // namespace

DiagState merge_diag_state_keep_disabled(DiagState a, DiagState b, bool keep_disabled) {
  // Tested before the merge, which would nearly always drop DISABLED: as value 8 it only beats
  // NONE. With keep_disabled set it wins even over MISSING, so DISABLED and READY give DISABLED
  // here but READY from the plain merge.
  if (keep_disabled && (a == DiagState::DISABLED || b == DiagState::DISABLED)) return DiagState::DISABLED;
  return merge_diag_state(a, b);
}

DiagState worsen_to_problem(DiagState state) {
  // DISABLED (8) comes after PROBLEM (6) in the merge order, so without this return the merge
  // would turn it into PROBLEM. States 1 to 5 pass through the merge unchanged, since they already
  // rank ahead; READY becomes PROBLEM, and so does a value outside 1..9.
  if (state == DiagState::DISABLED) return state;
  return merge_diag_state(state, DiagState::PROBLEM);
}

DiagState worsen_to_problem_keep_none(DiagState state) {
  // NONE has to be caught before the call, because worsen_to_problem would merge 9 with 6 and
  // answer PROBLEM.
  if (state == DiagState::NONE) return state;
  return worsen_to_problem(state);
}

const char* diag_state_name(DiagState state) {
  if (!diag_state_in_range(state)) return "unknown";
  // The range check above keeps the index within 0..8; the subtraction turns the 1-based state
  // into a 0-based entry.
  return kDiagStateNames[static_cast<std::size_t>(static_cast<int32_t>(state) - 1)];
}

// The fields are border, fill and text, in that order. All nine states have a case and there is no
// default, so a compiler that warns about unhandled enumerators can point out a new one. A value
// outside the enum leaves the switch and gets the grey fill at the end.
DiagStateColors get_diag_state_colors(DiagState state) {
  switch (state) {
    case DiagState::MISSING:
      return {kDiagBlack, RgbColor{1, 0, 0}, kDiagWhite};
    case DiagState::BLOCKED:
    case DiagState::UPDATING:
    case DiagState::DETECTING:
      return {kDiagGrey, kDiagGrey, kDiagDarkGrey};
    case DiagState::UNEXPECTED:
      return {kDiagBlack, kDiagWhite, kDiagBlack};
    case DiagState::PROBLEM:
      return {kDiagBlack, RgbColor{1, 1, 0}, kDiagBlack};
    case DiagState::READY:
      return {kDiagBlack, RgbColor{0, 1, 0}, kDiagBlack};
    case DiagState::DISABLED:
      return {kDiagBlack, kDiagBlack, kDiagWhite};
    case DiagState::NONE:
      // One colour for all three parts, so neither the border nor the text stands out from the
      // fill.
      return {kDiagNoneGreen, kDiagNoneGreen, kDiagNoneGreen};
  }
  return {kDiagBlack, kDiagGrey, kDiagBlack};
}

int diag_state_to_diagram_color(DiagState state) {
  switch (state) {
    case DiagState::MISSING:
      return 6;
    case DiagState::BLOCKED:
    case DiagState::UPDATING:
    case DiagState::DETECTING:
      return 12;
    case DiagState::UNEXPECTED:
      return 2;
    case DiagState::PROBLEM:
      return 4;
    case DiagState::READY:
      return 1;
    // DISABLED, NONE and values outside the enum share this code, so the diagram can't tell them
    // apart.
    default:
      return 11;
  }
}

char diag_state_glyph(DiagState state) {
  switch (state) {
    case DiagState::MISSING:
      return 'B';
    case DiagState::BLOCKED:
      return '%';
    case DiagState::UPDATING:
      return '~';
    case DiagState::DETECTING:
      return '!';
    case DiagState::UNEXPECTED:
      return 'P';
    case DiagState::PROBLEM:
      return '1';
    case DiagState::READY:
      return '/';
    case DiagState::DISABLED:
      return '0';
    // NONE and any value outside 1..9 both give this character.
    default:
      return 'X';
  }
}

const char* periph_state_name(int periph_state) {
  switch (periph_state) {
    case kPeriphStateInactive:
      return "PERIPH_STATE_INACTIVE";
    case kPeriphStateActive:
      return "PERIPH_STATE_ACTIVE";
    case kPeriphStateUpdating:
      return "PERIPH_STATE_UPDATING";
    case kPeriphStateLost:
      return "PERIPH_STATE_LOST";
    case kPeriphStateRamTestFailed:
      return "PERIPH_STATE_RAM_TEST_FAILED";
    case kPeriphStateError:
      return "PERIPH_STATE_ERROR";
    default:
      return "PERIPH_STATE_unknown";
  }
}

DiagState periph_state_to_diag_state(int periph_state) {
  switch (periph_state) {
    case kPeriphStateInactive:
      return DiagState::NONE;
    case kPeriphStateActive:
      return DiagState::READY;
    case kPeriphStateUpdating:
      return DiagState::UPDATING;
    case kPeriphStateLost:
    case kPeriphStateRamTestFailed:
      return DiagState::MISSING;
    // Takes kPeriphStateError and also any code without a constant, so an unknown report shows up
    // as a problem instead of passing for NONE or READY.
    default:
      return DiagState::PROBLEM;
  }
}

DiagState periph_state_to_diag_state_blocked(int periph_state, bool blocked) {
  // An inactive module is left out of the blocking and goes on to the plain conversion, which
  // gives NONE; otherwise a blocked but unused module would appear as BLOCKED.
  if (blocked && periph_state != kPeriphStateInactive) return DiagState::BLOCKED;
  return periph_state_to_diag_state(periph_state);
}

// Until the complete bit is set, the detected bit is ignored: 0x03 gives DETECTING and 0x02 gives
// NONE. Once it is set, both bits count: 0x07 is READY, 0x05 MISSING, 0x06 UNEXPECTED and 0x04
// NONE.
DiagState detect_flags_to_diag_state(uint8_t flags) {
  const bool expected = (flags & kDetectExpected) != 0;
  const bool detected = (flags & kDetectDetected) != 0;
  if ((flags & kDetectComplete) == 0) return expected ? DiagState::DETECTING : DiagState::NONE;
  if (expected) return detected ? DiagState::READY : DiagState::MISSING;
  return detected ? DiagState::UNEXPECTED : DiagState::NONE;
}

// Two pairs are settled before the merge because the lower value would be the wrong answer. NONE
// (9) with READY (7) would merge to READY although the flags report nothing, and MISSING (1) with
// UPDATING (3) would hide a running update. The rest go by priority: flags 0x07 with a lost module
// merge READY and MISSING to MISSING.
DiagState combine_periph_and_flags(int periph_state, uint8_t flags) {
  const DiagState from_flags = detect_flags_to_diag_state(flags);
  const DiagState from_state = periph_state_to_diag_state(periph_state);
  if (from_flags == DiagState::NONE && from_state == DiagState::READY) return DiagState::NONE;
  if (from_flags == DiagState::MISSING && from_state == DiagState::UPDATING) return DiagState::UPDATING;
  return merge_diag_state(from_flags, from_state);
}

DiagState component_state_to_diag_state(int component_state) {
  switch (component_state) {
    case 0:
      return DiagState::NONE;
    case 1:
      return DiagState::READY;
    case 2:
      return DiagState::UNEXPECTED;
    case 5:
    case 6:
    case 7:
      return DiagState::MISSING;
    case 12:
    case 13:
      return DiagState::BLOCKED;
    // Codes without a case, such as 3, 4 or 8 to 11, count as a problem.
    default:
      return DiagState::PROBLEM;
  }
}

DiagState row_unit_state_to_diag_state(int row_unit_state) {
  switch (row_unit_state) {
    case 0:
      return DiagState::NONE;
    case 1:
      return DiagState::READY;
    case 3:
    case 6:
      return DiagState::MISSING;
    case 4:
      return DiagState::PROBLEM;
    // Unlike the other conversions, a code without a case, such as 2 or 5, counts as updating and
    // not as a problem.
    default:
      return DiagState::UPDATING;
  }
}

DiagState rum_module_state_to_diag_state(int state) {
  switch (state) {
    case 0:
      return DiagState::NONE;
    case 1:
      return DiagState::READY;
    case 2:
      return DiagState::UPDATING;
    case 3:
    case 4:
      return DiagState::MISSING;
    default:
      return DiagState::PROBLEM;
  }
}

bool should_report(DiagState state, bool expected) {
  switch (state) {
    case DiagState::BLOCKED:
    case DiagState::DETECTING:
    case DiagState::DISABLED:
      // These three count only for something that is expected. UNEXPECTED must not join them:
      // detect_flags_to_diag_state yields it only when the expected flag is clear, so it would go
      // unreported.
      return expected;
    case DiagState::MISSING:
    case DiagState::UPDATING:
    case DiagState::UNEXPECTED:
    case DiagState::PROBLEM:
    case DiagState::READY:
      return true;
    default:
      return false;
  }
}

}  // namespace Gui
