// ZipFile with the real "zip" and "unzip" tools: names pass unchanged, a
// failing tool is a failure with its log line, extraction replaces files of
// the same names and refuses hostile archives, and archives that unpack past
// their bounds or the free space (declared or not), leaving nothing behind.
#include "io/zip_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/debug_log_lines.h"
#include "support/small_folder.h"
#include "support/temp_dir.h"
#include "util/command_output.h"

namespace veltrin::io {
namespace {

namespace fs = std::filesystem;

// Asks unzip for the bare list of names, one to a line, and cuts it at the newlines: "one\ntwo\n"
// gives "one" and "two". The order is that of the archive, and names with blanks stay whole.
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
void write_crafted_archive(const std::string& archive,
                           const std::vector<std::pair<std::string, std::string>>& entries) {
  // Setting create_system to 3 marks the entries as made on Unix, so the upper 16 bits of
  // external_attr count as the file mode: 0o120777 is a symbolic link, 0o100644 a regular file.
  // Contents are stored uncompressed, which AnEntryThatFailsToExtractLeavesTheTargetAlone needs to
  // find its text in the bytes.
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

// One member of a crafted bomb: bytes zeros, deflated, with the size in its
// headers replaced by declared when that is not negative.
struct BombMember {
  std::string name;
  // The real length once unpacked. Zeros deflate to about a thousandth, so even 64 MiB makes a
  // small archive.
  int64_t bytes;
  // A value of -1 keeps the true size in the headers. With bytes 204800 and declared 100, the
  // archive claims 100 bytes but unpacks to 200 KiB.
  int64_t declared;
};

// Writes an archive of the members with python3's zipfile, then patches the
// declared sizes into the local and the central headers.
void write_bomb(const std::string& archive, const std::vector<BombMember>& members) {
  // The script finds the central directory through the offset stored 6 bytes before the end, which
  // holds because the archive has no comment. It then walks the central entries, each 46 bytes
  // plus name, extra field and comment, and writes the declared size there and in the local
  // header. Both must agree, as a tool may read either one.
  static const char kScript[] =
      "import struct, sys, zipfile\n"
      "members = list(zip(sys.argv[2::3], map(int, sys.argv[3::3]), map(int, sys.argv[4::3])))\n"
      "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
      "    for name, size, _ in members:\n"
      "        info = zipfile.ZipInfo(name)\n"
      "        info.create_system = 3\n"
      "        info.external_attr = 0o100644 << 16\n"
      "        info.compress_type = zipfile.ZIP_DEFLATED\n"
      "        z.writestr(info, bytes(size))\n"
      "    infos = z.infolist()\n"
      "b = bytearray(open(sys.argv[1], 'rb').read())\n"
      "cd = struct.unpack_from('<I', b, len(b) - 6)[0]\n"
      "for info, (_, _, declared) in zip(infos, members):\n"
      "    n, m, k = struct.unpack_from('<HHH', b, cd + 28)\n"
      "    if declared >= 0:\n"
      "        struct.pack_into('<I', b, info.header_offset + 22, declared)\n"
      "        struct.pack_into('<I', b, cd + 24, declared)\n"
      "    cd += 46 + n + m + k\n"
      "open(sys.argv[1], 'wb').write(b)\n";
  // Each member adds three arguments, which the script takes apart again with slices of step 3.
  std::vector<std::string> argv = {"python3", "-c", kScript, archive};
  for (const BombMember& member : members) {
    argv.push_back(member.name);
    argv.push_back(std::to_string(member.bytes));
    argv.push_back(std::to_string(member.declared));
  }
  ASSERT_EQ(run_command(argv), 0);
}

class ZipFileTest : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }

  TempDir dir_;
  // The path is built from dir_, so the order of these members matters. No archive exists until a
  // test makes one.
  std::string archive_ = dir_.file("archive.zip");
};

TEST_F(ZipFileTest, AddStoresTheNameAsGivenOrBare) {
  struct Case {
    int32_t flags;
    std::string file;  // relative to the working folder
    std::string entry;
  };
  // The second name would have its variable and wildcard expanded, and be cut at the ";", if it
  // reached a shell unquoted. The last row drops the folders and keeps only the file name.
  const Case cases[] = {
      {0, "it's a name.txt", "it's a name.txt"},
      {0, "sub dir/$HOME;*.txt", "sub dir/$HOME;*.txt"},
      {ZipFile::ZIP_JUNK_PATHS, "sub dir/inner/deep.txt", "deep.txt"},
  };
  // The names are relative and are to be stored unchanged, so both the files and the zip tool have
  // to work from this folder.
  const ScopedWorkingDir working(dir_.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A bare file name has an empty parent path, which create_directories does not accept, so "."
    // takes its place.
    fs::create_directories(fs::path(c.file).parent_path().empty() ? "." : fs::path(c.file).parent_path());
    write_file_text(c.file, "content of " + c.file);
    // Adding to an existing archive makes it grow, so the entry of the case before would show up
    // in the list.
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
  // The files are given by their full paths, and dropping the folders makes the entries plain
  // "one" and "two".
  ZipFile zip(archive_, ZipFile::ZIP_JUNK_PATHS);
  EXPECT_TRUE(zip.add(dir_.file("one")));
  EXPECT_TRUE(zip.add(dir_.file("two")));
  EXPECT_EQ(entry_names(archive_), (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(take_log_lines().empty());

  const std::string missing = dir_.file("missing");
  // The tool is started but finds no such file, and its exit code must come back as a failure. The
  // log shows the command with its paths in single quotes.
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
    // The working folder counts only while the archive is made, so that its entries are relative.
    // Everything after this block uses full paths.
    const ScopedWorkingDir working(source);
    ZipFile zip(archive_, 0);
    ASSERT_TRUE(zip.add("top.txt"));
    ASSERT_TRUE(zip.add("sub/inner.txt"));
  }
  const std::string target = dir_.file("target");
  fs::create_directories(target + "/sub");
  // The old content is longer than the new, so a file overwritten without being cut short would
  // keep a visible tail.
  write_file_text(target + "/top.txt", "old top, longer than the new one");
  write_file_text(target + "/sub/inner.txt", "old inner");
  write_file_text(target + "/kept.txt", "kept");

  ZipFile zip(archive_, 0);
  ASSERT_TRUE(zip.unzip(target));
  EXPECT_EQ(read_file_text(target + "/top.txt"), "new top");
  EXPECT_EQ(read_file_text(target + "/sub/inner.txt"), "new inner");
  // The file that is not in the archive has to survive, and no helper file or folder may remain
  // beside the entries.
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
  // The first two archives cannot be read at all. The third lists its entry correctly but with a
  // warning, status 1, and that has to stop the extraction as well.
  const Case cases[] = {
      {"missing", "", 9},
      {"not a zip", "PK\x03\x04 this is not an archive", 9},
      {"bytes before the archive", "JUNKJUNK" + read_file_text(dir_.file("sound.zip")), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case with empty bytes writes no file, so the archive of the case before has to go first.
    fs::remove(archive_);
    if (!c.bytes.empty()) write_file_text(archive_, c.bytes);
    const std::string target = dir_.file("target");
    ZipFile zip(archive_, 0);
    EXPECT_FALSE(zip.unzip(target));
    // The command logged is the listing in all three cases, so the failure comes before any
    // unpacking and the target is not even created.
    EXPECT_EQ(take_log_lines(),
              std::vector<std::string>{"ZipFile: command failed with exit code " + std::to_string(c.status) +
                                       ": unzip -Z1 '" + archive_ + "'\n"});
    EXPECT_FALSE(fs::exists(target));
  }
}

TEST_F(ZipFileTest, AnEntryThatFailsToExtractLeavesTheTargetAlone) {
  // The listing is sound; the second entry's stored bytes no longer match
  // their checksum, after the first entry extracted well.
  write_crafted_archive(archive_, {{"good.txt", "good"}, {"bad.txt", "original content"}});
  // The text can be found as it stands because the helper stores contents uncompressed. Changing
  // one letter keeps every length valid, so the listing still works and only the checksum of
  // "bad.txt" fails.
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
  // This time the listing has passed and it is the unpacking command that fails.
  EXPECT_EQ(lines[0], "ZipFile: command failed with exit code 2: unzip -p '" + archive_ + "'\n");
  EXPECT_EQ(folder_tree(target), std::vector<std::string>{"good.txt"});
  // "good.txt" unpacked correctly, yet its old content is still in the target. Entries must not
  // reach the target until all of them have been unpacked.
  EXPECT_EQ(read_file_text(target + "/good.txt"), "old");
}

TEST_F(ZipFileTest, HostileArchivesAreRefusedBeforeAnythingLands) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> entries;
    std::string refused;
  };
  // The last field is the entry the log must name. Where a link is followed by a file through it,
  // that is the link "out", and not "out/up.txt". The backslash row shows that a parent step
  // written with backslashes is refused like one with slashes.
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
    // The target sits one level inside root, so a file that escaped through "../" would appear in
    // the tree of root compared below.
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

TEST_F(ZipFileTest, ArchivesPastTheirBoundsAreRefusedAndLeaveNothing) {
  constexpr int64_t kKiB = 1024;
  // In bytes the bounds are 65536 for one member and 262144 for the whole archive, the numbers the
  // log lines quote.
  constexpr UnpackBounds kBounds{64 * kKiB, 256 * kKiB, 0};
  // Each case puts the entry's name before this text, and the check below appends the target to
  // it, to form the expected start of the line.
  const std::string member_refusal = "' of '" + archive_ + "': more than the 65536 bytes an entry may unpack to in '";
  const std::string total_refusal =
      "ZipFile: refused '" + archive_ + "': more than the 262144 bytes it may unpack to in '";
  struct Case {
    const char* what;
    std::vector<BombMember> members;
    std::string log;  // the start of the one line logged; empty: unpacked
  };
  // Four members of 64 KiB reach the total of 256 KiB exactly and pass. With false sizes, five of
  // 60 KiB each keep the member bound but make 300 KiB together. One of 200 KiB stays below the
  // total and breaks only the member bound. One of 1 MiB breaks both, and the total is what gets
  // reported.
  const Case cases[] = {
      {"each at the member bound, together at the total",
       {{"a", 64 * kKiB, -1}, {"b", 64 * kKiB, -1}, {"c", 64 * kKiB, -1}, {"d", 64 * kKiB, -1}},
       ""},
      {"one byte past the member bound", {{"a", 64 * kKiB + 1, -1}}, "ZipFile: refused entry 'a" + member_refusal},
      {"one byte past the total",
       {{"a", 64 * kKiB, -1}, {"b", 64 * kKiB, -1}, {"c", 64 * kKiB, -1}, {"d", 64 * kKiB, -1}, {"e", 1, -1}},
       total_refusal},
      {"a thousandfold bomb", {{"bomb", 64 * 1024 * kKiB, -1}}, "ZipFile: refused entry 'bomb" + member_refusal},
      {"declared small, past the total", {{"fine", 1 * kKiB, -1}, {"liar", 1024 * kKiB, 100}}, total_refusal},
      {"many declared small, past the total together",
       {{"a", 60 * kKiB, 1}, {"b", 60 * kKiB, 1}, {"c", 60 * kKiB, 1}, {"d", 60 * kKiB, 1}, {"e", 60 * kKiB, 1}},
       total_refusal},
      {"declared small, past the member bound",
       {{"fine", 1 * kKiB, -1}, {"liar", 200 * kKiB, 100}},
       "ZipFile: refused entry 'liar" + member_refusal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string root = dir_.file("root");
    // Neither "new" nor "target" exists. After a refusal the tree of root has to be empty, so
    // folders made on the way must be removed too.
    const std::string target = root + "/new/target";
    fs::create_directories(root);
    write_bomb(archive_, c.members);
    ZipFile zip(archive_, 0, kBounds);
    EXPECT_EQ(zip.unzip(target), c.log.empty());
    // The refusal text is set exactly when the archive was turned down, which lets a caller tell
    // why unzip failed.
    EXPECT_EQ(zip.refusal().empty(), c.log.empty()) << zip.refusal();
    const std::vector<std::string> lines = take_log_lines();
    if (c.log.empty()) {
      EXPECT_TRUE(lines.empty());
      EXPECT_EQ(folder_tree(target).size(), c.members.size());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      // Only the start of the line is compared, up to the opening bracket after the target.
      EXPECT_EQ(lines[0].rfind(c.log + target + "' (", 0), 0u) << lines[0];
      EXPECT_TRUE(folder_tree(root).empty());
    }
    fs::remove_all(root);
  }
}

TEST_F(ZipFileTest, AZipPastTheFreeSpaceIsRefusedAndLeavesNothing) {
  // 96 MiB of which the program leaves 64 MiB free: 32 MiB to unpack into.
  constexpr int64_t kMiB = 1024 * 1024;
  // The archives lie beside the small folder and not in it, so they take none of its space.
  const std::string honest = dir_.file("honest.zip");
  const std::string liar = dir_.file("liar.zip");
  const std::string fitting = dir_.file("fitting.zip");
  write_bomb(honest, {{"big", 40 * kMiB, -1}});
  // The headers declare little more than 1 MiB, which would fit into 32 MiB. That the second
  // member is really 40 MiB shows only while it is being unpacked.
  write_bomb(liar, {{"small", 1 * kMiB, -1}, {"big", 40 * kMiB, 1000}});
  // Together 24 MiB, which fits into the 32 MiB that may be used.
  write_bomb(fitting, {{"a", 12 * kMiB, -1}, {"b", 12 * kMiB, -1}});
  const std::string folder = dir_.file("data");
  fs::create_directories(folder);
  // The checks return a number instead of using EXPECT, and the failure message below prints it,
  // so 4 means that the fitting archive was refused. No bounds are passed to ZipFile here, unlike
  // in the test before.
  const SmallFolderResult result = run_over_small_folder(folder, 96 * kMiB, [&] {
    const std::string target = folder + "/import";
    if (ZipFile(honest, 0).unzip(target)) return 1;
    if (ZipFile(liar, 0).unzip(target)) return 2;
    // After both refusals the folder has to be empty, without even the "import" folder. Leftovers
    // would also take space from the archive that fits.
    if (!folder_tree(folder).empty()) return 3;
    if (!ZipFile(fitting, 0).unzip(target)) return 4;
    if (folder_tree(folder) != std::vector<std::string>{"import", "import/a", "import/b"}) return 5;
    return 0;
  });
  // Where the small file system cannot be set up the test is skipped, since the real free space
  // would make its numbers meaningless.
  if (result.run == SmallFolderRun::kUnavailable) GTEST_SKIP() << "no mount namespace for a small file system here";
  EXPECT_EQ(result.run, SmallFolderRun::kPassed) << "failed check " << result.code;
}

TEST_F(ZipFileTest, AFailedMoveIntoTheTargetTakesBackWhatItMoved) {
  // "clash" is a folder with content in the target, a file in the archive.
  std::vector<std::pair<std::string, std::string>> entries;
  // With eight other files, some are likely to have been moved before "clash" fails, whatever the
  // order of the moves. Only then is there something to take back.
  for (int i = 0; i < 8; ++i) entries.emplace_back("new" + std::to_string(i) + ".txt", "new");
  entries.emplace_back("clash", "file");
  write_crafted_archive(archive_, entries);
  const std::string target = dir_.file("target");
  fs::create_directories(target + "/clash");
  write_file_text(target + "/clash/inside.txt", "kept");
  ZipFile zip(archive_, 0);
  // Unpacking itself succeeds. The failure comes at the move, because a file cannot replace a
  // folder that has content.
  EXPECT_FALSE(zip.unzip(target));
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("ZipFile: cannot move " + target + "/clash into place: ", 0), 0u) << lines[0];
  // None of the "new" files may remain, and the folder that was in the way keeps its content.
  EXPECT_EQ(folder_tree(target), (std::vector<std::string>{"clash", "clash/inside.txt"}));
}

TEST_F(ZipFileTest, UnzipManifestTakesOnlyTheManifest) {
  write_crafted_archive(archive_, {{"MANIFEST.MF", "manifest"}, {"data.bin", "data"}});
  const std::string target = dir_.file("target");
  fs::create_directories(target);
  write_file_text(target + "/MANIFEST.MF", "older manifest");
  ZipFile zip(archive_, 0);
  ASSERT_TRUE(zip.unzip_manifest(target));
  // "data.bin" must stay out, although it is in the archive, while the older manifest is replaced.
  EXPECT_EQ(folder_tree(target), std::vector<std::string>{"MANIFEST.MF"});
  EXPECT_EQ(read_file_text(target + "/MANIFEST.MF"), "manifest");

  // The helper writes the archive anew, and the same ZipFile object has to see the new content. A
  // manifest in a subfolder does not count, only one at the top.
  write_crafted_archive(archive_, {{"data.bin", "data"}, {"sub/MANIFEST.MF", "not the one"}});
  const std::string empty = dir_.file("empty");
  EXPECT_FALSE(zip.unzip_manifest(empty));
  EXPECT_FALSE(fs::exists(empty));
  // An archive without a manifest gives false but logs nothing, unlike a tool that fails.
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(ZipFileTest, MissingToolsAreFailures) {
  write_file_text(dir_.file("one"), "1");
  // The old value is copied into a string before setenv replaces it, since the pointer from getenv
  // need not stay valid after that.
  const std::string saved_path = getenv("PATH");
  setenv("PATH", dir_.path().c_str(), 1);  // a folder without the tools
  ZipFile zip(archive_, 0);
  const bool added = zip.add(dir_.file("one"));
  const bool extracted = zip.unzip(dir_.file("target"));
  // PATH is put back before anything is checked, and the results wait in locals until then.
  setenv("PATH", saved_path.c_str(), 1);
  EXPECT_FALSE(added);
  EXPECT_FALSE(extracted);
  // Exit code -1 reports a tool that could not be run, as distinct from the tools' own codes such
  // as 9 or 12. Unzip stops after its listing command, so there is one line for each call.
  EXPECT_EQ(take_log_lines(),
            (std::vector<std::string>{
                "ZipFile: command failed with exit code -1: zip -g '" + archive_ + "' '" + dir_.file("one") + "'\n",
                "ZipFile: command failed with exit code -1: unzip -Z1 '" + archive_ + "'\n",
            }));
}

}  // namespace
}  // namespace veltrin::io
