// The firmware version record's wire bytes and Firmware::create: the
// family of the descriptor's kind builds the image, and without one (or
// when it gives none) the image is unusable.
#include "comm/firmware/firmware.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "comm/programmer/fake_firmware.h"

namespace {

TEST(FirmwareVersionTest, WireBytesAreTheCheckValueLowFirstThenTheNumbers) {
  const Comm::FirmwareVersion version{.crc = 0xBEEF, .major = 3, .minor = 14, .build = 159};
  const std::array<uint8_t, 5> wire = {0xEF, 0xBE, 3, 14, 159};
  EXPECT_EQ(version.bytes(), wire);
  EXPECT_EQ(Comm::FirmwareVersion::from_bytes(wire), version);
  EXPECT_FALSE(version.is_zero());
  EXPECT_TRUE(Comm::FirmwareVersion::from_bytes(std::span(wire).first(4)).is_zero()) << "too short: all zero";
}

void expect_unusable_image(Comm::Firmware& image) {
  EXPECT_TRUE(image.version().is_zero());
  EXPECT_EQ(image.size(), 0);
  EXPECT_FALSE(image.usable());
  auto reader = image.create_reader();
  ASSERT_NE(reader, nullptr);
  std::array<uint8_t, 32> block{};
  uint32_t address = 99;
  EXPECT_LE(reader->read(block, address), 0);
}

TEST(FirmwareCreateTest, WithoutAFamilyTheImageIsUnusable) {
  const Comm::FirmwareDescriptor descriptor{.path = "./firmware/none.hex", .kind = Comm::kFirmwareKindPic32};
  auto image = Comm::Firmware::create(descriptor);
  ASSERT_NE(image, nullptr);
  expect_unusable_image(*image);
}

TEST(FirmwareCreateTest, TheFamilyOfTheKindBuildsTheImage) {
  const Comm::FirmwareVersion version{.crc = 0x0102, .major = 1, .minor = 2, .build = 3};
  std::vector<std::string> paths;
  ScopedFirmwareFamily family(Comm::kFirmwareKindDsPic33, [&](const Comm::FirmwareDescriptor& descriptor) {
    paths.emplace_back(descriptor.path);
    return descriptor.path == "./firmware/good.hex" ? std::make_shared<FakeFirmware>(version, fake_image_bytes(8))
                                                    : nullptr;
  });
  auto good = Comm::Firmware::create({.path = "./firmware/good.hex", .kind = Comm::kFirmwareKindDsPic33});
  EXPECT_EQ(good->version(), version);
  EXPECT_TRUE(good->usable());

  struct Case {
    const char* name;
    Comm::FirmwareDescriptor descriptor;
  };
  const Case cases[] = {
      {"the family gives no image", {.path = "./firmware/bad.hex", .kind = Comm::kFirmwareKindDsPic33}},
      {"another kind", {.path = "./firmware/good.hex", .kind = Comm::kFirmwareKindC2000}},
      {"a kind below the table", {.path = "./firmware/good.hex", .kind = -1}},
      {"a kind past the table", {.path = "./firmware/good.hex", .kind = Comm::kFirmwareKindCount}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto image = Comm::Firmware::create(c.descriptor);
    ASSERT_NE(image, nullptr);
    expect_unusable_image(*image);
  }
  EXPECT_EQ(paths, (std::vector<std::string>{"./firmware/good.hex", "./firmware/bad.hex"}));
}

TEST(FirmwareCreateTest, AKindOutsideTheTableIsNotRegistered) {
  ScopedFirmwareFamily family(Comm::kFirmwareKindCount, [](const Comm::FirmwareDescriptor&) {
    return std::make_shared<FakeFirmware>(Comm::FirmwareVersion{.major = 1}, fake_image_bytes(8));
  });
  expect_unusable_image(*Comm::Firmware::create({.path = "x", .kind = Comm::kFirmwareKindCount}));
}

}  // namespace
