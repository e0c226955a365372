// The file transfer service against the messages it sends: files served in
// chunks with their CRC, paths confined to the root and the monitored
// folders, downloads stored only where the display asked and only as asked,
// resumed from their ".clft" file, checked at their close, and packages.
#include "companion/file_transfer_service.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "companion/file_transfer_events.h"
#include "companion/sent_to_companion.h"
#include "companion/session_events.h"
#include "support/clean_bus.h"
#include "support/named_log_capture.h"
#include "support/published_events.h"
#include "companion/transfer_bytes.h"
#include "support/temp_dir.h"
#include "util/byte_buffer.h"
#include "util/command_output.h"

namespace companion_test {
namespace {

namespace ft = veltrin::filetransfer::protobuf;
namespace fte = veltrin::filetransfer::event;
using veltrin::companion::MonitoredFolders;
using veltrin::filetransfer::FileTransferService;
using transfer_test::crc_of;
using transfer_test::path_exists;
using transfer_test::pattern_bytes;

// The event a paired session's frame makes.
template <typename E>
std::shared_ptr<E> received(const google::protobuf::MessageLite& message) {
  // The message goes through its serialized form, so the handlers see what deserialize() makes of
  // the bytes. Callers pass get() of the returned pointer, which keeps the event alive only until
  // the end of that statement.
  const std::string bytes = message.SerializeAsString();
  auto event = std::make_shared<E>();
  ByteBuffer payload(bytes.data(), static_cast<uint32_t>(bytes.size()));
  event->deserialize(payload);
  return event;
}

// What a payload-less event carries.
struct Nothing {
  // PublishedEvents wants a value for each event; the constant 0 leaves only the number of events
  // to check.
  template <typename Event>
  int operator()(Event&) const {
    return 0;
  }
};

ft::FileTransferPath path_of(const std::string& path) {
  ft::FileTransferPath message;
  message.set_path(path);
  return message;
}

// The tests call the service's handlers directly and read its answers from sent_, where message
// ids tell them apart: 0xDECAF001 and 002 are the open request and response, 003 and 004 those for
// content, 005 and 006 those for close. Each helper takes what was sent, so a message left over
// from one step would be counted in the next.
class FileTransferServiceTest : public BusTest {
 protected:
  FileTransferServiceTest() : working_(folder_.path()) {
    // "other" and "temp" are made but not monitored: the first is out of bounds for the peer, the
    // second holds downloads and packages.
    for (const char* folder : {"config", "data", "log", "other", "temp"}) mkdir(folder, 0755);
    // Paths in messages start at this root, so "/data/a.bin" is "./data/a.bin" on disk.
    service_->setRootFolder(".");
    service_->setTempFolder("./temp");
    // Files ending in ".log" are closed with 0xFFFF and without validation, as the orv.log case
    // below expects.
    service_->addChecksumExclusion(".log");
    service_->addResumePattern(R"((.*)field_map_(.*)\.dat)");
  }

  ft::FileTransferOpenResponse open(const std::string& source) {
    ft::FileTransferOpenRequest request;
    request.set_priority(ft::FileTransferLowPriority);
    request.mutable_source_path()->set_path(source);
    request.mutable_target_path()->set_path("/tablet/x");
    service_->processOpenRequest(received<fte::FileTransferOpenRequestEvent>(request).get());
    const std::vector<Sent> sent = sent_.take();
    EXPECT_EQ(ids_of(sent), std::vector<uint32_t>{0xDECAF002});
    // An empty response stands in when nothing was sent, so a failed expectation does not go on to
    // index an empty vector.
    return sent.empty() ? ft::FileTransferOpenResponse() : sent[0].as<ft::FileTransferOpenResponse>();
  }

  // Asks for the chunk at offset; the one message sent in answer.
  Sent request(int32_t handle, uint32_t offset) {
    ft::FileTransferContentRequest request;
    request.set_handle(handle);
    request.set_offset(offset);
    service_->processContentRequest(received<fte::FileTransferContentRequestEvent>(request).get());
    const std::vector<Sent> sent = sent_.take();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? Sent() : sent[0];
  }

  // Pulls a whole file; its bytes and the close response.
  std::pair<std::string, ft::FileTransferCloseResponse> pull(int32_t handle) {
    std::string bytes;
    for (;;) {
      // The bytes collected so far give the next offset, so the file is read in order from 0 until
      // the service answers with the close.
      const Sent answer = request(handle, static_cast<uint32_t>(bytes.size()));
      if (answer.id == 0xDECAF006) return {bytes, answer.as<ft::FileTransferCloseResponse>()};
      const auto chunk = answer.as<ft::FileTransferContentResponse>();
      EXPECT_EQ(answer.id, 0xDECAF004u);
      EXPECT_EQ(chunk.status() == ft::FileTransferBadStatus, false);
      bytes += chunk.chunk();
      // An answer without bytes would repeat the same offset forever, so it ends the loop with a
      // default close response.
      if (chunk.chunk().empty()) return {bytes, {}};
    }
  }

  // In this direction the other side picks the handle, so the tests pass any number and use it in
  // the messages that follow.
  void respond_open(int32_t handle, const std::string& source, const std::string& target) {
    ft::FileTransferOpenResponse response;
    response.set_handle(handle);
    response.mutable_source_path()->set_path(source);
    response.mutable_target_path()->set_path(target);
    service_->processOpenResponse(received<fte::FileTransferOpenResponseEvent>(response).get());
  }

  // chunk and length are separate so that a test can make them disagree.
  void respond_content(int32_t handle, uint32_t offset, const std::string& chunk, ft::FileTransferStatus status,
                       int32_t length) {
    ft::FileTransferContentResponse response;
    response.set_handle(handle);
    response.set_offset(offset);
    response.set_length(length);
    response.set_status(status);
    response.set_chunk(chunk);
    service_->processContentResponse(received<fte::FileTransferContentResponseEvent>(response).get());
  }

  void respond_close(int32_t handle, uint32_t checksum, bool validate = true) {
    ft::FileTransferCloseResponse response;
    response.set_handle(handle);
    response.set_checksum(checksum);
    response.set_validate_checksum(validate);
    service_->processCloseResponse(received<fte::FileTransferCloseResponseEvent>(response).get());
  }

  // Answers the display's content requests from bytes, from the offset of
  // its first one, until it closes; the offsets it asked for.
  std::vector<uint32_t> serve(int32_t handle, const std::string& bytes) {
    std::vector<uint32_t> offsets;
    for (;;) {
      const std::vector<Sent> sent = sent_.take();
      // Anything but a single content request ends the loop. That message has already been taken,
      // so a close request sent after the last chunk is not seen by the caller.
      if (sent.size() != 1 || sent[0].id != 0xDECAF003) return offsets;
      const uint32_t offset = sent[0].as<ft::FileTransferContentRequest>().offset();
      offsets.push_back(offset);
      // substr throws for a start beyond the string, hence the limit. At an offset equal to the
      // size the chunk is empty, which is the answer a fully held file needs.
      const std::string chunk = bytes.substr(std::min<std::size_t>(offset, bytes.size()), 16384);
      // For 40000 bytes the third offset is 32768 and its chunk has 7232 bytes, which together
      // reach the end and turn the status into end of file.
      const bool last = offset + chunk.size() >= bytes.size();
      respond_content(handle, offset, chunk, last ? ft::FileTransferEOFStatus : ft::FileTransferGoodStatus,
                      static_cast<int32_t>(chunk.size()));
    }
  }

  void download(const std::string& source) {
    service_->processHighPriorityDownload(received<fte::FileTransferHighPriorityDownloadEvent>(path_of(source)).get());
  }

  TempDir folder_;
  ScopedWorkingDir working_;
  SentToCompanion sent_{"transfer-test-sent"};
  // The fixed clock makes the support package's name predictable.
  std::shared_ptr<FileTransferService> service_ = std::make_shared<FileTransferService>(
      MonitoredFolders({"./config", "./data", "./log"}), [] { return int64_t{1700000000123}; });
};

TEST_F(FileTransferServiceTest, FilesAreServedInChunksAndClosedWithTheirCrc) {
  struct Case {
    const char* path;
    std::size_t size;
    std::vector<std::pair<std::size_t, ft::FileTransferStatus>> chunks;
    uint32_t checksum;  // 0: the file's CRC
    bool validate;
  };
  // 20000 bytes split into 16384 and 3616. A file of exactly 16384 bytes gets a single good chunk,
  // since only the read after it finds the end. The empty file has a checksum of 0xFFFF that is
  // still to be validated, unlike the log file with the same number.
  const Case cases[] = {
      {"/data/a.bin", 20000, {{16384, ft::FileTransferGoodStatus}, {3616, ft::FileTransferEOFStatus}}, 0, true},
      {"/data/b.bin", 16384, {{16384, ft::FileTransferGoodStatus}}, 0, true},
      {"/data/empty.bin", 0, {}, 0xFFFF, true},
      {"/log/orv.log", 100, {{100, ft::FileTransferEOFStatus}}, 0xFFFF, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string bytes = pattern_bytes(c.size);
    write_file_text(std::string(".") + c.path, bytes);
    const ft::FileTransferOpenResponse opened = open(c.path);
    ASSERT_GE(opened.handle(), 0);
    uint32_t offset = 0;
    for (const auto& [length, status] : c.chunks) {
      const Sent answer = request(opened.handle(), offset);
      ASSERT_EQ(answer.id, 0xDECAF004u);
      const auto chunk = answer.as<ft::FileTransferContentResponse>();
      EXPECT_EQ(chunk.length(), static_cast<int32_t>(length));
      EXPECT_EQ(chunk.status(), status);
      EXPECT_EQ(chunk.chunk(), bytes.substr(offset, length));
      offset += static_cast<uint32_t>(length);
    }
    // The read at the end is answered by the close response.
    const Sent last = request(opened.handle(), offset);
    ASSERT_EQ(last.id, 0xDECAF006u);
    const auto closed = last.as<ft::FileTransferCloseResponse>();
    EXPECT_EQ(closed.handle(), opened.handle());
    EXPECT_EQ(closed.checksum(), c.checksum != 0 ? c.checksum : crc_of(bytes));
    EXPECT_EQ(closed.validate_checksum(), c.validate);
    // The handle is gone.
    const Sent after = request(opened.handle(), 0);
    EXPECT_EQ(after.as<ft::FileTransferContentResponse>().status(), ft::FileTransferBadStatus);
    EXPECT_EQ(after.as<ft::FileTransferContentResponse>().length(), -1);
  }
}

TEST_F(FileTransferServiceTest, OpenResponsesCarryTheRequestConsecutiveHandlesAndResume) {
  write_file_text("data/field_map_7.dat", "x");
  write_file_text("data/other.dat", "y");
  const ft::FileTransferOpenResponse first = open("/data/field_map_7.dat");
  const ft::FileTransferOpenResponse second = open("/data/other.dat");
  EXPECT_GE(first.handle(), 0);
  // Only the step between handles is checked, not where the numbering begins.
  EXPECT_EQ(second.handle(), first.handle() + 1);
  EXPECT_TRUE(first.resume());
  EXPECT_FALSE(second.resume());
  EXPECT_EQ(first.source_path().path(), "/data/field_map_7.dat");
  EXPECT_EQ(first.target_path().path(), "/tablet/x");
  EXPECT_EQ(first.priority(), ft::FileTransferLowPriority);
  // The record is kept under the handle and holds the path as the peer wrote it.
  EXPECT_EQ(service_->stat().records().at(first.handle()).path, "/data/field_map_7.dat");
}

TEST_F(FileTransferServiceTest, PathsOutsideTheRootOrTheFoldersGetNoHandle) {
  write_file_text("other/secret.txt", "secret");
  // The pairing key lies in a monitored folder and must still not be served.
  write_file_text("config/companion_pairing.key", std::string(32, 'k'));
  write_file_text("config/config.txt", "ok");
  ASSERT_EQ(symlink("../other/secret.txt", "data/link.txt"), 0);
  mkdir("data/folder", 0755);
  // "/data/link.txt" has an allowed name, but its target is in "other". "config/config.txt" lacks
  // the leading slash; the same file opens below with it, which also shows that the key is refused
  // for itself and not for its folder.
  for (const char* path : {"/../etc/passwd", "/data/../other/secret.txt", "/data/link.txt", "/other/secret.txt",
                           "/config/companion_pairing.key", "config/config.txt", "/data/folder", "/data/none",
                           "", "/data\\x"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(open(path).handle(), -1);
  }
  EXPECT_GE(open("/config/config.txt").handle(), 0);
}

TEST_F(FileTransferServiceTest, ADownloadIsStoredAtTheDisplaysTargetAndCommittedWhenItsCrcMatches) {
  const std::string bytes = pattern_bytes(40000);
  download("/tablet/rx/field.zip");
  const std::vector<Sent> asked = sent_.take();
  ASSERT_EQ(ids_of(asked), std::vector<uint32_t>{0xDECAF001});
  const auto request = asked[0].as<ft::FileTransferOpenRequest>();
  EXPECT_EQ(request.priority(), ft::FileTransferHighPriority);
  EXPECT_EQ(request.source_path().path(), "/tablet/rx/field.zip");
  // The target is the temp folder plus the last component of the source, settled before the other
  // side answers.
  EXPECT_EQ(request.target_path().path(), "/temp/field.zip");

  // The answer's target is not where the file goes.
  respond_open(9, "/tablet/rx/field.zip", "/../../evil");
  // Three requests cover 40000 bytes, each offset following from the bytes stored before it.
  EXPECT_EQ(serve(9, bytes), (std::vector<uint32_t>{0, 16384, 32768}));
  // Until the close response arrives the bytes stay under the ".clft" name, so an unchecked file
  // does not appear under its final one.
  EXPECT_TRUE(path_exists("temp/field.zip.clft"));
  EXPECT_FALSE(path_exists("temp/field.zip"));
  respond_close(9, crc_of(bytes));
  EXPECT_EQ(read_file_text("temp/field.zip"), bytes);
  EXPECT_FALSE(path_exists("temp/field.zip.clft"));
  EXPECT_FALSE(path_exists("../evil"));
}

TEST_F(FileTransferServiceTest, AnInterruptedDownloadResumesFromItsClftFile) {
  const std::string bytes = pattern_bytes(40000);
  download("/tablet/big.bin");
  sent_.take();
  respond_open(3, "/tablet/big.bin", "");
  sent_.take();
  // One good chunk is stored and the session ends before the next arrives, leaving 16384 of 40000
  // bytes.
  respond_content(3, 0, bytes.substr(0, 16384), ft::FileTransferGoodStatus, 16384);
  service_->processSessionClose(nullptr);
  sent_.take();
  EXPECT_EQ(read_file_text("temp/big.bin.clft"), bytes.substr(0, 16384));

  download("/tablet/big.bin");
  sent_.take();
  // The new session gives another handle, so the partial file has to be found by name and not by
  // handle.
  respond_open(4, "/tablet/big.bin", "");
  EXPECT_EQ(serve(4, bytes), (std::vector<uint32_t>{16384, 32768}));
  // The CRC is that of all 40000 bytes, so the part kept from the first session is checked as
  // well.
  respond_close(4, crc_of(bytes));
  EXPECT_EQ(read_file_text("temp/big.bin"), bytes);
}

TEST_F(FileTransferServiceTest, AnExistingCompleteFileIsAskedForAtItsSizeAndValidated) {
  const std::string bytes = pattern_bytes(20000);
  // The file has its final name and no ".clft" beside it, as after a finished download.
  write_file_text("temp/u_2", bytes);
  service_->processSoftwareUpdateDownload(
      received<fte::FileTransferSoftwareUpdateDownloadEvent>(path_of("/tablet/u_2")).get());
  const std::vector<Sent> asked = sent_.take();
  ASSERT_EQ(ids_of(asked), std::vector<uint32_t>{0xDECAF001});
  EXPECT_EQ(asked[0].as<ft::FileTransferOpenRequest>().priority(), ft::FileTransferLowPriority);
  respond_open(1, "/tablet/u_2", "");
  // The only request is at 20000, the size on disk. serve() answers with an empty end-of-file
  // chunk, which is accepted where a good status without bytes would not be.
  EXPECT_EQ(serve(1, bytes), std::vector<uint32_t>{20000});
  // No byte was transferred, so the CRC is the check that the file already there is the one
  // offered.
  respond_close(1, crc_of(bytes));
  EXPECT_EQ(read_file_text("temp/u_2"), bytes);
}

TEST_F(FileTransferServiceTest, ASoftwareUpdateDeletesOnlyOlderUpdatesOfItsFamily) {
  // For an update named u_2, u_1 is older and goes. u_2.clft is the partial copy of the requested
  // update, v belongs to another family, and u_0 has an older name but is a folder.
  write_file_text("temp/u_1", "old");
  write_file_text("temp/u_2.clft", "partial");
  write_file_text("temp/v", "other");
  mkdir("temp/u_0", 0755);
  service_->processSoftwareUpdateDownload(
      received<fte::FileTransferSoftwareUpdateDownloadEvent>(path_of("/tablet/u_2")).get());
  EXPECT_FALSE(path_exists("temp/u_1"));
  EXPECT_TRUE(path_exists("temp/u_2.clft"));
  EXPECT_TRUE(path_exists("temp/v"));
  EXPECT_TRUE(path_exists("temp/u_0"));
  // The partial file is continued.
  sent_.take();
  respond_open(2, "/tablet/u_2", "");
  // "partial" has 7 bytes, so the download goes on at offset 7.
  EXPECT_EQ(sent_.take()[0].as<ft::FileTransferContentRequest>().offset(), 7u);
}

TEST_F(FileTransferServiceTest, ABadChecksumDeletesTheDownload) {
  const std::string bytes = pattern_bytes(100);
  const uint16_t crc = crc_of(bytes);
  // The first value differs in one bit. The second has the right low 16 bits and one bit above
  // them, so it would pass if the received number were cut to 16 bits before the comparison.
  for (const uint32_t checksum : {uint32_t{crc} ^ 1u, uint32_t{crc} + 0x10000u}) {
    SCOPED_TRACE(checksum);
    NamedLogCapture log(FileTransferService::kLoggerName, 3);
    download("/tablet/f.bin");
    sent_.take();
    respond_open(5, "/tablet/f.bin", "");
    serve(5, bytes);
    respond_close(5, checksum);
    // Neither name may remain: a kept partial file would be continued by the next download and
    // fail the same way.
    EXPECT_FALSE(path_exists("temp/f.bin"));
    EXPECT_FALSE(path_exists("temp/f.bin.clft"));
    const auto lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 matches only at the start of the line, which leaves the rest of the
    // text open.
    EXPECT_EQ(lines[0].rfind("bad checksum, handle:5, expected:" + std::to_string(checksum), 0), 0u);
  }
}

TEST_F(FileTransferServiceTest, AnswersThatDoNotFitTheRequestAbandonTheDownload) {
  struct Case {
    const char* name;
    uint32_t offset;
    std::string chunk;
    int32_t length;
    ft::FileTransferStatus status;
  };
  // The service has asked for offset 0. Except for the first two cases and the negative length,
  // offset, length and chunk agree, so the rejection must come from the size limit, the bad status
  // or the lack of progress.
  const Case cases[] = {
      {"other offset", 10, "abc", 3, ft::FileTransferGoodStatus},
      {"length beyond the chunk", 0, "abc", 16384, ft::FileTransferGoodStatus},
      {"negative length", 0, "abc", -1, ft::FileTransferGoodStatus},
      {"chunk too large", 0, std::string(16385, 'x'), 16385, ft::FileTransferGoodStatus},
      {"bad status", 0, "abc", 3, ft::FileTransferBadStatus},
      {"good without bytes", 0, "", 0, ft::FileTransferGoodStatus},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    download("/tablet/f.bin");
    sent_.take();
    respond_open(6, "/tablet/f.bin", "");
    sent_.take();
    respond_content(6, c.offset, c.chunk, c.status, c.length);
    // The service answers with a close request instead of asking for the next chunk.
    EXPECT_EQ(ids_of(sent_.take()), std::vector<uint32_t>{0xDECAF005});
    // This close asks for no validation, which must not turn the abandoned download into a
    // finished file.
    respond_close(6, 0, false);
    EXPECT_FALSE(path_exists("temp/f.bin"));
    EXPECT_FALSE(path_exists("temp/f.bin.clft"));
  }
}

TEST_F(FileTransferServiceTest, UnrequestedOpenResponsesAndUnsafeNamesStoreNothing) {
  // No download was started, so this answer matches no request and its target must not be used.
  respond_open(1, "/tablet/never-asked.bin", "/temp/never-asked.bin");
  write_file_text("temp/keep", "k");
  // None of these has a usable last component; "." would make the temp folder itself the target.
  for (const char* source : {"", "/tablet/", "/tablet/..", "/tablet/.", "."}) {
    SCOPED_TRACE(source);
    download(source);
  }
  // This covers the open response as well: the service sent neither a content request for it nor
  // an open request for any of the names.
  EXPECT_TRUE(sent_.take().empty());
  EXPECT_FALSE(path_exists("temp/never-asked.bin.clft"));
  EXPECT_EQ(read_file_text("temp/keep"), "k");
}

TEST_F(FileTransferServiceTest, TheSupportPackageIsOfferedAndDeletedWhenClosed) {
  write_file_text("config/config.txt", "config");
  write_file_text("log/orv.log", "log");
  service_->addSupportFile("/config/config.txt");
  service_->addSupportFile("/log/orv.log");
  // A listed file that does not exist is left out and does not stop the package.
  service_->addSupportFile("/log/missing.txt");
  service_->processSupportFilesRequest(
      received<fte::FileTransferSupportFilesRequestEvent>(path_of("/tablet/support.zip")).get());
  const std::vector<Sent> sent = sent_.take();
  // The request is answered by an open response that already has a handle, so the other side can
  // read the package without an open request of its own.
  ASSERT_EQ(ids_of(sent), std::vector<uint32_t>{0xDECAF002});
  const auto offered = sent[0].as<ft::FileTransferOpenResponse>();
  // The number is the fixed clock's value. The package lies in "temp", which is not monitored, yet
  // the service serves it because it made it.
  EXPECT_EQ(offered.source_path().path(), "/temp/SupportFiles_1700000000123.zip");
  EXPECT_EQ(offered.target_path().path(), "/tablet/support.zip");
  ASSERT_GE(offered.handle(), 0);
  ASSERT_TRUE(path_exists("temp/SupportFiles_1700000000123.zip"));
  const auto [bytes, closed] = pull(offered.handle());
  // Zip files begin with "PK".
  EXPECT_EQ(bytes.substr(0, 2), "PK");
  EXPECT_EQ(closed.checksum(), crc_of(bytes));
  // Reading to the end closed the handle, and with that the package is removed.
  EXPECT_FALSE(path_exists("temp/SupportFiles_1700000000123.zip"));
}

TEST_F(FileTransferServiceTest, SystemPackagesHoldOnlyFilesChangedSinceTheLastOneReceived) {
  write_file_text("config/a.txt", "a");
  write_file_text("data/b.csv", "b");
  const auto set_time = [](const char* path, time_t seconds) {
    // utime takes seconds for both the access and the modification time.
    const utimbuf times{seconds, seconds};
    ASSERT_EQ(utime(path, &times), 0);
  };
  set_time("config/a.txt", 1000);
  set_time("data/b.csv", 2000);
  service_->addSystemFile("/config/a.txt");
  service_->addSystemFile("/data/b.csv");
  service_->addSystemFile("/data/none.txt");
  const auto ask = [&] {
    service_->processSystemFilesRequest(
        received<fte::FileTransferSystemFilesRequestEvent>(path_of("/tablet/system.zip")).get());
    return sent_.take();
  };
  PublishedEvents<fte::FileTransferSystemFilesSuccessfulEvent, Nothing> successes("transfer-test-success");
  const auto receive = [&](const std::vector<Sent>& sent) {
    // Reading the package to its end is what publishes the success event. The test then calls the
    // handler for it, after which the files sent count as received.
    pull(sent[0].as<ft::FileTransferOpenResponse>().handle());
    EXPECT_EQ(successes.take().size(), 1u);
    service_->processSystemFilesSuccessful(nullptr);
  };

  std::vector<Sent> first = ask();
  ASSERT_EQ(ids_of(first), std::vector<uint32_t>{0xDECAF002});
  // The name holds the newest modification time in milliseconds: 2000 seconds of b.csv, not the
  // 1000 of a.txt.
  EXPECT_EQ(first[0].as<ft::FileTransferOpenResponse>().source_path().path(), "/temp/SystemFiles_2000000.zip");
  // Closed before its end: asked again, offered again.
  ft::FileTransferCloseRequest close;
  // Closing after no reads at all gives a close response but no success event, so the same files
  // must be offered again.
  close.set_handle(first[0].as<ft::FileTransferOpenResponse>().handle());
  service_->processCloseRequest(received<fte::FileTransferCloseRequestEvent>(close).get());
  EXPECT_EQ(ids_of(sent_.take()), std::vector<uint32_t>{0xDECAF006});
  EXPECT_TRUE(successes.take().empty());
  first = ask();
  ASSERT_EQ(ids_of(first), std::vector<uint32_t>{0xDECAF002});
  receive(first);
  // Nothing changed after the package received, so the request gets no answer, not even an empty
  // package.
  EXPECT_TRUE(ask().empty());

  // 3000 is later than the 2000 of the last package, so a.txt is due again while b.csv is not.
  set_time("config/a.txt", 3000);
  const std::vector<Sent> second = ask();
  ASSERT_EQ(ids_of(second), std::vector<uint32_t>{0xDECAF002});
  const auto offered = second[0].as<ft::FileTransferOpenResponse>();
  EXPECT_EQ(offered.source_path().path(), "/temp/SystemFiles_3000000.zip");
  std::string listing;
  // unzip -Z1 prints one name per line. The single line shows that b.csv was left out and that
  // names are stored without their folder.
  ASSERT_EQ(read_command_output({"unzip", "-Z1", "temp/SystemFiles_3000000.zip"}, listing), 0);
  EXPECT_EQ(listing, "a.txt\n");
}

}  // namespace
}  // namespace companion_test
