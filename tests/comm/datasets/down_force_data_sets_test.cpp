// The downforce sets: values table on change, on 2 s silence and on the
// Kalvorn refresh; status table after every processed sequence and on 4 s
// silence; both list the configured rows in the debug log.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/down_force_data_set.h"
#include "comm/datasets/down_force_status_data_set.h"
#include "comm/datasets/status_set_test_support.h"
#include "options/options.h"
#include "packets/dc_down_force_packets.h"
#include "support/scoped_option.h"

namespace {

using ThreadComm::DC_PACKET_TYPE_ADF_DATA;
using ThreadComm::DC_PACKET_TYPE_SRM_DOWN_FORCE_STATUS;
using ThreadComm::DcAdfDataPacket;
using ThreadComm::DcDownForceStatusPacket;
using DownForceTypes = std::vector<int32_t>;

class DownForceSetsTest : public status_set_test::StatusSetTest {
 protected:
  void SetUp() override {
    StatusSetTest::SetUp();
    configure(4, false);
  }

  void configure(uint32_t rows, bool kalvorn) {
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(rows);
    if (kalvorn) {
      config.mutable_down_force()->set_down_force_system(
          veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
    }
    values_.configure(config);
    statuses_.configure(config);
  }
  // Both messages of a row, of the window's sequence.
  void offer(int row, uint8_t force_byte, uint8_t status_byte) {
    const std::array<uint8_t, 5> monitor{window_sequence(values_.set()), force_byte, 0xAA, 0xBB, 0xCC};
    values_.set().on_kv_monitor2(clock_.monotonic_us(), row, monitor);
    const std::array<uint8_t, 2> status{window_sequence(statuses_.set()), status_byte};
    statuses_.set().on_kv_event_status(clock_.monotonic_us(), row, status);
  }
  // Both kinds meet every tenth sequence.
  void process() { process_window(registry_, 10); }
  Comm::SrmDownForceProcessor values_{registry_, clock_, poster_};
  Comm::SrmDownForceStatusProcessor statuses_{registry_, clock_, poster_};
};

TEST_F(DownForceSetsTest, ValuesAreReportedOnChangeStatusesAfterEverySequence) {
  struct Case {
    uint8_t force_byte;
    uint8_t status_byte;
    DownForceTypes reported;
    uint16_t value;
  };
  const Case cases[] = {
      {255, 0x21, {DC_PACKET_TYPE_ADF_DATA, DC_PACKET_TYPE_SRM_DOWN_FORCE_STATUS}, 15300},
      {255, 0x21, {DC_PACKET_TYPE_SRM_DOWN_FORCE_STATUS}, 15300},
      {5, 0xF0, {DC_PACKET_TYPE_ADF_DATA, DC_PACKET_TYPE_SRM_DOWN_FORCE_STATUS}, 300},
      {0, 0x0F, {DC_PACKET_TYPE_ADF_DATA, DC_PACKET_TYPE_SRM_DOWN_FORCE_STATUS}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "force byte " << int{c.force_byte});
    offer(2, c.force_byte, c.status_byte);
    process();
    const auto bodies = posted_.take_dc();
    ASSERT_EQ(types_of(bodies), c.reported);
    if (c.reported.size() == 2) {
      const auto values = packet_of<DcAdfDataPacket>(bodies[0]);
      EXPECT_EQ(values.header.time, clock_.monotonic_us());
      EXPECT_EQ(values.values[2], c.value);
    }
    const auto statuses = packet_of<DcDownForceStatusPacket>(bodies.back());
    EXPECT_EQ(statuses.statuses[2], c.status_byte);
    EXPECT_EQ(statuses.statuses[1], 0);
    clock_.advance_us(100'000);
  }
}

TEST_F(DownForceSetsTest, SilentRowsExpireAfterTwoAndFourSeconds) {
  offer(1, 10, 0x33);
  process();
  posted_.take_dc();
  struct Step {
    int64_t advance_us;
    DownForceTypes reported;
  };
  const Step steps[] = {
      {1'999'999, {}},
      {1, {DC_PACKET_TYPE_ADF_DATA}},
      {1'999'999, {}},
      {1, {DC_PACKET_TYPE_SRM_DOWN_FORCE_STATUS}},
      {5'000'000, {}},
  };
  for (const Step& step : steps) {
    clock_.advance_us(step.advance_us);
    values_.tick(clock_.monotonic_us());
    statuses_.tick(clock_.monotonic_us());
    const auto bodies = posted_.take_dc();
    ASSERT_EQ(types_of(bodies), step.reported) << "after " << step.advance_us;
    if (!step.reported.empty() && step.reported[0] == DC_PACKET_TYPE_ADF_DATA) {
      EXPECT_EQ(packet_of<DcAdfDataPacket>(bodies[0]).values[1], 0);
    } else if (!step.reported.empty()) {
      EXPECT_EQ(packet_of<DcDownForceStatusPacket>(bodies[0]).statuses[1], 0);
    }
  }
}

TEST_F(DownForceSetsTest, OnlyAKalvornSystemRefreshesTheValues) {
  struct Case {
    bool kalvorn;
    int64_t advance_us;
    bool reported;
  };
  const Case cases[] = {{false, 5'000'000, false}, {true, 0, true}, {true, 900'000, false}, {true, 1, true}};
  for (const Case& c : cases) {
    configure(4, c.kalvorn);
    clock_.advance_us(c.advance_us);
    values_.tick(clock_.monotonic_us());
    EXPECT_EQ(take_types(), c.reported ? DownForceTypes{DC_PACKET_TYPE_ADF_DATA} : DownForceTypes{})
        << "kalvorn " << c.kalvorn << " after " << c.advance_us;
  }
}

TEST_F(DownForceSetsTest, WithoutRowsOnlyTheStatusTablePostsItsZeroes) {
  configure(0, true);
  offer(1, 10, 0x33);
  process();
  const auto bodies = posted_.take_dc();
  ASSERT_EQ(types_of(bodies), DownForceTypes{DC_PACKET_TYPE_SRM_DOWN_FORCE_STATUS});
  EXPECT_EQ(packet_of<DcDownForceStatusPacket>(bodies[0]).statuses[1], 0);
  // No expiry runs; the refresh still posts.
  clock_.advance_us(5'000'000);
  values_.tick(clock_.monotonic_us());
  statuses_.tick(clock_.monotonic_us());
  ASSERT_EQ(take_types(), DownForceTypes{DC_PACKET_TYPE_ADF_DATA});
}

TEST_F(DownForceSetsTest, DebugLinesListTheConfiguredRows) {
  configure(2, false);
  ScopedOption srm(opt::d_detailed_log, 1);
  offer(1, 2, 0x21);
  offer(3, 2, 0x21);  // beyond the row count
  process();
  EXPECT_EQ(take_log_lines(),
            (std::vector<std::string>{"SRM ADF Data:  0  120\n", "SRM DownForce Status:  0,0  1,2\n"}));
}

TEST_F(DownForceSetsTest, DamagedMessagesAreDropped) {
  const std::vector<uint8_t> one{0};
  const std::vector<uint8_t> four{0, 1, 2, 3};
  const std::vector<uint8_t> five{0, 1, 2, 3, 4};
  values_.set().on_kv_monitor2(1, 1, four);
  values_.set().on_kv_monitor2(1, 54, five);
  statuses_.set().on_kv_event_status(1, 1, one);
  statuses_.set().on_kv_event_status(1, -1, five);
  EXPECT_EQ(values_.set().max_row, -1);
  EXPECT_EQ(statuses_.set().max_row, -1);
  EXPECT_EQ(values_.set().pending() | statuses_.set().pending(), 0u);
  process();
  EXPECT_TRUE(take_types().empty());
}

}  // namespace
