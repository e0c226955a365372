// The simulated test-stand controller read through the real row bus and the
// real stand link, as the simulated test stand runs them: the link comes up
// without an update, the status follows the motor commands, the pulse data
// and live seed lists follow the meter's turning, and a request it cannot
// read gets no answer.
#include "comm/sim/cx_sim_controller.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "comm/buses/bus_rs485.h"
#include "comm/datasets/posted_packets.h"
#include "comm/drivers/cx_link.h"
#include "comm/firmware/cx_test_image.h"
#include "comm/periph/command_table.h"
#include "comm/periph/rs485_registry.h"
#include "comm/sim/sim_image_version.h"
#include "comm/sources/data_source.h"
#include "options/options.h"
#include "packets/comm_in_cx_packets.h"
#include "packets/dc_cx_packets.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

namespace cx_sim_controller_test {

constexpr int64_t kFrameUs = 40'000;
// The drives turn the meter through 82.8:1: this drive speed is one meter turn a second.
constexpr double kOneMeterTurnPerSecond = 82.8;

// A channel no frame may reach: the controller's frames go to its hooks.
class SilentChannel : public Comm::DataSource {
 public:
  int read(std::span<uint8_t>) override {
    ++calls;
    return 0;
  }
  int write(std::span<const uint8_t>) override {
    ++calls;
    return 0;
  }
  int calls = 0;
};

struct StandStatus {
  uint8_t bits = 0;
  int vacuum_tenths = 0;
  int rpm = 0;
  int blower_output = 0;
  int finger_revolutions = 0;
  int middle_seeds = 0;
  int bottom_seeds = 0;
  int use = 0;
};

StandStatus read_status(const ThreadComm::DcCxDataPacket& packet) {
  const uint8_t* s = packet.status;
  return {.bits = s[0],
          .vacuum_tenths = s[5] | (s[6] << 8),
          .rpm = s[11],
          .blower_output = s[12],
          .finger_revolutions = s[14],
          .middle_seeds = s[15],
          .bottom_seeds = packet.carried_word >> 8,
          .use = packet.carried_byte >> 6};
}

class CxSimControllerTest : public ::testing::Test {
 protected:
  CxSimControllerTest() {
    reset_options_to_defaults();
    write_cx_test_image(dir_.file("cxultra.hex"), 1, 2, 3);
    modes_.simulation_mode = 1;
    modes_.simulation_file = true;
    modes_.test_stand = true;
    link_.set_image_path(dir_.file("cxultra.hex"));
    link_.set_simulated_controller(&controller_);
  }
  ~CxSimControllerTest() override { reset_options_to_defaults(); }

  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock_.advance_us(kFrameUs);
      bus_.run_slot();
    }
  }
  bool run_to_running() {
    for (int i = 0; i < 100 && link_.state() != Comm::CX_STATE_RUNNING; ++i) frames(1);
    return link_.state() == Comm::CX_STATE_RUNNING;
  }
  void meter(uint8_t flags, uint8_t speed_rpm) {
    link_.cx_process_command(ThreadComm::comm_in_cx_meter_motor_commands_cmd({flags, 0, speed_rpm, 0}));
  }
  void blower(uint8_t flags, uint16_t value) {
    link_.cx_process_command(ThreadComm::comm_in_cx_vacuum_motor_commands_cmd(
        {flags, static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8), 0}));
  }
  void test_commands(uint8_t cells, uint8_t seeds_per_drop) {
    link_.cx_process_command(ThreadComm::comm_in_cx_test_commands_cmd({1, cells, seeds_per_drop, 0}));
  }

  std::vector<StandStatus> take_statuses() {
    std::vector<StandStatus> found;
    for (const std::vector<uint8_t>& body : posted_.take_dc()) {
      if (ThreadComm::dc_body_type(body) == ThreadComm::DC_PACKET_TYPE_CX_DATA &&
          body.size() >= sizeof(ThreadComm::DcCxDataPacket)) {
        ThreadComm::DcCxDataPacket packet;
        std::memcpy(&packet, body.data(), sizeof packet);
        found.push_back(read_status(packet));
      } else if (ThreadComm::dc_body_type(body) == ThreadComm::DC_PACKET_TYPE_CX_LIVE_SEED &&
                 body.size() >= sizeof(ThreadComm::DcCxLiveSeedPacket)) {
        ThreadComm::DcCxLiveSeedPacket packet;
        std::memcpy(&packet, body.data(), sizeof packet);
        live_seeds_.push_back(packet);
      }
    }
    return found;
  }

  TempDir dir_;
  ManualClock clock_;
  PostedPackets posted_;
  Comm::CommModes modes_;
  Comm::CxLink link_{Comm::CxLink::Services{.clock = clock_, .poster = posted_.poster(), .ready = {}}};
  Comm::Rs485Registry registry_{
      modes_,
      clock_,
      {.tessik_conn = {}, .kv = {}, .ls = {}, .cx = [this] { return link_.cx_init(registry_); }, .fatal = {}}};
  SilentChannel channel_a_, channel_b_;
  Comm::BusRs485 bus_{registry_, channel_a_, channel_b_, modes_, clock_};
  Comm::SimImageVersion version_ = Comm::cx_sim_image_version(dir_.path());
  double drive_rps_ = 0;
  Comm::CxSimController controller_{clock_, [this] { return drive_rps_; }, version_};
  std::vector<ThreadComm::DcCxLiveSeedPacket> live_seeds_;
};

TEST_F(CxSimControllerTest, TheLinkComesUpOnTheImagesVersionWithoutAnUpdateOrAnUnexpectedReset) {
  ASSERT_TRUE(run_to_running());
  EXPECT_EQ(registry_.discovery_mode(), Comm::RS485_DISCOVERY_CXULTRA);
  EXPECT_EQ(link_.periph().firmware_version, (std::array<uint8_t, 5>{version_.bytes()}));
  EXPECT_EQ(link_.firmware_progress(), 0);
  frames(30);
  EXPECT_EQ(link_.state(), Comm::CX_STATE_RUNNING);
  EXPECT_EQ(link_.unexpected_resets(), 0);
  EXPECT_FALSE(take_statuses().empty());
  EXPECT_EQ(channel_a_.calls + channel_b_.calls, 0);
}

struct StatusCase {
  const char* name;
  uint8_t meter_flags;
  uint8_t meter_rpm;
  double drive_rps;
  uint8_t blower_flags;
  uint16_t blower_value;
  uint8_t bits;
  int rpm;
  int vacuum_tenths;
  int blower_output;
};

TEST_F(CxSimControllerTest, TheStatusFollowsTheMotorCommandsAndTheStandsDrive) {
  const StatusCase cases[] = {
      {"all off", 0, 40, 0, 0, 150, 0x00, 0, 0, 255},
      {"meter motor at its commanded speed", 1, 40, 0, 0, 0, 0x0B, 40, 0, 255},
      {"the drive turns the meter", 1, 40, 2 * kOneMeterTurnPerSecond, 0, 0, 0x0B, 120, 0, 255},
      {"blower on its vacuum target", 0, 0, 0, 1, 150, 0x70, 0, 150, 128},
      {"blower on a manual output of 64 (full)", 0, 0, 0, 3, 64, 0x70, 0, 250, 64},
      {"the pulse data mode leaves the meter enabled", 1 | (2 << 3), 30, 0, 0, 0, 0x0B, 30, 0, 255},
  };
  ASSERT_TRUE(run_to_running());
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    meter(c.meter_flags, c.meter_rpm);
    blower(c.blower_flags, c.blower_value);
    drive_rps_ = c.drive_rps;
    frames(6);
    take_statuses();
    frames(3);
    const std::vector<StandStatus> statuses = take_statuses();
    ASSERT_FALSE(statuses.empty());
    const StandStatus& status = statuses.back();
    EXPECT_EQ(status.bits, c.bits);
    EXPECT_EQ(status.rpm, c.rpm);
    EXPECT_EQ(status.vacuum_tenths, c.vacuum_tenths);
    EXPECT_EQ(status.blower_output, c.blower_output);
    EXPECT_EQ(status.use, 2);
  }
}

TEST_F(CxSimControllerTest, TheSensorsCountTheSeedsOfTheMetersTurnsAndEachIsALiveSeedEntry) {
  ASSERT_TRUE(run_to_running());
  link_.cx_process_command(ThreadComm::comm_in_cx_start_live_seed_data_cmd());
  test_commands(12, 1);
  meter(1, 0);
  drive_rps_ = kOneMeterTurnPerSecond;
  frames(3);
  take_statuses();
  live_seeds_.clear();
  frames(250);  // 10 s: 10 turns of 12 cells
  int revolutions = 0;
  int middle = 0;
  int bottom = 0;
  for (const StandStatus& status : take_statuses()) {
    revolutions += status.finger_revolutions;
    middle += status.middle_seeds;
    bottom += status.bottom_seeds;
  }
  EXPECT_NEAR(revolutions, 10, 1);
  EXPECT_NEAR(middle, 120, 12);
  EXPECT_EQ(bottom, middle);
  int entries_a = 0;
  int entries_b = 0;
  for (const ThreadComm::DcCxLiveSeedPacket& packet : live_seeds_) {
    entries_a += packet.count_a;
    entries_b += packet.count_b;
    for (int i = 0; i < packet.count_a; ++i) {
      const uint8_t* entry = packet.entries_a[i];
      EXPECT_EQ(entry[0] | (entry[1] << 8), 83);      // ms between 12 seeds a second
      EXPECT_EQ(entry[2] | (entry[3] << 8), 0x1064);  // class 1 (good), spacing ratio 1.00
      EXPECT_TRUE(entry[4] >= 1 && entry[4] <= 12);   // the meter cell
    }
  }
  EXPECT_NEAR(entries_a, middle, 1);
  EXPECT_EQ(entries_b, entries_a);

  drive_rps_ = 0;
  meter(0, 0);
  frames(6);
  take_statuses();
  frames(30);
  for (const StandStatus& status : take_statuses()) EXPECT_EQ(status.middle_seeds, 0);
}

TEST_F(CxSimControllerTest, ARequestItCannotReadGetsNoAnswer) {
  const std::vector<std::vector<uint8_t>> requests = {
      {},
      {0xD4, 4, 0, Comm::CX_CMD_GET_CX_DATA},
      std::vector<uint8_t>(Comm::kRs485RequestHeaderSize, 0),
  };
  std::vector<uint8_t> buffer(Comm::kRs485MaxResponse);
  for (const std::vector<uint8_t>& request : requests) {
    controller_.take_request(request);
    EXPECT_EQ(controller_.take_response(buffer), 0) << request.size() << " bytes";
  }
  std::vector<uint8_t> status(Comm::kRs485RequestHeaderSize, 0);
  status[Comm::kRs485CommandOffset] = Comm::CX_CMD_GET_CX_DATA;
  controller_.take_request(status);
  std::vector<uint8_t> small(Comm::kRs485ResponseHeaderSize - 1);
  EXPECT_EQ(controller_.take_response(small), 0);
  EXPECT_EQ(controller_.take_response(buffer), Comm::kRs485ResponseHeaderSize);
  EXPECT_EQ(controller_.take_response(buffer), 0);
}

}  // namespace cx_sim_controller_test
