// The display-unit gateway driver: bring-up through the bootloader, the
// restart and loss of the DUG, its reports, the requests it answers and the
// settings it is sent.
#include "comm/gateways/dug_driver.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "comm/datasets/posted_packets.h"
#include "comm/gateways/dug_test_support.h"
#include "comm/periph/periph_stats.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_future.h"
#include "event/event_subscription.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/dc_dug_packets.h"
#include "packets/dc_gateway_packets.h"
#include "packets/planter_control_gateway_packets.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "util/byte_buffer.h"

namespace {

using Comm::Dug;
using dug_test::dug_packet;
using dug_test::request_for;
using dug_test::Written;

constexpr uint32_t kIdentify = 0xE0;
constexpr uint32_t kDugData = 0x1C2;
// Valid switches 0x05, radar 3.00 stable, 12.0 V, 40 pulses, 100 ms.
const std::vector<uint8_t> kValidData = {0x2C, 0x81, 0x05, 120, 40, 100, 0x81};
// Type 208, then a version record whose bytes 3-5 read as the software version.
const std::vector<uint8_t> kIdentifyData = {208, 0, 0, 4, 5, 6, 0, 7, 8, 9};

// Builds the expected answer with the driver's own mfg_result(), so the request test checks the
// choice of message and flags; the byte positions are checked in the manufacturing test.
std::vector<uint8_t> mfg_result_bytes(uint8_t flags) {
  const auto result = Comm::mfg_result(flags);
  return {result.begin(), result.end()};
}

// Matches part of a line, so a test can look for one message without fixing the rest of its text
// or the lines around it.
bool has_line_containing(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

class DugTest : public BusTest {
 protected:
  DugTest() {
    auto dug = std::make_unique<dug_test::RecordingProgrammer>();
    auto ic2 = std::make_unique<dug_test::RecordingProgrammer>();
    // The plain pointers are taken before ownership moves into the driver. They let tests steer
    // the programmers and hold good as long as driver_ lives.
    dug_programmer_ = dug.get();
    ic2_programmer_ = ic2.get();
    driver_ = std::make_unique<Dug>(clock_, posted_.poster(), Comm::DugProgrammers{std::move(dug), std::move(ic2)},
                                    nullptr);
    take_log_lines();
  }
  ~DugTest() override { take_log_lines(); }

  Written write() {
    // With nothing to send the length is 0, and the decoded result then has key 0 and no data,
    // which the request table uses as its mark for no answer.
    std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
    const int length = driver_->get_write_data(packet);
    return dug_test::read_written(packet, length);
  }
  void receive(const std::vector<uint8_t>& packet) { driver_->process_read_data(packet); }

  // Enabled, identified, booted and sent data: RUNNING with nothing posted.
  void bring_up() {
    // The order matters. The identify leads to FIRMWARE_UPDATE, a current module lets the next
    // write send the boot message 0xE5, and the first data message ends BOOTING. The module stays
    // current afterwards, so a later restart boots again at the next write unless a test clears
    // the flag.
    driver_->enable(1);
    receive(dug_packet(kIdentify, kIdentifyData));
    dug_programmer_->current = true;
    ASSERT_EQ(write().key, 0xE5u);
    receive(dug_packet(kDugData, kValidData));
    ASSERT_EQ(driver_->state(), Comm::DUG_STATE_RUNNING);
    // Throws away what the bring-up itself posted and logged, so that tests can compare complete
    // lists afterwards.
    posted_.take_dc();
    posted_.take_planter_control<ThreadComm::PlanterControlIncabStatusPacket>();
    take_log_lines();
  }

  // Both options are pinned to 0 before the driver is built, so neither echo packets nor a skipped
  // bootloader disturb the expected sequence.
  ScopedOption quiet_{opt::d_dug_echo_test, 0};
  ScopedOption with_bootloader_{opt::d_dug_no_bl, 0};
  ManualClock clock_;
  PostedPackets posted_;
  dug_test::RecordingProgrammer* dug_programmer_ = nullptr;
  dug_test::RecordingProgrammer* ic2_programmer_ = nullptr;
  // Declared last, so it is destroyed before the clock and the poster it was built with.
  std::unique_ptr<Dug> driver_;
};

TEST_F(DugTest, BringsTheDugUpThroughItsBootloader) {
  EXPECT_EQ(write().length, 0) << "nothing is sent before enable";
  driver_->enable(1);
  EXPECT_EQ(driver_->state(), Comm::DUG_STATE_RESET);

  clock_.advance_us(1'000'000);
  const Written reset = write();
  EXPECT_EQ(reset.key, 0xBEu);
  EXPECT_EQ(reset.data, std::vector<uint8_t>{1});
  // 8 header bytes, one data byte and 2 closing bytes. Unlike the Connect's request, it goes to
  // bus 1 and carries the device address as its PDU specific.
  EXPECT_EQ(reset.length, 11);
  EXPECT_EQ(Comm::incab_group(reset.id), 15);
  EXPECT_EQ(Comm::can_bus(reset.id), 1);
  EXPECT_EQ(Comm::pdu_specific(reset.id), Dug::kAddress);

  receive(dug_packet(kIdentify, kIdentifyData));
  EXPECT_EQ(driver_->state(), Comm::DUG_STATE_FIRMWARE_UPDATE);
  // The identify does two things for the programmer: it is reset once, and it is then handed the
  // packet itself.
  EXPECT_EQ(dug_programmer_->resets, 1);
  EXPECT_EQ(dug_programmer_->processed, std::vector<uint32_t>{kIdentify}) << "the identify reaches the programmer";
  const auto versions = posted_.take_dc();
  ASSERT_EQ(versions.size(), 1u);
  alignas(8) const auto record = packet_of<ThreadComm::DcDugVersionsPacket>(versions[0]);
  EXPECT_EQ(record.header.type, ThreadComm::DC_PACKET_TYPE_DUG_VERSIONS);
  // The version record is posted with time 0, although the clock has been advanced; the data
  // packets carry the real time.
  EXPECT_EQ(record.header.time, 0);
  EXPECT_EQ(std::vector<uint8_t>(record.software, record.software + 3), (std::vector<uint8_t>{4, 5, 6}));
  EXPECT_EQ(std::vector<uint8_t>(record.bootloader, record.bootloader + 2), (std::vector<uint8_t>{7, 8}));
  // Taken from the identify bytes 4, 5, 6 at index 3, then 7 and 8 at index 7, and 9 at index 9.
  EXPECT_EQ(record.hardware, 9);

  dug_programmer_->queued = dug_packet(0xE1, {1, 2});
  EXPECT_EQ(write().key, 0xE1u) << "the programmer's packets go out while it works";
  EXPECT_EQ(write().length, 0) << "the module is not yet current";

  dug_programmer_->current = true;
  const Written boot = write();
  EXPECT_EQ(boot.key, 0xE5u);
  // A message without data is the bare header, without the two closing bytes.
  EXPECT_EQ(boot.length, 8);
  EXPECT_EQ(driver_->state(), Comm::DUG_STATE_BOOTING);

  receive(dug_packet(kDugData, kValidData));
  EXPECT_EQ(driver_->state(), Comm::DUG_STATE_RUNNING);
  // The wait runs from entering RUNNING and its limit is exclusive: at exactly kReadyAfterUs the
  // driver is not ready.
  clock_.advance_us(Dug::kReadyAfterUs);
  EXPECT_FALSE(driver_->is_ready());
  clock_.advance_us(1);
  EXPECT_TRUE(driver_->is_ready());
}

TEST_F(DugTest, WithoutTheBootloaderAResetGoesStraightToRunning) {
  // Overrides the fixture's 0 for this test. It has to be set before enable(), which picks the
  // first state.
  ScopedOption no_bootloader(opt::d_dug_no_bl, 1);
  driver_->enable(1);
  EXPECT_EQ(driver_->state(), Comm::DUG_STATE_RUNNING);
  EXPECT_EQ(write().length, 0) << "no device reset is asked for";
  clock_.advance_us(Dug::kReadyAfterUs + 1);
  EXPECT_TRUE(driver_->is_ready());
  // A reset would start the ready time again, so still being ready shows that the second call had
  // no effect.
  driver_->enable(1);
  EXPECT_TRUE(driver_->is_ready()) << "enabling an enabled driver does not reset it";
}

TEST_F(DugTest, HardwareVersionIsUnknownWithoutItsByte) {
  struct Case {
    std::vector<uint8_t> data;
    uint8_t software0;
    uint8_t hardware;
  };
  // The fields fall back one by one: with nine bytes the software version is still there but the
  // hardware byte at index 9 is not and reads 255. With two bytes or none the software version is
  // 0 as well.
  const Case cases[] = {
      {{0, 0, 0, 4, 5, 6, 0, 7, 8, 9}, 4, 9},
      {{0, 0, 0, 4, 5, 6, 0, 7, 8}, 4, 255},
      {{0, 0}, 0, 255},
      {{}, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.data));
    // The driver was not enabled in this test; an identify has its versions posted even so.
    receive(dug_packet(kIdentify, c.data));
    const auto bodies = posted_.take_dc();
    ASSERT_EQ(bodies.size(), 1u);
    alignas(8) const auto record = packet_of<ThreadComm::DcDugVersionsPacket>(bodies[0]);
    EXPECT_EQ(record.software[0], c.software0);
    EXPECT_EQ(record.hardware, c.hardware);
  }
}

TEST_F(DugTest, AnIdentifyWhileRunningIsARestartThatReachesTheProgrammer) {
  bring_up();
  // Forgets the identify of the bring-up, so that the list below shows the second one alone.
  dug_programmer_->processed.clear();
  dug_programmer_->current = false;
  receive(dug_packet(kIdentify, kIdentifyData));
  EXPECT_EQ(driver_->state(), Comm::DUG_STATE_LOST_FIRMWARE_UPDATE);
  EXPECT_EQ(driver_->dug_restarts(), 1);
  EXPECT_EQ(dug_programmer_->processed, std::vector<uint32_t>{kIdentify});
  // A restart announced by an identify posts the versions but no loss notification, which follows
  // from silence instead. The restart counter goes up in both cases.
  EXPECT_EQ(types_of(posted_.take_dc()), std::vector<int32_t>{ThreadComm::DC_PACKET_TYPE_DUG_VERSIONS});
  EXPECT_TRUE(has_line_containing(take_log_lines(), "DUG: Unexpected reset"));
}

TEST_F(DugTest, LostAfterFiveSilentSecondsThenResetAtMostOnceASecond) {
  bring_up();
  clock_.advance_us(Dug::kLostAfterUs);
  EXPECT_EQ(write().length, 0);
  EXPECT_EQ(driver_->state(), Comm::DUG_STATE_RUNNING) << "exactly 5 s is not yet lost";
  EXPECT_TRUE(posted_.take_dc().empty());

  clock_.advance_us(1);
  // The loss is found during a write, so a call is needed after the time has passed.
  write();
  EXPECT_EQ(driver_->state(), Comm::DUG_STATE_LOST_RESET);
  EXPECT_EQ(driver_->dug_restarts(), 1);
  const auto bodies = posted_.take_dc();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(body_value<int32_t>(bodies[0], 0), ThreadComm::DC_PACKET_TYPE_NOTIFICATION);
  EXPECT_EQ(body_value<int32_t>(bodies[0], 16), 0);
  EXPECT_EQ(body_value<int32_t>(bodies[0], 20), Dug::kLostNotificationCode);
  EXPECT_TRUE(has_line_containing(take_log_lines(), "DUG has disappeared"));

  std::vector<int64_t> reset_times;
  // 350 steps of 10 ms cover 3.5 seconds. That leaves room for three requests even if the first
  // comes a full second after the loss, and the spacing is then checked between neighbours.
  for (int step = 0; step < 350; ++step) {
    if (write().key == 0xBEu) reset_times.push_back(clock_.monotonic_us());
    clock_.advance_us(10'000);
  }
  ASSERT_GE(reset_times.size(), 3u);
  for (std::size_t i = 1; i < reset_times.size(); ++i) EXPECT_GE(reset_times[i] - reset_times[i - 1], 1'000'000);

  receive(dug_packet(kIdentify, kIdentifyData));
  // An identify after a loss leads to the LOST variant of the update state, not to the
  // FIRMWARE_UPDATE of a first start.
  EXPECT_EQ(driver_->state(), Comm::DUG_STATE_LOST_FIRMWARE_UPDATE);
}

TEST_F(DugTest, AResetRequestABufferWasTooShortForGoesOutWithTheNextWrite) {
  driver_->enable(1);
  clock_.advance_us(Dug::kResetRequestPeriodUs);
  std::array<uint8_t, 10> short_buffer{};  // the request takes 11 bytes
  EXPECT_EQ(driver_->get_write_data(short_buffer), 0);
  EXPECT_TRUE(has_line_containing(take_log_lines(), "DUG::get_write_data max_count is too small"));
  // The clock has not moved since the failed attempt, so this is the same request: the short
  // buffer neither dropped it nor started a new period.
  const Written reset = write();
  EXPECT_EQ(reset.key, 0xBEu);
  EXPECT_EQ(reset.data, std::vector<uint8_t>{1});
  clock_.advance_us(Dug::kResetRequestPeriodUs - 1);
  EXPECT_EQ(write().length, 0) << "the written request starts the period";
  clock_.advance_us(1);
  EXPECT_EQ(write().key, 0xBEu);
}

TEST_F(DugTest, DataWithValidSwitchesIsPostedAndKeepsTheStatus) {
  bring_up();
  clock_.advance_us(100'000);
  receive(dug_packet(kDugData, kValidData));
  const auto bodies = posted_.take_dc();
  ASSERT_EQ(bodies.size(), 1u);
  alignas(8) const auto data = packet_of<ThreadComm::DcIncabDataPacket>(bodies[0]);
  EXPECT_EQ(data.header.time, clock_.monotonic_us());
  // The bytes 0x2C, 0x81 form 0x812C; without the stable flag 0x8000 that is 300, or 3.00.
  EXPECT_FLOAT_EQ(data.radar_velocity, 3.0f);
  EXPECT_EQ(data.switch_status, 0x05);
  const auto status = posted_.take_planter_control<ThreadComm::PlanterControlIncabStatusPacket>();
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status[0].pulses, 40);

  // Data without valid switches keeps the DUG alive but posts nothing.
  std::vector<uint8_t> invalid = kValidData;
  // Clears the top bit of the last byte, 0x81 to 0x01, and with it the mark of valid switches.
  invalid[6] = 0x01;
  for (int i = 0; i < 6; ++i) {
    clock_.advance_us(1'000'000);
    receive(dug_packet(kDugData, invalid));
    write();
  }
  EXPECT_EQ(driver_->state(), Comm::DUG_STATE_RUNNING);
  EXPECT_EQ(driver_->status(), 3) << "no valid switches for 5 s";
  EXPECT_TRUE(posted_.take_dc().empty());
  receive(dug_packet(kDugData, kValidData));
  // A single valid message ends the stale status, but the new value is read after a write pass, as
  // in the loop above.
  write();
  EXPECT_EQ(driver_->status(), 6);
}

TEST_F(DugTest, RequestsAreAnsweredByTheirMessage) {
  bring_up();
  // The version goes out low byte first, so 0x3412 is expected as 0x12, 0x34.
  ic2_programmer_->version_type = Comm::kIc2DeviceType;
  ic2_programmer_->version = {0x3412, 2, 7, 9};
  struct Case {
    uint32_t requested;
    uint32_t sent_key;  // 0: nothing
    std::vector<uint8_t> sent_data;
  };
  // The GPS speed is answered with zeros before any command has set it, whereas the radar scaling
  // stays unanswered until a calibration exists. The order of the cases counts: the writes of the
  // earlier ones have noted the valid switches by the time 0x1C9 is asked for, and its flags
  // depend on that.
  const Case cases[] = {
      {0xB4, 0xB4, {0x12, 0x34, 2, 7, 9}},
      {0x1C0, 0x1C0, {0, 0, 0}},
      {0x1C1, 0, {}},  // no radar calibration yet
      {0x1C9, 0x1C9, mfg_result_bytes(0x03)},  // running with valid switches
      {0x1C5, 0, {}},
      {0xFEF1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    receive(request_for(c.requested));
    const Written sent = write();
    EXPECT_EQ(sent.key, c.sent_key);
    EXPECT_EQ(sent.data, c.sent_data);
    // A request that stayed pending would show up here and spoil the next case.
    EXPECT_EQ(write().length, 0) << "each request is answered once";
  }
}

TEST_F(DugTest, FirmwareVersionsGoOutInAnyState) {
  driver_->enable(1);
  receive(dug_packet(kIdentify, kIdentifyData));
  ic2_programmer_->version_type = Comm::kIc2DeviceType;
  ic2_programmer_->version = {0x0201, 1, 2, 3};
  // Requests are taken only once the DUG has booted, but a pending answer goes out in any state.
  receive(request_for(0xB4));
  // The driver is still in FIRMWARE_UPDATE, so the request is dropped rather than kept for later.
  EXPECT_EQ(write().length, 0);
  dug_programmer_->current = true;
  // Sends the boot message, which moves the driver to BOOTING, where requests are taken.
  write();
  receive(request_for(0xB4));
  // Comes before the answer has been written, so the restart meets a request that is still
  // pending.
  receive(dug_packet(kIdentify, kIdentifyData));
  // Keeps the driver from booting the DUG again, so the next packet can only be the pending
  // answer.
  dug_programmer_->current = false;
  ASSERT_EQ(driver_->state(), Comm::DUG_STATE_LOST_FIRMWARE_UPDATE);
  const Written sent = write();
  EXPECT_EQ(sent.key, 0xB4u);
  // 8 header bytes, five version bytes and 2 closing bytes.
  EXPECT_EQ(sent.length, 15);
  EXPECT_EQ(sent.data, (std::vector<uint8_t>{0x01, 0x02, 1, 2, 3}));
}

TEST_F(DugTest, CommandedSettingsAreSentWithTheirWords) {
  bring_up();
  struct Case {
    const char* name;
    std::unique_ptr<ThreadComm::CommInPacket> command;
    uint32_t key;
    std::vector<uint8_t> data;
  };
  // Filled with push_back because the commands are held by unique_ptr, which an initializer list
  // could not move out of.
  std::vector<Case> cases;
  // The start values 75 pulses and 1.0 give 133 and 100.
  cases.push_back({"radar", std::make_unique<ThreadComm::comm_in_incab_radar_cal>(75.0f, 1.0f), 0x1C1, {133, 0, 100, 0}});
  // Zero pulses are sent as 0 instead of being divided by, and 2.5 times 100 gives 250.
  cases.push_back({"radar without pulses", std::make_unique<ThreadComm::comm_in_incab_radar_cal>(0.0f, 2.5f), 0x1C1,
                   {0, 0, 250, 0}});
  // 6.0 mph is 8.80 feet per second.
  cases.push_back({"gps", std::make_unique<ThreadComm::comm_in_incab_gps>(6.0f, 1, 0), 0x1C0, {0x70, 0x03, 0x01}});
  // Two mapping values share a byte, the first in the low half: 1 and 2 become 0x21, 3 and 4
  // become 0x43.
  cases.push_back({"hex shaft",
                   std::make_unique<ThreadComm::comm_in_incab_hex_shaft_mapping>(std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}),
                   0x1C6, {0x21, 0x43, 0x65}});
  // The second value goes out as a little-endian word, 0x04, 0x03. The third is multiplied by ten
  // first: 50 becomes 500 = 0x01F4.
  cases.push_back({"backlight", std::make_unique<ThreadComm::comm_in_dug_backlight>(2, 0x0304, 50), 0x1D3,
                   {2, 0x04, 0x03, 0xF4, 0x01}});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver_->handle_command(*c.command);
    const Written sent = write();
    EXPECT_EQ(sent.key, c.key);
    EXPECT_EQ(sent.data, c.data);
    EXPECT_EQ(Comm::pdu_specific(sent.id), Dug::kAddress);
    EXPECT_EQ(write().length, 0);
  }

  // Once calibrated, a request for the scaling is answered.
  receive(request_for(0x1C1));
  EXPECT_EQ(write().key, 0x1C1u);

  ThreadComm::comm_in_incab_cmd unknown(3);
  driver_->handle_command(unknown);
  EXPECT_EQ(write().length, 0);
  EXPECT_TRUE(has_line_containing(take_log_lines(), "unknown LNM command in comm_in: 3"));
}

TEST_F(DugTest, BacklightIsSentAgainEachTimeTheDugRuns) {
  ThreadComm::comm_in_dug_backlight backlight(1, 2, 3);
  // Given before the driver is even enabled, so the setting has to be remembered until the DUG
  // runs; bring_up() sees no trace of it on the way.
  driver_->handle_command(backlight);
  bring_up();
  EXPECT_EQ(write().key, 0x1D3u);
  // The restart takes the driver through boot and data to RUNNING once more, and the same setting
  // goes out again without a new command.
  receive(dug_packet(kIdentify, kIdentifyData));
  write();  // boot, the programmer still answers current
  receive(dug_packet(kDugData, kValidData));
  EXPECT_EQ(write().key, 0x1D3u);
}

TEST_F(DugTest, CanStatisticsArePostedPerBus) {
  bring_up();
  // Three pairs of send and receive errors, one per bus, are followed by three utilisation bytes.
  // Error bytes are scaled from 255 to 1000 and cut to whole numbers: 51 gives 200, 1 gives 3
  // (from 3.92) and 128 gives 501 (from 501.96). The utilisation bytes pass unchanged.
  receive(dug_packet(0x1C3, {255, 51, 0, 1, 128, 2, 200, 10, 0}));
  const auto bodies = posted_.take_dc();
  ASSERT_EQ(bodies.size(), 1u);
  alignas(8) const auto stats = packet_of<ThreadComm::DcCanStatsPacket>(bodies[0]);
  EXPECT_EQ(stats.header.type, ThreadComm::DC_PACKET_TYPE_CAN_STATS);
  EXPECT_EQ(int{stats.buses[0].error_tx_x10}, 1000);
  EXPECT_EQ(int{stats.buses[0].error_rx_x10}, 200);
  EXPECT_EQ(int{stats.buses[1].error_rx_x10}, 3);
  EXPECT_EQ(int{stats.buses[2].error_tx_x10}, 501);
  EXPECT_EQ(int{stats.buses[0].utilisation_x2}, 200);
  EXPECT_EQ(int{stats.buses[2].utilisation_x2}, 0);
}

TEST_F(DugTest, StatusAndEventCodesArePosted) {
  bring_up();
  // Two plain bytes, then four little-endian words in thousandths: 0x03E8 = 1000 gives 1.0, 0x01F4
  // = 500 gives 0.5 and 0x2710 = 10000 gives 10.0.
  receive(dug_packet(0x1D8, {3, 4, 0xE8, 0x03, 0xF4, 0x01, 0, 0, 0x10, 0x27}));
  receive(dug_packet(0x1C4, {0x42}));
  const auto bodies = posted_.take_dc();
  ASSERT_EQ(bodies.size(), 2u);
  alignas(8) const auto status = packet_of<ThreadComm::DcDugStatusPacket>(bodies[0]);
  EXPECT_EQ(status.header.type, ThreadComm::DC_PACKET_TYPE_DUG_STATUS);
  EXPECT_EQ(status.byte0, 3);
  EXPECT_EQ(status.byte1, 4);
  EXPECT_FLOAT_EQ(float{status.values[0]}, 1.0f);
  EXPECT_FLOAT_EQ(float{status.values[1]}, 0.5f);
  EXPECT_FLOAT_EQ(float{status.values[2]}, 0.0f);
  EXPECT_FLOAT_EQ(float{status.values[3]}, 10.0f);
  alignas(8) const auto event = packet_of<ThreadComm::DcIncabEventPacket>(bodies[1]);
  EXPECT_EQ(event.header.type, ThreadComm::DC_PACKET_TYPE_INCAB_EVENT_DATA);
  EXPECT_EQ(event.event_code, 0x42);
}

TEST_F(DugTest, ShortReportsPostNothing) {
  bring_up();
  const std::vector<uint8_t> nine(9, 0x11);
  struct Case {
    uint32_t key;
    std::size_t size;
  };
  // Most sizes are one byte short of what the message needs, or zero. 0x1D4 is listed with 15 and
  // 17 because it is taken at exactly 16 bytes, so too long is refused as well.
  const Case cases[] = {
      {0x1C2, 6}, {0x1C3, 8}, {0x1C3, 0}, {0x1C4, 0}, {0x1D8, 9}, {0x1D1, 7},
      {0x1D2, 0}, {0x1D4, 15}, {0x1D4, 17}, {0xEA, 2}, {0x1D0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.key << " with " << std::dec << c.size);
    receive(dug_packet(c.key, std::vector<uint8_t>(c.size, 0x11)));
    EXPECT_TRUE(posted_.take_dc().empty());
    EXPECT_EQ(write().length, 0);
  }
  EXPECT_TRUE(has_line_containing(take_log_lines(), "DU_CLM_STATS size error:  15 16"));
  // A packet cut short is read only as far as it goes: posted once all nine bytes are there.
  const std::vector<uint8_t> full = dug_packet(0x1C3, nine);
  // The packet is 8 + 9 + 2 = 19 bytes long. Cuts of 0 to 16 bytes post nothing, while 17 and 18
  // do: the data is complete there, and the closing bytes are not needed.
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    SCOPED_TRACE(cut);
    driver_->process_read_data(std::span<const uint8_t>(full).first(cut));
    EXPECT_EQ(posted_.take_dc().size(), cut >= Comm::kIncabHeaderLength + nine.size() ? 1u : 0u);
  }
}

TEST_F(DugTest, ClmStatisticsArePublishedAsAnEvent) {
  bring_up();
  veltrin::event::EventSubscription listener(veltrin::event::EventInfo{}, veltrin::event::kDefaultEventDispatcher,
                                             false);
  const auto received = std::make_shared<std::vector<std::vector<uint8_t>>>();
  // The event number is the message key 0x1D4 followed by a zero byte. The handler stores through
  // a plain pointer, which works because received outlives the wait at the end of the test.
  listener.subscribe<ByteBuffer>(received, 0x1D400, [packets = received.get()](ByteBuffer& buffer) {
    // The size is taken before reading, so that the copy covers all the bytes the buffer still has
    // to give.
    std::vector<uint8_t> bytes(buffer.remaining());
    buffer.read(bytes.data(), static_cast<uint32_t>(bytes.size()));
    packets->push_back(bytes);
  });
  std::vector<uint8_t> stats(16);
  for (std::size_t i = 0; i < stats.size(); ++i) stats[i] = static_cast<uint8_t>(i + 1);
  receive(dug_packet(0x1D4, stats));
  // One byte short, so it may not become an event; the final comparison expects a single entry.
  receive(dug_packet(0x1D4, std::vector<uint8_t>(15, 1)));

  auto done = std::make_shared<veltrin::event::EventFuture>();
  listener.publish(0xE2000499, done);
  EXPECT_FALSE(done->waitFor(20));
  EXPECT_EQ(*received, std::vector<std::vector<uint8_t>>{stats});
}

TEST_F(DugTest, TheManufacturingTestOnThisPlatformOnlyAnswers) {
  bring_up();
  EXPECT_EQ(write().length, 0);  // a send pass notes the valid switches
  // Starting the test and reading its result are separate: 0x1C8 by itself starts the run and its
  // log lines, and the result is sent when 0x1C9 is requested.
  receive(dug_packet(0x1C8, {}));
  receive(request_for(0x1C9));
  const Written result = write();
  EXPECT_EQ(result.key, 0x1C9u);
  // 8 header bytes, 42 result bytes and 2 closing bytes.
  EXPECT_EQ(result.length, 52);
  ASSERT_EQ(result.data.size(), 42u);
  EXPECT_EQ(result.data[3], 225);
  // Running with valid switches, and no check run.
  EXPECT_EQ(result.data[40], 0x03);
  const auto lines = take_log_lines();
  EXPECT_TRUE(has_line_containing(lines, "Enabling Wifi ..."));
  EXPECT_TRUE(has_line_containing(lines, "Running mfg test ..."));
}

TEST_F(DugTest, EchoTestSendsACounterAndCountsWhatComesBackOutOfOrder) {
  bring_up();
  // Switched on after the bring-up, whose checks expect the boot message and would trip over an
  // echo packet.
  ScopedOption echo(opt::d_dug_echo_test, 1);
  std::vector<uint64_t> counters;
  for (int i = 0; i < 3; ++i) {
    // Just past the one-millisecond spacing, so each pass gets one packet and the second write of
    // the pass gets none.
    clock_.advance_us(1001);
    const Written sent = write();
    ASSERT_EQ(sent.key, 0x1D1u);
    ASSERT_EQ(sent.data.size(), 64u);
    uint64_t counter = 0;
    std::memcpy(&counter, sent.data.data(), sizeof counter);
    counters.push_back(counter);
    EXPECT_EQ(write().length, 0) << "at most one echo a millisecond";
  }
  EXPECT_EQ(counters, (std::vector<uint64_t>{0, 1, 2}));

  auto echo_of = [](uint64_t counter) {
    std::vector<uint8_t> data(64, 0);
    std::memcpy(data.data(), &counter, sizeof counter);
    return dug_packet(0x1D1, data);
  };
  // The echo 0 fits. The echo 2 arrives where 1 is expected and counts as one error, after which
  // the expectation moves on to 3. The last echo therefore fits again, and one log line remains
  // for a single gap.
  receive(echo_of(0));
  receive(echo_of(2));
  receive(echo_of(3));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Echo packet error, expected 1, got 2, count = 1\n"});
}

TEST_F(DugTest, ReportsTheDugAndTheIc2) {
  dug_programmer_->progress = 40;
  ic2_programmer_->progress = 25;
  Comm::PeriphStats stats;
  driver_->append_status_entries(stats);
  ASSERT_EQ(stats.basic_count(), 2);
  // Records are five bytes long: the DUG's comes first, the IC2's after it. Before enable the DUG
  // is reported as inactive and in reset, yet already with its programmer's progress.
  Comm::BasicPeriphRecord dug = Comm::read_basic_record(stats.basic_records().first(5));
  EXPECT_FALSE(dug.active);
  EXPECT_EQ(dug.type, Comm::PERIPH_TYPE_INCAB);
  EXPECT_EQ(dug.bus, 3);
  EXPECT_EQ(dug.state, Comm::PERIPH_STATS_STATE_RESET);
  EXPECT_EQ(dug.update_percent, 40);

  bring_up();
  // A 0x93 message counts as a restart of the IC2 and leads to its reset count of 1.
  receive(dug_packet(0x93, {}));
  // Programming in progress makes the IC2's state UPDATE while the DUG's own record stays at
  // RUNNING.
  ic2_programmer_->in_programming = true;
  // Without this the new records would follow the old ones, and the first five bytes would still
  // show the state before the bring-up.
  stats.clear();
  driver_->append_status_entries(stats);
  dug = Comm::read_basic_record(stats.basic_records().first(5));
  const Comm::BasicPeriphRecord ic2 = Comm::read_basic_record(stats.basic_records().subspan(5, 5));
  EXPECT_TRUE(dug.active);
  EXPECT_EQ(dug.state, Comm::PERIPH_STATS_STATE_RUNNING);
  EXPECT_EQ(driver_->present, 1);
  EXPECT_EQ(ic2.type, Comm::PERIPH_TYPE_IC2);
  EXPECT_EQ(ic2.bus, 2);
  EXPECT_EQ(ic2.state, Comm::PERIPH_STATS_STATE_UPDATE);
  EXPECT_EQ(ic2.update_percent, 25);
  EXPECT_EQ(ic2.reset_count, 1);

  // No room left: nothing is written.
  Comm::PeriphStats full;
  // append_basic() returns an empty span once the table is full, which ends the loop. The driver
  // then has to leave out its records without writing beyond the table.
  while (!full.append_basic().empty()) {
  }
  driver_->append_status_entries(full);
  EXPECT_EQ(full.basic_count(), Comm::PeriphStats::kMaxBasicRecords);
}

}  // namespace
