// The providing side of file copies: chunks, end of file, the CRC from byte
// 0, forgotten handles, and paths the peer chooses outside the folders.
#include "companion/file_transfer_provider.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <span>
#include <string>
#include <variant>

#include "support/temp_dir.h"
#include "util/crc16.h"

namespace {

namespace ft = veltrin::filetransfer::protobuf;
using veltrin::companion::FileTransferProvider;
using veltrin::companion::MonitoredFolders;

// i * 7 alone repeats every 256 bytes, which divides 16384, so all full chunks would look the
// same. Adding i / 251 makes byte 16384 equal 65 instead of 0, and a chunk read from the wrong
// offset fails the comparison.
std::string pattern_bytes(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

uint16_t crc_of(const std::string& bytes) {
  return crc16_ccitt(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Priority and target are fixed values that the open response has to give back unchanged.
ft::FileTransferOpenRequest open_request(const std::string& source) {
  ft::FileTransferOpenRequest request;
  request.set_priority(ft::FileTransferLowPriority);
  request.mutable_source_path()->set_path(source);
  request.mutable_target_path()->set_path("/download/x");
  return request;
}

ft::FileTransferContentRequest content_request(int32_t handle, uint32_t offset) {
  ft::FileTransferContentRequest request;
  request.set_handle(handle);
  request.set_offset(offset);
  return request;
}

// The monitored folder is written "./data/field" while the tests ask with and without the leading
// "./", so both spellings must match it. The pattern decides the resume flag: a.fmd gets true,
// b.log gets false.
class FileTransferProviderTest : public ::testing::Test {
 protected:
  FileTransferProviderTest() : working_(folder_.path()) {
    // mkdir makes one level at a time, so parents come first.
    mkdir("data", 0755);
    mkdir("data/field", 0755);
    mkdir("data/field/sub", 0755);
    mkdir("other", 0755);
    // This is the file that the links and ".." paths try to reach; "other" is not a monitored
    // folder.
    write_file_text("other/secret.txt", "secret");
  }

  TempDir folder_;
  ScopedWorkingDir working_;
  FileTransferProvider provider_{MonitoredFolders({"./data/field"}), {R"(.*\.fmd)"}};
};

TEST_F(FileTransferProviderTest, CopiesAreServedInChunksAndClosedWithTheCrcFromByteZero) {
  struct Case {
    const char* name;
    std::size_t size;
    uint32_t first_offset;
    std::vector<std::pair<int32_t, ft::FileTransferStatus>> chunks;  // length and status
  };
  // A chunk shorter than 16384 bytes carries the end-of-file status. The second chunk of two.dat
  // ends exactly at 32768 and is still good, so only the next read finds the end. resumed.dat
  // starts at 5000 and gets the remaining 15000 bytes at once; beyond.dat starts past its 10 bytes
  // and gets no chunk.
  const Case cases[] = {
      {"small.fmd", 100, 0, {{100, ft::FileTransferEOFStatus}}},
      {"two.dat", 32768, 0, {{16384, ft::FileTransferGoodStatus}, {16384, ft::FileTransferGoodStatus}}},
      {"empty.dat", 0, 0, {}},
      {"resumed.dat", 20000, 5000, {{15000, ft::FileTransferEOFStatus}}},
      {"beyond.dat", 10, 50, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = pattern_bytes(c.size);
    write_file_text(std::string("data/field/") + c.name, bytes);
    const ft::FileTransferOpenResponse opened = provider_.open(open_request(std::string("./data/field/") + c.name));
    ASSERT_GE(opened.handle(), 0);
    uint32_t offset = c.first_offset;
    for (const auto& [length, status] : c.chunks) {
      auto answer = provider_.read(content_request(opened.handle(), offset));
      ASSERT_TRUE(std::holds_alternative<ft::FileTransferContentResponse>(answer));
      const auto& content = std::get<ft::FileTransferContentResponse>(answer);
      EXPECT_EQ(content.length(), length);
      EXPECT_EQ(content.status(), status);
      EXPECT_EQ(content.offset(), offset);
      EXPECT_EQ(content.handle(), opened.handle());
      EXPECT_EQ(content.chunk(), bytes.substr(offset, static_cast<std::size_t>(length)));
      // The next offset is the sum of the lengths so far: 0, 16384, then 32768 for two.dat.
      offset += static_cast<uint32_t>(length);
    }
    // With no chunks, or a good last one, the peer has not been told of the end and has to read
    // once more.
    if (c.chunks.empty() || c.chunks.back().second == ft::FileTransferGoodStatus) {
      // The read at the end answers with the close and forgets the handle.
      auto answer = provider_.read(content_request(opened.handle(), offset));
      ASSERT_TRUE(std::holds_alternative<ft::FileTransferCloseResponse>(answer));
      const auto& closed = std::get<ft::FileTransferCloseResponse>(answer);
      // The CRC covers the whole file even when the peer began later, as beyond.dat does at 50.
      EXPECT_EQ(closed.checksum(), crc_of(bytes));
      EXPECT_TRUE(closed.validate_checksum());
      EXPECT_EQ(provider_.open_files(), 0u);
      // A forgotten handle is answered with a content response of length -1, not with a second
      // close.
      auto again = provider_.read(content_request(opened.handle(), offset));
      ASSERT_TRUE(std::holds_alternative<ft::FileTransferContentResponse>(again));
      EXPECT_EQ(std::get<ft::FileTransferContentResponse>(again).length(), -1);
    } else {
      // An end-of-file chunk leaves the handle open, so here the peer closes it. For resumed.dat
      // the CRC must include the 5000 bytes that were not sent.
      ft::FileTransferCloseRequest close;
      close.set_handle(opened.handle());
      const ft::FileTransferCloseResponse closed = provider_.close(close);
      EXPECT_EQ(closed.handle(), opened.handle());
      EXPECT_EQ(closed.checksum(), crc_of(bytes));
      EXPECT_EQ(provider_.open_files(), 0u);
    }
  }
}

TEST_F(FileTransferProviderTest, OutOfOrderReadsKeepTheCrcOfTheWholeFile) {
  const std::string bytes = pattern_bytes(40000);
  write_file_text("data/field/log.dat", bytes);
  const int32_t handle = provider_.open(open_request("data/field/log.dat")).handle();
  // The chunk at 16384 is read before the one at 0 and then again. A CRC fed with chunks as they
  // are served would take bytes in the wrong order and some of them twice; the last read, at
  // 32768, brings the final 7232 bytes.
  for (const uint32_t offset : {16384u, 0u, 16384u, 32768u}) provider_.read(content_request(handle, offset));
  ft::FileTransferCloseRequest close;
  close.set_handle(handle);
  EXPECT_EQ(provider_.close(close).checksum(), crc_of(bytes));
}

TEST_F(FileTransferProviderTest, OpenResponsesReturnTheRequestAndNumberHandlesFromZero) {
  write_file_text("data/field/a.fmd", "a");
  write_file_text("data/field/sub/b.log", "b");
  const ft::FileTransferOpenResponse first = provider_.open(open_request("data/field/a.fmd"));
  const ft::FileTransferOpenResponse second = provider_.open(open_request("data/field/sub/b.log"));
  EXPECT_EQ(first.handle(), 0);
  EXPECT_EQ(second.handle(), 1);
  EXPECT_TRUE(first.resume());
  EXPECT_FALSE(second.resume());
  // The flag must be present even when false, so that the peer can tell "no" from "not said".
  EXPECT_TRUE(second.has_resume());
  EXPECT_EQ(second.priority(), ft::FileTransferLowPriority);
  EXPECT_EQ(second.source_path().path(), "data/field/sub/b.log");
  EXPECT_EQ(second.target_path().path(), "/download/x");

  ft::FileTransferCloseRequest close;
  close.set_handle(1);
  const ft::FileTransferCloseResponse closed = provider_.close(close);
  // b.log is closed with kNoChecksum and a flag that tells the peer not to compare it.
  EXPECT_FALSE(closed.validate_checksum());
  EXPECT_EQ(closed.checksum(), FileTransferProvider::kNoChecksum);
  // Closing handle 1 does not free its number: the next open gets 2, so a late message for 1
  // cannot reach another file.
  EXPECT_EQ(provider_.open(open_request("data/field/sub/b.log")).handle(), 2);
}

TEST_F(FileTransferProviderTest, PathsOutsideTheFoldersAreNotOpened) {
  write_file_text("data/field/inside.dat", "in");
  // A link's target is taken from the folder that holds the link, so two levels up from data/field
  // leads to "other".
  ASSERT_EQ(symlink("../../other/secret.txt", "data/field/out-link"), 0);
  ASSERT_EQ(symlink("../other", "data/field/out-dir"), 0);
  // This link stays within the folder and is the one that may be opened.
  ASSERT_EQ(symlink("inside.dat", "data/field/in-link"), 0);
  struct Case {
    std::string path;
    bool opens;
  };
  // Being the right file is not enough. The absolute path and "sub/../inside.dat" both lead to
  // inside.dat and are refused for the way they are written, while in-link opens because its
  // target is inside. A folder, an absent file and an empty path get no handle either.
  const Case cases[] = {
      {"data/field/inside.dat", true},
      {"./data/field/in-link", true},
      {folder_.path() + "/data/field/inside.dat", false},
      {"/etc/passwd", false},
      {"data/field/../../other/secret.txt", false},
      {"data/field/sub/../inside.dat", false},
      {"other/secret.txt", false},
      {"data/field/out-link", false},
      {"data/field/out-dir/secret.txt", false},
      {"data\\field\\inside.dat", false},
      {"data/field/inside.dat\n", false},
      {"data/field", false},
      {"data/field/missing.dat", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const ft::FileTransferOpenResponse opened = provider_.open(open_request(c.path));
    EXPECT_EQ(opened.handle() >= 0, c.opens);
    // A refusal still carries the requested paths, so the peer can tell which request it answers.
    EXPECT_EQ(opened.source_path().path(), c.path);
    EXPECT_TRUE(opened.has_target_path());
  }
}

TEST_F(FileTransferProviderTest, UnknownHandlesAndTooManyOpenFilesAreRefused) {
  // No file was opened, so handle 7 is unknown. The answer repeats handle and offset and has no
  // chunk field at all.
  auto answer = provider_.read(content_request(7, 123));
  ASSERT_TRUE(std::holds_alternative<ft::FileTransferContentResponse>(answer));
  const auto& content = std::get<ft::FileTransferContentResponse>(answer);
  EXPECT_EQ(content.length(), -1);
  EXPECT_EQ(content.status(), ft::FileTransferBadStatus);
  EXPECT_EQ(content.offset(), 123u);
  EXPECT_EQ(content.handle(), 7);
  EXPECT_FALSE(content.has_chunk());

  write_file_text("data/field/a.dat", "a");
  // Opening the same file again takes another place each time, so one file is enough to reach the
  // limit. The next open is refused with -1.
  for (std::size_t i = 0; i < FileTransferProvider::kMaxOpenFiles; ++i) {
    EXPECT_GE(provider_.open(open_request("data/field/a.dat")).handle(), 0);
  }
  EXPECT_EQ(provider_.open(open_request("data/field/a.dat")).handle(), -1);
}

}  // namespace
