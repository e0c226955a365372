// The configuration file lock at shut-down: closing waits for the writer at
// work, then every writer is refused and nothing is written.
#include "config_manager/config_file_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "config_manager/config_writer.h"
#include "support/temp_dir.h"

namespace {

TEST(ConfigFileLockTest, CloseWaitsForTheHolderAndThenRefusesEveryone) {
  ThreadComm::ConfigFileLock lock;
  ASSERT_TRUE(lock.lock());
  // Runs on its own thread because the lock is already held and the call blocks. The loop after it
  // waits until the lock counts this waiter, so that the close is certain to meet one.
  auto waiter = std::async(std::launch::async, [&lock] { return lock.lock(); });
  while (lock.waiting() == 0) std::this_thread::yield();
  std::atomic<bool> close_returned{false};
  std::thread closer([&] {
    lock.close();
    close_returned = true;
  });
  while (!lock.closed()) std::this_thread::yield();
  // The lock counts as closed before its holder has let go: new writers are refused from this
  // point, while close itself is still waiting for the unlock below.
  EXPECT_FALSE(lock.try_lock());
  EXPECT_FALSE(close_returned.load());
  lock.unlock();
  closer.join();
  EXPECT_TRUE(close_returned.load());
  // The waiter wakes up with a refusal instead of the lock, although it had asked before the
  // close.
  EXPECT_FALSE(waiter.get());
  EXPECT_FALSE(lock.lock());
  EXPECT_FALSE(lock.try_lock());
}

TEST(ConfigFileLockTest, OpeningAgainLetsWritersIn) {
  ThreadComm::ConfigFileLock lock;
  lock.close();
  lock.open();
  EXPECT_FALSE(lock.closed());
  ASSERT_TRUE(lock.try_lock());
  lock.unlock();
  EXPECT_TRUE(lock.lock());
  lock.unlock();
}

TEST(ConfigFileLockDeathTest, ASaveAfterTheCloseFailsAndWritesNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  ScopedWorkingDir cwd(dir.path());
  const auto save_after_close = [] {
    // Runs in the child process of the death test, so the process-wide lock stays open for the
    // tests that follow in this one.
    ThreadComm::config_file_lock().close();
    std::string message = "untouched";
    const int result =
        ThreadComm::write_config_files(ThreadComm::CONFIG_WRITE_FULL, "./x/config.txt", nullptr, nullptr, &message);
    const bool ok = result == 0 && message == "untouched" && !std::filesystem::exists("x");
    if (!ok) std::fprintf(stderr, "result %d, message %s\n", result, message.c_str());
    // Ends the child at once, without destructors or exit handlers, and hands the outcome to the
    // parent as the exit code.
    std::_Exit(ok ? 0 : 1);
  };
  EXPECT_EXIT(save_after_close(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
