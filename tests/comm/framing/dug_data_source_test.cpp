// The display-unit gateway framing source: frames cut from any chunking,
// garbage, length and CRC errors with their texts, and the writer.
#include "comm/framing/dug_data_source.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "comm/framing/framing_bytes.h"
#include "comm/scripted_source.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "util/hex_bytes.h"

namespace {

using DugLines = std::vector<std::string>;

class DugDataSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    take_log_lines();
    inner.set_description("serial port statistics");
  }

  std::vector<WireBytes> read_frames() {
    std::vector<WireBytes> frames;
    for (int guard = 0; guard < 1000; ++guard) {
      std::array<uint8_t, Comm::kDugMaxFrameLength> buffer{};
      const int count = framing.read(buffer);
      if (count > 0) {
        frames.emplace_back(buffer.begin(), buffer.begin() + count);
      } else if (inner.drained()) {
        break;
      }
    }
    return frames;
  }

  ScriptedSource inner;
  Comm::DugDataSource framing{inner};
};

TEST_F(DugDataSourceTest, ReadAcceptsBuffersOfTheLargestFrameAndRefusesSmaller) {
  std::array<uint8_t, 72> small{};
  EXPECT_EQ(framing.read(small), -1);
  EXPECT_EQ(take_log_lines(), DugLines{"ERROR, DUG::read, data packet too small\n"});
  const WireBytes frame = dug_frame({1, 2});
  inner.queue(stuffed(frame));
  std::array<uint8_t, 73> exact{};
  ASSERT_EQ(framing.read(exact), static_cast<int>(frame.size()));
  EXPECT_EQ(WireBytes(exact.begin(), exact.begin() + static_cast<std::ptrdiff_t>(frame.size())), frame);
}

TEST_F(DugDataSourceTest, DeliversEveryFrameWhateverTheChunking) {
  const std::vector<WireBytes> frames = {dug_frame({}), dug_frame(WireBytes(64, 0xD4)), dug_frame({0xA6, 0x01}, 0xD4, 0xA6)};
  WireBytes wire;
  for (const WireBytes& frame : frames) wire = joined({wire, stuffed(frame)});
  for (const std::size_t chunk : {1u, 5u, 73u, 219u}) {
    SCOPED_TRACE(chunk);
    for (std::size_t at = 0; at < wire.size(); at += chunk) {
      inner.queue(WireBytes(wire.begin() + static_cast<std::ptrdiff_t>(at),
                        wire.begin() + static_cast<std::ptrdiff_t>(std::min(wire.size(), at + chunk))));
    }
    EXPECT_EQ(read_frames(), frames);
    EXPECT_TRUE(take_log_lines().empty());
  }
}

TEST_F(DugDataSourceTest, GarbageBeforeAFrameIsReportedAndTheFrameDelivered) {
  const WireBytes frame = dug_frame({9});
  inner.queue(joined({{0x01, 0x02}, stuffed(frame)}));
  EXPECT_EQ(read_frames(), std::vector<WireBytes>{frame});
  EXPECT_EQ(take_log_lines(), (DugLines{"ERROR: DUG garbage bytes between packets: { " +
                                            hex_dump_block(joined({{0x01, 0x02}, stuffed(frame)})) + " }\n",
                                        "serial port statistics\n"}));
}

TEST_F(DugDataSourceTest, LengthFieldsOutsideFiveToSeventyThreeAreRefused) {
  struct Case {
    std::size_t length;
    bool accepted;
  };
  for (const Case c : {Case{4, false}, Case{5, true}, Case{73, true}, Case{74, false}}) {
    SCOPED_TRACE(c.length);
    WireBytes frame(std::max<std::size_t>(c.length, 5));
    frame[0] = 0xD4;
    frame[1] = static_cast<uint8_t>(c.length);
    Comm::complete_dug_frame(frame);
    const WireBytes next = dug_frame({3});
    inner.queue(joined({stuffed(frame), stuffed(next)}));
    const std::vector<WireBytes> frames = read_frames();
    const DugLines lines = take_log_lines();
    if (c.accepted) {
      EXPECT_EQ(frames, (std::vector<WireBytes>{frame, next}));
      EXPECT_TRUE(lines.empty());
    } else {
      EXPECT_EQ(frames, std::vector<WireBytes>{next});
      ASSERT_GE(lines.size(), 2u);
      EXPECT_EQ(lines[0].rfind("ERROR: DUG invalid length " + std::to_string(c.length) + ", { d4 ", 0), 0u) << lines[0];
      EXPECT_EQ(lines[1], "serial port statistics\n");
    }
  }
}

TEST_F(DugDataSourceTest, CrcErrorIsReportedAndTheNextFrameDelivered) {
  WireBytes bad = dug_frame({1, 2, 3});
  bad[8] ^= 0x40;
  const WireBytes good = dug_frame({4});
  inner.queue(joined({stuffed(bad), stuffed(good)}));
  EXPECT_EQ(read_frames(), std::vector<WireBytes>{good});
  const DugLines lines = take_log_lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "ERROR: DUG CRC error, { " + hex_dump_block(joined({stuffed(bad), stuffed(good)})) + " }\n");
  EXPECT_EQ(lines[1], "serial port statistics\n");
}

TEST_F(DugDataSourceTest, WriterFramesStuffsAndSends) {
  WireBytes frame = dug_frame({0xD4, 7});
  WireBytes unfinished = frame;
  unfinished[0] = 0;
  unfinished[frame.size() - 1] = 0;
  EXPECT_EQ(framing.write(unfinished), static_cast<int>(frame.size()));
  ASSERT_EQ(inner.writes().size(), 1u);
  EXPECT_EQ(inner.writes()[0], stuffed(frame));
}

TEST_F(DugDataSourceTest, WriterRefusesBadLengthsAndReportsShortWrites) {
  WireBytes too_long(80);
  too_long[1] = 74;
  EXPECT_EQ(framing.write(too_long), 0);
  WireBytes too_short(9);
  too_short[1] = 8;
  EXPECT_EQ(framing.write(too_short), 0);
  const WireBytes frame = dug_frame({1});
  EXPECT_EQ(framing.write(std::span<const uint8_t>(frame).first(9)), 0);
  inner.set_write_limit(3);
  EXPECT_EQ(framing.write(frame), 0);
  EXPECT_EQ(take_log_lines(), (DugLines{"DUG::write, length of 74 is too large\n",
                                        "DUG::write, length of 8 does not fit a frame of 9 bytes\n",
                                        "DUG::write, length of 10 does not fit a frame of 9 bytes\n",
                                        "ERROR DUG write, only wrote 3 of 10 bytes\n", "serial port statistics\n"}));
}

TEST_F(DugDataSourceTest, PacketAndRawSwitchesLogBothDirections) {
  ScopedOption packets(opt::d_dug_packet, 1);
  ScopedOption raw(opt::d_dug_raw, 1);
  const WireBytes frame = dug_frame({1, 2}, 0x20, 0xB9, 0xF2, 0x2D);
  framing.write(frame);
  inner.queue(stuffed(frame));
  read_frames();
  const std::string packet_line = "id = 0x1f2b920 bus=1 pri=3 { 01 02  }\n";
  const std::string wire = hex_dump_block(stuffed(frame));
  EXPECT_EQ(take_log_lines(), (DugLines{"DUGPacket(O->D): " + packet_line, "DU->DUG raw serial data: { " + wire + " }\n",
                                        "DUG->DU raw serial data: { " + wire + " }\n", "DUGPacket(D->O): " + packet_line}));
}

}  // namespace
