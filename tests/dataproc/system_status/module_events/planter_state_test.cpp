// Planter state packets: the feed order of sidedress valve, swath and
// variable-rate state, the sidedress stamping, in-cab switches and lift
// inputs.
#include <gtest/gtest.h>

#include <cstring>

#include "dataproc/system_status/module_events/module_event_fixture.h"
#include "dataproc/system_status/module_events/planter_state_handlers.h"
#include "options/options.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_status_packets.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using PlanterStateTest = ModuleEventTest;

const std::vector<std::string> kPlanterStateSvFeeds = {"lintrel block", "vr drive sv",       "liquid sv 0",
                                                       "liquid sv 1",   "orientation check", "motor cal sv"};

ThreadComm::DcSvDataPacket planter_state_sv(uint8_t flags, int64_t time_us) {
  ThreadComm::DcSvDataPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_SV_DATA;
  packet.header.time = time_us;
  packet.flags = flags;
  return packet;
}

TEST_F(PlanterStateTest, SidedressValveDataOutsideSidedressModeOnlyFeeds) {
  members_.sidedress_record = std::make_shared<veltrin::event::FieldMapSidedressDataEvent>();
  services_.applying = true;
  handle_sv_data(context(), planter_state_sv(0x02, 7'000'123), 9'000'000);
  EXPECT_EQ(services_.calls, kPlanterStateSvFeeds);
  EXPECT_EQ(members_.last_planting_time_us, 0);
  EXPECT_EQ(members_.record_time_us, 0);
}

TEST_F(PlanterStateTest, SidedressValveDataInSidedressModeStampsTheRecord) {
  members_.system_mode = 2;
  members_.sidedress_record = std::make_shared<veltrin::event::FieldMapSidedressDataEvent>();
  services_.applying = true;
  handle_sv_data(context(), planter_state_sv(0x02, 7'000'123), 9'000'000);
  std::vector<std::string> expected = kPlanterStateSvFeeds;
  expected.push_back("sidedress applying 1");
  EXPECT_EQ(services_.calls, expected);
  EXPECT_EQ(members_.last_planting_time_us, 9'000'000);
  EXPECT_EQ(members_.record_time_us, 7'000'123);
  uint32_t seconds = 0;
  uint32_t microseconds = 0;
  std::memcpy(&seconds, members_.sidedress_record->record().data(), 4);
  std::memcpy(&microseconds, members_.sidedress_record->record().data() + 4, 4);
  EXPECT_EQ(seconds, 7u);
  EXPECT_EQ(microseconds, 123u);
}

TEST_F(PlanterStateTest, SidedressValveDataWithoutStampBitOrApplying) {
  members_.system_mode = 2;
  members_.last_planting_time_us = 5;
  handle_sv_data(context(), planter_state_sv(0x01, 7'000'123), 9'000'000);
  EXPECT_EQ(services_.calls.back(), "sidedress applying 0");
  EXPECT_EQ(members_.last_planting_time_us, 5);
  EXPECT_EQ(members_.record_time_us, 0);
  // Without a pending record only the record time follows.
  handle_sv_data(context(), planter_state_sv(0x02, 8'000'000), 9'000'000);
  EXPECT_EQ(members_.record_time_us, 8'000'000);
}

TEST_F(PlanterStateTest, SwathValueGoesToAnIdleFirstController) {
  std::vector<uint8_t> body(52);
  const float swath = 0.75f;
  std::memcpy(body.data() + 48, &swath, sizeof swath);
  const auto& header = *reinterpret_cast<const ThreadComm::DcBodyHeader*>(body.data());
  handle_swath_state(context(), header);
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"swath monitor", "liquid swath 0.750000"}));
  services_.calls.clear();
  services_.liquid_state = 1;
  handle_swath_state(context(), header);
  EXPECT_EQ(services_.calls, std::vector<std::string>{"swath monitor"});
}

TEST_F(PlanterStateTest, VariableRateStateFeedsInOrderAndClearsSetPointsOnChange) {
  const ThreadComm::DcBodyHeader header{ThreadComm::DC_PACKET_TYPE_VARIABLE_RATE_STATE, 0, 0};
  handle_variable_rate_state(context(), header);
  const std::vector<std::string> feeds = {"vr drive status",  "krotor rates",   "gear ratio cal",
                                          "liquid vr 0",      "liquid vr 1",    "kdose flow",
                                          "swath clutch cal", "lintrel checks", "motor cal vr"};
  EXPECT_EQ(services_.calls, feeds);
  services_.calls.clear();
  services_.vr_changed = 1;
  handle_variable_rate_state(context(), header);
  std::vector<std::string> with_clear = feeds;
  with_clear.insert(with_clear.begin() + 6, "population clear 2 0");
  EXPECT_EQ(services_.calls, with_clear);
}

TEST_F(PlanterStateTest, IncabDataFeedsPopulationThenGpsAndKeepsSwitches) {
  ThreadComm::DcIncabDataPacket packet{};
  packet.switch_status = 0x5A;
  handle_incab_data(context(), packet);
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"population incab 90", "gps incab 90"}));
  EXPECT_EQ(members_.incab_switches, 0x5A);
}

TEST_F(PlanterStateTest, LiftInputsNeedSeedMonitoringOrSidedressMode) {
  ThreadComm::DcPlanterLiftPacket packet{};
  for (std::size_t i = 0; i < sizeof packet.inputs; ++i) packet.inputs[i] = static_cast<uint8_t>(i + 1);
  members_.lift_state.time_us = 42;

  services_.monitoring = false;
  members_.system_mode = 1;
  handle_planter_lift_data(context(), packet);
  EXPECT_TRUE(services_.calls.empty());
  EXPECT_EQ(members_.lift_state.known, 0);

  members_.system_mode = 2;
  handle_planter_lift_data(context(), packet);
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"lift state", "field summary lift"}));
  EXPECT_EQ(std::memcmp(&members_.lift_state, packet.inputs, sizeof packet.inputs), 0);
  EXPECT_EQ(members_.lift_state.time_us, 42);  // only the inputs are copied

  services_.calls.clear();
  services_.monitoring = true;
  members_.system_mode = 0;
  handle_planter_lift_data(context(), packet);
  EXPECT_EQ(services_.calls.size(), 2u);
}

TEST_F(PlanterStateTest, TakenLiftInputsAreLoggedWithTheLiftOrDetailedOption) {
  PlanterLiftState inputs;
  inputs.lift_sensor_calibrated = 1;
  inputs.lift_sensor_present = 1;
  inputs.lift_sensor_lifted = 1;
  inputs.lift_sensor_height = 72.5f;
  inputs.srm_present = 1;
  inputs.srm_state = 2;
  inputs.srm_height = 10.0f;
  inputs.row_count = 4;
  inputs.pass_count = 3;
  ThreadComm::DcPlanterLiftPacket packet{};
  std::memcpy(packet.inputs, &inputs, sizeof packet.inputs);
  const std::vector<std::string> line = {"Planter lift:  Lifted  LNM: 1 1 72.5  SRM: 1 2 10.0  RUM: 4 0  pass 3"};
  struct Case {
    const char* what;
    int lift_option;
    int detailed_option;
    bool monitoring;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"lift option", 1, 0, true, line},
      {"detailed log", 0, 1, true, line},
      {"no option", 0, 0, true, {}},
      {"inputs not taken", 1, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedOption lift(opt::d_lift, c.lift_option);
    ScopedOption detailed(opt::d_detailed_log, c.detailed_option);
    services_.monitoring = c.monitoring;
    handle_planter_lift_data(context(), packet);
    EXPECT_EQ(take_log_line_texts(), c.expected);
  }
}

}  // namespace
