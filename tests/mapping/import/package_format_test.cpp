// The byte rules of packages: member padding, the XML check, the
// manifest's version line and the key from the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "config/display/display_config.h"
#include "mapping/import/package_cipher.h"
#include "mapping/import/package_key_setting.h"
#include "mapping/import/package_manifest.h"

using veltrin::mapping::PackageKey;
using veltrin::mapping::padded_member_size;
using veltrin::mapping::unpadded_member_size;

TEST(PackageFormat, PaddingFillsTheLastBlockWithItsOwnLength) {
  struct Case {
    uint64_t size;
    uint64_t padded;
  };
  for (const Case c : {Case{0, 0}, Case{1, 16}, Case{15, 16}, Case{16, 16}, Case{32, 32}, Case{100, 112}}) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(padded_member_size(c.size), c.padded);
    std::vector<uint8_t> bytes(c.padded, 'a');
    veltrin::mapping::write_member_padding(bytes, c.size);
    for (uint64_t i = c.size; i < c.padded; ++i) EXPECT_EQ(bytes[i], c.padded - c.size);
    EXPECT_EQ(unpadded_member_size(bytes), c.size);
  }
}

TEST(PackageFormat, OnlyAWholeRunOfOneToFifteenCountsAsPadding) {
  struct Case {
    std::vector<uint8_t> tail;
    std::size_t kept;  // of the 32 + tail.size() bytes
  };
  const std::vector<Case> cases = {
      {{3, 3, 3}, 32},      // a run of three threes
      {{2, 3, 3}, 32 + 3},  // the run is one short
      {{16}, 32 + 1},       // sixteen is never padding
      {{0}, 32 + 1},        // nor is zero
      {{'>'}, 32 + 1},      // an unpadded XML end
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> member(32 + c.tail.size(), 'x');
    std::copy(c.tail.begin(), c.tail.end(), member.begin() + 32);
    EXPECT_EQ(unpadded_member_size(member), c.kept);
  }
  const std::vector<uint8_t> longer_run_than_member = {5, 5};
  EXPECT_EQ(unpadded_member_size(longer_run_than_member), 2U);
  EXPECT_EQ(unpadded_member_size({}), 0U);
}

TEST(PackageFormat, ManifestStatesTheVersionInThreeParts) {
  EXPECT_EQ(veltrin::mapping::package_manifest_text(131072),
            "Manifest-Version: 1.0\nTerravo-Config-Version: 2.0.0\nTerravo-Version: 1.1.1\n");
  EXPECT_EQ(veltrin::mapping::package_manifest_text(67849),
            "Manifest-Version: 1.0\nTerravo-Config-Version: 1.9.9\nTerravo-Version: 1.1.1\n");
}

TEST(PackageFormat, ManifestVersionReadsFromItsKeyLineOnly) {
  struct Case {
    std::string text;
    int32_t version;
  };
  const std::vector<Case> cases = {
      {"Manifest-Version: 1.0\nTerravo-Config-Version: 2.0.0\nTerravo-Version: 1.1.1\n", 131072},
      {"Terravo-Config-Version: 1.9.9\n", 67849},
      {"Terravo-Config-Version:255.255.255", 0xFFFFFF},
      {"Terravo-Config-Version: 2/ 1/ 3\n", 131072 + 256 + 3},
      {"Manifest-Version: 1.0\nTerravo-Version: 1.1.1\n", 0},
      {"terravo-config-version: 2.0.0\n", 0},
      {"Terravo-Config-Version : 2.0.0\n", 0},
      {"Terravo-Config-Version: 2.0\n", 0},
      {"Terravo-Config-Version: 256.0.0\n", 0},
      {"Terravo-Config-Version: 99999999999999999999.0.0\n", 0},
      {"Terravo-Config-Version: x\nTerravo-Config-Version: 1.0.0\n", 65536},
      {"Terravo-Config-Version: 2.0.", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(veltrin::mapping::parse_package_manifest(c.text), c.version);
  }
}

TEST(PackageFormat, CipherNeedsAWholeKeyAndWholeBlocks) {
  veltrin::mapping::PackageCipher cipher;
  std::vector<uint8_t> block(16, 'a');
  EXPECT_FALSE(cipher.encipher(block));  // not open
  EXPECT_FALSE(cipher.open({"short", "0123456789abcdef"}));
  EXPECT_FALSE(cipher.open({"0123456789abcdef", ""}));
  ASSERT_TRUE(cipher.open({std::string(16, '\x01'), "0123456789abcdef"}));
  std::vector<uint8_t> ragged(17, 'a');
  EXPECT_FALSE(cipher.decipher(ragged));
  std::vector<uint8_t> two_blocks(32, 'a');
  const std::vector<uint8_t> plain = two_blocks;
  ASSERT_TRUE(cipher.encipher(two_blocks));
  EXPECT_NE(two_blocks, plain);
  // The chain starts again from the IV for every call.
  std::vector<uint8_t> again = plain;
  ASSERT_TRUE(cipher.encipher(again));
  EXPECT_EQ(again, two_blocks);
  ASSERT_TRUE(cipher.decipher(two_blocks));
  EXPECT_EQ(two_blocks, plain);
}

TEST(PackageFormat, TheKeyComesFromTheSettingsOnlyWhenBothAreWhole) {
  struct Case {
    std::string key_digits;
    std::string iv;
    bool complete;
  };
  const std::string digits = "00112233445566778899aabbccddeeff";
  const std::vector<Case> cases = {
      {digits, "Iv-Of-16-Chars!!", true},
      {"", "Iv-Of-16-Chars!!", false},
      {digits, "", false},
      {digits.substr(2), "Iv-Of-16-Chars!!", false},
  };
  for (const Case& c : cases) {
    DisplayConfig settings;
    settings.terravo_package_key = c.key_digits;
    settings.terravo_package_iv = c.iv;
    const PackageKey key = veltrin::mapping::package_key_of(settings);
    EXPECT_EQ(key.complete(), c.complete) << c.key_digits << " " << c.iv;
    if (c.complete) {
      EXPECT_EQ(key.key, std::string("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xAA\xBB\xCC\xDD\xEE\xFF", 16));
      EXPECT_EQ(key.iv, c.iv);
    }
  }
}
