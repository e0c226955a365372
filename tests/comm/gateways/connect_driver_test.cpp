// The Connect gateway driver: bring-up through resets and identify, the
// loss watch, the radar and switch data it reports, the requests it
// answers, its statistics records, and packets from other sources or
// damaged ones.
#include "comm/gateways/connect_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "comm/datasets/posted_packets.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/periph_stats.h"
#include "comm/programmer/fake_firmware.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/dc_gateway_packets.h"
#include "packets/planter_control_gateway_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

// Keys as can_key() returns them. A key above 0xFF carries the data page in bit 8, so 0x1C2 is PDU
// format 0xC2 on page 1.
constexpr uint32_t kConnectTestIdentifyKey = 0xE0;
constexpr uint32_t kConnectTestDataKey = 0x1C2;
// The driver listens to this source address in group 15; PacketsFromOtherSourcesAreNotTheConnects
// varies both.
constexpr uint8_t kConnectTestSource = 13;

// A CAN message of key from source with data, as the bus hands it over.
std::vector<uint8_t> connect_from(uint8_t source, uint32_t key, std::vector<uint8_t> data = {}) {
  // Two bytes follow the data, but a packet without data is the bare header: seven data bytes give
  // 8 + 7 + 2 = 17 bytes, none give 8. The two bytes stay zero, and the driver takes the packet
  // all the same.
  std::vector<uint8_t> packet(Comm::kIncabHeaderLength + data.size() + (data.empty() ? 0 : 2), 0);
  packet[1] = static_cast<uint8_t>(data.size());
  Comm::set_j1939_pgn(packet, key);
  // The key has to be in the id before this line, which reads the id back and adds group 15 in the
  // top four bits and the source in bits 16 to 23. The OR works because the packet started out as
  // zeros.
  Comm::set_incab_id(packet, Comm::incab_id(packet) | (uint32_t{15} << 28) | (uint32_t{source} << 16));
  std::copy(data.begin(), data.end(), packet.begin() + Comm::kIncabHeaderLength);
  return packet;
}

std::vector<uint8_t> connect_identify() {
  return connect_from(kConnectTestSource, kConnectTestIdentifyKey, {0xD0, 0, 0, 1, 2, 3, 0, 0, 0, 0});
}

// A J1939 request from the Connect for the PDU1 message of key: PDU
// specific 0, PDU format, data page.
std::vector<uint8_t> connect_request(uint32_t key, uint8_t source = kConnectTestSource) {
  // The key goes out low byte first behind the zero PDU specific: 0x1C1 becomes {0, 0xC1, 0x01}
  // and 0xB4 becomes {0, 0xB4, 0}.
  return connect_from(source, 0xEA, {0, static_cast<uint8_t>(key), static_cast<uint8_t>(key >> 8)});
}

// Radar and switch data: 0x8000 | 1234 (stable, 12.34), switches 0x5A, 12.6 V,
// 42 pulses, 200 ms, present.
std::vector<uint8_t> connect_data(bool switch_status_valid) {
  // The first two bytes are little-endian: 0x84D2 is the stable flag 0x8000 plus 0x04D2 = 1234. In
  // the last byte the top bit marks the switch status as valid, so 0x01 is the same message with
  // that status withdrawn.
  return connect_from(kConnectTestSource, kConnectTestDataKey,
                      {0xD2, 0x84, 0x5A, 126, 42, 200, static_cast<uint8_t>(switch_status_valid ? 0x81 : 0x01)});
}

// Plays the device and the bus around one driver. Tests feed packets in through
// process_read_data(), pull the driver's own packets out with written(), and collect what it posts
// to other threads from posted_. Time moves only when a test advances clock_, which lets the
// limits be checked to the microsecond.
class ConnectTest : public ::testing::Test {
 protected:
  ConnectTest() { take_log_lines(); }

  // The next packet the driver writes; empty when none.
  std::vector<uint8_t> written() {
    // The buffer has room for the longest packet and is then cut to the length returned. A
    // negative length is raised to zero first, because converted to size_t it would ask for a huge
    // buffer.
    std::vector<uint8_t> buffer(Comm::kIncabMaxPacketLength, 0);
    const int length = connect_.get_write_data(buffer);
    buffer.resize(static_cast<std::size_t>(std::max(length, 0)));
    return buffer;
  }

  // Enabled, its first reset sent and answered: running.
  void bring_up() {
    // A failed ASSERT in here leaves just this helper, not the calling test, which then goes on
    // with a driver that is not running.
    connect_.enable(1);
    ASSERT_EQ(Comm::can_key(Comm::incab_id(written())), 0xBEu);
    connect_.process_read_data(connect_identify());
    ASSERT_EQ(connect_.state(), Comm::Connect::CONNECT_STATE_RUNNING);
  }

  // Decodes the records in the order the driver appends them: the Connect at index 0, the InCab
  // controller at index 1. Callers rely on that order.
  std::vector<Comm::BasicPeriphRecord> records() {
    Comm::PeriphStats stats;
    connect_.append_status_entries(stats);
    std::vector<Comm::BasicPeriphRecord> found;
    for (int i = 0; i < stats.basic_count(); ++i) {
      found.push_back(Comm::read_basic_record(stats.basic_records().subspan(i * Comm::kBasicPeriphRecordSize)));
    }
    return found;
  }

  // The clock and the poster must be declared before the driver, which is built from them and
  // destroyed before them.
  ManualClock clock_;
  PostedPackets posted_;
  Comm::Connect connect_{clock_, posted_.poster()};
};

TEST_F(ConnectTest, SendsNothingUntilEnabledThenAskForAResetOnceASecondOnGroup15Bus0) {
  EXPECT_TRUE(written().empty());
  connect_.enable(1);

  // The first request is due as soon as the driver is enabled, with no second to wait. It is 8
  // header bytes, one data byte and 2 closing bytes long, 11 in all.
  const std::vector<uint8_t> reset = written();
  ASSERT_EQ(reset.size(), Comm::kIncabHeaderLength + 1 + 2);
  const uint32_t id = Comm::incab_id(reset);
  EXPECT_EQ(Comm::can_key(id), 0xBEu);
  EXPECT_EQ(Comm::incab_group(id), 15);
  EXPECT_EQ(Comm::can_bus(id), 0);
  EXPECT_EQ(Comm::pdu_specific(id), 0);
  EXPECT_EQ(reset[Comm::kIncabHeaderLength], 1);

  // Sending a request starts the one-second period, so a second call at the same instant yields
  // nothing. The limit is inclusive: 999,999 us is too early and 1,000,000 us is due.
  EXPECT_TRUE(written().empty());
  clock_.advance_us(999'999);
  EXPECT_TRUE(written().empty());
  clock_.advance_us(1);
  EXPECT_EQ(Comm::can_key(Comm::incab_id(written())), 0xBEu);
  // Missed periods are not made up for: after 3.7 seconds one request goes out and the next call
  // is empty again.
  clock_.advance_us(3'700'000);
  EXPECT_EQ(Comm::can_key(Comm::incab_id(written())), 0xBEu);
  EXPECT_TRUE(written().empty());
}

TEST_F(ConnectTest, AnIdentifyInResetRunsAndIsReadyAfterFourTenthsOfASecond) {
  bring_up();
  EXPECT_FALSE(connect_.is_ready());
  // The limit is exclusive. At exactly 400,000 us since the identify the driver is not yet ready;
  // one microsecond more makes it so.
  clock_.advance_us(400'000);
  EXPECT_FALSE(connect_.is_ready());
  clock_.advance_us(1);
  EXPECT_TRUE(connect_.is_ready());
  EXPECT_TRUE(written().empty());
}

TEST_F(ConnectTest, WithoutDataForMoreThanFiveSecondsItIsLostNotifiesAndAsksForResetsAgain) {
  bring_up();
  // The data at four seconds restarts the watch. At nine seconds after the identify the last
  // packet is exactly five seconds old, which does not yet count as lost.
  clock_.advance_us(4'000'000);
  connect_.process_read_data(connect_data(true));
  clock_.advance_us(5'000'000);
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(connect_.state(), Comm::Connect::CONNECT_STATE_RUNNING);
  // Taking the radar packet here also empties the queue, so the list read after the loss holds the
  // notification alone.
  EXPECT_TRUE(posted_.take_dc().size() == 1);  // the radar data

  // The loss is noticed inside get_write_data(), not by the clock. The call that notices it sends
  // nothing; the reset request comes out of the next call, without waiting a second.
  clock_.advance_us(1);
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(connect_.state(), Comm::Connect::CONNECT_STATE_LOST_RESET);
  EXPECT_EQ(connect_.lost_count(), 1);
  EXPECT_EQ(connect_.status(), 2);
  const auto notifications = posted_.take_dc();
  ASSERT_EQ(notifications.size(), 1u);
  EXPECT_EQ(body_value<int32_t>(notifications[0], 0), ThreadComm::DC_PACKET_TYPE_NOTIFICATION);
  // The notification is read at its byte offsets: the code 17 at 20 and a zero value at 24.
  EXPECT_EQ(body_value<int32_t>(notifications[0], 20), 17);
  EXPECT_EQ(body_value<int32_t>(notifications[0], 24), 0);

  EXPECT_EQ(Comm::can_key(Comm::incab_id(written())), 0xBEu);
  // The period runs from the request just sent: half a second is too early, and two halves make
  // the full second.
  clock_.advance_us(500'000);
  EXPECT_TRUE(written().empty());
  clock_.advance_us(500'000);
  EXPECT_EQ(Comm::can_key(Comm::incab_id(written())), 0xBEu);
  connect_.process_read_data(connect_identify());
  EXPECT_EQ(connect_.state(), Comm::Connect::CONNECT_STATE_RUNNING);
}

TEST_F(ConnectTest, AnUnexpectedIdentifyCountsALossAndRunsAgain) {
  bring_up();
  // One call does it all: the loss is counted and notified, and the driver is back in RUNNING
  // without a reset request or a wait in between.
  connect_.process_read_data(connect_identify());
  EXPECT_EQ(connect_.state(), Comm::Connect::CONNECT_STATE_RUNNING);
  EXPECT_EQ(connect_.lost_count(), 1);
  EXPECT_EQ(types_of(posted_.take_dc()), std::vector<int32_t>{ThreadComm::DC_PACKET_TYPE_NOTIFICATION});
}

TEST_F(ConnectTest, SwitchDataWithAValidStatusIsPostedToBothThreads) {
  bring_up();
  connect_.process_read_data(connect_data(true));

  const auto bodies = posted_.take_dc();
  ASSERT_EQ(bodies.size(), 1u);
  const auto data = packet_of<ThreadComm::DcIncabDataPacket>(bodies[0]);
  EXPECT_EQ(data.header.type, ThreadComm::DC_PACKET_TYPE_INCAB_DATA);
  // The time is that of the driver's clock on arrival. The velocity is the raw value without its
  // stable flag, divided by 100: 1234 gives 12.34, whereas 0x84D2 with the flag left in would give
  // 340.02.
  EXPECT_EQ(data.header.time, clock_.monotonic_us());
  EXPECT_FLOAT_EQ(data.radar_velocity, 12.34f);
  EXPECT_EQ(data.pulses, 42);
  EXPECT_EQ(data.switch_status, 0x5A);
  const auto control = posted_.take_planter_control<ThreadComm::PlanterControlIncabStatusPacket>();
  ASSERT_EQ(control.size(), 1u);
  EXPECT_FLOAT_EQ(control[0].radar_velocity, 12.34f);
  EXPECT_EQ(control[0].switch_status, 0x5A);
  // A write pass comes before the status is read. With a valid switch status it gives 4, against 2
  // in the next test, where the data arrives without one.
  written();
  EXPECT_EQ(connect_.status(), 4);
}

TEST_F(ConnectTest, DataWithoutAValidSwitchStatusKeepsTheLinkButPostsNothingAndGoesStale) {
  bring_up();
  // Six steps of one second pass the five-second limit. The link holds because the gap between
  // packets is one second, but no valid switch status has arrived in all that time, so the status
  // is 2.
  for (int second = 1; second <= 6; ++second) {
    clock_.advance_us(1'000'000);
    connect_.process_read_data(connect_data(false));
    written();
  }
  EXPECT_EQ(connect_.state(), Comm::Connect::CONNECT_STATE_RUNNING);
  EXPECT_EQ(connect_.status(), 2);
  EXPECT_TRUE(posted_.take_dc().empty());
  EXPECT_TRUE(posted_.take_planter_control<ThreadComm::PlanterControlIncabStatusPacket>().empty());
}

TEST_F(ConnectTest, AnswersRequestsForRadarScalingAndGpsVelocity) {
  struct Case {
    const char* what;
    std::optional<float> calibration_pulses;
    std::optional<float> gps_mph;
    uint32_t requested;
    std::optional<uint32_t> sent_key;
    std::vector<uint8_t> sent_data;
  };
  // 133 is 10000 / 75 without its fraction, and 100 is the speed 1.0 times 100, both sent as
  // little-endian words. 6.0 mph is 8.80 feet per second, sent as 880 = 0x0370, that is 0x70,
  // 0x03. An empty sent_key means that no answer may come.
  const Case cases[] = {
      {"radar scaling without calibration: nothing", std::nullopt, std::nullopt, 0x1C1, std::nullopt, {}},
      {"radar scaling 75 pulses, speed 1.0", 75.0f, std::nullopt, 0x1C1, 0x1C1, {133, 0, 100, 0}},
      {"radar pulses 0 give 0, not a division by zero", 0.0f, std::nullopt, 0x1C1, 0x1C1, {0, 0, 100, 0}},
      {"GPS velocity 6.0 mph, one flag bit", std::nullopt, 6.0f, 0x1C0, 0x1C0, {0x70, 0x03, 0x01}},
      {"another request: nothing", std::nullopt, std::nullopt, 0x1C9, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ManualClock clock;
    // A new driver for each case keeps the calibration or GPS speed of one case from answering the
    // request of the next.
    Comm::Connect connect(clock, posted_.poster());
    connect.enable(1);
    std::vector<uint8_t> buffer(Comm::kIncabMaxPacketLength);
    connect.get_write_data(buffer);
    connect.process_read_data(connect_identify());
    if (c.calibration_pulses) {
      // The command makes the driver send at once. That packet has to be pulled out before the
      // request is fed in, or it would be taken for the answer.
      ThreadComm::comm_in_incab_radar_cal calibration(*c.calibration_pulses, 1.0f);
      connect.handle_command(calibration);
      ASSERT_GT(connect.get_write_data(buffer),
                0);  // sent at once on the command
    }
    if (c.gps_mph) {
      ThreadComm::comm_in_incab_gps gps(*c.gps_mph, 1, 1);
      connect.handle_command(gps);
      ASSERT_GT(connect.get_write_data(buffer), 0);
    }
    connect.process_read_data(connect_request(c.requested));
    const int length = connect.get_write_data(buffer);
    // The case ends here because the buffer still holds an earlier packet when nothing was
    // written, so its contents say nothing about the request.
    if (!c.sent_key) {
      EXPECT_EQ(length, 0);
      continue;
    }
    ASSERT_GT(length, 0);
    EXPECT_EQ(Comm::can_key(Comm::incab_id(buffer)), *c.sent_key);
    const auto data = Comm::incab_data(buffer);
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), c.sent_data);
  }
}

TEST_F(ConnectTest, FirmwareVersionsRequestedGiveTheThreeImageVersionsIn25Bytes) {
  const Comm::FirmwareVersion version{0xBEEF, 4, 5, 6};
  // The fake family is installed before the local driver is built, so that firmware loaded by that
  // driver comes from it. The fixture's own connect_ already exists by the time the test body runs
  // and is therefore not used.
  ScopedFirmwareFamily family(Comm::kFirmwareKindPic32, [&](const Comm::FirmwareDescriptor&) {
    return std::make_shared<FakeFirmware>(version, fake_image_bytes(96));
  });
  ManualClock clock;
  Comm::Connect connect(clock, posted_.poster());
  connect.enable(1);
  std::vector<uint8_t> buffer(Comm::kIncabMaxPacketLength);
  connect.get_write_data(buffer);
  connect.process_read_data(connect_identify());

  connect.process_read_data(connect_request(0xB4));
  // Three versions of five bytes give 15 data bytes, and 8 + 15 + 2 = 25. Within a version the
  // first word goes out low byte first, so 0xBEEF becomes 0xEF, 0xBE.
  ASSERT_EQ(connect.get_write_data(buffer), 25);
  EXPECT_EQ(Comm::can_key(Comm::incab_id(buffer)), 0xB4u);
  const auto data = Comm::incab_data(buffer);
  const std::vector<uint8_t> one = {0xEF, 0xBE, 4, 5, 6};
  std::vector<uint8_t> three = one;
  three.insert(three.end(), one.begin(), one.end());
  three.insert(three.end(), one.begin(), one.end());
  EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), three);
}

TEST_F(ConnectTest, AFirmwareRequestOfTheConnectStartsItsUpdateOnGroup15Bus0) {
  ScopedFirmwareFamily family(Comm::kFirmwareKindPic32, [](const Comm::FirmwareDescriptor&) {
    return std::make_shared<FakeFirmware>(Comm::FirmwareVersion{0x1111, 2, 0, 0}, fake_image_bytes(96));
  });
  ManualClock clock;
  Comm::Connect connect(clock, posted_.poster());
  connect.enable(1);
  std::vector<uint8_t> buffer(Comm::kIncabMaxPacketLength);
  connect.get_write_data(buffer);
  connect.process_read_data(connect_identify());

  connect.process_read_data(connect_from(kConnectTestSource, 0xB5, {218}));
  // The programmer starts erasing a few seconds later; the Connect keeps
  // talking.
  std::optional<uint32_t> first_id;
  // Gives the programmer up to 50 ticks of 100 ms, five seconds in all. Data on every tick keeps
  // the loss watch from ending the run, and the loop stops at the first packet sent.
  for (int tick = 0; tick < 50 && !first_id; ++tick) {
    clock.advance_us(100'000);
    connect.process_read_data(connect_data(true));
    if (connect.get_write_data(buffer) > 0) first_id = Comm::incab_id(buffer);
  }
  ASSERT_TRUE(first_id.has_value());
  EXPECT_EQ(Comm::can_key(*first_id), 0xB6u);
  EXPECT_EQ(Comm::incab_group(*first_id), 15);
  EXPECT_EQ(Comm::can_bus(*first_id), 0);

  Comm::PeriphStats stats;
  connect.append_status_entries(stats);
  ASSERT_EQ(stats.basic_count(), 2);
  // Records are five bytes long, so offset 5 is the second one, the InCab controller. That is the
  // one reported as updating, not the Connect.
  EXPECT_EQ(Comm::read_basic_record(stats.basic_records().subspan(5)).state, Comm::PERIPH_STATS_STATE_UPDATE);
}

TEST_F(ConnectTest, ReportsTheConnectAndTheInCabControllerRecords) {
  struct Expected {
    bool active;
    int bus;
    int type;
    int state;
    int reset_count;
  };
  // The first set of records is taken in RESET, before a request is pulled out or a packet
  // received.
  connect_.enable(1);
  auto found = records();
  ASSERT_EQ(found.size(), 2u);
  const Expected in_reset[] = {{false, 3, Comm::PERIPH_TYPE_INCAB, Comm::PERIPH_STATS_STATE_RESET, 0},
                               {false, 2, Comm::PERIPH_TYPE_IC2, Comm::PERIPH_STATS_STATE_RESET, 0}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(found[i].active, in_reset[i].active);
    EXPECT_EQ(found[i].bus, in_reset[i].bus);
    EXPECT_EQ(found[i].type, in_reset[i].type);
    EXPECT_EQ(found[i].state, in_reset[i].state);
    EXPECT_EQ(found[i].reset_count, in_reset[i].reset_count);
  }
  EXPECT_EQ(connect_.present, 0);

  written();
  connect_.process_read_data(connect_identify());
  // The first identify is the expected answer to the reset and is not counted; this second one
  // makes the Connect's reset count 1.
  connect_.process_read_data(connect_identify());  // an unexpected restart
  // Each 0x93 message, which carries no data, adds one to the reset count of the InCab controller.
  // Two of them give 2, which differs from the Connect's 1 and so shows up swapped records.
  connect_.process_read_data(connect_from(kConnectTestSource, 0x93));
  connect_.process_read_data(connect_from(kConnectTestSource, 0x93));
  connect_.process_read_data(connect_data(true));
  written();
  found = records();
  ASSERT_EQ(found.size(), 2u);
  const Expected running[] = {{true, 3, Comm::PERIPH_TYPE_INCAB, Comm::PERIPH_STATS_STATE_RUNNING, 1},
                              {true, 2, Comm::PERIPH_TYPE_IC2, Comm::PERIPH_STATS_STATE_RUNNING, 2}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(found[i].active, running[i].active);
    EXPECT_EQ(found[i].bus, running[i].bus);
    EXPECT_EQ(found[i].type, running[i].type);
    EXPECT_EQ(found[i].state, running[i].state);
    EXPECT_EQ(found[i].reset_count, running[i].reset_count);
  }
  EXPECT_EQ(connect_.present, 1);
}

TEST_F(ConnectTest, PacketsFromOtherSourcesAreNotTheConnects) {
  struct Case {
    const char* what;
    bool running;
    std::vector<uint8_t> packet;
  };
  auto gateway_group = connect_identify();
  // Clears the top four bits, turning group 15 into group 0 while the source address stays 13.
  Comm::set_incab_id(gateway_group, Comm::incab_id(gateway_group) & 0x0FFFFFFFu);
  const Case cases[] = {
      {"identify from 0x20 in reset", false,
       connect_from(0x20, kConnectTestIdentifyKey, {0xD0, 0, 0, 1, 2, 3, 0, 0, 0, 0})},
      {"identify from address 13 outside the CAN group", false, gateway_group},
      {"request for versions from 0x20", true, connect_request(0xB4, 0x20)},
      {"radar data from 0x20", true, connect_from(0x20, kConnectTestDataKey, {0xD2, 0x84, 0x5A, 126, 42, 200, 0x81})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ManualClock clock;
    Comm::Connect connect(clock, posted_.poster());
    connect.enable(1);
    std::vector<uint8_t> buffer(Comm::kIncabMaxPacketLength);
    connect.get_write_data(buffer);
    // The foreign packet arrives in the state where a genuine one would have an effect: an
    // identify during RESET, requests and data while running.
    if (c.running) connect.process_read_data(connect_identify());
    const Comm::Connect::State before = connect.state();
    connect.process_read_data(c.packet);
    EXPECT_EQ(connect.state(), before);
    // The reset request was pulled out earlier and the clock stands still, so a packet written
    // here could only be a reaction to the foreign one.
    EXPECT_EQ(connect.get_write_data(buffer), 0);
    EXPECT_TRUE(posted_.take_dc().empty());
  }
}

TEST_F(ConnectTest, DamagedPacketsChangeNothing) {
  // Turns on the Connect's log, which the text line checked at the end depends on.
  ScopedOption connect_log(opt::d_connect, 1);
  bring_up();
  auto cut_data = connect_data(true);
  cut_data.resize(Comm::kIncabHeaderLength + 3);  // announces seven bytes, holds three
  std::vector<uint8_t> long_text(64, 'A');
  // From the top: nothing at all, less than a header, data cut off in transit, and then whole
  // packets whose data does not suit their key, such as a request of two bytes instead of three.
  // The last one is a text of 64 characters, of which the log line keeps 63.
  const std::vector<std::vector<uint8_t>> packets = {
      {},
      {0xD4, 7, 0x00},
      cut_data,
      connect_from(kConnectTestSource, kConnectTestDataKey, {0xD2, 0x84, 0x5A}),
      connect_from(kConnectTestSource, 0xEA, {0xB4, 0x00}),
      connect_from(kConnectTestSource, 0x1C3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
      connect_from(kConnectTestSource, 0xB5, {}),
      connect_from(kConnectTestSource, 0x1D0, long_text),
  };
  for (const auto& packet : packets) connect_.process_read_data(packet);
  EXPECT_EQ(connect_.state(), Comm::Connect::CONNECT_STATE_RUNNING);
  EXPECT_TRUE(written().empty());
  EXPECT_TRUE(posted_.take_dc().empty());
  const auto lines = take_log_lines();
  // Searched for rather than compared with the whole list, since the other packets may log lines
  // of their own.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Connect DEBUG: " + std::string(63, 'A') + "\n"), lines.end());
}

TEST_F(ConnectTest, ABufferTooSmallForAPacketGetsNothing) {
  connect_.enable(1);
  take_log_lines();
  // One byte less than the 11 of the reset request that is due. The driver logs the lack of room
  // and leaves the buffer untouched instead of writing part of a packet.
  std::vector<uint8_t> small(10, 0);
  EXPECT_EQ(connect_.get_write_data(small), 0);
  EXPECT_EQ(small, std::vector<uint8_t>(10, 0));
  const auto lines = take_log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Connect::get_write_data max_count is too small\n"), lines.end());
}

TEST_F(ConnectTest, CommandsOfOtherKindsAreIgnoredOrLogged) {
  bring_up();
  // The mapping leads to no packet here, while the DUG driver sends it on as 0x1C6. The command
  // after it is of a kind this driver does not know, and the warning prints its number, 2.
  ThreadComm::comm_in_incab_hex_shaft_mapping mapping({1, 2, 3, 4, 5, 6});
  connect_.handle_command(mapping);
  ThreadComm::comm_in_srm_cmd other(0);
  connect_.handle_command(other);
  EXPECT_TRUE(written().empty());
  const auto lines = take_log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Warning, unknown LNM command in comm_in: 2\n"), lines.end());
}

}  // namespace
