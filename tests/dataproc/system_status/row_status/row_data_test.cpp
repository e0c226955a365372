// The row-unit reports in the record: sensor kinds and their hold-offs,
// vanished modules, reset events, the statistics window's figures per row,
// the clearing of the statistics, and the reading of the packet.
#include "dataproc/system_status/row_status/row_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dataproc/system_status/row_status/row_status_fixture.h"
#include "packets/dc_row_unit_packet.h"
#include "support/scoped_option.h"

namespace {

using RowDataReports = std::array<RowUnitReport, kRowUnitReportRows>;

// Feeds row reports to RowStatistics at a steady quarter second and checks what it writes into the
// record's rows. Some figures depend on one report, such as the sensor kinds and the current code;
// others build up over many, such as the hold-offs, the reset totals and the error average of the
// time window. Part of that history is kept in the RowStatistics object and part in the record, so
// a test that needs a fresh start has to renew the right one. The last test covers the step
// before: turning the raw packet into those reports.
constexpr int64_t kRowDataStepUs = 250'000;

// Makes a valid report; the value, resets, error and recent codes keep their defaults until a test
// sets them.
RowUnitReport row_data_report(uint8_t code, bool present = true) {
  RowUnitReport report;
  report.valid = true;
  report.present = present;
  report.code = code;
  return report;
}

class RowDataTest : public RowStatusTestBase {
 protected:
  // One report for row, nothing valid elsewhere.
  void send(int row, const RowUnitReport& report) {
    // The other rows are invalid in this call. They add no sample as long as the record shows no
    // module state for them.
    RowDataReports reports{};
    reports[row] = report;
    stats_.process_system_info_row_data(reports, now_us_);
    // Every call moves the time on, so successive reports have separate places in the statistics
    // window.
    now_us_ += kRowDataStepUs;
  }

  RowStatistics stats_{outputs_};
  int64_t now_us_ = 1'000'000;
};

TEST_F(RowDataTest, EachSensorKindIsSeenInTheCurrentOrARecentCode) {
  struct KindCase {
    uint8_t code;
    int recent_slot;  // -1: none
    int16_t recent_code;
    int kind;  // -1: none
  };
  // Two codes can mean the same kind: 1 and 10 both give kind 0. The code may also come from
  // recent slots 0 to 2, while slots 3 to 5 hold measured values. So a 1 in slot 3 must not be
  // taken for kind 0, and code 5 belongs to none of the six.
  const KindCase cases[] = {
      {1, -1, 0, 0},  {10, -1, 0, 0}, {0, 1, 11, 1}, {3, -1, 0, 2},
      {0, 2, 12, 3},  {13, -1, 0, 4}, {7, -1, 0, 5}, {0, 3, 1, -1},  // a further value, not a code
      {5, -1, 0, -1},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " recent " + std::to_string(c.recent_code));
    reset_system_info();
    RowUnitReport report = row_data_report(c.code);
    if (c.recent_slot >= 0) report.recent[c.recent_slot] = c.recent_code;
    send(9, report);
    for (int kind = 0; kind < 6; ++kind) {
      EXPECT_EQ(record_.rows[9].sensor_present[kind], kind == c.kind ? 1 : 0) << "kind " << kind;
    }
    EXPECT_EQ(record_.rows[9].recent, report.recent);
  }
}

TEST_F(RowDataTest, AVanishedSensorCountsAsChangedAfter11ReportsWithoutIt) {
  send(2, row_data_report(12));
  ASSERT_EQ(record_.rows[2].sensor_present[3], 1);
  // The first report without the sensor starts a hold-off of 10 and the next nine count it down to
  // 1, so no change is flagged yet.
  for (int i = 0; i < 10; ++i) send(2, row_data_report(0));
  EXPECT_EQ(record_.rows[2].sensor_present[3], 0);
  EXPECT_EQ(record_.rows[2].aux_sensor_changed, 0);
  // The eleventh brings the hold-off to 0 and flags the change. The module itself is still
  // present, so it does not count as vanished.
  send(2, row_data_report(0));
  EXPECT_EQ(record_.rows[2].aux_sensor_changed, 1);
  EXPECT_EQ(record_.rows[2].module_vanished, 0);
}

TEST_F(RowDataTest, ASensorBackWithinTheHoldOffIsNoChange) {
  send(2, row_data_report(12));
  for (int i = 0; i < 10; ++i) send(2, row_data_report(0));
  // The sensor returns with one count left, which cancels the hold-off.
  send(2, row_data_report(12));
  for (int i = 0; i < 5; ++i) send(2, row_data_report(12));
  EXPECT_EQ(record_.rows[2].aux_sensor_changed, 0);
  // Slot 0 of the hold-offs belongs to the module and the kinds follow it, so kind 3 is in slot 4.
  EXPECT_EQ(record_.rows[2].hold_off[4], 0);
}

TEST_F(RowDataTest, AVanishedModuleCountsDownInInvalidReportsToo) {
  send(4, row_data_report(0, true));
  send(4, row_data_report(0, false));
  // The report before, valid but without the module, started the hold-off at 10; nine invalid ones
  // leave 1. If invalid reports did not count, a module that falls silent would never be noticed.
  for (int i = 0; i < 9; ++i) send(4, RowUnitReport{});
  EXPECT_EQ(record_.rows[4].module_vanished, 0);
  send(4, RowUnitReport{});
  EXPECT_EQ(record_.rows[4].module_vanished, 1);
  EXPECT_EQ(record_.rows[4].aux_sensor_changed, 1);
}

TEST_F(RowDataTest, StoresTheCodeAndValueAndKeepsTheFirstCode) {
  RowUnitReport report = row_data_report(12);
  report.value = 200;
  send(0, report);
  // A report with code 0 in between does not make the next code the first one again.
  send(0, row_data_report(0));
  report.code = 13;
  report.value = 7;
  send(0, report);
  EXPECT_EQ(record_.rows[0].first_code, 12);
  EXPECT_EQ(record_.rows[0].current_code, 13);
  EXPECT_EQ(record_.rows[0].current_value, 7);
}

TEST_F(RowDataTest, AuxValuesLineForEachNonZeroCode) {
  const ScopedOption aux(opt::d_aux_values, 1);
  RowUnitReport report = row_data_report(12);
  report.value = 200;
  send(5, report);
  // Code 0 writes no line even with the option on.
  send(5, row_data_report(0));
  EXPECT_EQ(take_log_line_texts(),
            std::vector<std::string>{"d_aux_values data_proc::process_system_info_row_data saving in "
                                     "system_info_data.rows[5] type=12 value=200"});
}

TEST_F(RowDataTest, ResetEventsWhenTheCountPasses5And10And50) {
  struct ResetCase {
    std::vector<uint8_t> resets;  // per report
    std::vector<std::string> events;
  };
  // Resets add up over the reports and each limit must be exceeded: 3 + 4 = 7 passes 5, 5 + 5 = 10
  // does not pass 10, and 3 + 4 + 4 = 11 does. A single 60 passes all three at once and posts
  // three events. In the last case the total stays at 6, so the event is not repeated.
  const ResetCase cases[] = {
      {{3, 4}, {"event 406 component 6 active 1 popup 1 details ' > 5'"}},
      {{5, 5}, {"event 406 component 6 active 1 popup 1 details ' > 5'"}},  // 10 is not past 10
      {{3, 4, 4},
       {"event 406 component 6 active 1 popup 1 details ' > 5'",
        "event 407 component 6 active 1 popup 1 details ' > 10'"}},
      {{60},
       {"event 406 component 6 active 1 popup 1 details ' > 5'",
        "event 407 component 6 active 1 popup 1 details ' > 10'",
        "event 408 component 6 active 1 popup 1 details ' > 50'"}},
      {{6, 0, 0}, {"event 406 component 6 active 1 popup 1 details ' > 5'"}},
  };
  for (const ResetCase& c : cases) {
    // The totals from earlier cases are left behind with the old object.
    RowStatistics stats(outputs_);
    outputs_.calls.clear();
    for (uint8_t resets : c.resets) {
      RowDataReports reports{};
      reports[6] = row_data_report(0);
      reports[6].resets = resets;
      stats.process_system_info_row_data(reports, now_us_);
    }
    EXPECT_EQ(outputs_.calls, c.events);
  }
}

TEST_F(RowDataTest, CommQualityFollowsErrorsAndResets) {
  const ScopedOption event_log(opt::d_event_log, 1);
  RowUnitReport report = row_data_report(0);
  // With the high bit masked off, 0x8A reads as 10 percent.
  report.error = 0x80 | 10;  // the high bit is not part of the percentage
  send(8, report);
  EXPECT_EQ(record_.rows[8].comm_quality, 2);
  EXPECT_FLOAT_EQ(record_.rows[8].error_percent, 10.0f);
  report.error = 0;
  // The average of 10 and 0 is 5.0, which still counts as good.
  send(8, report);  // 5 % is not above 5
  EXPECT_EQ(record_.rows[8].comm_quality, 1);
  EXPECT_EQ(take_log_line_texts(),
            (std::vector<std::string>{"RUM 8 comm state 0 -> 2, 1 stats, 0 resets, 10.0% errors",
                                      "RUM 8 comm state 2 -> 1, 2 stats, 0 resets, 5.0% errors"}));
  // The average error is now 10 / 3, about 3.3 %, so it is the 11 resets that make the quality 2.
  report.resets = 11;
  send(8, report);
  EXPECT_EQ(record_.rows[8].comm_quality, 2);
  EXPECT_EQ(record_.rows[8].reset_count, 11);
  EXPECT_EQ(record_.rows[9].comm_quality, 0);  // no sample, no reset
}

TEST_F(RowDataTest, AnInvalidRowIsAFailedSampleOnlyWithAModuleState) {
  record_.rows[1].rum_state = 3;
  // No row is valid here. Row 1 has a module state, so the missing report counts as 100 % error;
  // row 0 has none and gets no sample.
  send(0, RowUnitReport{});
  EXPECT_EQ(record_.rows[1].comm_quality, 2);
  EXPECT_FLOAT_EQ(record_.rows[1].error_percent, 100.0f);
  EXPECT_EQ(record_.rows[0].comm_quality, 0);
  EXPECT_TRUE(take_log_line_texts().empty());  // no line without the options
}

TEST_F(RowDataTest, SamplesLeaveTheWindowAfter120Seconds) {
  RowUnitReport report = row_data_report(0);
  report.error = 50;
  send(3, report);
  // With the step send() has already added, the gap is 120.25 s. The 50 % sample has dropped out
  // by then; otherwise the average would be 25 %.
  now_us_ += 120'000'000;
  report.error = 0;
  send(3, report);
  EXPECT_EQ(record_.rows[3].comm_quality, 1);
  EXPECT_FLOAT_EQ(record_.rows[3].error_percent, 0.0f);
}

TEST_F(RowDataTest, ClearingKeepsResetsAndTheLaterSensorKinds) {
  RowUnitReport report = row_data_report(1, true);
  // Together with code 1 this report shows kinds 0, 3, 4 and 5, so both the cleared and the kept
  // kinds have something to lose.
  report.recent = {12, 13, 7, 0, 0, 0};
  report.resets = 4;
  send(2, report);
  send(2, row_data_report(0, false));  // hold-offs of the module and kind A start
  const int publications = effects_.publications;
  stats_.clear_row_statistics();
  const RowInfo& row = record_.rows[2];
  EXPECT_EQ(row.hold_off[0], 0);
  EXPECT_EQ(row.hold_off[1], 0);
  EXPECT_EQ(row.first_code, 0);
  EXPECT_EQ(row.sensor_present[0], 0);
  EXPECT_EQ(row.sensor_present[3], 0);  // gone with the second report; D to F are not cleared
  // Kind 3 keeps its running hold-off, while those of the module and of kind 0 were set to 0.
  EXPECT_EQ(row.hold_off[4], 10);
  EXPECT_EQ(effects_.publications, publications + 1);
  // The module's hold-off was cleared: it never counts as vanished.
  for (int i = 0; i < 12; ++i) send(2, RowUnitReport{});
  EXPECT_EQ(record_.rows[2].module_vanished, 0);
  send(2, RowUnitReport{});
  EXPECT_EQ(record_.rows[2].reset_count, 4);  // resets survive the clearing
  // The clearing removed the samples, and invalid reports without a module state add none. The 4
  // resets that remain are what makes this 1 instead of 0.
  EXPECT_EQ(record_.rows[2].comm_quality, 1);
}

TEST(RowUnitReportsTest, ReadsTheStatusByteValueAndRecentCodes) {
  ThreadComm::DcRowUnitPacket packet;
  std::memset(&packet, 0, sizeof packet);
  // 0xCC is 1100 1100: bit 7 valid, bit 6 present and the low six bits 001100, which is 12.
  packet.entries[53].flags = 0xCC;  // valid, present, code 12
  packet.entries[53].sensor_value = 99;
  packet.details[53].sensor_type[0] = 13;
  packet.details[53].sensor_type[2] = 7;
  // Averages follow the three sensor types in the recent list, so average 1 lands in slot 4, where
  // 0xFFFF reads as -1 in a signed 16-bit value.
  packet.details[53].sensor_average[1] = 0xFFFF;
  packet.entries[0].flags = 0x3F;  // not valid
  const auto reports = row_unit_reports(packet);
  EXPECT_TRUE(reports[53].valid);
  EXPECT_TRUE(reports[53].present);
  EXPECT_EQ(reports[53].code, 12);
  EXPECT_EQ(reports[53].value, 99);
  EXPECT_EQ(reports[53].recent, (std::array<int16_t, 6>{13, 0, 7, 0, -1, 0}));
  EXPECT_EQ(reports[53].resets, 0);
  EXPECT_EQ(reports[53].error, 0);
  EXPECT_FALSE(reports[0].valid);
  EXPECT_FALSE(reports[0].present);
  // The code is taken from the low six bits even when the entry is not valid, so readers have to
  // check valid first.
  EXPECT_EQ(reports[0].code, 63);
}

}  // namespace
