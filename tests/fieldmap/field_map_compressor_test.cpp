// One compressor pass over "./data": what it packs, what it leaves, and
// that no failure loses the source file.
#include "fieldmap/field_map_compressor.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/store/cff_store.h"
#include "field_map_packing_support.h"
#include "fieldmap/field_map_claims.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr char kSelected[] = "aaaa";
constexpr char kOther[] = "bbbb";

class FieldMapCompressorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories("data");
    set_store({kSelected, kOther}, 0);
    take_log_lines();
  }
  void TearDown() override {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }

  static void set_store(const std::vector<std::string>& uuids, int32_t selected) {
    CffStore& s = cff_store();
    std::lock_guard<std::mutex> lock(s.lock);
    FieldConfig::init_store(s);
    veltrin::protobuf::FarmConfig* farm = s.config.add_client()->add_farm();
    for (const std::string& uuid : uuids) farm->add_field()->set_uuid(uuid);
    s.selected = {0, 0, selected};
  }

  // Writes a field-map file with content made from its name.
  static std::string add_file(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    const std::string content = "[Field Map Data]\n" + std::string(3000, 'r') + path;
    write_file_text(path, content);
    return content;
  }

  static void expect_packed(const std::string& path, const std::string& content) {
    EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_FALSE(fs::exists(path + ".lz.tmp")) << path;
    EXPECT_EQ(unpacked_content(path + ".lz"), content) << path;
  }

  static void expect_kept(const std::string& path, const std::string& content) {
    EXPECT_EQ(read_file_text(path), content) << path;
    EXPECT_FALSE(fs::exists(path + ".lz")) << path;
    EXPECT_FALSE(fs::exists(path + ".lz.tmp")) << path;
  }

  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
  ScopedOption compression_{opt::enable_compression, 1};
  ScopedOption decompression_{opt::enable_decompression, 0};
  ScopedOption x86_{opt::x86, 1};
  ScopedOption level_{opt::compression_level, 2};
  ScopedOption trace_{opt::d_compression, 0};
  ScopedOption detailed_{opt::d_detailed_log, 0};
};

TEST_F(FieldMapCompressorTest, DoesNothingUnlessCompressionAloneIsEnabled) {
  const std::string path = "./data/bbbb/field_map_off.dat";
  const std::string content = add_file(path);
  const struct {
    int compression;
    int decompression;
  } kCases[] = {{0, 0}, {1, 1}, {0, 1}};
  for (const auto& c : kCases) {
    ScopedOption compression(opt::enable_compression, c.compression);
    ScopedOption decompression(opt::enable_decompression, c.decompression);
    ScopedOption trace(opt::d_compression, 1);
    FieldMapCompressor().run();
    expect_kept(path, content);
    EXPECT_EQ(take_log_lines(), Lines{});
  }
}

TEST_F(FieldMapCompressorTest, TheSelectedFieldWaitsUntilAnotherIsSelected) {
  const std::string selected = "./data/aaaa/field_map_sel.dat";
  const std::string other = "./data/bbbb/field_map_sel.dat";
  const std::string selected_content = add_file(selected);
  const std::string other_content = add_file(other);
  FieldMapCompressor().run();
  expect_kept(selected, selected_content);
  expect_packed(other, other_content);

  set_store({kSelected, kOther}, 1);
  FieldMapCompressor().run();
  expect_packed(selected, selected_content);
}

TEST_F(FieldMapCompressorTest, AFolderThatOnlyBeginsWithTheSelectedUuidIsPacked) {
  const std::string path = "./data/aaaax/field_map_prefix.dat";
  const std::string content = add_file(path);
  FieldMapCompressor().run();
  expect_packed(path, content);
}

TEST_F(FieldMapCompressorTest, TheFileTheWriterClaimedIsSkipped) {
  const std::string claimed = "./data/bbbb/field_map_claimed_by_writer.dat";
  const std::string content = add_file(claimed);
  ASSERT_TRUE(claimWritingFile(claimed));
  ScopedOption trace(opt::d_compression, 1);
  FieldMapCompressor().run();
  expect_kept(claimed, content);
  EXPECT_EQ(take_log_lines(), (Lines{"FieldMapCompressor: Starting\n",
                                     "FieldMapCompressor: Skipping file being written to: "
                                     "./data/bbbb/field_map_claimed_by_writer.dat\n",
                                     "FieldMapCompressor: Completed\n"}));
}

TEST_F(FieldMapCompressorTest, OnlyDataFileNamesMatchAtAnyDepthAndNeverTheIndex) {
  const std::string deep = "./data/bbbb/sub/field_map_deep.dat";
  const std::string deep_content = add_file(deep);
  const std::string backup = "./data/bbbb/field_map_x.dat.bak";
  const std::string packed = "./data/bbbb/field_map_y.dat.lz";
  const std::string index = "./data/field_map_index.dat";
  write_file_text(backup, "backup");
  write_file_text(packed, "not a member");
  write_file_text(index, "index");
  FieldMapCompressor().run();
  expect_packed(deep, deep_content);
  EXPECT_EQ(read_file_text(backup), "backup");
  EXPECT_EQ(read_file_text(packed), "not a member");
  EXPECT_FALSE(fs::exists(packed + ".lz"));
  expect_kept(index, "index");
}

TEST_F(FieldMapCompressorTest, AnEarlierPackedFileIsReplaced) {
  const std::string path = "./data/bbbb/field_map_again.dat";
  const std::string content = add_file(path);
  write_packed_file(path + ".lz", "older content");
  FieldMapCompressor().run();
  expect_packed(path, content);
}

TEST_F(FieldMapCompressorTest, AnEmptyFileBecomesAMemberOfNothing) {
  const std::string path = "./data/bbbb/field_map_empty.dat";
  fs::create_directories("data/bbbb");
  write_file_text(path, "");
  ScopedOption trace(opt::d_compression, 1);
  FieldMapCompressor().run();
  expect_packed(path, "");
  const Lines lines = take_log_lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "FieldMapCompressor: Compressing ./data/bbbb/field_map_empty.dat\n");
  EXPECT_TRUE(lines[2].starts_with("FieldMapCompressor: Compressed 0 bytes to 36 (")) << lines[2];
}

TEST_F(FieldMapCompressorTest, AFileThatChangesWhilePackedIsKept) {
  // A link to a file whose size reads 0 but which yields bytes: the bytes
  // read differ from the size the trailer records.
  fs::create_directories("data/bbbb");
  const std::string path = "./data/bbbb/field_map_changing.dat";
  fs::create_symlink("/proc/version", path);
  FieldMapCompressor().run();
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_FALSE(fs::exists(path + ".lz"));
  EXPECT_FALSE(fs::exists(path + ".lz.tmp"));
  EXPECT_EQ(take_log_lines(), (Lines{"FieldMapCompressor: Failed to compress "
                                     "./data/bbbb/field_map_changing.dat to "
                                     "./data/bbbb/field_map_changing.dat.lz.tmp, error 40\n"}));
}

TEST_F(FieldMapCompressorTest, AWriteThatFailsKeepsTheSource) {
  // A small member fails only when its buffered bytes are flushed; a large
  // one fails while it is written.
  const struct {
    const char* name;
    std::size_t content_size;
    rlim_t limit;
  } kCases[] = {{"./data/bbbb/field_map_flush.dat", 100, 20}, {"./data/bbbb/field_map_write.dat", 200000, 5000}};
  fs::create_directories("data/bbbb");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::mt19937 generator(c.content_size);
    std::string content(c.content_size, '\0');
    for (char& byte : content) byte = static_cast<char>(generator());
    write_file_text(c.name, content);
    // In a process started afresh: a forked copy of this threaded process
    // can block for ever on a lock another thread held at the fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto on_a_full_drive = [&] {
      std::signal(SIGXFSZ, SIG_IGN);
      const struct rlimit limit { c.limit, c.limit };
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
      FieldMapCompressor().run();
      const bool kept = read_file_text(c.name) == content && !fs::exists(std::string(c.name) + ".lz") &&
                        !fs::exists(std::string(c.name) + ".lz.tmp");
      std::_Exit(kept ? 0 : 1);
    };
    EXPECT_EXIT(on_a_full_drive(), ::testing::ExitedWithCode(0), "");
  }
}

TEST(CompressionPacingTest, TheDelayGrowsWithTheFigureUpToOneSecond) {
  const struct {
    float figure;
    int64_t delay;
  } kCases[] = {{0.0f, 0}, {2.5f, 0}, {3.0f, 25000}, {4.5f, 100000}, {22.5f, 1000000}, {100.0f, 1000000}};
  for (const auto& c : kCases) EXPECT_EQ(compression_pacing_delay_us(c.figure), c.delay) << c.figure;
}

}  // namespace
