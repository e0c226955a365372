// The writer's file services: deletions with their texts, generic writes
// (appended whole, or replaced only when written whole), summary files, and
// the deletions the companion application lists, which stay inside the
// watch folders.
#include <glib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <optional>

#include "ClientFarmFieldConfig.pb.h"
#include "companion/companion_message_ids.h"
#include "dataproc/events/field_map_file_generic_write_event.h"
#include "dataproc/events/field_summary_events.h"
#include "event/event_bus.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_future.h"
#include "event/event_object_wrapper.h"
#include "fieldmap/field_map_file_events.h"
#include "fieldmap/field_map_requests.h"
#include "filetransfer.pb.h"
#include "mapping/recording/field_map_writer_fixture.h"
#include "packets/data_proc_packets.h"
#include "support/debug_log_lines.h"
#include "thread_comm/thread_inboxes.h"

using veltrin::event::FieldMapFileCopyEvent;
using veltrin::event::FieldMapFileDeleteEvent;
using veltrin::event::FieldMapFileGenericWriteEvent;
using veltrin::event::FieldMapSummaryDataEvent;

namespace {

// Sends file requests to the writer and compares both the completion's text and the files left on
// disk. Most tests hand the event straight to the writer, so the answer is there when the call
// returns. Two tests call initialize() and go through the dispatcher or the bus instead; they must
// wait for a later delete request to be answered before they look at files or logs. Paths are
// relative, so everything happens under the working directory.
bool files_test_exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS); }

}  // namespace

class FieldMapWriterFilesTest : public FieldMapWriterFixture {
 protected:
  // The completion's answer: nothing while none came, "" for success.
  using Answer = std::optional<std::string>;

  // The completion writes to a local by reference, so the writer has to answer before processEvent
  // returns. A null error becomes "", while an answer that never came stays empty and compares
  // unequal to "", so silence can't pass for success.
  Answer remove(const std::vector<std::string>& paths, const std::vector<std::string>& quiet = {}) {
    Answer answer;
    auto request = std::make_shared<FieldMapFileDeleteEvent>(
        nullptr, [&answer](const std::string* error) { answer = error ? *error : ""; });
    request->paths() = paths;
    request->quietPaths() = quiet;
    writer_->processEvent(request);
    return answer;
  }
  Answer write(const std::string& name, const std::string& content, bool append) {
    Answer answer;
    auto request = std::make_shared<FieldMapFileGenericWriteEvent>(
        name, append, [&answer](const std::string* error) { answer = error ? *error : ""; });
    // Streaming the std::string keeps NUL bytes inside the content, which a C string would cut
    // off.
    request->content() << content;
    writer_->processEvent(request);
    return answer;
  }
};

TEST_F(FieldMapWriterFilesTest, DeletionsReportTheFirstFailureOrThatSeveralFailed) {
  // A missing quiet path counts as no failure. In the last case "a" stands between two missing
  // files and must still be gone afterwards: a failure doesn't stop the deletions behind it, and
  // the second one changes the answer from the file's name to the general text.
  const struct {
    const char* name;
    std::vector<std::string> paths;
    std::vector<std::string> quiet;
    std::string answer;
  } cases[] = {
      {"all deleted", {"a"}, {"missing-quiet"}, ""},
      {"one fails", {"a", "missing-1"}, {}, "Failed to delete the file missing-1"},
      {"two fail", {"missing-1", "a", "missing-2"}, {}, "Failed to delete multiple files."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case deletes "a", so it is made anew every time.
    write_file_text("a", "x");
    EXPECT_EQ(remove(c.paths, c.quiet), c.answer);
    EXPECT_FALSE(files_test_exists("a"));
  }
}

TEST_F(FieldMapWriterFilesTest, TheFileBeingWrittenIsNeverDeleted) {
  // No stop() follows, so the writer still has the file open when the deletion is asked for.
  start();
  EXPECT_EQ(remove({data_file(0)}), "Failed to delete the file " + data_file(0));
  EXPECT_TRUE(files_test_exists(data_file(0)));
}

TEST_F(FieldMapWriterFilesTest, AppendingWritesEveryByteAndCreatesNoFolder) {
  write_file_text("log.txt", "start;");
  // The length is needed: without it the string would end at the NUL and hold only "a". The file
  // then has the 6 bytes of "start;" and these 3.
  const std::string content("a\0b", 3);
  EXPECT_EQ(write("log.txt", content, true), "");
  EXPECT_EQ(read_file_text("log.txt"), "start;" + content);
  EXPECT_EQ(write("sub/dir/new.txt", "n", true), "");
  EXPECT_EQ(read_file_text("sub/dir/new.txt"), "n");
}

TEST_F(FieldMapWriterFilesTest, ReplacingLeavesNoTemporaryAndKeepsTheFileOnFailure) {
  write_file_text("config.txt", "old");
  EXPECT_EQ(write("config.txt", "new", false), "");
  EXPECT_EQ(read_file_text("config.txt"), "new");
  EXPECT_FALSE(files_test_exists("config.txt.temp"));

  // A plain file stands where the folder would have to be, so the write fails while making the
  // folder, and the answer names the folder rather than the file.
  write_file_text("blocker", "a file");
  EXPECT_EQ(write("blocker/x.txt", "x", false), "Error creating blocker");
  EXPECT_FALSE(files_test_exists("blocker.temp"));

  // Here the temporary can be written, but a file can't be renamed over a directory. The failure
  // comes at the last step, and the temporary must still be removed.
  ASSERT_EQ(g_mkdir_with_parents("folder/inside", 0777), 0);
  EXPECT_EQ(write("folder", "x", false), "Failed to rename folder.temp to folder");
  EXPECT_TRUE(g_file_test("folder/inside", G_FILE_TEST_IS_DIR));
  EXPECT_FALSE(files_test_exists("folder.temp"));
}

TEST_F(FieldMapWriterFilesTest, AReplacementCreatesAMissingFileAndMayLeaveItEmpty) {
  struct Case {
    const char* name;
    const char* content;
  };
  for (const Case& c : {Case{"fresh.csv", "a,b\n"}, Case{"data/empty.csv", ""}}) {
    EXPECT_EQ(write(c.name, c.content, false), "") << c.name;
    // Existence is asserted before the text is compared, so the empty case needs a real file and
    // not just empty text.
    ASSERT_TRUE(files_test_exists(c.name)) << c.name;
    EXPECT_EQ(read_file_text(c.name), c.content) << c.name;
    EXPECT_FALSE(files_test_exists(std::string(c.name) + ".temp")) << c.name;
  }
}

// A drive that takes only part of the content: the old file stays as it
// was, and the requester hears of the failure. The file size limit stands
// for the drive for the length of the one write (in the test process
// itself: a child forked from this threaded process could inherit a lock
// another thread held and hang).
TEST_F(FieldMapWriterFilesTest, AReplacementThatCannotBeWrittenWholeChangesNothing) {
  write_file_text("config.txt", "old");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error the writer can report.
  const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered to 100 bytes. The hard limit stays as it was, since an
  // unprivileged process couldn't raise it again afterwards.
  const rlimit limit{100, saved.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const Answer answer = write("config.txt", std::string(100'000, 'n'), false);
  // The limit holds for the whole process, so it is lifted before any check can write output, and
  // before the signal handler is put back, as a write in between could otherwise end the test.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, saved_handler);
  EXPECT_EQ(answer, "Error writing config.txt.temp");
  EXPECT_EQ(read_file_text("config.txt"), "old");
  EXPECT_FALSE(files_test_exists("config.txt.temp"));
}

TEST_F(FieldMapWriterFilesTest, SummaryGoesToTheFieldFolderWithItsHeader) {
  FieldMapHeaderInfo header;
  auto field = std::make_shared<veltrin::protobuf::FieldConfig>();
  const std::string uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";  // summaries take uuid-shaped names only
  field->set_uuid(uuid);
  header.field_config = field;
  Answer answer;
  const auto completion = [&answer](const std::string* error) { answer = error ? *error : ""; };
  // The 3 becomes 0003 in the file name, and the 1 goes with the sidedress prefix.
  deliver<FieldMapSummaryDataEvent>(3, 1, header, std::string("S\0M", 3), completion);
  EXPECT_EQ(answer, "Error saving field summary data");  // no field folder yet

  ASSERT_EQ(g_mkdir_with_parents(("./data/" + uuid).c_str(), 0777), 0);
  deliver<FieldMapSummaryDataEvent>(3, 1, header, std::string("S\0M", 3), completion);
  EXPECT_EQ(answer, "");
  const std::string text = read_file_text("./data/" + uuid + "/sidedress_summary_0003.dat");
  // rfind from position 0 can match only at the start, so this checks the opening lines; the
  // configuration lines that follow are left unchecked up to the ending below.
  EXPECT_EQ(text.rfind("[Field Summary]\nfile_format=10\nfile_revision=0\n[Configuration]\n", 0), 0u) << text;
  // The data holds a NUL, so the length is given: 113 bytes up to the end of the [Data] line and 3
  // of data. It has to change with the text.
  const std::string block_end(
      "[Auxiliary Units]\ntessik_connector_hardware_version=0, 0, 0, 0\n"
      "down_force_control_present=No\nclm_serial=0\n[Data]\nS\0M",
      116);
  EXPECT_TRUE(text.ends_with(block_end)) << text;
  EXPECT_FALSE(files_test_exists("./data/" + uuid + "/sidedress_summary_0003.dat.temp"));
}

TEST_F(FieldMapWriterFilesTest, SummaryOfAFieldNameThatIsNotUuidShapedIsNotWritten) {
  // The folder exists, so the refusal can't come from a missing folder as in the first try of the
  // test before.
  ASSERT_EQ(g_mkdir_with_parents("./data/field-1", 0777), 0);
  FieldMapHeaderInfo header;
  auto field = std::make_shared<veltrin::protobuf::FieldConfig>();
  field->set_uuid(kField);
  header.field_config = field;
  Answer answer;
  const auto completion = [&answer](const std::string* error) { answer = error ? *error : ""; };
  deliver<FieldMapSummaryDataEvent>(3, 0, header, std::string("S"), completion);
  EXPECT_EQ(answer, "Error saving field summary data");
  EXPECT_FALSE(files_test_exists("./data/field-1/field_summary_0003.dat"));
}

// The list arrives as the companion link hands it over, on the dispatcher
// "default", and its deletions run on the writer's dispatcher.
TEST_F(FieldMapWriterFilesTest, CompanionDeletionsStayInsideTheWatchFolders) {
  writer_->initialize();
  // initialize() leaves a packet in this inbox. Whoever pops it has to release it, and its command
  // is read before that.
  void* asked = ThreadComm::data_proc_in_pop();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(*static_cast<int32_t*>(asked), PROC_CMD_PUBLISH_PLANTER_CONFIG);
  release_data_proc_packet(asked);

  ASSERT_EQ(g_mkdir_with_parents("./data/field-1", 0777), 0);
  ASSERT_EQ(g_mkdir_with_parents("outside", 0777), 0);
  write_file_text("./data/field-1/old.dat", "x");
  write_file_text("outside/victim", "x");
  // The link's target is resolved from ./data, so it leads to the outside folder. Both this link
  // and the ".." path below reach the same victim, one by name and one through the file system.
  ASSERT_EQ(symlink("../outside", "./data/link"), 0);
  veltrin::filetransfer::protobuf::FileTransferList list;
  const auto add = [&list](const char* folder, const char* name) {
    veltrin::filetransfer::protobuf::FileTransferFolder* entry = list.add_deleted();
    entry->set_path(folder);
    entry->add_file()->set_name(name);
  };
  add("./data/../outside", "victim");
  add("./data/link", "victim");
  // An allowed deletion placed last: it must still be carried out after the two refused ones.
  add("./data/field-1", "old.dat");
  const std::string bytes = list.SerializeAsString();
  take_log_lines();

  veltrin::event::EventInfo info;
  info.id = veltrin::companion::kFileTransferListId;
  info.tag1 = 160;
  auto future = std::make_shared<veltrin::event::EventFuture>();
  veltrin::event::EventDispatcherRegistry::instance().dispatch(
      std::make_shared<veltrin::event::EventObjectWrapper<ByteBuffer>>(
          info, ByteBuffer(bytes.data(), static_cast<uint32_t>(bytes.size())), future));
  ASSERT_FALSE(future->waitFor(20));
  // Answered after the list, which was queued before it.
  std::string error;
  EXPECT_EQ(request_field_map_file_delete("./data/none", &error), 0);

  EXPECT_TRUE(files_test_exists("outside/victim"));
  EXPECT_FALSE(files_test_exists("./data/field-1/old.dat"));
  // Taken only after the delete request was answered, when the list has been worked through. The
  // messages give folder and name joined as they were listed, not the place they resolve to.
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Error deleting ./data/../outside/victim as requested by Cultora\n"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Error deleting ./data/link/victim as requested by Cultora\n"),
            lines.end());
}

TEST_F(FieldMapWriterFilesTest, CopiesAnswerTheRequesterAndStopAtTheRecordedFilesOpeningSize) {
  Answer answer;
  // All copies share one answer, but each expected text differs from the one before it, so a copy
  // that never answers would fail its check.
  const auto completion = [&answer](const std::string* error) { answer = error ? *error : ""; };
  write_file_text("source.txt", "content");
  deliver<FieldMapFileCopyEvent>("source.txt", "copy.txt", completion);
  EXPECT_EQ(answer, "");
  EXPECT_EQ(read_file_text("copy.txt"), "content");
  deliver<FieldMapFileCopyEvent>("missing.txt", "copy.txt", completion);
  EXPECT_EQ(answer, "Error reading source file.");

  start();
  send(located(1));
  stop();
  // Read between the two runs, this is the file's content when the second start() opens it. The
  // copy made later must end there, without anything of the second location.
  const std::string first_run = read_file_text(data_file(0));
  start();  // continues the file
  send(located(2));
  deliver<FieldMapFileCopyEvent>(data_file(0), "recorded.dat", completion);
  EXPECT_EQ(answer, "");
  EXPECT_EQ(read_file_text("recorded.dat"), first_run);
}

TEST_F(FieldMapWriterFilesTest, PublishedEventsReachTheWriterOnItsDispatcher) {
  writer_->initialize();
  release_data_proc_packet(ThreadComm::data_proc_in_pop());
  veltrin::event::EventBus& bus = veltrin::event::EventBus::instance();
  FieldMapHeaderInfo header;
  // Start, record and stop go only through the bus and rely on being delivered in this order.
  bus.publish(std::make_shared<veltrin::event::FieldMapStartEvent>(kField, 2017, 0, 1, header));
  bus.publish(record(located(5)));
  bus.publish(std::make_shared<veltrin::event::FieldMapStopEvent>(0));
  std::string error;
  request_field_map_file_delete("./data/none", &error);  // answered after the events before it
  const std::vector<veltrin::protobuf::FieldMapDataSet> records = records_of(data_file(0));
  // Asserted first, since the next line reads records[0]. Its time of 5 shows that the record is
  // the one made from located(5).
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].location(0).monotonic_time_usec(), 5u);
}
