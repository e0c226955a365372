// The requesting side of file copies, against the provider: whole copies,
// resumed ones, a bad checksum, and answers that do not fit the request.
#include "companion/file_transfer_download.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <variant>

#include "companion/file_transfer_provider.h"
#include "support/temp_dir.h"

namespace {

namespace ft = veltrin::filetransfer::protobuf;
using veltrin::companion::FileTransferDownload;
using veltrin::companion::FileTransferProvider;
using veltrin::companion::MonitoredFolders;
using Result = FileTransferDownload::Result;

// The i / 509 term keeps chunks apart. i * 13 alone repeats every 256 bytes, so the chunks at 0
// and 16384 would be equal; with the term, byte 16384 is 32 (16384 / 509) instead of 0, and a
// chunk stored at the wrong offset shows.
std::string served_bytes(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 13 + i / 509) & 0xFF);
  return bytes;
}

// The tests use relative paths, so folder_ and working_ come before the constructor body that
// makes the two folders. Members are built first, so provider_ is given the name "served" before
// that folder exists.
class FileTransferDownloadTest : public ::testing::Test {
 protected:
  FileTransferDownloadTest() : working_(folder_.path()) {
    mkdir("served", 0755);
    mkdir("downloads", 0755);
  }

  FileTransferDownload start(const std::string& source) {
    std::optional<FileTransferDownload> download =
        FileTransferDownload::create(source, "downloads", ft::FileTransferHighPriority);
    EXPECT_TRUE(download.has_value());
    return std::move(*download);
  }

  // Runs the exchange; tamper may change each content response in flight.
  template <typename Tamper>
  Result copy(FileTransferDownload& download, Tamper tamper, ft::FileTransferCloseResponse* last_close = nullptr) {
    ft::FileTransferOpenResponse opened = provider_.open(download.open_request());
    // The answer names a target outside "downloads"; the copy must still land where the download
    // chose before the open.
    opened.mutable_target_path()->set_path("../../evil");
    FileTransferDownload::Next next = download.on_open_response(opened);
    // Each pass answers one request, and 40000 bytes fit in three chunks. The bound turns a
    // download that keeps asking into a failure instead of a hang.
    for (int steps = 0; steps < 100; ++steps) {
      if (auto* ask = std::get_if<ft::FileTransferContentRequest>(&next)) {
        auto answer = provider_.read(*ask);
        // A read at the end of the file is answered with the close itself, as for an empty file or
        // one of 32768 bytes, so no close request is sent on this path.
        if (auto* closed = std::get_if<ft::FileTransferCloseResponse>(&answer)) {
          if (last_close != nullptr) *last_close = *closed;
          return download.on_close_response(*closed);
        }
        auto& content = std::get<ft::FileTransferContentResponse>(answer);
        tamper(content);
        next = download.on_content_response(content);
      } else if (auto* close = std::get_if<ft::FileTransferCloseRequest>(&next)) {
        // A rejected answer also comes through here, and this close is what makes the provider
        // give up its handle.
        const ft::FileTransferCloseResponse closed = provider_.close(*close);
        if (last_close != nullptr) *last_close = closed;
        return download.on_close_response(closed);
      } else {
        return Result::kFailed;
      }
    }
    ADD_FAILURE() << "the copy never ended";
    return Result::kFailed;
  }

  TempDir folder_;
  ScopedWorkingDir working_;
  FileTransferProvider provider_{MonitoredFolders({"served"}), {}};
};

TEST_F(FileTransferDownloadTest, CopiesLandAtTheOwnTargetWholeOrResumed) {
  struct Case {
    const char* name;
    std::size_t size;
    std::size_t held;  // bytes of a partial copy already there
  };
  // The sizes cover one short chunk, two full chunks, no chunk, a copy continued at 5000 and one
  // whose 16384 bytes are all held already.
  const Case cases[] = {{"a.dat", 100, 0}, {"b.dat", 32768, 0}, {"c.dat", 0, 0}, {"d.dat", 40000, 5000},
                        {"e.dat", 16384, 16384}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = served_bytes(c.size);
    write_file_text(std::string("served/") + c.name, bytes);
    // The held bytes must be on disk before start(), so that the download can find them and
    // continue.
    if (c.held > 0) write_file_text(std::string("downloads/") + c.name, bytes.substr(0, c.held));
    FileTransferDownload download = start(std::string("served/") + c.name);
    EXPECT_EQ(download.open_request().target_path().path(), std::string("downloads/") + c.name);
    EXPECT_EQ(copy(download, [](ft::FileTransferContentResponse&) {}), Result::kComplete);
    EXPECT_EQ(read_file_text(std::string("downloads/") + c.name), bytes);
  }
}

TEST_F(FileTransferDownloadTest, ADifferentCopyFailsTheChecksum) {
  write_file_text("served/f.dat", served_bytes(300));
  std::string wrong = served_bytes(300);
  // Byte 10 lies within the 200 bytes already held, so continuing at 200 does not fetch it again.
  // The provider's CRC covers all 300 bytes, and one flipped bit is enough to change it.
  wrong[10] = static_cast<char>(wrong[10] ^ 1);
  write_file_text("downloads/f.dat", wrong.substr(0, 200));
  FileTransferDownload download = start("served/f.dat");
  ft::FileTransferCloseResponse closed;
  EXPECT_EQ(copy(download, [](ft::FileTransferContentResponse&) {}, &closed), Result::kBadChecksum);
  EXPECT_EQ(download.expected_checksum(), closed.checksum());
  EXPECT_NE(download.actual_checksum(), closed.checksum());
}

TEST_F(FileTransferDownloadTest, AnswersThatDoNotFitTheRequestEndTheCopy) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*tamper)(ft::FileTransferContentResponse&);
  };
  // The first answer to a 20000 byte file has 16384 bytes and a good status, and each case spoils
  // one property of it.
  const Case cases[] = {
      {"another handle", [](ft::FileTransferContentResponse& r) { r.set_handle(r.handle() + 1); }},
      {"another offset", [](ft::FileTransferContentResponse& r) { r.set_offset(r.offset() + 1); }},
      {"length above the chunk", [](ft::FileTransferContentResponse& r) { r.set_length(r.length() + 1); }},
      {"chunk above the length", [](ft::FileTransferContentResponse& r) { r.mutable_chunk()->push_back('x'); }},
      {"negative length", [](ft::FileTransferContentResponse& r) { r.set_length(-1); }},
      {"bad status", [](ft::FileTransferContentResponse& r) { r.set_status(ft::FileTransferBadStatus); }},
      {"good without bytes",
       [](ft::FileTransferContentResponse& r) {
         // Length and chunk agree here, so only the status is wrong: a good answer without bytes
         // would leave the next offset where it was.
         r.set_length(0);
         r.clear_chunk();
         r.set_status(ft::FileTransferGoodStatus);
       }},
      {"over 16,384 bytes",
       [](ft::FileTransferContentResponse& r) {
         // Length and chunk agree again, so only the size limit can reject this one.
         r.mutable_chunk()->resize(16385);
         r.set_length(16385);
       }},
  };
  write_file_text("served/g.dat", served_bytes(20000));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A leftover from the previous case would count as a partial copy and change the first offset.
    std::remove("downloads/g.dat");
    FileTransferDownload download = start("served/g.dat");
    EXPECT_EQ(copy(download, c.tamper), Result::kFailed);
    // Zero open files shows that the download asked for a close after rejecting the answer, as the
    // provider was not yet at the end.
    EXPECT_EQ(provider_.open_files(), 0u);
    EXPECT_EQ(read_file_text("downloads/g.dat"), "");
  }
}

TEST_F(FileTransferDownloadTest, SourcesWithoutAPlainLastComponentAreNotRequested) {
  // The last component becomes the local file name. Here it is empty, "..", or holds a backslash
  // or a control byte.
  for (const char* source : {"served/", "served/..", "a\\b", "served/\x01", ""}) {
    SCOPED_TRACE(source);
    EXPECT_FALSE(FileTransferDownload::create(source, "downloads", ft::FileTransferLowPriority).has_value());
  }
  // An absolute source is fine, since only "x.zip" is used on this side.
  ASSERT_TRUE(FileTransferDownload::create("/abs/x.zip", "downloads", ft::FileTransferLowPriority).has_value());
}

TEST_F(FileTransferDownloadTest, AFailedOpenSendsNothingMore) {
  FileTransferDownload download = start("served/missing.dat");
  const ft::FileTransferOpenResponse opened = provider_.open(download.open_request());
  // With handle -1 there is nothing to read or close, so the download must produce neither
  // request.
  EXPECT_EQ(opened.handle(), -1);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(download.on_open_response(opened)));
}

}  // namespace
