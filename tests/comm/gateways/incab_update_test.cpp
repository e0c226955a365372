// The in-cab module's firmware update: the blocks and their addresses, the
// answers that move it on, and the failures that repeat a block or end it.
#include "comm/gateways/incab_firmware_update.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/firmware/block_packer.h"
#include "comm/gateways/incab_test_support.h"
#include "packets/dc_gateway_packets.h"

namespace incab_test {
namespace {

using Comm::InCabFirmwareUpdate;
using Comm::InCabUpdateOutcome;

std::vector<uint8_t> block_answer(int block, uint8_t result) {
  const uint32_t address = Comm::firmware_block_word_address(block);
  return {static_cast<uint8_t>(address), static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address >> 16),
          result};
}

// The update on its own, over an image buffer as the driver holds it.
class InCabUpdateStepsTest : public testing::Test {
 public:
  InCabUpdateStepsTest() { take_log_lines(); }
  ~InCabUpdateStepsTest() override { take_log_lines(); }

  // Sends the current block's four sub-blocks; their sub-block numbers.
  std::vector<int> send_block() {
    std::vector<int> subs;
    for (int i = 0; i < 5; ++i) {
      std::array<uint8_t, Comm::kFirmwareSubBlockPacketBytes> data{};
      if (update_.next_packet(now_, image_, data) != InCabUpdateOutcome::kPacket) break;
      subs.push_back(data[3]);
    }
    return subs;
  }

  std::vector<uint8_t> image_ = std::vector<uint8_t>(0x40000, 0x5A);
  InCabFirmwareUpdate update_;
  int64_t now_ = 1'000'000;
};

TEST_F(InCabUpdateStepsTest, SendsFourSubBlocksThenWaitsForTheAnswer) {
  update_.start();
  EXPECT_EQ(send_block(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(send_block(), std::vector<int>{});
  EXPECT_EQ(update_.answer(block_answer(64, 1)), InCabUpdateOutcome::kNothing);
  EXPECT_EQ(update_.block(), 65);
  EXPECT_EQ(update_.progress(), 0);
  EXPECT_EQ(send_block(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(InCabUpdateStepsTest, AnAnswerWhileNotWaitingOnlyLogs) {
  update_.start();
  take_log_lines();
  EXPECT_EQ(update_.answer(block_answer(64, 1)), InCabUpdateOutcome::kNothing);
  EXPECT_EQ(update_.block(), 64);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"_process_update got a response when not expected\n"}));
  EXPECT_EQ(update_.answer(std::vector<uint8_t>{0, 0x20, 0}), InCabUpdateOutcome::kNothing);  // three bytes: too short
  EXPECT_EQ(update_.block(), 64);
}

TEST_F(InCabUpdateStepsTest, TenFailuresInARowRepeatTheBlockTheEleventhAbandons) {
  struct Case {
    const char* name;
    // Makes the waiting block fail once; returns the outcome.
    InCabUpdateOutcome (*fail)(InCabUpdateStepsTest&);
  };
  const Case cases[] = {
      {"wrong address", [](InCabUpdateStepsTest& t) { return t.update_.answer(block_answer(65, 1)); }},
      {"negative result", [](InCabUpdateStepsTest& t) { return t.update_.answer(block_answer(64, 0)); }},
      {"two seconds of silence",
       [](InCabUpdateStepsTest& t) {
         t.now_ += InCabFirmwareUpdate::kAnswerTimeoutUs;
         std::array<uint8_t, Comm::kFirmwareSubBlockPacketBytes> data{};
         if (t.update_.next_packet(t.now_, t.image_, data) != InCabUpdateOutcome::kNothing) {
           return InCabUpdateOutcome::kPacket;  // not a time-out yet: a fault
         }
         t.now_ += 1;
         const InCabUpdateOutcome outcome = t.update_.next_packet(t.now_, t.image_, data);
         // A time-out that does not abandon sends the block again at once.
         return outcome == InCabUpdateOutcome::kPacket && data[3] == 0 ? InCabUpdateOutcome::kNothing : outcome;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    update_.start();
    std::vector<InCabUpdateOutcome> outcomes;
    for (int failure = 1; failure <= 11; ++failure) {
      const std::vector<int> sent = send_block();
      // After a time-out the first sub-block went out with the failure.
      ASSERT_TRUE(sent.size() == 4 || sent.size() == 3) << failure;
      outcomes.push_back(c.fail(*this));
    }
    EXPECT_EQ(std::vector<InCabUpdateOutcome>(outcomes.begin(), outcomes.end() - 1),
              std::vector<InCabUpdateOutcome>(10, InCabUpdateOutcome::kNothing));
    EXPECT_EQ(outcomes.back(), InCabUpdateOutcome::kAbandoned);
    EXPECT_EQ(update_.block(), 64);
  }
}

TEST_F(InCabUpdateStepsTest, AConfirmedBlockClearsTheFailures) {
  update_.start();
  for (int i = 0; i < 10; ++i) {
    send_block();
    ASSERT_EQ(update_.answer(block_answer(64, 0)), InCabUpdateOutcome::kNothing);
  }
  send_block();
  ASSERT_EQ(update_.answer(block_answer(64, 1)), InCabUpdateOutcome::kNothing);
  for (int i = 0; i < 10; ++i) {
    send_block();
    ASSERT_EQ(update_.answer(block_answer(65, 0)), InCabUpdateOutcome::kNothing) << i;
  }
}

// The update through the driver: an image newer than the module's.
class InCabUpdateTest : public InCabTest {
 protected:
  InCabUpdateTest() {
    image_ = incab_image(1, 2, 3);
    write_image(image_);
    make();
    // The loader writes the CRC into the trailer it sends.
    const uint16_t crc = incab_->firmware_version().crc;
    image_[0x2AFFC] = static_cast<uint8_t>(crc);
    image_[0x2AFFD] = static_cast<uint8_t>(crc >> 8);
    image_[0x2AFFE] = 0;
    image_[0x2AFFF] = 0;
    frame();
    answer_reset({1, 2, 2, 0x1234});
  }

  // The update packets of one frame.
  std::vector<Sent> update_packets() {
    std::vector<Sent> found;
    for (const Sent& sent : frame()) {
      if (sent.id == Comm::INCAB_PGN_422_UPDATE_INCAB) found.push_back(sent);
    }
    return found;
  }

  std::vector<uint8_t> image_;
};

TEST_F(InCabUpdateTest, WritesEveryBlockFrom64To687AndResetsTheModule) {
  ASSERT_EQ(incab_->state(), Comm::INCAB_STATE_UPDATE);
  std::vector<std::array<uint8_t, 3>> addresses;
  std::vector<int> progress;
  for (int block = 64; block <= 687; ++block) {
    const std::vector<Sent> sent = update_packets();
    ASSERT_EQ(sent.size(), 4u) << block;
    for (int sub = 0; sub < 4; ++sub) {
      std::array<uint8_t, Comm::kFirmwareSubBlockPacketBytes> expected{};
      ASSERT_TRUE(Comm::pack_firmware_sub_block(image_, block, sub, expected));
      ASSERT_EQ(sent[static_cast<std::size_t>(sub)].data, std::vector<uint8_t>(expected.begin(), expected.end()));
    }
    addresses.push_back({sent[0].data[0], sent[0].data[1], sent[0].data[2]});
    receive(Comm::INCAB_PGN_422_UPDATE_INCAB, block_answer(block, 1));
    Comm::PeriphStats stats;
    incab_->append_status_entries(stats);
    progress.push_back(Comm::read_basic_record(stats.basic_records()).update_percent);
    clock_.advance_us(10'000);
  }
  EXPECT_EQ(addresses.front(), (std::array<uint8_t, 3>{0x00, 0x20, 0x00}));
  EXPECT_EQ(addresses.back(), (std::array<uint8_t, 3>{0x80, 0x57, 0x01}));
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 100);
  EXPECT_EQ(incab_->state(), Comm::INCAB_STATE_RESET);
  EXPECT_TRUE(incab_->firmware_image().empty());
  clock_.advance_us(200'000);
  EXPECT_EQ(frame().at(0).id, Comm::INCAB_PGN_422_RESET_INCAB);

  // The module restarts as asked: its reset notice is no surprise.
  receive(Comm::INCAB_PGN_SEND_SPECIAL_RSP_CODE, {0xFB, 0, 0});
  EXPECT_EQ(ThreadComm::comm_in_pop(), nullptr);
  answer_reset(incab_->firmware_version());
  EXPECT_EQ(incab_->state(), Comm::INCAB_STATE_WAIT_FOR_FIRMWARE);
  EXPECT_TRUE(posted_.take_dc().empty());
}

TEST_F(InCabUpdateTest, TheEleventhTimeOutReportsTheFailureAndRunsTheOldFirmware) {
  std::vector<std::size_t> posted;
  for (int failure = 1; failure <= 11; ++failure) {
    update_packets();
    clock_.advance_us(2'000'000);
    EXPECT_TRUE(update_packets().empty());
    clock_.advance_us(10'000);
    posted.push_back(posted_.take_dc().size());
    if (failure <= 10) {
      // The time-out sends the block again in the same frame.
      ASSERT_EQ(incab_->state(), Comm::INCAB_STATE_UPDATE) << failure;
    }
  }
  update_packets();
  EXPECT_EQ(posted, std::vector<std::size_t>(11, 0));
  EXPECT_EQ(incab_->state(), Comm::INCAB_STATE_WAIT_FOR_FIRMWARE);
  const auto dc = posted_.take_dc();
  ASSERT_EQ(dc.size(), 1u);
  const auto failure = packet_of<ThreadComm::DcPeriphUpdateFailurePacket>(dc[0]);
  EXPECT_EQ(failure.header.type, ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE);
  EXPECT_EQ(failure.code, 6);
  EXPECT_EQ(failure.index, 0);
  EXPECT_TRUE(incab_->firmware_image().empty());

  receive(Comm::INCAB_PGN_SEND_POWERUP_STATUS, std::vector<uint8_t>(12, 0));
  EXPECT_EQ(frame().at(0).id, Comm::INCAB_PGN_SET_INCAB_RADAR_SCALING);
}

TEST_F(InCabUpdateTest, AnImageThatCannotBeReadAgainStartsNoUpdateNowOrLater) {
  // Back to a reset; the image file breaks before the module answers again.
  incab_->reset();
  EXPECT_TRUE(incab_->firmware_image().empty());
  write_file_text(dir_.file("firmware/incab.hex"), hex_line(0, 0, {1, 2}, 1));
  for (int reset = 0; reset < 2; ++reset) {
    SCOPED_TRACE(reset);
    answer_reset({1, 2, 2, 0x1234});
    EXPECT_EQ(incab_->state(), Comm::INCAB_STATE_WAIT_FOR_FIRMWARE);
    EXPECT_EQ(incab_->firmware_version(), Comm::ImageVersion{});
    EXPECT_TRUE(update_packets().empty());
    incab_->reset();
  }
}

}  // namespace
}  // namespace incab_test
