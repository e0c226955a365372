// The swath control style and clutch type against each other and the drive
// system, in the plain and the tree form.
#include "config/swath/swath_clutch_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "change/config_views.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

using Swath = PlanterConfig_SwathControl;
using Planter = PlanterConfig_Planter;

// Copies the repeated field into a vector, so one comparison covers both length and contents. A
// configuration without entries gives an empty vector.
std::vector<int32_t> sections_of(const PlanterConfig& config) {
  return {config.swath_control().row_swath_section().begin(), config.swath_control().row_swath_section().end()};
}

// Sections of rows 0 .. given - 1, then -1 up to 54 entries.
std::vector<int32_t> sections(std::vector<int32_t> given) {
  // The list came in by value, so padding it leaves the caller's vector as it was. For 16 rows,
  // entries 16 to 53 become -1.
  given.resize(54, -1);
  return given;
}

TEST(SwathClutchRuleTest, StyleAndClutchAgreeWithEachOtherAndTheDrive) {
  struct Case {
    const char* name;
    Planter::DriveSystem drive;
    Swath::ControlStyle style;
    Swath::ClutchType clutch;
    Swath::ControlStyle style_after;
    Swath::ClutchType clutch_after;
    uint32_t section_count_after;   // 99: left alone
    std::vector<int32_t> sections;  // empty: left alone (two entries of 5)
  };
  std::vector<int32_t> single;
  for (int32_t row = 0; row < 16; ++row) single.push_back(row);
  std::vector<int32_t> dual_ends = {0};
  // Rows 1 to 14 take section row - 1, so row 1 joins row 0 in section 0, and row 15 below joins
  // row 14 in section 13. Sixteen rows thus use sections 0 to 13, the count of 14 that the dual
  // ends case expects.
  for (int32_t row = 1; row < 15; ++row) dual_ends.push_back(row - 1);
  dual_ends.push_back(13);
  const auto ground = Planter::DRIVE_SYSTEM_GROUND;
  const auto krotor = Planter::DRIVE_SYSTEM_KROTOR;
  // If only one of style and clutch is enabled, both end disabled. On kRotor drives an enabled
  // pair moves to kRotor control: single and dual ends rebuild the count and table, while custom
  // keeps both. A ground drive turns kRotor control into row clutches with air clutches and leaves
  // the sections alone.
  const std::vector<Case> cases = {
      {"a style without a clutch",
       ground,
       Swath::CONTROL_ROW_CLUTCHES,
       Swath::CLUTCH_TYPE_DISABLED,
       Swath::CONTROL_DISABLED,
       Swath::CLUTCH_TYPE_DISABLED,
       99,
       {}},
      {"a clutch without a style",
       ground,
       Swath::CONTROL_DISABLED,
       Swath::CLUTCH_TYPE_AIR,
       Swath::CONTROL_DISABLED,
       Swath::CLUTCH_TYPE_DISABLED,
       99,
       {}},
      {"air clutches on kRotor drives", krotor, Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_AIR,
       Swath::CONTROL_KROTOR, Swath::CLUTCH_TYPE_KROTOR_SINGLE, 16, sections(single)},
      {"kRotor dual ends", krotor, Swath::CONTROL_KROTOR, Swath::CLUTCH_TYPE_KROTOR_DUAL_ENDS, Swath::CONTROL_KROTOR,
       Swath::CLUTCH_TYPE_KROTOR_DUAL_ENDS, 14, sections(dual_ends)},
      {"kRotor custom keeps its table",
       krotor,
       Swath::CONTROL_ROW_CLUTCHES,
       Swath::CLUTCH_TYPE_KROTOR_CUSTOM,
       Swath::CONTROL_KROTOR,
       Swath::CLUTCH_TYPE_KROTOR_CUSTOM,
       99,
       {}},
      {"kRotor control on a ground drive",
       ground,
       Swath::CONTROL_KROTOR,
       Swath::CLUTCH_TYPE_KROTOR_SINGLE,
       Swath::CONTROL_ROW_CLUTCHES,
       Swath::CLUTCH_TYPE_AIR,
       99,
       {}},
      {"kRotor drives with swath control off",
       krotor,
       Swath::CONTROL_DISABLED,
       Swath::CLUTCH_TYPE_DISABLED,
       Swath::CONTROL_DISABLED,
       Swath::CLUTCH_TYPE_DISABLED,
       99,
       {}},
  };
  for (const Case& c : cases) {
    PlanterConfig start;
    start.mutable_planter()->set_num_rows(16);
    start.mutable_planter()->set_drive_system(c.drive);
    start.mutable_swath_control()->set_control_style(c.style);
    start.mutable_swath_control()->set_clutch_type(c.clutch);
    // A count of 99 and two entries of 5 match no table the rule builds here, so a rebuilt table
    // can be told from one that was kept.
    start.mutable_swath_control()->set_section_count(99);
    start.mutable_swath_control()->add_row_swath_section(5);
    start.mutable_swath_control()->add_row_swath_section(5);
    // The lambda takes auto& so that the same call compiles for whichever configuration type the
    // helper passes in. Each result is checked against the same expectations, which holds the
    // forms to one behaviour.
    for (const auto& [form, config] :
         written_in_each_form(start, [](auto& config) { reconcile_swath_style_and_clutch(config); })) {
      SCOPED_TRACE(std::string(c.name) + ", " + form);
      EXPECT_EQ(config.swath_control().control_style(), c.style_after);
      EXPECT_EQ(config.swath_control().clutch_type(), c.clutch_after);
      EXPECT_EQ(config.swath_control().section_count(), c.section_count_after);
      // An empty expectation stands for the two starting entries, so a case cannot use it to ask
      // for an emptied list.
      const std::vector<int32_t> unchanged = {5, 5};
      EXPECT_EQ(sections_of(config), c.sections.empty() ? unchanged : c.sections);
    }
  }
}

}  // namespace
}  // namespace veltrin::config
