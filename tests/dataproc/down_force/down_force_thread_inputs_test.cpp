// The downforce inputs joined from the thread's monitors: failed rows from
// the row failure monitor and the row modules' load-sensor events, the
// in-cab downforce flags, and the auto hold that a failed row brings.
#include "dataproc/down_force/down_force_thread_inputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/down_force/down_force_fixture.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/monitors/monitor_posts.h"
#include "dataproc/monitors/row_modules/srm_events.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "options/options.h"
#include "packets/dc_srm_packets.h"
#include "packets/population_status.h"
#include "support/debug_log_lines.h"
#include "support/running_system_event_log.h"
#include "support/scoped_option.h"

namespace {

using veltrin::config::ConfigRef;
using veltrin::config::PlanterConfig;

// Rows 0 to 7 exist; one case below uses row 8 to show that rows past the count are ignored.
constexpr int kRows = 8;

ConfigRef kalvorn_config() {
  PlanterConfig config;
  config.mutable_down_force()->set_down_force_system(PlanterConfig::DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  return ConfigRef(std::make_shared<const PlanterConfig>(config),
                   std::make_shared<const veltrin::config::CTDependencyList>());
}

// What the row failure monitor holds for one row: its alarm state and the flags that qualify it,
// such as muted.
struct RowState {
  int row;
  uint8_t state;
  uint8_t flags;
};

// One setup of failures with the outcome expected from both sets of inputs. The defaults stand for
// no row module event.
struct ThreadInputsCase {
  const char* name;
  std::vector<RowState> rows;  // the row failure monitor's rows
  int srm_row = -1;            // the row whose module reports srm_code
  int32_t srm_code = 0;
  // Rows failed by either source. failed_rows counts those of the row failure monitor alone, so a
  // load pin event marks its row here and leaves the count at 0.
  std::vector<int> failed;  // rows the inputs mark failed
  int32_t failed_rows = 0;
};

// The thread's record, lift state and monitors, with the posting of events
// recorded.
struct ThreadState {
  // Without a row count the alarm rows would lie beyond the count and be ignored.
  ThreadState() { population_.row_count = kRows; }

  void apply(const ThreadInputsCase& c) {
    for (const RowState& r : c.rows) {
      population_.row[static_cast<std::size_t>(r.row)].state = r.state;
      population_.row[static_cast<std::size_t>(r.row)].flags = r.flags;
    }
    // Code 0 means that the case has no module event, and no packet is processed.
    if (c.srm_code != 0) {
      ThreadComm::DcSrmEventStatusPacket packet{};
      packet.header.type = ThreadComm::DC_PACKET_TYPE_SRM_EVENT_STATUS;
      // The module number counts from 1, the row from 0.
      packet.module = static_cast<uint8_t>(c.srm_row + 1);
      packet.row = static_cast<uint8_t>(c.srm_row);
      const int bit = c.srm_code - 900;
      // Each code above 900 has one bit, the lowest in byte 0. 903 is bit 3 of byte 0, value 8;
      // 930 is bit 30, which is byte 3, bit 6, value 64.
      packet.data[bit / 8] = static_cast<uint8_t>(1u << (bit % 8));
      events_.process_srm_events_packet(packet.header, kalvorn_config());
    }
  }
  DownForceMonitors monitors() const { return {population_, events_}; }

  RunningSystemEventLog log_;
  MonitorPosts posts_;
  system_info_data info_;
  PlanterLiftState lift_;
  population_status_t population_{};
  DataProc::SrmEvents events_;
};

TEST(DownForceThreadInputs, FailedRowsComeFromTheRowFailureMonitorAndTheRowModulesFaultEvents) {
  // An alarm counts, with or without the candidate flag, unless the row is muted; an alert does
  // not. Of the module events, the load pin ones mark the row, while 905 and 906 do not. A row
  // reported by both sources is marked once.
  const ThreadInputsCase cases[] = {
      {"no failure", {}, -1, 0, {}, 0},
      {"alarm row", {{2, kRowStateAlarm, kRowFailCandidate}}, -1, 0, {2}, 1},
      {"two alarm rows", {{1, kRowStateAlarm, 0}, {6, kRowStateAlarm, 0}}, -1, 0, {1, 6}, 2},
      {"muted alarm row", {{2, kRowStateAlarm, kRowMuted}}, -1, 0, {}, 0},
      {"alert row", {{2, kRowStateAlert, kRowFailCandidate}}, -1, 0, {}, 0},
      {"alarm beyond the row count", {{kRows, kRowStateAlarm, 0}}, -1, 0, {}, 0},
      {"load pin missing", {}, 5, 903, {5}, 0},
      {"load pin signal failure", {}, 3, 930, {3}, 0},
      {"excessive load pin reading", {}, 0, 935, {0}, 0},
      {"solenoid missing is no load-sensor fault", {}, 5, 905, {}, 0},
      {"lift switch lost is no load-sensor fault", {}, 5, 906, {}, 0},
      {"both sources", {{4, kRowStateAlarm, 0}}, 4, 916, {4}, 1},
  };
  for (const ThreadInputsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, since alarm states and module events would otherwise carry over.
    ThreadState fresh;
    fresh.apply(c);
    const DownForceRowInputs row_in = down_force_row_inputs(fresh.info_, fresh.lift_, fresh.monitors(), true, 5.0);
    // Goes through all rows of the block, not just the eight in use, so a mark on a wrong or
    // unused row is found too.
    for (int r = 0; r < kDownForceBlockRows; ++r) {
      const bool expected = std::find(c.failed.begin(), c.failed.end(), r) != c.failed.end();
      EXPECT_EQ(row_in.row_failed[static_cast<std::size_t>(r)], expected) << "row " << r;
    }
    const DownForceTickInputs tick_in = down_force_tick_inputs(fresh.info_, fresh.lift_, fresh.monitors(), 1, 0, 4);
    EXPECT_EQ(tick_in.failed_rows, c.failed_rows);
  }
}

TEST(DownForceThreadInputs, TheInCabDownForceFlagsAreTheKalvornFeatureByteAndItsDetectionMeansPresent) {
  ThreadState s;
  struct FlagCase {
    uint8_t nbm_state;
    uint8_t feature;
    bool present;
  };
  // The module counts as present when its own state is active or the detected bit is set, even if
  // the module itself is lost. The configured bit alone is not enough.
  const FlagCase cases[] = {
      {PERIPH_INACTIVE, 0, false},
      {PERIPH_ACTIVE, 0, true},
      {PERIPH_LOST, kFeatureConfigured, false},
      {PERIPH_INACTIVE, kFeatureDetected, true},
      {PERIPH_LOST, kFeatureConfigured | kFeatureDetected, true},
  };
  for (const FlagCase& c : cases) {
    // The casts to int make the bytes print as numbers; streamed as they are, they would print as
    // characters.
    SCOPED_TRACE(testing::Message() << int{c.nbm_state} << " " << int{c.feature});
    s.info_.nbm.entry.periph_state = c.nbm_state;
    s.info_.feature_status[kFeatureKalvornDownForce] = c.feature;
    const DownForceTickInputs tick_in = down_force_tick_inputs(s.info_, s.lift_, s.monitors(), 1, 0, 4);
    EXPECT_EQ(tick_in.incab_down_force_flags, c.feature);
    EXPECT_EQ(tick_in.nimbrel_present, c.present);
    // The row inputs, tick inputs and log inputs must agree on presence, or parts of the control
    // would act on different answers.
    EXPECT_EQ(down_force_row_inputs(s.info_, s.lift_, s.monitors(), true, 5.0).nimbrel_present, c.present);
    EXPECT_EQ(nimbrel_log_inputs(s.info_, false, 0).module_present, c.present);
  }
}

// A row in the monitor's alarm state puts an enabled Nimbrel control on
// auto hold at the next tick, logged once with the failed-row count; its
// recovery makes control active again.
TEST(DownForceThreadInputs, AFailedRowHoldsEnabledControlUntilItRecovers) {
  // Switches the downforce log on for this test, as the line expected below is written under this
  // option.
  const ScopedOption downforce_log(opt::d_downforce, 1);
  ThreadState s;
  RecordingDownForceOutputs outputs;
  DownForceSupervisor control(outputs);
  PlanterConfig config = down_force_config(kRows);
  // The hold for failed rows depends on this setting, so it is switched on here.
  config.mutable_down_force()->set_control_auto_hold(PlanterConfig::DownForce::CONTROL_AUTO_HOLD_ENABLED);
  s.info_.system_status = 2;
  s.info_.nbm.entry.periph_state = PERIPH_ACTIVE;
  int64_t now_us = 0;
  const auto tick = [&] {
    now_us += 50'000;
    // The inputs are joined anew from the thread state at each tick, so a row state changed
    // between ticks is seen by the next one.
    control.tick(config, down_force_tick_inputs(s.info_, s.lift_, s.monitors(), 1, now_us, kRows));
  };
  // Lets the supervisor see the active module first; the enable that follows is decided on it.
  tick();
  ASSERT_EQ(control.enable(true, config, 0), 1);
  tick();
  EXPECT_EQ(control.block().active, 1);

  // Discards the lines logged so far, so that the list below holds the auto hold line alone.
  take_log_line_texts();
  s.population_.row[3].state = kRowStateAlarm;
  tick();
  EXPECT_EQ(control.block().auto_hold, 1);
  EXPECT_EQ(control.block().active, 0);
  // A second failure while the hold is already on writes no further line, so the one line keeps
  // the count of 1 from the moment the hold began.
  s.population_.row[5].state = kRowStateAlarm;
  tick();
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"Downforce auto hold on: 1 failed rows"});
  // Row 5 recovers too, because a row still in alarm would keep the failed count above 0.
  s.population_.row[5].state = kRowStateNormal;

  s.population_.row[3].state = kRowStateNormal;
  tick();
  EXPECT_EQ(control.block().auto_hold, 0);
  // The tick that ends the hold also makes control active again; no new enable is needed.
  EXPECT_EQ(control.block().active, 1);
}

TEST(LintrelPresence, EitherOverrideBitLetsTheSecondDecideElseTheFirstModuleState) {
  struct PresenceCase {
    uint8_t overrides;
    uint8_t lnm_state;
    bool present;
  };
  // With bit 0 or bit 1 set, bit 1 gives the answer: 1 means absent even with an active module, 2
  // and 3 mean present even with an inactive or lost one. Value 4 touches neither bit, so the
  // module state decides, and a module being updated is not present.
  const PresenceCase cases[] = {
      {0, PERIPH_ACTIVE, true},   {0, PERIPH_LOST, false}, {0, PERIPH_UPDATING, false}, {1, PERIPH_ACTIVE, false},
      {2, PERIPH_INACTIVE, true}, {3, PERIPH_LOST, true},  {4, PERIPH_ACTIVE, true},
  };
  for (const PresenceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.overrides} << " " << int{c.lnm_state});
    system_info_data info;
    info.lintrel_overrides = c.overrides;
    info.lnm[0].periph_state = c.lnm_state;
    EXPECT_EQ(lintrel_present(info), c.present);
  }
}

TEST(LiftSwitchStatusCode, NoInputGoodOrTheWarningWhileTheLiftSwitchEventIsActive) {
  struct Case {
    const char* name;
    uint8_t cpm, sensor, srm, rows;
    bool event;
    uint8_t code;
  };
  // Any one of the four inputs is enough for good. The event matters only where there is an input,
  // so one left over without any still gives no input.
  const Case cases[] = {
      {"no lift input", 0, 0, 0, 0, false, kLiftSwitchNoInput},
      {"no input, event left over", 0, 0, 0, 0, true, kLiftSwitchNoInput},
      {"the control module's switch", 1, 0, 0, 0, false, kLiftSwitchGood},
      {"a lift sensor", 0, 1, 0, 0, false, kLiftSwitchGood},
      {"row modules", 0, 0, 1, 0, false, kLiftSwitchGood},
      {"rows' own switches, event active", 0, 0, 0, 4, true, kLiftSwitchWarning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterLiftState lift;
    lift.cpm_present = c.cpm;
    lift.lift_sensor_present = c.sensor;
    lift.srm_present = c.srm;
    lift.row_count = c.rows;
    EXPECT_EQ(lift_switch_status_code(lift, c.event), c.code);
  }
}

}  // namespace
