// The pieces the staged health checks share: the kRotor reading of the
// cab switches, the 50 ms tick of every check, the judging of a kRotor
// drive against its limits, the pruning of speed readings, the decoding
// of a high-speed data packet and the CSV blocks.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dataproc/health_checks/health_check_csv.h"
#include "dataproc/health_checks/health_check_objects.h"
#include "dataproc/health_checks/high_speed_sample.h"
#include "dataproc/health_checks/krotor/krotor_drive_results.h"
#include "dataproc/health_checks/staged_health_check.h"
#include "support/debug_log_lines.h"
#include "support/health_check_run.h"
#include "support/temp_dir.h"

namespace {

TEST(KRotorSwitches, MasterBeforeMiddleBeforeTheAutoloadPair) {
  struct Case {
    uint8_t switches;
    bool network_up;
    bool incab_active;
    bool forced;
    bool ok;
    CheckState reason;
  };
  const std::vector<Case> cases = {
      {0x22, true, true, false, true, CheckState::StoppedError},
      {0xA2, true, true, false, false, CheckState::StoppedMasterPlantOff},
      {0xB2, true, true, false, false, CheckState::StoppedMasterPlantOff},
      {0x32, true, true, false, false, CheckState::StoppedMiddleSectionOff},
      {0x02, true, true, false, false, CheckState::StoppedAutoloadReleased},
      {0x20, true, true, false, false, CheckState::StoppedAutoloadReleased},
      {0x22, false, true, false, false, CheckState::StoppedError},
      {0x22, true, false, false, false, CheckState::StoppedError},
      {0x80, false, true, true, true, CheckState::StoppedError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int{c.switches} << " up " << c.network_up << " incab "
                                    << c.incab_active << " forced " << c.forced);
    auto info = health_check_info(1);
    if (!c.network_up) info->system_status = 0;
    if (!c.incab_active) info->incab.entry.periph_state = PERIPH_LOST;
    const SwitchEvaluation result = evaluate_krotor_switches(c.switches, *info, c.forced);
    EXPECT_EQ(result.switches_ok, c.ok);
    EXPECT_EQ(result.stop_reason, c.reason);
  }
}

TEST(HealthCheckTick, TicksOnlyWhenMoreThanFiftyMillisecondsPassed) {
  ManualClock clock;
  RecordingHealthCheckOutputs outputs;
  HealthCheckObjects checks(clock, outputs);
  const auto info = health_check_info(4);
  checks.krotor_voltage_current.start_test(health_check_config(krotor_health_check_planter(4)), 0);
  checks.update_all(0, *info, 1'000'000);
  ASSERT_EQ(checks.krotor_voltage_current.state(), CheckState::WaitingForAutoload);
  checks.update_all(kAutoloadHeld, *info, 1'040'000);
  checks.update_all(kAutoloadHeld, *info, 1'050'000);
  EXPECT_EQ(checks.krotor_voltage_current.state(), CheckState::WaitingForAutoload);
  checks.update_all(kAutoloadHeld, *info, 1'050'001);
  EXPECT_EQ(checks.krotor_voltage_current.state(), CheckState::Active);
}

KRotorLimits no_load_limits() {
  return {10.0, 16.0, {1.00, 1.25}, {0.30, 0.60}, 0.9625, 1.0375, {30, 80}, {30, 80}};
}

// A drive with sound readings at both speeds, recorded in the data stages.
GuiKRotorDriveRecord sound_drive(KRotorSpeedArrays& speeds, GuiKRotorOverall& overall) {
  GuiKRotorDriveRecord drive{};
  clear_krotor_drive(drive);
  clear_krotor_overall(overall);
  for (int speed = 0; speed < 2; ++speed) {
    KRotorMeasurementContext context{true, speed, nullptr, 0};
    const auto raw = static_cast<uint16_t>(speed == 0 ? 150 : 400);
    for (const HighSpeedMeasurement& m : {HighSpeedMeasurement{kHighSpeedVoltage, 520, 540},
                                          HighSpeedMeasurement{kHighSpeedCurrent, 20, 0},
                                          HighSpeedMeasurement{kHighSpeedDutyCycle, 150, 190},
                                          HighSpeedMeasurement{kHighSpeedSpeed, raw, raw}}) {
      record_krotor_measurement(m, context, drive, speeds, overall);
    }
  }
  return drive;
}

TEST(KRotorDriveJudging, TheLimitsHoldAtTheirEdges) {
  struct Case {
    const char* name;
    std::function<void(GuiKRotorDriveRecord&, KRotorSpeedArrays&)> change;
    bool full_load;
    bool passed;
    std::string first_failure;
  };
  const std::vector<Case> cases = {
      {"sound", [](GuiKRotorDriveRecord&, KRotorSpeedArrays&) {}, false, true, ""},
      {"speeds 150 and 152 at 30 RPS",
       [](GuiKRotorDriveRecord&, KRotorSpeedArrays& s) { s[0] = {150, 152}; }, false, true, ""},
      {"speed 155 at 30 RPS", [](GuiKRotorDriveRecord&, KRotorSpeedArrays& s) { s[0] = {150, 156}; }, false, false,
       ", at 30.0 RPM on row 3 max rps 31.20 >= 31.13"},
      {"1.00 A at speed 1, No Load",
       [](GuiKRotorDriveRecord& d, KRotorSpeedArrays&) { d.speeds[0].current_sum = 100; }, false, false,
       ", at 30.0 RPM on row 3 avg current 1.00 >= 1.00"},
      {"1.00 A at speed 1, Full Load",
       [](GuiKRotorDriveRecord& d, KRotorSpeedArrays&) { d.speeds[0].current_sum = 100; }, true, true, ""},
      {"duty maximum 308", [](GuiKRotorDriveRecord& d, KRotorSpeedArrays&) { d.speeds[0].duty_max = 308; }, false,
       false, ", at 30.0 RPM on row 3 duty cycle max 0.3 >= 0.3"},
      {"duty maximum 307", [](GuiKRotorDriveRecord& d, KRotorSpeedArrays&) { d.speeds[0].duty_max = 307; }, false,
       true, ""},
      {"average voltage 16.0", [](GuiKRotorDriveRecord& d, KRotorSpeedArrays&) { d.voltage_sum = 2 * 640; }, false,
       false, ", on row 3 avg voltage 16.00 >= 16.00"},
      {"minimum voltage 9.975", [](GuiKRotorDriveRecord& d, KRotorSpeedArrays&) { d.voltage_min = 399; }, false,
       false, ", on row 3 min voltage 9.98 < 10.00"},
      {"no recorded speeds",
       [](GuiKRotorDriveRecord& d, KRotorSpeedArrays& s) {
         d.speeds[1].speed_recorded = 0;
         s[1].clear();
       },
       false, false, ", at 80.0 RPM on row 3 no speed data"},
      {"recorded speeds without an array", [](GuiKRotorDriveRecord&, KRotorSpeedArrays& s) { s[1].clear(); }, false,
       false, ", at 80.0 RPM on row 3 not enough speed data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KRotorSpeedArrays speeds;
    GuiKRotorOverall overall{};
    GuiKRotorDriveRecord drive = sound_drive(speeds, overall);
    c.change(drive, speeds);
    KRotorLimits limits = no_load_limits();
    if (c.full_load) {
      limits.current = {1.25, 1.75};
      limits.duty = {0.40, 0.70};
    }
    const KRotorDriveVerdict verdict = judge_krotor_drive(drive, speeds, overall, limits, 3);
    EXPECT_EQ(verdict.passed, c.passed);
    EXPECT_EQ(verdict.first_failure, c.first_failure);
    EXPECT_EQ(overall.speeds[0].ok != 0 && overall.speeds[1].ok != 0 && overall.voltage_ok != 0, c.passed);
  }
}

TEST(KRotorDriveJudging, ALowCurrentAndABadSpeedNameOnlyTheCurrentButClearBothFlags) {
  KRotorSpeedArrays speeds;
  GuiKRotorOverall overall{};
  GuiKRotorDriveRecord drive = sound_drive(speeds, overall);
  drive.speeds[0].current_sum = 200;
  speeds[0] = {43, 43};
  speeds[1] = {319, 320};
  KRotorLimits limits = no_load_limits();
  limits.band_low = 0.9;
  limits.band_high = 1.1;
  limits.target_rps = {9.57f, 63.8f};
  limits.rpm = {15.0, 100.0};
  const KRotorDriveVerdict verdict = judge_krotor_drive(drive, speeds, overall, limits, 2);
  EXPECT_EQ(verdict.first_failure, ", at 15.0 RPM on row 2 avg current 2.00 >= 1.00");
  EXPECT_EQ(drive.speeds[0].current_ok, 0u);
  EXPECT_EQ(drive.speeds[0].speed_ok, 0u);
  EXPECT_EQ(overall.speeds[0].current_ok[1], 0u);
  EXPECT_EQ(overall.speeds[0].speed_ok, 0u);
  EXPECT_EQ(overall.speeds[1].ok, 1u);

  drive.speeds[0].current_sum = 0;
  speeds[0] = {43, 43};
  speeds[1] = {319, 320};
  EXPECT_EQ(judge_krotor_drive(drive, speeds, overall, limits, 2).first_failure,
            ", at 15.0 RPM on row 2 min rps 8.60 < 8.61");
}

// A pruning is traced under the prefix given: the entries dropped, those
// before, the number dropped at each end and those left.
TEST(KRotorSpeedPruning, DropsTheTopAndBottomFifthOrTenth) {
  struct Case {
    std::vector<uint32_t> speeds;
    std::size_t divisor;
    std::vector<uint32_t> pruned;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, 5, {1, 2, 3, 4}, {}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       5,
       {3, 4, 5, 6, 7, 8},
       {"Test _prune_speeds_array pruned=4 before=10 int=2 final=6"}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
       10,
       {2, 3, 4, 5, 6, 7, 8, 9, 10},
       {"Test _prune_speeds_array pruned=2 before=11 int=1 final=9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speeds.size() << " by " << c.divisor);
    std::vector<uint32_t> speeds = c.speeds;
    take_log_lines();
    prune_speeds_array(speeds, c.divisor, "Test ");
    EXPECT_EQ(speeds, c.pruned);
    EXPECT_EQ(take_log_line_texts(), c.lines);
    speeds = c.speeds;
    prune_speeds_array(speeds, c.divisor);
    EXPECT_EQ(speeds, c.pruned);
    EXPECT_TRUE(take_log_line_texts().empty());
  }
}

TEST(HighSpeedSampleDecoding, ReadsTheTwelveBitFieldsOfTheWord) {
  // count 2, module 7, device 9, kinds 1 and 4, a1 0x123, b1 0x456, a2 0x789, b2 0xABC
  const uint64_t word = 9ull | (1ull << 8) | (4ull << 12) | (0x123ull << 16) | (0x456ull << 28) |
                        (0x789ull << 40) | (0xABCull << 52);
  uint8_t bytes[kHighSpeedPayloadSize] = {2, 0, 7, 0};
  for (int i = 0; i < 8; ++i) bytes[4 + i] = static_cast<uint8_t>(word >> (8 * i));
  HighSpeedSample sample;
  ASSERT_TRUE(decode_high_speed_sample(bytes, sizeof bytes, sample));
  EXPECT_EQ(sample.count, 2);
  EXPECT_EQ(sample.module, 7);
  EXPECT_EQ(sample.device, 9);
  EXPECT_EQ(sample.measurements[0].kind, 1);
  EXPECT_EQ(sample.measurements[0].a, 0x123);
  EXPECT_EQ(sample.measurements[0].b, 0x456);
  EXPECT_EQ(sample.measurements[1].kind, 4);
  EXPECT_EQ(sample.measurements[1].a, 0x789);
  EXPECT_EQ(sample.measurements[1].b, 0xABC);
  EXPECT_FALSE(decode_high_speed_sample(bytes, sizeof bytes - 1, sample));
  EXPECT_FALSE(decode_high_speed_sample(nullptr, sizeof bytes, sample));
}

TEST(HealthCheckCsvBlocks, WriteReadingsThenTheStatisticsOfRowsWithReadings) {
  TempDir dir;
  const std::string path = dir.file("log.csv");
  CsvValueStats stats;
  stats.add(0, 520, 540, 2 * 540);
  stats.add(0, 510, 560, 2 * 560);
  stats.add(3, 400, 400, 2 * 400);
  CsvValueStats empty;
  const CsvBlockFormat formats[] = {{"voltage", 2, 0.025}, {"speed", 1, 0.2}};
  const CsvValueStats both[] = {stats, empty};
  ASSERT_TRUE(append_csv_period(path.c_str(), "1.000000,1,30,SETTLE_1,", formats, both, 2, 2));
  EXPECT_EQ(read_file_text(path),
            "1.000000,1,30,SETTLE_1,voltage,readings,2,0,0,1\n"
            "1.000000,1,30,SETTLE_1,voltage,minimum,12.75,,,10.00\n"
            "1.000000,1,30,SETTLE_1,voltage,average,13.75,,,10.00\n"
            "1.000000,1,30,SETTLE_1,voltage,maximum,14.00,,,10.00\n"
            "1.000000,1,30,SETTLE_1,speed,readings,0,0\n");
  EXPECT_FALSE(append_csv_period(dir.file("missing/log.csv").c_str(), "", formats, both, 2, 2));
  EXPECT_EQ(csv_row_titles(2), ",Row 1,Row 2");
  EXPECT_EQ(csv_row_titles(60).size(), csv_row_titles(54).size());
}

TEST(HealthCheckCsvDate, IsTheMonotonicSecondsBeforeTheClockIsSet) {
  EXPECT_EQ(csv_date_text(1388793599, 77'900'000), "77");
  EXPECT_EQ(csv_date_text(1388793600, 77'900'000).size(), 19u);
}

}  // namespace
