// The test stand controller's firmware update: the image and its version,
// the blocks it sends, and the replies: next block, retries, progress, the
// end of the update and the give-up after 51 failed replies.
#include "comm/firmware/cx_firmware_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "comm/firmware/cx_test_image.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"
#include "util/crc16.h"

namespace {

using Comm::CxFirmwareUpdate;
using CxResult = CxFirmwareUpdate::Result;

class CxFirmwareUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_options_to_defaults();
    take_log_lines();
    write_cx_test_image(dir.file("cxultra.hex"), 1, 2, 3);
    update.load_image();
    take_log_lines();
  }
  void TearDown() override {
    reset_options_to_defaults();
    take_log_lines();
  }

  static int cx_count_lines(const std::string& part) {
    const std::vector<std::string> lines = take_log_lines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
  }

  // Replies status to blocks until the update has sent block `block`.
  void cx_advance_to(int block) {
    while (update.block() < block) ASSERT_EQ(update.answer(std::vector<uint8_t>{2}, "CX"), CxResult::kNextBlock);
  }

  TempDir dir;
  CxFirmwareUpdate update{dir.file("cxultra.hex")};
};

TEST_F(CxFirmwareUpdateTest, ImageVersionIsReadWithItsCrcOrZeroWhenUnusable) {
  const std::array<uint8_t, 5> version = update.image_version();
  EXPECT_EQ(version[0], 1);
  EXPECT_EQ(version[1], 2);
  EXPECT_EQ(version[2], 3);
  EXPECT_NE(version[3] | version[4], 0);

  CxFirmwareUpdate missing(dir.file("none.hex"));
  missing.load_image();
  EXPECT_EQ(missing.image_version(), (std::array<uint8_t, 5>{}));
  EXPECT_EQ(cx_count_lines("Failed to load firmware file: cxultra.hex"), 1);

  ScopedOption disabled(opt::dis_update, 1);
  CxFirmwareUpdate refused(dir.file("cxultra.hex"));
  refused.load_image();
  EXPECT_EQ(refused.image_version(), (std::array<uint8_t, 5>{}));
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "disabling cxultra firmware updates\n"), lines.end());
}

TEST_F(CxFirmwareUpdateTest, Block20CarriesThreeBytesOfFourFromItsOffsetsAndTheirCrc) {
  update.start();
  cx_advance_to(20);
  std::array<uint8_t, 5> command{};
  std::array<uint8_t, Comm::kRowBusFirmwareData> data{};
  ASSERT_TRUE(update.block_request(command, data));
  EXPECT_EQ(command, (std::array<uint8_t, 5>{12, 20, 0, 192, 0}));
  EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), cx_test_block_data(20));
  // Offsets 5120 to 5375 less 5123, 5127, ..., 5375.
  EXPECT_EQ(data[0], cx_test_byte(5120));
  EXPECT_EQ(data[2], cx_test_byte(5122));
  EXPECT_EQ(data[3], cx_test_byte(5124));
  EXPECT_EQ(data[191], cx_test_byte(5374));
  const uint16_t crc = crc16_ccitt(std::span<const uint8_t>(data).first(192));
  EXPECT_EQ(data[192], crc & 0xFF);
  EXPECT_EQ(data[193], crc >> 8);
}

TEST_F(CxFirmwareUpdateTest, RepliesMoveOnRepeatOrEndTheUpdate) {
  struct Case {
    const char* name;
    std::vector<uint8_t> reply;
    CxResult result;
    int block_after;
    int failures_after;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"programmed", {2}, CxResult::kNextBlock, 101, 0, nullptr},
      {"failed", {3, 9}, CxResult::kRetry, 100, 1, "Error, CX program at block 100 failed"},
      {"unknown status", {7}, CxResult::kRetry, 100, 0, "Unknown response 7 to SEND_CX_FIRMWARE"},
      {"no data", {}, CxResult::kNone, 100, 0, "Error, did not receive enough data in reponse to SEND_CX_FIRMWARE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    update.start();
    cx_advance_to(100);
    take_log_lines();
    EXPECT_EQ(update.answer(c.reply, "CX"), c.result);
    EXPECT_EQ(update.block(), c.block_after);
    EXPECT_EQ(update.failures(), c.failures_after);
    if (c.line != nullptr) {
      EXPECT_EQ(cx_count_lines(c.line), 1);
    }
  }
}

TEST_F(CxFirmwareUpdateTest, ProgressFollowsTheBlockAndReachesHundredAtTheLastBlock) {
  update.start();
  EXPECT_EQ(update.progress(), 0);
  cx_advance_to(180);
  ASSERT_EQ(update.answer(std::vector<uint8_t>{2}, "CX"), CxResult::kNextBlock);
  EXPECT_EQ(update.progress(), 50);
  cx_advance_to(343);
  take_log_lines();
  EXPECT_EQ(update.answer(std::vector<uint8_t>{2}, "CX Ultra Controller"), CxResult::kFinished);
  EXPECT_EQ(update.block(), 343);
  EXPECT_EQ(update.progress(), 100);
  EXPECT_EQ(cx_count_lines("CX Ultra Controller firmware update success!!"), 1);
}

TEST_F(CxFirmwareUpdateTest, FiftyFirstFailedReplyGivesUpEvenAcrossProgrammedBlocks) {
  update.start();
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(update.answer(std::vector<uint8_t>{3}, "CX"), CxResult::kRetry);
    if (i % 10 == 0) {
      ASSERT_EQ(update.answer(std::vector<uint8_t>{2}, "CX"), CxResult::kNextBlock);
    }
  }
  take_log_lines();
  EXPECT_EQ(update.answer(std::vector<uint8_t>{3}, "CX"), CxResult::kGaveUp);
  EXPECT_EQ(update.failures(), 51);
  EXPECT_EQ(cx_count_lines("Error updating firmware on CX: CX"), 1);
  update.start();
  EXPECT_EQ(update.failures(), 0);
  EXPECT_EQ(update.block(), 16);
}

TEST_F(CxFirmwareUpdateTest, NoBlockPastTheLastOrWithoutAnImage) {
  std::array<uint8_t, 5> command{};
  std::array<uint8_t, Comm::kRowBusFirmwareData> data{};
  CxFirmwareUpdate unloaded(dir.file("cxultra.hex"));
  EXPECT_FALSE(unloaded.block_request(command, data));

  update.start();
  cx_advance_to(343);
  EXPECT_TRUE(update.block_request(command, data));
  EXPECT_EQ(command, (std::array<uint8_t, 5>{12, 0x57, 0x01, 192, 0}));
  {
    ScopedOption log(opt::d_cxultra, 1);
    take_log_lines();
    EXPECT_TRUE(update.block_request(command, data));
    EXPECT_EQ(cx_count_lines("get_cx_update_data, block = 343"), 1);
  }
}

}  // namespace
