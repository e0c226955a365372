// The simulated Nimbrel module on the line of the real down-force driver's
// gateway path: bring-up without an update, the recorded data block, the
// log and hour-counter answers, the service timers and their clearing, the
// serial number written, read back and kept in its file for the next start,
// and the packets it ignores.
#include "comm/sim/nbm_sim_periph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/drivers/nbm_driver_harness.h"
#include "comm/firmware/image_layout.h"
#include "comm/periph/nbm_messages.h"
#include "comm/periph/tk_messages.h"
#include "packets/comm_in_kv_packets.h"
#include "packets/dc_nimbrel_packets.h"
#include "sim_image_files.h"
#include "sim_packets.h"
#include "support/temp_dir.h"

namespace nbm_test {
namespace {

using namespace Comm;
using Bytes = std::vector<uint8_t>;

constexpr int64_t kNbmSimTestStepUs = 50'000;

// Bit k of the block's bytes 51 to 59 stands for event 503 + k: 553 is byte 57, bit 2.
constexpr std::size_t kDrainWaterByte = 57;
constexpr uint8_t kDrainWaterBit = 0x04;

veltrin::protobuf::NimbrelData nbm_sim_test_record(uint32_t planting_hours_x10) {
  veltrin::protobuf::NimbrelData record;
  record.set_monotonic_time_usec(1);
  record.set_compressor_running(true);
  record.set_voltage_x10(135);
  record.set_compressor_voltage_x10(400);  // held to a byte
  record.set_tank_pressure_x10(1'300);
  record.set_down_pressure_x10(40'000);  // held to a signed 16-bit value
  record.set_lift_pressure_x10(100);
  record.set_compressor_temperature_x10(850);
  record.set_solenoid_states(0x44);
  record.set_compressor_duty_cycle_x10(250);
  record.set_down_force_duty_cycle_x10(120);
  record.set_lift_force_duty_cycle_x10(60);
  record.set_force_target(-40'000);
  record.set_down_pressure_target(40);
  record.set_lift_pressure_target(10);
  record.set_parameter2(7);
  record.set_parameter3(9);
  record.set_planting_hours_x10(planting_hours_x10);
  record.set_auto_control_hours_x10(30);
  record.set_stable_tank_hours_x10(25);
  record.set_stable_control_hours_x10(20);
  return record;
}

uint16_t word_at(std::span<const uint8_t> bytes, std::size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

class NbmSimPeriphTest : public NbmDriverHarness {
 protected:
  NbmSimPeriphTest() {
    sim_test::write_sim_image(dir.file("kv.hex"), kTkImageLayout, 3, 1, 4);
    version.load();
    driver = make_gateway_driver();
    log_lines();
  }

  // Moves the clock in 50 ms steps for duration_us; each step the driver
  // writes what it has to the module and reads all the module sends.
  void run_for(int64_t duration_us) { run_for(duration_us, module); }
  void run_for(int64_t duration_us, NbmSimPeriph& target) {
    for (int64_t t = 0; t < duration_us; t += kNbmSimTestStepUs) {
      clock.advance_us(kNbmSimTestStepUs);
      for (Bytes packet = write_turn(*driver); !packet.empty(); packet = write_turn(*driver)) {
        target.handle_packet(packet);
      }
      while (const auto packet = sim_test::next_of(target, static_cast<uint64_t>(clock.monotonic_us()))) {
        driver->process_read_data(std::span<const uint8_t>(packet->data(), packet_length(*packet)));
      }
    }
  }

  template <int32_t Sub>
  void command(int32_t first, int32_t second = 0) {
    ThreadComm::comm_in_kv_values_cmd<Sub> packet;
    packet.value = {first, second, 0, 0, 0, 0};
    driver->handle_command(packet);
  }

  // The posted bodies of one type since the last call.
  template <typename Packet>
  std::vector<Packet> posted_of(int32_t type) {
    std::vector<Packet> found;
    for (const auto& body : posted.take_dc()) {
      if (body_value<int32_t>(body, 0) == type) found.push_back(packet_of<Packet>(body));
    }
    return found;
  }

  // The hour-counter words the display gets for a log-5 request.
  std::array<uint16_t, kNbmSimHourWords> requested_hours() {
    posted.take_dc();
    command<8>(5, 0);
    run_for(200'000);
    const auto logs = posted_of<ThreadComm::DcKvLogDataPacket>(ThreadComm::DC_PACKET_TYPE_KV_LOG_DATA);
    std::array<uint16_t, kNbmSimHourWords> words{};
    if (logs.size() != 1u) {
      ADD_FAILURE() << logs.size() << " log answers";
      return words;
    }
    EXPECT_EQ(logs[0].data[0], 5);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = word_at(logs[0].data, 2 + 2 * i);
    return words;
  }

  std::string serial_path() const { return dir.file("nbm_sim_serial.txt"); }

  SimImageVersion version = nbm_sim_image_version(dir.path());
  NbmSimPeriph module{version, serial_path()};
  std::unique_ptr<Nbm> driver;
};

TEST_F(NbmSimPeriphTest, TheDriverBringsItToRunningWithItsSerialNumberAndStartsNoUpdate) {
  EXPECT_FALSE(sim_test::next_of(module, 10'000'000));
  run_for(3'000'000);
  EXPECT_TRUE(module.running());
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RUNNING);
  const auto lines = log_lines();
  EXPECT_EQ(count_lines(lines, "Nbm: detected firmware version = 3.1.4"), 1);
  EXPECT_EQ(count_lines(lines, "updating NBM firmware"), 0);
  const auto ready = posted_of<ThreadComm::DcKvReadyPacket>(ThreadComm::DC_PACKET_TYPE_KV_READY);
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_EQ(ready[0].serial_number, kNbmSimSerialNumber);
}

TEST_F(NbmSimPeriphTest, DataComesOnceASecondWithoutRecordsSoTheDriverNeverFallsSilent) {
  run_for(20'000'000);
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RUNNING);
  EXPECT_EQ(count_lines(log_lines(), "No packets for 5 seconds"), 0);
  const auto data = posted_of<ThreadComm::DcKvDataPacket>(ThreadComm::DC_PACKET_TYPE_KV_DATA);
  EXPECT_GE(data.size(), 18u);
  EXPECT_LE(data.size(), 21u);
}

// Each field goes to the byte the driver reads it from, held to its width.
TEST_F(NbmSimPeriphTest, ARecordDueReachesTheDriverInTheDataBlock) {
  run_for(3'000'000);
  posted.take_dc();
  module.queue_record(static_cast<uint64_t>(clock.monotonic_us() + 100'000), nbm_sim_test_record(12));
  run_for(150'000);
  const auto data = posted_of<ThreadComm::DcKvDataPacket>(ThreadComm::DC_PACKET_TYPE_KV_DATA);
  ASSERT_FALSE(data.empty());
  const std::span<const uint8_t> block(data.back().block);
  struct Field {
    std::size_t offset;
    int width;
    int value;
  };
  const Field fields[] = {{0, 1, 1},   {2, 1, 135},  {3, 1, 255},   {4, 2, 1'300},   {6, 2, 32'767},
                          {8, 2, 100}, {10, 2, 850}, {12, 1, 0x44}, {22, 2, 250},    {24, 2, 120},
                          {26, 2, 0},  {28, 2, 60},  {30, 2, 0},    {44, 2, 0x8000}, {46, 1, 40},
                          {47, 1, 10}, {49, 1, 7},   {50, 1, 9},    {51, 2, 0},      {57, 1, 0}};
  for (const Field& field : fields) {
    SCOPED_TRACE(field.offset);
    EXPECT_EQ(field.width == 2 ? word_at(block, field.offset) : block[field.offset], field.value);
  }
}

TEST_F(NbmSimPeriphTest, LogsHoldNoEntriesAndTheHourCountersComeFromTheRecord) {
  run_for(3'000'000);
  module.queue_record(static_cast<uint64_t>(clock.monotonic_us()), nbm_sim_test_record(12));
  posted.take_dc();
  command<8>(2, 3);
  run_for(200'000);
  const auto logs = posted_of<ThreadComm::DcKvLogDataPacket>(ThreadComm::DC_PACKET_TYPE_KV_LOG_DATA);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].data[0], 2);
  EXPECT_EQ(logs[0].data[1], 0);
  EXPECT_EQ(word_at(logs[0].data, 2), 3);
  EXPECT_EQ(word_at(logs[0].data, 4), 0);

  // Planting, water separator, compressor service, tank limited (auto less
  // stable tank), standard stable and standard total control hours.
  std::array<uint16_t, kNbmSimHourWords> expected{};
  expected[0] = expected[2] = expected[3] = 12;
  expected[5] = 5;
  expected[8] = 20;
  expected[13] = 30;
  EXPECT_EQ(requested_hours(), expected);
}

TEST_F(NbmSimPeriphTest, ClearingTheWaterTimerRestartsItAndEndsTheDrainEventBit) {
  run_for(3'000'000);
  const auto record_now = [this](uint32_t planting_x10) {
    module.queue_record(static_cast<uint64_t>(clock.monotonic_us()), nbm_sim_test_record(planting_x10));
    run_for(kNbmSimTestStepUs);
  };
  record_now(39);
  EXPECT_EQ(module.block()[kDrainWaterByte] & kDrainWaterBit, 0);
  record_now(50);
  EXPECT_EQ(module.block()[kDrainWaterByte], kDrainWaterBit);

  command<9>(1);
  run_for(200'000);
  EXPECT_EQ(module.block()[kDrainWaterByte], 0);
  record_now(62);
  auto hours = requested_hours();
  EXPECT_EQ(hours[kNbmSimWaterSeparatorWord], 12);
  EXPECT_EQ(hours[kNbmSimCompressorServiceWord], 62);

  command<9>(2);
  run_for(200'000);
  hours = requested_hours();
  EXPECT_EQ(hours[kNbmSimCompressorServiceWord], 0);
  // A replay that starts over goes back below the clear.
  record_now(3);
  EXPECT_EQ(requested_hours()[kNbmSimWaterSeparatorWord], 0);
}

// The display's control data names the step of the check it runs; the
// block answers with the step's healthy figures, through the driver.
TEST_F(NbmSimPeriphTest, AHealthCheckStepRequestedIsAnsweredWithItsHealthyFigures) {
  struct Case {
    int32_t step;
    Bytes state_and_figures;  // block bytes 60 to 68
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {1, {1, 48, 0, 0xD0, 0x02, 0xF2, 0x03, 136, 131}},
      {2, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {4, {1, 30, 0, 0, 0, 0, 0, 0, 0}},
      {6, {1, 30, 0, 0, 0, 0, 0, 0, 0}},
      {8, {1, 30, 0, 5, 0, 0, 0, 0, 0}},
      {9, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  run_for(3'000'000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ThreadComm::comm_in_kv_values_cmd<1> control;
    control.value = {1, 1, 16, c.step, 255, 0};
    driver->handle_command(control);
    run_for(1'200'000);
    posted.take_dc();
    run_for(1'100'000);
    const auto data = posted_of<ThreadComm::DcKvDataPacket>(ThreadComm::DC_PACKET_TYPE_KV_DATA);
    ASSERT_FALSE(data.empty());
    const std::span<const uint8_t> block(data.back().block);
    EXPECT_EQ(Bytes(block.begin() + 60, block.begin() + 69), c.state_and_figures);
  }
}

TEST_F(NbmSimPeriphTest, ASerialNumberWrittenIsReadBack) {
  run_for(3'000'000);
  command<7>(9'800'001);
  run_for(1'000'000);
  EXPECT_EQ(module.serial_number(), 9'800'001u);
  EXPECT_EQ(count_lines(log_lines(), "NBM serial number updated"), 1);
  EXPECT_FALSE(driver->serial_pending());
}

TEST_F(NbmSimPeriphTest, ASerialNumberWrittenIsReportedAgainAfterTheProgramStartsAgain) {
  run_for(3'000'000);
  command<7>(9'854'321);
  run_for(1'000'000);
  EXPECT_EQ(read_file_text(serial_path()), "9854321\n");
  // A new driver and module over the same file, as after a restart.
  driver = make_gateway_driver();
  posted.take_dc();
  NbmSimPeriph restarted{version, serial_path()};
  EXPECT_EQ(restarted.serial_number(), 9'854'321u);
  run_for(3'000'000, restarted);
  const auto ready = posted_of<ThreadComm::DcKvReadyPacket>(ThreadComm::DC_PACKET_TYPE_KV_READY);
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_EQ(ready[0].serial_number, 9'854'321u);
}

TEST_F(NbmSimPeriphTest, ADamagedSerialFileStartsTheModuleWithItsDefault) {
  write_file_text(serial_path(), "98543");
  EXPECT_EQ(NbmSimPeriph(version, serial_path()).serial_number(), kNbmSimSerialNumber);
}

TEST_F(NbmSimPeriphTest, IgnoresOtherModulesCutPacketsAndRequestsItCannotAnswer) {
  const auto packet = [](uint32_t id, Bytes data = {}) { return sim_test::incab_test_packet(id, std::move(data)); };
  // A reset to the connectors (sub 0) or cut short does not wake it.
  module.handle_packet(packet(0x10000000u | INCAB_PGN_485_PERIPH_CMD_RESET));
  Bytes cut = packet(0x11000000u | INCAB_PGN_485_NBM_GET_LOG_DATA, {5, 0});
  module.handle_packet(Bytes{0xD4, 0x02});
  EXPECT_FALSE(module.running());
  EXPECT_FALSE(sim_test::next_of(module, 0));

  module.handle_packet(packet(0x11000000u | INCAB_PGN_485_PERIPH_CMD_RESET));
  ASSERT_TRUE(sim_test::next_of(module, 0));
  cut.resize(cut.size() - 3);
  module.handle_packet(cut);
  module.handle_packet(packet(0x11000000u | INCAB_PGN_485_NBM_GET_LOG_DATA, {5}));
  module.handle_packet(packet(0x11000000u | INCAB_PGN_485_NBM_GET_LOG_DATA, {6, 0}));
  module.handle_packet(packet(0x11000000u | INCAB_PGN_485_NBM_SET_SERIAL_NUMBER, {1, 2}));
  module.handle_packet(packet(0x11000000u | INCAB_PGN_485_NBM_SEND_CLEAR_TIMER));
  module.handle_packet(packet(0x11000000u | INCAB_PGN_485_NBM_SET_PLANTER_SETUP, Bytes(64, 1)));
  module.handle_packet(packet(0x11000000u | 0x99));
  EXPECT_EQ(module.serial_number(), kNbmSimSerialNumber);
  // Only the data block goes out, a second on: no answer was queued.
  EXPECT_FALSE(sim_test::next_of(module, 0));
  const auto next = sim_test::next_of(module, 1'000'000);
  ASSERT_TRUE(next);
  EXPECT_EQ(incab_pgn(incab_id(*next)), INCAB_PGN_485_NBM_SEND_CTRL_DATA_1);
  EXPECT_EQ(incab_pgn(incab_id(*sim_test::next_of(module, 1'000'000))), INCAB_PGN_485_NBM_SEND_CTRL_DATA_2);
  EXPECT_FALSE(sim_test::next_of(module, 1'000'000));
  EXPECT_EQ(log_lines(), std::vector<std::string>{"NbmSimPeriph received message 0x99"});
}

}  // namespace
}  // namespace nbm_test
