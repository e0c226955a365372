// Requests to the field-map writer: the answer a requester gets, the events
// it publishes, and the requests that fail at once because no answer could
// come.
#include "fieldmap/field_map_requests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "event/event_bus.h"
#include "fieldmap/directory_copy.h"
#include "fieldmap/field_map_events.h"
#include "fieldmap/field_map_file_events.h"
#include "fieldmap/file_copy.h"
#include "support/clean_bus.h"
#include "support/published_events.h"
#include "support/temp_dir.h"

namespace {

using veltrin::event::EventBus;
using veltrin::event::EventWrapper;
using veltrin::event::FieldMapFileCopyEvent;
using veltrin::event::FieldMapFileCreatedEvent;
using veltrin::event::FieldMapFileDeleteEvent;
using veltrin::event::FieldMapTransferCommandEvent;

constexpr char kAnswering[] = "requests-test";
constexpr char kWriter[] = "field_map_writer";

EventBus& bus() { return EventBus::instance(); }

// Stands in for the writer: answers every copy and delete request with the
// text it holds (null: success) and notes what it was asked.
class Answerer {
 public:
  explicit Answerer(const char* dispatcher) {
    bus().subscribe<FieldMapFileCopyEvent>(
        owner_, std::function<void(FieldMapFileCopyEvent*)>([this](auto* event) {
          // Noted before complete() is called, because completing lets the requester go on and
          // read copies from its own thread.
          copies.push_back(event->source() + " > " + event->destination());
          if (copy_files) {
            std::string error;
            // A real copy, replacing the destination and without a limit. complete() takes a null
            // pointer for success and a pointer to the text for failure, so error is passed only
            // when the result is not 1.
            const bool copied = copy_file_locked(event->source(), event->destination(), 0, &error, -1) == 1;
            event->complete(copied ? nullptr : &error);
          } else {
            event->complete(answer ? &*answer : nullptr);
          }
        }),
        dispatcher);
    bus().subscribe<FieldMapFileDeleteEvent>(owner_, std::function<void(FieldMapFileDeleteEvent*)>([this](auto* event) {
                                               // Replaced by each request, whereas copies grows, so
                                               // after several deletes only the last one's paths
                                               // are left.
                                               deletes = event->paths();
                                               event->complete(answer ? &*answer : nullptr);
                                             }),
                                             dispatcher);
  }
  ~Answerer() { bus().unsubscribeAll(owner_.get()); }

  // Written before requests, read after them: the request's wait orders both.
  std::optional<std::string> answer;
  bool copy_files = false;
  std::vector<std::string> copies;
  std::vector<std::string> deletes;

 private:
  std::shared_ptr<int> owner_ = std::make_shared<int>();
};

// A delete nobody answers fails after its two seconds, not much later.
void expect_delete_unanswered_within_its_limit() {
  // The lower bound shows that the request really waited and did not give up at once; the upper
  // one is loose so that a slow machine still passes.
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(request_field_map_file_delete("c.dat", &error), 0);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(error, "The field-map writer did not answer.");
  EXPECT_GE(waited, std::chrono::seconds(2));
  EXPECT_LT(waited, std::chrono::seconds(10));
}

class FieldMapRequestsTest : public BusTest {};
using FieldMapRequestsDeathTest = FieldMapRequestsTest;

// Each row runs one copy and one delete with the same answer. A failure replaces the caller's
// text, a success leaves it alone, and a null error pointer is accepted with either answer.
TEST_F(FieldMapRequestsTest, TheAnswerGivesTheResultAndOnlyAFailureGivesAText) {
  Answerer writer(kAnswering);
  const struct {
    const char* name;
    std::optional<std::string> answer;
    bool error_out;
    int result;
    std::string error;
  } cases[] = {
      {"success", std::nullopt, true, 1, "older text"},
      {"failure", "Error: USB drive is full.", true, 0, "Error: USB drive is full."},
      {"success, no error out", std::nullopt, false, 1, "older text"},
      {"failure, no error out", "Error: USB drive is full.", false, 0, "older text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writer.answer = c.answer;
    std::string copy_error = "older text";
    EXPECT_EQ(request_field_map_file_copy(c.error_out ? &copy_error : nullptr, "a.dat", "b.dat"), c.result);
    EXPECT_EQ(copy_error, c.error);
    std::string delete_error = "older text";
    EXPECT_EQ(request_field_map_file_delete("c.dat", c.error_out ? &delete_error : nullptr), c.result);
    EXPECT_EQ(delete_error, c.error);
  }
  EXPECT_EQ(writer.copies, std::vector<std::string>(4, "a.dat > b.dat"));
  EXPECT_EQ(writer.deletes, std::vector<std::string>{"c.dat"});
}

TEST_F(FieldMapRequestsTest, ADeleteTheWriterDoesNotAnswerFailsWithinItsLimit) {
  std::promise<void> release;
  // A shared future, because std::function needs a callable that can be copied, and a plain future
  // cannot be.
  std::shared_future<void> released = release.get_future().share();
  auto owner = std::make_shared<int>();
  bus().subscribe<FieldMapFileDeleteEvent>(
      owner, std::function<void(FieldMapFileDeleteEvent*)>([released](auto* event) {
        // Holds the answer back until the request has given up. Without the set_value() further
        // down, the dispatcher's thread would stay blocked here.
        released.wait();
        event->complete(nullptr);
      }),
      kAnswering);
  expect_delete_unanswered_within_its_limit();
  // The late answer finds nobody waiting.
  release.set_value();
  bus().unsubscribeAll(owner.get());
}

// While the writer is expected but not heard, a copy waits instead of failing. The 100 ms let the
// request begin its wait first; if the thread wins that race, the result is the same.
TEST_F(FieldMapRequestsTest, ACopyMadeWhileTheWriterIsStillStartingWaitsForItToListen) {
  set_field_map_writer_expected(true);  // data processing started, the writer not subscribed yet
  std::optional<Answerer> writer;
  std::thread start([&writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Subscribes before the flag is raised: the flag releases the waiting copy, which would
    // otherwise be published with nobody there to take it.
    writer.emplace(kAnswering);
    set_field_map_transfer_commands_heard(true);
  });
  std::string error = "older text";
  EXPECT_EQ(request_field_map_file_copy(&error, "a.dat", "b.dat"), 1);
  // Joined before writer is read, as the other thread fills the optional.
  start.join();
  EXPECT_EQ(writer->copies, std::vector<std::string>{"a.dat > b.dat"});
  EXPECT_EQ(error, "older text");
  // Both flags outlive the test, so they are put back for the tests that follow.
  set_field_map_transfer_commands_heard(false);
  set_field_map_writer_expected(false);
}

TEST_F(FieldMapRequestsTest, ACopyWaitingForTheWriterGoesOnWhenTheProgramStopsExpectingIt) {
  set_field_map_writer_expected(true);
  std::thread stop([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    set_field_map_writer_expected(false);  // the program's end
  });
  std::string error = "older text";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(request_field_map_file_copy(&error, "a.dat", "b.dat"), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  stop.join();
  EXPECT_EQ(error, "older text") << "nobody took it, as with no writer at all";
}

// A delete does not wait for the writer to start listening as a copy does. Being expected only
// changes how it fails: after two seconds with a text, not at once without one.
TEST_F(FieldMapRequestsTest, ADeleteWhileTheExpectedWriterDoesNotListenFailsWithinItsLimit) {
  set_field_map_writer_expected(true);
  expect_delete_unanswered_within_its_limit();
  set_field_map_writer_expected(false);
}

TEST_F(FieldMapRequestsTest, ARequestNobodyTakesFailsAtOnceWithoutAText) {
  std::string error = "older text";
  EXPECT_EQ(request_field_map_file_copy(&error, "a.dat", "b.dat"), 0);
  EXPECT_EQ(request_field_map_file_delete("c.dat", &error), 0);
  EXPECT_EQ(error, "older text");
}

TEST(FieldMapFileEventsTest, ADeleteEventHoldsItsOnePathAndNoQuietOnes) {
  const FieldMapFileDeleteEvent with_path("./data/a.dat", nullptr);
  EXPECT_EQ(with_path.paths(), std::vector<std::string>{"./data/a.dat"});
  EXPECT_TRUE(with_path.quietPaths().empty());
  // A null path gives an empty list, not a list holding one empty string.
  const FieldMapFileDeleteEvent without_path(nullptr, nullptr);
  EXPECT_TRUE(without_path.paths().empty());
  EXPECT_TRUE(without_path.quietPaths().empty());
}

TEST(FieldMapFileEventsTest, ACompletionRunsOnceAndAnUnansweredEventAnswersAsFailed) {
  std::vector<std::string> answers;
  // The quotes keep an empty text apart from a null pointer.
  const auto note = [&answers](const std::string* error) { answers.push_back(error ? "'" + *error + "'" : "null"); };
  {
    // The second complete() is ignored, so one null is noted. The dropped event below is never
    // completed; its destruction reports a failure with an empty text, which gives ''.
    FieldMapFileCopyEvent answered("a", "b", note);
    answered.complete(nullptr);
    answered.complete(nullptr);
  }
  { FieldMapFileCopyEvent dropped("a", "b", note); }
  EXPECT_EQ(answers, (std::vector<std::string>{"null", "''"}));
}

// The notifier must return while the handler is still blocked. If it waited for the handler,
// release would never be set and the test would hang.
TEST_F(FieldMapRequestsTest, ACreatedNoticeNeverWaits) {
  notify_field_map_file_created("./data/a.dat");  // nobody subscribed
  auto owner = std::make_shared<int>();
  std::promise<std::string> noticed;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  bus().subscribe<FieldMapFileCreatedEvent>(
      owner, std::function<void(FieldMapFileCreatedEvent*)>([&noticed, released](FieldMapFileCreatedEvent* event) {
        // A promise takes one value only; the first notice went out before the subscription, so
        // just b.dat arrives.
        noticed.set_value(event->path());
        released.wait();  // still held while the notifier goes on
      }),
      kAnswering);
  notify_field_map_file_created("./data/b.dat");
  EXPECT_EQ(noticed.get_future().get(), "./data/b.dat");
  release.set_value();
  bus().unsubscribeAll(owner.get());
}

// An event the test publishes to run code on the writer's thread.
struct RunOnWriterEvent : EventWrapper<0xE2000301> {};

// The answering handlers sit on kAnswering while the requests come from a handler on kWriter. The
// refusal therefore depends on the calling thread, not on whether somebody could answer.
TEST_F(FieldMapRequestsTest, ARequestOnTheWritersOwnThreadFailsAtOnce) {
  Answerer writer(kAnswering);  // would answer success from another thread
  auto owner = std::make_shared<int>();
  std::promise<int> copied;
  std::promise<int> deleted;
  bus().subscribe<RunOnWriterEvent>(owner, std::function<void(RunOnWriterEvent*)>([&](RunOnWriterEvent*) {
                                      copied.set_value(request_field_map_file_copy(nullptr, "a.dat", "b.dat"));
                                      deleted.set_value(request_field_map_file_delete("c.dat", nullptr));
                                    }),
                                    kWriter);
  bus().publish(std::make_shared<RunOnWriterEvent>());
  EXPECT_EQ(copied.get_future().get(), 0);
  EXPECT_EQ(deleted.get_future().get(), 0);
  bus().unsubscribeAll(owner.get());
  // Empty copies show that the request was refused before it reached a subscriber.
  EXPECT_TRUE(writer.copies.empty());
  EXPECT_EQ(request_field_map_file_copy(nullptr, "a.dat", "b.dat"), 1);  // from here it is answered
}

TEST_F(FieldMapRequestsDeathTest, ARequestAfterTheBusShutDownFailsAtOnce) {
  // Shutting down the shared bus would affect the tests that follow, so it happens in a child
  // process. The threadsafe style starts the test binary afresh for it instead of only forking a
  // process that has threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto request_after_shut_down = [] {
    Answerer writer(kAnswering);
    bus().shutdown();
    std::string error = "older text";
    const bool failed = request_field_map_file_copy(&error, "a.dat", "b.dat") == 0 &&
                        request_field_map_file_delete("c.dat", &error) == 0 && error == "older text";
    std::fprintf(stderr, failed ? "failed at once\n" : "answered\n");
    std::_Exit(failed ? 0 : 1);
  };
  EXPECT_EXIT(request_after_shut_down(), ::testing::ExitedWithCode(0), "failed at once");
}

TEST_F(FieldMapRequestsTest, AFolderCopiedViaTheWriterIsCopiedByIt) {
  TempDir dir;
  ScopedWorkingDir cwd(dir.path());
  std::filesystem::create_directories("from/sub");
  write_file_text("from/sub/a.txt", "a");
  Answerer writer(kAnswering);
  writer.copy_files = true;
  std::string error;
  ASSERT_EQ(copy_directory_via_writer("from", "to", &error), 1) << error;
  EXPECT_EQ(read_file_text("to/sub/a.txt"), "a");
  EXPECT_EQ(writer.copies, std::vector<std::string>{"from/sub/a.txt > to/sub/a.txt"});
  writer.copy_files = false;
  writer.answer = "Error: internal storage is full.";
  EXPECT_EQ(copy_directory_via_writer("from", "to", &error), 0);
  // The folder copy reports its own text with the file's name and drops the writer's reason.
  EXPECT_EQ(error, "Error copying file a.txt");
}

struct CommandCode {
  int32_t operator()(FieldMapTransferCommandEvent& event) const { return event.command(); }
};

void publish_transfer_command(int32_t code) {
  publish_field_map_transfer_command(std::make_shared<FieldMapTransferCommandEvent>(code, 42u, 2017));
}

// The subscriber exists from the start, so it is the heard flag that decides whether a command
// goes out or is kept. Commands 1 and 0 are kept, raising the flag sends them, and 2 follows
// directly: 1, 0, 2.
TEST_F(FieldMapRequestsTest, TransferCommandsBeforeTheWriterListensAreKeptAndGoOutInOrderWhenItDoes) {
  PublishedEvents<FieldMapTransferCommandEvent, CommandCode> writer(kAnswering);
  publish_transfer_command(1);  // a screen shown before data processing started
  publish_transfer_command(0);
  EXPECT_TRUE(writer.take().empty());
  set_field_map_transfer_commands_heard(true);
  publish_transfer_command(2);
  EXPECT_EQ(writer.take(), (std::vector<int32_t>{1, 0, 2}));
  set_field_map_transfer_commands_heard(false);  // the writer stopped
  // Lowering the flag starts the keeping again. Only 7 arrives later, so commands already sent are
  // not repeated.
  publish_transfer_command(7);
  EXPECT_TRUE(writer.take().empty());
  set_field_map_transfer_commands_heard(true);
  EXPECT_EQ(writer.take(), std::vector<int32_t>{7});
  set_field_map_transfer_commands_heard(false);
}

}  // namespace
