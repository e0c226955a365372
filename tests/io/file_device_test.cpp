// Tests of FileDevice: open on demand, end of file that stays the end,
// failed reads, waiting, path queries, children and child devices.
#include "io/file_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace veltrin::io {
namespace {

namespace fs = std::filesystem;

// Exercises a device over a path that opens its descriptor only when a read, write or wait needs
// it, while path queries leave it closed. The tests watch descriptor() to see when it changes from
// -1 and back. Reads here go through a helper that turns a failed or ended read into an empty
// string, so tests that must tell -1 from 0 call read() directly. Folders hand out further devices
// for their entries, which follow the same rules.
std::string read_text(Device& device, int count) {
  std::string text(static_cast<size_t>(count), '\0');
  const int got = device.read(text.data(), count);
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

TEST(FileDeviceTest, EndOfFileStaysEndOfFile) {
  TempDir dir;
  write_file_text(dir.file("image.hex"), "abcdef");
  FileDevice device(dir.file("image.hex"), O_RDWR);
  EXPECT_EQ(device.descriptor(), -1);  // nothing opened yet
  EXPECT_EQ(read_text(device, 4), "abcd");
  // Six bytes were written, so the second request for four gets the remaining two and not an
  // error.
  EXPECT_EQ(read_text(device, 4), "ef");
  char byte = 0;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(device.read(&byte, 1), 0) << i;  // never starts again
  EXPECT_NE(device.descriptor(), -1);
  device.close();
  EXPECT_EQ(device.descriptor(), -1);
  EXPECT_EQ(read_text(device, 3), "abc");  // a deliberate close does reopen
}

TEST(FileDeviceTest, WritesCreateAndFill) {
  TempDir dir;
  // The file does not exist yet, so O_CREAT is what lets the first write open it.
  FileDevice device(dir.file("out.bin"), O_RDWR | O_CREAT);
  EXPECT_EQ(device.write("hello", 5), 5);
  EXPECT_EQ(device.write("", 0), 0);
  EXPECT_NE(device.descriptor(), -1);
  device.close();
  EXPECT_EQ(read_file_text(dir.file("out.bin")), "hello");
  // The size is still known after close(), since it does not need an open descriptor.
  EXPECT_EQ(device.size(), 5);
}

TEST(FileDeviceTest, FailedReadsLeaveTheDeviceOpenWithTheirErrno) {
  TempDir dir;
  // Linux lets a folder be opened read-only and refuses only the read, with EISDIR. This gives a
  // read error on a descriptor that is open.
  FileDevice folder(dir.path(), O_RDONLY);
  char buffer[8];
  errno = 0;
  EXPECT_EQ(folder.read(buffer, sizeof buffer), -1);
  EXPECT_EQ(errno, EISDIR);
  EXPECT_NE(folder.descriptor(), -1);

  write_file_text(dir.file("f"), "x");
  FileDevice file(dir.file("f"), O_RDONLY);
  for (const int count : {-1, -100}) {
    // Cleared first so that an errno left by an earlier call cannot satisfy the check.
    errno = 0;
    EXPECT_EQ(file.read(buffer, count), -1);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(file.write(buffer, count), -1);
  }
  EXPECT_EQ(file.read(nullptr, 1), -1);
}

TEST(FileDeviceTest, ADeviceThatCannotOpen) {
  TempDir dir;
  // Without O_CREAT the open fails, and the last check confirms that no attempt left a file
  // behind.
  FileDevice device(dir.file("missing"), O_RDWR);
  char byte = 0;
  EXPECT_FALSE(device.open());
  EXPECT_EQ(device.read(&byte, 1), -1);
  EXPECT_EQ(device.write(&byte, 1), -1);
  EXPECT_FALSE(device.wait(true, false, false, -1));  // no sleep without a time-out
  const auto start = std::chrono::steady_clock::now();
  // With a time-out the wait lasts its full 60 ms even though there is nothing to wait on, so a
  // caller polling in a loop does not spin. The steady clock keeps the measurement free of system
  // time changes.
  EXPECT_FALSE(device.wait(true, true, false, 60));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
  EXPECT_FALSE(fs::exists(dir.file("missing")));
}

TEST(FileDeviceTest, WaitOpensOnDemand) {
  TempDir dir;
  write_file_text(dir.file("data"), "0123456789");
  FileDevice device(dir.file("data"), O_RDONLY);
  EXPECT_TRUE(device.readable());
  EXPECT_NE(device.descriptor(), -1);
  EXPECT_TRUE(device.waitReadable(0));
  EXPECT_TRUE(device.wait(true, false, false, -1));
  EXPECT_FALSE(device.wait(false, false, false, 0));  // nothing asked for
  char buffer[Device::kReadSomeSize];
  EXPECT_EQ(device.readSome(buffer, 4), 4);
  // Ten bytes less the four already read leave six, fewer than the buffer holds, and readSome
  // returns those at once.
  EXPECT_EQ(device.readSome(buffer, sizeof buffer), 6);
  EXPECT_EQ(std::string(buffer, 6), "456789");
}

TEST(FileDeviceTest, PathQueries) {
  TempDir dir;
  write_file_text(dir.file("seven.txt"), "1234567");
  struct Case {
    std::string path;
    int64_t size;  // -1: not checked (a folder's size depends on the file system)
    bool is_file;
    bool is_directory;
  };
  const Case cases[] = {
      {dir.file("seven.txt"), 7, true, false},
      {dir.file("missing"), 0, false, false},
      {dir.path(), -1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Opening a folder with O_RDWR would fail, so the folder case also shows that the queries work
    // without opening.
    FileDevice device(c.path, O_RDWR);
    EXPECT_STREQ(device.path(), c.path.c_str());
    if (c.size >= 0) {
      EXPECT_EQ(device.size(), c.size);
    }
    EXPECT_EQ(device.isFile(), c.is_file);
    EXPECT_EQ(device.isDirectory(), c.is_directory);
    EXPECT_EQ(device.name(), fs::path(c.path).filename().string());
    EXPECT_EQ(device.getLoggerName(), "");
    EXPECT_TRUE(device.keepOpenOnError());
    EXPECT_EQ(device.descriptor(), -1);  // queries never open
  }
}

TEST(FileDeviceTest, CreateAndRemove) {
  TempDir dir;
  FileDevice folder(dir.file("a/b/c"), O_RDWR);
  folder.createDirectory();
  EXPECT_TRUE(fs::is_directory(dir.file("a/b/c")));
  // Removes only the last part, c; a and a/b stay, which the non-empty case below relies on.
  folder.remove();
  EXPECT_FALSE(fs::exists(dir.file("a/b/c")));
  FileDevice parent(dir.file("a"), O_RDWR);
  parent.remove();  // not empty: stays
  EXPECT_TRUE(fs::exists(dir.file("a/b")));
}

TEST(FileDeviceTest, OpenChildStaysInsideTheFolder) {
  TempDir dir;
  fs::create_directories(dir.file("a/b"));
  FileDevice folder(dir.file("a/b"), O_RDWR);
  const std::shared_ptr<Device> child = folder.openChild("x");
  ASSERT_NE(child, nullptr);
  EXPECT_STREQ(child->path(), dir.file("a/b/x").c_str());
  EXPECT_FALSE(fs::exists(dir.file("a/b/x")));  // created on first open
  // The folder's flags lack O_CREAT, yet opening the child creates the file, so openChild adds
  // creation itself.
  EXPECT_TRUE(child->open());
  EXPECT_TRUE(fs::is_regular_file(dir.file("a/b/x")));
  // Accepted names are a single path part: empty, dot, dot-dot and names with a slash give null.
  for (const char* name : {"", ".", "..", "../escape", "sub/x", "/etc"}) {
    EXPECT_EQ(folder.openChild(name), nullptr) << name;
  }
  // Where "../escape" would land when resolved from a/b.
  EXPECT_FALSE(fs::exists(dir.file("a/escape")));
}

TEST(FileDeviceTest, ChildrenListTheFolderEntries) {
  TempDir dir;
  write_file_text(dir.file("b.fld"), "field");
  write_file_text(dir.file("a.fld"), "farm");
  write_file_text(dir.file("empty.fld"), "");
  fs::create_directory(dir.file("sub"));
  // O_CREAT and O_TRUNC are set on the folder on purpose: a child that inherited them would empty
  // its file when opened for reading.
  FileDevice folder(dir.path(), O_RDWR | O_CREAT | O_TRUNC);

  const std::vector<std::shared_ptr<Device>> children = folder.children();
  std::vector<std::string> names;
  for (const auto& child : children) names.push_back(child->name());
  // Sorted by name, although b.fld was written before a.fld.
  EXPECT_EQ(names, (std::vector<std::string>{"a.fld", "b.fld", "empty.fld", "sub"}));

  // What the import readers keep: files with content, by path.
  std::vector<std::string> kept;
  for (const auto& child : children) {
    if (child->isFile() && child->size() > 0) kept.push_back(child->path());
  }
  EXPECT_EQ(kept, (std::vector<std::string>{dir.file("a.fld"), dir.file("b.fld")}));

  // Listing never creates or truncates what it lists.
  auto* first = dynamic_cast<FileDevice*>(children[0].get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->flags(), O_RDWR);
  char buffer[8];
  // The four bytes of "farm" are still there after the child has opened its file.
  EXPECT_EQ(first->read(buffer, sizeof buffer), 4);

  EXPECT_TRUE(FileDevice(dir.file("a.fld"), O_RDWR).children().empty());
  EXPECT_TRUE(FileDevice(dir.file("missing"), O_RDWR).children().empty());
}

}  // namespace
}  // namespace veltrin::io
