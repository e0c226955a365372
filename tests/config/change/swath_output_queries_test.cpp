// The swath output queries under each layout, asked of every configuration
// form: the plain message, a thread's ConfigRef and the change-tracking tree
// must answer alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change/config_views.h"
#include "config/limits/logged_root.h"
#include "config/swath/swath_outputs.h"

namespace veltrin::config {
namespace {

using QuerySwath = PlanterConfig_SwathControl;

// Picks which query ask_swath runs, so one table of cases can hold all five.
enum class SwathQuery { kCount, kRowOutput, kOutputSection, kSectionOutputs, kCentre };

// A layout of num_rows rows; sections default to 100 + row, so an answer
// shows whose entry it read.
struct SwathLayoutSetup {
  QuerySwath::ControlStyle style;
  QuerySwath::ClutchType clutch;
  uint32_t rows;
  // Stays 0 in layouts whose outputs follow the rows; kHarness1 sets 1 and expects 16 outputs,
  // kSection0 keeps 0 and expects none.
  uint32_t section_count = 0;
  // One section number per row, in row order. Leaving it empty asks layout_config for the 100 +
  // row default, so a layout with no section entries can't be described here.
  std::vector<int32_t> sections = {};
  std::vector<int32_t> physical_outputs = {};
  std::vector<float> offsets = {};
};

// Copies the offsets and physical outputs exactly as given, without padding them to the row count.
PlanterConfig layout_config(const SwathLayoutSetup& setup) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(setup.rows);
  for (const float offset : setup.offsets) config.mutable_planter()->add_row_y_offset(offset);
  QuerySwath& swath = *config.mutable_swath_control();
  swath.set_control_style(setup.style);
  swath.set_clutch_type(setup.clutch);
  swath.set_section_count(setup.section_count);
  if (setup.sections.empty()) {
    // Stops at 54 entries even when more rows are set: kPerRow60 gets 60 rows but sections 100 to
    // 153 only.
    for (uint32_t row = 0; row < setup.rows && row < 54; ++row)
      swath.add_row_swath_section(100 + static_cast<int>(row));
  }
  for (const int32_t section : setup.sections) swath.add_row_swath_section(section);
  for (const int32_t output : setup.physical_outputs) swath.add_row_physical_output(output);
  return config;
}

// Has more rows than the 54 outputs the count may reach, so the cap shows: 60 rows answer 54.
const SwathLayoutSetup kPerRow60{QuerySwath::CONTROL_KROTOR, QuerySwath::CLUTCH_TYPE_DISABLED, 60};
const SwathLayoutSetup kElectric16{QuerySwath::CONTROL_ROW_CLUTCHES, QuerySwath::CLUTCH_TYPE_ELECTRIC, 16};
// Two rows share an output, and the odd row count leaves the last row alone on its own. Row r
// answers r / 2, so rows 5 and 6 give 2 and 3, and 7 rows need 4 outputs. Going back, output k
// reads row 2k: output 3 gives row 6's entry, 106, while output 27 would need row 54 and gives -1.
const SwathLayoutSetup kDual7{QuerySwath::CONTROL_ROW_CLUTCHES, QuerySwath::CLUTCH_TYPE_ELECTRIC_AG_DUAL, 7};
// Only the outermost pairs share an output: rows 0 and 1 use output 0, rows 10 and 11 use output
// 9, and a row r between them uses r - 1. Twelve rows therefore make 10 outputs. Going back,
// output 4 reads row 5 and answers 105, but output 0 reads row 0 and answers 100.
const SwathLayoutSetup kDualEnds12{QuerySwath::CONTROL_ROW_CLUTCHES, QuerySwath::CLUTCH_TYPE_ELECTRIC_AG_DUAL_ENDS, 12};
// Each row's section is its own number, so a section's count tells whether that single row is
// counted.
const SwathLayoutSetup kDualEnds12ByRow{QuerySwath::CONTROL_ROW_CLUTCHES,
                                        QuerySwath::CLUTCH_TYPE_ELECTRIC_AG_DUAL_ENDS,
                                        12,
                                        0,
                                        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
// With one row, rows - 2 would wrap round in unsigned arithmetic; the expected count is 0.
const SwathLayoutSetup kDualEnds1{QuerySwath::CONTROL_ROW_CLUTCHES, QuerySwath::CLUTCH_TYPE_ELECTRIC_AG_DUAL_ENDS, 1};
// Rows 0 and 1 share output 0, row 2 has output 1 and row 3 has none. The count is of distinct
// outputs without the -1, so 2, and section 5 counts 1 although two of its rows are wired.
const SwathLayoutSetup kCustom4{
    QuerySwath::CONTROL_ROW_CLUTCHES, QuerySwath::CLUTCH_TYPE_ELECTRIC_CUSTOM, 4, 0, {5, 5, 6, 6}, {0, 0, 1, -1}};
// Sections are not runs of eight outputs: outputs 3 and 8 answer section 0, while 5 and 15 answer
// section 1, so dividing by eight would fail for 5 and 8. Outputs 16 and 23 belong to section 2,
// and that answer holds even though the count with one section is 16.
const SwathLayoutSetup kHarness1{QuerySwath::CONTROL_DRIVELINE_DISCONNECTS,
                                 QuerySwath::CLUTCH_TYPE_THREE_OUTPUT_HARNESS, 16, 1};
// With no sections the count is 0, yet output 37 still answers section 37: that query is not
// bounded by the count.
const SwathLayoutSetup kSection0{QuerySwath::CONTROL_DISABLED, QuerySwath::CLUTCH_TYPE_DISABLED, 8, 0};
// The two sections alternate along the planter, so a centre has to be gathered from rows that are
// not neighbours: rows 0, 2 and 4 for section 2, rows 1 and 3 for section 7. Mean and midpoint
// agree in both cases, so the test does not tell them apart.
const SwathLayoutSetup kCentres{
    QuerySwath::CONTROL_ROW_CLUTCHES,    QuerySwath::CLUTCH_TYPE_ELECTRIC, 5, 0, {2, 7, 2, 7, 2}, {},
    {-15.0f, 3.0f, -45.0f, 9.0f, -75.0f}};

struct SwathQueryCase {
  const char* what;
  const SwathLayoutSetup& setup;
  SwathQuery query;
  // A row, an output or a section number, depending on the query; kCount ignores it.
  int argument;
  float expected;
};

// A template over the configuration type, so the same switch is compiled for each form. Integer
// answers are widened to float to share one return type; the values in the table are small enough
// to convert exactly.
float ask_swath(const auto& config, SwathQuery query, int argument) {
  switch (query) {
    case SwathQuery::kCount:
      return static_cast<float>(swath_output_count(config));
    case SwathQuery::kRowOutput:
      return static_cast<float>(row_swath_output(config, argument));
    case SwathQuery::kOutputSection:
      return static_cast<float>(swath_output_section(config, argument));
    case SwathQuery::kSectionOutputs:
      return static_cast<float>(swath_section_output_count(config, argument));
    case SwathQuery::kCentre:
      return swath_section_centre_offset(config, argument);
  }
  // Reached only by a value outside the enum. It differs from -1, which the table uses for "none",
  // so it can't pass for a real answer.
  return -1000.0f;
}

TEST(SwathOutputQueries, EveryLayoutAnswersAlikeInEveryForm) {
  using Q = SwathQuery;
  const SwathQueryCase cases[] = {
      {"per row: capped at 54", kPerRow60, Q::kCount, 0, 54},
      {"per row: a row is its output", kPerRow60, Q::kRowOutput, 20, 20},
      {"per row: row -1", kElectric16, Q::kRowOutput, -1, -1},
      {"per row: row n", kElectric16, Q::kRowOutput, 16, -1},
      {"per row: output's section", kElectric16, Q::kOutputSection, 15, 115},
      {"per row: output n", kElectric16, Q::kOutputSection, 16, -1},
      {"per row: section's outputs", kElectric16, Q::kSectionOutputs, 103, 1},
      {"dual: 7 rows", kDual7, Q::kCount, 0, 4},
      {"dual: row 6", kDual7, Q::kRowOutput, 6, 3},
      {"dual: row 5", kDual7, Q::kRowOutput, 5, 2},
      {"dual: row -1", kDual7, Q::kRowOutput, -1, -1},
      {"dual: row n", kDual7, Q::kRowOutput, 7, -1},
      {"dual: output 3 is row 6's", kDual7, Q::kOutputSection, 3, 106},
      {"dual: output 27 past row 53", kDual7, Q::kOutputSection, 27, -1},
      {"dual: even rows count", kDual7, Q::kSectionOutputs, 104, 1},
      {"dual: odd rows do not", kDual7, Q::kSectionOutputs, 105, 0},
      {"dual ends: 12 rows", kDualEnds12, Q::kCount, 0, 10},
      {"dual ends: row 0", kDualEnds12, Q::kRowOutput, 0, 0},
      {"dual ends: row 1", kDualEnds12, Q::kRowOutput, 1, 0},
      {"dual ends: row 2", kDualEnds12, Q::kRowOutput, 2, 1},
      {"dual ends: row 9", kDualEnds12, Q::kRowOutput, 9, 8},
      {"dual ends: row 10", kDualEnds12, Q::kRowOutput, 10, 9},
      {"dual ends: row 11", kDualEnds12, Q::kRowOutput, 11, 9},
      {"dual ends: row n", kDualEnds12, Q::kRowOutput, 12, -1},
      {"dual ends: row -1", kDualEnds12, Q::kRowOutput, -1, -1},
      {"dual ends: output 9 is row 10's", kDualEnds12, Q::kOutputSection, 9, 110},
      {"dual ends: output 4 is row 5's", kDualEnds12, Q::kOutputSection, 4, 105},
      {"dual ends: output 0 is row 0's", kDualEnds12, Q::kOutputSection, 0, 100},
      {"dual ends: output -3 is row 0's", kDualEnds12, Q::kOutputSection, -3, 100},
      {"dual ends: section 1 counts none", kDualEnds12ByRow, Q::kSectionOutputs, 1, 0},
      {"dual ends: section n - 2 counts none", kDualEnds12ByRow, Q::kSectionOutputs, 10, 0},
      {"dual ends: other sections count their rows", kDualEnds12ByRow, Q::kSectionOutputs, 5, 1},
      {"dual ends: one row", kDualEnds1, Q::kCount, 0, 0},
      {"custom: distinct outputs", kCustom4, Q::kCount, 0, 2},
      {"custom: row 2", kCustom4, Q::kRowOutput, 2, 1},
      {"custom: row 3 has none", kCustom4, Q::kRowOutput, 3, -1},
      {"custom: row n", kCustom4, Q::kRowOutput, 4, -1},
      {"custom: output 1's first row", kCustom4, Q::kOutputSection, 1, 6},
      {"custom: unknown output", kCustom4, Q::kOutputSection, 7, -1},
      {"custom: rows 0 and 1 share one output", kCustom4, Q::kSectionOutputs, 5, 1},
      {"harness: one section", kHarness1, Q::kCount, 0, 16},
      {"harness: output 3", kHarness1, Q::kOutputSection, 3, 0},
      {"harness: output 5", kHarness1, Q::kOutputSection, 5, 1},
      {"harness: output 8", kHarness1, Q::kOutputSection, 8, 0},
      {"harness: output 15", kHarness1, Q::kOutputSection, 15, 1},
      {"harness: output 16", kHarness1, Q::kOutputSection, 16, 2},
      {"harness: output 23", kHarness1, Q::kOutputSection, 23, 2},
      {"harness: output 24", kHarness1, Q::kOutputSection, 24, -1},
      {"harness: output -1", kHarness1, Q::kOutputSection, -1, -1},
      {"harness: rows have no output", kHarness1, Q::kRowOutput, 0, -1},
      {"harness: eight per section", kHarness1, Q::kSectionOutputs, 2, 8},
      {"section: no sections", kSection0, Q::kCount, 0, 0},
      {"section: output k is section k", kSection0, Q::kOutputSection, 37, 37},
      {"section: a row's entry", kSection0, Q::kRowOutput, 3, 103},
      {"section: row -1", kSection0, Q::kRowOutput, -1, -1},
      {"section: one output each", kSection0, Q::kSectionOutputs, 4, 1},
      {"centre of -15, -45, -75", kCentres, Q::kCentre, 2, -45.0f},
      {"centre of 3 and 9", kCentres, Q::kCentre, 7, 6.0f},
      {"centre of an empty section", kCentres, Q::kCentre, 4, 0.0f},
  };
  for (const SwathQueryCase& c : cases) {
    const ConfigViews views(layout_config(c.setup));
    // The lambda runs once per form, and each answer comes back with the form's name for the
    // failure text.
    for (const auto& [form, answer] :
         views.each<float>([&c](const auto& config) { return ask_swath(config, c.query, c.argument); })) {
      // Non-fatal on purpose of coverage: one wrong answer still lets the remaining forms and
      // cases run.
      EXPECT_EQ(answer, c.expected) << c.what << " (" << form << ")";
    }
  }
}

// The tree form reports each field it reads, so a check built on a query
// learns what it depends on.
TEST(SwathOutputQueries, TheTreeFormReportsWhatItReads) {
  LoggedRoot tree;
  // Has to be stored before the query, which reads through the root.
  tree.stored = layout_config(kCustom4);
  // Row 2 of kCustom4 is wired to physical output 1.
  EXPECT_EQ(row_swath_output(tree.root(), 2), 1);
  const std::vector<const CTField*>& read = tree.log->fields;
  for (const CTField* field : std::vector<const CTField*>{
           PlanterConfig_CTSwathControl_control_style_fd::instance(),
           PlanterConfig_CTSwathControl_clutch_type_fd::instance(), PlanterConfig_CTPlanter_num_rows_fd::instance(),
           PlanterConfig_CTSwathControl_row_physical_output_fd::instance()}) {
    // Checks presence only; the order of the reads and further fields in the log don't matter.
    EXPECT_NE(std::find(read.begin(), read.end(), field), read.end())
        << field->message_name << " " << field->field_number;
  }
}

}  // namespace
}  // namespace veltrin::config
