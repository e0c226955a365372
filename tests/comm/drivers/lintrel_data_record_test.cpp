// A Lintrel module's data record: the SV_DATA packet and its planter-control
// twin on every swath message with the fresh flags of the blocks seen since
// the previous one, the transition, event-code and start-up PWM packets,
// short messages dropped with their warning, and the data and motion
// events published only for planters that want them.
#include "comm/drivers/lintrel_data_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/datasets/posted_packets.h"
#include "comm/features/planter_feature_status.h"
#include "comm/periph/lnm_messages.h"
#include "comm/record_bytes.h"
#include "comm/row_bus_events.h"
#include "config_manager/module_row_map.h"
#include "options/options.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/planter_control_lnm_swath_packet.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/published_events.h"
#include "support/scoped_option.h"

namespace {

using Comm::LintrelDataRecord;
using ThreadComm::DcSvDataPacket;
using ThreadComm::PlanterControlLnmSwathPacket;
using veltrin::config::PlanterConfig;
using veltrin::event::AccelAndGyroDataEvent;
using veltrin::event::LintrelModuleDataEvent;
using Bytes = std::vector<uint8_t>;

constexpr int64_t kNowUs = 12'345'678'901;

// size bytes counting up from first.
Bytes counting(std::size_t size, uint8_t first) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(first + i);
  return bytes;
}

// The debug-log lines since the last call, without their line ends.
std::vector<std::string> take_lines() {
  std::vector<std::string> lines = take_log_lines();
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
  }
  return lines;
}

class LintrelDataRecordTest : public BusTest {
 protected:
  LintrelDataRecordTest() { take_log_lines(); }
  ~LintrelDataRecordTest() override { take_log_lines(); }

  LintrelDataRecord record(int index) { return LintrelDataRecord(index, {clock_, posted_.poster(), &features_, {}}); }

  std::vector<DcSvDataPacket> take_sv_data() {
    std::vector<DcSvDataPacket> packets;
    for (const auto& body : posted_.take_dc()) packets.push_back(packet_of<DcSvDataPacket>(body));
    return packets;
  }
  std::vector<PlanterControlLnmSwathPacket> take_planter() {
    return posted_.take_planter_control<PlanterControlLnmSwathPacket>();
  }

  ManualClock clock_{kNowUs};
  PostedPackets posted_;
  ThreadComm::ModuleRowMap row_map_;
  Comm::PlanterFeatureStatus features_{row_map_, posted_.poster()};
  ScopedOption forced_{opt::force_protobuf_field_map, 0};
  ScopedOption companion_{opt::send_companion_data, 0};
};

TEST_F(LintrelDataRecordTest, SwathMessageSendsTheLatestBlocksInBothPackets) {
  LintrelDataRecord lnm = record(2);
  const Bytes control = counting(48, 1);
  const Bytes hz50 = counting(48, 100);
  const Bytes swath = counting(30, 200);  // more than 24: the rest is not sent
  lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA, control);
  lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA, hz50);
  lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_SWATH_DATA, swath);

  const auto bodies = posted_.take_dc();
  ASSERT_EQ(bodies.size(), 1U);
  const Bytes& body = bodies[0];
  ASSERT_EQ(body.size(), 141U);
  EXPECT_EQ(body_value<int32_t>(body, 0), ThreadComm::DC_PACKET_TYPE_SV_DATA);
  EXPECT_EQ(body_value<int64_t>(body, 8), kNowUs);
  EXPECT_EQ(body_value<int32_t>(body, 16), 2);
  EXPECT_EQ(body[20], 0x0E);
  EXPECT_EQ(Bytes(body.begin() + 21, body.begin() + 69), control);
  EXPECT_EQ(Bytes(body.begin() + 69, body.begin() + 93), Bytes(swath.begin(), swath.begin() + 24));
  EXPECT_EQ(Bytes(body.begin() + 93, body.end()), hz50);

  const auto planter = take_planter();
  ASSERT_EQ(planter.size(), 1U);
  const PlanterControlLnmSwathPacket& twin = planter[0];
  EXPECT_EQ(twin.type, PLANTER_CONTROL_IN_LNM_SWATH_STATE);
  EXPECT_EQ(twin.seconds, 12'345);
  EXPECT_EQ(twin.microseconds, 678'901);
  EXPECT_EQ(twin.module_index, 2);
  EXPECT_EQ(twin.flags, 0x07);
  EXPECT_EQ(Bytes(twin.control, twin.control + 48), control);
  EXPECT_EQ(Bytes(twin.swath, twin.swath + 24), Bytes(swath.begin(), swath.begin() + 24));
  EXPECT_EQ(Bytes(twin.hz50, twin.hz50 + 48), hz50);

  // The next swath message still carries the blocks, no longer fresh.
  lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_SWATH_DATA, swath);
  const auto again = take_sv_data();
  ASSERT_EQ(again.size(), 1U);
  EXPECT_EQ(again[0].flags, ThreadComm::kSvDataAlways);
  EXPECT_EQ(Bytes(again[0].control, again[0].control + 48), control);
  EXPECT_EQ(Bytes(again[0].hz50, again[0].hz50 + 48), hz50);
  ASSERT_EQ(take_planter().size(), 1U);
}

TEST_F(LintrelDataRecordTest, FreshFlagsTellWhichBlocksArrivedSinceTheLastSwath) {
  struct Case {
    const char* name;
    bool control;
    bool hz50;
    uint8_t dc_flags;
    uint8_t planter_flags;
  };
  const Case cases[] = {
      {"none", false, false, 0x04, 0x02},
      {"control", true, false, 0x06, 0x03},
      {"50 Hz", false, true, 0x0C, 0x06},
      {"both", true, true, 0x0E, 0x07},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LintrelDataRecord lnm = record(0);
    if (c.control) lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA, counting(48, 1));
    if (c.hz50) lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA, counting(48, 1));
    lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_SWATH_DATA, Bytes(24, 0));
    const auto dc = take_sv_data();
    const auto planter = take_planter();
    ASSERT_EQ(dc.size(), 1U);
    ASSERT_EQ(planter.size(), 1U);
    EXPECT_EQ(dc[0].flags, c.dc_flags);
    EXPECT_EQ(planter[0].flags, c.planter_flags);
  }
}

TEST_F(LintrelDataRecordTest, SwathBeforeAnyControlDataSendsZeroControlBytes) {
  LintrelDataRecord lnm = record(1);
  lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA, counting(48, 1));
  lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_SWATH_DATA, counting(24, 1));
  const auto dc = take_sv_data();
  ASSERT_EQ(dc.size(), 1U);
  EXPECT_EQ(Bytes(dc[0].control, dc[0].control + 48), Bytes(48, 0));
  EXPECT_EQ(dc[0].flags & ThreadComm::kSvDataControlFresh, 0);
  const auto planter = take_planter();
  ASSERT_EQ(planter.size(), 1U);
  EXPECT_EQ(planter[0].flags & ThreadComm::kLnmSwathControlFresh, 0);
}

TEST_F(LintrelDataRecordTest, ShortMessagesAreLoggedAndChangeNothing) {
  ScopedOption forced(opt::force_protobuf_field_map, 1);
  PublishedEvents<LintrelModuleDataEvent> published("lintrel-data-events");
  struct Case {
    const char* name;
    std::function<void(LintrelDataRecord&)> send;
    const char* warning;
  };
  const Case cases[] = {
      {"control", [](auto& r) { r.handle(Comm::INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA, Bytes(47, 9)); },
       "Warning, did not receive enough data in response to "
       "INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA"},
      {"50 Hz", [](auto& r) { r.handle(Comm::INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA, Bytes(47, 9)); },
       "Warning, did not receive enough data in response to "
       "INCAB_PGN_CAN_LNM_SEND_50HZ_DATA"},
      {"swath", [](auto& r) { r.handle(Comm::INCAB_PGN_CAN_LNM_SEND_SWATH_DATA, Bytes(23, 9)); },
       "Warning, did not receive enough data in response to "
       "INCAB_PGN_CAN_LNM_SEND_SWATH_DATA"},
      {"event codes", [](auto& r) { r.event_codes(Bytes(9, 9)); },
       "WARNING, did not receive enough data for "
       "INCAB_PGN_CAN_LNM_SEND_EVENT_CODE_DATA"},
      {"start-up PWM", [](auto& r) { r.startup_pwm(Bytes(2, 9)); },
       "LNM #1: did not receive enough data for "
       "INCAB_PGN_CAN_LNM_SEND_DETERMINED_STARTUP_PWM (2 < 3)"},
      {"empty start-up PWM", [](auto& r) { r.startup_pwm({}); },
       "LNM #1: did not receive enough data for "
       "INCAB_PGN_CAN_LNM_SEND_DETERMINED_STARTUP_PWM (0 < 3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LintrelDataRecord lnm = record(0);
    c.send(lnm);
    EXPECT_EQ(take_lines(), std::vector<std::string>{c.warning});
    EXPECT_TRUE(posted_.take_dc().empty());
    EXPECT_TRUE(take_planter().empty());
    EXPECT_TRUE(published.take().empty());
    // Nothing was kept: a swath message finds both blocks empty and stale.
    lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_SWATH_DATA, Bytes(24, 0));
    const auto dc = take_sv_data();
    ASSERT_EQ(dc.size(), 1U);
    EXPECT_EQ(dc[0].flags, ThreadComm::kSvDataAlways);
    EXPECT_EQ(Bytes(dc[0].control, dc[0].control + 48), Bytes(48, 0));
    EXPECT_EQ(Bytes(dc[0].hz50, dc[0].hz50 + 48), Bytes(48, 0));
    take_planter();
  }
}

TEST_F(LintrelDataRecordTest, OtherKeysDoNothing) {
  LintrelDataRecord lnm = record(0);
  for (const uint32_t key : {uint32_t{Comm::INCAB_PGN_CAN_LNM_SEND_TRANSITION_DATA},
                             uint32_t{Comm::INCAB_PGN_CAN_LNM_SEND_ACCEL_AND_GYRO}, uint32_t{0}}) {
    lnm.handle(key, Bytes(64, 1));
  }
  EXPECT_TRUE(posted_.take_dc().empty());
  EXPECT_TRUE(take_planter().empty());
  EXPECT_TRUE(take_lines().empty());
}

TEST_F(LintrelDataRecordTest, TransitionsKeepAtMostSixtyBytes) {
  ScopedOption clutch(opt::d_clutch_cal, 1);
  ScopedOption dump(opt::d_dump, 1);
  struct Case {
    std::size_t size;
    std::size_t kept;
  };
  for (const Case c : {Case{64, 60}, Case{60, 60}, Case{5, 5}, Case{0, 0}}) {
    SCOPED_TRACE(c.size);
    LintrelDataRecord lnm = record(3);
    const Bytes data = counting(c.size, 1);
    lnm.transitions(data);
    const auto bodies = posted_.take_dc();
    ASSERT_EQ(bodies.size(), 1U);
    const auto packet = packet_of<ThreadComm::DcLnmTransitionsPacket>(bodies[0]);
    EXPECT_EQ(packet.header.type, ThreadComm::DC_PACKET_TYPE_LNM_TRANSITIONS);
    EXPECT_EQ(packet.header.time, kNowUs);
    EXPECT_EQ(packet.module_index, 3);
    Bytes expected(60, 0);
    std::copy_n(data.begin(), c.kept, expected.begin());
    EXPECT_EQ(Bytes(packet.data, packet.data + 60), expected);
    const auto lines = take_lines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].rfind("LNM #4: clutch cal data: { ", 0), 0U) << lines[0];
  }
}

TEST_F(LintrelDataRecordTest, ClutchCalibrationLinesNeedBothOptions) {
  ScopedOption clutch(opt::d_clutch_cal, 1);
  ScopedOption dump(opt::d_dump, 0);
  LintrelDataRecord lnm = record(0);
  lnm.transitions(counting(8, 1));
  lnm.startup_pwm(counting(3, 1));
  EXPECT_EQ(posted_.take_dc().size(), 2U);
  EXPECT_TRUE(take_lines().empty());
}

TEST_F(LintrelDataRecordTest, EventCodesTravelInTwoGroups) {
  LintrelDataRecord lnm = record(1);
  lnm.event_codes(counting(12, 1));
  const auto bodies = posted_.take_dc();
  ASSERT_EQ(bodies.size(), 1U);
  ASSERT_EQ(bodies[0].size(), 30U);
  EXPECT_EQ(body_value<int32_t>(bodies[0], 0), ThreadComm::DC_PACKET_TYPE_LNM_EVENT_DATA);
  EXPECT_EQ(body_value<int32_t>(bodies[0], 16), 1);
  EXPECT_EQ(Bytes(bodies[0].begin() + 20, bodies[0].end()), counting(10, 1));
}

TEST_F(LintrelDataRecordTest, StartupPwmResultsCarryTheIndexByte) {
  ScopedOption clutch(opt::d_clutch_cal, 1);
  ScopedOption dump(opt::d_dump, 1);
  LintrelDataRecord lnm = record(1);
  lnm.startup_pwm(Bytes{7, 8, 9, 10});
  const auto bodies = posted_.take_dc();
  ASSERT_EQ(bodies.size(), 1U);
  ASSERT_EQ(bodies[0].size(), 20U);
  EXPECT_EQ(body_value<int32_t>(bodies[0], 0), ThreadComm::DC_PACKET_TYPE_LNM_STARTUP_PWM_CAL_RESULTS);
  EXPECT_EQ(Bytes(bodies[0].begin() + 16, bodies[0].end()), (Bytes{1, 7, 8, 9}));
  EXPECT_EQ(take_lines(), std::vector<std::string>{"LNM #2: startup pwm status: 7 8 9"});
}

TEST_F(LintrelDataRecordTest, SwathLineShowsEachRowsThreeBits) {
  ScopedOption swath_log(opt::d_lnm_swath, 1);
  LintrelDataRecord lnm = record(0);
  Bytes rows(24, 0);
  rows[0] = 0x01;
  rows[1] = 0x02;
  rows[2] = 0x04;
  rows[3] = 0xFF;
  lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_SWATH_DATA, rows);
  std::string expected = "LNM #1: Rcvd swath state (f,p,s):  100 010 001 111";
  for (int i = 4; i < 24; ++i) expected += " 000";
  EXPECT_EQ(take_lines(), std::vector<std::string>{expected});
}

TEST_F(LintrelDataRecordTest, ControlLinesShowScaledValues) {
  ScopedOption control_log(opt::d_lnm_control, 1);
  LintrelDataRecord lnm = record(0);
  const RecordBytes control =
      std::move(RecordBytes(48).u8(0, 125).u8(47, 131).u16(4, 2150).u16(10, 10050).u8(12 + 2, 127));
  lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA, control.span());
  const auto lines = take_lines();
  ASSERT_EQ(lines.size(), 10U);
  EXPECT_EQ(lines[0], "LNM #1: Received control data:");
  EXPECT_EQ(lines[1], "  controller_12v = 12.5");
  EXPECT_EQ(lines[2], "  protected_12v = 13.1");
  EXPECT_EQ(lines[6], "  battery_a_amps = 21.50");
  EXPECT_EQ(lines[9], "  gyro_z = 100.50");
}

TEST_F(LintrelDataRecordTest, VrLinesOfBothMessages) {
  ScopedOption vr_log(opt::d_lnm_vr, 1);
  LintrelDataRecord lnm = record(0);
  RecordBytes control(48);
  control.u8(12, 0x13).u16(12 + 4, 255).u16(12 + 12, 5125).u8(46, 0xA2);
  lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA, control.span());
  const auto control_lines = take_lines();
  ASSERT_EQ(control_lines.size(), 1U + 2U * 6U + 4U);
  EXPECT_EQ(control_lines[1], "VR[1], found:1, type:1, present:1");
  EXPECT_EQ(control_lines[2], "   pwm_control_percent = 25.500000");
  EXPECT_EQ(control_lines[4], "   avg_motor_follow_error = -127, abs_motor_follow_error = 0");
  EXPECT_EQ(control_lines[6], "   rps_error = 1.25");
  EXPECT_EQ(control_lines[14], " serial_drive_0_present:  0");
  EXPECT_EQ(control_lines[15], " serial_drive_1_present:  1");
  EXPECT_EQ(control_lines[16], " sensor_power_status:  5");

  RecordBytes hz50(48);
  hz50.u8(6, 0x2E).u16(17, 0x8DAC).u8(30, 0x01).u8(30 + 2, 130).u8(46, 4).u8(47, 3);
  lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA, hz50.span());
  const auto hz50_lines = take_lines();
  ASSERT_EQ(hz50_lines.size(), 15U);
  EXPECT_EQ(hz50_lines[1], "VR[0], found:1, type:0, present:0");
  EXPECT_EQ(hz50_lines[2], "   lnm_speed_source = 3");
  EXPECT_EQ(hz50_lines[3], "   lifted_state = 1");
  EXPECT_EQ(hz50_lines[4], "   radar_stable = 1");
  EXPECT_EQ(hz50_lines[5], "   gps_stable = 0");
  EXPECT_EQ(hz50_lines[6], "   fwd_accel = 3500");
  EXPECT_EQ(hz50_lines[10], "   avg_motor_follow_error = 3, abs_motor_follow_error = 0.0");
  EXPECT_EQ(hz50_lines[13], " harness_id = 4");
  EXPECT_EQ(hz50_lines[14], " hardware_id = 3");
}

TEST_F(LintrelDataRecordTest, DataEventsCarryTheModuleThePartAndTheTime) {
  ScopedOption forced(opt::force_protobuf_field_map, 1);
  PublishedEvents<LintrelModuleDataEvent> published("lintrel-data-events");
  LintrelDataRecord lnm = record(3);
  RecordBytes control(48);
  control.u16(4, 2150).u16(6, 2000).u8(12 + 2, 127).u16(12 + 12, 5000);
  lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA, control.span());
  clock_.advance_us(20'000);
  RecordBytes hz50(48);
  hz50.u16(17, 0x8DAC).u8(23, 0x01).u8(24, 0x02).u8(25, 0x03);
  lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA, hz50.span());
  lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_SWATH_DATA, Bytes(24, 0));  // no event of its own

  const auto events = published.take();
  ASSERT_EQ(events.size(), 2U);
  EXPECT_EQ(events[0].lnm_index(), 3);
  ASSERT_TRUE(events[0].has_data2());
  EXPECT_FALSE(events[0].has_data1());
  const auto& data2 = events[0].data2();
  EXPECT_EQ(data2.monotonic_time_usec(), static_cast<uint64_t>(kNowUs));
  EXPECT_EQ(data2.battery_a_amps_x100(), 150);
  EXPECT_FALSE(data2.has_battery_b_amps_x100());
  ASSERT_EQ(data2.vr_status_size(), 2);
  EXPECT_FALSE(data2.vr_status(0).has_avg_motor_follow_error());
  EXPECT_FALSE(data2.vr_status(0).has_rps_error_x100());

  EXPECT_EQ(events[1].lnm_index(), 3);
  ASSERT_TRUE(events[1].has_data1());
  EXPECT_FALSE(events[1].has_data2());
  const auto& data1 = events[1].data1();
  EXPECT_EQ(data1.monotonic_time_usec(), static_cast<uint64_t>(kNowUs + 20'000));
  EXPECT_TRUE(data1.flags().accel_decel());
  EXPECT_FALSE(data1.has_forward_accel_x100());
  EXPECT_EQ(data1.clutch_desired_state(), 0x030201U);
}

TEST_F(LintrelDataRecordTest, DataEventsOnlyForPlantersWithTheFeatures) {
  PublishedEvents<LintrelModuleDataEvent> published("lintrel-data-events");
  using Status = Comm::PlanterFeatureStatus;
  struct Case {
    const char* name;
    std::function<void(Status&)> mark;
    int* option;
    bool published;
  };
  const auto kv_expected = [](Status& s) {
    PlanterConfig config;
    config.mutable_down_force()->set_down_force_system(PlanterConfig::DownForce::DOWN_FORCE_SYSTEM_KALVORN);
    s.set_configuration(config);
  };
  const Case cases[] = {
      {"nothing", [](Status&) {}, nullptr, false},
      {"row modules only", [](Status& s) { s.row_module_seen(1, kNowUs); }, nullptr, false},
      {"planter control only", [](Status& s) { s.planter_control_seen(kNowUs); }, nullptr, false},
      {"KV expected", kv_expected, nullptr, true},
      {"KV present", [](Status& s) { s.down_force_seen(1, kNowUs); }, nullptr, true},
      {"ED present", [](Status& s) { s.drive_seen(1, 0, kNowUs); }, nullptr, true},
      {"IN present", [](Status& s) { s.drive_seen(1, 2, kNowUs); }, nullptr, true},
      {"SB present", [](Status& s) { s.seed_sensor_seen(1, kNowUs); }, nullptr, true},
      {"KDOSE present", [](Status& s) { s.liquid_seen(Comm::LiquidModuleKind::PRODUCT_SLOT, 1, 0, kNowUs); }, nullptr,
       true},
      {"WPRISM present", [](Status& s) { s.two_tank_seen(1, kNowUs); }, nullptr, true},
      {"FIRMER present", [](Status& s) { s.firmer_seen(1, kNowUs); }, nullptr, true},
      {"RETROVEL present", [](Status& s) { s.row_sensor_seen(1, kNowUs); }, nullptr, true},
      {"forced field map", [](Status&) {}, &opt::force_protobuf_field_map, true},
      {"companion data", [](Status&) {}, &opt::send_companion_data, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Status features(row_map_, posted_.poster());
    c.mark(features);
    int unused = 0;
    ScopedOption option(c.option != nullptr ? *c.option : unused, 1);
    LintrelDataRecord lnm(0, {clock_, posted_.poster(), &features, {}});
    lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA, Bytes(48, 0));
    lnm.handle(Comm::INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA, Bytes(48, 0));
    EXPECT_EQ(published.take().size(), c.published ? 2U : 0U);
  }
  posted_.take_dc();
}

TEST_F(LintrelDataRecordTest, MotionEventsOnlyFromTheFirstModuleOfAMotionPlanter) {
  PublishedEvents<AccelAndGyroDataEvent> published("lintrel-motion-events");
  using Planter = PlanterConfig::Planter;
  using DownForce = PlanterConfig::DownForce;
  struct Case {
    const char* name;
    int index;
    Planter::DriveSystem drive;
    DownForce::DownForceSystem down_force;
    int* option;
    bool published;
  };
  const auto none = Planter::DRIVE_SYSTEM_HYDRAULIC;
  const auto no_down_force = DownForce::DOWN_FORCE_SYSTEM_AIRBAGS;
  const Case cases[] = {
      {"plain planter", 0, none, no_down_force, nullptr, false},
      {"kRotor", 0, Planter::DRIVE_SYSTEM_KROTOR, no_down_force, nullptr, true},
      {"kSort", 0, Planter::DRIVE_SYSTEM_KSORT, no_down_force, nullptr, true},
      {"WPrism", 0, Planter::DRIVE_SYSTEM_WPRISM, no_down_force, nullptr, true},
      {"Kalvorn", 0, none, DownForce::DOWN_FORCE_SYSTEM_KALVORN, nullptr, true},
      {"forced field map", 0, none, no_down_force, &opt::force_protobuf_field_map, true},
      {"companion data", 0, none, no_down_force, &opt::send_companion_data, true},
      {"LNM #2 with kRotor", 1, Planter::DRIVE_SYSTEM_KROTOR, no_down_force, &opt::force_protobuf_field_map, false},
  };
  const RecordBytes sample = std::move(RecordBytes(10).u16(0, 3600).u16(2, 3500).u16(4, 3500).u16(6, 10000));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int unused = 0;
    ScopedOption option(c.option != nullptr ? *c.option : unused, 1);
    PlanterConfig config;
    config.mutable_planter()->set_drive_system(c.drive);
    config.mutable_down_force()->set_down_force_system(c.down_force);
    LintrelDataRecord lnm = record(c.index);
    lnm.accel_gyro(sample.span(), config);
    lnm.accel_gyro(sample.span().first(9), config);  // short: never an event
    const auto events = published.take();
    ASSERT_EQ(events.size(), c.published ? 1U : 0U);
    if (!c.published) continue;
    EXPECT_EQ(events[0].monotonic_time_usec(), static_cast<uint64_t>(kNowUs));
    EXPECT_EQ(events[0].acceleration_x_x100(), 100);
    EXPECT_FALSE(events[0].has_acceleration_y_x100());
  }
}

TEST_F(LintrelDataRecordTest, NamesFollowTheIndex) {
  EXPECT_EQ(record(0).name(), "LNM #1");
  EXPECT_EQ(record(3).name(), "LNM #4");
  EXPECT_EQ(record(3).index(), 3);
}

}  // namespace
