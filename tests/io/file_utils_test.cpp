// Tests of the FileUtils helpers: sizes, times, bounded reads, folder
// creation, removal and size counting that never follow links, and size
// texts.
#include "io/file_utils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace veltrin::io {
namespace {

namespace fs = std::filesystem;

// Checks file helpers that report a missing path as zero, false or an empty text. Their limits are
// tested on both sides, with sparse files standing for sizes too large to write out. Folder
// contents are read back as sorted names, without looking through links, so a leftover dangling
// link would appear too. The last tests build a tree of links and check that counting and removing
// stay inside it.
std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileUtilsTest, FormatSize) {
  struct Case {
    uint64_t bytes;
    const char* text;
  };
  // The unit changes only above 1024, not at it: 1048576 bytes are still 1024.0 kB, and one byte
  // more gives 1.0 MB. UINT64_MAX divided by 2^60 rounds to 16.0, so the largest input still has a
  // unit.
  const Case cases[] = {
      {0, "0 B"},           {1023, "1023 B"},       {1024, "1024 B"},
      {1025, "1.0 kB"},     {1536, "1.5 kB"},       {1048576, "1024.0 kB"},
      {1048577, "1.0 MB"},  {5ull << 30, "5.0 GB"}, {UINT64_MAX, "16.0 EB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(FileUtils::formatSize(c.bytes), c.text);
  }
}

TEST(FileUtilsTest, MissingPaths) {
  TempDir dir;
  const std::string missing = dir.file("missing");
  EXPECT_FALSE(FileUtils::exists(missing));
  EXPECT_EQ(FileUtils::fileSize(missing), 0);
  EXPECT_EQ(FileUtils::totalSize(missing), 0u);
  EXPECT_EQ(FileUtils::modificationTimeMs(missing), 0);
  // A missing path has time 0 and the comparison is strict, so even the bound 0 gives false.
  for (const int64_t time : {int64_t{0}, int64_t{1}, int64_t{1700000000000}}) {
    EXPECT_FALSE(FileUtils::isModifiedAfter(missing, time)) << time;
  }
  for (const int32_t n : {0, 1, INT32_MAX}) EXPECT_FALSE(FileUtils::isLargerThan(missing, n)) << n;
  EXPECT_FALSE(FileUtils::canRead(missing));
  EXPECT_EQ(FileUtils::readFile(missing), "");
  FileUtils::removeRecursive(missing);  // nothing to do, no harm
}

TEST(FileUtilsTest, SizesTimesAndContent) {
  TempDir dir;
  const std::string path = dir.file("data.txt");
  write_file_text(path, "line one\nline two\n");
  EXPECT_TRUE(FileUtils::exists(path));
  // Two lines of eight characters, each with its newline: 9 + 9 = 18.
  EXPECT_EQ(FileUtils::fileSize(path), 18);
  EXPECT_TRUE(FileUtils::isLargerThan(path, 17));
  EXPECT_FALSE(FileUtils::isLargerThan(path, 18));
  EXPECT_EQ(FileUtils::totalSize(path), 18u);
  const int64_t modified = FileUtils::modificationTimeMs(path);
  EXPECT_GT(modified, 0);
  // Milliseconds derived from whole seconds, so the last three digits are zero.
  EXPECT_EQ(modified % 1000, 0);
  EXPECT_TRUE(FileUtils::isModifiedAfter(path, modified - 1));
  EXPECT_FALSE(FileUtils::isModifiedAfter(path, modified));
  EXPECT_TRUE(FileUtils::canRead(path));
  EXPECT_EQ(FileUtils::readFile(path), "line one\nline two\n");
}

TEST(FileUtilsTest, ABoundedReadTakesOnlyRegularFilesWithinTheBound) {
  TempDir dir;
  write_file_text(dir.file("ten"), "0123456789");
  write_file_text(dir.file("empty"), "");
  std::filesystem::create_directory(dir.file("folder"));
  write_file_text(dir.file("huge"), "");
  ASSERT_EQ(truncate(dir.file("huge").c_str(), int64_t{2} << 40), 0);  // sparse: no disk used
  // The bound is inclusive, and a larger file is refused whole, not cut: ten bytes pass with 10
  // and give nullopt with 9. An empty file gives an empty string, which must stay distinct from a
  // refusal. /dev/zero never ends, so reading until end of file would not stop by itself.
  const struct {
    const char* what;
    std::string path;
    std::size_t max_bytes;
    std::optional<std::string> bytes;
  } cases[] = {
      {"within the bound", dir.file("ten"), 11, "0123456789"},
      {"at the bound", dir.file("ten"), 10, "0123456789"},
      {"one byte over", dir.file("ten"), 9, std::nullopt},
      {"empty", dir.file("empty"), 0, ""},
      {"missing", dir.file("missing"), 100, std::nullopt},
      {"a folder", dir.file("folder"), 1 << 20, std::nullopt},
      {"a device without a size", "/dev/zero", 1 << 20, std::nullopt},
      {"2 TiB", dir.file("huge"), 1 << 20, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FileUtils::readFileAtMost(c.path, c.max_bytes), c.bytes);
  }
}

TEST(FileUtilsTest, FileSizeOfAHugeSparseFileStaysPositive) {
  TempDir dir;
  const std::string path = dir.file("huge.bin");
  write_file_text(path, "");
  ASSERT_EQ(truncate(path.c_str(), (int64_t{5} << 30) + 7), 0);  // sparse: no disk used
  // The size is 5368709127 bytes, too large for the int32 result, so it is capped at 2147483647.
  // Merely dropping the high bits would give 1073741831, a plausible but wrong size. totalSize has
  // 64 bits and stays exact.
  EXPECT_EQ(FileUtils::fileSize(path), INT32_MAX);
  EXPECT_TRUE(FileUtils::isLargerThan(path, INT32_MAX - 1));
  EXPECT_EQ(FileUtils::totalSize(path), (uint64_t{5} << 30) + 7);
}

TEST(FileUtilsTest, FoldersAreCreatedWithTheirParents) {
  TempDir dir;
  EXPECT_TRUE(FileUtils::makeDirectories(dir.file("p/q/r")));
  EXPECT_TRUE(FileUtils::makeDirectories(dir.file("p/q/r")));  // already there
  EXPECT_TRUE(fs::is_directory(dir.file("p/q/r")));
  EXPECT_TRUE(FileUtils::makeDirectories(dir.file("m/n"), 0700));
  // Masking with perms::all keeps the special bits too, so the folder must have exactly 0700.
  EXPECT_EQ(fs::status(dir.file("m/n")).permissions() & fs::perms::all, fs::perms::owner_all);
  // The last part is taken as a file name: its folders are made, the file is not.
  EXPECT_TRUE(FileUtils::makeParentDirectories(dir.file("s/t/file.txt")));
  EXPECT_TRUE(fs::is_directory(dir.file("s/t")));
  EXPECT_FALSE(fs::exists(dir.file("s/t/file.txt")));
  write_file_text(dir.file("blocker"), "");
  // A regular file stands where a parent folder is needed, so creation has to fail.
  EXPECT_FALSE(FileUtils::makeDirectories(dir.file("blocker/x")));

  std::FILE* file = FileUtils::openCreatingParents(dir.file("a/b/c.txt"), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("written", file);
  std::fclose(file);
  EXPECT_EQ(read_file_text(dir.file("a/b/c.txt")), "written");
  EXPECT_EQ(FileUtils::openCreatingParents(dir.file("blocker/c.txt"), "w"), nullptr);
  // Mode "r" does not create files, so the open fails even where the parent folder could be made.
  EXPECT_EQ(FileUtils::openCreatingParents(dir.file("none/c.txt"), "r"), nullptr);
}

TEST(FileUtilsTest, RemoveRecursiveEmptiesFoldersOfFiles) {
  TempDir dir;
  const std::string root = dir.file("root");
  fs::create_directories(root + "/sub");
  write_file_text(root + "/file", "1");
  write_file_text(root + "/sub/file", "2");
  FileUtils::removeRecursive(root);
  // Files go but folders stay, the root included, so callers get back an empty folder structure
  // and not a missing path.
  EXPECT_EQ(entries(root), std::vector<std::string>{"sub"});
  EXPECT_TRUE(fs::is_empty(root + "/sub"));
  write_file_text(dir.file("single"), "s");
  FileUtils::removeRecursive(dir.file("single"));
  EXPECT_FALSE(fs::exists(dir.file("single")));
}

// Links to a folder outside, to a file outside, to nothing and back up the tree.
class LinkedTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(outside_ + "/keep");
    write_file_text(outside_ + "/keep/precious", "precious");
    fs::create_directories(root_ + "/sub");
    // These five bytes are the only regular file content inside the tree, which is what the size
    // test counts.
    write_file_text(root_ + "/sub/own", "12345");
    link(outside_, root_ + "/to_outside");
    link(outside_ + "/keep/precious", root_ + "/to_file");
    link("nowhere", root_ + "/dangling");
    link("..", root_ + "/sub/cycle");
  }

  // ASSERT returns from the enclosing function and so needs a void one; here it leaves only this
  // helper, and SetUp goes on.
  static void link(const std::string& target, const std::string& path) {
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
  }

  // Must be declared before the two paths below: members are initialized in this order, and both
  // call dir_.file().
  TempDir dir_;
  std::string outside_ = dir_.file("outside");
  std::string root_ = dir_.file("root");
};

TEST_F(LinkedTreeTest, TotalSizeCountsOnlyWhatIsBelow) {
  // Following to_outside or to_file would add the eight bytes of "precious", and following cycle
  // would count "own" again.
  EXPECT_EQ(FileUtils::totalSize(root_), 5u);
  // A link counts nothing even when it is the path asked for.
  EXPECT_EQ(FileUtils::totalSize(root_ + "/to_outside"), 0u);
}

TEST_F(LinkedTreeTest, RemoveRecursiveRemovesLinksNotTheirTargets) {
  FileUtils::removeRecursive(root_);
  // The link back up the tree is gone as well, removed as an entry without being entered.
  EXPECT_TRUE(fs::is_empty(root_ + "/sub"));
  EXPECT_EQ(entries(root_), std::vector<std::string>{"sub"});
  EXPECT_EQ(read_file_text(outside_ + "/keep/precious"), "precious");
}

}  // namespace
}  // namespace veltrin::io
