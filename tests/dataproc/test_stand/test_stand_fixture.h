// What the test stand's module tests share: a fresh module over a folder of
// the test's with recorded outputs, its inputs, the stand's packets, and
// the commands it sent.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dataproc/gui_block_inbox.h"
#include "dataproc/test_stand/recording_outputs.h"
#include "dataproc/test_stand/test_stand.h"
#include "packets/comm_in_cx_packets.h"
#include "packets/dc_cx_packets.h"
#include "packets/dc_krotor_packets.h"
#include "packets/gui_packets.h"
#include "support/temp_dir.h"

namespace test_stand_test {

// Gives the module tests a fresh test stand and the means to drive it. A test changes in_, feeds
// packets with data() and seeds(), and moves time with tick(); the results come back as module
// state, posted blocks, calls recorded in outputs_ and commands taken with sent(). The block sizes
// here are handed to the base class that collects the posts. The module and the command queue are
// global, so each test resets the module before use and again when it ends.
inline std::size_t stand_block_size(int32_t type) {
  switch (type) {
    case GUI_DATA_IN_CXULTRA_TEST_STATE:
      return sizeof(CalvexUltraTestStatus);
    case GUI_DATA_IN_CXULTRA_TEST_DATA:
      return sizeof(CalvexUltraTestRecord);
    case GUI_DATA_IN_CXULTRA_LOG_ROW:
      return sizeof(CalvexUltraTestSummary);
    case GUI_DATA_IN_CXULTRA_LOG_DELETE:
      return sizeof(int32_t);
    case GUI_DATA_IN_CXULTRA_HISTOGRAM:
      return sizeof(CalvexUltraHistogram);
    case GUI_DATA_IN_SEED_SENSOR_COUNTS:
      return sizeof(GuiSeedSensorCounts);
    // A type without a case counts as 0 bytes, so a test that reads a further block needs a case
    // here.
    default:
      return 0;
  }
}

// The stand's periodic data as the link forwards it.
struct StandData {
  // Bits 0 and 1 belong to the meter motor, bits 4 and 5 to the blower: 0x30 is a stopped motor,
  // 0x03 a stopped blower.
  uint8_t status = 0x33;  // meter motor and blower enabled and running
  std::array<uint8_t, 4> buttons{};
  // Tenths and hundredths: 150 is a vacuum of 15.0, 500 a torque of 5.00.
  uint16_t vacuum_tenths = 150;
  uint16_t torque_hundredths = 500;
  uint8_t rpm = 40;
  uint8_t blower_output = 160;
  std::array<uint8_t, 5> closing{};
};

inline ThreadComm::DcCxDataPacket data_packet(const StandData& d) {
  ThreadComm::DcCxDataPacket packet{};
  packet.header.type = 20;
  packet.status[0] = d.status;
  for (std::size_t i = 0; i < 4; ++i) packet.status[1 + i] = d.buttons[i];
  // Words go low byte first: a torque of 500 is 0x01F4, sent as 0xF4 and then 0x01.
  packet.status[5] = static_cast<uint8_t>(d.vacuum_tenths);
  packet.status[6] = static_cast<uint8_t>(d.vacuum_tenths >> 8);
  packet.status[7] = static_cast<uint8_t>(d.torque_hundredths);
  packet.status[8] = static_cast<uint8_t>(d.torque_hundredths >> 8);
  packet.status[11] = d.rpm;
  packet.status[12] = d.blower_output;
  // The five closing bytes do not lie together: two end the status bytes, two share carried_word
  // with the first in the low half, and the last is carried_byte.
  packet.status[14] = d.closing[0];
  packet.status[15] = d.closing[1];
  packet.carried_word = static_cast<uint16_t>(d.closing[2] | (d.closing[3] << 8));
  packet.carried_byte = d.closing[4];
  return packet;
}

// count seeds of one class for sensor A.
inline ThreadComm::DcCxLiveSeedPacket seed_packet(int32_t count, int32_t seed_class = 1) {
  ThreadComm::DcCxLiveSeedPacket packet{};
  packet.header.type = 21;
  packet.count_a = count;
  // The count is not checked here and must fit the packet's entries.
  for (int32_t i = 0; i < count; ++i) {
    // The class sits above the low 12 bits: class 1 gives 0x1064, stored as 0x64 and 0x10. A class
    // of 16 would be cut off to 0.
    const uint16_t code = static_cast<uint16_t>((seed_class << 12) | 100);
    packet.entries_a[i][0] = 60;
    packet.entries_a[i][2] = static_cast<uint8_t>(code);
    packet.entries_a[i][3] = static_cast<uint8_t>(code >> 8);
    packet.entries_a[i][4] = 1;
  }
  return packet;
}

// One command taken from the queue. The parameters are filled for meter motor and vacuum motor
// commands and stay zero for others.
struct SentCommand {
  int32_t sub;
  std::array<uint8_t, 4> parameters{};
};

class TestStandTest : public GuiBlockPostsTest {
 protected:
  TestStandTest() : GuiBlockPostsTest(&stand_block_size) {
    // The members exist before this body runs, so the module can be given the folder and the
    // address of outputs_.
    calvex_ultra_reset_test_stand(dir_.file("data"), &outputs_);
    in_.settings.meter_type = 1;  // Vacuum: the blower runs
    in_.settings.seeds_per_test = 30;
    // An acre is 43560 square feet; 15 in rows are 1.25 ft apart, which makes 34848 ft of row and
    // so one seed per foot.
    in_.settings.population_set_point = 34848.0;  // 1 ft spacing at 15 in rows
    in_.settings.row_spacing = 15.0F;
    in_.crop.figures.averaging_window_size = 300;
    in_.crop.figures.ears_per_bushel = 140.0F;
    in_.display.drive_usage_percent = 10.0F;
    in_.wall_seconds = 1'700'000'000;
    in_.now_us = 1'000'000;
  }
  ~TestStandTest() override {
    // Shut down first, then reset without the test's folder and outputs, since both are destroyed
    // right after this body.
    calvex_ultra_shutdown();
    calvex_ultra_reset_test_stand();
  }

  void start() {
    calvex_ultra_start(in_);
    // Drops the commands of the start itself, so that a test sees just the later ones.
    sent();
  }
  void tick(int64_t step_us = 100'000) {
    // Time moves before the update. Only now_us advances; wall_seconds stays, which makes end
    // times exact.
    in_.now_us += step_us;
    calvex_ultra_update(in_);
  }
  void data(const StandData& d) {
    const ThreadComm::DcCxDataPacket packet = data_packet(d);
    calvex_ultra_process_data(packet.header, in_);
  }
  int32_t seeds(int32_t count, int32_t seed_class = 1) {
    // The packet is a local and is gone after the call. The value returned is the module's test
    // state.
    const ThreadComm::DcCxLiveSeedPacket packet = seed_packet(count, seed_class);
    return calvex_ultra_process_live_seeds(packet.header, in_);
  }
  // Runs one test of 30 seeds through to its stored end.
  void run_test() {
    // Needs a started module. A failed assertion leaves this helper but not the test that called
    // it.
    ASSERT_TRUE(calvex_ultra_start_test(nullptr));
    data(StandData{});
    tick();
    ASSERT_EQ(calvex_ultra_get_status().test_state, CXULTRA_TEST_RUNNING);
    data(StandData{});
    // 15 and 15 reach the 30 seeds per test; the two ticks then take the test to its end.
    seeds(15);
    seeds(15);
    tick();
    tick();
    ASSERT_EQ(calvex_ultra_get_status().test_state, CXULTRA_TEST_COMPLETE);
    // Takes over the number the module wrote out, so a following test gets the next one.
    in_.settings.test_number = outputs_.test_number;
  }
  // The stand's commands since the last look.
  static std::vector<SentCommand> sent() {
    std::vector<SentCommand> commands;
    // The queue hands over ownership, so each packet is deleted here, including those that are not
    // stand commands and are left out of the result.
    while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_pop()) {
      if (const auto* cx = dynamic_cast<const ThreadComm::comm_in_cx_cmd*>(packet)) {
        SentCommand command{cx->command};
        if (const auto* meter = dynamic_cast<const ThreadComm::comm_in_cx_meter_motor_commands_cmd*>(packet)) {
          command.parameters = meter->parameters;
        }
        if (const auto* blower = dynamic_cast<const ThreadComm::comm_in_cx_vacuum_motor_commands_cmd*>(packet)) {
          command.parameters = blower->parameters;
        }
        commands.push_back(command);
      }
      delete packet;
    }
    return commands;
  }
  // Keeps the order of sending, so comparisons check the sequence as well as the commands.
  static std::vector<int32_t> subs(const std::vector<SentCommand>& commands) {
    std::vector<int32_t> out;
    for (const SentCommand& command : commands) out.push_back(command.sub);
    return out;
  }

  TempDir dir_;
  RecordingTestStandOutputs outputs_;
  TestStandInputs in_;
};

}  // namespace test_stand_test
