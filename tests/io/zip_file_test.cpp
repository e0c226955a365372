// ZipFile with the real "zip" and "unzip" tools: names pass unchanged, a
// failing tool is a failure with its log line, extraction replaces files of
// the same names and refuses hostile archives before anything lands.
#include "io/zip_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/debug_log_lines.h"
#include "support/temp_dir.h"
#include "util/command_output.h"

namespace veltrin::io {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> entry_names(const std::string& archive) {
  std::string output;
  EXPECT_EQ(read_command_output({"unzip", "-Z1", archive}, output), 0);
  std::vector<std::string> names;
  for (std::size_t start = 0; start < output.size();) {
    const std::size_t end = output.find('\n', start);
    names.push_back(output.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// Writes an archive with python3's zipfile: each entry a name and its
// content; a content starting with "->" makes a symbolic link to the rest.
void write_crafted_archive(const std::string& archive, const std::vector<std::pair<std::string, std::string>>& entries) {
  static const char kScript[] =
      "import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
      "    for name, content in zip(sys.argv[2::2], sys.argv[3::2]):\n"
      "        info = zipfile.ZipInfo(name)\n"
      "        info.create_system = 3\n"
      "        if content.startswith('->'):\n"
      "            info.external_attr = 0o120777 << 16\n"
      "            content = content[2:]\n"
      "        else:\n"
      "            info.external_attr = 0o100644 << 16\n"
      "        z.writestr(info, content)\n";
  std::vector<std::string> argv = {"python3", "-c", kScript, archive};
  for (const auto& [name, content] : entries) {
    argv.push_back(name);
    argv.push_back(content);
  }
  ASSERT_EQ(run_command(argv), 0);
}

class ZipFileTest : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }

  TempDir dir_;
  std::string archive_ = dir_.file("archive.zip");
};

TEST_F(ZipFileTest, AddStoresTheNameAsGivenOrBare) {
  struct Case {
    int32_t flags;
    std::string file;  // relative to the working folder
    std::string entry;
  };
  const Case cases[] = {
      {0, "it's a name.txt", "it's a name.txt"},
      {0, "sub dir/$HOME;*.txt", "sub dir/$HOME;*.txt"},
      {ZipFile::ZIP_JUNK_PATHS, "sub dir/inner/deep.txt", "deep.txt"},
  };
  const ScopedWorkingDir working(dir_.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::create_directories(fs::path(c.file).parent_path().empty() ? "." : fs::path(c.file).parent_path());
    write_file_text(c.file, "content of " + c.file);
    fs::remove(archive_);
    ZipFile zip(archive_, c.flags);
    ASSERT_TRUE(zip.add(c.file));
    EXPECT_EQ(entry_names(archive_), std::vector<std::string>{c.entry});
  }
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(ZipFileTest, AddGrowsTheArchiveAndReportsAFailingTool) {
  write_file_text(dir_.file("one"), "1");
  write_file_text(dir_.file("two"), "2");
  ZipFile zip(archive_, ZipFile::ZIP_JUNK_PATHS);
  EXPECT_TRUE(zip.add(dir_.file("one")));
  EXPECT_TRUE(zip.add(dir_.file("two")));
  EXPECT_EQ(entry_names(archive_), (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(take_log_lines().empty());

  const std::string missing = dir_.file("missing");
  EXPECT_FALSE(zip.add(missing));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"ZipFile: command failed with exit code 12: zip -g -j '" +
                                                       archive_ + "' '" + missing + "'\n"});
}

TEST_F(ZipFileTest, UnzipReplacesFilesOfTheSameNamesAndKeepsTheOthers) {
  const std::string source = dir_.file("source");
  fs::create_directories(source + "/sub");
  write_file_text(source + "/top.txt", "new top");
  write_file_text(source + "/sub/inner.txt", "new inner");
  {
    const ScopedWorkingDir working(source);
    ZipFile zip(archive_, 0);
    ASSERT_TRUE(zip.add("top.txt"));
    ASSERT_TRUE(zip.add("sub/inner.txt"));
  }
  const std::string target = dir_.file("target");
  fs::create_directories(target + "/sub");
  write_file_text(target + "/top.txt", "old top, longer than the new one");
  write_file_text(target + "/sub/inner.txt", "old inner");
  write_file_text(target + "/kept.txt", "kept");

  ZipFile zip(archive_, 0);
  ASSERT_TRUE(zip.unzip(target));
  EXPECT_EQ(read_file_text(target + "/top.txt"), "new top");
  EXPECT_EQ(read_file_text(target + "/sub/inner.txt"), "new inner");
  EXPECT_EQ(folder_tree(target), (std::vector<std::string>{"kept.txt", "sub", "sub/inner.txt", "top.txt"}));

  const std::string fresh = dir_.file("new/deeper");  // created on the way
  ASSERT_TRUE(zip.unzip(fresh));
  EXPECT_EQ(folder_tree(fresh), (std::vector<std::string>{"sub", "sub/inner.txt", "top.txt"}));
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(ZipFileTest, UnzipOfABrokenOrMissingArchiveFailsAndLogs) {
  struct Case {
    const char* what;
    std::string bytes;  // empty: no file at all
    int status;
  };
  // unzip's status 1 (warnings, here bytes before the archive) is a failure too.
  write_crafted_archive(dir_.file("sound.zip"), {{"a.txt", "a"}});
  const Case cases[] = {
      {"missing", "", 9},
      {"not a zip", "PK\x03\x04 this is not an archive", 9},
      {"bytes before the archive", "JUNKJUNK" + read_file_text(dir_.file("sound.zip")), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(archive_);
    if (!c.bytes.empty()) write_file_text(archive_, c.bytes);
    const std::string target = dir_.file("target");
    ZipFile zip(archive_, 0);
    EXPECT_FALSE(zip.unzip(target));
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{"ZipFile: command failed with exit code " +
                                                         std::to_string(c.status) + ": unzip -Z1 '" + archive_ +
                                                         "'\n"});
    EXPECT_FALSE(fs::exists(target));
  }
}

TEST_F(ZipFileTest, AnEntryThatFailsToExtractLeavesTheTargetAlone) {
  // The listing is sound; the second entry's stored bytes no longer match
  // their checksum, after the first entry extracted well.
  write_crafted_archive(archive_, {{"good.txt", "good"}, {"bad.txt", "original content"}});
  std::string bytes = read_file_text(archive_);
  const std::size_t at = bytes.find("original content");
  ASSERT_NE(at, std::string::npos);
  bytes[at] = 'O';
  write_file_text(archive_, bytes);
  const std::string target = dir_.file("target");
  fs::create_directories(target);
  write_file_text(target + "/good.txt", "old");
  ZipFile zip(archive_, 0);
  EXPECT_FALSE(zip.unzip(target));
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("ZipFile: command failed with exit code 2: unzip -o '" + archive_ + "' -d '" + target +
                               "/.unzip-",
                           0),
            0u)
      << lines[0];
  EXPECT_EQ(folder_tree(target), std::vector<std::string>{"good.txt"});
  EXPECT_EQ(read_file_text(target + "/good.txt"), "old");
}

TEST_F(ZipFileTest, HostileArchivesAreRefusedBeforeAnythingLands) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> entries;
    std::string refused;
  };
  const Case cases[] = {
      {"parent step", {{"fine.txt", "a"}, {"../up.txt", "b"}}, "../up.txt"},
      {"parent step inside", {{"a/../../up.txt", "b"}}, "a/../../up.txt"},
      {"backslash parent step", {{"a\\..\\..\\up.txt", "b"}}, "a\\..\\..\\up.txt"},
      {"absolute", {{"/tmp/orvane-absolute.txt", "b"}}, "/tmp/orvane-absolute.txt"},
      {"link", {{"link", "->/etc"}, {"fine.txt", "a"}}, "link"},
      {"link then through it", {{"out", "->.."}, {"out/up.txt", "b"}}, "out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string root = dir_.file("root");
    const std::string target = root + "/target";
    fs::create_directories(target);
    write_crafted_archive(archive_, c.entries);
    ZipFile zip(archive_, 0);
    EXPECT_FALSE(zip.unzip(target));
    EXPECT_EQ(take_log_lines(),
              std::vector<std::string>{"ZipFile: refused entry '" + c.refused + "' of '" + archive_ + "'\n"});
    EXPECT_EQ(folder_tree(root), std::vector<std::string>{"target"});
    EXPECT_FALSE(fs::exists("/tmp/orvane-absolute.txt"));
    fs::remove_all(root);
  }
}

TEST_F(ZipFileTest, UnzipManifestTakesOnlyTheManifest) {
  write_crafted_archive(archive_, {{"MANIFEST.MF", "manifest"}, {"data.bin", "data"}});
  const std::string target = dir_.file("target");
  fs::create_directories(target);
  write_file_text(target + "/MANIFEST.MF", "older manifest");
  ZipFile zip(archive_, 0);
  ASSERT_TRUE(zip.unzip_manifest(target));
  EXPECT_EQ(folder_tree(target), std::vector<std::string>{"MANIFEST.MF"});
  EXPECT_EQ(read_file_text(target + "/MANIFEST.MF"), "manifest");

  write_crafted_archive(archive_, {{"data.bin", "data"}, {"sub/MANIFEST.MF", "not the one"}});
  const std::string empty = dir_.file("empty");
  EXPECT_FALSE(zip.unzip_manifest(empty));
  EXPECT_FALSE(fs::exists(empty));
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(ZipFileTest, MissingToolsAreFailures) {
  write_file_text(dir_.file("one"), "1");
  const std::string saved_path = getenv("PATH");
  setenv("PATH", dir_.path().c_str(), 1);  // a folder without the tools
  ZipFile zip(archive_, 0);
  const bool added = zip.add(dir_.file("one"));
  const bool extracted = zip.unzip(dir_.file("target"));
  setenv("PATH", saved_path.c_str(), 1);
  EXPECT_FALSE(added);
  EXPECT_FALSE(extracted);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{
                                  "ZipFile: command failed with exit code -1: zip -g '" + archive_ + "' '" +
                                      dir_.file("one") + "'\n",
                                  "ZipFile: command failed with exit code -1: unzip -Z1 '" + archive_ + "'\n",
                              }));
}

}  // namespace
}  // namespace veltrin::io
