// The four image families: where each puts the HEX file's bytes, the
// version and check value it reads and writes, and the blocks its reader
// hands out.
#include "comm/firmware/firmware_families.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comm/firmware/family_hex_text.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"
#include "util/crc16.h"

namespace {

struct FamilyBlock {
  uint32_t address;
  std::vector<uint8_t> bytes;
  bool operator==(const FamilyBlock&) const = default;
};

void PrintTo(const FamilyBlock& block, std::ostream* out) {
  *out << "{0x" << std::hex << block.address << std::dec << ", " << block.bytes.size() << " bytes}";
}

// Every block a new reader of image hands out into buffers of capacity bytes.
std::vector<FamilyBlock> family_blocks(Comm::Firmware& image, std::size_t capacity) {
  std::vector<FamilyBlock> blocks;
  auto reader = image.create_reader();
  if (!reader) return blocks;
  std::vector<uint8_t> buffer(capacity);
  for (int guard = 0; guard < 100000; ++guard) {
    uint32_t address = 0;
    const int count = reader->read(buffer, address);
    if (count <= 0) break;
    blocks.push_back({address, std::vector<uint8_t>(buffer.begin(), buffer.begin() + count)});
  }
  return blocks;
}

class FirmwareFamiliesTest : public testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }

  Comm::FirmwareDescriptor descriptor(int32_t kind, uint32_t start, uint32_t end) const {
    return {.path = path_, .kind = kind, .start = start, .end = end};
  }

  TempDir dir_;
  std::string path_ = dir_.file("image.hex");
};

TEST_F(FirmwareFamiliesTest, Pic32BlocksAreRunsOfLinesWithinOnePage) {
  constexpr uint32_t kStart = 0x1D000000;
  Comm::FirmwareDescriptor d = descriptor(Comm::kFirmwareKindPic32, kStart, kStart + 0x200);
  d.major_position = 0x1F0;
  d.minor_position = 0x1F1;
  d.build_position = 0x1F2;
  d.check_low_position = 0x1FC;
  d.check_high_position = 0x1FD;
  d.zero_position = 0x1FE;
  const std::vector<HexPiece> pieces = {{kStart, counting_bytes(32, 1)},          // two lines
                                        {kStart + 0x30, counting_bytes(16, 40)},  // after a blank line
                                        {kStart + 0xE0, counting_bytes(80, 60)},  // across a page
                                        {kStart + 0x1F0, {4, 5, 6}}};
  write_file_text(path_, hex_text_of(pieces));
  std::vector<uint8_t> expected(0x200, 0xFF);
  for (const HexPiece& piece : pieces) std::ranges::copy(piece.bytes, expected.begin() + (piece.address - kStart));
  const uint16_t crc = crc16_ccitt(std::span(expected).first(0x1FC));
  expected[0x1FC] = static_cast<uint8_t>(crc);
  expected[0x1FD] = static_cast<uint8_t>(crc >> 8);
  expected[0x1FE] = 0;

  auto image = Comm::load_pic32_firmware(d);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->version(), (Comm::FirmwareVersion{crc, 4, 5, 6}));
  EXPECT_EQ(image->size(), 0x200);
  const auto line_run = [&](uint32_t offset, std::size_t bytes) {
    return FamilyBlock{kStart + offset,
                       std::vector<uint8_t>(expected.begin() + offset, expected.begin() + offset + bytes)};
  };
  EXPECT_EQ(family_blocks(*image, 48),
            (std::vector<FamilyBlock>{line_run(0, 32), line_run(0x30, 16), line_run(0xE0, 32), line_run(0x100, 48),
                                      line_run(0x1F0, 16)}));
  EXPECT_TRUE(family_blocks(*image, 15).empty()) << "a buffer shorter than a line";
}

TEST_F(FirmwareFamiliesTest, DsPic33RowsSkipBlankOnesButNeverTheLast) {
  constexpr uint32_t kStart = 0x6000;
  // Three rows of 64 instructions: 576 image bytes.
  Comm::FirmwareDescriptor d = descriptor(Comm::kFirmwareKindDsPic33, kStart, kStart + 0x300);
  d.major_position = 1;
  d.minor_position = 2;
  d.build_position = 4;
  d.check_low_position = 573;
  d.check_high_position = 574;
  d.zero_position = 575;
  write_file_text(path_, hex_text_of({{kStart, counting_bytes(256, 1)}}));
  std::vector<uint8_t> expected(576, 0xFF);
  for (std::size_t k = 0; k < 192; ++k) expected[k] = static_cast<uint8_t>(family_instruction_address(0, k) + 1);
  const uint16_t crc = crc16_ccitt(std::span(expected).first(573));
  expected[573] = static_cast<uint8_t>(crc);
  expected[574] = static_cast<uint8_t>(crc >> 8);
  expected[575] = 0;

  auto image = Comm::load_dspic33_firmware(d);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->version(), (Comm::FirmwareVersion{crc, expected[1], expected[2], expected[4]}));
  EXPECT_EQ(image->size(), 384) << "the blank middle row is not counted";
  std::vector<FamilyBlock> wanted;
  for (uint32_t row : {0u, 2u}) {
    for (uint32_t block = 0; block < 4; ++block) {
      const std::size_t offset = row * 192 + block * 48;
      wanted.push_back({block << 24 | (kStart / 2 + row * 128),
                        std::vector<uint8_t>(expected.begin() + static_cast<std::ptrdiff_t>(offset),
                                             expected.begin() + static_cast<std::ptrdiff_t>(offset + 48))});
    }
  }
  EXPECT_EQ(family_blocks(*image, 48), wanted);
  EXPECT_TRUE(family_blocks(*image, 47).empty()) << "a buffer shorter than a block";
}

TEST_F(FirmwareFamiliesTest, DsPic33SendsTheLastRowEvenWhenBlank) {
  constexpr uint32_t kStart = 0x6000;
  // Three rows, no check bytes: only the first row holds data.
  write_file_text(path_, hex_text_of({{kStart, {1, 2, 3}}}));
  auto image = Comm::load_dspic33_firmware(descriptor(Comm::kFirmwareKindDsPic33, kStart, kStart + 0x300));
  ASSERT_NE(image, nullptr);
  const std::vector<FamilyBlock> blocks = family_blocks(*image, 48);
  ASSERT_EQ(blocks.size(), 8u);
  EXPECT_EQ(blocks[4], (FamilyBlock{kStart / 2 + 256, std::vector<uint8_t>(48, 0xFF)}));
  EXPECT_EQ(blocks[7].address, 3u << 24 | (kStart / 2 + 256));
}

TEST_F(FirmwareFamiliesTest, DsPic33DropsThePhantomByteOfEveryInstruction) {
  // The layout of the large row-module images: 242,688 image bytes.
  constexpr uint32_t kStart = 0x6000;
  constexpr std::size_t kSize = 242688;
  const Comm::FirmwareDescriptor d = {path_, Comm::kFirmwareKindDsPic33, kStart, 0x55000, 242668, 242670, 242671,
                                      242685, 242686, 242687};
  write_file_text(path_, hex_text_of({{kStart, {0xA0, 0xA1, 0xA2, 0xA3, 0xA4}},
                                      {family_instruction_address(kStart, 242668), {7}},
                                      {family_instruction_address(kStart, 242670), {8, 9}}}));
  std::vector<uint8_t> expected(kSize, 0xFF);
  expected[0] = 0xA0;
  expected[1] = 0xA1;
  expected[2] = 0xA2;
  expected[3] = 0xA4;
  expected[242668] = 7;
  expected[242670] = 8;
  expected[242671] = 9;
  const uint16_t crc = crc16_ccitt(std::span(expected).first(242685));

  auto image = Comm::load_dspic33_firmware(d);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->version(), (Comm::FirmwareVersion{crc, 7, 8, 9}));
  EXPECT_EQ(image->size(), 2 * 192);
  const std::vector<FamilyBlock> blocks = family_blocks(*image, 48);
  ASSERT_EQ(blocks.size(), 8u) << "the first row, then the last";
  EXPECT_EQ(blocks[0].address, kStart / 2);
  EXPECT_EQ(std::vector<uint8_t>(blocks[0].bytes.begin(), blocks[0].bytes.begin() + 5),
            (std::vector<uint8_t>{0xA0, 0xA1, 0xA2, 0xA4, 0xFF}));
  constexpr uint32_t kLastRow = (kSize / 192) - 1;
  EXPECT_EQ(blocks[4].address, kStart / 2 + kLastRow * 128);
  EXPECT_EQ(blocks[7].address, 3u << 24 | (kStart / 2 + kLastRow * 128));
  EXPECT_EQ(std::vector<uint8_t>(blocks[7].bytes.end() - 3, blocks[7].bytes.end()),
            (std::vector<uint8_t>{static_cast<uint8_t>(crc), static_cast<uint8_t>(crc >> 8), 0}));
}

TEST_F(FirmwareFamiliesTest, Pic8HandsOutEachRowInTwoHalves) {
  constexpr uint32_t kStart = 0x1000;
  // The zero byte's offset is the image size, as in the layout in use: nothing is zeroed.
  const Comm::FirmwareDescriptor d = {path_, Comm::kFirmwareKindPic8, kStart, kStart + 0x100, 0xF0, 0xF1, 0xF2,
                                      0xFC, 0xFD, 0x100};
  write_file_text(path_, hex_text_of({{kStart, counting_bytes(8, 1)}, {kStart + 0xF0, {4, 5, 6}}}));
  std::vector<uint8_t> expected(0x100, 0xFF);
  std::ranges::copy(counting_bytes(8, 1), expected.begin());
  std::ranges::copy(std::vector<uint8_t>{4, 5, 6}, expected.begin() + 0xF0);
  const uint16_t crc = crc16_ccitt(std::span(expected).first(0xFC));
  expected[0xFC] = static_cast<uint8_t>(crc);
  expected[0xFD] = static_cast<uint8_t>(crc >> 8);

  auto image = Comm::load_pic8_firmware(d);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->version(), (Comm::FirmwareVersion{crc, 4, 5, 6}));
  EXPECT_EQ(image->size(), 0x100);
  std::vector<FamilyBlock> wanted;
  for (uint32_t offset = 0; offset < 0x100; offset += 32) {
    const uint32_t half = offset / 32 % 2;
    wanted.push_back({half << 24 | (kStart + offset / 64 * 64),
                      std::vector<uint8_t>(expected.begin() + offset, expected.begin() + offset + 32)});
  }
  EXPECT_EQ(family_blocks(*image, 48), wanted);
  EXPECT_TRUE(family_blocks(*image, 31).empty()) << "a buffer shorter than a half row";
}

TEST_F(FirmwareFamiliesTest, ACheckValueOffsetPastTheImageGivesCheckValueZero) {
  struct Case {
    const char* name;
    int32_t kind;
    std::shared_ptr<Comm::Firmware> (*load)(const Comm::FirmwareDescriptor&);
    uint32_t image_size;
  };
  const Case cases[] = {{"dsPIC33", Comm::kFirmwareKindDsPic33, Comm::load_dspic33_firmware, 0xC0},
                        {"PIC8", Comm::kFirmwareKindPic8, Comm::load_pic8_firmware, 0x100}};
  write_file_text(path_, hex_text_of({{0x1000, {1, 2, 3}}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::FirmwareDescriptor d = descriptor(c.kind, 0x1000, 0x1100);
    d.major_position = 0;
    d.minor_position = 1;
    d.build_position = c.image_size;  // past the image: 0
    d.check_low_position = c.image_size;
    auto image = c.load(d);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->version(), (Comm::FirmwareVersion{0, 1, 2, 0}));
  }
}

TEST_F(FirmwareFamiliesTest, C2000BlocksAreTheInRangeWordsOfOneRecord) {
  // Words 0x100 to 0x10F; the check image holds 30 bytes, so the end word
  // is handed out but not checked.
  Comm::FirmwareDescriptor d = descriptor(Comm::kFirmwareKindC2000, 0x100, 0x10F);
  d.major_position = 17;
  d.minor_position = 21;
  d.build_position = 25;
  write_file_text(path_, hex_line(0, 0xFE, counting_bytes(8, 1)) + hex_line(0, 0x108, counting_bytes(12, 0x20)) +
                             hex_line(0, 0x10E, counting_bytes(8, 0x50)) + hex_upper_line(1) +
                             hex_line(0, 0x100, counting_bytes(4, 0x70)) + hex_end_line());
  std::vector<uint8_t> check(30, 0xFF);
  std::ranges::copy(counting_bytes(4, 5), check.begin());
  std::ranges::copy(counting_bytes(12, 0x20), check.begin() + 16);
  check[28] = 0x50;
  check[29] = 0x51;

  auto image = Comm::load_c2000_firmware(d);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->version(), (Comm::FirmwareVersion{crc16_ccitt(check), 0x21, 0x25, 0x29}));
  EXPECT_EQ(image->size(), 20);
  EXPECT_EQ(family_blocks(*image, 32), (std::vector<FamilyBlock>{{0x100, counting_bytes(4, 5)},
                                                                  {0x108, counting_bytes(12, 0x20)},
                                                                  {0x10E, counting_bytes(4, 0x50)}}));
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(FirmwareFamiliesTest, AC2000RecordLongerThanTheBufferIsCut) {
  write_file_text(path_, hex_line(0, 0, counting_bytes(32, 1)) + hex_end_line());
  auto image = Comm::load_c2000_firmware(descriptor(Comm::kFirmwareKindC2000, 0, 0xFFFF));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size(), 32);
  take_log_lines();
  EXPECT_EQ(family_blocks(*image, 16), (std::vector<FamilyBlock>{{0, counting_bytes(16, 1)}}));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"ERROR, C2000Firmware read exceeded buffer size\n"});
  EXPECT_EQ(family_blocks(*image, 15), (std::vector<FamilyBlock>{{0, counting_bytes(14, 1)}}))
      << "an odd buffer takes whole words";
  take_log_lines();
}

}  // namespace
