// Tests of MappedQueue: the file layout, pushes that drop the oldest,
// removal that keeps the order across the wrap and the counters' wrap,
// the oldest marked record, and the repair of damaged counters.
#include "io/mapped_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace veltrin::io {
namespace {

// With three 32-bit fields an id takes 12 bytes, so an id and its 4-byte mark fill the 16-byte
// records that queue_test_file lays out. The defaulted equality compares all three fields, so the
// vector comparisons below notice a change in any one of them.
struct QueueTestId {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t z = 0;
  friend bool operator==(const QueueTestId&, const QueueTestId&) = default;
};

using QueueTestQueue = MappedQueue<QueueTestId>;

// The id standing for record number n.
QueueTestId queue_test_id(uint32_t n) { return QueueTestId{1000 + n, 2000 + n, 20}; }

// Stores the lowest byte first by shifting, so the bytes do not depend on the host's byte order:
// 0x0102 becomes 02 01 00 00. It overwrites in place, so the string must already reach at + 4.
void queue_test_put_u32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t queue_test_get_u32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // The inner cast to uint8_t matters where char is signed: a stored byte 0xFE would otherwise
  // widen to 0xFFFFFFFE and set every higher bit of the value.
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return value;
}

// A queue file of capacity records holding record numbers read..write-1 at
// their indexes; marked record numbers get mark 1.
std::string queue_test_file(uint32_t capacity, uint32_t read, uint32_t write, std::vector<uint32_t> marked = {}) {
  // The read counter is at byte 0, the write counter at byte 4, and the records follow from byte
  // 8, which makes 72 bytes for capacity 4. Unfilled slots stay zero, and the whole-file
  // comparisons rely on that.
  std::string bytes(8 + 16 * capacity, '\0');
  queue_test_put_u32(bytes, 0, read);
  queue_test_put_u32(bytes, 4, write);
  // The loop ends on equality, not on "less than", so a range may run across the counters' wrap:
  // read 0xFFFFFFFE and write 1 visit 0xFFFFFFFE, 0xFFFFFFFF and 0.
  for (uint32_t n = read; n != write; ++n) {
    // A record's slot is its number modulo the capacity: with capacity 4, record 5 goes to index
    // 1, byte 24. Slots continue evenly over the counters' wrap because 4 divides 2^32, so
    // 0xFFFFFFFF has index 3 and the next number, 0, has index 0.
    const size_t at = 8 + 16 * (n % capacity);
    const QueueTestId id = queue_test_id(n);
    queue_test_put_u32(bytes, at, id.x);
    queue_test_put_u32(bytes, at + 4, id.y);
    queue_test_put_u32(bytes, at + 8, id.z);
    for (uint32_t m : marked) {
      if (m == n) queue_test_put_u32(bytes, at + 12, 1);
    }
  }
  return bytes;
}

// Lists the ids from oldest to newest, since at(0) is the oldest wherever it lies in the file. The
// marks are left out, so a test that cares about them has to check resend itself.
std::vector<QueueTestId> queue_test_contents(const QueueTestQueue& queue) {
  std::vector<QueueTestId> ids;
  for (uint32_t i = 0; i < queue.size(); ++i) ids.push_back(queue.at(i).id);
  return ids;
}

std::vector<QueueTestId> queue_test_ids(std::initializer_list<uint32_t> numbers) {
  std::vector<QueueTestId> ids;
  for (uint32_t n : numbers) ids.push_back(queue_test_id(n));
  return ids;
}

TEST(MappedQueueTest, ANewFileHasZeroCountersAndTheSizeOfItsCapacity) {
  TempDir dir;
  // The fresh folder has no "made/here", so open has to create the parent folders as well as the
  // file.
  const std::string path = dir.file("made/here/tilemap_queue.mm");
  std::shared_ptr<QueueTestQueue> queue = QueueTestQueue::open(path, 4);
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->size(), 0u);
  EXPECT_EQ(queue->find(queue_test_id(0)), -1);
  EXPECT_FALSE(queue->next_to_resend().has_value());
  queue.reset();
  EXPECT_EQ(read_file_text(path), std::string(8 + 16 * 4, '\0'));
}

TEST(MappedQueueTest, PushWritesTheRecordAtItsIndexAndAFullQueueDropsTheOldest) {
  TempDir dir;
  const std::string path = dir.file("tilemap_queue.mm");
  // The queue starts full with records 0 to 3, so the next push has to give up record 0.
  write_file_text(path, queue_test_file(4, 0, 4));
  {
    std::shared_ptr<QueueTestQueue> queue = QueueTestQueue::open(path, 4);
    ASSERT_NE(queue, nullptr);
    // Record 4 belongs at index 4 % 4 = 0, the slot of the oldest record. Both counters move by
    // one, from 0 and 4 to 1 and 5, so the size stays 4.
    queue->push({queue_test_id(4), 7});
    EXPECT_EQ(queue->size(), 4u);
    EXPECT_EQ(queue_test_contents(*queue), queue_test_ids({1, 2, 3, 4}));
    EXPECT_EQ(queue->at(3).resend, 7u);
  }
  // The helper places records 1 to 4 with record 4 at index 0, but without its mark, which is
  // added at byte 20. Comparing the whole file also shows that records 1 to 3 stayed in their
  // slots.
  std::string expected = queue_test_file(4, 1, 5);
  queue_test_put_u32(expected, 8 + 12, 7);  // record 4 at index 0
  EXPECT_EQ(read_file_text(path), expected);
}

TEST(MappedQueueTest, RemoveClosesTheGapKeepingTheOrder) {
  // Each row starts from a file of capacity 4 with records read to write - 1. With read 2 and
  // write 6, records 2, 3, 4 and 5 lie at indexes 2, 3, 0 and 1, so removing 4 or 3 works on
  // either side of the file's wrap.
  const struct {
    const char* name;
    uint32_t read;
    uint32_t write;
    uint32_t removed;
    std::vector<QueueTestId> left;
  } cases[] = {
      {"the newest of two, contiguous", 5, 7, 6, queue_test_ids({5})},
      {"the oldest", 5, 7, 5, queue_test_ids({6})},
      {"the middle, contiguous", 0, 3, 1, queue_test_ids({0, 2})},
      {"behind the wrap", 2, 6, 4, queue_test_ids({2, 3, 5})},
      {"the last index before the wrap", 2, 6, 3, queue_test_ids({2, 4, 5})},
      {"at index 0 with the oldest at the end", 3, 7, 4, queue_test_ids({3, 5, 6})},
      {"across the counters' wrap", 0xFFFFFFFEu, 1, 0, queue_test_ids({0xFFFFFFFEu, 0xFFFFFFFFu})},
      {"not queued", 5, 7, 9, queue_test_ids({5, 6})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("tilemap_queue.mm");
    write_file_text(path, queue_test_file(4, c.read, c.write));
    std::shared_ptr<QueueTestQueue> queue = QueueTestQueue::open(path, 4);
    ASSERT_NE(queue, nullptr);
    queue->remove(queue_test_id(c.removed));
    EXPECT_EQ(queue_test_contents(*queue), c.left);
    // A removal leaves one record fewer than were queued. The unsigned difference also holds
    // across the wrap: 1 - 0xFFFFFFFE is 3, and two left plus one is 3. In the "not queued" row 2
    // + 1 differs from 2, so the read counter must not move.
    const bool was_queued = c.left.size() + 1 == c.write - c.read;
    EXPECT_EQ(queue->size(), c.left.size());
    queue.reset();
    // The gap is closed from the old end: the read counter goes up by one and the write counter is
    // not lowered.
    EXPECT_EQ(queue_test_get_u32(read_file_text(path), 0), was_queued ? c.read + 1 : c.read);
  }
}

TEST(MappedQueueTest, RemovingTheNewestOfTwoMovesTheOlderIntoItsSlot) {
  TempDir dir;
  const std::string path = dir.file("tilemap_queue.mm");
  write_file_text(path, queue_test_file(4, 5, 7));
  // The temporary pointer goes at the end of the statement, before the file is read below.
  QueueTestQueue::open(path, 4)->remove(queue_test_id(6));
  const std::string bytes = read_file_text(path);
  EXPECT_EQ(queue_test_get_u32(bytes, 0), 6u);
  EXPECT_EQ(queue_test_get_u32(bytes, 4), 7u);
  // Record 5 has moved from index 1 to index 2, the slot that record 6 had, at byte 8 + 32 = 40.
  // The write counter stays 7 and the read counter rises from 5 to 6.
  EXPECT_EQ(queue_test_get_u32(bytes, 8 + 16 * 2), queue_test_id(5).x);
}

TEST(MappedQueueTest, RemoveTakesEveryCopyOfTheId) {
  TempDir dir;
  std::shared_ptr<QueueTestQueue> queue = QueueTestQueue::open(dir.file("tilemap_queue.mm"), 8);
  ASSERT_NE(queue, nullptr);
  // Push accepts an id that is already queued. The three copies of 1 stand first, in the middle
  // and last, so one call has to close several gaps and still keep 2 before 3.
  for (uint32_t n : {1, 2, 1, 3, 1}) queue->push({queue_test_id(n), 0});
  queue->remove(queue_test_id(1));
  EXPECT_EQ(queue_test_contents(*queue), queue_test_ids({2, 3}));
}

TEST(MappedQueueTest, FindComparesTheIdOnlyAndCountsFromTheOldest) {
  TempDir dir;
  const std::string path = dir.file("tilemap_queue.mm");
  // The three records 0xFFFFFFFE, 0xFFFFFFFF and 0 lie across the counters' wrap, and their size
  // comes out as 1 - 0xFFFFFFFE = 3. The middle one is marked, to show that find ignores the mark.
  write_file_text(path, queue_test_file(4, 0xFFFFFFFEu, 1, {0xFFFFFFFFu}));
  std::shared_ptr<QueueTestQueue> queue = QueueTestQueue::open(path, 4);
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->size(), 3u);
  EXPECT_EQ(queue->find(queue_test_id(0xFFFFFFFEu)), 0);
  EXPECT_EQ(queue->find(queue_test_id(0xFFFFFFFFu)), 1);  // marked
  EXPECT_EQ(queue->find(queue_test_id(0)), 2);
  // Only z differs, 19 against 20, and that is enough for no match.
  EXPECT_EQ(queue->find(QueueTestId{queue_test_id(0).x, queue_test_id(0).y, 19}), -1);
}

TEST(MappedQueueTest, TheNextToResendIsTheOldestMarkedRecord) {
  TempDir dir;
  const std::string path = dir.file("tilemap_queue.mm");
  // Records 2 to 5 are queued, and the marked ones, 4 and 5, are at positions 2 and 3 from the
  // oldest while lying at indexes 0 and 1 in the file.
  write_file_text(path, queue_test_file(4, 2, 6, {4, 5}));
  std::shared_ptr<QueueTestQueue> queue = QueueTestQueue::open(path, 4);
  ASSERT_NE(queue, nullptr);
  ASSERT_TRUE(queue->next_to_resend().has_value());
  EXPECT_EQ(queue->next_to_resend()->id, queue_test_id(4));
  // The first argument is the position from the oldest, as for at and find, not the index in the
  // file: 2 means record 4 here. A mark of 0 takes the record out of the resend search but leaves
  // it queued.
  queue->set_resend(2, 0);
  EXPECT_EQ(queue->next_to_resend()->id, queue_test_id(5));
  queue->set_resend(3, 0);
  EXPECT_FALSE(queue->next_to_resend().has_value());
}

TEST(MappedQueueTest, TheQueueContinuesWhereTheLastRunLeftIt) {
  TempDir dir;
  const std::string path = dir.file("tilemap_queue.mm");
  // Each statement opens the queue, pushes one record and lets go of it, so the next open can
  // learn of that record only from the file.
  QueueTestQueue::open(path, 4)->push({queue_test_id(1), 0});
  QueueTestQueue::open(path, 4)->push({queue_test_id(2), 0});
  std::shared_ptr<QueueTestQueue> queue = QueueTestQueue::open(path, 4);
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue_test_contents(*queue), queue_test_ids({1, 2}));
}

TEST(MappedQueueTest, CountersThatCannotHoldEmptyTheQueue) {
  // Nine queued exceed capacity 4, and write 3 behind read 5 gives 0xFFFFFFFE unsigned, which
  // exceeds it too. The files of 40 and 136 bytes hold counters that would suit capacity 4, so
  // there it is the size, not 72 bytes, that empties the queue. The last row holds exactly 4
  // records, which is still allowed.
  const struct {
    const char* name;
    std::string bytes;
    uint32_t expected_size;
  } cases[] = {
      {"more queued than capacity", queue_test_file(4, 0, 9), 0},
      {"write behind read", queue_test_file(4, 0, 0).replace(0, 8, std::string("\x05\0\0\0\x03\0\0\0", 8)), 0},
      {"sized for capacity 2", queue_test_file(2, 0, 1), 0},
      {"sized for capacity 8", queue_test_file(8, 0, 3), 0},
      {"full and sound", queue_test_file(4, 3, 7), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("tilemap_queue.mm");
    write_file_text(path, c.bytes);
    std::shared_ptr<QueueTestQueue> queue = QueueTestQueue::open(path, 4);
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->size(), c.expected_size);
    queue.reset();
    const std::string bytes = read_file_text(path);
    // Only the difference of the counters is checked, since a queue is empty whenever both are
    // equal, whatever their value.
    EXPECT_EQ(queue_test_get_u32(bytes, 4) - queue_test_get_u32(bytes, 0), c.expected_size);
  }
}

TEST(MappedQueueTest, NoQueueWithoutCapacityOrFile) {
  TempDir dir;
  EXPECT_EQ(QueueTestQueue::open(dir.file("tilemap_queue.mm"), 0), nullptr);
  // A capacity of zero is refused before anything is created on disk.
  EXPECT_FALSE(std::filesystem::exists(dir.file("tilemap_queue.mm")));
  // At 16 bytes a record, 0x10000000 records take 2^32 bytes, more than 32 bits can count.
  EXPECT_EQ(QueueTestQueue::open(dir.file("tilemap_queue.mm"), 0x10000000u), nullptr);
  write_file_text(dir.file("plain"), "a file, not a folder");
  // The parent "plain" is a regular file, so no folder can be made there. Open gives up and leaves
  // that file as it was, unlike the next test, where the obstacle is at the queue's own path.
  EXPECT_EQ(QueueTestQueue::open(dir.file("plain/tilemap_queue.mm"), 4), nullptr);
  EXPECT_EQ(read_file_text(dir.file("plain")), "a file, not a folder");
}

TEST(MappedQueueTest, SomethingThatCannotBeMappedInTheFilesPlaceIsReplaced) {
  TempDir dir;
  const std::string path = dir.file("tilemap_queue.mm");
  // A folder stands at the queue's own path. Open has to clear it away and build a fresh file of
  // 72 bytes with an empty queue.
  std::filesystem::create_directory(path);
  std::shared_ptr<QueueTestQueue> queue = QueueTestQueue::open(path, 4);
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->size(), 0u);
  EXPECT_EQ(std::filesystem::file_size(path), 8u + 16 * 4);
}

}  // namespace
}  // namespace veltrin::io
