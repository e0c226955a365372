// The in-cab module driver: its bring-up, what it sends and when, and the
// packets it makes of the module's reports, damaged ones included.
#include "comm/gateways/incab_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/buses/bus_rs422.h"
#include "comm/gateways/incab_test_support.h"
#include "comm/link/comm_modes.h"
#include "comm/periph/periph_stats.h"
#include "packets/comm_in_packets.h"
#include "packets/dc_gateway_packets.h"
#include "packets/planter_control_gateway_packets.h"
#include "comm/scripted_source.h"
#include "support/scoped_option.h"

namespace incab_test {
namespace {

using namespace Comm;

constexpr uint32_t kReset = INCAB_PGN_422_RESET_INCAB;
constexpr uint32_t kPowerupState = INCAB_PGN_SET_POWERUP_STATE;

TEST_F(InCabTest, AsksForAResetEvery100MsUntilTheModuleAnswers) {
  make();
  std::vector<int64_t> asked;
  const int64_t start = clock_.monotonic_us();
  for (int step = 0; step < 50; ++step) {
    for (const Sent& sent : frame()) {
      if (sent.id == kReset) asked.push_back(clock_.monotonic_us() - start);
    }
    clock_.advance_us(10'000);
  }
  ASSERT_GE(asked.size(), 4u);
  EXPECT_EQ(asked.front(), 0);
  for (std::size_t i = 1; i < asked.size(); ++i) EXPECT_EQ(asked[i] - asked[i - 1], 110'000) << i;

  answer_reset({});
  EXPECT_EQ(incab_->state(), INCAB_STATE_WAIT_FOR_FIRMWARE);
  for (int step = 0; step < 50; ++step, clock_.advance_us(10'000)) {
    for (const Sent& sent : frame()) EXPECT_NE(sent.id, kReset);
  }
}

TEST_F(InCabTest, PowerupPairsTheModuleDoesNotReportDoNotHoldBackTheResetAsks) {
  make();
  for (int port = 0; port < 4; ++port) incab_->set_powerup_state(port, 2, 1);
  std::vector<int64_t> asked;
  int powerup_states = 0;
  const int64_t start = clock_.monotonic_us();
  for (int step = 0; step < 100; ++step, clock_.advance_us(40'000)) {
    for (const Sent& sent : frame()) {
      if (sent.id == kReset) asked.push_back(clock_.monotonic_us() - start);
      if (sent.id == kPowerupState) ++powerup_states;
    }
  }
  ASSERT_GE(asked.size(), 30u);
  for (std::size_t i = 1; i < asked.size(); ++i) EXPECT_EQ(asked[i] - asked[i - 1], 120'000) << i;
  EXPECT_GE(powerup_states, 30) << "the wanted pairs still go out between the asks";
}

TEST_F(InCabTest, BringsTheGatewayBusUpAndItsDriversStartWhenReady) {
  ScriptedSource wire;
  const CommModes modes;
  BusRs422 bus(wire, modes, clock_);
  InCab& incab = make();
  bus.attach(incab);
  bus.set_gateway(&incab);
  bus.enable();
  bus.run_slot();
  ASSERT_FALSE(wire.writes().empty());
  EXPECT_EQ(incab_id(wire.writes().front()), kReset);

  clock_.advance_us(40'000);
  wire.queue(module_packet(kReset, {0, 0, 0, 0, 0}));
  wire.queue(module_packet(INCAB_PGN_SEND_POWERUP_STATUS, std::vector<uint8_t>(12, 0)));
  bus.run_slot();
  EXPECT_EQ(incab.state(), INCAB_STATE_RUNNING);
  const int64_t running_at = clock_.monotonic_us();
  take_log_lines();
  while (!bus.gateway_ready() && clock_.monotonic_us() - running_at < 1'000'000) {
    clock_.advance_us(40'000);
    bus.run_slot();
  }
  EXPECT_TRUE(bus.gateway_ready());
  EXPECT_EQ(clock_.monotonic_us() - running_at, 440'000);
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Gateway is ready, enable drivers\n"), lines.end());
  std::vector<uint32_t> ids;
  for (const std::vector<uint8_t>& packet : wire.writes()) ids.push_back(incab_id(packet));
  EXPECT_NE(std::find(ids.begin(), ids.end(), INCAB_PGN_SET_INCAB_RADAR_SCALING), ids.end());
}

TEST_F(InCabTest, NothingIsSentWhileDisabled) {
  make().enable(0);
  EXPECT_TRUE(frame().empty());
}

TEST_F(InCabTest, ACurrentOrMissingImageWaitsForFirmwareThenSendsTheScalingOnceRunning) {
  struct Case {
    const char* name;
    bool with_image;
  };
  for (const Case c : {Case{"equal version and CRC", true}, Case{"no image file", false}}) {
    SCOPED_TRACE(c.name);
    if (c.with_image) write_image(incab_image(1, 2, 3));
    make();
    if (c.with_image) {
      EXPECT_EQ(incab_->firmware_version().minor, 2);
    }
    frame();
    answer_reset(incab_->firmware_version());
    EXPECT_EQ(incab_->state(), INCAB_STATE_WAIT_FOR_FIRMWARE);
    clock_.advance_us(200'000);
    for (const Sent& sent : frame()) EXPECT_NE(sent.id, INCAB_PGN_SET_INCAB_RADAR_SCALING);

    receive(INCAB_PGN_SEND_POWERUP_STATUS, std::vector<uint8_t>(12, 0));
    EXPECT_EQ(incab_->state(), INCAB_STATE_RUNNING);
    const std::vector<Sent> sent = frame();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().id, INCAB_PGN_SET_INCAB_RADAR_SCALING);
    EXPECT_EQ(sent.front().data, (std::vector<uint8_t>{133, 0, 100, 0}));
    clock_.advance_us(600'000);
    for (const Sent& later : frame()) EXPECT_NE(later.id, INCAB_PGN_SET_INCAB_RADAR_SCALING);
    std::filesystem::remove(dir_.file("firmware/incab.hex"));
  }
}

TEST_F(InCabTest, IsReadyOnlyAfter400MsOfRunning) {
  make();
  bring_to_running();
  EXPECT_FALSE(incab_->is_ready());
  clock_.advance_us(400'000);
  EXPECT_FALSE(incab_->is_ready());
  clock_.advance_us(10'000);
  EXPECT_TRUE(incab_->is_ready());
}

TEST_F(InCabTest, SendsThePowerupStateEveryHalfSecondAndSoonAfterAChange) {
  make();
  bring_to_running();
  frame();  // the radar scaling
  std::vector<int64_t> sent_at;
  for (int step = 0; step < 160; ++step, clock_.advance_us(10'000)) {
    if (step % 50 == 0) receive(INCAB_PGN_SEND_POWERUP_STATUS, std::vector<uint8_t>(12, 0));
    for (const Sent& sent : frame()) {
      ASSERT_EQ(sent.id, kPowerupState);
      sent_at.push_back(clock_.monotonic_us());
    }
  }
  ASSERT_GE(sent_at.size(), 3u);
  for (std::size_t i = 1; i < sent_at.size(); ++i) EXPECT_EQ(sent_at[i] - sent_at[i - 1], 510'000);

  // A wanted pair the module does not report yet goes out once more than
  // 50 ms have passed since the last packet.
  ThreadComm::comm_in_incab_gps gps(1.0f, 0, 0);
  incab_->handle_command(gps);
  incab_->set_powerup_state(4, 7, 1);
  incab_->set_powerup_state(6, 9, 9);  // no such port
  EXPECT_EQ(frame_ids(), std::vector<uint32_t>{INCAB_PGN_SET_INCAB_GPS_VELOCITY});
  clock_.advance_us(50'000);
  EXPECT_TRUE(frame().empty());
  clock_.advance_us(10'000);
  const std::vector<Sent> changed = frame();
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].id, kPowerupState);
  EXPECT_EQ(changed[0].data, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 7, 1, 0, 0}));
}

TEST_F(InCabTest, IsLostAfterFiveSecondsWithoutPowerupStatusAndBackWithTheNextRadarReport) {
  make();
  bring_to_running();
  clock_.advance_us(5'000'000);
  frame();
  EXPECT_EQ(incab_->state(), INCAB_STATE_RUNNING);
  clock_.advance_us(10'000);
  frame();
  EXPECT_EQ(incab_->state(), INCAB_STATE_LOST_RESET);
  EXPECT_FALSE(incab_->is_ready());
  for (int step = 0; step < 30; ++step, clock_.advance_us(10'000)) {
    for (const Sent& sent : frame()) EXPECT_NE(sent.id, kReset);
  }
  receive(INCAB_PGN_SEND_INCAB_DATA, {0, 0, 0, 120, 0, 0, 0});
  EXPECT_EQ(incab_->state(), INCAB_STATE_RUNNING);
}

TEST_F(InCabTest, RadarReportGoesToBothThreads) {
  make();
  receive(INCAB_PGN_SEND_INCAB_DATA, {0xD2, 0x84, 0x5A, 126, 42, 200, 0x01});
  const auto dc = posted_.take_dc();
  ASSERT_EQ(dc.size(), 1u);
  alignas(8) const auto data = packet_of<ThreadComm::DcIncabDataPacket>(dc[0]);
  EXPECT_EQ(data.header.type, ThreadComm::DC_PACKET_TYPE_INCAB_DATA);
  EXPECT_EQ(data.header.time, clock_.monotonic_us());
  EXPECT_FLOAT_EQ(data.radar_velocity, 12.34f);
  EXPECT_EQ(data.switch_status, 0x5A);
  const auto control = posted_.take_planter_control<ThreadComm::PlanterControlIncabStatusPacket>();
  ASSERT_EQ(control.size(), 1u);
  EXPECT_EQ(control[0].type, PLANTER_CONTROL_IN_INCAB_STATUS);
  EXPECT_EQ(control[0].pulses, 42);
}

TEST_F(InCabTest, CanStatisticsPostBothBusesOnlyWhenThePairCompletes) {
  make();
  const std::vector<uint8_t> bus_a = {0, 0x0A, 0, 0x14, 0, 0x1E, 0};
  const std::vector<uint8_t> bus_b = {1, 0x28, 0, 0x32, 0, 0x3C, 0};
  receive(INCAB_PGN_SEND_CAN_STATS, bus_a);
  EXPECT_TRUE(posted_.take_dc().empty());
  receive(INCAB_PGN_SEND_CAN_STATS, {1, 0x99, 0x99, 0x99, 0x99, 0x99});  // six bytes: dropped
  EXPECT_TRUE(posted_.take_dc().empty());
  receive(INCAB_PGN_SEND_CAN_STATS, bus_b);
  const auto dc = posted_.take_dc();
  ASSERT_EQ(dc.size(), 1u);
  std::vector<uint8_t> expected(37, 0);
  expected[0] = ThreadComm::DC_PACKET_TYPE_CAN_STATS;
  std::copy(bus_a.begin(), bus_a.end(), expected.begin() + 16);
  std::copy(bus_b.begin(), bus_b.end(), expected.begin() + 23);
  EXPECT_EQ(dc[0], expected);
}

TEST_F(InCabTest, ARequestedResetNoticeOnlyClearsTheMarkASecondRestartsTheStack) {
  make();
  const std::vector<uint8_t> notice = {0xFB, 0x34, 0x12};
  receive(INCAB_PGN_SEND_SPECIAL_RSP_CODE, notice);
  EXPECT_EQ(ThreadComm::comm_in_pop(), nullptr);

  receive(INCAB_PGN_SEND_SPECIAL_RSP_CODE, notice);
  ThreadComm::CommInPacket* reset = ThreadComm::comm_in_pop();
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->type(), ThreadComm::COMM_IN_RESET);
  EXPECT_EQ(ThreadComm::comm_in_word0(*reset), 1);
  delete reset;
  EXPECT_TRUE(posted_.take_dc().empty());  // not counted in the first two minutes
  receive(INCAB_PGN_SEND_SPECIAL_RSP_CODE, {0x01});  // another code: only logged
  EXPECT_EQ(ThreadComm::comm_in_pop(), nullptr);
}

TEST_F(InCabTest, TheSecondCountedUnexpectedResetIsReportedOnce) {
  make();
  receive(INCAB_PGN_SEND_SPECIAL_RSP_CODE, {0xFB});  // the requested one
  receive(INCAB_PGN_SEND_EVENT_CODES, {0x24});
  posted_.take_dc();
  clock_.advance_us(120'000'001);
  std::vector<std::size_t> posts;
  for (int i = 0; i < 3; ++i) {
    receive(INCAB_PGN_SEND_SPECIAL_RSP_CODE, {0xFB, 0, 0});
    posts.push_back(posted_.take_dc().size());
    drain_comm_in();
  }
  EXPECT_EQ(posts, (std::vector<std::size_t>{0, 1, 0}));

  PeriphStats stats;
  incab_->append_status_entries(stats);
  EXPECT_EQ(read_basic_record(stats.basic_records()).reset_count, 3);
}

TEST_F(InCabTest, RepeatedResetReportCarriesTheEventCodeAnd802) {
  make();
  receive(INCAB_PGN_SEND_SPECIAL_RSP_CODE, {0xFB});
  receive(INCAB_PGN_SEND_EVENT_CODES, {0x24});
  const auto event = posted_.take_dc();
  ASSERT_EQ(event.size(), 1u);
  EXPECT_EQ(body_value<uint8_t>(event[0], 16), 0x24);
  EXPECT_EQ(body_value<int32_t>(event[0], 17), 0);
  clock_.advance_us(121'000'000);
  receive(INCAB_PGN_SEND_SPECIAL_RSP_CODE, {0xFB});
  receive(INCAB_PGN_SEND_SPECIAL_RSP_CODE, {0xFB});
  const auto dc = posted_.take_dc();
  ASSERT_EQ(dc.size(), 1u);
  EXPECT_EQ(dc[0].size(), 21u);
  EXPECT_EQ(body_value<int32_t>(dc[0], 0), ThreadComm::DC_PACKET_TYPE_INCAB_EVENT_DATA);
  EXPECT_EQ(body_value<uint8_t>(dc[0], 16), 0x24);
  EXPECT_EQ(body_value<int32_t>(dc[0], 17), 802);
}

TEST_F(InCabTest, NominalSpacingReportsTheSmallestTimeTheGapAndTheShortSpacingFlag) {
  struct Case {
    const char* name;
    bool link_ready;
    std::vector<uint16_t> words;
    int32_t flag;
    int32_t smallest;
  };
  const Case cases[] = {
      {"short spacing, link ready", true, {0, 0xC000 | 1400, 2000, 0, 0, 3000, 77, 88}, 1, 1400},
      {"short spacing, link not ready", false, {0, 1400, 2000, 0, 0, 3000, 77, 88}, 0, 1400},
      {"nothing short", true, {1500, 0, 2000, 0, 0, 0, 0, 0}, 0, 1500},
      {"no spacing at all", true, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 10000},
  };
  make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    link_ready_ = c.link_ready;
    std::vector<uint8_t> data;
    for (uint16_t word : c.words) data.insert(data.end(), {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)});
    clock_.advance_us(2'500'000);
    receive(INCAB_PGN_SEND_NOMINAL_SPACING, data);
    const auto dc = posted_.take_dc();
    ASSERT_EQ(dc.size(), 1u);
    const auto packet = packet_of<ThreadComm::DcNominalSpacingPacket>(dc[0]);
    EXPECT_EQ(packet.header.type, ThreadComm::DC_PACKET_TYPE_NOMINAL_SPACING_DATA);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(packet.nominal[i], c.words[static_cast<std::size_t>(i)] & 0x3FFF) << i;
    EXPECT_EQ(packet.extra[0], c.words[6]);
    EXPECT_EQ(packet.extra[1], c.words[7]);
    EXPECT_EQ(packet.flag, c.flag);
    EXPECT_EQ(packet.smallest, c.smallest);
    const auto control = posted_.take_planter_control<ThreadComm::PlanterControlSpacingPacket>();
    ASSERT_EQ(control.size(), 1u);
    EXPECT_EQ(control[0].type, PLANTER_CONTROL_IN_SPACING);
    EXPECT_EQ(control[0].flag, c.flag);
    EXPECT_EQ(control[0].smallest, c.smallest);
    EXPECT_FLOAT_EQ(control[0].seconds, packet.seconds);
    EXPECT_EQ(control[0].zero, 0);
  }
}

TEST_F(InCabTest, NominalSpacingGapIsZeroFirstAndAfterTenSeconds) {
  make();
  const std::vector<uint8_t> data(16, 0);
  std::vector<float> seconds;
  for (int64_t gap : {0, 2'500'000, 10'000'000, 10'000'001}) {
    clock_.advance_us(gap);
    receive(INCAB_PGN_SEND_NOMINAL_SPACING, data);
    seconds.push_back(posted_.take_planter_control<ThreadComm::PlanterControlSpacingPacket>().at(0).seconds);
  }
  EXPECT_EQ(seconds, (std::vector<float>{0.0f, 2.5f, 10.0f, 0.0f}));
}

TEST_F(InCabTest, CommandsAreSentOnceRunningInTheirOrder) {
  make();
  bring_to_running();
  frame();
  ThreadComm::comm_in_incab_radar_cal radar(0.0f, 1.5f);
  ThreadComm::comm_in_incab_gps gps(6.0f, 1, 0);
  ThreadComm::comm_in_incab_hex_shaft_mapping mapping({1, 2, 3, 4, 5, 6});
  incab_->handle_command(mapping);
  incab_->handle_command(gps);
  incab_->handle_command(radar);
  std::vector<Sent> sent;
  for (int i = 0; i < 3; ++i) {
    std::optional<Sent> one = write_one();
    ASSERT_TRUE(one.has_value());
    sent.push_back(*one);
  }
  EXPECT_EQ(sent[0].id, INCAB_PGN_SET_INCAB_RADAR_SCALING);
  EXPECT_EQ(sent[0].data, (std::vector<uint8_t>{0, 0, 150, 0}));  // no pulses: 0, no division
  EXPECT_EQ(sent[1].id, INCAB_PGN_SET_INCAB_GPS_VELOCITY);
  EXPECT_EQ(sent[1].data, (std::vector<uint8_t>{0x70, 0x03, 0x01}));
  EXPECT_EQ(sent[2].id, INCAB_PGN_SET_HEX_SHAFT_MAPPING);
  EXPECT_EQ(sent[2].data, (std::vector<uint8_t>{0x21, 0x43, 0x65}));

  take_log_lines();
  ThreadComm::comm_in_incab_cmd unknown(7);
  incab_->handle_command(unknown);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"Warning, unknown LNM command in comm_in: 7\n"}));
}

TEST_F(InCabTest, StatisticsRecordFollowsTheState) {
  make();
  std::vector<int> states;
  PeriphStats stats;
  incab_->append_status_entries(stats);
  bring_to_running();
  incab_->append_status_entries(stats);
  clock_.advance_us(5'100'000);
  frame();
  incab_->append_status_entries(stats);
  ASSERT_EQ(stats.basic_count(), 3);
  for (int i = 0; i < 3; ++i) {
    const BasicPeriphRecord record = read_basic_record(stats.basic_records().subspan(5 * static_cast<std::size_t>(i)));
    EXPECT_TRUE(record.active);
    EXPECT_EQ(record.type, PERIPH_TYPE_INCAB);
    EXPECT_EQ(record.bus, 3);
    states.push_back(record.state);
  }
  EXPECT_EQ(states, (std::vector<int>{PERIPH_STATS_STATE_RESET, PERIPH_STATS_STATE_RUNNING, PERIPH_STATS_STATE_ERROR}));
}

TEST_F(InCabTest, DamagedPacketsPostNothingAndChangeNoState) {
  struct Case {
    uint32_t id;
    std::size_t full_size;
  };
  const Case cases[] = {
      {INCAB_PGN_422_RESET_INCAB, 5},       {INCAB_PGN_422_UPDATE_INCAB, 4},  {INCAB_PGN_SEND_INCAB_DATA, 7},
      {INCAB_PGN_SEND_POWERUP_STATUS, 12},  {INCAB_PGN_SEND_CAN_STATS, 7},    {INCAB_PGN_SEND_EVENT_CODES, 1},
      {INCAB_PGN_SEND_NOMINAL_SPACING, 16}, {INCAB_PGN_SEND_SPECIAL_RSP_CODE, 1},
  };
  ScopedOption verbose(opt::d_detailed_log, 1);
  ScopedOption can(opt::d_can_stats, 1);
  ScopedOption debug(opt::d_incab_debug, 1);
  make();
  for (const Case& c : cases) {
    for (std::size_t size = 0; size < c.full_size; ++size) {
      SCOPED_TRACE(testing::Message() << std::hex << c.id << " with " << size << " bytes");
      receive(c.id, std::vector<uint8_t>(size, 0xFB));
      EXPECT_EQ(incab_->state(), INCAB_STATE_RESET);
      EXPECT_TRUE(posted_.take_dc().empty());
      EXPECT_TRUE(posted_.take_planter_control<int32_t>().empty());
      EXPECT_EQ(ThreadComm::comm_in_pop(), nullptr);
    }
  }
  // Cut and empty packets, a debug text without an end, an unknown id.
  incab_->process_read_data({});
  incab_->process_read_data(std::vector<uint8_t>{0xD4, 64, 0xFF, 0, 0, 2});
  receive(INCAB_PGN_GENERIC_DEBUG_MESSAGE, std::vector<uint8_t>(64, 'x'));
  receive(0x2000100, {1, 2, 3});
  take_log_lines();
  receive(0x2000055, {1});
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"InCab: unhandled packet type 0x2000055\n"}));
  EXPECT_TRUE(posted_.take_dc().empty());
}

TEST_F(InCabTest, ABufferTooSmallForAPacketGetsNothing) {
  make();
  std::vector<uint8_t> small(7, 0xEE);
  EXPECT_EQ(incab_->get_write_data(small), 0);
  EXPECT_EQ(small, std::vector<uint8_t>(7, 0xEE));
  EXPECT_EQ(frame_ids(), (std::vector<uint32_t>{kReset, kPowerupState}));
}

}  // namespace
}  // namespace incab_test
