// The rows each exit of the frame serves and the rows' lateral offsets, in
// the plain and the tree form.
#include "config/planter/planter_exit_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlanterConfig.pb.h"
#include "change/config_views.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

using Planter = PlanterConfig_Planter;

// The braces pick the vector's iterator-pair constructor, since the iterators do not convert to
// uint32_t elements.
std::vector<uint32_t> exits_of(const PlanterConfig& config) {
  return {config.planter().row_exit_location().begin(), config.planter().row_exit_location().end()};
}

// Builds an expected exit list from (count, exit) runs: {{6, 1}, {6, 2}} gives 1 for entries 0 to
// 5, 2 for entries 6 to 11 and 0 for entries 12 to 53.
std::vector<uint32_t> exits(std::initializer_list<std::pair<int, uint32_t>> runs) {
  std::vector<uint32_t> list;
  for (const auto& [count, exit] : runs) list.insert(list.end(), static_cast<std::size_t>(count), exit);
  list.resize(54, 0);
  return list;
}

std::vector<float> offsets_of(const PlanterConfig& config) {
  return {config.planter().row_y_offset().begin(), config.planter().row_y_offset().end()};
}

// One evenly spaced group of rows; spread() joins several of them in row order.
struct OffsetRun {
  float first;
  float step;
  int count;
};

// Each run's count offsets from first in steps of step, then zeros up to 54
// entries.
std::vector<float> spread(std::initializer_list<OffsetRun> runs) {
  std::vector<float> list;
  for (const OffsetRun& run : runs) {
    // The run {-18.75, 2.5, 16} goes from -18.75 to -18.75 + 15 * 2.5 = 18.75, symmetric about 0.
    for (int k = 0; k < run.count; ++k) list.push_back(run.first + run.step * static_cast<float>(k));
  }
  list.resize(54, 0.0f);
  return list;
}

const auto A = PlanterConfig::ACTIVE_ROWS_ALL;
const auto O = PlanterConfig::ACTIVE_ROWS_ODD;
const auto E = PlanterConfig::ACTIVE_ROWS_EVEN;
const auto L = PlanterConfig::ACTIVE_ROWS_LEFT;
const auto R = PlanterConfig::ACTIVE_ROWS_RIGHT;
const auto N = PlanterConfig::ACTIVE_ROWS_NONE;
const auto C = PlanterConfig::ACTIVE_ROWS_CUSTOM;

// Where both patterns claim a row, the starting list matters. From all zeros exit 2 wins the
// overlap; in the fourth case the six rows already on exit 2 go to exit 1. The exit that loses
// rows ends as custom, because its old pattern no longer describes them, and the winner keeps its
// pattern.
TEST(PlanterExitRowsTest, PatternsShareTheRowsOfTwelveRowsBetweenTheExits) {
  struct Case {
    const char* name;
    PlanterConfig_ActiveRows exit1;
    PlanterConfig_ActiveRows exit2;
    std::vector<uint32_t> before;
    std::vector<uint32_t> after;
    PlanterConfig_ActiveRows exit1_after;
    PlanterConfig_ActiveRows exit2_after;
  };
  std::vector<uint32_t> alternate(54, 0);
  // Rows count from 1 in the odd and even patterns, so index 0 is row 1, an odd row, and goes to
  // exit 2.
  for (int k = 0; k < 12; ++k) alternate[static_cast<std::size_t>(k)] = k % 2 == 0 ? 2 : 1;
  const std::vector<Case> cases = {
      {"left and right halves", L, R, {}, exits({{6, 1}, {6, 2}}), L, R},
      {"exit 2 takes the odd rows from exit 1", A, O, std::vector<uint32_t>(54, 0), alternate, C, O},
      {"exit 2 takes exit 1's odd rows too", O, A, std::vector<uint32_t>(54, 0), exits({{12, 2}}), C, A},
      {"exit 1 takes the held rows back", A, L, exits({{6, 2}}), exits({{12, 1}}), A, C},
      {"rows past the count to 53 are cleared, the tail kept", A, N, std::vector<uint32_t>(60, 2), [] {
         auto list = exits({{12, 1}});
         // exits() returns 54 entries, so this only appends six 2s, the untouched entries 54 to 59
         // of the starting list.
         list.resize(60, 2);
         return list;
       }(), A, N},
  };
  for (const Case& c : cases) {
    PlanterConfig start;
    start.mutable_planter()->set_num_rows(12);
    start.mutable_planter()->set_exit1_rows(c.exit1);
    start.mutable_planter()->set_exit2_rows(c.exit2);
    // An empty list adds nothing, so the first case also covers a planter whose exit list has to
    // be created.
    for (uint32_t exit : c.before) start.mutable_planter()->add_row_exit_location(exit);
    // The lambda is generic because the same rule is run on two configuration types, the plain
    // message and the tree; each result comes back with the name of its form.
    for (const auto& [form, config] : written_in_each_form(start, [](auto& config) { assign_exit_rows(config); })) {
      SCOPED_TRACE(std::string(c.name) + ", " + form);
      EXPECT_EQ(exits_of(config), c.after);
      EXPECT_EQ(config.planter().exit1_rows(), c.exit1_after);
      EXPECT_EQ(config.planter().exit2_rows(), c.exit2_after);
    }
  }
}

TEST(PlanterExitRowsTest, AnUnsetPlanterGetsNoExitList) {
  // The empty braces are a default configuration, in which the planter was never set; the rule
  // must not create a list for it.
  for (const auto& [form, config] : written_in_each_form({}, [](auto& config) { assign_exit_rows(config); })) {
    SCOPED_TRACE(form);
    EXPECT_EQ(config.planter().row_exit_location_size(), 0);
  }
}

TEST(PlanterExitRowsTest, TheFrameTypeSetsBothExitPatterns) {
  struct Case {
    Planter::FrameType frame;
    uint32_t rows;
    PlanterConfig_ActiveRows exit1;
    PlanterConfig_ActiveRows exit2;
    std::vector<uint32_t> exit_list;  // empty: left as it was (three entries of 2)
  };
  // Expected list for the centre-trailing frame: exit 2 on the centre rows and exit 1 on all other
  // entries up to 53, even beyond the row count. Sixteen rows split 6, 4, 6 and fifteen split 5,
  // 4, 6; two rows still give three centre entries.
  const auto centre = [](int before, int centre_rows) {
    std::vector<uint32_t> list(54, 1);
    for (int k = before; k < before + centre_rows; ++k) list[static_cast<std::size_t>(k)] = 2;
    return list;
  };
  const std::vector<Case> cases = {
      {Planter::FRAME_TYPE_DUAL_FRONT, 16, R, L, {}},
      {Planter::FRAME_TYPE_DUAL_REAR, 16, E, O, {}},
      {Planter::FRAME_TYPE_SINGLE, 16, A, N, {}},
      {Planter::FRAME_TYPE_CENTER_TRAILING, 16, C, C, centre(6, 4)},
      {Planter::FRAME_TYPE_CENTER_TRAILING, 15, C, C, centre(5, 4)},
      {Planter::FRAME_TYPE_CENTER_TRAILING, 2, C, C, centre(0, 3)},
  };
  for (const Case& c : cases) {
    PlanterConfig start;
    start.mutable_planter()->set_frame_type(c.frame);
    start.mutable_planter()->set_num_rows(c.rows);
    // Both patterns start as custom, so the first three frames show a real change. For
    // centre-trailing the pattern reads the same before and after, and the exit list carries the
    // proof.
    start.mutable_planter()->set_exit1_rows(C);
    start.mutable_planter()->set_exit2_rows(C);
    for (int k = 0; k < 3; ++k) start.mutable_planter()->add_row_exit_location(2);
    for (const auto& [form, config] :
         written_in_each_form(start, [](auto& config) { apply_frame_type_exits(config); })) {
      SCOPED_TRACE(std::to_string(c.frame) + " " + std::to_string(c.rows) + " rows, " + form);
      EXPECT_EQ(config.planter().exit1_rows(), c.exit1);
      EXPECT_EQ(config.planter().exit2_rows(), c.exit2);
      EXPECT_EQ(exits_of(config), c.exit_list.empty() ? std::vector<uint32_t>(3, 2) : c.exit_list);
    }
  }
}

// Row spacing 30 gives a step of 30 / 12 = 2.5. Sixteen rows about 0 start at -7.5 * 2.5 = -18.75.
// Dual front doubles the step to 5 and centres eight rows on each exit: -10 - 3.5 * 5 = -27.5.
// Dual rear keeps 2.5: -10 - 3.5 * 2.5 = -18.75.
TEST(PlanterExitRowsTest, RowOffsetsFollowTheFrameGeometry) {
  struct Case {
    const char* name;
    Planter::FrameType frame;
    std::vector<uint32_t> exit_list;
    float exit1_y;
    float exit2_y;
    std::vector<float> offsets;
    // The single and centre-trailing frames also reset exit 1's lateral offset, from 3 to 0; the
    // dual frames keep theirs, as their rows are placed around it.
    float exit1_y_after;
  };
  const std::vector<Case> cases = {
      {"single frame about the centre line", Planter::FRAME_TYPE_SINGLE, {}, 3.0f, 1.0f,
       spread({{-18.75f, 2.5f, 16}}), 0.0f},
      {"centre-trailing as a single frame", Planter::FRAME_TYPE_CENTER_TRAILING, exits({{6, 1}, {4, 2}, {6, 1}}),
       3.0f, 1.0f, spread({{-18.75f, 2.5f, 16}}), 0.0f},
      {"dual front about each exit", Planter::FRAME_TYPE_DUAL_FRONT, exits({{8, 1}, {8, 2}}), -10.0f, 10.0f,
       spread({{-27.5f, 5.0f, 8}, {-7.5f, 5.0f, 8}}), -10.0f},
      {"dual rear at the row spacing", Planter::FRAME_TYPE_DUAL_REAR, exits({{8, 1}, {8, 2}}), -10.0f, 10.0f,
       spread({{-18.75f, 2.5f, 8}, {1.25f, 2.5f, 8}}), -10.0f},
      {"rows of no exit stay 0", Planter::FRAME_TYPE_DUAL_FRONT, exits({{8, 0}, {8, 2}}), -10.0f, 10.0f,
       spread({{0.0f, 0.0f, 8}, {-7.5f, 5.0f, 8}}), -10.0f},
  };
  for (const Case& c : cases) {
    PlanterConfig start;
    Planter& planter = *start.mutable_planter();
    planter.set_frame_type(c.frame);
    planter.set_num_rows(16);
    planter.set_row_spacing(30);
    planter.mutable_exit1_offset()->set_y(c.exit1_y);
    planter.mutable_exit2_offset()->set_y(c.exit2_y);
    for (uint32_t exit : c.exit_list) planter.add_row_exit_location(exit);
    // Twenty stale entries, more than the sixteen rows but fewer than 54, show that old values are
    // overwritten, entries 16 to 19 are zeroed and the list is lengthened.
    for (int i = 0; i < 20; ++i) planter.add_row_y_offset(9.0f);
    for (const auto& [form, config] : written_in_each_form(start, [](auto& config) { compute_row_offsets(config); })) {
      SCOPED_TRACE(std::string(c.name) + ", " + form);
      const std::vector<float> got = offsets_of(config);
      // Asserted, not expected, since the loop below indexes both vectors by the same i.
      ASSERT_EQ(got.size(), c.offsets.size());
      for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.offsets[i]) << i;
      EXPECT_EQ(config.planter().exit1_offset().y(), c.exit1_y_after);
    }
  }
}

TEST(PlanterExitRowsTest, AHandMadeTableAndAnUnsetPlanterAreLeftAlone) {
  PlanterConfig custom;
  custom.mutable_planter()->set_num_rows(16);
  // This flag alone protects the table: with sixteen rows set, the single 1.5 would otherwise be
  // replaced by a computed list of 54.
  custom.mutable_planter()->set_row_y_offset_custom_table(true);
  custom.mutable_planter()->add_row_y_offset(1.5f);
  for (const auto& [form, config] : written_in_each_form(custom, [](auto& config) { compute_row_offsets(config); })) {
    SCOPED_TRACE(form);
    EXPECT_EQ(offsets_of(config), std::vector<float>{1.5f});
  }
  for (const auto& [form, config] : written_in_each_form({}, [](auto& config) { compute_row_offsets(config); })) {
    SCOPED_TRACE(form);
    EXPECT_EQ(config.planter().row_y_offset_size(), 0);
  }
}

}  // namespace
}  // namespace veltrin::config
