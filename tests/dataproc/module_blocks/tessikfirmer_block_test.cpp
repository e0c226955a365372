/*
 * Checks the per-row table that TessikFirmerBlock builds from four groups of eight-byte messages.
 * The tests pack messages into a table packet with the helpers below, feed it to update with a
 * group and a hand-picked time in microseconds, then read either the live block or the copies
 * posted for the GUI. Because times are passed in as arguments, calls can be placed just around
 * the 100 ms and one second limits. Averages are read only after a call of average_tessikfirmer.
 */
#include "dataproc/module_blocks/tessikfirmer_block.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "dataproc/module_blocks/module_block_posts.h"
#include "packets/dc_firmer_packets.h"

namespace {

using FirmerMessage = std::array<uint8_t, 8>;

// A message of 16-bit words, with the valid bit in the lowest bit.
FirmerMessage firmer_words(uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3) {
  // Words go out low byte first, so bit 0 of w0 lands in bit 0 of the message's first byte. For
  // example 300 << 6 is 0x4B00 and leaves as 0x01, 0x4B.
  const uint16_t words[4] = {static_cast<uint16_t>(w0 | 1), w1, w2, w3};
  FirmerMessage m{};
  for (int i = 0; i < 4; ++i) {
    m[static_cast<std::size_t>(2 * i)] = static_cast<uint8_t>(words[i]);
    m[static_cast<std::size_t>(2 * i + 1)] = static_cast<uint8_t>(words[i] >> 8);
  }
  return m;
}

// Rows not listed stay zero, so their valid bit is clear and the block takes them as absent. The
// row is used as an index unchecked and must lie within the packet's table.
ThreadComm::DcFirmerTablePacket firmer_packet(const std::vector<std::pair<int, FirmerMessage>>& rows) {
  ThreadComm::DcFirmerTablePacket packet{};
  for (const auto& [row, message] : rows) std::copy(message.begin(), message.end(), packet.rows[row]);
  return packet;
}

class TessikFirmerBlockTest : public module_block_posts::ModuleBlockPostsTest {
 protected:
  // Reading takes the posts away: a second call returns only what was posted since the first,
  // which is how the tests tell one send from the next.
  std::vector<GuiTessikFirmerBlock> posts() { return posted<GuiTessikFirmerBlock>(GUI_DATA_IN_ROW_MODULE_DATA); }

  TessikFirmerBlock block_;
};

// All four messages go to row 5, so the test also shows that one group leaves the others' values
// alone. In the data message 500 >> 2 is 125 in the high byte, and 125 * 256 >> 6 gives 500 back.
// The later bytes count halves, so 10 gives 5.0.
TEST_F(TessikFirmerBlockTest, EachGroupDecodesItsMessage) {
  // 500 << 6 in word 0 gives 50.0; reflectances 300 give 28.0; word 3 of the
  // raw message holds 250 below a height of 30.
  block_.update(FirmerGroup::kData, firmer_packet({{5, {0x01, 500 >> 2, 10, 20, 30, 40, 50, 60}}}), 0);
  // A count decodes as (count - 20) / 10: 300 gives 28.0, 100 gives 8.0 and 20 gives 0.0.
  block_.update(FirmerGroup::kNormalized, firmer_packet({{5, firmer_words(300 << 6, 300 << 6, 100 << 6, 20 << 6)}}), 0);
  // Word 0 is shifted up by 6 because the valid bit sits below its value; words 1 to 3 hold theirs
  // from bit 0.
  block_.update(FirmerGroup::kRaw, firmer_packet({{5, firmer_words(300 << 6, 300, 1023, 250 | 30 << 10)}}), 0);
  // One count is 0.013, so 100 gives 1.3 and the 3 in byte 6 gives 0.039.
  block_.update(FirmerGroup::kVolts, firmer_packet({{5, {0x01, 100, 200, 0, 1, 2, 3, 99}}}), 0);
  const TessikFirmerRow& r = block_.block().rows[5];
  EXPECT_EQ(r.data_present, 1);
  EXPECT_FLOAT_EQ(r.data[0], 50.0f);
  EXPECT_FLOAT_EQ(r.data[1], 5.0f);
  EXPECT_FLOAT_EQ(r.data[6], 30.0f);
  EXPECT_EQ(r.normalized_present, 1);
  EXPECT_FLOAT_EQ(r.normalized[0], 28.0f);
  EXPECT_FLOAT_EQ(r.normalized[2], 8.0f);
  EXPECT_FLOAT_EQ(r.normalized[3], 0.0f);
  EXPECT_EQ(r.raw_present, 1);
  EXPECT_FLOAT_EQ(r.raw[0], 28.0f);
  EXPECT_FLOAT_EQ(r.raw[1], 28.0f);
  EXPECT_FLOAT_EQ(r.raw[2], 100.3f);
  EXPECT_FLOAT_EQ(r.raw[3], 23.0f);
  EXPECT_FLOAT_EQ(r.raw[4], 0.2f);
  EXPECT_EQ(r.volts_present, 1);
  EXPECT_FLOAT_EQ(r.volts[0], 1.3f);
  EXPECT_FLOAT_EQ(r.volts[1], 2.6f);
  EXPECT_FLOAT_EQ(r.volts[5], 0.039f);
  EXPECT_EQ(block_.block().rows[4].data_present, 0);
}

TEST_F(TessikFirmerBlockTest, PacketsWithin100MsArePostedOnceAndTheLaterOneByALaterStep) {
  const auto packet = firmer_packet({{0, {0x01, 0, 10, 0, 0, 0, 0, 0}}});
  block_.update(FirmerGroup::kData, packet, 1'000'000);
  block_.update(FirmerGroup::kData, firmer_packet({{0, {0x01, 0, 12, 0, 0, 0, 0, 0}}}), 1'050'000);
  std::vector<GuiTessikFirmerBlock> sent = posts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FLOAT_EQ(sent[0].rows[0].data[1], 5.0f);

  block_.send_tessikfirmer_block(1'100'000);
  EXPECT_TRUE(posts().empty()) << "100,000 us is not yet enough";
  block_.send_tessikfirmer_block(1'100'001);
  sent = posts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FLOAT_EQ(sent[0].rows[0].data[1], 6.0f);
  block_.send_tessikfirmer_block(5'000'000);
  EXPECT_TRUE(posts().empty()) << "nothing changed since";
}

TEST_F(TessikFirmerBlockTest, RowSilentForASecondLeavesTheBlockAndTheAverages) {
  block_.update(FirmerGroup::kData,
                firmer_packet({{0, {0x01, 0, 10, 0, 0, 0, 0, 0}}, {1, {0x01, 0, 30, 0, 0, 0, 0, 0}}}), 0);
  block_.update(FirmerGroup::kVolts, firmer_packet({{0, {0x01, 100, 0, 0, 0, 0, 0, 0}}}), 0);
  block_.average_tessikfirmer(999'999);
  EXPECT_FLOAT_EQ(block_.block().averages[1], 10.0f) << "rows 0 and 1";
  // Volts value 0 is averages[16], while data value 1 is averages[1]: the groups share one array.
  EXPECT_FLOAT_EQ(block_.block().averages[16], 1.3f) << "row 0 alone";
  EXPECT_EQ(block_.block().group_present[0], 1);
  EXPECT_EQ(block_.block().group_present[3], 1);

  block_.update(FirmerGroup::kVolts, firmer_packet({{0, {0x01, 200, 0, 0, 0, 0, 0, 0}}}), 1'000'000);
  block_.update(FirmerGroup::kData, firmer_packet({{1, {0x01, 0, 40, 0, 0, 0, 0, 0}}}), 1'000'000);
  EXPECT_EQ(block_.block().rows[0].data_present, 0) << "a data packet without the row clears its data at once";
  block_.average_tessikfirmer(1'500'000);
  const GuiTessikFirmerBlock& b = block_.block();
  EXPECT_EQ(b.rows[0].volts_present, 1) << "the silence rule looks at present data only";
  EXPECT_FLOAT_EQ(b.averages[1], 20.0f) << "row 1 alone";
  EXPECT_FLOAT_EQ(b.averages[16], 2.6f);

  // Row 1's 50 counts are 0.65, so the volts average would be 1.625 if the row stayed in.
  block_.update(FirmerGroup::kVolts,
                firmer_packet({{0, {0x01, 200, 0, 0, 0, 0, 0, 0}}, {1, {0x01, 50, 0, 0, 0, 0, 0, 0}}}), 1'800'000);
  block_.average_tessikfirmer(2'000'001);
  const GuiTessikFirmerBlock& later = block_.block();
  EXPECT_EQ(later.rows[1].data_present, 0) << "row 1's data is more than a second old";
  EXPECT_EQ(later.rows[1].volts_present, 0) << "the whole row goes";
  EXPECT_EQ(later.rows[1].volts[0], 0.0f);
  EXPECT_FLOAT_EQ(later.averages[16], 2.6f) << "row 1's fresh volts left the averages with it";
  EXPECT_EQ(later.group_present[0], 0);
  EXPECT_EQ(later.group_present[3], 1);
}

TEST_F(TessikFirmerBlockTest, ClearEmptiesRowsSummaryAndAccumulators) {
  block_.update(FirmerGroup::kData, firmer_packet({{3, {0x01, 0, 10, 0, 0, 0, 0, 0}}}), 0);
  // Empties the inbox so that the single post expected below can only come from the clear.
  posts();
  block_.clear_tessikfirmer_block(200'000);
  const std::vector<GuiTessikFirmerBlock> sent = posts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].rows[3].data_present, 0);
  // Without the clear, row 3's data would still be young enough here to give an average of 5.0.
  block_.average_tessikfirmer(300'000);
  EXPECT_EQ(block_.block().group_present[0], 0);
  EXPECT_EQ(block_.block().averages[1], 0.0f);
}

}  // namespace
