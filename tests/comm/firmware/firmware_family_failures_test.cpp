// When a family gives no image (so nothing is programmed), a reader refused
// once the file has changed, the registration of the four families with the
// row-module catalogue's images, and the trace of an image's creation.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "comm/firmware/family_hex_text.h"
#include "comm/firmware/firmware_families.h"
#include "comm/programmer/image_catalogue.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using FamilyLoader = std::shared_ptr<Comm::Firmware> (*)(const Comm::FirmwareDescriptor&);

struct FailureFamily {
  const char* name;
  int32_t kind;
  FamilyLoader load;
  uint32_t start;
  uint32_t end;
};

// Each family's range holds the 16 bytes at 0x1000 (a word address for C2000).
constexpr FailureFamily kFailureFamilies[] = {
    {"C2000", Comm::kFirmwareKindC2000, Comm::load_c2000_firmware, 0x1000, 0x10FF},
    {"PIC32", Comm::kFirmwareKindPic32, Comm::load_pic32_firmware, 0x1000, 0x1100},
    {"dsPIC33", Comm::kFirmwareKindDsPic33, Comm::load_dspic33_firmware, 0x1000, 0x1300},
    {"PIC8", Comm::kFirmwareKindPic8, Comm::load_pic8_firmware, 0x1000, 0x1100},
};

std::string failure_good_record() { return hex_line(0, 0x1000, counting_bytes(16, 1)); }

class FirmwareFamilyFailuresTest : public testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }
  void TearDown() override {
    for (int32_t kind = 0; kind < Comm::kFirmwareKindCount; ++kind) Comm::set_firmware_family(kind, {});
    take_log_lines();
  }

  Comm::FirmwareDescriptor descriptor(const FailureFamily& family) const {
    return {.path = path_, .kind = family.kind, .start = family.start, .end = family.end};
  }

  TempDir dir_;
  std::string path_ = dir_.file("image.hex");
};

TEST_F(FirmwareFamilyFailuresTest, AnyFaultOfTheFileMeansNoImage) {
  Comm::install_firmware_families();
  struct Case {
    const char* name;
    std::string text;  // empty: no file
  };
  const Case cases[] = {
      {"no file", ""},
      {"a wrong checksum", failure_good_record() + hex_line(0, 0x1010, {1}, 1) + hex_end_line()},
      {"no end record", failure_good_record()},
      {"cut inside a record", failure_good_record() + hex_line(0, 0x1010, {1, 2, 3}).substr(0, 9)},
      {"33 data bytes", failure_good_record() + hex_line(0, 0x1010, std::vector<uint8_t>(33, 1)) + hex_end_line()},
      {"an extended address without its two bytes", hex_line(4, 0, {0}) + failure_good_record() + hex_end_line()},
      {"no byte in range", hex_line(0, 0x8000, counting_bytes(16, 1)) + hex_end_line()},
      {"only an end record", hex_end_line()},
  };
  for (const FailureFamily& family : kFailureFamilies) {
    write_file_text(path_, failure_good_record() + hex_end_line());
    ASSERT_NE(family.load(descriptor(family)), nullptr) << family.name;
    EXPECT_TRUE(Comm::Firmware::create(descriptor(family))->usable()) << family.name;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(family.name) + ": " + c.name);
      std::filesystem::remove(path_);
      if (!c.text.empty()) write_file_text(path_, c.text);
      EXPECT_EQ(family.load(descriptor(family)), nullptr);
      auto image = Comm::Firmware::create(descriptor(family));
      EXPECT_FALSE(image->usable());
      EXPECT_EQ(image->size(), 0);
      EXPECT_TRUE(image->version().is_zero());
    }
  }
}

TEST_F(FirmwareFamilyFailuresTest, AReaderIsRefusedOnceTheFileNoLongerGivesTheImage) {
  const std::string good = failure_good_record() + hex_end_line();
  struct Case {
    const char* name;
    std::string text;  // empty: no file
  };
  const Case cases[] = {
      {"another byte", hex_line(0, 0x1000, counting_bytes(16, 2)) + hex_end_line()},
      {"a bad record", failure_good_record() + hex_line(0, 0x1010, {1}, 1) + hex_end_line()},
      {"gone", ""},
  };
  for (const FailureFamily& family : kFailureFamilies) {
    write_file_text(path_, good);
    auto image = family.load(descriptor(family));
    ASSERT_NE(image, nullptr) << family.name;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(family.name) + ": " + c.name);
      std::filesystem::remove(path_);
      if (!c.text.empty()) write_file_text(path_, c.text);
      EXPECT_EQ(image->create_reader(), nullptr);
    }
    write_file_text(path_, good);
    auto reader = image->create_reader();
    ASSERT_NE(reader, nullptr) << family.name;
    std::vector<uint8_t> block(48);
    uint32_t address = 0;
    EXPECT_GT(reader->read(block, address), 0) << family.name;
  }
}

TEST_F(FirmwareFamilyFailuresTest, TheCatalogueImagesOfEachFamilyLoad) {
  ScopedWorkingDir working(dir_.path());
  std::filesystem::create_directory("firmware");
  // srm2: words from 0x3D8002; the version bytes sit at 17, 21 and 25 of the check image.
  write_file_text("firmware/srm2.hex",
                  hex_upper_line(0x3D) + hex_line(0, 0x8002, counting_bytes(32, 0x10)) + hex_end_line());
  write_file_text("firmware/vdm.hex", hex_text_of({{family_instruction_address(0x6000, 242668), {1}},
                                                   {family_instruction_address(0x6000, 242670), {2, 3}}}));
  write_file_text("firmware/gm3-srm.hex", hex_text_of({{0x1000 + 0x6FFB, {4, 5, 6}}}));
  write_file_text("firmware/connect.hex", hex_text_of({{0x1D000000 + 524280, {7, 8, 9}}}));
  Comm::install_firmware_families();

  const Comm::FirmwareDescriptor connect = {"./firmware/connect.hex", Comm::kFirmwareKindPic32, 0x1D000000,
                                            0x1D080000, 524280, 524281, 524282, 524284, 524285, 524286};
  struct Case {
    const char* name;
    std::shared_ptr<Comm::Firmware> image;
    std::array<uint8_t, 3> numbers;
    int32_t size;
  };
  const Case cases[] = {{"srm2", Comm::srm2_image(), {0x21, 0x25, 0x29}, 32},
                        {"vdm", Comm::vdm_image(), {1, 2, 3}, 192},
                        {"gm3-srm", Comm::gm3_srm_image(), {4, 5, 6}, 0x7000},
                        {"connect", Comm::Firmware::create(connect), {7, 8, 9}, 0x80000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Comm::FirmwareVersion version = c.image->version();
    EXPECT_EQ((std::array{version.major, version.minor, version.build}), c.numbers);
    EXPECT_EQ(c.image->size(), c.size);
    EXPECT_TRUE(c.image->usable());
  }
  const auto record = Comm::build_firmware_versions();
  EXPECT_EQ(Comm::FirmwareVersion::from_bytes(std::span(record).subspan(5, 5)), cases[1].image->version());
  EXPECT_EQ(Comm::FirmwareVersion::from_bytes(std::span(record).subspan(30, 5)), cases[2].image->version());
}

TEST_F(FirmwareFamilyFailuresTest, CreationIsTracedWithTheFileOption) {
  ScopedOption hexfile(opt::d_hexfile, 1);
  Comm::install_firmware_families();
  write_file_text(path_, failure_good_record() + hex_end_line());
  const Comm::FirmwareDescriptor pic8 = descriptor(kFailureFamilies[3]);
  EXPECT_TRUE(Comm::Firmware::create(pic8)->usable());
  const std::string missing = dir_.file("missing.hex");
  EXPECT_FALSE(Comm::Firmware::create({.path = missing, .kind = Comm::kFirmwareKindPic8, .start = 0x1000,
                                       .end = 0x1100})
                   ->usable());
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{
                                  "ENTER Firmware::create for " + path_ + "\n",
                                  "PIC8Firmware: Allocating buffer of size 256 for firmware checksum\n",
                                  "ENTER PIC8Firmware::get_version for " + path_ + "\n",
                                  "EXIT PIC8Firmware::get_version for " + path_ + " (version=1.1.1 crc=FFFF)\n",
                                  "EXIT Firmware::create for " + path_ + "\n",
                                  "ENTER Firmware::create for " + missing + "\n",
                                  "PIC8Firmware: Allocating buffer of size 256 for firmware checksum\n",
                                  "Firmware::create: no usable image in " + missing + "\n",
                                  "EXIT Firmware::create for " + missing + "\n",
                              }));
}

}  // namespace
