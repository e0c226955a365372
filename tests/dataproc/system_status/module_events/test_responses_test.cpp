// The health-check tests' responses reach their receivers in order, and the
// gyro offset result updates the waiting record only.
#include <gtest/gtest.h>

#include "dataproc/system_status/module_events/module_event_fixture.h"
#include "dataproc/system_status/module_events/test_response_handlers.h"
#include "options/options.h"
#include "packets/dc_srm_packets.h"
#include "support/scoped_option.h"

namespace {

using TestResponsesTest = ModuleEventTest;

// Feeds hand-built SRM packets to the response handlers and reads back what they did. Calls to the
// receivers collect in services_.calls in the order they were made, and trace lines are drained by
// take_log_line_texts(), so each check sees just the output since the last one. Traces appear
// while a ScopedOption holds their option on, whereas the receivers are called either way. The
// gyro tests lend their own variables to the handler through GyroOffsetView and check which of
// them it changed.
TEST_F(TestResponsesTest, HighSpeedDataReachesAllFiveTestsWhateverRuns) {
  ThreadComm::DcSrmHighSpeedDataPacket packet{};
  packet.module = 12;
  for (const int32_t kind : {0, 17, 19}) {
    services_.calls.clear();
    handle_high_speed_data(context(), packet, kind);
    EXPECT_EQ(services_.calls,
              (std::vector<std::string>{"krotor high speed 12", "vellox high speed 12", "system high speed 12",
                                        "insecticide high speed 12", "insecticide calibration high speed 12"}));
  }
}

// One option turns the trace on for each running kind, not just the KRotor ones. Kinds 24, 25 and
// 26 share a name, and a kind without a name leaves the prefix empty but still gives a line.
// Module 40000 is above the signed 16-bit range, so a signed conversion on the way to the text
// would show as a negative number.
TEST_F(TestResponsesTest, HighSpeedTraceNamesTheRunningTestKind) {
  ScopedOption health{opt::d_krotor_health_check, 1};
  const std::vector<std::pair<int32_t, std::string>> kinds = {
      {14, "Kalvorn"}, {17, "KRotor"}, {18, "Vellox"}, {19, "System"}, {22, "KRotor Insecticide"},
      {24, "KDose"},   {25, "KDose"},  {26, "KDose"},  {15, ""},       {0, ""}};
  ThreadComm::DcSrmHighSpeedDataPacket packet{};
  packet.module = 40000;
  for (const auto& [kind, name] : kinds) {
    handle_high_speed_data(context(), packet, kind);
    EXPECT_EQ(
        take_log_line_texts(),
        std::vector<std::string>{name + "VoltageCurrentTest data_proc received DC_PACKET_TYPE_SRM_HIGH_SPEED_DATA from "
                                        "srm 40000"})
        << "kind " << kind;
  }
}

// The running kind changes the trace prefix and nothing else: both receivers get the response each
// time. Kind 17 has no name here, although the high speed trace calls it KRotor, so the two traces
// don't share one name table.
TEST_F(TestResponsesTest, VoltageCurrentResponseGoesToTheKalvornThenTheSystemTest) {
  ScopedOption trace{opt::d_system_health_check, 1};
  ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet{};
  packet.on_x100 = 1234;
  for (const auto& [kind, name] :
       std::vector<std::pair<int32_t, std::string>>{{14, "Kalvorn"}, {19, "System"}, {17, ""}}) {
    services_.calls.clear();
    handle_voltage_current_response(context(), packet, kind);
    EXPECT_EQ(services_.calls,
              (std::vector<std::string>{"kalvorn voltage current 1234", "system srm voltage current 1234"}));
    EXPECT_EQ(take_log_line_texts(),
              std::vector<std::string>{name + "VoltageCurrentTest data_proc received "
                                              "DC_PACKET_TYPE_SRM_VOLTAGE_CURRENT_TEST_RESPONSE"});
  }
}

// The first pass runs with the options off and proves that silence in the log doesn't mean a
// response was dropped.
TEST_F(TestResponsesTest, KalvornResponsesAreTracedOnlyWithTheirOption) {
  ThreadComm::DcSrmForceTestResponsePacket force{};
  force.module = 3;
  ThreadComm::DcSrmAirPurgeTestResponsePacket purge{};
  purge.module = 4;
  handle_advanced_applied_force_response(context(), force);
  handle_applied_force_response(context(), force);
  handle_air_purge_response(context(), purge);
  EXPECT_TRUE(take_log_lines().empty());
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"advanced applied force 3", "applied force 3", "air purge 4"}));

  // The options must come on after the silent pass above. The force option covers both force
  // handlers, and the purge option the third.
  ScopedOption force_trace{opt::d_kv_applied_force_test, 1};
  ScopedOption purge_trace{opt::d_kv_air_purge_test, 1};
  handle_advanced_applied_force_response(context(), force);
  handle_applied_force_response(context(), force);
  handle_air_purge_response(context(), purge);
  EXPECT_EQ(take_log_line_texts(),
            (std::vector<std::string>{
                "KalvornAdvancedAppliedForceTest data_proc received "
                "DC_PACKET_TYPE_SRM_ADVANCED_APPLIED_FORCE_TEST_RESPONSE",
                "KalvornAppliedForceTest data_proc received DC_PACKET_TYPE_SRM_APPLIED_FORCE_TEST_RESPONSE",
                "KalvornAirPurgeTest data_proc received DC_PACKET_TYPE_SRM_AIR_PURGE_TEST_RESPONSE"}));
}

struct GyroCase {
  uint16_t state_before;
  uint8_t result;
  // Time from the start of the wait to the answer. A waiting record keeps what is left of five
  // seconds, never below zero: 1'000'000 leaves 4'000'000, and 6'000'000 leaves 0.
  int64_t answer_after_us;
  uint16_t state_after;
  int64_t remaining_us;
  // True where the handler takes the result, which also means one services call and one more state
  // change.
  bool posted;
};

// State 1 is the waiting one. From there result 0 leads to state 6, result 1 to 3, and 2 or the
// unlisted 9 to 5. Records in state 0 or 4 keep all four values, and no call is made.
TEST_F(TestResponsesTest, GyroResultUpdatesOnlyAWaitingRecord) {
  const GyroCase cases[] = {
      {1, 0, 1'000'000, 6, 4'000'000, true}, {1, 1, 6'000'000, 3, 0, true},   {1, 2, 5'000'000, 5, 0, true},
      {1, 9, 0, 5, 5'000'000, true},         {0, 1, 1'000'000, 0, -7, false}, {4, 0, 1'000'000, 4, -7, false},
  };
  constexpr int64_t kGyroStartUs = 100'000'000;
  for (const GyroCase& c : cases) {
    services_.calls.clear();
    uint16_t state = c.state_before;
    uint16_t value = 0;
    // A taken answer can't produce -7, as the remaining time stops at zero, so finding it
    // afterwards proves the value wasn't written.
    int64_t remaining_us = -7;
    // Starting from 3 tells a count that goes up by one from a flag that is merely set to 1.
    uint16_t state_changes = 3;
    ThreadComm::DcSrmGyroOffsetPacket packet{};
    packet.result = c.result;
    packet.offset = 65000;  // read as unsigned
    handle_gyro_offset(context(), packet, GyroOffsetView{state, value, remaining_us, state_changes, kGyroStartUs},
                       kGyroStartUs + c.answer_after_us);
    EXPECT_EQ(state, c.state_after) << "result " << int{c.result};
    EXPECT_EQ(remaining_us, c.remaining_us) << "result " << int{c.result};
    EXPECT_EQ(value, c.posted ? 65000 : 0);
    EXPECT_EQ(state_changes, c.posted ? 4 : 3) << "result " << int{c.result};
    EXPECT_EQ(services_.calls.size(), c.posted ? 1u : 0u);
  }
}

// The offset is in hundredths of a percent, so 1234 prints as 12.34%. Result 1 moves a waiting
// record to state 3, so r->state=1 in the line is the state before the update.
TEST_F(TestResponsesTest, GyroTraceShowsStateResultAndPercent) {
  ScopedOption trace{opt::d_gyro_offset, 1};
  uint16_t state = 1;
  uint16_t value = 0;
  int64_t remaining_us = 0;
  uint16_t state_changes = 0;
  ThreadComm::DcSrmGyroOffsetPacket packet{};
  packet.result = 1;
  packet.offset = 1234;
  handle_gyro_offset(context(), packet, GyroOffsetView{state, value, remaining_us, state_changes, 0}, 0);
  EXPECT_EQ(take_log_line_texts(),
            std::vector<std::string>{"gyro_offset data_proc r->state=1 received DC_PACKET_TYPE_SRM_DU_GYRO_OFFSET from "
                                     "datacomm state=1 offset=12.34%"});
}

}  // namespace
