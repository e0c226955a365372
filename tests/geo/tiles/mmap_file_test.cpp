// Tests of the memory-mapped file: creation with folders and growth,
// failures logged once per code with the step's text, the recovery line,
// and a larger mapping replacing the first.
#include "geo/files/mmap_file.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/named_log_capture.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

namespace fs = std::filesystem;

// Runs the mapped file against real files in a temporary folder, checking the view through its
// bytes, its size and the file left on disk. map opens the path, grows the file where needed and
// installs the view; a failure leaves data and size as they were and is remembered as the last
// error. That remembered code decides what is logged, so the log tests depend on the order of
// their map calls. The captured log is emptied by each take, which lets a test check one step at a
// time.
TEST(MmapFileTest, MakesTheFolderAndAZeroedFileOfTheSize) {
  TempDir dir;
  const std::string path = dir.file("soil/package/zone.bin");
  MmapFile file(path);
  EXPECT_EQ(file.data(), nullptr);
  ASSERT_TRUE(file.map(4096));
  EXPECT_EQ(file.size(), 4096u);
  EXPECT_EQ(fs::file_size(path), 4096u);
  const auto* bytes = static_cast<const uint8_t*>(file.data());
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4096), std::vector<uint8_t>(4096, 0));
}

TEST(MmapFileTest, GrowsAShorterFileAndKeepsItsBytes) {
  TempDir dir;
  const std::string path = dir.file("ten.bin");
  write_file_text(path, "0123456789");
  {
    // The inner scope destroys the mapping before the file is read back.
    MmapFile file(path);
    ASSERT_TRUE(file.map(16));
    std::memcpy(static_cast<char*>(file.data()) + 12, "ab", 2);
  }
  // The explicit length 16 is needed because the text holds zero bytes: ten old bytes, two zeros
  // from the growth, "ab" at 12, then two more zeros.
  EXPECT_EQ(read_file_text(path), std::string("0123456789\0\0ab\0\0", 16));
}

TEST(MmapFileTest, EachFailureTextCarriesTheErrorOfItsStep) {
  TempDir dir;
  write_file_text(dir.file("empty.bin"), "");
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0666), 0);
  struct Case {
    const char* name;
    uint32_t size;
    const char* message;
    int line;
  };
  // The codes are Linux errno values in hex: 0x2 is ENOENT, 0x16 (22) is EINVAL and 0x13 (19) is
  // ENODEV. Size 0 asks for the whole file, so a missing file is an error and an empty one leaves
  // no length to map. A fifo opens but cannot be mapped.
  const Case cases[] = {
      {"missing.bin", 0, "MmapFile: ERROR opening file: 0x2", 70},
      {"empty.bin", 0, "MmapFile: ERROR creating mapping: 0x16", 77},
      {"fifo", 16, "MmapFile: ERROR mapping view: 0x13", 85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NamedLogCapture capture("veltrin.mapping.tilemap", 1);
    MmapFile file(dir.file(c.name));
    EXPECT_FALSE(file.map(c.size));
    EXPECT_EQ(file.data(), nullptr);
    const auto records = capture.take_records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].message, c.message);
    // Source and line are compared as literals, so a change to what the class reports has to be
    // matched in this table.
    EXPECT_EQ(records[0].source, "../src/mmap_file");
    EXPECT_EQ(records[0].line, c.line);
  }
  EXPECT_FALSE(fs::exists(dir.file("missing.bin")));  // a whole-file mapping creates nothing
}

TEST(MmapFileTest, ARepeatedErrorIsLoggedOnceAndASuccessAfterItIsLogged) {
  TempDir dir;
  write_file_text(dir.file("blocker"), "x");
  const std::string path = dir.file("blocker/zone.bin");  // under a regular file
  NamedLogCapture capture("veltrin.mapping.tilemap", 1);
  MmapFile file(path);
  EXPECT_FALSE(file.map(32));
  // Fails with the same code as the call before, so just one message is expected below. 0x14 is
  // 20, ENOTDIR.
  EXPECT_FALSE(file.map(32));
  EXPECT_EQ(file.last_error(), static_cast<uint32_t>(ENOTDIR));
  EXPECT_EQ(capture.take(), std::vector<std::string>{"MmapFile: ERROR opening file: 0x14"});

  // With the regular file gone, its name can become the folder the path needs. The success then
  // clears the stored error and logs one recovery line; the next success is silent.
  fs::remove(dir.file("blocker"));
  ASSERT_TRUE(file.map(32));
  EXPECT_EQ(file.last_error(), 0u);
  EXPECT_EQ(capture.take(), std::vector<std::string>{"MmapFile: mmap succeeded for " + path +
                                                     " at size 32 after an error occurred previously"});
  ASSERT_TRUE(file.map(32));
  EXPECT_TRUE(capture.take().empty());
  // The return value tells whether the code changed: 0 over 0 is false, 5 over 0 is true, 5 over 5
  // is false again.
  EXPECT_FALSE(file.set_last_error(0));
  EXPECT_TRUE(file.set_last_error(5));
  EXPECT_FALSE(file.set_last_error(5));
}

TEST(MmapFileTest, AFailedMapKeepsTheCurrentMapping) {
  TempDir dir;
  const std::string path = dir.file("kept.bin");
  MmapFile file(path);
  ASSERT_TRUE(file.map(64));
  void* view = file.data();
  // Removing the name does not end the mapping, since the kernel keeps the file's pages while a
  // view exists. A folder then takes the name, so opening it as a writable file fails.
  fs::remove(path);
  ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);  // the path can no longer be opened
  EXPECT_FALSE(file.map(128));
  EXPECT_EQ(file.data(), view);
  EXPECT_EQ(file.size(), 64u);
}

TEST(MmapFileTest, ALargerMappingReplacesTheFirstView) {
  TempDir dir;
  const std::string path = dir.file("grown.bin");
  MmapFile file(path);
  ASSERT_TRUE(file.map(4096));
  std::memcpy(file.data(), "kept", 4);
  void* first = file.data();
  ASSERT_TRUE(file.map(3 * 4096));
  // Two live views cannot share an address, so the new view has to be mapped before the old one is
  // released. Releasing first could let the kernel return the same address.
  EXPECT_NE(file.data(), first);
  EXPECT_EQ(file.size(), 3u * 4096u);
  EXPECT_EQ(std::memcmp(file.data(), "kept", 4), 0);
  // The first view is unmapped: the kernel knows no page there any more.
  unsigned char resident = 0;
  const int asked = ::mincore(first, 4096, &resident);
  // errno is saved at once, because the expectations that follow may make calls that change it.
  const int error = errno;
  EXPECT_EQ(asked, -1);
  EXPECT_EQ(error, ENOMEM);

  file.close();
  EXPECT_EQ(file.data(), nullptr);
  EXPECT_EQ(file.size(), 0u);
}

}  // namespace
}  // namespace veltrin::mapping
