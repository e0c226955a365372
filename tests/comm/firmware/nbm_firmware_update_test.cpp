// The Nimbrel update's blocks: the row-bus request with its CRC, the
// gateway's sub-blocks and answer time-out, the progress and the error count
// that ends an update at the eleventh error.
#include "comm/firmware/nbm_firmware_update.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/debug_log_lines.h"
#include "util/crc16.h"

namespace {

using Result = Comm::NbmFirmwareUpdate::Result;

constexpr std::size_t kNbmImageSize = 131072;
constexpr int64_t kStartUs = 10'000'000;
const std::string kName = "NBM Bus A";

// Every byte holds the low byte of its address plus its 256-byte page.
std::vector<uint8_t> nbm_image() {
  std::vector<uint8_t> image(kNbmImageSize);
  for (std::size_t a = 0; a < image.size(); ++a) image[a] = static_cast<uint8_t>(a + (a >> 8));
  return image;
}

// The image bytes from first, less every fourth.
std::vector<uint8_t> sent_bytes(const std::vector<uint8_t>& image, std::size_t first, std::size_t count) {
  std::vector<uint8_t> sent;
  for (std::size_t j = 0; j < count; ++j) {
    if (j % 4 != 3) sent.push_back(image[first + j]);
  }
  return sent;
}

const std::array<uint8_t, 1> kSuccess = {2};
const std::array<uint8_t, 1> kFailure = {3};

class NbmFirmwareUpdateTest : public testing::Test {
 protected:
  void SetUp() override {
    reset_options_to_defaults();
    take_log_lines();
    update_.start(kStartUs);
  }
  void TearDown() override {
    reset_options_to_defaults();
    take_log_lines();
  }

  // Sends the four sub-blocks of the current block at now_us.
  void send_gateway_block(int64_t now_us) {
    for (int sub = 0; sub < 4; ++sub) {
      Result timeout = Result::kNone;
      ASSERT_EQ(update_.gateway_sub_block(image_, now_us, out_, timeout), Comm::kNbmGatewaySubBlockBytes);
      ASSERT_EQ(timeout, Result::kNone);
    }
  }

  std::vector<uint8_t> image_ = nbm_image();
  std::array<uint8_t, Comm::kNbmGatewaySubBlockBytes> out_{};
  Comm::NbmFirmwareUpdate update_;
};

TEST_F(NbmFirmwareUpdateTest, RowBusRequestCarriesTheBlockLessEveryFourthByteAndItsCrc) {
  std::array<uint8_t, 5> command{};
  std::array<uint8_t, 194> data{};
  ASSERT_TRUE(update_.block_request(image_, command, data));
  EXPECT_EQ(command, (std::array<uint8_t, 5>{12, 16, 0, 192, 0}));
  const std::vector<uint8_t> expected = sent_bytes(image_, 16 * 256, 256);
  ASSERT_EQ(expected.size(), 192u);
  EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 192), expected);
  const uint16_t crc = crc16_ccitt(expected);
  EXPECT_EQ(data[192], crc & 0xFF);
  EXPECT_EQ(data[193], crc >> 8);

  // Block 300: the high byte of the block number is set.
  for (int block = 16; block < 300; ++block) ASSERT_EQ(update_.answer(kSuccess, kName), Result::kNextBlock);
  ASSERT_TRUE(update_.block_request(image_, command, data));
  EXPECT_EQ(command, (std::array<uint8_t, 5>{12, 300 & 0xFF, 1, 192, 0}));
  EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 192), sent_bytes(image_, 300 * 256, 256));
}

TEST_F(NbmFirmwareUpdateTest, NoRequestWithoutTheImageBytes) {
  std::array<uint8_t, 5> command{};
  std::array<uint8_t, 194> data{};
  const std::vector<uint8_t> short_image(16 * 256 + 255);
  EXPECT_FALSE(update_.block_request(short_image, command, data));
  EXPECT_FALSE(update_.block_request({}, command, data));
  EXPECT_EQ(command, (std::array<uint8_t, 5>{}));
}

TEST_F(NbmFirmwareUpdateTest, ProgressRunsFromZeroAtTheFirstBlockToHundredAtTheLast) {
  EXPECT_EQ(update_.progress(), 0);
  for (int block = 16; block < 343; ++block) {
    ASSERT_EQ(update_.answer(kSuccess, kName), Result::kNextBlock);
    ASSERT_EQ(update_.progress(), (block + 1 - 16) * 100 / 327);
  }
  EXPECT_EQ(update_.block(), 343);
  take_log_lines();
  EXPECT_EQ(update_.answer(kSuccess, kName), Result::kFinished);
  EXPECT_EQ(update_.progress(), 100);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"NBM Bus A firmware update success!!\n"});
}

TEST_F(NbmFirmwareUpdateTest, TenErrorsThenASuccessClearTheCountAndTheEleventhEndsTheUpdate) {
  for (int i = 0; i < 10; ++i) ASSERT_EQ(update_.answer(kFailure, kName), Result::kRetry);
  EXPECT_EQ(update_.errors(), 10);
  EXPECT_EQ(update_.block(), 16);
  EXPECT_EQ(update_.answer(kSuccess, kName), Result::kNextBlock);
  EXPECT_EQ(update_.errors(), 0);
  EXPECT_EQ(update_.block(), 17);

  for (int i = 0; i < 10; ++i) ASSERT_EQ(update_.answer(kFailure, kName), Result::kRetry);
  take_log_lines();
  EXPECT_EQ(update_.answer(kFailure, kName), Result::kGaveUp);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"Error, NBM Bus A program at block 17 failed\n",
                                                        "Error updating KV fw, stopping update process\n"}));
}

TEST_F(NbmFirmwareUpdateTest, EmptyAndUnknownAnswersChangeNoBlock) {
  struct Case {
    std::vector<uint8_t> answer;
    std::string line;
  };
  const Case cases[] = {
      {{}, "Error, did not receive enough data in reponse to SEND_KV_FIRMWARE\n"},
      {{7}, "Unknown response 7 to SEND_KV_FIRMWARE\n"},
      {{0, 2}, "Unknown response 0 to SEND_KV_FIRMWARE\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(update_.answer(c.answer, kName), Result::kNone);
    EXPECT_EQ(update_.block(), 16);
    EXPECT_EQ(update_.errors(), 0);
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{c.line});
  }
}

TEST_F(NbmFirmwareUpdateTest, GatewaySendsABlockAsFourSubBlocksThenWaitsForItsAnswer) {
  for (int sub = 0; sub < 4; ++sub) {
    SCOPED_TRACE(sub);
    Result timeout = Result::kRetry;
    ASSERT_EQ(update_.gateway_sub_block(image_, kStartUs, out_, timeout), 52);
    EXPECT_EQ(timeout, Result::kNone);
    EXPECT_EQ((std::vector<uint8_t>(out_.begin(), out_.begin() + 4)), (std::vector<uint8_t>{16, 0, uint8_t(sub), 0}));
    EXPECT_EQ(std::vector<uint8_t>(out_.begin() + 4, out_.end()),
              sent_bytes(image_, 16 * 256 + static_cast<std::size_t>(sub) * 64, 64));
  }
  EXPECT_TRUE(update_.waiting());
  Result timeout = Result::kRetry;
  EXPECT_EQ(update_.gateway_sub_block(image_, kStartUs + 2'000'000, out_, timeout), 0);
  EXPECT_EQ(timeout, Result::kNone);

  EXPECT_EQ(update_.answer(kSuccess, kName), Result::kNextBlock);
  EXPECT_FALSE(update_.waiting());
  ASSERT_EQ(update_.gateway_sub_block(image_, kStartUs + 2'000'000, out_, timeout), 52);
  EXPECT_EQ((std::vector<uint8_t>(out_.begin(), out_.begin() + 4)), (std::vector<uint8_t>{17, 0, 0, 0}));
}

TEST_F(NbmFirmwareUpdateTest, GatewayAnswerLateByTwoSecondsSendsTheBlockAgainFromSubBlockZero) {
  send_gateway_block(kStartUs);
  take_log_lines();
  Result timeout = Result::kNone;
  ASSERT_EQ(update_.gateway_sub_block(image_, kStartUs + 2'000'001, out_, timeout), 52);
  EXPECT_EQ(timeout, Result::kRetry);
  EXPECT_EQ(update_.errors(), 1);
  EXPECT_EQ((std::vector<uint8_t>(out_.begin(), out_.begin() + 4)), (std::vector<uint8_t>{16, 0, 0, 0}));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"KV: Timeout programming block 16\n"});
}

TEST_F(NbmFirmwareUpdateTest, GatewayEleventhTimeOutEndsTheUpdate) {
  int64_t now_us = kStartUs;
  send_gateway_block(now_us);
  for (int i = 0; i < 10; ++i) {
    now_us += 2'000'001;
    Result timeout = Result::kNone;
    ASSERT_EQ(update_.gateway_sub_block(image_, now_us, out_, timeout), 52);
    ASSERT_EQ(timeout, Result::kRetry);
    for (int sub = 1; sub < 4; ++sub) ASSERT_EQ(update_.gateway_sub_block(image_, now_us, out_, timeout), 52);
  }
  now_us += 2'000'001;
  Result timeout = Result::kNone;
  EXPECT_EQ(update_.gateway_sub_block(image_, now_us, out_, timeout), 0);
  EXPECT_EQ(timeout, Result::kGaveUp);
}

TEST_F(NbmFirmwareUpdateTest, GatewayWithoutImageBytesCountsErrorsUntilTheUpdateEnds) {
  Result timeout = Result::kNone;
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(update_.gateway_sub_block({}, kStartUs, out_, timeout), 0);
    ASSERT_EQ(timeout, Result::kRetry);
  }
  EXPECT_EQ(update_.gateway_sub_block({}, kStartUs, out_, timeout), 0);
  EXPECT_EQ(timeout, Result::kGaveUp);
}

}  // namespace
