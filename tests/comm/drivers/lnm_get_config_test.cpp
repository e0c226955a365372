// The Lintrel configuration readout: the blocks asked in turn, the values
// placed in the packet, the 5 s restart that keeps what was read, and the
// answers it refuses.
#include "comm/drivers/lnm_get_config.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "comm/datasets/posted_packets.h"
#include "options/options.h"
#include "packets/dc_lnm_config_packet.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"

namespace {

using Words = std::array<uint16_t, 16>;

// An answer as the simulated module sends it: sixteen words, then the block number.
std::vector<uint8_t> answer(int block, const Words& words = {}) {
  // Sixteen words of two bytes, low byte first, take bytes 0 to 31, and the block number is byte
  // 32. The word 0x1234 is sent as 0x34, 0x12.
  std::vector<uint8_t> bytes(33);
  for (std::size_t n = 0; n < words.size(); ++n) {
    bytes[2 * n] = static_cast<uint8_t>(words[n]);
    bytes[2 * n + 1] = static_cast<uint8_t>(words[n] >> 8);
  }
  bytes[32] = static_cast<uint8_t>(block);
  return bytes;
}

// Words 100 * (block * 16 + n + 1): each value names its place.
Words numbered_words(int block) {
  // Block 1 starts at 100 * 17 = 1700 and block 5 ends at 100 * 96 = 9600, so the values fit in 16
  // bits and no two places share one.
  Words words{};
  for (std::size_t n = 0; n < words.size(); ++n) words[n] = static_cast<uint16_t>(100 * (block * 16 + n + 1));
  return words;
}

class LnmGetConfigTest : public CleanOptionsTest {
 protected:
  // Asks for the next block, expecting block, and answers it with words.
  void read_block(int block, const Words& words) {
    // The step has to come first, because an answer is accepted only while a request is out. A
    // failed ASSERT leaves this helper only, not the test that called it.
    ASSERT_EQ(reader_.step(), std::optional<uint8_t>(static_cast<uint8_t>(block)));
    reader_.receive(answer(block, words));
  }

  ManualClock clock_;
  PostedPackets posted_;
  // Declared last because it is built from posted_ and clock_. The 1 comes back in the packet at
  // offset 16.
  Comm::LnmGetConfig reader_{1, posted_.poster(), clock_};
};

TEST_F(LnmGetConfigTest, FullReadoutPostsEveryBlockInItsPlace) {
  opt::d_lnm = 1;
  reader_.start();
  EXPECT_EQ(reader_.state(), 1);
  Words serial{};
  // The serial number is sent low word first: 0x1234 << 16 | 0x5678 gives 0x12345678.
  serial[0] = 0x5678;
  serial[1] = 0x1234;
  read_block(0, serial);
  EXPECT_EQ(reader_.state(), 2);
  for (int block = 1; block <= 5; ++block) {
    read_block(block, numbered_words(block));
    // States 1 to 7 mean that block state - 1 is the next to ask for, so after block 1 the state
    // is 3. State 8 means a request is out, and 0 means no readout.
    EXPECT_EQ(reader_.state(), block + 2);
    EXPECT_TRUE(posted_.take_dc().empty());
  }
  Words last{};
  last[0] = 4900;
  read_block(6, last);
  EXPECT_EQ(reader_.state(), 0);
  EXPECT_EQ(reader_.step(), std::nullopt);

  const auto bodies = posted_.take_dc();
  ASSERT_EQ(bodies.size(), 1u);
  // The checks below cover the layout: the number at 16, the serial at 20, three groups of 20
  // bytes from 24, eight floats from 84, sixteen floats from 116 and a 16-bit value at 180.
  ASSERT_EQ(bodies[0].size(), 184u);
  const auto& body = bodies[0];
  EXPECT_EQ(body_value<int32_t>(body, 0), ThreadComm::DC_PACKET_TYPE_SV_CONFIG);
  EXPECT_EQ(body_value<int32_t>(body, 16), 1);
  EXPECT_EQ(body_value<uint32_t>(body, 20), 0x12345678u);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    // Blocks 1, 2 and 3 start at 24, 44 and 64.
    const std::size_t at = 24 + 20 * static_cast<std::size_t>(k - 1);
    const int base = k * 16;
    EXPECT_EQ(body_value<uint16_t>(body, at), 100 * (base + 1));
    EXPECT_EQ(body_value<uint16_t>(body, at + 2), 100 * (base + 2));
    EXPECT_EQ(body_value<uint32_t>(body, at + 4), 100u * (base + 3));
    // Words 3 to 5 are divided by 100: for block 1, word 3 is 2000 and reads 20, which is base +
    // 4. Words 0 to 2 are kept unscaled.
    EXPECT_FLOAT_EQ(body_value<float>(body, at + 8), base + 4);
    EXPECT_FLOAT_EQ(body_value<float>(body, at + 12), base + 5);
    EXPECT_FLOAT_EQ(body_value<float>(body, at + 16), base + 6);
  }
  // Block 4: words 0, 1, 3, 2, 4 / 100, 1 / word 5 / 10000, words 6, 7 / 100.
  const float block4[] = {65, 66, 68, 67, 69, 1.0f / 7000 / 10000, 71, 72};
  // Word n of block 4 is 100 * (65 + n), so word 5 is 7000 and entry 5 is its scaled reciprocal.
  // Entries 2 and 3 are 68 and 67 because the packet swaps those two words.
  for (std::size_t n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FLOAT_EQ(body_value<float>(body, 84 + 4 * n), block4[n]);
  }
  // Block 5: words / 100, words 6 to 8 / 1000.
  for (std::size_t n = 0; n < 16; ++n) {
    SCOPED_TRACE(n);
    const float word = 100.0f * static_cast<float>(80 + n + 1);
    // Word 5 is 8600 and reads 86, while word 6 is 8700 and reads 8.7.
    EXPECT_FLOAT_EQ(body_value<float>(body, 116 + 4 * n), n >= 6 && n <= 8 ? word / 1000 : word / 100);
  }
  // The value is sent with 5000 added: 4900 - 5000 = -100.
  EXPECT_EQ(body_value<int16_t>(body, 180), -100);

  const std::vector<std::string> lines = take_log_lines();
  EXPECT_EQ(lines.front(), "Starting LNM get config process\n");
  EXPECT_EQ(lines[1], "LnmGetConfig getting block 0\n");
  EXPECT_EQ(lines[2], "LNM serial number = 0x12345678\n");
}

TEST_F(LnmGetConfigTest, WordFiveOfZeroGivesNoValue) {
  reader_.start();
  Words words = numbered_words(4);
  // Word 5 is a divisor, so zero needs its own path: the float at 84 + 4 * 5 = 104 stays 0 instead
  // of becoming infinite, and its neighbour at 100 is still filled.
  words[5] = 0;
  for (int block = 0; block < 4; ++block) read_block(block, {});
  read_block(4, words);
  read_block(5, {});
  read_block(6, {});
  const auto bodies = posted_.take_dc();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(body_value<float>(bodies[0], 104), 0.0f);
  EXPECT_FLOAT_EQ(body_value<float>(bodies[0], 100), 69);
}

TEST_F(LnmGetConfigTest, AnswersOneSecondApartNeverFinishButKeepTheValuesRead) {
  reader_.start();
  std::optional<uint8_t> asked;
  int timeouts = 0;
  // The driver steps every 100 ms; the module answers 1 s after each request.
  int64_t answer_due_us = -1;
  // 200 frames of 100 ms make 20 s. Seven blocks at 1 s each need about 7 s, more than the 5 s
  // allowed for the whole readout, so it restarts again and again although each request is
  // answered.
  for (int frame = 0; frame < 200; ++frame) {
    clock_.advance_us(100'000);
    // The answer is delivered before the step, so the same frame can already ask for the next
    // block.
    if (answer_due_us >= 0 && clock_.monotonic_us() >= answer_due_us) {
      reader_.receive(answer(*asked, numbered_words(*asked)));
      answer_due_us = -1;
    }
    const std::optional<uint8_t> request = reader_.step();
    if (request) {
      asked = request;
      answer_due_us = clock_.monotonic_us() + 1'000'000;
    }
    for (const std::string& line : take_log_lines())
      timeouts += line == "Timeout waiting for LNM config data, starting over\n";
  }
  EXPECT_TRUE(posted_.take_dc().empty());
  EXPECT_GE(timeouts, 3);

  // Block 1 from before the restart is still in the packet.
  clock_.advance_us(5'000'001);
  ASSERT_EQ(reader_.step(), std::nullopt);
  read_block(0, Words{0x0042});
  ASSERT_EQ(reader_.step(), std::optional<uint8_t>(1));
  // Block 1 was asked for, but the number in the answer decides: 6 is the last block and ends the
  // readout, which posts the packet with block 1 as read before the restart.
  reader_.receive(answer(6));
  const auto bodies = posted_.take_dc();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(body_value<uint32_t>(bodies[0], 20), 0x42u);
  EXPECT_EQ(body_value<uint16_t>(bodies[0], 24), 1700);
}

TEST_F(LnmGetConfigTest, StartDuringAReadoutDiscardsWhatWasRead) {
  reader_.start();
  read_block(0, Words{0x0042});
  read_block(1, numbered_words(1));
  // An explicit start clears the values, unlike the restart after a timeout.
  reader_.start();
  EXPECT_EQ(reader_.state(), 1);
  ASSERT_EQ(reader_.step(), std::optional<uint8_t>(0));
  reader_.receive(answer(6));
  const auto bodies = posted_.take_dc();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(body_value<uint32_t>(bodies[0], 20), 0u);
  EXPECT_EQ(body_value<uint16_t>(bodies[0], 24), 0);
  // Word 0 of the last block is 0 here, and 0 - 5000 = -5000.
  EXPECT_EQ(body_value<int16_t>(bodies[0], 180), -5000);
}

TEST_F(LnmGetConfigTest, RefusedAnswersLeaveTheReadoutAsItWas) {
  struct Case {
    const char* name;
    bool started;
    std::vector<uint8_t> answer;
    int state;
    std::string line;
  };
  const Case cases[] = {
      {"not started", false, answer(0), 0, "warning, received LNM get config data when not expecting\n"},
      {"no block byte", true, std::vector<uint8_t>(32, 1), 8, "warning, LNM config answer of 32 bytes is too short\n"},
      {"empty", true, {}, 8, "warning, LNM config answer of 0 bytes is too short\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh reader for each case, so that no state carries over. After the step its state is 8,
    // and a refused answer must leave it there, still waiting for a proper one.
    Comm::LnmGetConfig reader(0, posted_.poster(), clock_);
    if (c.started) {
      reader.start();
      ASSERT_EQ(reader.step(), std::optional<uint8_t>(0));
    }
    take_log_lines();
    reader.receive(c.answer);
    EXPECT_EQ(reader.state(), c.state);
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{c.line});
  }
  EXPECT_TRUE(posted_.take_dc().empty());
}

TEST_F(LnmGetConfigTest, AnswerBeforeItsRequestIsRefused) {
  reader_.start();
  // start alone puts no request out; the first step does that, so this answer is early.
  reader_.receive(answer(0));
  EXPECT_EQ(reader_.state(), 1);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"warning, received LNM get config data when not expecting\n"});
}

TEST_F(LnmGetConfigTest, UnknownBlockEndsWithoutPosting) {
  reader_.start();
  read_block(0, {});
  ASSERT_EQ(reader_.step(), std::optional<uint8_t>(1));
  // The blocks run from 0 to 6, so 7 ends the readout with nothing posted.
  reader_.receive(answer(7));
  EXPECT_EQ(reader_.state(), 0);
  // Well past the 5 s limit: an ended readout must not be restarted by the timeout.
  clock_.advance_us(10'000'000);
  EXPECT_EQ(reader_.step(), std::nullopt);
  EXPECT_TRUE(posted_.take_dc().empty());
}

TEST_F(LnmGetConfigTest, IdleDropsTheReadout) {
  reader_.start();
  read_block(0, {});
  reader_.idle();
  EXPECT_EQ(reader_.state(), 0);
  EXPECT_EQ(reader_.step(), std::nullopt);
  // Block 6 would complete an active readout, so an empty queue shows that idle really ended it.
  reader_.receive(answer(6));
  EXPECT_TRUE(posted_.take_dc().empty());
}

}  // namespace
