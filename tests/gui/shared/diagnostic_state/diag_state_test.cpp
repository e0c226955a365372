// The diagnostic states: the merge order and its variants, the names,
// colours, diagram codes and glyphs, and the conversions from the modules'
// reports, as tables of cases.
#include "gui/shared/diagnostic_state/diag_state.h"

#include <gtest/gtest.h>

#include <string>

namespace Gui::test {
namespace {

using S = DiagState;

DiagState raw(int value) { return static_cast<DiagState>(value); }

TEST(DiagStateTest, MergeKeepsTheLowerStateAndMissingWhenNeitherIsKnown) {
  struct Case {
    DiagState a, b, merged;
  };
  const Case cases[] = {
      {S::PROBLEM, S::NONE, S::PROBLEM},
      {S::NONE, S::PROBLEM, S::PROBLEM},
      {S::UNEXPECTED, S::PROBLEM, S::UNEXPECTED},
      {S::READY, S::NONE, S::READY},
      {S::DISABLED, S::READY, S::READY},
      {S::MISSING, S::NONE, S::MISSING},
      {S::NONE, S::NONE, S::NONE},
      {S::READY, S::MISSING, S::MISSING},
      {raw(0), raw(10), S::MISSING},
      {raw(0), S::READY, S::READY},
      {S::DISABLED, raw(-3), S::DISABLED},
      {raw(7), raw(9), raw(7)},
      {raw(5), raw(6), raw(5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.a)) + " " + std::to_string(static_cast<int>(c.b)));
    EXPECT_EQ(merge_diag_state(c.a, c.b), c.merged);
  }
}

TEST(DiagStateTest, KeepDisabledOverridesOnlyWhenAsked) {
  EXPECT_EQ(merge_diag_state_keep_disabled(S::DISABLED, S::READY, true), S::DISABLED);
  EXPECT_EQ(merge_diag_state_keep_disabled(S::READY, S::DISABLED, true), S::DISABLED);
  EXPECT_EQ(merge_diag_state_keep_disabled(S::MISSING, S::DISABLED, true), S::DISABLED);
  EXPECT_EQ(merge_diag_state_keep_disabled(S::DISABLED, S::READY, false), S::READY);
  EXPECT_EQ(merge_diag_state_keep_disabled(S::PROBLEM, S::READY, true), S::PROBLEM);
}

TEST(DiagStateTest, WorsenToProblemLeavesDisabledAndWorseStates) {
  struct Case {
    DiagState before, worsened, keeping_none;
  };
  const Case cases[] = {
      {S::NONE, S::PROBLEM, S::NONE},
      {S::READY, S::PROBLEM, S::PROBLEM},
      {S::DISABLED, S::DISABLED, S::DISABLED},
      {S::MISSING, S::MISSING, S::MISSING},
      {S::UNEXPECTED, S::UNEXPECTED, S::UNEXPECTED},
      {S::PROBLEM, S::PROBLEM, S::PROBLEM},
      {S::UPDATING, S::UPDATING, S::UPDATING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(diag_state_name(c.before));
    EXPECT_EQ(worsen_to_problem(c.before), c.worsened);
    EXPECT_EQ(worsen_to_problem_keep_none(c.before), c.keeping_none);
  }
}

TEST(DiagStateTest, NamesDiagramCodesAndGlyphsOfEveryValue) {
  struct Case {
    int value;
    const char* name;
    int diagram;
    char glyph;
  };
  const Case cases[] = {
      {1, "MISSING", 6, 'B'},    {2, "BLOCKED", 12, '%'}, {3, "UPDATING", 12, '~'}, {4, "DETECTING", 12, '!'},
      {5, "UNEXPECTED", 2, 'P'}, {6, "PROBLEM", 4, '1'},  {7, "READY", 1, '/'},     {8, "DISABLED", 11, '0'},
      {9, "NONE", 11, 'X'},      {0, "unknown", 11, 'X'}, {10, "unknown", 11, 'X'}, {-1, "unknown", 11, 'X'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_STREQ(diag_state_name(raw(c.value)), c.name);
    EXPECT_EQ(diag_state_to_diagram_color(raw(c.value)), c.diagram);
    EXPECT_EQ(diag_state_glyph(raw(c.value)), c.glyph);
  }
}

TEST(DiagStateTest, ColoursGiveBorderFillAndText) {
  constexpr RgbColor black{0, 0, 0};
  constexpr RgbColor white{1, 1, 1};
  constexpr RgbColor grey{0.5, 0.5, 0.5};
  constexpr RgbColor none_green{9.0 / 255.0, 100.0 / 255.0, 33.0 / 255.0};
  struct Case {
    int value;
    DiagStateColors colors;
  };
  const Case cases[] = {
      {1, {black, {1, 0, 0}, white}},
      {2, {grey, grey, {0.25, 0.25, 0.25}}},
      {4, {grey, grey, {0.25, 0.25, 0.25}}},
      {5, {black, white, black}},
      {6, {black, {1, 1, 0}, black}},
      {7, {black, {0, 1, 0}, black}},
      {8, {black, black, white}},
      {9, {none_green, none_green, none_green}},
      {12, {black, grey, black}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(get_diag_state_colors(raw(c.value)), c.colors);
  }
}

TEST(DiagStateTest, PeripheralStatesMapAndNameEveryValue) {
  struct Case {
    int state;
    const char* name;
    DiagState diag;
  };
  const Case cases[] = {
      {0, "PERIPH_STATE_INACTIVE", S::NONE},           {1, "PERIPH_STATE_ACTIVE", S::READY},
      {2, "PERIPH_STATE_UPDATING", S::UPDATING},       {3, "PERIPH_STATE_LOST", S::MISSING},
      {4, "PERIPH_STATE_RAM_TEST_FAILED", S::MISSING}, {5, "PERIPH_STATE_ERROR", S::PROBLEM},
      {200, "PERIPH_STATE_unknown", S::PROBLEM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_STREQ(periph_state_name(c.state), c.name);
    EXPECT_EQ(periph_state_to_diag_state(c.state), c.diag);
  }
  EXPECT_EQ(periph_state_to_diag_state_blocked(1, true), S::BLOCKED);
  EXPECT_EQ(periph_state_to_diag_state_blocked(0, true), S::NONE);
  EXPECT_EQ(periph_state_to_diag_state_blocked(3, false), S::MISSING);
}

TEST(DiagStateTest, DetectionFlagsAndTheirCombinationWithThePeripheralState) {
  constexpr uint8_t E = kDetectExpected, D = kDetectDetected, C = kDetectComplete;
  struct Case {
    uint8_t flags;
    DiagState detected;
    int periph;
    DiagState combined;
  };
  const Case cases[] = {
      {E | D | C, S::READY, 1, S::READY},
      {E | C, S::MISSING, 0, S::MISSING},
      {E | C, S::MISSING, 2, S::UPDATING},  // an updating module is no missing one
      {D | C, S::UNEXPECTED, 1, S::UNEXPECTED},
      {C, S::NONE, 1, S::NONE},  // reporting but neither expected nor detected
      {C, S::NONE, 3, S::MISSING},
      {E, S::DETECTING, 1, S::DETECTING},
      {D, S::NONE, 0, S::NONE},
      {E | D | C, S::READY, 5, S::PROBLEM},
      {E | D | C, S::READY, 3, S::MISSING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flags) + " " + std::to_string(c.periph));
    EXPECT_EQ(detect_flags_to_diag_state(c.flags), c.detected);
    EXPECT_EQ(combine_periph_and_flags(c.periph, c.flags), c.combined);
  }
}

TEST(DiagStateTest, ComponentAndRowUnitStatusBytes) {
  const DiagState components[] = {S::NONE,    S::READY,   S::UNEXPECTED, S::PROBLEM, S::PROBLEM,
                                  S::MISSING, S::MISSING, S::MISSING,    S::PROBLEM, S::PROBLEM,
                                  S::PROBLEM, S::PROBLEM, S::BLOCKED,    S::BLOCKED, S::PROBLEM};
  for (int value = 0; value < 15; ++value) {
    SCOPED_TRACE(value);
    EXPECT_EQ(component_state_to_diag_state(value), components[value]);
  }
  const DiagState row_units[] = {S::NONE,    S::READY,    S::UPDATING, S::MISSING,
                                 S::PROBLEM, S::UPDATING, S::MISSING,  S::UPDATING};
  for (int value = 0; value < 8; ++value) {
    SCOPED_TRACE(value);
    EXPECT_EQ(row_unit_state_to_diag_state(value), row_units[value]);
  }
}

TEST(DiagStateTest, ShouldReportDropsUnexpectedBlockedDetectingAndDisabled) {
  for (const bool expected : {false, true}) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(should_report(S::BLOCKED, expected), expected);
    EXPECT_EQ(should_report(S::DETECTING, expected), expected);
    EXPECT_EQ(should_report(S::DISABLED, expected), expected);
    EXPECT_TRUE(should_report(S::MISSING, expected));
    EXPECT_TRUE(should_report(S::READY, expected));
    EXPECT_FALSE(should_report(S::NONE, expected));
    EXPECT_FALSE(should_report(raw(0), expected));
  }
}

}  // namespace
}  // namespace Gui::test
