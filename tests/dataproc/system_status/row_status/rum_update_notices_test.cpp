// The firmware update notices: the record's progress figures, the first
// report's status and field-map stop, one popup per update with its text,
// and the system status window before it.
#include "dataproc/system_status/row_status/rum_update_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataproc/system_status/row_status/row_status_fixture.h"

namespace {

constexpr const char* kRumNoticeTail =
    "  Data will be unavailable until the update is complete.  Refer to the Diagnostic Tab for more details.";

class RumUpdateNoticesTest : public RowStatusTestBase {
 protected:
  RumUpdateNotices notices_{outputs_};
  int32_t field_map_stop_ = 0;
};

TEST_F(RumUpdateNoticesTest, FailedRowsAreListedOnceWithThePluralText) {
  record_.rows[2].rum_state = 6;
  record_.rows[6].rum_state = 6;
  record_.rows[7].rum_state = 5;
  notices_.notify_rum_update_failure(40, &field_map_stop_, false);
  notices_.notify_rum_update_failure(60, &field_map_stop_, false);
  const std::string text =
      std::string(
          "The Row Unit Modules on rows 3, 7 failed to update.  The firmware on these RUM is being updated "
          "again.") +
      kRumNoticeTail;
  EXPECT_EQ(outputs_.calls, (std::vector<std::string>{"system status window", "popup 0 active 1 '" + text + "'"}));
  EXPECT_EQ(record_.rum_update_percent, 60);
  EXPECT_EQ(record_.rum_updating, 1);
  EXPECT_EQ(record_.system_status, 1);
  EXPECT_EQ(field_map_stop_, 1);
  EXPECT_EQ(system_info_shared_copy().rum_update_percent, 60);
}

TEST_F(RumUpdateNoticesTest, NoticeTextByFailedRows) {
  struct NoticeCase {
    std::vector<int> failed_rows;
    std::string text;
  };
  const NoticeCase cases[] = {
      {{}, std::string("The Row Unit Module firmware is currently being updated.") + kRumNoticeTail},
      {{11},
       std::string(
           "The Row Unit Module on row 12 failed to update.  The firmware on this RUM is being updated again.") +
           kRumNoticeTail},
      {{0, 53},
       std::string("The Row Unit Modules on rows 1, 54 failed to update.  The firmware on these RUM is being updated "
                   "again.") +
           kRumNoticeTail},
  };
  for (const NoticeCase& c : cases) {
    reset_system_info();
    outputs_.popups.clear();
    RumUpdateNotices notices(outputs_);
    for (int row : c.failed_rows) record_.rows[row].rum_state = 6;
    notices.notify_rum_update_failure(10, nullptr, false);
    ASSERT_EQ(outputs_.popups.size(), 1u);
    EXPECT_EQ(outputs_.popups[0].message, c.text);
  }
}

TEST_F(RumUpdateNoticesTest, TheNoticeComesBackForTheNextUpdate) {
  notices_.notify_rum_update_failure(40, &field_map_stop_, false);
  notices_.notify_rum_update_failure(100, &field_map_stop_, false);
  EXPECT_EQ(record_.rum_updating, 0);
  field_map_stop_ = 0;
  notices_.notify_rum_update_failure(5, &field_map_stop_, false);
  EXPECT_EQ(outputs_.popups.size(), 2u);
  EXPECT_EQ(field_map_stop_, 1);
  EXPECT_EQ(record_.rum_updating, 1);
}

TEST_F(RumUpdateNoticesTest, GlimoraHasItsOwnFlagsAndText) {
  notices_.notify_rum_update_failure(30, &field_map_stop_, true);
  notices_.notify_rum_update_failure(30, &field_map_stop_, false);  // the RUM notice is separate
  ASSERT_EQ(outputs_.popups.size(), 2u);
  EXPECT_EQ(outputs_.popups[0].message,
            "The Glimora firmware is currently being updated.  Data will be unavailable until the update is complete.  "
            "Refer to the Diagnostic Tab for more details.");
  EXPECT_EQ(record_.glimora_updating, 1);
  EXPECT_EQ(record_.glimora_update_percent, 30);
  notices_.notify_rum_update_failure(100, &field_map_stop_, true);
  EXPECT_EQ(record_.glimora_updating, 0);
  EXPECT_EQ(record_.rum_updating, 1);
}

TEST_F(RumUpdateNoticesTest, PercentIsClampedTo0To100) {
  struct ClampCase {
    int32_t percent;
    int32_t stored;
    uint8_t updating;
    std::size_t popups;
  };
  const ClampCase cases[] = {{150, 100, 0, 0}, {-5, 0, 1, 1}, {100, 100, 0, 0}, {99, 99, 1, 1}};
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(c.percent);
    reset_system_info();
    outputs_.popups.clear();
    RumUpdateNotices notices(outputs_);
    int32_t stop = 0;
    notices.notify_rum_update_failure(c.percent, &stop, true);
    EXPECT_EQ(record_.glimora_update_percent, c.stored);
    EXPECT_EQ(record_.glimora_updating, c.updating);
    EXPECT_EQ(stop, c.updating);
    EXPECT_EQ(outputs_.popups.size(), c.popups);
  }
}

TEST_F(RumUpdateNoticesTest, OnlyTheFirstReportOfAnUpdateStopsTheFieldMap) {
  notices_.notify_rum_update_failure(10, &field_map_stop_, false);
  field_map_stop_ = 0;
  record_.system_status = 2;
  notices_.notify_rum_update_failure(20, &field_map_stop_, false);
  EXPECT_EQ(field_map_stop_, 0);
  EXPECT_EQ(record_.system_status, 2);
}

}  // namespace
