// The insecticide set: reports on a change of status or rate only, zeroes
// and reports a row silent for 2 s, reports periodically while heard,
// publishes the rows up to the row count, and drops damaged messages.
#include "comm/datasets/insecticide_data_set.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/data_set_events.h"
#include "comm/datasets/status_set_test_support.h"
#include "options/options.h"
#include "packets/dc_row_status_packets.h"
#include "support/published_events.h"
#include "support/scoped_option.h"

namespace {

using Comm::SrmInsecticideProcessor;
using ThreadComm::DcInsecticideStatusPacket;

// Fixture with one processor set up for four rows. Tests feed it through offer(), let
// process_window() or tick() run the set, and then drain the posted packets. Draining matters,
// because packets left over from one step would be counted in the next.
class InsecticideSetTest : public status_set_test::StatusSetTest {
 protected:
  void SetUp() override {
    StatusSetTest::SetUp();
    configure(processor_, 4);
  }

  // Takes the processor as an argument because some tests build their own or configure a second
  // time. A row count of 0 is a valid input and is used to switch off the row handling.
  static void configure(SrmInsecticideProcessor& processor, uint32_t rows) {
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(rows);
    processor.configure(config);
  }
  // Offers a status message of the window's sequence; byte 0's upper bits
  // come from high_bits. The module sends one every fifth sequence.
  void offer(SrmInsecticideProcessor& processor, int row, uint8_t byte1, uint16_t rate, uint8_t high_bits = 0) {
    // Byte 0 holds the sequence, byte 1 the status and bytes 2 and 3 the rate, low byte first:
    // 1250 is 0x04E2 and goes out as E2, 04.
    const std::array<uint8_t, 4> message{static_cast<uint8_t>(window_sequence(processor.set()) | high_bits), byte1,
                                         static_cast<uint8_t>(rate & 0xFF), static_cast<uint8_t>(rate >> 8)};
    processor.set().on_status(clock_.monotonic_us(), row, message);
  }

  SrmInsecticideProcessor processor_{registry_, clock_, poster_};
};

TEST_F(InsecticideSetTest, OnlyAChangedStatusOrRateIsReported) {
  struct Case {
    const char* name;
    uint8_t high_bits;
    uint8_t byte1;
    uint16_t rate;
    bool reported;
  };
  // The baseline is status 3 and rate 1250. 0xA3 has the same low nibble as 0x03, so it is no
  // change, while 0x04 is. A single step in the rate, 1250 to 1251, is enough to report.
  const Case cases[] = {
      {"same", 0, 0x03, 1250, false},
      {"byte 0 upper bits", 0xC0, 0x03, 1250, false},
      {"byte 1 upper nibble", 0, 0xA3, 1250, false},
      {"status", 0, 0x04, 1250, true},
      {"rate", 0, 0x03, 1251, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new registry and processor per case start from zeroed statuses, so the first message
    // counts as a change and the second is compared with that message alone.
    Comm::DataSetRegistry registry;
    SrmInsecticideProcessor processor(registry, clock_, poster_);
    configure(processor, 4);
    offer(processor, 1, 0x03, 1250);
    process_window(registry, 5);
    auto first = take_posted<DcInsecticideStatusPacket>();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].header.type, ThreadComm::DC_PACKET_TYPE_SRM_INSECTICIDE_STATUS);
    EXPECT_EQ(first[0].header.time, clock_.monotonic_us());
    EXPECT_EQ(first[0].rows[1].product_status, 3);
    EXPECT_EQ(first[0].rows[1].actual_rate, 1250);

    clock_.advance_us(100'000);
    offer(processor, 1, c.byte1, c.rate, c.high_bits);
    process_window(registry, 5);
    const auto second = take_posted<DcInsecticideStatusPacket>();
    ASSERT_EQ(second.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      // Only the low nibble of byte 1 reaches the packet as the status.
      EXPECT_EQ(second[0].rows[1].product_status, c.byte1 & 0x0F);
      EXPECT_EQ(second[0].rows[1].actual_rate, c.rate);
    }
  }
}

TEST_F(InsecticideSetTest, ARowSilentForTwoSecondsIsZeroedAndReportedOnce) {
  offer(processor_, 2, 0x05, 800);
  process_window(registry_, 5);
  // Discards the report of the first sample, so that the checks below count what the ticks post.
  take_posted<DcInsecticideStatusPacket>();

  // One microsecond short of 2 s the row is still kept, and at exactly 2,000,000 us it is timed
  // out. Passing false to tick() rules out a periodic report as the source of the packet.
  clock_.advance_us(1'999'999);
  processor_.tick(clock_.monotonic_us(), false);
  EXPECT_TRUE(take_posted<DcInsecticideStatusPacket>().empty());

  clock_.advance_us(1);
  processor_.tick(clock_.monotonic_us(), false);
  const auto packets = take_posted<DcInsecticideStatusPacket>();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].rows[2].product_status, 0);
  EXPECT_EQ(packets[0].rows[2].actual_rate, 0);

  // The row is already zeroed, so further silence changes nothing and posts nothing.
  clock_.advance_us(3'000'000);
  processor_.tick(clock_.monotonic_us(), false);
  EXPECT_TRUE(take_posted<DcInsecticideStatusPacket>().empty());

  // The row reports again: the same values are a change from the zeroes.
  offer(processor_, 2, 0x05, 800);
  process_window(registry_, 5);
  EXPECT_EQ(take_posted<DcInsecticideStatusPacket>().size(), 1u);
}

TEST_F(InsecticideSetTest, PeriodicReportsNeedTheFeatureAndMoreThanTheLogPeriod) {
  struct Step {
    int64_t advance_us;
    bool heard;
    bool reported;
  };
  // Advances add up from step to step. The first heard tick reports at once; 900,000 us later the
  // age only equals the period, and one more microsecond exceeds it. The last step is long overdue
  // but not heard, so it stays silent.
  const Step steps[] = {
      {0, false, false}, {0, true, true}, {900'000, true, false}, {1, true, true}, {5'000'000, false, false},
  };
  for (const Step& step : steps) {
    clock_.advance_us(step.advance_us);
    processor_.tick(clock_.monotonic_us(), step.heard);
    EXPECT_EQ(take_posted<DcInsecticideStatusPacket>().size(), step.reported ? 1u : 0u)
        << "after " << step.advance_us << " heard " << step.heard;
  }
}

TEST_F(InsecticideSetTest, WithoutRowsNothingIsComparedPublishedOrTimedOut) {
  // Events are forced on, so their absence below comes from the row count of 0 and not from the
  // option.
  ScopedOption events(opt::force_protobuf_field_map, 1);
  PublishedEvents<veltrin::event::InsecticideDataEvent> published("status-set-events");
  configure(processor_, 0);
  offer(processor_, 1, 0x03, 1250);
  process_window(registry_, 5);
  EXPECT_TRUE(take_posted<DcInsecticideStatusPacket>().empty());
  EXPECT_TRUE(published.take().empty());

  clock_.advance_us(5'000'000);
  // A periodic report does not depend on the row count: one packet is still posted, with zeroes in
  // every row, including row 1 whose sample was offered.
  processor_.tick(clock_.monotonic_us(), true);
  const auto packets = take_posted<DcInsecticideStatusPacket>();
  ASSERT_EQ(packets.size(), 1u);
  // The OR of the two fields is 0 only when both are 0.
  for (const auto& row : packets[0].rows) EXPECT_EQ(row.product_status | row.actual_rate, 0);
}

TEST_F(InsecticideSetTest, EventsListTheRowsUpToTheRowCountWhileEnabled) {
  struct Case {
    bool companion;
    int force;
    bool published;
  };
  const Case cases[] = {{false, 0, false}, {true, 0, true}, {false, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "companion " << c.companion << " force " << c.force);
    ScopedCompanionComm companion(c.companion);
    ScopedOption forced(opt::force_protobuf_field_map, c.force);
    PublishedEvents<veltrin::event::InsecticideDataEvent> published("status-set-events");
    // Stamp and sequence are read before the samples go in. The event is expected to carry the
    // time of the first sample, not that of row 2, which arrives 10 us later.
    const int64_t stamp = clock_.monotonic_us();
    const int sequence = registry_.seq();
    offer(processor_, 0, 0x0F, 0);
    clock_.advance_us(10);
    offer(processor_, 2, 0x01, 1250);
    offer(processor_, 7, 0x01, 1250);  // beyond the row count
    process_window(registry_, 5);
    const auto events = published.take();
    ASSERT_EQ(events.size(), c.published ? 1u : 0u);
    // Without an event the list is empty, so the pass has to end before events[0] is read.
    if (!c.published) continue;
    const auto& message = events[0];
    EXPECT_EQ(message.monotonic_time_usec(), static_cast<uint64_t>(stamp));
    EXPECT_EQ(message.sequence_number(), static_cast<uint32_t>(sequence));
    ASSERT_EQ(message.row_size(), 4);
    EXPECT_EQ(message.row(0).product_status(), 15u);
    // Row 0 was heard with status 15 and rate 0. The status is set but a zero rate is left out, so
    // absence of the rate does not mean that the row was silent; row 1, which was, has no field at
    // all.
    EXPECT_FALSE(message.row(0).has_actual_pounds_per_acre_x100());
    EXPECT_EQ(message.row(1).ByteSizeLong(), 0u);
    EXPECT_EQ(message.row(2).actual_pounds_per_acre_x100(), 1250u);
  }
}

TEST_F(InsecticideSetTest, TheDebugLineListsTheConfiguredRows) {
  offer(processor_, 1, 0x03, 1250);
  process_window(registry_, 5);
  EXPECT_TRUE(take_log_lines().empty());

  ScopedOption srm(opt::d_srm, 1);
  // One second is more than the 900,000 us log period, so the tick writes a report, and with it
  // the line. The line gives status and rate per row, which puts 3 1250 in second place for row 1.
  clock_.advance_us(1'000'000);
  processor_.tick(clock_.monotonic_us(), true);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"SRM Insecticide Status:  0 0  3 1250  0 0  0 0\n"});
}

TEST_F(InsecticideSetTest, DamagedMessagesAreDropped) {
  struct Case {
    const char* name;
    int row;
    std::vector<uint8_t> message;
  };
  // Valid rows run from 0 to 53 and a message needs four bytes. The cases sit just outside these
  // limits.
  const Case cases[] = {
      {"row below 0", -1, {0, 3, 1, 0}},
      {"row beyond 53", 54, {0, 3, 1, 0}},
      {"three bytes", 1, {0, 3, 1}},
      {"empty", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    processor_.set().on_status(clock_.monotonic_us(), c.row, c.message);
    // A highest row of -1 and nothing pending show that the message was refused on entry, before
    // it could touch the window.
    EXPECT_EQ(processor_.set().max_row, -1);
    EXPECT_EQ(processor_.set().pending(), 0u);
  }
  // A longer message is read by its first four bytes.
  const std::vector<uint8_t> longer{window_sequence(processor_.set()), 3, 0xE2, 0x04, 0xFF, 0xFF};
  processor_.set().on_status(clock_.monotonic_us(), 1, longer);
  process_window(registry_, 5);
  const auto packets = take_posted<DcInsecticideStatusPacket>();
  ASSERT_EQ(packets.size(), 1u);
  // E2 and 04 give 0x04E2, which is 1250; the two 0xFF bytes after them have no effect.
  EXPECT_EQ(packets[0].rows[1].actual_rate, 1250);
}

TEST_F(InsecticideSetTest, ResetZeroesTheStatusesAndEmptiesTheWindow) {
  offer(processor_, 1, 0x03, 1250);
  process_window(registry_, 5);
  // This sample is still waiting in the window when the reset comes. Row 2 reading 0 at the end
  // proves that it was dropped and not processed later.
  offer(processor_, 2, 0x03, 1250);
  take_posted<DcInsecticideStatusPacket>();
  processor_.reset();
  EXPECT_EQ(processor_.set().max_row, -1);
  EXPECT_EQ(processor_.set().pending(), 0u);

  // The same status again is a change from the zeroes.
  offer(processor_, 1, 0x03, 1250);
  process_window(registry_, 5);
  const auto packets = take_posted<DcInsecticideStatusPacket>();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].rows[1].actual_rate, 1250);
  EXPECT_EQ(packets[0].rows[2].actual_rate, 0);
}

}  // namespace
