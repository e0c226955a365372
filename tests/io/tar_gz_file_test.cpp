// TarGzFile with the real "tar" tool: a plain bundle lands whole, names with
// blanks and ";" included; an archive with an entry that is a link or would
// leave the target, or unpacks past its bounds, extracts nothing and leaves
// nothing anywhere.
#include "io/tar_gz_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/debug_log_lines.h"
#include "support/temp_dir.h"
#include "util/command_output.h"

namespace veltrin::io {
namespace {

namespace fs = std::filesystem;

// Writes a tar.gz with python3's tarfile: each entry a name and its
// content; "->" starts a symbolic link and "=>" a hard link to the rest.
void write_crafted_bundle(const std::string& archive, const std::vector<std::pair<std::string, std::string>>& entries) {
  // The first argument is the archive, and after it names and contents alternate, which the two
  // slices pair up again. Python's tarfile stores names like "../x" and "/tmp/..." as given,
  // whereas the tar tool would strip them by default, so such bundles can be made only this way.
  static const char kScript[] =
      "import io, sys, tarfile\n"
      "with tarfile.open(sys.argv[1], 'w:gz') as t:\n"
      "    for name, content in zip(sys.argv[2::2], sys.argv[3::2]):\n"
      "        info = tarfile.TarInfo(name)\n"
      "        if content.startswith('->') or content.startswith('=>'):\n"
      "            info.type = tarfile.SYMTYPE if content[0] == '-' else tarfile.LNKTYPE\n"
      "            info.linkname = content[2:]\n"
      "            t.addfile(info)\n"
      "        else:\n"
      "            data = content.encode()\n"
      "            info.size = len(data)\n"
      "            t.addfile(info, io.BytesIO(data))\n";
  std::vector<std::string> argv = {"python3", "-c", kScript, archive};
  for (const auto& [name, content] : entries) {
    argv.push_back(name);
    argv.push_back(content);
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(run_command(argv), 0);
}

class TarGzFileTest : public ::testing::Test {
 protected:
  // Lines logged before the test are dropped here, and the destructor drops those it leaves, so
  // the exact line counts below hold.
  TarGzFileTest() { take_log_lines(); }
  ~TarGzFileTest() override { take_log_lines(); }

  TempDir dir_;
  // Both paths are built from dir_, which therefore has to be declared first. Neither the archive
  // nor the target exists yet.
  const std::string archive_ = dir_.file("bundle.tar.gz");
  const std::string target_ = dir_.file("work/123");
};

TEST_F(TarGzFileTest, APlainBundleLandsWholeWithItsFoldersAndOddNames) {
  // The blanks and ";" would split a command if names went through a shell unquoted. The bundle
  // has no entry for "rx" itself, so the folder must be made on the way to its files.
  write_crafted_bundle(archive_, {{"rx/field one;x.shp", "shp"}, {"rx/field one;x.dbf", "dbf"}, {"top.xml", "xml"}});
  TarGzFile bundle(archive_);
  ASSERT_TRUE(bundle.extract(target_));
  EXPECT_EQ(folder_tree(target_),
            (std::vector<std::string>{"rx", "rx/field one;x.dbf", "rx/field one;x.shp", "top.xml"}));
  EXPECT_EQ(read_file_text(target_ + "/rx/field one;x.shp"), "shp");
}

TEST_F(TarGzFileTest, HostileBundlesExtractNothingAndLeaveNothingOutside) {
  // Most rows put a harmless "ok.txt" before the bad entry. An extraction that checked entries
  // only as it reached them would already have written that file.
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> entries;
  } kCases[] = {
      {"a parent step", {{"ok.txt", "fine"}, {"../x", "escaped"}}},
      {"a deeper parent step", {{"ok.txt", "fine"}, {"rx/../../x", "escaped"}}},
      {"an absolute name", {{"ok.txt", "fine"}, {"/tmp/orv-tar-absolute-x", "escaped"}}},
      {"a symbolic link", {{"ok.txt", "fine"}, {"link", "->/etc"}}},
      {"a hard link", {{"ok.txt", "fine"}, {"hard", "=>/etc/passwd"}}},
      {"a link and a file through it", {{"link", "->.."}, {"link/x", "escaped"}}},
  };
  for (const auto& bundle_case : kCases) {
    SCOPED_TRACE(bundle_case.what);
    // Clears what a failed earlier case may have left, so each case is judged alone.
    fs::remove_all(dir_.file("work"));
    fs::remove(archive_);
    write_crafted_bundle(archive_, bundle_case.entries);
    TarGzFile bundle(archive_);
    EXPECT_FALSE(bundle.extract(target_));
    EXPECT_FALSE(fs::exists(target_) && !fs::is_empty(target_));
    // Only the archive may remain. This is stricter than the check before it, as even the parent
    // folder "work" must be gone.
    EXPECT_EQ(folder_tree(dir_.path()), (std::vector<std::string>{"bundle.tar.gz"}));
    EXPECT_FALSE(fs::exists("/tmp/orv-tar-absolute-x"));
    const std::vector<std::string> lines = take_log_lines();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix of
    // the line. The entry's name after it varies with the case.
    EXPECT_EQ(lines[0].rfind("TarGzFile: refused entry '", 0), 0u) << lines[0];
  }
}

TEST_F(TarGzFileTest, BundlesPastTheirBoundsExtractNothing) {
  // Members of zeros, name and size, squeezed by gzip a thousandfold.
  static const char kScript[] =
      "import io, sys, tarfile\n"
      "with tarfile.open(sys.argv[1], 'w:gz') as t:\n"
      "    for name, size in zip(sys.argv[2::2], map(int, sys.argv[3::2])):\n"
      "        info = tarfile.TarInfo(name)\n"
      "        info.size = size\n"
      "        t.addfile(info, io.BytesIO(bytes(size)))\n";
  // One member may unpack to 1 MiB, or 1048576 bytes, and all of them together to 2 MiB.
  constexpr UnpackBounds kBounds{1 << 20, 2 << 20, 0};
  // Two members of 1048576 bytes reach both bounds exactly and are still allowed. One byte more in
  // a member breaks the first bound, and a third member of a single byte breaks the total although
  // it is tiny itself.
  const struct {
    const char* what;
    std::vector<std::string> members;
    const char* log;  // the start of the one line logged; null: extracted
  } kCases[] = {
      {"at the bounds", {"a", "1048576", "b", "1048576"}, nullptr},
      {"a member past its bound", {"a", "1048577"}, "TarGzFile: refused entry 'a' of '"},
      {"past the total", {"a", "1048576", "b", "1048576", "c", "1"}, "TarGzFile: refused '"},
  };
  for (const auto& bundle_case : kCases) {
    SCOPED_TRACE(bundle_case.what);
    fs::remove_all(dir_.file("work"));
    std::vector<std::string> argv = {"python3", "-c", kScript, archive_};
    argv.insert(argv.end(), bundle_case.members.begin(), bundle_case.members.end());
    ASSERT_EQ(run_command(argv), 0);
    TarGzFile bundle(archive_, kBounds);
    EXPECT_EQ(bundle.extract(target_), bundle_case.log == nullptr);
    const std::vector<std::string> lines = take_log_lines();
    if (bundle_case.log == nullptr) {
      EXPECT_TRUE(lines.empty());
      // The list holds a name and a size for each member, so half its length is the number of
      // files expected.
      EXPECT_EQ(folder_tree(target_).size(), bundle_case.members.size() / 2);
    } else {
      EXPECT_EQ(folder_tree(dir_.path()), (std::vector<std::string>{"bundle.tar.gz"}));
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].rfind(bundle_case.log, 0), 0u) << lines[0];
    }
  }
}

TEST_F(TarGzFileTest, ADamagedBundleIsAFailureWithTheCommandLogged) {
  write_file_text(archive_, "not gzip at all");
  TarGzFile bundle(archive_);
  EXPECT_FALSE(bundle.extract(target_));
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 1u);
  // The command in the log is the one that lists the entries. The failure comes before anything is
  // unpacked, so the target is never created.
  EXPECT_EQ(lines[0], "TarGzFile: command failed with exit code 2: tar -tzf '" + archive_ + "'\n");
  EXPECT_FALSE(fs::exists(target_));
}

}  // namespace
}  // namespace veltrin::io
