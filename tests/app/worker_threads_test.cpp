#include "app/worker_threads.h"

#include <gtest/gtest.h>
#include <libxml/xmlerror.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config_manager/config_file_lock.h"
#include "debuglog/debug_appender.h"
#include "debuglog/debug_log.h"
#include "debuglog/debug_log_writer.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "platform/clock_source.h"
#include "support/temp_dir.h"
#include "syslog/system_event_log.h"
#include "thread_comm/thread_inboxes.h"
#include "util/file_write_gate.h"

namespace {

// Every start of the threads starts the debug-log writer; all tests of this
// binary share its file and read what they added to it.
class SharedDebugLog : public testing::Environment {
 public:
  void SetUp() override {
    init_debug_appender();  // GLib messages go to the debug log, as in the program
    path_ = dir_.file("debug.log");
    opt::d_logfile = path_.data();
    opt::d_threads = 1;
    opt::disable_network = 1;  // the network thread never looks for a modem to dial
    // The data processing thread loads and saves the configuration set in
    // the working folder as it starts.
    cwd_.emplace(dir_.path());
  }
  void TearDown() override { cwd_.reset(); }
  static std::string path() { return path_; }

 private:
  TempDir dir_;
  std::optional<ScopedWorkingDir> cwd_;
  static std::string path_;
};
std::string SharedDebugLog::path_;
const testing::Environment* const shared_log = testing::AddGlobalTestEnvironment(new SharedDebugLog);

// Returns what was written to the shared log since it was constructed,
// once the writer has written everything and ended.
class LogTail {
 public:
  LogTail() : start_(read_file_text(SharedDebugLog::path()).size()) {}
  std::string text() const {
    debug_log_close();
    return read_file_text(SharedDebugLog::path()).substr(start_);
  }

 private:
  std::size_t start_;
};

// True when the lines appear in this order (other lines may come between).
::testing::AssertionResult InOrder(const std::string& log, const std::vector<std::string>& lines) {
  std::size_t position = 0;
  for (const std::string& line : lines) {
    const std::size_t found = log.find(": " + line + "\n", position);
    if (found == std::string::npos)
      return ::testing::AssertionFailure() << "missing or out of order: " << line << "\n" << log;
    position = found + 1;
  }
  return ::testing::AssertionSuccess();
}

// Creates threads through GLib, failing at one chosen call, and notes when
// each created thread's body has returned.
struct FailingCreator {
  struct Tracked {
    GThreadFunc body;
    std::atomic<bool> finished{false};
  };
  static int fail_at;
  static int calls;
  static std::vector<std::unique_ptr<Tracked>> tracked;

  static gpointer trampoline(gpointer data) {
    auto* thread = static_cast<Tracked*>(data);
    thread->body(nullptr);
    thread->finished = true;
    return nullptr;
  }
  static GThread* create(const gchar* name, GThreadFunc body, gpointer, GError** error) {
    if (++calls == fail_at) {
      g_set_error(error, G_THREAD_ERROR, G_THREAD_ERROR_AGAIN, "no threads left");
      return nullptr;
    }
    tracked.push_back(std::make_unique<Tracked>());
    tracked.back()->body = body;
    return g_thread_try_new(name, trampoline, tracked.back().get(), error);
  }
};
int FailingCreator::fail_at = 0;
// Stops the threads and releases the commands the data processing thread
// had not taken yet (it takes one per cycle), so the next test finds its
// inbox empty.
void stop_threads_and_drain() {
  stop_threads();
  while (void* command = ThreadComm::data_proc_in_pop()) release_data_proc_packet(command);
}

int FailingCreator::calls = 0;
std::vector<std::unique_ptr<FailingCreator::Tracked>> FailingCreator::tracked;

}  // namespace

TEST(WorkerThreadsTest, StartAndStopFollowTheirFixedOrders) {
  const TempDir syslog_folder;
  syslog_create(system_clock_source(), syslog_folder.path());
  LogTail tail;
  ASSERT_EQ(start_threads(), 1);
  stop_threads_and_drain();

  EXPECT_TRUE(InOrder(tail.text(), {
                                       "THREADS: Starting debug logging thread",
                                       "THREADS: Starting system event log thread",
                                       "THREADS: Starting data comm thread",
                                       "THREADS: Starting data proc thread",
                                       "THREADS: Starting audio thread",
                                       "THREADS: Starting network thread",
                                       "THREADS: Starting planter control thread",
                                       "THREADS: Starting logging thread",
                                       "Requesting thread shutdown",
                                       "Waiting for data processing thread...",
                                       "Data processing thread done.",
                                       "Waiting for data comm thread...",
                                       "Data comm thread done.",
                                       "Waiting for audio thread...",
                                       "Audio thread done.",
                                       "Waiting for network thread...",
                                       "Network thread done.",
                                       "Waiting for planter control thread...",
                                       "Planter control thread done.",
                                       "Waiting for system log thread...",
                                       "System log thread done.",
                                       "Waiting for logging thread...",
                                       "Logging thread done.",
                                   }));
}

TEST(WorkerThreadsTest, FailedStartReportsTheThreadAndStoppingJoinsThoseStarted) {
  const TempDir syslog_folder;
  syslog_create(system_clock_source(), syslog_folder.path());
  FailingCreator::fail_at = 3;  // system event log and data comm start; data processing fails
  FailingCreator::calls = 0;
  FailingCreator::tracked.clear();
  LogTail tail;
  testing::internal::CaptureStderr();
  EXPECT_EQ(start_threads(FailingCreator::create), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to create data processing thread: no threads left\n");

  stop_threads();
  ASSERT_EQ(FailingCreator::tracked.size(), 2u);
  for (const auto& thread : FailingCreator::tracked) EXPECT_TRUE(thread->finished);

  const std::string log = tail.text();
  EXPECT_TRUE(InOrder(log, {"Waiting for data comm thread...", "Data comm thread done.",
                            "Waiting for system log thread...", "System log thread done."}));
  EXPECT_EQ(log.find("Waiting for data processing thread"), std::string::npos) << log;
  EXPECT_EQ(log.find("Waiting for audio thread"), std::string::npos) << log;
}

// Libraries set up once per process (the XML parser) stay usable across a
// stop and a second start.
TEST(WorkerThreadsTest, ThreadsStartAgainAfterAStop) {
  const TempDir syslog_folder;
  for (int round = 0; round < 2; ++round) {
    syslog_create(system_clock_source(), syslog_folder.path());
    LogTail tail;
    ASSERT_EQ(start_threads(), 1) << "round " << round;
    // The previous round's data processing shut-down closed these files.
    EXPECT_FALSE(ThreadComm::config_file_lock().closed()) << "round " << round;
    EXPECT_FALSE(user_notes_file_gate().closed()) << "round " << round;
    xmlResetLastError();
    stop_threads_and_drain();
    EXPECT_TRUE(InOrder(tail.text(), {"THREADS: Starting logging thread", "Logging thread done."}))
        << "round " << round;
  }
}

namespace {

// A thread that ends once released.
struct HeldThread {
  std::atomic<bool> released{false};
  std::atomic<bool> ended{false};
  GThread* handle = nullptr;

  static gpointer body(gpointer data) {
    auto* held = static_cast<HeldThread*>(data);
    while (!held->released) g_thread_yield();
    held->ended = true;
    return nullptr;
  }
  void start() { handle = g_thread_new("held", body, this); }
};

GThread* no_thread(const gchar*, GThreadFunc, gpointer, GError**) { return nullptr; }

}  // namespace

TEST(JoinerThreadTest, AThreadAlreadyEndedIsJoinedAtOnce) {
  HeldThread held;
  held.released = true;
  held.start();
  while (!held.ended) g_thread_yield();
  create_joiner_thread(held.handle);
  EXPECT_TRUE(held.ended);
}

// The thread ends only after a callback queued on the default main
// context has run, so the join returns only when the waiting thread kept
// serving the main context.
TEST(JoinerThreadTest, TheMainContextKeepsRunningWhileAThreadIsJoined) {
  HeldThread held;
  held.start();
  g_idle_add(
      [](gpointer data) {
        static_cast<HeldThread*>(data)->released = true;
        return G_SOURCE_REMOVE;
      },
      &held);
  create_joiner_thread(held.handle);
  EXPECT_TRUE(held.ended);
}

TEST(JoinerThreadTest, AJoinerThatCannotStartIsLoggedAndJoinsNothing) {
  GError* error = nullptr;
  ASSERT_TRUE(debug_log_start_writer(&error));
  LogTail tail;
  HeldThread held;
  held.start();
  create_joiner_thread(held.handle, no_thread);
  EXPECT_FALSE(held.ended);
  held.released = true;
  g_thread_join(held.handle);
  EXPECT_NE(tail.text().find(": Failed to create joiner thread\n"), std::string::npos);
}
