// The pairing key file: made at random with mode 0600 and replaced whole,
// shown as 64 hexadecimal digits, cleared; files of any other size hold no
// key; the changes the server follows.
#include "companion/link/pairing_key_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <span>
#include <string>

#include "support/temp_dir.h"
#include "util/hex_bytes.h"

namespace {

using veltrin::mfi::PairingKey;
using veltrin::mfi::PairingKeyStore;

mode_t mode_of(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

TEST(PairingKeyStoreTest, AMadeKeyIsThirtyTwoPrivateBytesShownAsHex) {
  TempDir dir;
  PairingKeyStore store(dir.file("companion_pairing.key"));
  EXPECT_FALSE(store.key().has_value());
  EXPECT_EQ(store.hex(), "");

  ASSERT_TRUE(store.make());
  const std::string bytes = read_file_text(store.path());
  ASSERT_EQ(bytes.size(), PairingKey::kSize);
  EXPECT_EQ(mode_of(store.path()), 0600u);
  const std::string hex = store.hex();
  EXPECT_EQ(hex, hex_digits(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
  EXPECT_EQ(hex.size(), 64u);
  EXPECT_TRUE(std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(c) && !std::isupper(c); }));
  ASSERT_TRUE(store.key().has_value());
  EXPECT_EQ(store.key()->hex(), hex);
  EXPECT_EQ(read_file_text(store.path() + ".temp"), "");  // no temporary file is left

  // A new key replaces the old one.
  ASSERT_TRUE(store.make());
  EXPECT_NE(store.hex(), hex);
  EXPECT_EQ(store.changes(), 2u);
  EXPECT_EQ(store.clearings(), 0u);
}

TEST(PairingKeyStoreTest, AStaleTemporaryFileDoesNotOpenTheKey) {
  TempDir dir;
  PairingKeyStore store(dir.file("companion_pairing.key"));
  write_file_text(store.path() + ".temp", "old");
  ASSERT_EQ(::chmod((store.path() + ".temp").c_str(), 0644), 0);
  ASSERT_TRUE(store.make());
  EXPECT_EQ(mode_of(store.path()), 0600u);
}

TEST(PairingKeyStoreTest, FilesOfAnyOtherSizeHoldNoKey) {
  TempDir dir;
  PairingKeyStore store(dir.file("companion_pairing.key"));
  for (const std::size_t size : {0u, 1u, 31u, 33u, 64u}) {
    SCOPED_TRACE(size);
    write_file_text(store.path(), std::string(size, '\x5a'));
    EXPECT_FALSE(store.key().has_value());
    EXPECT_EQ(store.hex(), "");
  }
  write_file_text(store.path(), std::string(32, '\x5a'));
  std::string expected;
  for (int i = 0; i < 32; ++i) expected += "5a";
  EXPECT_EQ(store.hex(), expected);
}

TEST(PairingKeyStoreTest, ClearingRemovesTheKeyAndCounts) {
  TempDir dir;
  PairingKeyStore store(dir.file("companion_pairing.key"));
  EXPECT_TRUE(store.clear());  // nothing to clear
  EXPECT_EQ(store.changes(), 0u);
  ASSERT_TRUE(store.make());
  EXPECT_TRUE(store.clear());
  EXPECT_FALSE(store.key().has_value());
  EXPECT_EQ(read_file_text(store.path()), "");
  EXPECT_EQ(store.changes(), 2u);
  EXPECT_EQ(store.clearings(), 1u);
}

TEST(PairingKeyStoreTest, AKeyThatCannotBeWrittenLeavesTheOldOne) {
  TempDir dir;
  PairingKeyStore nowhere(dir.file("missing/companion_pairing.key"));
  EXPECT_FALSE(nowhere.make());
  EXPECT_EQ(nowhere.changes(), 0u);

  PairingKeyStore store(dir.file("companion_pairing.key"));
  ASSERT_TRUE(store.make());
  const std::string before = store.hex();
  ASSERT_EQ(::mkdir((store.path() + ".temp").c_str(), 0700), 0);  // no temporary file can be written
  EXPECT_FALSE(store.make());
  EXPECT_EQ(store.hex(), before);
  EXPECT_EQ(store.changes(), 1u);
}

TEST(PairingKeyStoreTest, TheProgramKeepsItsKeyInItsConfigurationFolder) {
  EXPECT_EQ(PairingKeyStore::program()->path(), "./config/companion_pairing.key");
  EXPECT_EQ(PairingKeyStore::program(), PairingKeyStore::program());
}

}  // namespace
