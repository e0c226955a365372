// Tests of the two-copy record and its change tracker: snapshots across a
// commit, the commit's wait for the last old reader, roll-back, recorded
// ranges and the writing of every range.
#include "geo/storage/transactional.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "faulty_segmented_file.h"
#include "geo/storage/fstream_segmented_file.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

// Exercises Transactional through a 16-byte record whose fields are just byte offsets. A write
// hands its modifier a ChangeTracked view of a working copy; when the modifier returns true, an
// optional persist callback sees the recorded ranges, and if that returns true as well the change
// becomes what read shows. The tests therefore look at both sides: read for the committed copy,
// and a further write that returns false for the working copy. One test runs the tracker on plain
// arrays, and the last persists through a file with a planned failure.
struct TransactionalTestRecord {
  static constexpr uint32_t kSize = 16;
};
using TransactionalTestState = Transactional<TransactionalTestRecord>;

// The value is copied out inside the callback, so nothing keeps the record pointer once the read
// has ended.
uint32_t transactional_value(const TransactionalTestState& state, uint32_t offset) {
  uint32_t value = 0;
  state.read([&](const uint8_t* record) {
    value = load_u32(record, offset);
    return true;
  });
  return value;
}

bool transactional_set(TransactionalTestState& state, uint32_t offset, uint32_t value) {
  return state.write([&](ChangeTracked<TransactionalTestRecord>& tracker) {
    tracker.set_u32(offset, value);
    return true;
  });
}

// Promises fix the order: the reader loads 1 and stops inside its read, the writer stores 2 and
// reaches persist, then the reader is let go and loads the field again. It must still find 1.
TEST(TransactionalTest, ReaderKeepsItsSnapshotAndTheCommitWaitsForIt) {
  TransactionalTestState state;
  ASSERT_TRUE(transactional_set(state, 0, 1));
  std::promise<void> inside;
  std::promise<void> release;
  std::atomic<bool> reader_finished{false};
  uint32_t seen_first = 0;
  uint32_t seen_last = 0;
  std::thread reader([&] {
    state.read([&](const uint8_t* record) {
      seen_first = load_u32(record, 0);
      inside.set_value();
      release.get_future().wait();
      seen_last = load_u32(record, 0);
      // Set before the callback returns, so a writer that waited for this read is bound to see
      // true.
      reader_finished = true;
      return true;
    });
  });
  inside.get_future().wait();

  std::promise<void> persisted;
  // Needs a thread of its own: a deferred task would not start before get(), and the wait for
  // persisted below would never end.
  auto writer = std::async(std::launch::async, [&] {
    const bool written = state.write(
        [](ChangeTracked<TransactionalTestRecord>& tracker) {
          tracker.set_u32(0, 2);
          return true;
        },
        [&](const ChangeTracked<TransactionalTestRecord>&) {
          persisted.set_value();
          return true;
        });
    return written && reader_finished.load();
  });
  persisted.get_future().wait();
  EXPECT_NE(writer.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  release.set_value();
  // The join comes before the checks because seen_first and seen_last are plain variables written
  // by that thread.
  reader.join();
  EXPECT_TRUE(writer.get()) << "the writer returned before the old reader let go";
  EXPECT_EQ(seen_first, 1u);
  EXPECT_EQ(seen_last, 1u);
  EXPECT_EQ(transactional_value(state, 0), 2u);
}

TEST(TransactionalTest, CommitsWithoutReadersLeaveBothCopiesEqual) {
  TransactionalTestState state;
  ASSERT_TRUE(transactional_set(state, 0, 5));
  ASSERT_TRUE(transactional_set(state, 4, 6));
  std::vector<uint8_t> committed(TransactionalTestRecord::kSize);
  state.read([&](const uint8_t* record) {
    std::copy(record, record + committed.size(), committed.begin());
    return true;
  });
  EXPECT_EQ(load_u32(committed.data(), 0), 5u);
  EXPECT_EQ(load_u32(committed.data(), 4), 6u);
  // A probe: its tracker shows the working copy, and returning false commits nothing. A copy that
  // had missed the first commit would hold 0 instead of 5 at offset 0.
  state.write([&](ChangeTracked<TransactionalTestRecord>& tracker) {
    EXPECT_EQ(std::vector<uint8_t>(tracker.record(), tracker.record() + tracker.size()), committed);
    return false;
  });
}

TEST(TransactionalTest, RefusedChangesRollBack) {
  struct Case {
    const char* name;
    bool modifier_result;
    bool persist_result;
  };
  // One callback refuses at a time, so a single false must be enough. Offset 8 has to go back from
  // 99 to 3 and offset 12 from 98 to 0, in both copies.
  for (const Case& refused : {Case{"modifier", false, true}, Case{"persist", true, false}}) {
    SCOPED_TRACE(refused.name);
    TransactionalTestState state;
    ASSERT_TRUE(transactional_set(state, 8, 3));
    const bool written = state.write(
        [&](ChangeTracked<TransactionalTestRecord>& tracker) {
          tracker.set_u32(8, 99);
          tracker.set_u32(12, 98);
          return refused.modifier_result;
        },
        [&](const ChangeTracked<TransactionalTestRecord>&) { return refused.persist_result; });
    EXPECT_FALSE(written);
    EXPECT_EQ(transactional_value(state, 8), 3u);
    EXPECT_EQ(transactional_value(state, 12), 0u);
    state.write([](ChangeTracked<TransactionalTestRecord>& tracker) {
      EXPECT_EQ(load_u32(tracker.record(), 8), 3u);
      EXPECT_EQ(load_u32(tracker.record(), 12), 0u);
      return false;
    });
  }
}

TEST(TransactionalTest, TrackerRecordsOnlyRealChangesInOrder) {
  uint8_t record[TransactionalTestRecord::kSize] = {};
  ChangeTracked<TransactionalTestRecord> tracker(record);
  tracker.set_u32(4, 0);  // equal: nothing
  tracker.set_u16(2, 0);
  EXPECT_TRUE(tracker.changes().empty());
  tracker.set_u32(4, 1);
  tracker.set_u32(4, 2);
  tracker.set_u16(14, 0xBEEF);
  const uint8_t entry[3] = {1, 2, 3};
  tracker.set_bytes(9, entry, 3);
  tracker.mark_changed(record + 1, 1);
  // Offset and length in call order, not merged or sorted, so the two stores at offset 4 give two
  // entries.
  const std::vector<ChangedRange> expected{{4, 4}, {4, 4}, {14, 2}, {9, 3}, {1, 1}};
  EXPECT_EQ(tracker.changes(), expected);
  EXPECT_EQ(record[14], 0xEF);
  EXPECT_EQ(record[15], 0xBE);

  uint8_t other[TransactionalTestRecord::kSize] = {};
  record[1] = 0x55;
  record[0] = 0x66;  // not recorded: not copied
  // Copies the bytes as they stand now, not as they were when recorded: offset 4 gives 2, and
  // offset 1 gives the 0x55 stored after mark_changed.
  tracker.apply_changes_to(other);
  EXPECT_EQ(load_u32(other, 4), 2u);
  EXPECT_EQ(other[1], 0x55);
  EXPECT_EQ(other[0], 0);
  EXPECT_EQ(other[10], 2);
}

TEST(TransactionalTest, FailedPersistAfterPartialWritesStillRollsBackMemory) {
  TempDir dir;
  auto plan = std::make_shared<FaultySegmentedFile::Plan>();
  // The second file call fails and, as the failure is not sticky, the third works again.
  plan->fail_at = 2;
  plan->sticky = false;
  FaultySegmentedFile file(std::make_shared<FStreamSegmentedFile>(dir.file("record"), true), plan);
  TransactionalTestState state;
  const bool written = state.write(
      [](ChangeTracked<TransactionalTestRecord>& tracker) {
        tracker.set_u32(0, 7);
        tracker.set_u32(4, 8);
        tracker.set_u32(8, 9);
        return true;
      },
      [&](const ChangeTracked<TransactionalTestRecord>& tracker) {
        return tracker.write_changes(file) && file.flush();
      });
  EXPECT_FALSE(written);
  // Every range was attempted even after the failed second one.
  const std::vector<ChangedRange> attempted{{0, 4}, {4, 4}, {8, 4}};
  EXPECT_EQ(plan->writes, attempted);
  EXPECT_EQ(plan->calls, 3) << "no flush after a failed write";
  for (uint32_t offset : {0u, 4u, 8u}) EXPECT_EQ(transactional_value(state, offset), 0u);
  // Memory rolls back but the file does not: 7 and 9 from the first and third ranges stay on disk.
  // The third range ends at byte 12, hence the size.
  const std::string on_disk = read_file_text(dir.file("record"));
  ASSERT_EQ(on_disk.size(), 12u);
  EXPECT_EQ(on_disk[0], 7);
  EXPECT_EQ(on_disk[8], 9);
}

}  // namespace
}  // namespace veltrin::mapping
