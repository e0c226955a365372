// The wPrism set: the table is reported when a row's compared fields or
// its presence change, when rows fall silent for 2.5 s and on a refresh
// while the feature is present; events list the rows up to the row count.
#include "comm/datasets/wprism_data_set.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/data_set_events.h"
#include "comm/datasets/status_set_test_support.h"
#include "options/options.h"
#include "packets/dc_row_status_packets.h"
#include "support/published_events.h"
#include "support/scoped_option.h"

namespace {

using Comm::SrmWPrismStatusProcessor;
using ThreadComm::DcWPrismDataPacket;
using WPrismBytes = std::array<uint8_t, 6>;

// Orange tank, level empty, rundown, commanded blue; voltage, flags, pools.
constexpr WPrismBytes kWPrismBase{0x40, 0x25, 120, 0x03, 7, 9};

// A test offers row messages, runs one window with process() and then takes the packets posted for
// it. The processor keeps its table between windows, so each expectation depends on the windows
// before it in the same test.
class WPrismSetTest : public status_set_test::StatusSetTest {
 protected:
  void SetUp() override {
    StatusSetTest::SetUp();
    // Three rows set the length of the published event; the reported table is not cut to this
    // count.
    configure(3);
  }

  void configure(uint32_t rows) {
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(rows);
    processor_.configure(config);
  }
  // Offers a message of the window's sequence (added to byte 0).
  void offer(int row, WPrismBytes bytes, int64_t time = 0) {
    // The sequence is ORed in, so the bytes a test passes must leave those bits of byte 0 clear.
    // The tank is in the top two bits: 0x40 is 1, 0x80 is 2 and 0xC0 is 3.
    bytes[0] = static_cast<uint8_t>(bytes[0] | window_sequence(processor_.set()));
    // A time of 0 means now, so this helper cannot offer a message stamped 0.
    processor_.set().on_wprism_data(time != 0 ? time : clock_.monotonic_us(), row, bytes);
  }
  // A module sends one message every tenth sequence.
  void process() { process_window(registry_, 10); }
  // Counting also removes the packets, so a call sees only those posted since the last take.
  std::size_t reports() { return take_posted<DcWPrismDataPacket>().size(); }

  SrmWPrismStatusProcessor processor_{registry_, clock_, poster_};
};

TEST_F(WPrismSetTest, OnlyTheComparedFieldsMakeAChange) {
  offer(1, kWPrismBase);
  process();
  const auto first = take_posted<DcWPrismDataPacket>();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].header.type, ThreadComm::DC_PACKET_TYPE_SRM_WPRISM_DATA);
  // The sequence bits go, the presence bit is set.
  const WPrismBytes expected{0x40, 0x65, 120, 0x03, 7, 9};
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), first[0].rows[1]));

  struct Case {
    const char* name;
    WPrismBytes bytes;
    bool reported;
  };
  // The cases build on each other: each is compared with the table the one before left, so it
  // keeps the earlier changes and alters one field. In byte 1, bit 0 is the level, bits 1 to 3 are
  // the control state and bits 4 and 5 the commanded tank. Thus 0x24 to 0x28 moves the state from
  // 2 to 4, and 0x28 to 0x18 moves the commanded tank from 2 to 1.
  const Case cases[] = {
      {"same", kWPrismBase, false},
      {"byte 1 bits 6-7", {0x40, 0xE5, 120, 0x03, 7, 9}, false},
      {"tank", {0x80, 0x25, 120, 0x03, 7, 9}, true},
      {"level sensor", {0x80, 0x24, 120, 0x03, 7, 9}, true},
      {"control state", {0x80, 0x28, 120, 0x03, 7, 9}, true},
      {"commanded tank", {0x80, 0x18, 120, 0x03, 7, 9}, true},
      {"voltage", {0x80, 0x18, 121, 0x03, 7, 9}, true},
      {"event flags", {0x80, 0x18, 121, 0x00, 7, 9}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    offer(1, c.bytes);
    process();
    EXPECT_EQ(reports(), c.reported ? 1u : 0u);
  }
}

TEST_F(WPrismSetTest, ASeedPoolChangeWaitsForAnotherChange) {
  const auto heard = [](const DcWPrismDataPacket& packet) { return packet.rows[0][4]; };
  offer(0, kWPrismBase);
  process();
  posted_.take_dc();

  // Only byte 4 differs, 7 to 55, and it is not a compared field.
  offer(0, {0x40, 0x25, 120, 0x03, 55, 9});
  process();
  EXPECT_EQ(reports(), 0u);
  // Long enough for the refresh, yet short of the 2.5 s of silence that would clear the row.
  clock_.advance_us(1'100'001);
  processor_.tick(clock_.monotonic_us(), true);
  auto refresh = take_posted<DcWPrismDataPacket>();
  ASSERT_EQ(refresh.size(), 1u);
  // The refresh repeats the table as last reported, not the newest message.
  EXPECT_EQ(heard(refresh[0]), 7);

  // The voltage is compared, so 120 to 99 makes a report, and the 55 that was held back goes with
  // it.
  offer(0, {0x40, 0x25, 99, 0x03, 55, 9});
  process();
  auto change = take_posted<DcWPrismDataPacket>();
  ASSERT_EQ(change.size(), 1u);
  EXPECT_EQ(heard(change[0]), 55);
  EXPECT_EQ(change[0].rows[0][2], 99);
}

TEST_F(WPrismSetTest, ARowThatComesOrGoesIsAChange) {
  offer(0, kWPrismBase);
  offer(1, kWPrismBase);
  process();
  EXPECT_EQ(reports(), 1u);

  // Row 1 sends nothing in this window. That alone is a change, although row 0 is the same as
  // before.
  offer(0, kWPrismBase);
  process();
  const auto gone = take_posted<DcWPrismDataPacket>();
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0].rows[1][1], 0x25);  // values kept, presence bit clear

  // Row 1 is already marked absent, so another window without it changes nothing.
  offer(0, kWPrismBase);
  process();
  EXPECT_EQ(reports(), 0u);

  offer(1, kWPrismBase);
  process();
  EXPECT_EQ(reports(), 1u);  // row 1 back, row 0 gone
}

TEST_F(WPrismSetTest, SilentRowsAreClearedOnceThenRefreshedOnlyWhileTheFeatureIsPresent) {
  offer(0, kWPrismBase);
  offer(2, kWPrismBase);
  process();
  posted_.take_dc();

  struct Step {
    int64_t advance_us;
    bool feature;
    bool reported;
  };
  // The advances add up. At exactly 2,500,000 us both rows are silent and one report clears them.
  // That report also restarts the refresh time: 1,000,000 us later nothing is due, 1,100,001 us
  // later the refresh goes. The last step shows that cleared rows do not count as silent again.
  const Step steps[] = {
      {2'499'999, false, false}, {1, false, true},       {1'000'000, true, false},
      {100'001, true, true},     {1'100'001, true, true}, {3'000'000, false, false},
  };
  for (const Step& step : steps) {
    clock_.advance_us(step.advance_us);
    processor_.tick(clock_.monotonic_us(), step.feature);
    const auto packets = take_posted<DcWPrismDataPacket>();
    ASSERT_EQ(packets.size(), step.reported ? 1u : 0u) << "after " << step.advance_us;
    for (const auto& packet : packets) {
      for (const auto& row : packet.rows) {
        for (uint8_t byte : row) EXPECT_EQ(byte, 0);
      }
    }
  }
}

TEST_F(WPrismSetTest, WithoutMessagesOnlyTheRefreshReports) {
  ScopedOption events(opt::force_protobuf_field_map, 1);
  PublishedEvents<veltrin::event::wPrismDataEvent> published("status-set-events");
  process();
  EXPECT_EQ(reports(), 0u);
  EXPECT_TRUE(published.take().empty());
  // Nothing has been reported yet, so the refresh is due at once, without moving the clock.
  processor_.tick(clock_.monotonic_us(), true);
  EXPECT_EQ(reports(), 1u);
}

TEST_F(WPrismSetTest, RowsBeyondTheRowCountAreReportedButNotPublished) {
  ScopedOption events(opt::force_protobuf_field_map, 1);
  PublishedEvents<veltrin::event::wPrismDataEvent> published("status-set-events");
  const int64_t stamp = clock_.monotonic_us();
  offer(1, {0x80, 0x00, 0, 0, 0, 0}, stamp);
  // Row 5 is past the three configured rows but inside the table of 54.
  offer(5, kWPrismBase, stamp + 10);
  process();
  const auto packets = take_posted<DcWPrismDataPacket>();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].rows[5][0], 0x40);
  const auto messages = published.take();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].monotonic_time_usec(), static_cast<uint64_t>(stamp));
  ASSERT_EQ(messages[0].row_size(), 3);
  // Unheard rows 0 and 2 keep empty elements, so an element's index is still its row number. In
  // row 1, 0x80 gives tank 2, which is blue, and a level bit of 0 leaves that field unset.
  EXPECT_FALSE(messages[0].row(0).has_tank_active());
  EXPECT_EQ(messages[0].row(1).tank_active(), veltrin::protobuf::wPrismData_TankActive_WPRISM_TANK_ACTIVE_BLUE);
  EXPECT_FALSE(messages[0].row(1).has_level_sensor());
  EXPECT_EQ(messages[0].row(2).ByteSizeLong(), 0u);
}

TEST_F(WPrismSetTest, TheDebugLineListsTheRowsUpToTheHighestHeard) {
  ScopedOption srm(opt::d_srm, 1);
  offer(1, kWPrismBase);
  process();
  // Row 0 was not heard but is printed as zeros. For row 1, 0x40 gives tank 1, and 0x25 gives
  // level 1, state 2 and commanded tank 2; then come the presence bit and the other four bytes.
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"SRM wPrism Data:  0,0,0,0,0,0,0,0,0  1,1,2,2,1,120,3,7,9\n"});

  // All 54 rows fit one line.
  for (int row = 0; row < 54; ++row) offer(row, {0xC0, 0x7F, 255, 255, 255, 255});
  process();
  std::string expected = "SRM wPrism Data:";
  for (int row = 0; row < 54; ++row) expected += "  3,1,7,3,1,255,255,255,255";
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{expected + "\n"});
}

TEST_F(WPrismSetTest, ResetClearsTheTableAndItsSilence) {
  offer(0, kWPrismBase);
  process();
  posted_.take_dc();
  processor_.reset();
  EXPECT_EQ(processor_.set().max_row, -1);
  // Only the refresh reports, with the rows cleared.
  clock_.advance_us(3'000'000);
  // 3 s is past the silence limit, but after the reset no row is left to fall silent.
  processor_.tick(clock_.monotonic_us(), false);
  EXPECT_EQ(reports(), 0u);
  processor_.tick(clock_.monotonic_us(), true);
  const auto packets = take_posted<DcWPrismDataPacket>();
  ASSERT_EQ(packets.size(), 1u);
  for (uint8_t byte : packets[0].rows[0]) EXPECT_EQ(byte, 0);
}

TEST_F(WPrismSetTest, DamagedMessagesAreDropped) {
  const std::vector<uint8_t> five(5, 0x40);
  const std::vector<uint8_t> six(6, 0x40);
  // One byte short, one row past the last row 53, and a negative row: each must be refused before
  // it changes max_row or joins the pending messages.
  processor_.set().on_wprism_data(1, 0, five);
  processor_.set().on_wprism_data(1, 54, six);
  processor_.set().on_wprism_data(1, -3, six);
  EXPECT_EQ(processor_.set().max_row, -1);
  EXPECT_EQ(processor_.set().pending(), 0u);
  process();
  EXPECT_EQ(reports(), 0u);
}

}  // namespace
