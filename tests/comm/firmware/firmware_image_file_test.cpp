// Image layouts, the trailer check of an image file (magic byte, version,
// CRC without the phantom bytes) and the fixed-layout checks.
#include "comm/firmware/firmware_image_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "comm/firmware/fixed_image_checks.h"
#include "comm/firmware/hex_text.h"
#include "comm/firmware/image_layout.h"
#include "comm/firmware/intel_hex_reader.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

constexpr std::size_t kTkBufferSize = 88064;

// A tk.hex image: a program pattern from 0x1000, version 2.3.4, and junk
// where the CRC goes.
std::vector<uint8_t> tk_image() {
  std::vector<uint8_t> image(kTkBufferSize, 0xFF);
  for (std::size_t address = 0x1000; address < 88052; ++address) image[address] = static_cast<uint8_t>(address * 7);
  image[88052] = 166;
  image[88053] = 2;
  image[88056] = 3;
  image[88057] = 4;
  for (std::size_t address = 88060; address < 88064; ++address) image[address] = 0x5A;
  return image;
}

std::string version_line(const char* prefix, const Comm::ImageVersion& version) {
  char text[96];
  std::snprintf(text, sizeof text, "%s firmware version = %i.%i.%i, crc = 0x%4x\n", prefix, version.major,
                version.minor, version.patch, static_cast<unsigned>(version.crc));
  return text;
}

class FirmwareImageFileTest : public testing::Test {
 protected:
  void SetUp() override {
    reset_options_to_defaults();
    take_log_lines();
  }
  void TearDown() override { take_log_lines(); }

  // Checks image as the file tk.hex of the given layout and flag.
  bool check(const std::vector<uint8_t>& image, bool instruction_image,
             const Comm::ImageLayout& layout = Comm::kTkImageLayout, std::size_t buffer_size = kTkBufferSize) {
    write_file_text(path_, hex_file_text(image));
    buffer_.assign(buffer_size, 0);
    return Comm::FirmwareImageFile(path_, layout, instruction_image).load_and_check(buffer_, version_);
  }

  TempDir dir_;
  std::string path_ = dir_.file("tk.hex");
  std::vector<uint8_t> buffer_;
  Comm::ImageVersion version_;
};


TEST(ImageLayoutTest, LayoutsFromStartAndEnd) {
  const Comm::ImageLayout host = Comm::kTk2HostImageLayout;
  EXPECT_EQ(host.crc_start, 0x8000);
  EXPECT_EQ(host.magic_offset, 350196);
  EXPECT_EQ(host.magic_value, 166);
  EXPECT_EQ(host.major_offset, 350197);
  EXPECT_EQ(host.minor_offset, 350200);
  EXPECT_EQ(host.patch_offset, 350201);
  EXPECT_EQ(host.crc_offset, 350204);
  EXPECT_EQ(host.first_page, 128);
  EXPECT_EQ(host.last_page, 1367);
  EXPECT_EQ(Comm::kTkImageLayout.magic_offset, 88052);
  EXPECT_EQ(Comm::kTkImageLayout.crc_offset, 88060);
  const Comm::ImageLayout incab = Comm::kIncabImageLayout;
  const Comm::ImageLayout incab_end = Comm::image_layout(0x8000, 0x2B000);
  EXPECT_EQ(incab.crc_start, 0x4000);
  EXPECT_EQ(incab.magic_offset, incab_end.magic_offset);
  EXPECT_EQ(incab.major_offset, incab_end.major_offset);
  EXPECT_EQ(incab.minor_offset, incab_end.minor_offset);
  EXPECT_EQ(incab.patch_offset, incab_end.patch_offset);
  EXPECT_EQ(incab.crc_offset, 176124);
  EXPECT_EQ(Comm::kRumImageLayout.magic_value, 178);
  EXPECT_EQ(Comm::kGm3ImageLayout.magic_value, 180);
  EXPECT_EQ(Comm::kGm3ImageLayout.crc_offset, 32766);
}

TEST_F(FirmwareImageFileTest, GoodImageGetsItsCrcWrittenIntoTheTrailer) {
  ASSERT_TRUE(check(tk_image(), true));
  EXPECT_EQ(version_.major, 2);
  EXPECT_EQ(version_.minor, 3);
  EXPECT_EQ(version_.patch, 4);
  EXPECT_EQ(buffer_[88060], version_.crc & 0xFF);
  EXPECT_EQ(buffer_[88061], version_.crc >> 8);
  EXPECT_EQ(buffer_[88062], 0);
  EXPECT_EQ(buffer_[88063], 0);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{version_line("tk.hex", version_)});
}

TEST_F(FirmwareImageFileTest, PhantomBytesStayOutOfTheCrcOfInstructionImagesOnly) {
  std::vector<uint8_t> changed = tk_image();
  changed[0x2003] ^= 0xFF;  // address mod 4 = 3
  struct Case {
    bool instruction_image;
    bool same_crc;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.instruction_image);
    ASSERT_TRUE(check(tk_image(), c.instruction_image));
    const uint16_t crc = version_.crc;
    ASSERT_TRUE(check(changed, c.instruction_image));
    EXPECT_EQ(version_.crc == crc, c.same_crc);
  }
  changed = tk_image();
  changed[0x2002] ^= 0xFF;
  ASSERT_TRUE(check(tk_image(), true));
  const uint16_t crc = version_.crc;
  ASSERT_TRUE(check(changed, true));
  EXPECT_NE(version_.crc, crc);
}

TEST_F(FirmwareImageFileTest, WrongMagicFailsKeepingTheVersionBytesAndTheOldCrc) {
  std::vector<uint8_t> image = tk_image();
  image[88052] = 0xA5;
  version_.crc = 0x1234;
  EXPECT_FALSE(check(image, true));
  EXPECT_EQ(version_, (Comm::ImageVersion{2, 3, 4, 0x1234}));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"magic # 166 not found at offset 88052, instead found 165\n"});
}

TEST_F(FirmwareImageFileTest, UnreadableFileNamesItsBaseName) {
  version_ = {1, 2, 3, 4};
  buffer_.assign(kTkBufferSize, 0);
  const std::string missing = dir_.file("lnm.hex");
  EXPECT_FALSE(Comm::FirmwareImageFile(missing, Comm::kTkImageLayout, true).load_and_check(buffer_, version_));
  EXPECT_EQ(version_, (Comm::ImageVersion{1, 2, 3, 4}));
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"Error: opening tk firmware: " + missing + "\n",
                                                        "Failed to parse firmware file: lnm.hex\n"}));
}

TEST_F(FirmwareImageFileTest, ImagesWithDataRecordsOutsideTheImageOrAfterTheEndAreRefused) {
  const std::string good = hex_file_text(tk_image());
  const std::string body = good.substr(0, good.size() - hex_end_line().size());
  struct Case {
    std::string name;
    std::string text;
  };
  const Case cases[] = {
      {"configuration words far above the image", body + hex_upper_line(0x1F0) + hex_line(0, 0, {0xCF, 0xFF}) +
                                                       hex_end_line()},
      {"a record running past the buffer", body + hex_line(0, 0x57FC, {1, 2, 3, 4, 5}) + hex_end_line()},
      {"a record after the end record", good + hex_line(0, 0x2000, {0x00})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file_text(path_, c.text);
    buffer_.assign(kTkBufferSize, 0);
    version_ = {1, 2, 3, 4};
    EXPECT_FALSE(Comm::FirmwareImageFile(path_, Comm::kTkImageLayout, true).load_and_check(buffer_, version_));
    EXPECT_EQ(version_, (Comm::ImageVersion{1, 2, 3, 4}));
    const std::vector<std::string> lines = take_log_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Refused firmware file tk.hex: data records outside its image or after its end\n");
  }
  write_file_text(path_, body + hex_line(3, 0, {0, 0, 0, 0}) + hex_end_line());
  buffer_.assign(kTkBufferSize, 0);
  EXPECT_TRUE(Comm::FirmwareImageFile(path_, Comm::kTkImageLayout, true).load_and_check(buffer_, version_))
      << "records of other types are no data";
}

TEST_F(FirmwareImageFileTest, LayoutsReachingPastTheBufferAreRefused) {
  struct Case {
    std::string name;
    Comm::ImageLayout layout;
    bool instruction_image;
  };
  Comm::ImageLayout negative = Comm::kTkImageLayout;
  negative.crc_start = -4;
  Comm::ImageLayout trailer_end = Comm::kTkImageLayout;
  trailer_end.crc_offset = 88062;  // its two zero bytes would land at 88064 and 88065
  const Case cases[] = {
      {"whole layout", Comm::kTk2HostImageLayout, true},
      {"negative start", negative, true},
      {"instruction trailer", trailer_end, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(check(tk_image(), c.instruction_image, c.layout));
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{"firmware layout does not fit in a buffer of 88064 bytes\n"});
  }
  trailer_end.magic_offset = 0x2000;
  trailer_end.magic_value = tk_image()[0x2000];
  EXPECT_TRUE(check(tk_image(), false, trailer_end)) << "a byte image's trailer ends at the CRC's high byte";
}

TEST_F(FirmwareImageFileTest, FixedChecksOfTheTestStandAndNimbrelImages) {
  write_file_text(path_, hex_file_text(tk_image()));
  std::vector<uint8_t> buffer(kTkBufferSize);
  ASSERT_EQ(Comm::read_intel_hex_file(path_, buffer), 0);
  Comm::ImageVersion cx;
  EXPECT_EQ(Comm::check_cx_image(buffer, cx), 0);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{version_line("CX", cx)});
  ASSERT_TRUE(check(tk_image(), true));
  EXPECT_EQ(cx, version_);
  take_log_lines();

  ASSERT_EQ(Comm::read_intel_hex_file(path_, buffer), 0);
  Comm::ImageVersion kv;
  EXPECT_EQ(Comm::check_kv_image(buffer, kv), 0);
  EXPECT_EQ(kv, version_);
  EXPECT_EQ(buffer[88062], 0);
  char kv_line[96];
  std::snprintf(kv_line, sizeof kv_line, "KV firmware version = %d.%d.%d, crc = 0x%4x\n", kv.major, kv.minor,
                kv.patch, static_cast<unsigned>(kv.crc));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{kv_line});

  buffer[88052] = 0;
  EXPECT_EQ(Comm::check_cx_image(buffer, cx), -1);
  EXPECT_EQ(Comm::check_kv_image(buffer, kv), -1);
  std::vector<uint8_t> small(1000, 0);
  EXPECT_EQ(Comm::check_kv_image(small, kv), -1);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"magic # 166 not found at offset 88052, instead found 0\n",
                                                        "magic # 166 not found at offset 88052, instead found 0\n",
                                                        "firmware layout does not fit in a buffer of 1000 bytes\n"}));
}

}  // namespace
