// The driver base's firmware image: loading keeps only the version,
// reading again holds the image as programmed, and dis_update or any
// failure leaves the version zero and no image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/drivers/driver.h"
#include "comm/firmware/hex_text.h"
#include "options/options.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

class ImageDriver : public Comm::Driver {
 public:
  int get_write_data(std::span<uint8_t>) override { return 0; }
  void process_read_data(std::span<const uint8_t>) override {}
  void set_periph_value(int, int) override {}
  void enable(int) override {}
  void reset() override {}
  int id_group() const override { return Comm::kIdGroupRs485; }
  int id_sub() const override { return 0; }
  bool is_ready() const override { return true; }
  void handle_command(ThreadComm::CommInPacket&) override {}
};

// A 4 KiB image with its trailer at 0xFF4 (layout 0x100 to 0x1000), version 1.2.3.
constexpr Comm::ImageLayout kSmallLayout = Comm::image_layout(0x100, 0x1000);
constexpr int kSmallImageSize = 0x1000;

std::vector<uint8_t> small_image(uint8_t magic = 166) {
  std::vector<uint8_t> image(kSmallImageSize, 0xFF);
  for (int address = 0x100; address < 0xFF4; ++address) image[static_cast<std::size_t>(address)] = 0x30;
  image[0xFF4] = magic;
  image[0xFF5] = 1;
  image[0xFF8] = 2;
  image[0xFF9] = 3;
  return image;
}

class DriverFirmwareTest : public CleanOptionsTest {
 protected:
  std::string write_image(const std::vector<uint8_t>& image) {
    write_file_text(path_, hex_file_text(image));
    return path_;
  }

  TempDir dir_;
  std::string path_ = dir_.file("lnm.hex");
  ImageDriver driver_;
};

TEST_F(DriverFirmwareTest, LoadKeepsTheVersionAndFreesTheImage) {
  EXPECT_TRUE(driver_.load_firmware(write_image(small_image()), kSmallLayout, kSmallImageSize, "lnm"));
  const Comm::ImageVersion version = driver_.firmware_version();
  EXPECT_EQ(version.major, 1);
  EXPECT_EQ(version.minor, 2);
  EXPECT_EQ(version.patch, 3);
  EXPECT_NE(version.crc, 0);
  EXPECT_TRUE(driver_.firmware_image().empty());

  ASSERT_TRUE(driver_.read_firmware_image());
  const std::span<const uint8_t> image = driver_.firmware_image();
  ASSERT_EQ(image.size(), static_cast<std::size_t>(kSmallImageSize));
  EXPECT_EQ(image[0xFFC], version.crc & 0xFF);
  EXPECT_EQ(image[0xFFD], version.crc >> 8);
  EXPECT_EQ(driver_.firmware_version(), version);
  driver_.free_firmware_image();
  EXPECT_TRUE(driver_.firmware_image().empty());
}

TEST_F(DriverFirmwareTest, DisUpdateZeroesTheVersionOfAGoodImage) {
  opt::dis_update = 1;
  for (const char* module : {"lnm", "incab"}) {
    SCOPED_TRACE(module);
    EXPECT_TRUE(driver_.load_firmware(write_image(small_image()), kSmallLayout, kSmallImageSize, module));
    EXPECT_EQ(driver_.firmware_version(), Comm::ImageVersion{});
    const std::vector<std::string> lines = take_log_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::string("disabling ") + module + " firmware updates\n");
  }
}

TEST_F(DriverFirmwareTest, UnusableImagesLeaveNoVersionAndNoImage) {
  struct Case {
    std::string name;
    std::vector<uint8_t> image;
    int image_size;
  };
  const Case cases[] = {
      {"bad magic", small_image(0xA5), kSmallImageSize},
      {"layout past the buffer", small_image(), kSmallImageSize - 1},
      {"no buffer", small_image(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageDriver driver;
    EXPECT_FALSE(driver.load_firmware(write_image(c.image), kSmallLayout, c.image_size, "lnm"));
    EXPECT_EQ(driver.firmware_version(), Comm::ImageVersion{});
    EXPECT_FALSE(driver.read_firmware_image());
    EXPECT_TRUE(driver.firmware_image().empty());
  }
}

TEST_F(DriverFirmwareTest, ReadingAgainAfterTheFileBrokeDropsTheImage) {
  ASSERT_TRUE(driver_.load_firmware(write_image(small_image()), kSmallLayout, kSmallImageSize, "lnm"));
  ASSERT_TRUE(driver_.read_firmware_image());
  write_file_text(path_, hex_line(0, 0, {1}));
  EXPECT_FALSE(driver_.read_firmware_image());
  EXPECT_EQ(driver_.firmware_version(), Comm::ImageVersion{});
  EXPECT_TRUE(driver_.firmware_image().empty());
}

TEST_F(DriverFirmwareTest, NothingToReadBeforeALoad) {
  EXPECT_FALSE(driver_.read_firmware_image());
  EXPECT_TRUE(driver_.firmware_image().empty());
}

}  // namespace
