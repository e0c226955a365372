// Tests of MappedFile: whole-file and sized mappings, growth, creation of
// the file and its folder (never for a whole-file mapping), which files the
// remove-and-retry path removes, removal, and the step and error of a
// failure.
#include "io/mapped_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace veltrin::io {
namespace {

namespace fs = std::filesystem;

TEST(MappedFileTest, SizeZeroMapsTheWholeExistingFile) {
  TempDir dir;
  const std::string path = dir.file("catalogue.bin");
  write_file_text(path, "hybrid catalogue bytes");
  // Constructing the object maps nothing: data stays null and the size 0 until map is called. A
  // requested size of 0 then takes the file's length, here 22.
  MappedFile file(path, 0);
  EXPECT_EQ(file.data(), nullptr);
  EXPECT_EQ(file.mappedSize(), 0u);
  void* view = file.map(false);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(file.map(false), view);  // the same view again
  EXPECT_EQ(file.data(), view);
  ASSERT_EQ(file.mappedSize(), 22u);
  EXPECT_EQ(std::string(static_cast<const char*>(view), file.mappedSize()), "hybrid catalogue bytes");
  EXPECT_FALSE(file.wasRecreated());
}

TEST(MappedFileTest, WritesReachTheFileAndItStaysAfterDestruction) {
  TempDir dir;
  const std::string path = dir.file("queue/in/folders.map");  // folders created
  {
    // The inner scope destroys the mapping before the file is read back below.
    MappedFile file(path, 24);
    auto* bytes = static_cast<char*>(file.map(true));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(file.mappedSize(), 24u);
    EXPECT_EQ(std::string(bytes, 24), std::string(24, '\0'));
    std::memcpy(bytes, "queued", 6);
    // Creating a file that was missing does not count as recreating it, even with map(true).
    EXPECT_FALSE(file.wasRecreated());
  }
  EXPECT_EQ(read_file_text(path), "queued" + std::string(18, '\0'));
}

TEST(MappedFileTest, ALargerSizeGrowsTheFileWithZeros) {
  TempDir dir;
  const std::string path = dir.file("grow.map");
  write_file_text(path, "abc");
  {
    MappedFile file(path, 8);
    auto* bytes = static_cast<const char*>(file.map(false));
    ASSERT_NE(bytes, nullptr);
    // The length 8 is explicit because the string holds zeros: three old bytes and five added by
    // the growth.
    EXPECT_EQ(std::string(bytes, 8), std::string("abc\0\0\0\0\0", 8));
  }
  EXPECT_EQ(fs::file_size(path), 8u);
  MappedFile smaller(path, 2);  // maps the front only; the file keeps its length
  ASSERT_NE(smaller.map(false), nullptr);
  EXPECT_EQ(smaller.mappedSize(), 2u);
  EXPECT_EQ(fs::file_size(path), 8u);
}

TEST(MappedFileTest, AWholeFileMappingNeverCreatesAMissingFile) {
  TempDir dir;
  for (const bool recreate : {false, true}) {
    SCOPED_TRACE(recreate);
    // Each round has its own folder, so a folder made in one could not hide or cause a result in
    // the other.
    const std::string path = dir.file(recreate ? "retry/catalogue.bin" : "plain/catalogue.bin");
    MappedFile file(path, 0);
    EXPECT_EQ(file.map(recreate), nullptr);
    EXPECT_EQ(file.data(), nullptr);
    EXPECT_EQ(file.mappedSize(), 0u);
    EXPECT_FALSE(file.wasRecreated());                       // nothing was there to remove
    EXPECT_FALSE(fs::exists(fs::path(path).parent_path()));  // not even its folder
  }
}

TEST(MappedFileTest, AnEmptyFileCannotBeMappedWhollyAndOnlyRecreateRemovesIt) {
  TempDir dir;
  for (const bool recreate : {false, true}) {
    SCOPED_TRACE(recreate);
    const std::string path = dir.file("empty.bin");
    // Written again for each round, so the second does not depend on what the first left behind.
    write_file_text(path, "");
    MappedFile file(path, 0);
    EXPECT_EQ(file.map(recreate), nullptr);
    EXPECT_EQ(file.mappedSize(), 0u);
    // The flag reports the removal, not a success: with recreate it is true although map returned
    // null and no file exists afterwards.
    EXPECT_EQ(file.wasRecreated(), recreate);
    EXPECT_EQ(fs::exists(path), !recreate);  // removed, and the retry creates nothing
  }
}

TEST(MappedFileTest, RecreateReplacesAFileFoundDamaged) {
  TempDir dir;
  const std::string path = dir.file("queue.map");
  ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);  // opens, but cannot be mapped
  MappedFile plain(path, 16);
  EXPECT_EQ(plain.map(false), nullptr);
  EXPECT_FALSE(plain.wasRecreated());
  EXPECT_TRUE(fs::is_fifo(path));

  MappedFile retried(path, 16);
  // The pipe opens but fails to map, so it is removed, and the retry creates a regular file of 16
  // bytes in its place.
  ASSERT_NE(retried.map(true), nullptr);
  EXPECT_TRUE(retried.wasRecreated());
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(fs::file_size(path), 16u);
}

TEST(MappedFileTest, RecreateNeverRemovesWhatCouldNotBeOpened) {
  TempDir dir;
  const std::string path = dir.file("blocked.map");
  fs::create_directory(path);  // cannot be opened for writing, could be removed
  MappedFile file(path, 16);
  // The open itself fails, so the retry path must not start. The empty folder could be deleted,
  // and its survival shows that nothing tried.
  EXPECT_EQ(file.map(true), nullptr);
  EXPECT_FALSE(file.wasRecreated());
  EXPECT_TRUE(fs::is_directory(path));
}

TEST(MappedFileTest, UnmapAndRemove) {
  TempDir dir;
  const std::string path = dir.file("gone.map");
  MappedFile file(path, 32);
  ASSERT_NE(file.map(false), nullptr);
  EXPECT_TRUE(file.unmapAndRemove());
  EXPECT_EQ(file.data(), nullptr);
  EXPECT_EQ(file.mappedSize(), 0u);
  EXPECT_FALSE(fs::exists(path));
  // The file is already gone, so a second call has nothing to remove and returns false.
  EXPECT_FALSE(file.unmapAndRemove());
}

TEST(MappedFileTest, AFailureNamesItsStepAndError) {
  TempDir dir;
  write_file_text(dir.file("plain"), "x");
  write_file_text(dir.file("empty"), "");
  // The entries made here provoke the failures below; "missing" and "new" are left out on purpose,
  // as their cases need absent files.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0666), 0);
  fs::create_directory(dir.file("folder"));
  struct Case {
    const char* name;
    uint32_t size;
    MappedFile::Failure::Step step;
    int error;
  };
  // Size 0 needs an existing file with content, so "missing" fails to open and "empty" fails at
  // its size, while "new" with size 8 is created. "plain/below" fails because a regular file
  // stands where a folder is needed. "folder" cannot be opened for writing, and the pipe opens but
  // does not support mapping.
  const Case cases[] = {
      {"missing", 0, MappedFile::Failure::kOpen, ENOENT}, {"plain/below", 8, MappedFile::Failure::kOpen, ENOTDIR},
      {"folder", 8, MappedFile::Failure::kOpen, EISDIR},  {"empty", 0, MappedFile::Failure::kSize, EINVAL},
      {"fifo", 8, MappedFile::Failure::kMap, ENODEV},     {"plain", 0, MappedFile::Failure::kNone, 0},
      {"new", 8, MappedFile::Failure::kNone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MappedFile file(dir.file(c.name), c.size);
    EXPECT_EQ(file.failure().step, MappedFile::Failure::kNone);  // nothing tried yet
    // The mapping must succeed exactly when no failing step is expected.
    EXPECT_EQ(file.map(false) != nullptr, c.step == MappedFile::Failure::kNone);
    EXPECT_EQ(file.failure().step, c.step);
    EXPECT_EQ(file.failure().error, c.error);
  }
}

}  // namespace
}  // namespace veltrin::io
