// The liquid rate controllers: their states, the applied rate from distance
// and flow, the low-rate, under-rate and no-flow events with their delays,
// the manual rate's 0 to 500 bounds and where it goes, and the GUI record
// each state sends.
#include "dataproc/monitors/liquid/liquid_rate_control.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "companion/remote_display.h"
#include "monitor_posts.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/dc_kdose_packets.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/running_system_event_log.h"
#include "support/scoped_option.h"
#include "support/shared_records.h"

namespace liquid_rate_control_test {
namespace {

using veltrin::config::PlanterConfig;
using LiquidVrModePacket = PlanterControlLiquidVrModePacket;

// Times handed to the controllers are in microseconds; the liquid log prints a one-second step as
// time=1000000.
constexpr int64_t kSecond = 1'000'000;
// Over 40 ft of width at 5 mph, one second's flow of 1 is 148.5 per acre:
// 43,560 / (40 × 5 / 0.6818182).
constexpr float kRatePerFlow = 148.5f;

// Both widths are 40 ft, so kRatePerFlow holds for the planting and the side-dressing controller
// alike. Changing either width means working out that constant again.
PlanterConfig liquid_config() {
  PlanterConfig config;
  config.mutable_planter()->set_effective_planter_width(40.0f);
  config.mutable_sidedress()->set_effective_width(40.0f);
  // Windows of 0 s: the smoothed figures are the latest ones.
  config.mutable_sensors()->mutable_liquid()->set_flow_rate_avg_window(0);
  config.mutable_sensors()->mutable_liquid()->set_pressure_avg_window(0);
  return config;
}

// The logged occurrences of a code, oldest first: true while raised, false
// once cleared.
std::vector<bool> logged(int32_t code) {
  std::vector<bool> states;
  // An occurrence keeps its single record: clearing turns the record's flag off and adds no entry.
  // A result therefore goes from {true} to {false}, and a second element means a second
  // occurrence.
  for (const SyslogEventRecord& record : RunningSystemEventLog::events()) {
    if (record.event_code == code) states.push_back(record.active);
  }
  return states;
}

// A planting controller at 5 mph from time 0 with a target of 10 in
// variable rate; each second gives a flow reading for a wanted rate.
class LiquidRateControlTest : public testing::Test {
 protected:
  LiquidRateControlTest() {
    // The target and the speed are given after the restart, the same order the tests use when they
    // restart the controller themselves.
    control_.restart(config_, 0);
    control_.on_vr_state({kLintrelLiquidVariableRate, kLintrelLiquidVariableRate, 10.0, 0.0, 0, false}, 0);
    control_.on_speed(5.0f, 0);
    // Looking at a kind of post also takes the posts away, so these two calls discard what the
    // set-up sent. Without them the size checks in the tests would count those as well.
    posts_.gui<GuiLiquidStatusRecord>(GUI_DATA_IN_LIQUID_STATUS);
    posts_.planter_control<LiquidVrModePacket>(PLANTER_CONTROL_IN_LIQUID_VR_MODE);
  }

  // Readings at the rate each second from now + 1 s to now + seconds.
  void run_at(float rate, int seconds) {
    for (int i = 0; i < seconds; ++i) {
      // The clock moves before the reading, so n readings span n - 1 seconds from the first to the
      // last. The delay tests rest on this: a 10 s delay that starts with the first reading is
      // complete at the eleventh.
      now_ += kSecond;
      // Dividing by kRatePerFlow turns the wanted rate back into a flow: 10 / 148.5 gives 0.06734.
      // This holds while the readings are one second apart, the speed is 5 mph and the width
      // factor is 1.
      control_.on_flow_reading({true, rate / kRatePerFlow, false, 0.0f}, config_, now_);
    }
  }

  // Members are built in this order, so the log and the posts exist before the controller first
  // acts, and no_flow_ exists when control_ is given it. control_ goes on using that same object,
  // which is why a test can reset it directly.
  RunningSystemEventLog log_;
  MonitorPosts posts_;
  PlanterConfig config_ = liquid_config();
  LiquidNoFlowEvent no_flow_;
  LiquidRateControl control_{LiquidRateControl::kPlantingActive, no_flow_};
  int64_t now_ = 0;
};

TEST_F(LiquidRateControlTest, TheAppliedRateComesFromTheFlowOverTheDistanceAtTheGroundSpeed) {
  // One second at 5 mph covers 7.3333 ft, which over 40 ft of width is 293.33 square feet. A flow
  // of 1 on that area is 43,560 / 293.33 = 148.5 per acre.
  control_.on_flow_reading({true, 1.0f, true, 30.0f}, config_, kSecond);
  EXPECT_NEAR(control_.report().applied_rate, kRatePerFlow, 0.01f);
  EXPECT_NEAR(control_.report().smoothed_rate, kRatePerFlow, 0.01f);
  EXPECT_EQ(control_.report().averaging, 1);
  EXPECT_TRUE(control_.is_applying());
  // The volume counts once the last rate was applying.
  control_.on_flow_reading({true, 1.0f, true, 30.0f}, config_, 2 * kSecond);
  // Two readings of 1 have arrived but the volume is 1, not 2: nothing was applying before the
  // first reading, so that one does not count.
  EXPECT_NEAR(control_.applied_volume(), 1.0f, 1e-4f);
  EXPECT_EQ(control_.report().rate_status, 4);  // 148.5 is far from 10
  EXPECT_EQ(control_.report().alarm, 1);
}

TEST_F(LiquidRateControlTest, HalfThePlantedWidthDoublesTheRateUntilARestart) {
  // Half the width is half the area for the same flow, so the rate becomes 297; the tolerance
  // doubles with it.
  control_.set_width_factor(0.5f);
  control_.on_flow_reading({true, 1.0f, true, 30.0f}, config_, kSecond);
  EXPECT_NEAR(control_.report().applied_rate, 2 * kRatePerFlow, 0.02f);
  // A factor of 0 applies nothing rather than dividing by it.
  control_.set_width_factor(0.0f);
  control_.on_flow_reading({true, 1.0f, true, 30.0f}, config_, 2 * kSecond);
  EXPECT_EQ(control_.report().applied_rate, 0.0f);
  // The restart puts the factor of 0 back to the full width, so the last reading gives 148.5
  // again. The speed is given anew before that reading.
  control_.restart(config_, 2 * kSecond);
  control_.on_speed(5.0f, 2 * kSecond);
  control_.on_flow_reading({true, 1.0f, true, 30.0f}, config_, 3 * kSecond);
  EXPECT_NEAR(control_.report().applied_rate, kRatePerFlow, 0.01f);
}

TEST_F(LiquidRateControlTest, WithTheLiquidLogEachRateStepLogsItsFiguresAndWhetherItAverages) {
  // Lines left by earlier code are thrown away here, so the comparison at the end sees those of
  // this test alone.
  take_log_lines();
  {
    // The option lasts until the inner block ends. The reading after the block is there to show
    // that a rate step logs nothing once the option is back to its former value.
    ScopedOption option(opt::d_liquid, 1);
    run_at(10.0f, 1);
    run_at(2.0f, 1);
  }
  run_at(10.0f, 1);
  // Neighbouring literals join, so these four are two log lines. The flows are 10 / 148.5 =
  // 0.067340 and 2 / 148.5 = 0.013468. The drop from 10 to 2 ends its line with NO AVG in place of
  // the two averages.
  EXPECT_EQ(take_log_line_texts(),
            (std::vector<std::string>{
                "Liquid(0): flow=0.067340, psi=0.00, dist=7.3333, time=1000000, width=40.00, ratio=1.00, rate=10.00, "
                "avg_psi=0.00, avg_rate = 10.00",
                "Liquid(0): flow=0.013468, psi=0.00, dist=7.3333, time=1000000, width=40.00, ratio=1.00, rate=2.00, "
                "NO AVG"}));
}

TEST_F(LiquidRateControlTest, TheAlarmClearsTenSecondsAfterTheRateIsBackOnTarget) {
  ScopedOption incab(opt::virtual_incab, 1);
  run_at(30.0f, 1);
  // At 30 against a target of 10 the alarm is on from the first reading, with no delay. The second
  // reading at 30 keeps it on and must not post another status.
  ASSERT_EQ(control_.report().alarm, 1);
  run_at(30.0f, 1);
  // The virtual in-cab output hears of the alarm once, when it turns on.
  const auto incab_status = posts_.commands<ThreadComm::comm_in_tk_virtual_incab_status>();
  ASSERT_EQ(incab_status.size(), 1u);
  EXPECT_EQ(incab_status[0].status, 6);
  // The rate is back on target from 3 s. The tenth reading, at 12 s, is 9 s into that stretch, so
  // the alarm is still held, while rate_status already follows the latest rate. The next reading,
  // at 13 s, completes the ten seconds.
  run_at(10.0f, 10);
  EXPECT_EQ(control_.report().rate_status, 1);
  EXPECT_EQ(control_.report().alarm, 1);
  run_at(10.0f, 1);
  EXPECT_EQ(control_.report().alarm, 0);
}

TEST_F(LiquidRateControlTest, ALowRateWhileTheSectionIsActiveRaises790AfterTenSecondsAndClearsTenSecondsAbove50Percent) {
  control_.set_section_active(true);
  // A rate of 0.5 is 5 % of the target, under the 10 % limit. The tenth reading is 9 s after the
  // first low one, so nothing is logged yet; the reading at 11 s completes the delay.
  run_at(0.5f, 10);  // low from 1 s to 10 s
  EXPECT_EQ(logged(LiquidRateControl::kLowRateEvent), std::vector<bool>{});
  run_at(0.5f, 1);
  EXPECT_EQ(logged(LiquidRateControl::kLowRateEvent), std::vector<bool>{true});
  // Between 10 % and 50 % it stays raised.
  run_at(4.0f, 12);
  EXPECT_EQ(logged(LiquidRateControl::kLowRateEvent), std::vector<bool>{true});
  // At 60 % of the target the clearing delay starts, with the first such reading at 24 s. The
  // tenth comes at 33 s, one second short, and the event clears at 34 s.
  run_at(6.0f, 10);
  EXPECT_EQ(logged(LiquidRateControl::kLowRateEvent), std::vector<bool>{true});
  run_at(6.0f, 1);
  EXPECT_EQ(logged(LiquidRateControl::kLowRateEvent), std::vector<bool>{false});
}

TEST_F(LiquidRateControlTest, AnUnderRateRaises791AfterThirtySecondsAndClearsTenSecondsAbove75Percent) {
  control_.set_planting(true);
  // A rate of 4 is 40 % of the target. The last of these readings is 29 s after the first, so the
  // event waits for the one at 31 s.
  run_at(4.0f, 30);  // under from 1 s to 30 s
  EXPECT_EQ(logged(LiquidRateControl::kUnderRateEvent), std::vector<bool>{});
  run_at(4.0f, 1);
  EXPECT_EQ(logged(LiquidRateControl::kUnderRateEvent), std::vector<bool>{true});
  run_at(7.0f, 12);  // between 50 % and 75 %: stays
  // The 12 s at 70 % do not count towards clearing. The ten seconds run from the first reading at
  // 80 %, at 44 s, and end with the single reading that follows, at 54 s.
  run_at(8.0f, 10);
  EXPECT_EQ(logged(LiquidRateControl::kUnderRateEvent), std::vector<bool>{true});
  run_at(8.0f, 1);
  EXPECT_EQ(logged(LiquidRateControl::kUnderRateEvent), std::vector<bool>{false});
}

TEST_F(LiquidRateControlTest, NoFlowRaises789OncePerEpisodeUntilAReset) {
  const auto vr = [&](bool no_flow, int64_t at) {
    control_.on_vr_state({kLintrelLiquidVariableRate, kLintrelLiquidVariableRate, 10.0, 0.0, 0, no_flow}, at);
  };
  vr(true, 1 * kSecond);
  // Exactly 10 s after the first report is not yet enough, and one microsecond more raises the
  // event, so the delay has to be exceeded rather than merely reached.
  vr(true, 11 * kSecond);
  EXPECT_EQ(logged(LiquidNoFlowEvent::kCode), std::vector<bool>{});
  vr(true, 11 * kSecond + 1);
  EXPECT_EQ(logged(LiquidNoFlowEvent::kCode), std::vector<bool>{true});
  // The flow comes and goes: cleared, not raised again.
  vr(false, 12 * kSecond);
  vr(true, 13 * kSecond);
  // No flow has now lasted 17 s, well past the delay, but the event object remembers that it was
  // raised. The log therefore still holds one occurrence, cleared.
  vr(true, 30 * kSecond);
  EXPECT_EQ(logged(LiquidNoFlowEvent::kCode), std::vector<bool>{false});
  // The reset goes to the event object, not to the controller. The delay then starts afresh at 31
  // s, and 11 s later a second occurrence joins the cleared one.
  no_flow_.reset();
  vr(true, 31 * kSecond);
  vr(true, 42 * kSecond);
  EXPECT_EQ(logged(LiquidNoFlowEvent::kCode), (std::vector<bool>{false, true}));
}

TEST_F(LiquidRateControlTest, AManualRateOutsideZeroToFiveHundredIsRefusedWithAPopupAndChangesNothing) {
  struct Case {
    double rate;
    bool taken;
  };
  // Both bounds are allowed values. NaN has its own case because comparisons such as rate < 0 and
  // rate > 500 are false for it, so a check built from those two alone would let it through.
  const Case cases[] = {{500.0, true}, {0.0, true}, {500.01, false}, {-0.01, false}, {__builtin_nan(""), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    // The rate is read before the call so that a refusal can be compared with it. The refused
    // cases follow the accepted 0.0, so the rate has to stay 0 through all three.
    const double before = control_.report().manual_rate;
    EXPECT_EQ(control_.set_manual_rate(c.rate, now_), c.taken ? 1 : 0);
    EXPECT_EQ(control_.report().manual_rate, c.taken ? c.rate : before);
    // This look also empties the posts, so each case starts from none and the size shows what its
    // own call sent.
    const std::vector<LiquidVrModePacket> sent = posts_.planter_control<LiquidVrModePacket>(PLANTER_CONTROL_IN_LIQUID_VR_MODE);
    ASSERT_EQ(sent.size(), c.taken ? 1u : 0u);
    if (c.taken) {
      // A rate set by itself travels with mode -1, whereas a change of mode sends the new mode
      // together with the rate.
      EXPECT_EQ(sent[0].mode, -1);
      EXPECT_EQ(sent[0].manual_rate, c.rate);
    }
    EXPECT_EQ(posts_.gui<GuiLiquidStatusRecord>(GUI_DATA_IN_LIQUID_STATUS).size(), c.taken ? 1u : 0u);
    EXPECT_EQ(posts_.popups(), c.taken ? std::vector<std::string>{}
                                       : std::vector<std::string>{"Manual rate is outside the allowable range."});
  }
}

TEST_F(LiquidRateControlTest, WhileThisDisplaySharesTheManualRateGoesToTheViewersToo) {
  take_shared_records();
  remote_display_set_serving(true);
  ASSERT_EQ(control_.set_manual_rate(12.5, now_), 1);
  remote_display_set_serving(false);
  const std::vector<std::vector<uint8_t>> records = take_shared_records();
  ASSERT_EQ(records.size(), 1u);
  // The size is checked before the copy, as memcpy would otherwise read past a shorter record. The
  // copy into a real packet also avoids reading the fields through a byte buffer that need not be
  // aligned for them.
  ASSERT_EQ(records[0].size(), sizeof(ThreadComm::DcLiquidManualRatePacket));
  ThreadComm::DcLiquidManualRatePacket mirror{};
  std::memcpy(&mirror, records[0].data(), sizeof mirror);
  EXPECT_EQ(mirror.header.type, ThreadComm::DC_PACKET_TYPE_LIQUID_VR_MANUAL_RATE);
  EXPECT_EQ(mirror.manual_rate, 12.5);
}

TEST_F(LiquidRateControlTest, SwitchingToManualStartsFromTheTargetOrElseTheDefaultRate) {
  // The target of 10 from the fixture's set-up becomes the first manual rate, and the packet
  // carries the new mode with it.
  control_.set_vr_mode(kLintrelLiquidManualRate, now_);
  std::vector<LiquidVrModePacket> sent = posts_.planter_control<LiquidVrModePacket>(PLANTER_CONTROL_IN_LIQUID_VR_MODE);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].mode, kLintrelLiquidManualRate);
  EXPECT_EQ(sent[0].manual_rate, 10.0);

  auto* drive = config_.mutable_variable_rate()->add_planting_drive_section();
  drive->set_state(veltrin::config::PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_FLUID);
  drive->add_tank()->set_default_population(7.0);
  control_.restart(config_, now_);
  // A target of 0 gives manual mode nothing to start from, so the fluid drive's tank supplies its
  // default of 7. The restart before this hands the controller the configuration with the added
  // drive.
  control_.on_vr_state({kLintrelLiquidVariableRate, kLintrelLiquidVariableRate, 0.0, 0.0, 0, false}, now_);
  posts_.planter_control<LiquidVrModePacket>(PLANTER_CONTROL_IN_LIQUID_VR_MODE);
  control_.set_vr_mode(kLintrelLiquidManualRate, now_);
  sent = posts_.planter_control<LiquidVrModePacket>(PLANTER_CONTROL_IN_LIQUID_VR_MODE);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].manual_rate, 7.0);
}

TEST_F(LiquidRateControlTest, WithoutALiquidDriveTheTargetIsTheManualRate) {
  ASSERT_EQ(control_.set_manual_rate(12.0, now_), 1);
  // A default reading has no drive configured. Both the target and the second rate then take the
  // manual 12, replacing the target of 10 from the set-up.
  control_.on_sv_data(LiquidModuleReading{}, config_, now_);
  EXPECT_EQ(control_.report().target_rate, 12.0);
  EXPECT_EQ(control_.report().second_rate, 12.0);
}

// Side-dressing, module 0's pump gives the flow and pressure.
TEST(LiquidRateControlSidedressTest, ThePumpsFlowGivesTheAppliedRate) {
  MonitorPosts posts;
  const PlanterConfig config = liquid_config();
  LiquidNoFlowEvent no_flow;
  LiquidRateControl control(LiquidRateControl::kSidedressInactive, no_flow);
  // Entering mode 2 makes the waiting controller active and restarts it, which sends the first of
  // the two status records counted below. The speed is given after that restart.
  control.set_operating_mode(2, config, 0);
  ASSERT_EQ(control.state(), LiquidRateControl::kSidedressActive);
  control.on_speed(5.0f, 0);
  LiquidModuleReading pump;
  pump.drive_configured = true;
  pump.pump_report = true;
  pump.pump_flow = 0.5f;
  pump.pump_pressure = 30.0f;
  // No separate flow reading is given: the pump figures in this module reading produce the rate by
  // themselves, 0.5 × 148.5 = 74.25.
  control.on_sv_data(pump, config, kSecond);
  EXPECT_NEAR(control.report().applied_rate, 0.5f * kRatePerFlow, 0.01f);
  EXPECT_EQ(control.report().smoothed_pressure, 30.0f);
  EXPECT_EQ(posts.gui<GuiLiquidStatusRecord>(GUI_DATA_IN_SIDEDRESS_STATUS).size(), 2u);  // restart, then due
}

// The operating modes each object follows, the record each state sends and
// that an inactive state takes no manual rate.
TEST(LiquidRateControlStatesTest, EachObjectFollowsItsOperatingModesAndSendsItsRecord) {
  struct Case {
    const char* what;
    int initial;
    std::vector<int> modes;
    int state;
    int32_t gui_type;
  };
  const Case cases[] = {
      {"planting stays active in planting", LiquidRateControl::kPlantingActive, {0}, 0, GUI_DATA_IN_LIQUID_STATUS},
      {"planting pauses in mode 1", LiquidRateControl::kPlantingActive, {1}, 1, GUI_DATA_IN_LIQUID_STATUS},
      {"planting pauses in side-dressing", LiquidRateControl::kPlantingActive, {2}, 1, GUI_DATA_IN_LIQUID_STATUS},
      {"planting resumes in planting", LiquidRateControl::kPlantingActive, {2, 0}, 0, GUI_DATA_IN_LIQUID_STATUS},
      {"planting stays paused in mode 3", LiquidRateControl::kPlantingActive, {1, 3}, 1, GUI_DATA_IN_LIQUID_STATUS},
      {"side-dressing starts", LiquidRateControl::kSidedressInactive, {2}, 2, GUI_DATA_IN_SIDEDRESS_STATUS},
      {"side-dressing stops in any other", LiquidRateControl::kSidedressInactive, {2, 4}, 3, GUI_DATA_IN_SIDEDRESS_STATUS},
      {"side-dressing waits in planting", LiquidRateControl::kSidedressInactive, {0}, 3, GUI_DATA_IN_SIDEDRESS_STATUS},
  };
  const PlanterConfig config = liquid_config();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MonitorPosts posts;
    LiquidNoFlowEvent no_flow;
    LiquidRateControl control(c.initial, no_flow);
    // The modes are applied in turn, so {2, 0} first pauses planting and then resumes it, while
    // {1, 3} shows that mode 3 does not wake a paused controller.
    for (int mode : c.modes) control.set_operating_mode(mode, config, kSecond);
    EXPECT_EQ(control.state(), c.state);
    const bool active = c.state == 0 || c.state == 2;
    // Records sent by the mode changes are dropped here, leaving the one that an accepted manual
    // rate sends. An inactive controller refuses the rate and sends none.
    posts.gui<GuiLiquidStatusRecord>(c.gui_type);
    EXPECT_EQ(control.set_manual_rate(20.0, kSecond), active ? 1 : 0);
    EXPECT_EQ(posts.gui<GuiLiquidStatusRecord>(c.gui_type).size(), active ? 1u : 0u);
  }
}

// The planting and side-dressing controllers restarted together, as when the
// configuration is applied, with a saved manual rate of 5 in manual mode.
struct LiquidControllerPair {
  // The saved rate and mode go into the configuration before either controller has seen it; the
  // controllers first receive it through set_operating_mode or restart_both.
  LiquidControllerPair() {
    config.mutable_variable_rate()->set_saved_liquid_manual_rate(5.0);
    config.mutable_variable_rate()->set_saved_liquid_mode(PlanterConfig::VariableRate::VR_MODE_MANUAL);
  }
  void set_operating_mode(int mode) {
    planting.set_operating_mode(mode, config, kSecond);
    sidedress.set_operating_mode(mode, config, kSecond);
  }
  void restart_both() {
    // Side-dressing restarts last, so a rate it wrongly sent would reach the planter control after
    // the planting rate. The pair tests look for such a second packet.
    planting.restart(config, 2 * kSecond);
    sidedress.restart(config, 2 * kSecond);
  }

  PlanterConfig config = liquid_config();
  LiquidNoFlowEvent no_flow;
  LiquidRateControl planting{LiquidRateControl::kPlantingActive, no_flow};
  LiquidRateControl sidedress{LiquidRateControl::kSidedressInactive, no_flow};
};

// The manual rates sent to the planter control since the last look.
std::vector<double> sent_rates(MonitorPosts& posts) {
  std::vector<double> rates;
  // Reading empties the posts, so a caller can also use this function just to discard them. The
  // mode check makes a packet that changes the mode fail the test.
  for (const LiquidVrModePacket& packet : posts.planter_control<LiquidVrModePacket>(PLANTER_CONTROL_IN_LIQUID_VR_MODE)) {
    EXPECT_EQ(packet.mode, -1);
    rates.push_back(packet.manual_rate);
  }
  return rates;
}

TEST(LiquidRateControlPairTest, ApplyingTheConfigurationWhilePlantingLeavesThePlantingManualRateAsSaved) {
  MonitorPosts posts;
  LiquidControllerPair pair;
  pair.set_operating_mode(0);
  take_shared_records();
  remote_display_set_serving(true);
  pair.restart_both();
  // Sharing is switched off before the first check, so a failed ASSERT, which leaves the test at
  // once, cannot keep it on for later tests.
  remote_display_set_serving(false);
  EXPECT_EQ(sent_rates(posts), std::vector<double>{5.0});
  // The planting status shows the planting controller's figures alone.
  const auto planting_status = posts.gui<GuiLiquidStatusRecord>(GUI_DATA_IN_LIQUID_STATUS);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(planting_status.empty());
  for (const GuiLiquidStatusRecord& status : planting_status) EXPECT_EQ(status.manual_rate, 5.0);
  // The inactive side-dressing controller still reports its restart, but under its own record
  // type, so it does not overwrite the planting figures on the screen.
  EXPECT_EQ(posts.gui<GuiLiquidStatusRecord>(GUI_DATA_IN_SIDEDRESS_STATUS).size(), 1u);
  EXPECT_EQ(pair.planting.report().manual_rate, 5.0);
  EXPECT_EQ(pair.planting.report().vr_mode, kLintrelLiquidManualRate);
  // The viewers of a sharing display get the planting rate alone too.
  const std::vector<std::vector<uint8_t>> records = take_shared_records();
  ASSERT_EQ(records.size(), 1u);
  ThreadComm::DcLiquidManualRatePacket mirror{};
  ASSERT_EQ(records[0].size(), sizeof mirror);
  std::memcpy(&mirror, records[0].data(), sizeof mirror);
  EXPECT_EQ(mirror.manual_rate, 5.0);
}

TEST(LiquidRateControlPairTest, OnlyTheControllerInChargeOfTheOperatingModeSendsItsManualRate) {
  struct Case {
    const char* what;
    int mode;
    std::vector<double> on_mode_change;
    std::vector<double> on_restart;
  };
  // On entering mode 2 the side-dressing controller sends the saved 5. After the rate is set to 9,
  // the restart sends 9 although the configuration still says 5, so a rate set in the meantime
  // wins over the saved one. In mode 1 both controllers are inactive and neither sends.
  const Case cases[] = {
      {"planting", 0, {}, {5.0}},
      // The side-dressing rate is set to 9 after the change.
      {"side-dressing", 2, {5.0}, {9.0}},
      {"neither in mode 1", 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MonitorPosts posts;
    LiquidControllerPair pair;
    pair.set_operating_mode(c.mode);
    EXPECT_EQ(sent_rates(posts), c.on_mode_change);
    if (c.mode == 2) {
      ASSERT_EQ(pair.sidedress.set_manual_rate(9.0, kSecond), 1);
      // The packet from setting 9 is discarded, so the 9 found after the restart was sent by the
      // restart.
      sent_rates(posts);
    }
    pair.restart_both();
    EXPECT_EQ(sent_rates(posts), c.on_restart);
  }
}

}  // namespace
}  // namespace liquid_rate_control_test
