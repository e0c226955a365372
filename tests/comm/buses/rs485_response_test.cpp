// The row-bus response check: start byte search, partial frames kept for
// the next read, and each check in its order, on whole and damaged frames.
#include "comm/buses/rs485_response.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/rs485_test_support.h"

namespace {

using Comm::Rs485Window;
using Bytes = std::vector<uint8_t>;

// Builds response frames, damages or cuts them, feeds them to check_rs485_response() and compares
// the verdict, the event bits and the bytes kept for the next read. Most cases sit in one
// parameter table run by a single test body; separate tests cover the size formula, the CRC values
// a failed check reports and the location of the data blocks. The helpers below return new byte
// vectors, so the shared sample frames stay unchanged between cases. This address is the one the
// periph and the check expect, so a frame built with kAddress + 1 is a mismatch.
constexpr uint8_t kAddress = 0x3F;

// Each enumerator serves as a bit position, so several windows combine into one mask and an empty
// list gives 0.
uint32_t events_of(std::initializer_list<Rs485Window> windows) {
  uint32_t events = 0;
  for (const Rs485Window window : windows) events |= 1u << window;
  return events;
}

Bytes joined(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The frame is taken by value, so the caller's copy keeps its bytes and its CRCs no longer match
// the result. at() throws on a wrong offset instead of writing outside the frame.
Bytes with_byte(Bytes bytes, std::size_t index, uint8_t value) {
  bytes.at(index) = value;
  return bytes;
}

// A frame whose length bytes claim data2_len and data3_len, with that many
// data bytes behind the header and correct CRCs.
Bytes frame_claiming(int data2_len, int data3_len) {
  // The frame really carries the claimed bytes, so an oversized length is the sole thing wrong
  // with it: 145 data-2 bytes give 26 + 145 + 2 = 173 bytes, the count its case expects.
  return rs485_response_frame(kAddress, counting_bytes(static_cast<std::size_t>(data2_len)),
                              counting_bytes(static_cast<std::size_t>(data3_len)));
}

// One row of the table: the reads are handed over in order to the same periph, and the remaining
// fields describe the state after the last one.
struct ResponseCase {
  std::string name;
  std::vector<Bytes> reads;
  bool check_header;
  // What the check of the last read reports.
  bool good;
  uint32_t events;
  // Counts from the start byte on and includes bytes kept from the read before: 3 noise bytes and
  // a 35-byte frame give 35, and so do 20 kept bytes followed by 15 new ones.
  int count;
  // Nonzero just while a first, incomplete read waits for its continuation; in the other outcomes
  // it has to be back at 0.
  int partial_len;
};

class Rs485ResponseTest : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(Rs485ResponseTest, ChecksTheLastRead) {
  const ResponseCase& c = GetParam();
  RecordingHooks hooks;
  // The periph lives across the loop because it holds the partial frame; a new one for each read
  // would lose the first half.
  Comm::rs485_periph periph(hooks, "TK #1A", kAddress);
  Comm::Rs485Check check;
  for (const Bytes& read : c.reads) {
    check = Comm::check_rs485_response(read, periph, {.check_header = c.check_header, .address = kAddress});
  }
  EXPECT_EQ(check.good, c.good);
  EXPECT_EQ(check.events, c.events);
  EXPECT_EQ(check.count, c.count);
  EXPECT_EQ(periph.partial_len, c.partial_len);
  // The start byte has to land at index 0 even when noise came before it in the read, since the
  // header and data offsets count from there.
  if (c.good) {
    EXPECT_EQ(periph.response[0], Comm::kRs485ResponseStart);
  }
}

const Bytes kEmpty = rs485_response_frame(kAddress);
// Both blocks at their limits: 26 + (144 + 2) + (78 + 2) = 252 bytes.
const Bytes kLargest = frame_claiming(144, 78);
// Layout used by the damage cases: data-2 at 26 to 28, its CRC at 29 and 30, data-3 at 31 and 32,
// its CRC at 33 and 34, 35 bytes in all.
const Bytes kWithData = rs485_response_frame(kAddress, {1, 2, 3}, {4, 5});

// The cuts at 20 and 30 bytes fall inside the 26-byte header and inside the data. A frame may be
// continued once: 30 kept bytes plus 2 more make 32 of 35, which is then judged as it stands, so
// data-2 passes, data-3 fails its CRC and nothing is kept. An empty read after a partial one
// discards the kept bytes. The case with both blocks damaged expects two event bits, so a data-2
// failure must not end the check before data-3.
INSTANTIATE_TEST_SUITE_P(
    Frames, Rs485ResponseTest,
    ::testing::Values(
        ResponseCase{"both_lengths_zero", {kEmpty}, true, true, 0, 26, 0},
        ResponseCase{"largest_lengths", {kLargest}, true, true, 0, 252, 0},
        ResponseCase{
            "data2_length_145", {frame_claiming(145, 0)}, true, false, events_of({Comm::RS485_WINDOW_LENGTH}), 173, 0},
        ResponseCase{
            "data3_length_79", {frame_claiming(0, 79)}, true, false, events_of({Comm::RS485_WINDOW_LENGTH}), 107, 0},
        ResponseCase{"noise_before_start", {joined({0x00, 0x55, 0xD4}, kWithData)}, true, true, 0, 35, 0},
        ResponseCase{"no_start_byte",
                     {{0x01, 0x02, 0x03}},
                     true,
                     false,
                     events_of({Comm::RS485_WINDOW_START_BYTE_MISSING}),
                     0,
                     0},
        ResponseCase{"nothing_read", {{}}, true, false, events_of({Comm::RS485_WINDOW_NO_RESPONSE}), 0, 0},
        ResponseCase{"header_cut_short",
                     {Bytes(kWithData.begin(), kWithData.begin() + 20)},
                     true,
                     false,
                     events_of({Comm::RS485_WINDOW_PARTIAL}),
                     20,
                     20},
        ResponseCase{"header_completed_by_next_read",
                     {Bytes(kWithData.begin(), kWithData.begin() + 20), Bytes(kWithData.begin() + 20, kWithData.end())},
                     true,
                     true,
                     0,
                     35,
                     0},
        ResponseCase{"frame_completed_after_two_reads",
                     {Bytes(kWithData.begin(), kWithData.begin() + 30), Bytes(kWithData.begin() + 30, kWithData.end())},
                     true,
                     true,
                     0,
                     35,
                     0},
        ResponseCase{"data_cut_short",
                     {Bytes(kWithData.begin(), kWithData.begin() + 30)},
                     true,
                     false,
                     events_of({Comm::RS485_WINDOW_PARTIAL}),
                     30,
                     30},
        ResponseCase{
            "continued_frame_still_short_fails_its_crc",
            {Bytes(kWithData.begin(), kWithData.begin() + 30), Bytes(kWithData.begin() + 30, kWithData.begin() + 32)},
            true,
            false,
            events_of({Comm::RS485_WINDOW_DATA3_CRC}),
            32,
            0},
        ResponseCase{"lost_partial_is_dropped",
                     {Bytes(kWithData.begin(), kWithData.begin() + 20), {}},
                     true,
                     false,
                     events_of({Comm::RS485_WINDOW_NO_RESPONSE}),
                     0,
                     0},
        ResponseCase{
            "header_crc", {with_byte(kEmpty, 5, 0xEE)}, true, false, events_of({Comm::RS485_WINDOW_HEADER_CRC}), 26, 0},
        ResponseCase{"header_crc_not_checked_in_simulation", {with_byte(kEmpty, 5, 0xEE)}, false, true, 0, 26, 0},
        ResponseCase{"wrong_address",
                     {rs485_response_frame(kAddress + 1)},
                     true,
                     false,
                     events_of({Comm::RS485_WINDOW_WRONG_ADDRESS}),
                     26,
                     0},
        ResponseCase{"address_not_checked_in_simulation", {rs485_response_frame(kAddress + 1)}, false, true, 0, 26, 0},
        ResponseCase{
            "data2_crc", {with_byte(kWithData, 26, 9)}, true, false, events_of({Comm::RS485_WINDOW_DATA2_CRC}), 35, 0},
        ResponseCase{
            "data3_crc", {with_byte(kWithData, 31, 9)}, true, false, events_of({Comm::RS485_WINDOW_DATA3_CRC}), 35, 0},
        ResponseCase{"both_data_crcs",
                     {with_byte(with_byte(kWithData, 26, 9), 31, 9)},
                     true,
                     false,
                     events_of({Comm::RS485_WINDOW_DATA2_CRC, Comm::RS485_WINDOW_DATA3_CRC}),
                     35,
                     0},
        ResponseCase{
            "read_beyond_the_largest_frame_is_cut", {joined(kLargest, Bytes(100, 0xA6))}, true, true, 0, 252, 0}),
    [](const ::testing::TestParamInfo<ResponseCase>& param_info) { return param_info.param.name; });

// A block costs its length plus 2 CRC bytes, and an empty block costs nothing, not even a CRC: (3,
// 0) gives 26 + 5 = 31 and (0, 2) gives 26 + 4 = 30.
TEST(Rs485ResponseSizeTest, CountsEachNonEmptyBlockWithItsCrc) {
  EXPECT_EQ(Comm::rs485_response_size(0, 0), 26);
  EXPECT_EQ(Comm::rs485_response_size(3, 0), 31);
  EXPECT_EQ(Comm::rs485_response_size(0, 2), 30);
  EXPECT_EQ(Comm::rs485_response_size(144, 78), 252);
}

TEST(Rs485ResponseTest, CrcFailureReportsTheComputedAndReceivedValues) {
  RecordingHooks hooks;
  Comm::rs485_periph periph(hooks, "TK #1A", kAddress);
  // Byte 26 is the first data-2 byte, so the block becomes 9, 2, 3 while the frame still carries
  // the CRC of 1, 2, 3. The two expected values differ, which would expose a swap of computed and
  // received.
  const Bytes frame = with_byte(kWithData, 26, 9);
  const Comm::Rs485Check check = Comm::check_rs485_response(frame, periph, {.address = kAddress});
  EXPECT_EQ(check.data2_calc, crc16_ccitt(Bytes{9, 2, 3}));
  EXPECT_EQ(check.data2_received, crc16_ccitt(Bytes{1, 2, 3}));
}

// The data blocks as a checked frame holds them, and as a damaged header
// claims them: never past the response buffer.
TEST(Rs485ResponseTest, DataBlocksFollowTheLengthBytesAndStayInTheBuffer) {
  struct Case {
    const char* name;
    uint8_t data2_len;
    uint8_t data3_len;
    std::size_t data2_start;
    std::size_t data2_size;
    std::size_t data3_start;
    std::size_t data3_size;
  };
  // A non-empty data-2 pushes data-3 back by its length plus 2, so length 7 puts data-3 at 26 + 7
  // + 2 = 35. Blocks are clipped at 252: from 172 a claim of 255 leaves 80 bytes, and from 26 it
  // leaves 226. With length 224 data-2 ends at 250 and its CRC fills the rest, so data-3 is empty.
  const Case cases[] = {
      {"both empty", 0, 0, 26, 0, 26, 0},
      {"data-3 only starts at 26", 0, 10, 26, 0, 26, 10},
      {"data-3 behind data-2 and its CRC", 7, 3, 26, 7, 35, 3},
      {"largest blocks", 144, 78, 26, 144, 172, 78},
      {"data-3 claims past the buffer", 144, 255, 26, 144, 172, 80},
      {"data-2 claims past the buffer", 255, 5, 26, 226, 0, 0},
      {"data-2 ends at the buffer end", 224, 5, 26, 224, 0, 0},
  };
  RecordingHooks hooks;
  Comm::rs485_periph periph(hooks, "CX", kAddress);
  for (std::size_t i = 0; i < periph.response.size(); ++i) periph.response[i] = static_cast<uint8_t>(i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lengths are written straight into the buffer without running the check, which lets the
    // accessors meet claims that the check would reject.
    periph.response[22] = c.data2_len;
    periph.response[23] = c.data3_len;
    const std::span<const uint8_t> data2 = Comm::rs485_data2(periph);
    const std::span<const uint8_t> data3 = Comm::rs485_data3(periph);
    EXPECT_EQ(data2.size(), c.data2_size);
    EXPECT_EQ(data3.size(), c.data3_size);
    // Start positions are compared for non-empty blocks only, so the start given for an empty
    // block in the table has no effect.
    if (!data2.empty()) {
      EXPECT_EQ(data2.data(), periph.response.data() + c.data2_start);
    }
    if (!data3.empty()) {
      EXPECT_EQ(data3.data(), periph.response.data() + c.data3_start);
    }
  }
}

}  // namespace
