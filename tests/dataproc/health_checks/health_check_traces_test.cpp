// The debug lines of the staged voltage/current checks (the two kRotor
// tests, the Vellox and the system test), each table over the checks: the
// module data requests and the switch stop, the stage changes, a module
// packet and its measurements, the CSV periods, and the results.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/health_checks/krotor/krotor_insecticide_voltage_current_test.h"
#include "dataproc/health_checks/krotor/krotor_voltage_current_test.h"
#include "dataproc/health_checks/system_voltage/system_voltage_current_test.h"
#include "dataproc/health_checks/vellox/vellox_voltage_current_test.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/health_check_run.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using veltrin::config::PlanterConfig_Planter;

constexpr uint8_t kTracedMasterPlantOff = 0x80;

// One check as the tables drive it.
struct TracedCheck {
  std::string name;  // the log prefix
  int* option;
  uint8_t device;  // of the packets it takes
  std::function<void()> start;
  std::function<void(uint8_t)> update;
  std::function<void(const HighSpeedSample&)> take;
  std::function<bool()> active;
  std::function<bool()> running;  // waiting or active
  std::function<uint32_t()> stage;
  std::function<int64_t()> start_us;
};

template <typename Test>
TracedCheck traced(const char* name, int& option, uint8_t device, Test& test, const system_info_data& info,
                   std::function<void()> start) {
  using State = decltype(test.state());
  TracedCheck check;
  check.name = name;
  check.option = &option;
  check.device = device;
  check.start = std::move(start);
  check.update = [&test, &info](uint8_t switches) { test.update_state(switches, info); };
  check.take = [&test, &info](const HighSpeedSample& sample) { test.process_srm_high_speed_data(sample, info); };
  check.active = [&test] { return test.state() == State::Active; };
  check.running = [&test] {
    if constexpr (requires { State::WaitingForAutoload; }) {
      if (test.state() == State::WaitingForAutoload) return true;
    }
    return test.state() == State::Active;
  };
  check.stage = [&test] { return test.stage(); };
  check.start_us = [&test] { return static_cast<int64_t>(test.record().start_us); };
  return check;
}

// Rows 0 and 1 active, a belt gain of 10 and no offset.
veltrin::config::PlanterConfig traced_vellox_planter() {
  veltrin::config::PlanterConfig config = krotor_health_check_planter(2);
  config.mutable_vellox()->set_ground_speed_gain(10.0f);
  config.mutable_vellox()->set_ground_speed_offset(0.0f);
  return config;
}

// The check's lines since the last take, without its name, that begin
// with one of starts.
std::vector<std::string> trace_lines_of(const std::string& name, const std::vector<std::string>& starts) {
  std::vector<std::string> lines;
  for (const std::string& line : take_log_line_texts()) {
    if (line.compare(0, name.size(), name) != 0) continue;
    const std::string text = line.substr(name.size());
    for (const std::string& start : starts) {
      if (text.compare(0, start.size(), start) == 0) {
        lines.push_back(text);
        break;
      }
    }
  }
  return lines;
}

// A pattern of the literal text in which "<int>" stands for a whole number.
std::string pattern_of(const std::string& text) {
  static const std::string kInt = "<int>";
  std::string pattern;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, kInt.size(), kInt) == 0) {
      pattern += R"(\d+)";
      i += kInt.size() - 1;
      continue;
    }
    if (std::string("\\^$.|?*+()[]{}").find(text[i]) != std::string::npos) pattern += '\\';
    pattern += text[i];
  }
  return pattern;
}

void expect_lines(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  for (std::size_t i = 0; i < std::min(lines.size(), expected.size()); ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], std::regex(pattern_of(expected[i]))))
        << "line " << i << ": " << lines[i] << "\nexpected: " << expected[i];
  }
  EXPECT_EQ(lines.size(), expected.size());
}

// The value with that many decimals.
std::string decimals_text(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

class StagedCheckTraces : public ::testing::Test {
 protected:
  StagedCheckTraces() {
    ::mkdir("data", 0755);
    info_->feature_status[4] = 0x02;  // a Vellox
    for (uint8_t row = 0; row < 2; ++row) {
      info_->row_srm[row] = static_cast<uint8_t>(row + 1);
      info_->srm[row + 1u].periph_state = PERIPH_ACTIVE;
    }
  }

  TracedCheck krotor(PlanterConfig_Planter::DriveSystem drive = PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR) {
    return traced("KRotorVoltageCurrentTest ", opt::d_krotor_health_check, 9, krotor_, *info_,
                  [this, drive] { krotor_.start_test(health_check_config(krotor_health_check_planter(2, drive)), 0); });
  }
  TracedCheck insecticide() {
    return traced("KRotorInsecticideVoltageCurrentTest ", opt::d_krotor_health_check, 11, insecticide_, *info_, [this] {
      insecticide_.start_test(health_check_config(insecticide_health_check_planter({true, true})));
    });
  }
  TracedCheck vellox() {
    return traced("VelloxVoltageCurrentTest ", opt::d_vellox_health_check, VelloxVoltageCurrentTest::kDevice, vellox_,
                  *info_, [this] { vellox_.start_test(health_check_config(traced_vellox_planter()), *info_); });
  }
  TracedCheck system() {
    return traced("SystemVoltageCurrentTest ", opt::d_system_health_check, 9, system_, *info_,
                  [this] { system_.start_test(health_check_config(krotor_health_check_planter(2)), *info_); });
  }

  void tick(TracedCheck& check, uint8_t switches = kAutoloadHeld) {
    clock_.advance_us(kHealthCheckTickUs);
    check.update(switches);
  }
  // Starts the check and ticks it until its run is going.
  void start_run(TracedCheck& check) {
    check.start();
    for (int i = 0; i < 100 && !check.active(); ++i) tick(check);
    if (check.start_us() == 0) tick(check);  // the run's start is taken up at the next step
  }
  int64_t run_us(TracedCheck& check) { return clock_.monotonic_us() - check.start_us(); }

  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
  ManualClock clock_;
  RecordingHealthCheckOutputs outputs_;
  std::unique_ptr<system_info_data> info_ = health_check_info(2);
  KRotorVoltageCurrentTest krotor_{clock_, outputs_};
  KRotorInsecticideVoltageCurrentTest insecticide_{clock_, outputs_};
  VelloxVoltageCurrentTest vellox_{clock_, outputs_};
  SystemVoltageCurrentTest system_{clock_, outputs_};
};

// The run going active, each module data request with its due time, the
// time of the step and the next request, all from the run's start, and a
// stop by the switches in the words of the check.
TEST_F(StagedCheckTraces, EachDataRequestAndTheSwitchStopInTheChecksWords) {
  struct Case {
    TracedCheck check;
    std::vector<std::string> lines;
  };
  Case cases[] = {
      {krotor(),
       {"_update_state switches set now going active", "_update_state ndwpu=0.000000 ctu=0.000000 after start",
        "_update_state setting ndwpu=1.000000 after start", "_update_state ndwpu=1.000000 ctu=1.020000 after start",
        "_update_state setting ndwpu=2.000000 after start", "_update_state switches not set correctly during test"}},
      {insecticide(),
       {"_update_state switches set now going active", "_update_state ndwpu=0.000000 ctu=0.000000 after start",
        "_update_state setting ndwpu=1.000000 after start", "_update_state ndwpu=1.000000 ctu=1.020000 after start",
        "_update_state setting ndwpu=2.000000 after start", "_update_state switches not set correctly during test"}},
      // The next request is traced before the request, its time after it.
      {system(),
       {"_update_state switches set now going active", "_update_state setting ndwpu=1.000000 after start",
        "_update_state ndwpu=1.000000 ctu=0.000000 after start", "_update_state setting ndwpu=2.000000 after start",
        "_update_state ndwpu=2.000000 ctu=1.020000 after start", "_update_state switches released during test"}},
      // A start runs at once; the next request is a second after the step.
      {vellox(),
       {"_update_state setting ndwpu=1.000000 after start", "_update_state ndwpu=1.000000 ctu=0.000000 after start",
        "_update_state setting ndwpu=2.020000 after start", "_update_state ndwpu=2.020000 ctu=1.020000 after start",
        "_update_state switches off during test"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.check.name);
    ScopedOption traced_option(*c.check.option, 1);
    take_log_lines();
    start_run(c.check);
    while (run_us(c.check) < 1'100'000) tick(c.check);
    tick(c.check, kTracedMasterPlantOff);
    EXPECT_EQ(
        trace_lines_of(c.check.name, {"_update_state ndwpu", "_update_state setting ndwpu", "_update_state switches"}),
        c.lines);
  }
}

// A stage as its end traces it: the stage, when it ends and how long the
// stage after it lasts, in microseconds from the run's start.
struct StageEnd {
  const char* name;
  int64_t end_us;
  const char* next;  // null at the end of the run
  int64_t next_us;
};

// When a 60 ms tick first reaches time_us after the run's start.
int64_t ticked_us(int64_t time_us) {
  return (time_us + kHealthCheckTickUs - 1) / kHealthCheckTickUs * kHealthCheckTickUs;
}

std::string stage_set(const char* stage, int64_t at_us, int64_t duration_us, int64_t change_us) {
  return "current-start=" + decimals_text(at_us / 1e6, 2) + " duration=" + decimals_text(duration_us / 1e6, 2) +
         " setting stage=" + stage + " next_change=" + decimals_text((change_us - at_us) / 1e6, 2) + " from now";
}

// The kRotor tests' traces of their stages: the first period a second into
// each stage but the zero-speed first one of a pass.
std::vector<std::string> krotor_stage_lines(const char* change, int64_t start_us, const std::vector<StageEnd>& ends) {
  std::vector<std::string> lines = {stage_set("PRE_1", 0, ends[0].end_us, ends[0].end_us)};
  for (const StageEnd& end : ends) {
    const int64_t at_us = ticked_us(end.end_us);
    lines.push_back(change);
    const bool period = end.next != nullptr && std::string(end.next) != "PRE_SPEED_1";
    const int64_t write_us = end.end_us + 1'000'000;
    lines.push_back(
        std::string("update_state finishing stage ") + end.name + " _csv_next_write_usec=" +
        (period ? decimals_text((start_us + write_us) / 1e6, 6) + " or " + decimals_text((write_us - at_us) / 1e6, 6)
                : "0.000000 or 0.000000") +
        " from now");
    if (end.next == nullptr) continue;
    if (!period) lines.push_back("setting tank_index=1 stage=PRE_SPEED_1");
    lines.push_back(stage_set(end.next, at_us, end.next_us, end.end_us + end.next_us));
  }
  return lines;
}

// One pass of the kRotor stages from pass_start_us, followed by next_pass
// (null: the run ends).
std::vector<StageEnd> krotor_pass(int64_t pass_start_us, int64_t settle_us, int64_t data_us, const char* next_pass) {
  const int64_t pre_us = 1'000'000;
  const char* names[] = {"PRE_SPEED_1", "SETTLE_1", "DATA_1", "PRE_SPEED_2", "SETTLE_2", "DATA_2", "PRE_SPEED_3"};
  const int64_t durations[] = {pre_us, settle_us, data_us, pre_us, settle_us, data_us, pre_us};
  std::vector<StageEnd> ends;
  int64_t end_us = pass_start_us;
  for (int i = 0; i < 7; ++i) {
    end_us += durations[i];
    ends.push_back({names[i], end_us, i < 6 ? names[i + 1] : next_pass, i < 6 ? durations[i + 1] : pre_us});
  }
  return ends;
}

// The Vellox traces: the first period 200 ms into each stage, the last
// stage's end without one.
std::vector<std::string> vellox_stage_lines(int64_t start_us) {
  const char* names[] = {"WARMUP", "PRE_DATA_1", "DATA_1", "POST_DATA_1", "PRE_DATA_2", "DATA_2", "POST_DATA_2"};
  const int64_t durations[] = {5'000'000, 4'000'000, 5'000'000, 1'000'000, 4'000'000, 5'000'000, 1'000'000};
  std::vector<std::string> lines = {
      stage_set("WARMUP", 0, durations[0], durations[0]),
      "_csv_next_write_usec=" + decimals_text((start_us + 200'000) / 1e6, 6) + " or 0.200000 from now"};
  int64_t end_us = 0;
  for (int i = 0; i < 7; ++i) {
    end_us += durations[i];
    const int64_t at_us = ticked_us(end_us);
    lines.push_back("at stage change warmup=5.00 pre_data=4.00 data=5.00 post_data=1.00");
    if (i == 6) {
      lines.push_back("update_state finishing stage POST_DATA_2 _csv_next_write_usec=0");
      continue;
    }
    const int64_t write_us = end_us + 200'000;
    lines.push_back(std::string("update_state finishing stage ") + names[i] +
                    " _csv_next_write_usec=" + decimals_text((start_us + write_us) / 1e6, 6) + " or " +
                    decimals_text((write_us - at_us) / 1e6, 6) + " from now");
    lines.push_back(stage_set(names[i + 1], at_us, durations[i + 1], end_us + durations[i + 1]));
  }
  return lines;
}

// Every stage change of a whole run: the change with the check's
// durations, the stage left with its next period's time (as the monotonic
// clock reads it, and from now), and the stage entered with the time since
// the run's start and until its own change.
TEST_F(StagedCheckTraces, EachStageChangeTracesTheStageLeftAndTheStageEntered) {
  struct Case {
    TracedCheck check;
    int64_t run_us;
    std::function<std::vector<std::string>(int64_t start_us)> lines;
  };
  Case cases[] = {
      {krotor(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT), 58'000'000,
       [](int64_t start_us) {
         std::vector<StageEnd> ends = krotor_pass(0, 3'000'000, 10'000'000, "PRE_SPEED_1");
         const std::vector<StageEnd> tank_2 = krotor_pass(29'000'000, 3'000'000, 10'000'000, nullptr);
         ends.insert(ends.end(), tank_2.begin(), tank_2.end());
         return krotor_stage_lines("at stage change pre_speed=1.00 settle=3.00 data=10.00", start_us, ends);
       }},
      {insecticide(), 17'000'000,
       [](int64_t start_us) {
         return krotor_stage_lines("at stage change pre_speed=1.00 settle=2.00 data=5.00", start_us,
                                   krotor_pass(0, 2'000'000, 5'000'000, nullptr));
       }},
      {vellox(), 25'000'000, vellox_stage_lines},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.check.name);
    ScopedOption traced_option(*c.check.option, 1);
    take_log_lines();
    start_run(c.check);
    const int64_t start_us = c.check.start_us();
    while (c.check.running() && run_us(c.check) <= c.run_us + 1'000'000) tick(c.check);
    EXPECT_FALSE(c.check.running());
    EXPECT_EQ(trace_lines_of(c.check.name, {"at stage change", "update_state finishing", "current-start",
                                            "setting tank_index", "_csv_next_write_usec"}),
              c.lines(start_us));
  }
}

// One sound drive's two packets of a data stage: the packet, the row's and
// the run's counts, each measurement the check takes, then the update step
// it runs. The kRotor and Vellox checks trace the changes of the recorded
// speed range; the system test takes only the voltage.
TEST_F(StagedCheckTraces, EachPacketTracesItsCountsAndEachMeasurementTaken) {
  const std::vector<std::string> krotor_lines = {
      "state=ACTIVE stage=DATA_1 process_srm_high_speed_data fields=2 srm=1 row=0 device=<int> f1t=1 f1va=520 "
      "f1vb=540 f2t=2 f2va=20 f2vb=0",
      "process_srm_high_speed_data setting row[0]res_rec=1 res_rec=1",
      "process_srm_high_speed_data_pair.voltage row=0 min  208h  520. 13.00V   avg  21ch  540. 13.50V",
      "process_srm_high_speed_data_pair.current row=0 avg   14h   20. 0.200A",
      "process_srm_high_speed_data state changed from ACTIVE to ACTIVE calling _update_state",
      "state=ACTIVE stage=DATA_1 process_srm_high_speed_data fields=2 srm=1 row=0 device=<int> f1t=3 f1va=150 "
      "f1vb=190 f2t=4 f2va=150 f2vb=151",
      "process_srm_high_speed_data setting row[0]res_rec=2 res_rec=2",
      "process_srm_high_speed_data_pair.duty_cycle row=0 min   96h  150. 14.6%   max   beh  190. 18.6%",
      "process_srm_high_speed_data_pair.speed row=0 min   96h  150.  30.0 RPS   max   97h  151.  30.2 RPS  "
      "settled=1 _csv_next_write_usec=<int>",
      "process_srm_high_speed_data_pair.speed row=0 new values 30.00 30.20 new array length=2 sorted 30.00 to 30.20",
      "process_srm_high_speed_data_pair.speed row=0 changing min from    0h    0.   0.0 RPS to   96h  150.  30.0 RPS",
      "process_srm_high_speed_data_pair.speed row=0 changing max from    0h    0.   0.0 RPS to   97h  151.  30.2 RPS",
      "process_srm_high_speed_data state changed from ACTIVE to ACTIVE calling _update_state",
  };
  struct Case {
    TracedCheck check;
    std::vector<std::string> lines;
  };
  Case cases[] = {
      {krotor(), krotor_lines},
      {insecticide(), krotor_lines},
      {vellox(),
       {"state=ACTIVE stage=DATA_1 process_srm_high_speed_data fields=2 srm=1 row=0 device=12 f1t=1 f1va=520 "
        "f1vb=540 f2t=2 f2va=20 f2vb=0",
        "process_srm_high_speed_data setting row[0]res_rec=1 res_rec=1",
        "state=ACTIVE stage=DATA_1 process_srm_high_speed_data_pair.voltage row=0 min=208h=520.=13.00V   "
        "avg=21ch=540.=13.50V  settled=1 _csv_next_write_usec=<int>",
        "state=ACTIVE stage=DATA_1 process_srm_high_speed_data_pair.current row=0 avg=014h=20.= 0.20A   "
        "max=000h=0.= 0.00A  settled=1 _csv_next_write_usec=<int>",
        "process_srm_high_speed_data state changed from ACTIVE to ACTIVE calling _update_state",
        "state=ACTIVE stage=DATA_1 process_srm_high_speed_data fields=2 srm=1 row=0 device=12 f1t=3 f1va=150 "
        "f1vb=190 f2t=4 f2va=150 f2vb=151",
        "process_srm_high_speed_data setting row[0]res_rec=2 res_rec=2",
        "state=ACTIVE stage=DATA_1 process_srm_high_speed_data_pair.duty_cycle row=0 min=096h=150.=14.6%   "
        "max=0beh=190.=18.6%  settled=1 _csv_next_write_usec=<int>",
        "state=ACTIVE stage=DATA_1 process_srm_high_speed_data_pair.speed row=0 min=096h=150.=30.00 FPS   "
        "max=097h=151.=30.20 FPS  settled=1 _csv_next_write_usec=<int>",
        "state=ACTIVE stage=DATA_1 process_srm_high_speed_data_pair.speed row=0 changing min from   0h    0.  0.00 "
        "FPS to  96h  150. 30.00 FPS",
        "state=ACTIVE stage=DATA_1 process_srm_high_speed_data_pair.speed row=0 changing max from   0h    0.  0.00 "
        "FPS to  97h  151. 30.20 FPS",
        "process_srm_high_speed_data state changed from ACTIVE to ACTIVE calling _update_state"}},
      {system(),
       {"state=ACTIVE stage=DATA process_srm_high_speed_data fields=2 srm=1 row=0 device=9 f1t=1 f1va=520 f1vb=540 "
        "f2t=2 f2va=20 f2vb=0",
        "process_srm_high_speed_data setting row[0]res_rec=1 res_rec=1",
        "state=ACTIVE stage=DATA process_srm_high_speed_data_pair.voltage row=0 min  208h  520. 13.00V   avg  21ch  "
        "540. 13.50V",
        "process_srm_high_speed_data results updated calling _update_state",
        "state=ACTIVE stage=DATA process_srm_high_speed_data fields=2 srm=1 row=0 device=9 f1t=3 f1va=150 f1vb=190 "
        "f2t=4 f2va=150 f2vb=151",
        "process_srm_high_speed_data setting row[0]res_rec=2 res_rec=2",
        "process_srm_high_speed_data results updated calling _update_state"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.check.name);
    ScopedOption traced_option(*c.check.option, 1);
    start_run(c.check);
    for (int i = 0; i < 1000 && c.check.stage() != 2; ++i) tick(c.check);  // the first data stage
    ASSERT_EQ(c.check.stage(), 2u);
    take_log_lines();
    for (const HighSpeedSample& sample : sound_drive_samples(1, c.check.device, 30.0)) c.check.take(sample);
    expect_lines(trace_lines_of(c.check.name, {"state=", "process_srm_high_speed_data"}), c.lines);
  }
}

// The log's first steps and first period: the statistics cleared and the
// header written where the file begins, then the period written with its
// time from the start and the next period's time (as the monotonic clock
// reads it, or from the start, and from now), the Vellox test's key cells
// and blocks and the system test's devices, and the statistics cleared.
TEST_F(StagedCheckTraces, TheLogTracesItsHeaderAndEachPeriodWithTheNextOne) {
  struct Case {
    TracedCheck check;
    int64_t run_us;
    std::function<std::vector<std::string>(int64_t start_us)> lines;
  };
  const auto krotor_lines = [](int64_t start_us) {
    return std::vector<std::string>{
        "_csv_clear", "_csv_write_header", "_csv_period_write stage=SETTLE_1 time from start=2.040000",
        "_csv_period_write stage=SETTLE_1 _csv_next_write_usec=" + decimals_text((start_us + 3'000'000) / 1e6, 6) +
            " which is now+0.960000",
        "_csv_clear"};
  };
  Case cases[] = {
      {krotor(), 2'100'000, krotor_lines},
      {insecticide(), 2'100'000, krotor_lines},
      {vellox(), 300'000,
       [](int64_t start_us) {
         return std::vector<std::string>{
             "_csv_clear",
             "_csv_write_header",
             "_csv_next_write_usec=" + decimals_text((start_us + 200'000) / 1e6, 6) + " or 0.200000 from now",
             "_csv_period_write stage=WARMUP time from start=0.240000",
             "_csv_period_write stage=WARMUP _csv_next_write_usec=" + decimals_text((start_us + 400'000) / 1e6, 6) +
                 " which is now+0.160000",
             "_csv_period_write usec_since_start=240000 speed_mph=0.5 speed_fps=7.3 stage=WARMUP",
             "_csv_period_write_reading_type type=voltage places=2 scaling=0.025 usec_since_start=0.240000",
             "_csv_period_write_reading_type type=current places=2 scaling=0.01 usec_since_start=0.240000",
             "_csv_period_write_reading_type type=duty_cycle places=0 scaling=0.0976562 usec_since_start=0.240000",
             "_csv_period_write_reading_type type=speed places=2 scaling=0.2 usec_since_start=0.240000",
             "_csv_clear"};
       }},
      {system(), 1'600'000,
       [](int64_t) {
         return std::vector<std::string>{
             "_csv_clear",
             "_csv_write_header",
             "_csv_period_write stage=SETTLE time from start=1.500000",
             "_csv_period_write stage=SETTLE _csv_next_write_usec=start+2.000000 which is now+0.500000",
             "_csv_period_write Vellox usec_since_start=1500000 stage=SETTLE",
             "_csv_period_write_min_avg_reading_type type=voltage places=2 scaling=0.025 usec_since_start=1.500000",
             "_csv_period_write kRotor usec_since_start=1500000 stage=SETTLE",
             "_csv_period_write_min_avg_reading_type type=voltage places=2 scaling=0.025 usec_since_start=1.500000",
             "_csv_clear"};
       }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.check.name);
    ScopedOption traced_option(*c.check.option, 1);
    take_log_lines();
    start_run(c.check);
    while (run_us(c.check) < c.run_us) tick(c.check);
    EXPECT_EQ(trace_lines_of(c.check.name, {"_csv_"}), c.lines(c.check.start_us()));
  }
}

// The results of a run in which row 0 answered once in each data stage
// with one voltage and current packet and five duty-cycle and speed
// packets, and row 1 never answered: each check of the answering row with
// its readings, limits and statuses, the speed readings before and after
// their sorting and pruning, and the silent row.
TEST_F(StagedCheckTraces, TheResultsTraceEveryCheckOfEveryRow) {
  struct Case {
    TracedCheck check;
    int64_t run_us;
    std::array<uint16_t, 2> lowest_speed;  // raw, of the five packets at each speed
    std::vector<std::string> lines;
  };
  Case cases[] = {
      {krotor(),
       29'000'000,
       {148, 398},
       {
           "results row=0 voltage responses=2 average=13.50 minimum=13.00 status=1",
           "results row=0 speed=0 current responses=1 average=0.2 status=1",
           "results row=0 speed=0 duty cycle responses=5 min=14.6% max=18.6% limit=30.0% statuses=1 1",
           "row=0 tank=0 speed=0 speeds 10 values before sorting: 148 149 149 150 150 151 151 152 152 153",
           "row=0 tank=0 speed=0 speeds before pruning: 148 149 149 150 150 151 151 152 152 153",
           "row=0 tank=0 speed=0 speeds 10 values before pruning range from 148 to 153 bits from 29.6 to 30.6 RPS",
           "_prune_speeds_array pruned=4 before=10 int=2 final=6",
           "row=0 tank=0 speed=0 speeds after pruning: 149 150 150 151 151 152",
           "row=0 tank=0 speed=0 speeds 6 values after pruning range from 149 to 152 bits from 29.8 to 30.4 RPS",
           "results row=0 tank=0 speed=0 speeds responses=5 wanted=30.0 min=149=29.8 max=152=30.4 status=1",
           "results row=0 speed=1 current responses=1 average=0.2 status=1",
           "results row=0 speed=1 duty cycle responses=5 min=14.6% max=18.6% limit=60.0% statuses=1 1",
           "row=0 tank=0 speed=1 speeds 10 values before sorting: 398 399 399 400 400 401 401 402 402 403",
           "row=0 tank=0 speed=1 speeds before pruning: 398 399 399 400 400 401 401 402 402 403",
           "row=0 tank=0 speed=1 speeds 10 values before pruning range from 398 to 403 bits from 79.6 to 80.6 RPS",
           "_prune_speeds_array pruned=4 before=10 int=2 final=6",
           "row=0 tank=0 speed=1 speeds after pruning: 399 400 400 401 401 402",
           "row=0 tank=0 speed=1 speeds 6 values after pruning range from 399 to 402 bits from 79.8 to 80.4 RPS",
           "results row=0 tank=0 speed=1 speeds responses=5 wanted=80.0 min=399=79.8 max=402=80.4 status=1",
           "results row=1 no responses",
       }},
      {insecticide(),
       17'000'000,
       {46, 317},
       {
           "results row=0 voltage responses=2 average=13.50 minimum=13.00 status=1",
           "results row=0 speed=0 current responses=1 average=0.2 status=1",
           "results row=0 speed=0 duty cycle responses=5 min=14.6% max=18.6% limit=20.0% statuses=1 1",
           "row=0 tank=0 speed=0 speeds 10 values before sorting: 46 47 47 48 48 49 49 50 50 51",
           "row=0 tank=0 speed=0 speeds before pruning: 46 47 47 48 48 49 49 50 50 51",
           "row=0 tank=0 speed=0 speeds 10 values before pruning range from 46 to 51 bits from 9.2 to 10.2 RPS",
           "_prune_speeds_array pruned=4 before=10 int=2 final=6",
           "row=0 tank=0 speed=0 speeds after pruning: 47 48 48 49 49 50",
           "row=0 tank=0 speed=0 speeds 6 values after pruning range from 47 to 50 bits from 9.4 to 10.0 RPS",
           "results row=0 tank=0 speed=0 speeds responses=5 wanted=9.6 min=47=9.4 max=50=10.0 status=1",
           "results row=0 speed=1 current responses=1 average=0.2 status=1",
           "results row=0 speed=1 duty cycle responses=5 min=14.6% max=18.6% limit=50.0% statuses=1 1",
           "row=0 tank=0 speed=1 speeds 10 values before sorting: 317 318 318 319 319 320 320 321 321 322",
           "row=0 tank=0 speed=1 speeds before pruning: 317 318 318 319 319 320 320 321 321 322",
           "row=0 tank=0 speed=1 speeds 10 values before pruning range from 317 to 322 bits from 63.4 to 64.4 RPS",
           "_prune_speeds_array pruned=4 before=10 int=2 final=6",
           "row=0 tank=0 speed=1 speeds after pruning: 318 319 319 320 320 321",
           "row=0 tank=0 speed=1 speeds 6 values after pruning range from 318 to 321 bits from 63.6 to 64.2 RPS",
           "results row=0 tank=0 speed=1 speeds responses=5 wanted=63.8 min=318=63.6 max=321=64.2 status=1",
           "results row=1 no responses",
       }},
      // The readings come unsorted; a tenth is pruned at each end.
      {vellox(),
       25'000'000,
       {34, 731},
       {
           "results row=0 voltage responses=2 average=13.50 minimum=13.00 status=1",
           "results row=0 speed=0 current responses=1 average=0.20 status=1",
           "results row=0 speed=0 duty cycle responses=5 min=14.65% max=18.55% limit=30.00% statuses=1 1",
           "row=0 speed=0 speeds in FPS before sorting: 7.60 7.80 7.40 7.60 7.20 7.40 7.00 7.20 6.80 7.00",
           "row=0 speed=0 speeds in FPS before pruning: 6.80 7.00 7.00 7.20 7.20 7.40 7.40 7.60 7.60 7.80",
           "_prune_speeds_array pruned=2 before=10 int=1 final=8",
           "row=0 speed=0 speeds in FPS after pruning: 7.00 7.00 7.20 7.20 7.40 7.40 7.60 7.60",
           "row=0 speed=0 speeds after pruning range from 7.00 to 7.60 FPS",
           "results row=0 speed=0 speeds responses=5 wanted=7.33 min=7.00 max=7.60 statuses=1 1",
           "results row=0 speed=1 current responses=1 average=0.20 status=1",
           "results row=0 speed=1 duty cycle responses=5 min=14.65% max=18.55% limit=95.00% statuses=1 1",
           "row=0 speed=1 speeds in FPS before sorting: 147.00 147.20 146.80 147.00 146.60 146.80 146.40 146.60 "
           "146.20 146.40",
           "row=0 speed=1 speeds in FPS before pruning: 146.20 146.40 146.40 146.60 146.60 146.80 146.80 147.00 "
           "147.00 147.20",
           "_prune_speeds_array pruned=2 before=10 int=1 final=8",
           "row=0 speed=1 speeds in FPS after pruning: 146.40 146.40 146.60 146.60 146.80 146.80 147.00 147.00",
           "row=0 speed=1 speeds after pruning range from 146.40 to 147.00 FPS",
           "results row=0 speed=1 speeds responses=5 wanted=146.67 min=146.40 max=147.00 statuses=1 1",
           "results row=0 ",
           "results row=1 no responses",
           "results row=1 voltage responses=0 status=0",
           "results row=1 speed=0 current responses=0 status=0",
           "results row=1 speed=0 duty cycle responses=0 statuses=0 0",
           "results row=1 speed=0 speeds responses=0 wanted=7.33 statuses=0 0",
           "results row=1 speed=1 current responses=0 status=0",
           "results row=1 speed=1 duty cycle responses=0 statuses=0 0",
           "results row=1 speed=1 speeds responses=0 wanted=146.67 statuses=0 0",
           "results row=1 ",
       }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.check.name);
    ScopedOption traced_option(*c.check.option, 1);
    start_run(c.check);
    take_log_lines();
    bool fed[2] = {false, false};
    while (c.check.running() && run_us(c.check) <= c.run_us + 1'000'000) {
      tick(c.check);
      const uint32_t stage = c.check.stage();
      if (!c.check.active() || (stage != 2 && stage != 5) || fed[stage == 5]) continue;
      fed[stage == 5] = true;
      const uint16_t lowest = c.lowest_speed[stage == 5];
      c.check.take(high_speed_sample(1, c.check.device, {kHighSpeedVoltage, 520, 540}, {kHighSpeedCurrent, 20, 0}));
      for (int i = 4; i >= 0; --i) {
        const auto speed = static_cast<uint16_t>(lowest + i);
        c.check.take(high_speed_sample(1, c.check.device, {kHighSpeedDutyCycle, 150, 190},
                                       {kHighSpeedSpeed, speed, static_cast<uint16_t>(speed + 1)}));
      }
    }
    EXPECT_FALSE(c.check.running());
    expect_lines(trace_lines_of(c.check.name, {"results ", "row=", "_prune_speeds_array"}), c.lines);
  }
}

// The lines are written only with the check's option or the detailed
// log on: a whole run with a sound packet in each data stage traces its
// stages, packets, periods and results with either and nothing without.
TEST_F(StagedCheckTraces, TheLinesNeedTheChecksOptionOrTheDetailedLog) {
  TracedCheck cases[] = {krotor(), insecticide(), vellox(), system()};
  const std::vector<std::string> kinds = {"at stage change", "process_srm_high_speed_data_pair",
                                          "_csv_period_write stage=", "results "};
  for (TracedCheck& check : cases) {
    for (const bool detailed : {false, true}) {
      SCOPED_TRACE(check.name + (detailed ? "with the detailed log" : "without an option"));
      ScopedOption detailed_log(opt::d_detailed_log, detailed ? 1 : 0);
      take_log_lines();
      start_run(check);
      bool fed[2] = {false, false};
      while (check.running() && run_us(check) <= 100'000'000) {
        tick(check);
        const uint32_t stage = check.stage();
        if (!check.active() || (stage != 2 && stage != 5) || fed[stage == 5]) continue;
        fed[stage == 5] = true;
        for (const HighSpeedSample& sample : sound_drive_samples(1, check.device, 30.0)) check.take(sample);
      }
      EXPECT_FALSE(check.running());
      const std::vector<std::string> lines = trace_lines_of(check.name, {""});
      if (!detailed) {
        EXPECT_TRUE(lines.empty()) << lines.front();
        continue;
      }
      for (const std::string& kind : kinds) EXPECT_GT(count_lines_containing(lines, kind), 0) << kind;
    }
  }
}

}  // namespace
