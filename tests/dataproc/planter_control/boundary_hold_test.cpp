// The boundary hold: four rows near an edge hold; the reported hold goes
// out only on a change, and as 0 while the option is off.
#include "dataproc/planter_control/boundary_hold.h"

#include <gtest/gtest.h>

#include "dataproc/planter_location/planter_location_record.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_status_packets.h"
#include "support/clean_options_test.h"
#include "support/scoped_option.h"

namespace {

// Feeds planter location records to the boundary hold and checks the computed hold, the packet and
// the log. Each record puts a chosen number of rows exactly at the 15 ft limit, which still counts
// as near, and the others just beyond it. Calls on one BoundaryHold build on each other, because a
// packet is due only when the reported value differs from the last one.
class BoundaryHoldTest : public CleanOptionsTest {
 protected:
  // The first rows_near rows at 15 ft or less, the others far.
  static PlanterLocationRecord boundary_record(int rows_near) {
    PlanterLocationRecord record;
    record.planter_rows = 8;
    // Fills every row of the record, including those past the eight planter rows, so a test can
    // change planter_rows afterwards.
    for (int row = 0; row < kPlanterLocationRows; ++row)
      record.rows[row].edge_distance_ft = row < rows_near ? 15.0f : 15.01f;
    return record;
  }
};

TEST_F(BoundaryHoldTest, FourRowsHoldThreeDoNot) {
  BoundaryHold hold;
  ThreadComm::DcBoundaryHoldPacket packet{};
  ASSERT_TRUE(hold.update(boundary_record(3), true, 5'000, packet)) << "the first evaluation always reports";
  EXPECT_EQ(packet.hold, 0);
  EXPECT_EQ(packet.header.type, ThreadComm::DC_PACKET_TYPE_DOWN_FORCE_BOUNDARY_HOLD);
  EXPECT_EQ(packet.header.time, 5'000);
  EXPECT_EQ(hold.rows_within(), 3);

  ASSERT_TRUE(hold.update(boundary_record(4), true, 6'000, packet));
  EXPECT_EQ(packet.hold, 1);
  EXPECT_EQ(hold.distance_ft(), 15.0f);
  EXPECT_FALSE(hold.update(boundary_record(5), true, 7'000, packet)) << "same hold, no packet";
  ASSERT_TRUE(hold.update(boundary_record(0), true, 8'000, packet));
  EXPECT_EQ(packet.hold, 0);

  const auto lines = take_log_line_texts();
  // Each of the four updates logs a line, even the one that sent no packet.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], " Boundary hold = 1, Distance to Hold After Event = 15.00 ft, Row Count within Boundary = 4");
}

TEST_F(BoundaryHoldTest, RowsBeyondThePlanterDoNotCount) {
  BoundaryHold hold;
  ThreadComm::DcBoundaryHoldPacket packet{};
  PlanterLocationRecord record = boundary_record(kPlanterLocationRows);
  // All rows are near, but only three belong to the planter, one short of a hold.
  record.planter_rows = 3;
  hold.update(record, true, 1, packet);
  EXPECT_EQ(hold.hold(), 0);
  record.planter_rows = 500;  // bounded by the record's rows
  hold.update(record, true, 2, packet);
  EXPECT_EQ(hold.rows_within(), kPlanterLocationRows);
}

TEST_F(BoundaryHoldTest, OptionOffReportsZeroOnceAndLogsNothing) {
  BoundaryHold hold;
  ThreadComm::DcBoundaryHoldPacket packet{};
  ASSERT_TRUE(hold.update(boundary_record(6), false, 1, packet));
  EXPECT_EQ(packet.hold, 0);
  // The computed hold is still 1; only the reported value is forced to 0. That is why the later
  // changes from 1 to 0 and back send nothing.
  EXPECT_EQ(hold.hold(), 1);
  EXPECT_FALSE(hold.update(boundary_record(0), false, 2, packet));
  EXPECT_FALSE(hold.update(boundary_record(6), false, 3, packet));
  EXPECT_TRUE(take_log_line_texts().empty());
}

}  // namespace
