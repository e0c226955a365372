// The drive figures that the Lintrel checks read: taken from the drive
// blocks of the modules' data, through the thread's variable-rate drive state.
#include "dataproc/thread/adapters/lintrel_inputs_adapter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "comm/drivers/lnm_blocks.h"
#include "dataproc/monitors/vr_drives/vr_drive_state.h"
#include "dataproc/system_info/system_info_data.h"
#include "packets/dc_lintrel_packets.h"

namespace {

// One 16-byte drive block as a module sends it.
struct DriveBlock {
  // Hundredths: 87 is a stability of 0.87.
  uint8_t stability_x100;
  // Holds the error plus 127, so the byte covers -127 to 128: 100 means -27 and 139 means 12.
  uint8_t average_error_plus_127;
  // Tens: 30 is an error of 300, and the largest byte, 255, is 2550.
  uint8_t absolute_error_d10;
  // Tenths: 1234 is a speed of 123.4, and the largest word gives 6553.5.
  uint16_t speed_x10;
};

// Writes the flags and the four figures and leaves the other bytes of the block alone. The speed
// is copied bytewise because its place in the byte array need not be aligned for a 16-bit write.
void put_block(uint8_t* to, const DriveBlock& block) {
  using namespace Comm::lnm_drive;
  to[kFlags] = kFound | kPresent;
  to[kMotorStability] = block.stability_x100;
  to[kAvgFollowError] = block.average_error_plus_127;
  to[kAbsFollowError] = block.absolute_error_d10;
  std::memcpy(to + kActualMotorSpeed, &block.speed_x10, sizeof block.speed_x10);
}

// Packets change state_ through the thread's own processing function, and the adapter reads the
// same record by pointer. A packet given to take() therefore shows in the next drive_figures()
// call without wiring the adapter again.
class LintrelInputsAdapterTest : public testing::Test {
 protected:
  LintrelInputsAdapterTest() { inputs_.set_drives(&state_.record); }

  // The time is the same for each packet, so nothing in these tests depends on the age of the
  // data.
  void take(const ThreadComm::DcSvDataPacket& packet) {
    vr_state_process_sv_data(state_, packet, config_, info_, 1'000'000);
  }

  veltrin::config::PlanterConfig config_;
  system_info_data info_{};
  // Declared before inputs_, so the record that the adapter points to is destroyed after the
  // adapter.
  VrDriveState state_;
  ThreadLintrelInputs inputs_;
};

// Each module feeds three drives: its 50 Hz block the first and its two control blocks the next
// two. Module 1's second control block is thus drive 1 * 3 + 2 = 5.
TEST_F(LintrelInputsAdapterTest, EachDriveBlockOfTheModuleDataGivesItsDrivesFigures) {
  enum class Block { kFiftyHertz, kControlFirst, kControlSecond };
  struct Case {
    int module;
    Block block;
    DriveBlock bytes;
    int drive;
    LintrelDriveFigures figures;
  };
  // The rows include the ends of the ranges: bytes of 255 with a speed word of 65535, and an
  // average error byte of 0, which must give -127 and not 0.
  const Case cases[] = {
      {0, Block::kFiftyHertz, {87, 139, 30, 1234}, 0, {123.4f, 0.87f, 12.0f, 300.0f}},
      {0, Block::kControlFirst, {5, 100, 0, 1}, 1, {0.1f, 0.05f, -27.0f, 0.0f}},
      {0, Block::kControlSecond, {100, 255, 255, 65535}, 2, {6553.5f, 1.0f, 128.0f, 2550.0f}},
      {1, Block::kFiftyHertz, {20, 127, 4, 500}, 3, {50.0f, 0.2f, 0.0f, 40.0f}},
      {1, Block::kControlSecond, {0, 0, 1, 0}, 5, {0.0f, 0.0f, -127.0f, 10.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drive);
    ThreadComm::DcSvDataPacket packet{};
    packet.module_index = c.module;
    switch (c.block) {
      case Block::kFiftyHertz:
        // The flag must match the block that was filled. Both control blocks share one flag, so
        // they arrive together, and the one not filled here is all zeros.
        packet.flags = ThreadComm::kSvData50HzFresh;
        put_block(packet.hz50 + Comm::lnm_hz50::kDrive, c.bytes);
        break;
      case Block::kControlFirst:
        packet.flags = ThreadComm::kSvDataControlFresh;
        put_block(packet.control + Comm::lnm_control::kDrive1, c.bytes);
        break;
      case Block::kControlSecond:
        packet.flags = ThreadComm::kSvDataControlFresh;
        put_block(packet.control + Comm::lnm_control::kDrive2, c.bytes);
        break;
    }
    take(packet);
    // Read right after its own packet, since a later case may bring new data for the same module.
    const LintrelDriveFigures figures = inputs_.drive_figures(c.drive);
    EXPECT_FLOAT_EQ(figures.speed, c.figures.speed);
    EXPECT_FLOAT_EQ(figures.stability, c.figures.stability);
    EXPECT_FLOAT_EQ(figures.average_error, c.figures.average_error);
    EXPECT_FLOAT_EQ(figures.absolute_error, c.figures.absolute_error);
  }
}

// The second packet carries a block of zeros but no fresh flag. If the flag were ignored, the
// speed would fall from 90 to 0.
TEST_F(LintrelInputsAdapterTest, ABlockThatDidNotArriveKeepsTheLastFigures) {
  ThreadComm::DcSvDataPacket packet{};
  packet.flags = ThreadComm::kSvData50HzFresh;
  put_block(packet.hz50 + Comm::lnm_hz50::kDrive, {40, 130, 2, 900});
  take(packet);
  ThreadComm::DcSvDataPacket without_fresh_blocks{};
  put_block(without_fresh_blocks.hz50 + Comm::lnm_hz50::kDrive, {0, 0, 0, 0});
  take(without_fresh_blocks);
  EXPECT_FLOAT_EQ(inputs_.drive_figures(0).speed, 90.0f);
  EXPECT_FLOAT_EQ(inputs_.drive_figures(0).stability, 0.4f);
}

TEST_F(LintrelInputsAdapterTest, DrivesPastTheSixAndAnUnwiredAdapterStandStill) {
  // All slots get a speed of 50, so a 0 for a drive number out of range cannot come from a slot
  // that happened to be empty. Drive 5, the last valid one, must still give 50.
  for (vr_drive_slot_t& slot : state_.record.drive) slot.tank[0].drive_value_1 = 50.0f;
  for (const int drive : {-1, 6, 53}) {
    SCOPED_TRACE(drive);
    EXPECT_EQ(inputs_.drive_figures(drive).speed, 0.0f);
  }
  EXPECT_EQ(inputs_.drive_figures(5).speed, 50.0f);
  // This adapter never got set_drives(), so it has no record to read and must answer 0.
  const ThreadLintrelInputs unwired;
  EXPECT_EQ(unwired.drive_figures(0).speed, 0.0f);
}

}  // namespace
