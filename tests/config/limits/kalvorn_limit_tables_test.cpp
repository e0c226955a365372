// The Kalvorn enabled-rows option against the Kalvorn row-enable list over
// the planter's row count as the change set sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/limits/display_units_test_base.h"
#include "config/limits/dependent/kalvorn_limits.h"
#include "config/limits/logged_root.h"

namespace veltrin::config {
namespace {

using KalvornLimitTablesTest = EnglishUnitsTest;

const std::string kKalvornInvalidRowSet = "Invalid row set for selected row option.";

TEST_F(KalvornLimitTablesTest, EnabledRowsMatchTheKalvornListOverTheChangedRowCount) {
  struct EnabledRowsCase {
    const char* what;
    uint32_t stored_rows;
    int changed_rows;  // -1: unchanged
    std::vector<bool> kalvorn_rows;
    std::vector<bool> planter_rows;
    int option;
    std::string message;
  };
  const EnabledRowsCase cases[] = {
      {"changed row count, left half",
       8,
       4,
       {true, true, false, false},
       {},
       PlanterConfig_ActiveRows_ACTIVE_ROWS_LEFT,
       ""},
      {"changed row count, not all",
       8,
       4,
       {true, true, false, false},
       {},
       PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL,
       kKalvornInvalidRowSet},
      {"stored row count, not left",
       8,
       -1,
       {true, true, false, false},
       {},
       PlanterConfig_ActiveRows_ACTIVE_ROWS_LEFT,
       kKalvornInvalidRowSet},
      {"the Kalvorn list, not the planter's",
       4,
       -1,
       {true, true, true, true},
       {false, false, false, false},
       PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL,
       ""},
      {"a short list leaves rows off",
       4,
       -1,
       {true, true},
       {},
       PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL,
       kKalvornInvalidRowSet},
      {"no rows, any option", 0, -1, {false, true}, {}, PlanterConfig_ActiveRows_ACTIVE_ROWS_ODD, ""},
      {"custom, any list", 4, -1, {true, false, false, true}, {}, PlanterConfig_ActiveRows_ACTIVE_ROWS_CUSTOM, ""},
      {"outside the enum",
       4,
       -1,
       {true, true, true, true},
       {},
       7,
       "The Kalvorn enabled rows is not one of the allowable options."},
  };
  for (const EnabledRowsCase& c : cases) {
    SCOPED_TRACE(c.what);
    LoggedRoot setup;
    setup.stored.mutable_planter()->set_num_rows(c.stored_rows);
    if (c.changed_rows >= 0) setup.changes.mutable_planter()->set_num_rows(static_cast<uint32_t>(c.changed_rows));
    for (const bool row : c.kalvorn_rows) setup.stored.mutable_kalvorn()->add_row_enabled(row);
    for (const bool row : c.planter_rows) setup.stored.mutable_planter()->add_row_active(row);
    const ValidationResult result = PlanterConfig_CTKalvorn_enabled_rows_limits(setup.root())
                                        .validate(static_cast<PlanterConfig_ActiveRows>(c.option));
    EXPECT_EQ(result.ok, c.message.empty());
    EXPECT_EQ(result.message, c.message);
  }
}

TEST_F(KalvornLimitTablesTest, EnabledRowsReportTheListThenTheRowCount) {
  LoggedRoot setup;
  const auto limits = PlanterConfig_CTKalvorn_enabled_rows_limits(setup.root());
  const std::vector<const CTField*> reads = {
      CTPlanterConfig_kalvorn_fd::instance(), PlanterConfig_CTKalvorn_row_enabled_fd::instance(),
      CTPlanterConfig_planter_fd::instance(), PlanterConfig_CTPlanter_num_rows_fd::instance()};
  EXPECT_EQ(setup.log->fields, reads);
  EXPECT_EQ(limits.get_display_name(), "Kalvorn enabled rows");
  EXPECT_EQ(limits.options.size(), 7u);
}

}  // namespace
}  // namespace veltrin::config
