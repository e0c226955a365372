// The report of a full data storage: only ENOSPC raises the notice, once
// per installation however many writers fail, and never before a notice is
// installed.
#include "io/storage_full.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "support/debug_log_lines.h"

namespace veltrin::io {
namespace {

// Counts the calls it receives. The counter is atomic because writers on several threads report
// errors at the same time in WritersFailingTogetherRaiseItOnce.
class CountingNotice : public StorageFullNotice {
 public:
  void storage_full() override { ++raised; }
  std::atomic<int> raised{0};
};

class StorageFullTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_storage_full_notice(&notice_);
    // Drops lines logged earlier, so each test compares only its own.
    take_log_lines();
  }
  void TearDown() override {
    // The notice is installed by plain pointer and is a member of this fixture, so it is taken out
    // before the fixture is destroyed.
    set_storage_full_notice(nullptr);
    take_log_lines();
  }

  CountingNotice notice_;
};

TEST_F(StorageFullTest, TheFirstEnospcRaisesTheNoticeOnceAndOtherErrorsNever) {
  struct Step {
    int error_number;
    int raised;
  };
  // EFBIG and EDQUOT also stop a write for lack of room, but only ENOSPC counts. The raised column
  // stays at 1 after the fifth step, whatever follows.
  const Step steps[] = {{0, 0}, {EIO, 0}, {EFBIG, 0}, {EDQUOT, 0}, {ENOSPC, 1}, {ENOSPC, 1}, {EIO, 1}, {ENOSPC, 1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.error_number);
    note_write_error(step.error_number, "./data/field-1/field_map_2017_04_28_000.dat");
    EXPECT_EQ(notice_.raised.load(), step.raised);
    EXPECT_EQ(storage_full_noticed(), step.raised > 0);
  }
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"The data storage is full: "
                                                       "./data/field-1/field_map_2017_04_28_000.dat could not be "
                                                       "written\n"});
}

TEST_F(StorageFullTest, InstallingANoticeArmsItAndWithoutOneNothingIsSpent) {
  note_write_error(ENOSPC, "system_log.txt");
  ASSERT_EQ(notice_.raised.load(), 1);
  // Taking the notice out also clears the noticed state.
  set_storage_full_notice(nullptr);
  EXPECT_FALSE(storage_full_noticed());
  // With no notice installed this report must leave no trace. If it were remembered, the notice
  // installed next could not be raised.
  note_write_error(ENOSPC, "system_log.txt");
  EXPECT_FALSE(storage_full_noticed());
  CountingNotice later;
  set_storage_full_notice(&later);
  note_write_error(ENOSPC, "system_log.txt");
  EXPECT_EQ(later.raised.load(), 1);
  // The earlier notice stays at one call, since later reports go only to the one installed last.
  EXPECT_EQ(notice_.raised.load(), 1);
}

TEST_F(StorageFullTest, WritersFailingTogetherRaiseItOnce) {
  std::vector<std::thread> writers;
  for (int i = 0; i < 8; ++i) {
    writers.emplace_back([i] {
      for (int n = 0; n < 100; ++n) note_write_error(ENOSPC, "tile file " + std::to_string(i));
    });
  }
  for (std::thread& writer : writers) writer.join();
  // Eight threads make 800 reports, yet there is one call and one log line. Deciding who is first
  // must therefore be a single atomic step.
  EXPECT_EQ(notice_.raised.load(), 1);
  EXPECT_EQ(take_log_lines().size(), 1u);
}

}  // namespace
}  // namespace veltrin::io
