// The Lintrel update: the image version and when it calls for an update,
// the sub-blocks sent, the feedback checked against the block's address,
// retries on failure and time-out, the end after the eleventh failure and
// after the last block.
#include "comm/firmware/lnm_firmware_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/firmware/hex_text.h"
#include "comm/firmware/image_layout.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

using Outcome = Comm::LnmFirmwareUpdate::Outcome;

constexpr int64_t kLnmUpdateStartUs = 50'000'000;
const std::string kLnmUpdateName = "LNM #1";
constexpr Comm::ImageLayout kLayout = Comm::kLnmImageLayout;

// An image of version 2.5.7 whose first block counts up from 1 and whose
// last block before the trailer counts down from 0xF0.
std::vector<uint8_t> lnm_image() {
  std::vector<uint8_t> image(static_cast<std::size_t>(kLayout.end), 0xFF);
  for (std::size_t j = 0; j < 256; ++j) image[0x8000 + j] = static_cast<uint8_t>(j + 1);
  for (std::size_t j = 0; j < 0xF0; ++j) image[0x55700 + j] = static_cast<uint8_t>(0xF0 - j);
  image[static_cast<std::size_t>(kLayout.magic_offset)] = static_cast<uint8_t>(kLayout.magic_value);
  image[static_cast<std::size_t>(kLayout.major_offset)] = 2;
  image[static_cast<std::size_t>(kLayout.minor_offset)] = 5;
  image[static_cast<std::size_t>(kLayout.patch_offset)] = 7;
  return image;
}

// The image bytes from first, less every fourth.
std::vector<uint8_t> sent_bytes(const std::vector<uint8_t>& image, std::size_t first) {
  std::vector<uint8_t> sent;
  for (std::size_t j = 0; j < 64; ++j) {
    if (j % 4 != 3) sent.push_back(image[first + j]);
  }
  return sent;
}

std::array<uint8_t, 4> feedback(int block, uint8_t result) {
  const uint32_t address = static_cast<uint32_t>(block) * 128;
  return {static_cast<uint8_t>(address), static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address >> 16),
          result};
}

class LnmFirmwareUpdateTest : public testing::Test {
 protected:
  void SetUp() override {
    reset_options_to_defaults();
    take_log_lines();
    write_file_text(path_, hex_file_text(image_));
  }
  void TearDown() override {
    reset_options_to_defaults();
    take_log_lines();
  }

  void load_and_start() {
    update_.load_image();
    ASSERT_TRUE(update_.start(kLnmUpdateName, now_us_));
  }

  // Hands out the four sub-blocks of the current block; the fifth call gives nothing.
  void send_block() {
    for (int sub = 0; sub < 4; ++sub) {
      Outcome outcome = Outcome::kGaveUp;
      ASSERT_EQ(update_.get_update_data(kLnmUpdateName, now_us_, out_, outcome), 1);
      ASSERT_EQ(outcome, Outcome::kNone);
      ASSERT_EQ(out_[3], sub);
    }
    Outcome outcome = Outcome::kGaveUp;
    ASSERT_EQ(update_.get_update_data(kLnmUpdateName, now_us_, out_, outcome), 0);
    ASSERT_TRUE(update_.waiting());
  }

  TempDir dir_;
  std::string path_ = dir_.file("lnm.hex");
  std::vector<uint8_t> image_ = lnm_image();
  int64_t now_us_ = kLnmUpdateStartUs;
  std::array<uint8_t, Comm::kLnmUpdateDataBytes> out_{};
  Comm::LnmFirmwareUpdate update_{path_};
};

TEST_F(LnmFirmwareUpdateTest, ImageVersionDecidesWhetherAnUpdateIsNeeded) {
  update_.load_image();
  const std::array<uint8_t, 5> version = update_.image_version();
  EXPECT_EQ(version[0], 2);
  EXPECT_EQ(version[1], 5);
  EXPECT_EQ(version[2], 7);
  EXPECT_NE(version[3] | version[4], 0);

  EXPECT_FALSE(update_.update_needed(version));
  for (std::size_t differing = 0; differing < 5; ++differing) {
    SCOPED_TRACE(differing);
    std::array<uint8_t, 5> detected = version;
    detected[differing] ^= 1;
    EXPECT_TRUE(update_.update_needed(detected));
  }
}

TEST_F(LnmFirmwareUpdateTest, NoImageVersionNeverCallsForAnUpdate) {
  struct Case {
    const char* name;
    bool dis_update;
    std::string path;
  };
  const Case cases[] = {{"dis_update", true, path_}, {"missing file", false, dir_.file("none.hex")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opt::dis_update = c.dis_update ? 1 : 0;
    Comm::LnmFirmwareUpdate update(c.path);
    update.load_image();
    EXPECT_EQ(update.image_version(), (std::array<uint8_t, 5>{}));
    EXPECT_FALSE(update.update_needed(std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
    const std::vector<std::string> lines = take_log_lines();
    const bool disabled_line = std::find(lines.begin(), lines.end(), "disabling lnm firmware updates\n") != lines.end();
    EXPECT_EQ(disabled_line, c.dis_update);
  }
}

TEST_F(LnmFirmwareUpdateTest, UnreadableImageAtStartRefusesTheUpdateAndClearsTheVersion) {
  update_.load_image();
  write_file_text(path_, ":00000001FE\n:0000");
  take_log_lines();
  EXPECT_FALSE(update_.start(kLnmUpdateName, now_us_));
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "LNM #1: Failed to load firmware file: lnm.hex\n");
  EXPECT_EQ(update_.image_version(), (std::array<uint8_t, 5>{}));
  Outcome outcome = Outcome::kGaveUp;
  EXPECT_EQ(update_.get_update_data(kLnmUpdateName, now_us_, out_, outcome), 0);
  EXPECT_EQ(outcome, Outcome::kNone);
}

TEST_F(LnmFirmwareUpdateTest, FirstPacketAddressesBlock128AndCarriesThreeOfEveryFourBytes) {
  load_and_start();
  for (int sub = 0; sub < 4; ++sub) {
    SCOPED_TRACE(sub);
    Outcome outcome = Outcome::kGaveUp;
    ASSERT_EQ(update_.get_update_data(kLnmUpdateName, now_us_, out_, outcome), 1);
    EXPECT_EQ((std::vector<uint8_t>(out_.begin(), out_.begin() + 4)),
              (std::vector<uint8_t>{0x00, 0x40, 0x00, uint8_t(sub)}));
    EXPECT_EQ(std::vector<uint8_t>(out_.begin() + 4, out_.end()),
              sent_bytes(image_, 0x8000 + static_cast<std::size_t>(sub) * 64));
  }
  EXPECT_EQ(out_[4], 0xC1);  // 0x8000 + 192: 193
}

TEST_F(LnmFirmwareUpdateTest, FeedbackAddressIsComparedAsTwentyFourBits) {
  struct Case {
    const char* name;
    std::vector<uint8_t> feedback;
    Outcome outcome;
    int block;
  };
  const Case cases[] = {
      {"block 128", {0x00, 0x40, 0x00, 1}, Outcome::kContinue, 129},
      {"block 128, extra bytes", {0x00, 0x40, 0x00, 1, 0xFF, 0xFF}, Outcome::kContinue, 129},
      {"third byte differs", {0x00, 0x40, 0x01, 1}, Outcome::kContinue, 128},
      {"block 129", {0x80, 0x40, 0x00, 1}, Outcome::kContinue, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::LnmFirmwareUpdate update(path_);
    update.load_image();
    ASSERT_TRUE(update.start(kLnmUpdateName, now_us_));
    Outcome outcome = Outcome::kNone;
    for (int sub = 0; sub < 4; ++sub) ASSERT_EQ(update.get_update_data(kLnmUpdateName, now_us_, out_, outcome), 1);
    take_log_lines();
    EXPECT_EQ(update.process_update(kLnmUpdateName, c.feedback), c.outcome);
    EXPECT_EQ(update.block(), c.block);
    EXPECT_FALSE(update.waiting());
    if (c.block == 128) {
      const std::vector<std::string> lines = take_log_lines();
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].rfind("LNM #1: _process_update: received address 0x", 0), 0u) << lines[0];
    }
  }
}

TEST_F(LnmFirmwareUpdateTest, LastBlockConfirmedEndsWithProgressHundred) {
  load_and_start();
  for (int block = 128; block < 1367; ++block) {
    send_block();
    ASSERT_EQ(update_.process_update(kLnmUpdateName, feedback(block, 1)), Outcome::kContinue);
    ASSERT_EQ(update_.progress(), (block - 128) * 100 / 1239);
  }
  EXPECT_EQ(update_.progress(), 99);
  send_block();
  // The last block holds the trailer with the CRC written in.
  EXPECT_EQ(out_[4], image_[0x557C0]);
  take_log_lines();
  EXPECT_EQ(update_.process_update(kLnmUpdateName, feedback(1367, 1)), Outcome::kFinished);
  EXPECT_EQ(update_.progress(), 100);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"LNM #1: fw update success!!\n"});
  Outcome outcome = Outcome::kGaveUp;
  EXPECT_EQ(update_.get_update_data(kLnmUpdateName, now_us_, out_, outcome), 0);
}

TEST_F(LnmFirmwareUpdateTest, TenFailedFeedbacksResendTheBlockAndTheEleventhEndsTheUpdate) {
  load_and_start();
  send_block();
  ASSERT_EQ(update_.process_update(kLnmUpdateName, feedback(128, 1)), Outcome::kContinue);
  for (int retry = 0; retry < 10; ++retry) {
    SCOPED_TRACE(retry);
    send_block();
    EXPECT_EQ(out_[0], 0x80);
    ASSERT_EQ(update_.process_update(kLnmUpdateName, feedback(129, 0)), Outcome::kContinue);
    EXPECT_EQ(update_.block(), 129);
  }
  send_block();
  take_log_lines();
  EXPECT_EQ(update_.process_update(kLnmUpdateName, feedback(129, 0)), Outcome::kGaveUp);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"LNM #1: failed update fw block 129\n",
                                                        "LNM #1: Error updating Lnm fw, stopping update process\n"}));
  Outcome outcome = Outcome::kNone;
  EXPECT_EQ(update_.get_update_data(kLnmUpdateName, now_us_ + 10'000'000, out_, outcome), 0);
  EXPECT_EQ(outcome, Outcome::kNone);
  EXPECT_EQ(update_.process_update(kLnmUpdateName, feedback(129, 1)), Outcome::kNone);
}

TEST_F(LnmFirmwareUpdateTest, TimeOutResendsTheBlockAtOnceUntilTheEleventh) {
  load_and_start();
  send_block();
  Outcome outcome = Outcome::kGaveUp;
  now_us_ += 2'000'000;
  EXPECT_EQ(update_.get_update_data(kLnmUpdateName, now_us_, out_, outcome), 0);
  EXPECT_EQ(outcome, Outcome::kNone);
  for (int retry = 0; retry < 10; ++retry) {
    SCOPED_TRACE(retry);
    now_us_ += 2'000'001;
    take_log_lines();
    ASSERT_EQ(update_.get_update_data(kLnmUpdateName, now_us_, out_, outcome), 1);
    EXPECT_EQ(outcome, Outcome::kContinue);
    EXPECT_EQ((std::vector<uint8_t>(out_.begin(), out_.begin() + 4)), (std::vector<uint8_t>{0x00, 0x40, 0x00, 0}));
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{"LNM #1: Timeout programming block 128\n"});
    for (int sub = 1; sub < 4; ++sub) ASSERT_EQ(update_.get_update_data(kLnmUpdateName, now_us_, out_, outcome), 1);
  }
  now_us_ += 2'000'001;
  EXPECT_EQ(update_.get_update_data(kLnmUpdateName, now_us_, out_, outcome), 0);
  EXPECT_EQ(outcome, Outcome::kGaveUp);
}

TEST_F(LnmFirmwareUpdateTest, FeedbackOutsideTheWaitIsLoggedAndIgnored) {
  struct Case {
    const char* name;
    int sub_blocks_sent;
    std::vector<uint8_t> feedback;
    std::string line;
  };
  const Case cases[] = {
      {"while sending", 2, {0x00, 0x40, 0x00, 1}, "LNM #1: _process_update got a response when not expected\n"},
      {"before sending", 0, {0x00, 0x40, 0x00, 1}, "LNM #1: _process_update got a response when not expected\n"},
      {"short", 4, {0x00, 0x40, 0x00}, "LNM #1: Did not receive enough data in InCabDataFwUpdateResponse\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::LnmFirmwareUpdate update(path_);
    update.load_image();
    ASSERT_TRUE(update.start(kLnmUpdateName, now_us_));
    Outcome outcome = Outcome::kNone;
    for (int sub = 0; sub < c.sub_blocks_sent; ++sub) {
      ASSERT_EQ(update.get_update_data(kLnmUpdateName, now_us_, out_, outcome), 1);
    }
    take_log_lines();
    EXPECT_EQ(update.process_update(kLnmUpdateName, c.feedback), Outcome::kNone);
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(update.block(), 128);
    EXPECT_EQ(update.sub_block(), c.sub_blocks_sent % 4);
  }
}

TEST_F(LnmFirmwareUpdateTest, StopEndsTheUpdate) {
  load_and_start();
  send_block();
  update_.stop();
  EXPECT_FALSE(update_.waiting());
  Outcome outcome = Outcome::kGaveUp;
  EXPECT_EQ(update_.get_update_data(kLnmUpdateName, now_us_ + 5'000'000, out_, outcome), 0);
  EXPECT_EQ(outcome, Outcome::kNone);
  ASSERT_TRUE(update_.start(kLnmUpdateName, now_us_));
  EXPECT_EQ(update_.get_update_data(kLnmUpdateName, now_us_, out_, outcome), 1);
  EXPECT_EQ(out_[1], 0x40);
}

}  // namespace
