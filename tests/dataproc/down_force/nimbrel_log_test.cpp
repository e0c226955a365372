// The Nimbrel log retrieval: which module is paged and when, the pages and
// hour counters the module answers with, the entries and counters handed
// to the screens, and the demonstration data.
#include "dataproc/down_force/nimbrel_log.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "dataproc/down_force/down_force_fixture.h"
#include "dataproc/down_force/nimbrel_log_packets.h"
#include "dataproc/down_force/nimbrel/nimbrel_log_view.h"
#include "dataproc/down_force/nimbrel_settings_snapshot.h"
#include "packets/comm_in_kv_packets.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

constexpr uint32_t kSerial = 9'812'345;
// The log's clock, now_us, counts microseconds.
constexpr int64_t kSecond = 1'000'000;

class NimbrelLogTest : public ::testing::Test {
 protected:
  NimbrelLogTest() {
    in_.module_present = true;
    in_.serial_number = kSerial;
    in_.now_us = 100 * kSecond;
    take_log_lines();
  }

  void tick(int64_t step_us = 50'000) {
    in_.now_us += step_us;
    log_.request_pages(in_);
  }

  // The log and page of each request sent since the last call.
  std::vector<std::pair<int32_t, int32_t>> requests() {
    // Reading also empties the record of commands of every kind, so a test must look at other
    // commands before it calls this. The pairs are copied first because sent() hands out pointers.
    std::vector<std::pair<int32_t, int32_t>> sent;
    for (const auto* request : outputs_.sent<ThreadComm::comm_in_kv_get_log_data_cmd>()) {
      sent.emplace_back(request->value[0], request->value[1]);
    }
    outputs_.commands.clear();
    return sent;
  }

  void answer(const ThreadComm::DcKvLogDataPacket& packet) { log_.on_log_data(packet.header, 10.0f); }

  // The log is built from the folder and the outputs, so both are declared before it and outlive
  // it.
  TempDir dir_;
  RecordingDownForceOutputs outputs_;
  NimbrelLog log_{outputs_, dir_.file("data")};
  NimbrelLogInputs in_;
};

using Requests = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(NimbrelLogTest, OnlyAPresentModuleWithASerialInRangeIsPaged) {
  struct Case {
    uint32_t serial;
    bool present;
    bool kalvorn;
    bool paged;
  };
  // Both ends of the serial range are tried from inside and outside: 9800000 and 9899999 are
  // paged, their outer neighbours are not.
  const Case cases[] = {
      {9'799'999, true, false, false}, {9'800'000, true, false, true}, {9'899'999, true, false, true},
      {9'900'000, true, false, false}, {kSerial, false, false, false}, {kSerial, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serial);
    NimbrelLog log(outputs_, dir_.file("data"));
    in_.serial_number = c.serial;
    in_.module_present = c.present;
    in_.kalvorn = c.kalvorn;
    // The first tick takes the module, the second asks for page 0 of log 0, and the third must
    // stay silent while that request is open.
    for (int i = 0; i < 3; ++i) {
      in_.now_us += 50'000;
      log.request_pages(in_);
    }
    const Requests expected = c.paged ? Requests{{0, 0}} : Requests{};
    EXPECT_EQ(requests(), expected);
    // The kalvorn flag stops the paging but not the recognition: in the last case the log still
    // reports the serial.
    EXPECT_EQ(log.serial_number(), c.present && nimbrel_serial_known(c.serial) ? c.serial : 0u);
  }
}

TEST_F(NimbrelLogTest, FullPagesAskForTheNextAShortPageCompletesTheLog) {
  tick();  // takes the module
  tick();
  ASSERT_EQ(requests(), (Requests{{0, 0}}));
  tick();
  EXPECT_TRUE(requests().empty()) << "the request is outstanding";
  // Five rows make a full page, so the log cannot tell whether more follow and asks for page 1.
  // The two rows of that page then end it at seven entries.
  answer(nimbrel_log_page(0, 0, 7, {{0, {1}}, {1, {2}}, {2, {3}}, {3, {4}}, {4, {5}}}));
  tick();
  EXPECT_EQ(requests(), (Requests{{0, 1}}));
  answer(nimbrel_log_page(0, 1, 7, {{5, {6}}, {6, {7}}}));
  tick();  // log 0 is complete: on to log 1
  tick();
  EXPECT_EQ(requests(), (Requests{{1, 0}}));
  EXPECT_EQ(log_.entries(0)->size(), 7u);
  EXPECT_EQ(log_.entries(0)->front().index, 6) << "newest first";

  // A full page whose last entry is known ends the log too.
  answer(nimbrel_log_page(1, 0, 50, {{0, {1}}, {1, {1}}, {2, {1}}, {3, {1}}, {3, {1}}}));
  EXPECT_EQ(log_.entries(1)->size(), 4u) << "an index already held is not stored twice";
  tick();
  tick();
  EXPECT_EQ(requests(), (Requests{{2, 0}}));
}

TEST_F(NimbrelLogTest, UnansweredRequestsAreRepeatedAfterFiveSecondsAndCompleteLogsAfterSixty) {
  tick();
  tick();
  ASSERT_EQ(requests(), (Requests{{0, 0}}));
  // 4.9 seconds after the request nothing is repeated; the next step makes it 5.1 seconds and the
  // same page is asked for again.
  tick(4'900'000);
  EXPECT_TRUE(requests().empty());
  tick(200'000);
  EXPECT_EQ(requests(), (Requests{{0, 0}}));

  // Every log answers empty, then the hour counters come, then nothing
  // until the logs are a minute old.
  for (uint8_t log = 0; log < 5; ++log) {
    // An empty page completes its log. One tick then moves on, the next sends the following
    // request, and requests() discards it.
    answer(nimbrel_log_page(log, 0, 0, {}));
    tick();
    tick();
    requests();
  }
  answer(nimbrel_hour_counters({}));
  // Twenty ticks are one second. With the 50 seconds after them the logs are about 51 seconds old,
  // still short of the minute, and the last step takes them past 61.
  for (int i = 0; i < 20; ++i) tick();
  tick(50 * kSecond);
  EXPECT_TRUE(requests().empty());
  tick(10 * kSecond);
  const Requests refreshed = requests();
  ASSERT_EQ(refreshed.size(), 1u) << "the log at the cursor starts over";
  EXPECT_EQ(refreshed[0].second, 0);
}

TEST_F(NimbrelLogTest, PagesBeyondFiveEntriesAreCutToTheFiveAPageHolds) {
  tick();
  // Log 2 was not asked for, yet its page is stored under the log it names. The count byte claims
  // 255 entries and the packet carries more than five, but five are kept.
  answer(nimbrel_log_page(2, 0, 10, {{0, {1}}, {1, {1}}, {2, {1}}, {3, {1}}, {4, {1}}, {5, {1}}, {6, {1}}, {7, {1}}},
                          255));
  EXPECT_EQ(log_.entries(2)->size(), 5u);
  // A log number past the counters' 5 is dropped without touching the five logs.
  answer(nimbrel_log_page(9, 0, 10, {{9, {1}}}));
  for (int32_t l = 0; l < 5; ++l) EXPECT_EQ(log_.entries(l)->size(), l == 2 ? 5u : 0u) << l;
  EXPECT_EQ(log_.entries(5), nullptr);
  EXPECT_EQ(log_.entries(-1), nullptr);
}

TEST_F(NimbrelLogTest, ValuesAreTenthsOrHundredthsAndTheRatioIsTheCircuitLogsLastColumn) {
  tick();
  answer(nimbrel_log_page(0, 0, 1, {{3, {1305, -4, 32767, 65}}}));
  answer(nimbrel_log_page(1, 0, 1, {{3, {120, 155, 2901, 700}}}));
  // In the circuit logs the ratio comes first in the packet and in hundredths, so 97 ends up as
  // 0.97 in the last column and the pressures move up one place.
  answer(nimbrel_log_page(3, 0, 1, {{3, {97, 355, 552, 201}}}));
  const NimbrelLogEntry tank = log_.entries(0)->front();
  EXPECT_FLOAT_EQ(tank.values[0], 130.5f);
  EXPECT_FLOAT_EQ(tank.values[1], -0.4f);
  EXPECT_FLOAT_EQ(tank.values[2], 10000.0f) << "32767: no value";
  const NimbrelLogEntry compressor = log_.entries(1)->front();
  EXPECT_FLOAT_EQ(compressor.values[0], 1.2f) << "the voltage drop in hundredths";
  EXPECT_FLOAT_EQ(compressor.values[1], 15.5f);
  const NimbrelLogEntry down = log_.entries(3)->front();
  EXPECT_EQ(down.index, 3);
  EXPECT_FLOAT_EQ(down.values[0], 35.5f);
  EXPECT_FLOAT_EQ(down.values[2], 20.1f);
  EXPECT_FLOAT_EQ(down.values[3], 0.97f);
}

TEST_F(NimbrelLogTest, HourCountersAreConvertedAndSummed) {
  tick();
  //  planting, compressor on, H2O, compressor service, fills, tank limited, unused,
  //  stable light/standard/heavy/custom, manual, total light/standard/heavy/custom
  answer(nimbrel_hour_counters({123, 40, 15, 16, 160, 12, 0, 11, 22, 33, 44, 20, 100, 200, 300, 400}));
  NimbrelHourCounters c{};
  EXPECT_EQ(log_.settings_snapshot(c), 1);
  EXPECT_FLOAT_EQ(c.planting_hours, 12.3f);
  // Fills are a count and stay 160, while the hours around them are divided by ten.
  EXPECT_FLOAT_EQ(c.tank_fills, 160.0f);
  EXPECT_FLOAT_EQ(c.h2o_filter_service_hours, 1.5f);
  EXPECT_FLOAT_EQ(c.compressor_service_hours, 1.6f);
  EXPECT_FLOAT_EQ(c.manual_total_control_hours, 2.0f);
  // The four total hours, 10 + 20 + 30 + 40. Manual hours, 2.0, are left out of the sum.
  EXPECT_FLOAT_EQ(c.auto_control_hours, 100.0f);
  // The four stable hours, 1.1 + 2.2 + 3.3 + 4.4.
  EXPECT_FLOAT_EQ(c.stable_control_hours, 11.0f);
  // Auto control hours less the tank limited hours, 100.0 - 1.2.
  EXPECT_FLOAT_EQ(c.stable_tank_hours, 98.8f);
  EXPECT_FLOAT_EQ(c.standard_stable_control_hours, 2.2f);
  EXPECT_FLOAT_EQ(c.heavy_total_control_hours, 30.0f);
}

TEST_F(NimbrelLogTest, ClearingATimerResetsItAndAsksForTheCountersAtOnce) {
  tick();
  // All five logs and then the counters are answered, so that nothing is due when the timer is
  // cleared. A request seen afterwards must come from the clearing.
  for (uint8_t log = 0; log < 5; ++log) {
    tick();
    answer(nimbrel_log_page(log, 0, 0, {}));
    tick();
  }
  tick();
  answer(nimbrel_hour_counters({}));
  for (int i = 0; i < 10; ++i) tick();
  requests();
  // The command goes out within the call, without waiting for a tick.
  log_.clear_timer(1);
  const auto cleared = outputs_.sent<ThreadComm::comm_in_kv_clear_timer_cmd>();
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_EQ(cleared[0]->value[0], 1);
  outputs_.commands.clear();
  // The logs are waiting for their minute; the counters do not.
  for (int i = 0; i < 6; ++i) tick();
  // The counters are asked for as log 5, page 0, the same number their answer carries. Six ticks
  // give one request because it stays open.
  EXPECT_EQ(requests(), (Requests{{5, 0}}));
}

TEST_F(NimbrelLogTest, OtherThreadsReadThePublishedLogUntilItIsWithdrawn) {
  // The third word is the H2O filter hours in tenths, 75 for 7.5. Counters are taken even before a
  // module is known.
  answer(nimbrel_hour_counters({0, 0, 75}));
  NimbrelLog other{outputs_, dir_.file("data")};
  NimbrelHourCounters c{};
  // A value other than zero shows that a snapshot with no log published clears the caller's
  // counters besides returning 0.
  c.h2o_filter_service_hours = 3.0f;
  EXPECT_EQ(nimbrel_settings_snapshot(c), 0);
  EXPECT_FLOAT_EQ(c.h2o_filter_service_hours, 0.0f);

  publish_nimbrel_log(log_);
  withdraw_nimbrel_log(other);  // not the published one
  EXPECT_EQ(nimbrel_settings_snapshot(c), 1);
  EXPECT_FLOAT_EQ(c.h2o_filter_service_hours, 7.5f);

  // Withdrawn before the fixture destroys the log, so that later tests find nothing published.
  withdraw_nimbrel_log(log_);
  EXPECT_EQ(nimbrel_settings_snapshot(c), 0);
  EXPECT_FLOAT_EQ(c.h2o_filter_service_hours, 0.0f);
}

TEST_F(NimbrelLogTest, DemoModeHandsOutFixedCountersAndTenMadeUpEntriesPerLog) {
  in_.demo = true;
  tick();
  NimbrelHourCounters c{};
  log_.settings_snapshot(c);
  EXPECT_FLOAT_EQ(c.planting_hours, 19.0f);
  EXPECT_FLOAT_EQ(c.tank_fills, 160.0f);
  EXPECT_FLOAT_EQ(c.h2o_filter_service_hours, 4.0f);
  // A copy, so that the second call below is compared with the earlier values and not with the
  // same storage.
  const std::vector<NimbrelLogEntry> tank = *log_.entries(0);
  ASSERT_EQ(tank.size(), 10u);
  EXPECT_EQ(tank.front().index, 9);
  EXPECT_EQ(tank.back().index, 0);
  for (const NimbrelLogEntry& e : tank) {
    EXPECT_GE(e.values[0], 130.0f);
    EXPECT_LE(e.values[0], 135.0f);
    EXPECT_GE(e.values[3], 6.0f);
    EXPECT_LE(e.values[3], 7.0f);
  }
  EXPECT_EQ(*log_.entries(0), tank) << "the same draws every time";
  for (const NimbrelLogEntry& e : *log_.entries(4)) {
    EXPECT_GE(e.values[3], 0.97f);
    EXPECT_LE(e.values[3], 0.98f);
  }
  in_.demo = false;
  // Leaving demo mode drops the made-up entries, so they cannot mix with the module's own.
  tick();
  EXPECT_TRUE(log_.entries(0)->empty());
}

TEST_F(NimbrelLogTest, TheGuiViewHoldsTheCountersAndTheNewestRowsOfEachLog) {
  in_.demo = true;
  tick();
  log_.post_view();
  ASSERT_EQ(outputs_.log_views.size(), 1u);
  const NimbrelLogsView& demo = *outputs_.log_views.back();
  EXPECT_FLOAT_EQ(demo.counters.h2o_filter_service_hours, 4.0f);
  EXPECT_EQ(demo.logs[0].count, 10);
  EXPECT_EQ(demo.logs[0].rows[0].index, 9) << "newest first";

  // A log longer than the view keeps its newest rows; the others stay empty.
  in_.demo = false;
  tick();
  tick();
  // Four pages more than the view's rows divided by five give at least 16 entries too many, even
  // when the division rounds down.
  const int32_t pages = static_cast<int32_t>(kNimbrelViewRows / 5 + 4);
  for (int32_t page = 0; page < pages; ++page) {
    std::vector<NimbrelLogRow> rows;
    for (int32_t k = 0; k < 5; ++k) rows.push_back({static_cast<uint16_t>(page * 5 + k), {1}});
    // The total is one more than the rows sent, and each page is full of new indices, so the log
    // does not complete during the loop.
    answer(nimbrel_log_page(0, static_cast<uint16_t>(page), static_cast<uint16_t>(pages * 5 + 1), rows));
    tick();
  }
  // Without more entries than rows, the checks below would not show that old ones are cut.
  ASSERT_GT(log_.entries(0)->size(), kNimbrelViewRows);
  log_.post_view();
  const NimbrelLogsView& view = *outputs_.log_views.back();
  EXPECT_EQ(view.logs[0].count, static_cast<int32_t>(kNimbrelViewRows));
  EXPECT_EQ(view.logs[0].rows[0].index, pages * 5 - 1);
  // The oldest row kept. Were the view 100 rows, 24 pages would bring indices 0 to 119, and the
  // last row would hold 120 - 100 = 20.
  EXPECT_EQ(view.logs[0].rows[kNimbrelViewRows - 1].index, pages * 5 - static_cast<int32_t>(kNimbrelViewRows));
  for (std::size_t l = 1; l < kNimbrelLogs; ++l) EXPECT_EQ(view.logs[l].count, 0) << l;
}

}  // namespace
