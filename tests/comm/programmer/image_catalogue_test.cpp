// The image catalogue: what each getter asks its family for, the sharing
// of one image object while anything holds it, the firmware-versions
// record, and the types, dialects and block time-outs of the programmer sets.
#include "comm/programmer/image_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "comm/programmer/fake_firmware.h"
#include "comm/programmer/firmware_programmer.h"
#include "comm/programmer/programmer_harness.h"
#include "options/options.h"
#include "support/scoped_option.h"

namespace {

const std::vector<std::string> kCataloguePaths = {
    "./firmware/retrovel.hex", "./firmware/vdm.hex",    "./firmware/etm.hex",      "./firmware/stm.hex",
    "./firmware/sdrm.hex",     "./firmware/sdrm2.hex",  "./firmware/gm3-srm.hex",  "./firmware/aim.hex",
    "./firmware/lm.hex",       "./firmware/hd.hex",     "./firmware/wprism.hex",   "./firmware/tessikfirmer.hex",
    "./firmware/trm.hex",      "./firmware/srm.hex",    "./firmware/srm2.hex",     "./firmware/edm.hex",
    "./firmware/cpm.hex"};

// A distinct version per file.
Comm::FirmwareVersion catalogue_version(std::string_view path) {
  const auto found = std::find(kCataloguePaths.begin(), kCataloguePaths.end(), path);
  const auto index = static_cast<int>(found - kCataloguePaths.begin()) + 1;
  return {static_cast<uint16_t>(0xA000 + index), 1, static_cast<uint8_t>(index), static_cast<uint8_t>(2 * index)};
}

// Registers a family for every kind that records each descriptor it is
// asked for and builds a 32-byte image with the file's version.
class CatalogueTest : public ::testing::Test {
 protected:
  Comm::FirmwareFamily recording_family() {
    return [this](const Comm::FirmwareDescriptor& descriptor) {
      asked.push_back(descriptor);
      return std::make_shared<FakeFirmware>(catalogue_version(descriptor.path), fake_image_bytes(32));
    };
  }

  std::vector<Comm::FirmwareDescriptor> asked;
  ScopedFirmwareFamily c2000{Comm::kFirmwareKindC2000, recording_family()};
  ScopedFirmwareFamily pic32{Comm::kFirmwareKindPic32, recording_family()};
  ScopedFirmwareFamily dspic33{Comm::kFirmwareKindDsPic33, recording_family()};
  ScopedFirmwareFamily pic8{Comm::kFirmwareKindPic8, recording_family()};
};

using CatalogueGetter = std::shared_ptr<Comm::Firmware> (*)();

TEST_F(CatalogueTest, EachGetterDescribesItsImage) {
  struct CatalogueRow {
    CatalogueGetter getter;
    const char* path;
    int32_t kind;
    std::array<uint32_t, 8> fields;  // start, end, major, minor, build, check low, check high, zero
  };
  const CatalogueRow catalogue_rows[] = {
      {Comm::trm_image, "./firmware/trm.hex", 0, {0x320002, 0x33BFFF, 0x11, 0x15, 0x19, 0, 0, 0}},
      {Comm::cpm_image, "./firmware/cpm.hex", 0, {0x320002, 0x33BFFF, 0x11, 0x15, 0x19, 0, 0, 0}},
      {Comm::srm_image, "./firmware/srm.hex", 0, {0x3E8002, 0x3F5FFF, 0x11, 0x15, 0x19, 0, 0, 0}},
      {Comm::srm2_image, "./firmware/srm2.hex", 0, {0x3D8002, 0x3F3FFF, 0x11, 0x15, 0x19, 0, 0, 0}},
      {Comm::srm2_image_b, "./firmware/srm2.hex", 0, {0x3D8002, 0x3F3FFF, 0x11, 0x15, 0x19, 0, 0, 0}},
      {Comm::edm_image, "./firmware/edm.hex", 2, {0x4000, 0x15800, 0xD1F2, 0xD1F4, 0xD1F5, 0xD1FD, 0xD1FE, 0xD1FF}},
      {Comm::etm_image, "./firmware/etm.hex", 2, {0x4000, 0x15800, 0xD1F2, 0xD1F4, 0xD1F5, 0xD1FD, 0xD1FE, 0xD1FF}},
      {Comm::vdm_image, "./firmware/vdm.hex", 2,
       {0x6000, 0x55000, 0x3B3EC, 0x3B3EE, 0x3B3EF, 0x3B3FD, 0x3B3FE, 0x3B3FF}},
      {Comm::stm_image, "./firmware/stm.hex", 2,
       {0x6000, 0x55000, 0x3B3EC, 0x3B3EE, 0x3B3EF, 0x3B3FD, 0x3B3FE, 0x3B3FF}},
      {Comm::lm_image, "./firmware/lm.hex", 2, {0x6000, 0x55000, 0x3B3EC, 0x3B3EE, 0x3B3EF, 0x3B3FD, 0x3B3FE, 0x3B3FF}},
      {Comm::hd_image, "./firmware/hd.hex", 2, {0x6000, 0x55000, 0x3B3EC, 0x3B3EE, 0x3B3EF, 0x3B3FD, 0x3B3FE, 0x3B3FF}},
      {Comm::wprism_image, "./firmware/wprism.hex", 2,
       {0x6000, 0x55000, 0x3B3EC, 0x3B3EE, 0x3B3EF, 0x3B3FD, 0x3B3FE, 0x3B3FF}},
      {Comm::tessikfirmer_image, "./firmware/tessikfirmer.hex", 2,
       {0x6000, 0x55000, 0x3B3EC, 0x3B3EE, 0x3B3EF, 0x3B3FD, 0x3B3FE, 0x3B3FF}},
      {Comm::retrovel_image, "./firmware/retrovel.hex", 2,
       {0x6000, 0x55000, 0x3B3EC, 0x3B3EE, 0x3B3EF, 0x3B3FD, 0x3B3FE, 0x3B3FF}},
      {Comm::sdrm_image, "./firmware/sdrm.hex", 2,
       {0x6000, 0x2B000, 0x1BBE9, 0x1BBEB, 0x1BBEC, 0x1BBFD, 0x1BBFE, 0x1BBFF}},
      {Comm::sdrm2_image, "./firmware/sdrm2.hex", 2,
       {0x6000, 0x55800, 0x3B9EC, 0x3B9EE, 0x3B9EF, 0x3B9FD, 0x3B9FE, 0x3B9FF}},
      {Comm::aim_image, "./firmware/aim.hex", 2,
       {0x6000, 0xAB000, 0x7BBEC, 0x7BBEE, 0x7BBEF, 0x7BBFD, 0x7BBFE, 0x7BCFF}},
      {Comm::gm3_srm_image, "./firmware/gm3-srm.hex", 3,
       {0x1000, 0x8000, 0x6FFB, 0x6FFC, 0x6FFD, 0x6FFE, 0x6FFF, 0x7000}},
  };
  for (const CatalogueRow& row : catalogue_rows) {
    SCOPED_TRACE(row.path);
    asked.clear();
    const auto image = row.getter();
    ASSERT_EQ(asked.size(), 1u);
    const Comm::FirmwareDescriptor& d = asked.front();
    EXPECT_EQ(d.path, row.path);
    EXPECT_EQ(d.kind, row.kind);
    const std::array<uint32_t, 8> fields = {d.start,          d.end,           d.major_position,
                                            d.minor_position, d.build_position, d.check_low_position,
                                            d.check_high_position, d.zero_position};
    EXPECT_EQ(fields, row.fields);
    EXPECT_EQ(image->version(), catalogue_version(row.path));
  }
}

TEST_F(CatalogueTest, HoldersShareOneImageAndTheFileIsReadAgainAfterTheLastHasGone) {
  {
    Comm::FirmwareProgrammer first;
    Comm::FirmwareProgrammer second;
    Comm::add_srm_programmers(first);
    Comm::add_srm_programmers(second);
    EXPECT_EQ(asked.size(), 4u) << "trm, srm and srm2 twice (its two getters keep two objects)";
    auto a = Comm::srm_image();
    auto b = Comm::srm_image();
    EXPECT_EQ(a, b);
    EXPECT_NE(Comm::srm2_image(), Comm::srm2_image_b());
    EXPECT_EQ(asked.size(), 4u);
  }
  auto again = Comm::srm_image();
  EXPECT_EQ(asked.size(), 5u);
  EXPECT_EQ(asked.back().path, "./firmware/srm.hex");
}

TEST_F(CatalogueTest, TheVersionsRecordListsTwelveImagesThenTheIgnoredHardware) {
  const auto record = Comm::build_firmware_versions();
  std::array<uint8_t, Comm::kFirmwareVersionsLength> expected{};
  for (std::size_t i = 0; i < 12; ++i) {
    const auto bytes = catalogue_version(kCataloguePaths[i]).bytes();
    std::copy(bytes.begin(), bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(5 * i));
  }
  EXPECT_EQ(record, expected);
  Comm::build_firmware_versions();
  EXPECT_EQ(asked.size(), 24u) << "each image is let go after its version is read";

  struct Case {
    const char* name;
    int kalvorn, krotor, edm, sdrm;
    uint8_t flags;
  };
  const Case cases[] = {
      {"none", 0, 0, 0, 0, 0x00}, {"Kalvorn", 1, 0, 0, 0, 0x01}, {"kRotor", 0, 1, 0, 0, 0x06},
      {"EDM", 0, 0, 1, 0, 0x28},  {"SDRM", 0, 0, 0, 1, 0x10},    {"all four", 1, 1, 1, 1, 0x3F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption kalvorn(opt::disable_kalvorn, c.kalvorn);
    ScopedOption krotor(opt::disable_krotor, c.krotor);
    ScopedOption edm(opt::disable_edm, c.edm);
    ScopedOption sdrm(opt::disable_sdrm, c.sdrm);
    EXPECT_EQ(Comm::build_firmware_versions()[60], c.flags);
  }
}

TEST_F(CatalogueTest, EachSetRegistersItsTypesInItsDialectWithItsBlockTimeout) {
  struct Case {
    const char* name;
    void (*add)(Comm::FirmwareProgrammer&);
    std::vector<std::pair<int, const char*>> types;
    bool local_bus;
    int64_t timeout_ms;
  };
  const Case cases[] = {
      {"srm",
       Comm::add_srm_programmers,
       {{0x20, "./firmware/trm.hex"},
        {0x25, "./firmware/srm.hex"},
        {0x26, "./firmware/srm2.hex"},
        {0x27, "./firmware/srm2.hex"}},
       false,
       100},
      {"edm and vdm", Comm::add_edm_vdm_programmers, {{0x40, "./firmware/edm.hex"}, {0x41, "./firmware/vdm.hex"}}, true, 500},
      {"wprism", Comm::add_wprism_programmers, {{0xB0, "./firmware/wprism.hex"}}, true, 500},
      {"etm and stm", Comm::add_etm_stm_programmers, {{0x60, "./firmware/etm.hex"}, {0x61, "./firmware/stm.hex"}}, true, 500},
      {"sdrm", Comm::add_sdrm_programmers, {{0x80, "./firmware/sdrm.hex"}, {0x81, "./firmware/sdrm2.hex"}}, true, 500},
      {"gm3", Comm::add_gm3_programmers, {{0x90, "./firmware/gm3-srm.hex"}}, true, 10000},
      {"aim", Comm::add_aim_programmers, {{0x50, "./firmware/aim.hex"}}, true, 500},
      {"lm", Comm::add_lm_programmers, {{0xA0, "./firmware/lm.hex"}}, true, 500},
      {"hd", Comm::add_hd_programmers, {{0xA1, "./firmware/hd.hex"}}, true, 500},
      {"tessikfirmer", Comm::add_tessikfirmer_programmers, {{0x98, "./firmware/tessikfirmer.hex"}}, true, 500},
      {"retrovel", Comm::add_retrovel_programmers, {{0xB5, "./firmware/retrovel.hex"}}, true, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::FirmwareProgrammer owner;
    c.add(owner);
    for (const auto& [type, path] : c.types) EXPECT_EQ(owner.get_version(type), catalogue_version(path)) << type;

    const int type = c.types.front().first;
    ProgrammerHarness run(owner);
    owner.add_device(0x80, 0);
    run.request_firmware(0x80, type);
    run.run_for(3000);
    run.frame();
    if (c.local_bus) {
      run.respond_local(0x80, 0xB6, type, 0);
    } else {
      run.respond(0x80, 0xE1, 0);
    }
    const auto first = run.frame();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.front().number, c.local_bus ? 0xB8 : 0xE2);
    const auto resent = run.run_for(c.timeout_ms + 10);
    ASSERT_FALSE(resent.empty());
    EXPECT_EQ(resent.front().at_ms, 3000 + c.timeout_ms);
  }
}

}  // namespace
