// The Tessik Connector driver's firmware blocks on the row bus and through
// the gateway, and the channel codes of RUM answers.
#include "comm/drivers/tk_firmware_blocks.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "comm/periph/command_table.h"
#include "comm/rs485_test_support.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "util/crc16.h"

namespace {

// A 32 KiB image whose byte at each address is distinct from its neighbours.
std::vector<uint8_t> tkblocks_image() {
  std::vector<uint8_t> image(0x8000);
  for (std::size_t address = 0; address < image.size(); ++address) {
    image[address] = static_cast<uint8_t>(address * 5 + address / 256);
  }
  return image;
}

std::vector<uint8_t> tkblocks_request_data(const Comm::rs485_periph& periph) {
  const auto first = periph.request.begin() + Comm::kRs485RequestHeaderSize;
  return {first, first + periph.request_data_len};
}

std::vector<uint8_t> tkblocks_with_crc(std::vector<uint8_t> data) {
  const uint16_t crc = crc16_ccitt(data);
  data.push_back(static_cast<uint8_t>(crc & 0xFF));
  data.push_back(static_cast<uint8_t>(crc >> 8));
  return data;
}

class TkFirmwareBlocksTest : public testing::Test {
 protected:
  void SetUp() override {
    reset_options_to_defaults();
    take_log_lines();
  }
  void TearDown() override { take_log_lines(); }

  std::array<uint8_t, Comm::kRs485CommandSize> command_slot(int slot) const {
    std::array<uint8_t, Comm::kRs485CommandSize> bytes{};
    const auto first = periph_.request.begin() + Comm::kRs485CommandOffset + slot * Comm::kRs485CommandSize;
    std::copy(first, first + Comm::kRs485CommandSize, bytes.begin());
    return bytes;
  }

  RecordingHooks hooks_;
  Comm::rs485_periph periph_{hooks_, "TK #1A"};
};

TEST_F(TkFirmwareBlocksTest, PageRequestCarriesBlockWordPayloadAndCrc) {
  struct Case {
    Comm::TkUpdateBlock block;
    uint8_t low;
    uint8_t high;
  };
  const Case cases[] = {
      {{16, 0, 0}, 0x10, 0x00},
      {{64, 0, 2}, 0x40, 0x20},
      {{1367, 0, 1}, 0x57, 0x15},
      {{4100, 0, 3}, 0x04, 0x30},  // the page counts modulo 4096
  };
  std::array<uint8_t, Comm::kTkPagePayload> payload;
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(255 - i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block.page);
    Comm::rs485_periph periph(hooks_, "TK #2A");
    ASSERT_TRUE(Comm::put_tk_page_request(periph, c.block, payload));
    const std::array<uint8_t, 5> expected_slot = {Comm::PERIPH_CMD_SEND_FIRMWARE, c.low, c.high, 192, 0};
    EXPECT_TRUE(std::equal(expected_slot.begin(), expected_slot.end(),
                           periph.request.begin() + Comm::kRs485CommandOffset));
    EXPECT_EQ(periph.request_data_len, 194);
    EXPECT_EQ(tkblocks_request_data(periph), tkblocks_with_crc({payload.begin(), payload.end()}));
  }
}

TEST_F(TkFirmwareBlocksTest, RefusedCommandLeavesTheRequestAlone) {
  ASSERT_EQ(Comm::tk_add_command(periph_, std::array<uint8_t, 5>{Comm::TK_CMD_GET_SYSTEM_CONFIG, 0, 0, 0, 0}), 0);
  std::array<uint8_t, Comm::kTkPagePayload> payload{};
  const std::vector<uint8_t> image = tkblocks_image();
  EXPECT_FALSE(Comm::put_tk_page_request(periph_, {64, 0, 2}, payload));
  EXPECT_FALSE(Comm::put_rum_block_request(periph_, Comm::TK_CMD_SEND_RUM_FIRMWARE, image, 64));
  EXPECT_EQ(periph_.request_data_len, 0);
  EXPECT_EQ(command_slot(1)[0], 0);
}

TEST_F(TkFirmwareBlocksTest, RumBlockRequestCarriesItsSixtyFourBytes) {
  const std::vector<uint8_t> image = tkblocks_image();
  struct Case {
    uint8_t command;
    int block;
  };
  for (const Case c : {Case{Comm::TK_CMD_SEND_RUM_FIRMWARE, 64}, Case{Comm::TK_CMD_SEND_GM_FIRMWARE, 511}}) {
    SCOPED_TRACE(c.block);
    Comm::rs485_periph periph(hooks_, "TK #1B");
    ASSERT_TRUE(Comm::put_rum_block_request(periph, c.command, image, c.block));
    const int word = c.block * 64;
    const std::array<uint8_t, 5> expected_slot = {c.command, static_cast<uint8_t>(word & 0xFF),
                                                  static_cast<uint8_t>(word >> 8), 64, 0};
    EXPECT_TRUE(std::equal(expected_slot.begin(), expected_slot.end(),
                           periph.request.begin() + Comm::kRs485CommandOffset));
    const auto first = image.begin() + word;
    EXPECT_EQ(tkblocks_request_data(periph), tkblocks_with_crc({first, first + 64}));
  }
}

TEST_F(TkFirmwareBlocksTest, BlocksOutsideTheImageAreNotSent) {
  const std::vector<uint8_t> image = tkblocks_image();
  const std::vector<uint8_t> empty;
  std::array<uint8_t, Comm::kTkGatewayRumData> data{};
  for (const int block : {-1, 512, 100000}) {
    SCOPED_TRACE(block);
    EXPECT_FALSE(Comm::put_rum_block_request(periph_, Comm::TK_CMD_SEND_RUM_FIRMWARE, image, block));
    EXPECT_FALSE(Comm::tk_gateway_rum_data(image, block, 0, data));
  }
  EXPECT_FALSE(Comm::put_rum_block_request(periph_, Comm::TK_CMD_SEND_RUM_FIRMWARE, empty, 64));
  EXPECT_FALSE(Comm::tk_gateway_rum_data(image, 64, 2, data));
  EXPECT_FALSE(Comm::tk_gateway_rum_data(image, 64, -1, data));
  EXPECT_EQ(periph_.request_data_len, 0);
  EXPECT_EQ(command_slot(0)[0], 0);
}

TEST_F(TkFirmwareBlocksTest, GatewayPacketsCarryTheirHeaderBytes) {
  std::array<uint8_t, Comm::kTkSubBlockPayload> quarter;
  for (std::size_t i = 0; i < quarter.size(); ++i) quarter[i] = static_cast<uint8_t>(i + 1);
  const auto page = Comm::tk_gateway_page_data({335, 3, 2}, 0x05, quarter);
  EXPECT_EQ(page.size(), 52u);
  EXPECT_EQ(std::vector<uint8_t>(page.begin(), page.begin() + 4), (std::vector<uint8_t>{0x4F, 0x21, 3, 0x05}));
  EXPECT_TRUE(std::equal(quarter.begin(), quarter.end(), page.begin() + 4));

  const std::vector<uint8_t> image = tkblocks_image();
  std::array<uint8_t, Comm::kTkGatewayRumData> half{};
  ASSERT_TRUE(Comm::tk_gateway_rum_data(image, 300, 1, half));
  EXPECT_EQ(half.size(), 36u);
  EXPECT_EQ(std::vector<uint8_t>(half.begin(), half.begin() + 4), (std::vector<uint8_t>{0x2C, 0x01, 1, 0}));
  EXPECT_TRUE(std::equal(half.begin() + 4, half.end(), image.begin() + 300 * 64 + 32));
}

TEST_F(TkFirmwareBlocksTest, RumAnswerCountsFailedChannelsAndLogsOddCodes) {
  struct Case {
    const char* name;
    std::array<uint8_t, 16> codes;
    int failures;
    std::vector<std::string> lines;
  };
  std::array<uint8_t, 16> all_failed;
  all_failed.fill(3);
  const Case cases[] = {
      {"clean", {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0}, 0, {}},
      {"one failed", {0, 0, 0, 0, 0, 3}, 1, {"tessik_conn TK: RUM programming failure, row = 5, block = 70\n"}},
      {"unknown code", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}, 0,
       {"tessik_conn TK: Unknown response 9 to SEND_RUM_FIRMWARE on row 15\n"}},
      {"all failed", all_failed, 16, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Comm::tk_rum_answer_failures(c.codes, 70), c.failures);
    const std::vector<std::string> lines = take_log_lines();
    if (c.failures == 16) {
      EXPECT_EQ(lines.size(), 16u);
    } else {
      EXPECT_EQ(lines, c.lines);
    }
  }
}

}  // namespace
