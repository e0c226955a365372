// The Vellox set: status and diagnostics tables reported on a change of
// their own figures, both reported when a row falls silent, each on its
// own period while heard; events stamped by the status first.
#include "comm/datasets/vellox_data_set.h"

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

using Comm::SrmVelloxStatusProcessor;
using ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS;
using ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_STATUS;
using VelloxTypes = std::vector<int32_t>;

struct VelloxFigures {
  uint32_t stability = 0;
  uint32_t voltage = 0;
  uint32_t current = 0;
  uint32_t duty = 0;
  uint32_t height = 0;
  uint32_t spare = 0;  // word 0 bits 6-11
};

class VelloxSetTest : public status_set_test::StatusSetTest {
 protected:
  void SetUp() override {
    StatusSetTest::SetUp();
    configure(2);
  }

  void configure(uint32_t rows) {
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(rows);
    processor_.configure(config);
  }
  void offer_status(int row, uint16_t actual, uint16_t commanded, int64_t time) {
    const std::array<uint8_t, 5> message{window_sequence(processor_.set()), static_cast<uint8_t>(actual & 0xFF),
                                         static_cast<uint8_t>(actual >> 8), static_cast<uint8_t>(commanded & 0xFF),
                                         static_cast<uint8_t>(commanded >> 8)};
    processor_.set().on_status(time, row, message);
  }
  void offer_diagnostics(int row, const VelloxFigures& f, int64_t time) {
    const uint32_t w0 = window_sequence(processor_.set()) | (f.spare << 6) | (f.stability << 12) | (f.voltage << 22);
    const uint32_t w1 = f.current | (f.duty << 10) | (f.height << 20);
    std::array<uint8_t, 8> message{};
    for (int i = 0; i < 4; ++i) {
      message[static_cast<std::size_t>(i)] = static_cast<uint8_t>(w0 >> (8 * i));
      message[static_cast<std::size_t>(4 + i)] = static_cast<uint8_t>(w1 >> (8 * i));
    }
    processor_.set().on_diagnostics(time, row, message);
  }
  // Both kinds come together every tenth sequence.
  void process() { process_window(registry_, 10); }

  SrmVelloxStatusProcessor processor_{registry_, clock_, poster_};
};

TEST_F(VelloxSetTest, EachTableIsReportedWhenItsOwnFiguresChange) {
  const VelloxFigures base{100, 480, 35, 512, 900, 0};
  offer_status(1, 150, 200, clock_.monotonic_us());
  offer_diagnostics(1, base, clock_.monotonic_us());
  process();
  ASSERT_EQ(take_types(), (VelloxTypes{DC_PACKET_TYPE_SRM_VELLOX_STATUS, DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS}));

  struct Case {
    const char* name;
    uint16_t actual;
    uint16_t commanded;
    VelloxFigures figures;
    VelloxTypes reported;
  };
  const Case cases[] = {
      {"nothing", 150, 200, base, {}},
      {"diagnostics bits 6-11", 150, 200, {100, 480, 35, 512, 900, 0x3F}, {}},
      {"actual speed", 151, 200, base, {DC_PACKET_TYPE_SRM_VELLOX_STATUS}},
      {"commanded speed", 151, 0, base, {DC_PACKET_TYPE_SRM_VELLOX_STATUS}},
      {"stability", 151, 0, {101, 480, 35, 512, 900, 0}, {DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS}},
      {"voltage", 151, 0, {101, 481, 35, 512, 900, 0}, {DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS}},
      {"current", 151, 0, {101, 481, 36, 512, 900, 0}, {DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS}},
      {"duty cycle", 151, 0, {101, 481, 36, 513, 900, 0}, {DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS}},
      {"flight height", 151, 0, {101, 481, 36, 513, 4095, 0}, {DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock_.advance_us(100'000);
    offer_status(1, c.actual, c.commanded, clock_.monotonic_us());
    offer_diagnostics(1, c.figures, clock_.monotonic_us());
    process();
    const auto bodies = posted_.take_dc();
    EXPECT_EQ(types_of(bodies), c.reported);
    if (!c.reported.empty() && c.reported[0] == DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS) {
      const auto row = packet_of<ThreadComm::DcVelloxDiagnosticsPacket>(bodies.at(0)).rows[1];
      EXPECT_EQ(row.stability, c.figures.stability);
      EXPECT_EQ(row.voltage, c.figures.voltage);
      EXPECT_EQ(row.current, c.figures.current);
      EXPECT_EQ(row.duty_cycle, c.figures.duty);
      EXPECT_EQ(row.flight_height, c.figures.height);
    } else if (!c.reported.empty()) {
      const auto row = packet_of<ThreadComm::DcVelloxStatusPacket>(bodies.at(0)).rows[1];
      EXPECT_EQ(row.actual_speed, c.actual);
      EXPECT_EQ(row.commanded_speed, c.commanded);
    }
  }
}

TEST_F(VelloxSetTest, ASilentRowIsZeroedAndBothTablesAreReportedOnce) {
  offer_status(0, 150, 200, clock_.monotonic_us());
  offer_diagnostics(0, {100, 480, 35, 512, 900, 0}, clock_.monotonic_us());
  process();
  posted_.take_dc();

  clock_.advance_us(1'999'999);
  processor_.tick(clock_.monotonic_us(), false);
  EXPECT_TRUE(take_types().empty());
  clock_.advance_us(1);
  processor_.tick(clock_.monotonic_us(), true);
  const auto bodies = posted_.take_dc();
  ASSERT_EQ(types_of(bodies), (VelloxTypes{DC_PACKET_TYPE_SRM_VELLOX_STATUS, DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS}));
  const auto status = packet_of<ThreadComm::DcVelloxStatusPacket>(bodies[0]).rows[0];
  EXPECT_EQ(status.actual_speed | status.commanded_speed, 0);
  const auto diagnostics = packet_of<ThreadComm::DcVelloxDiagnosticsPacket>(bodies[1]).rows[0];
  EXPECT_EQ(diagnostics.stability | diagnostics.voltage | diagnostics.current | diagnostics.duty_cycle |
                diagnostics.flight_height,
            0);

  clock_.advance_us(500'000);
  processor_.tick(clock_.monotonic_us(), false);
  EXPECT_TRUE(take_types().empty());
}

TEST_F(VelloxSetTest, PeriodicReportsFollowEachTablesPeriodWhileHeard) {
  struct Step {
    int64_t advance_us;
    bool heard;
    VelloxTypes reported;
  };
  const Step steps[] = {
      {0, false, {}},
      {0, true, {DC_PACKET_TYPE_SRM_VELLOX_STATUS, DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS}},
      {900'000, true, {}},
      {1, true, {DC_PACKET_TYPE_SRM_VELLOX_STATUS}},
      {4'100'000, true, {DC_PACKET_TYPE_SRM_VELLOX_STATUS, DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS}},
      {3'000'000, false, {}},
  };
  for (const Step& step : steps) {
    clock_.advance_us(step.advance_us);
    processor_.tick(clock_.monotonic_us(), step.heard);
    EXPECT_EQ(take_types(), step.reported) << "after " << step.advance_us;
  }
}

TEST_F(VelloxSetTest, EventsAreStampedByTheFirstRowsStatusBeforeItsDiagnostics) {
  ScopedOption events(opt::force_protobuf_field_map, 1);
  PublishedEvents<veltrin::event::VelloxDataEvent> published("status-set-events");
  const int64_t status_time = clock_.monotonic_us();
  offer_status(1, 150, 0, status_time);
  offer_diagnostics(1, {999, 480, 35, 512, 4095, 0}, status_time + 10);
  offer_status(3, 120, 120, status_time + 20);  // beyond the row count
  process();
  const auto messages = published.take();
  ASSERT_EQ(messages.size(), 1u);
  const auto& message = messages[0];
  EXPECT_EQ(message.monotonic_time_usec(), static_cast<uint64_t>(status_time));
  EXPECT_EQ(message.sequence_number(), 0u);
  ASSERT_EQ(message.row_size(), 2);
  EXPECT_EQ(message.row(0).ByteSizeLong(), 0u);
  EXPECT_EQ(message.row(1).actual_flights_per_sec_x100(), 150u);
  EXPECT_FALSE(message.row(1).has_commanded_flights_per_sec_x100());
  EXPECT_EQ(message.row(1).motor_stability_x1000(), 999u);
  EXPECT_EQ(message.row(1).voltage_supply_x40(), 480u);
  EXPECT_EQ(message.row(1).seed_side_flight_height_smooth(), 4095u);
}

TEST_F(VelloxSetTest, WithoutRowsNothingIsProcessedButPeriodicTablesArePosted) {
  ScopedOption events(opt::force_protobuf_field_map, 1);
  PublishedEvents<veltrin::event::VelloxDataEvent> published("status-set-events");
  configure(0);
  offer_status(1, 150, 200, clock_.monotonic_us());
  process();
  EXPECT_TRUE(take_types().empty());
  EXPECT_TRUE(published.take().empty());
  processor_.tick(clock_.monotonic_us(), true);
  EXPECT_EQ(take_types(), (VelloxTypes{DC_PACKET_TYPE_SRM_VELLOX_STATUS, DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS}));
}

TEST_F(VelloxSetTest, DebugLinesListTheConfiguredRows) {
  ScopedOption srm(opt::d_srm, 1);
  offer_status(1, 150, 200, clock_.monotonic_us());
  offer_diagnostics(1, {100, 480, 35, 512, 900, 0}, clock_.monotonic_us());
  offer_status(5, 150, 200, clock_.monotonic_us());  // beyond the row count
  process();
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"SRM Vellox Status:  0 0  150 200\n",
                                                        "SRM Vellox Diagnostics:  0,0,0,0,0  100,480,35,512,900\n"}));
}

TEST_F(VelloxSetTest, DamagedMessagesAreDropped) {
  const std::vector<uint8_t> four(4, 0);
  const std::vector<uint8_t> seven(7, 0);
  const std::vector<uint8_t> eight(8, 0);
  processor_.set().on_status(1, 1, four);
  processor_.set().on_diagnostics(1, 1, seven);
  processor_.set().on_diagnostics(1, 54, eight);
  processor_.set().on_status(1, -1, eight);
  EXPECT_EQ(processor_.set().max_row, -1);
  EXPECT_EQ(processor_.set().pending(), 0u);
  process();
  EXPECT_TRUE(take_types().empty());
}

}  // namespace
