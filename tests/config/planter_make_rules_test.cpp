// The planter type and row count brought inside the limits of the make, in
// the plain and the tree form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "change/config_views.h"
#include "config/upgrade/upgrade_rules.h"
#include "ct_generated/ct_wrappers.h"
#include "set_rows.h"

namespace veltrin::config {
namespace {

using Planter = PlanterConfig_Planter;

// The row count steers the choice of type when the current type does not suit the make: 26 rows
// settle on GP with 24, while 36 rows pass on to GP3, which offers exactly 36. A type that suits
// the make is kept, and only the count moves, as from 14 to 15.
TEST(PlanterMakeRulesTest, TheTypeAndRowCountMoveToTheClosestAllowedOnes) {
  struct Case {
    const char* name;
    Planter::PlanterMake make;
    Planter::PlanterType type;
    uint32_t rows;
    Planter::PlanterType type_after;
    uint32_t rows_after;
    bool changed;
  };
  const Case cases[] = {
      {"a drawbar type on a Great Plains planter: the first type offering 24", Planter::PLANTER_MAKE_GREAT_PLAINS,
       Planter::PLANTER_TYPE_DB, 26, Planter::PLANTER_TYPE_GP, 24, true},
      {"the search stops at an exact row count", Planter::PLANTER_MAKE_GREAT_PLAINS, Planter::PLANTER_TYPE_DB, 36,
       Planter::PLANTER_TYPE_GP3, 36, true},
      {"a valid type keeps it and takes the nearest count", Planter::PLANTER_MAKE_KINZE, Planter::PLANTER_TYPE_STD, 14,
       Planter::PLANTER_TYPE_STD, 15, true},
      {"of two counts at one distance the first", Planter::PLANTER_MAKE_WHITE, Planter::PLANTER_TYPE_STD, 14,
       Planter::PLANTER_TYPE_STD, 13, true},
      {"an allowed type and count stay", Planter::PLANTER_MAKE_DEERE, Planter::PLANTER_TYPE_DB, 24,
       Planter::PLANTER_TYPE_DB, 24, false},
  };
  for (const Case& c : cases) {
    PlanterConfig start;
    start.mutable_planter()->set_make(c.make);
    start.mutable_planter()->set_type(c.type);
    start.mutable_planter()->set_num_rows(c.rows);
    // Starts as the opposite of the expected answer, so the check cannot pass unless the rule
    // really reported its result.
    bool changed = !c.changed;
    for (const auto& [form, config] :
         written_in_each_form(start, [&changed](auto& config) { changed = fit_planter_type_and_rows(config); })) {
      SCOPED_TRACE(std::string(c.name) + ", " + form);
      EXPECT_EQ(changed, c.changed);
      EXPECT_EQ(config.planter().type(), c.type_after);
      EXPECT_EQ(config.planter().num_rows(), c.rows_after);
      // Only a changed row count runs the cascade, which writes the row flags.
      const std::vector<int> flags =
          c.rows_after == c.rows ? std::vector<int>{} : row_range(0, static_cast<int>(c.rows_after) - 1);
      // The flags follow the row count, not the returned value. Going from 14 to 15 rows sets
      // flags 0 to 14, but the 36-row case changes only the type: it returns true and leaves the
      // flags empty.
      EXPECT_EQ(set_rows(config.planter().row_active()), flags);
    }
  }
}

}  // namespace
}  // namespace veltrin::config
