// Field-map records read from a file one at a time: the records after a
// header, files longer than any single limit, and every kind of damage.
#include "fieldmap/field_map_record_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "field_map_record_damage.h"
#include "support/temp_dir.h"

using veltrin::protobuf::FieldMapDataSet;

namespace {

// Writes framed records to a file and reads them back through the stream, checking the times that
// arrive and the status that ends the run. A shared loop calls next until it gives something other
// than a record and keeps that last status, which separates a normal end from damage. The stream
// has to be opened at the offset of the first record, behind any header text. The in-memory reader
// serves as a comparison for the same bytes.
FieldMapDataSet record_stream_location(uint64_t time) {
  FieldMapDataSet set;
  set.add_location()->set_monotonic_time_usec(time);
  return set;
}

// An unknown length-delimited field of size bytes in all (field 15).
std::string record_stream_padding(uint32_t size) {
  std::string padding(1, '\x7A');
  // The 5 bytes are one of tag and four of length, so size must be at least 5.
  const uint32_t body = size - 5;
  // Writes the length as a varint of exactly four bytes, seven bits at a time, with the
  // continuation bit on the first three. A body of 1,048,567 would fit in three bytes; the fixed
  // width keeps the total equal to size.
  for (uint32_t value = body, i = 0; i < 4; ++i, value >>= 7) {
    padding += static_cast<char>((value & 0x7F) | (i < 3 ? 0x80 : 0));
  }
  padding.append(body, '\0');
  return padding;
}

// The times of the locations read until the stream stops, and how it stopped.
struct RecordStreamRun {
  std::vector<uint64_t> times;
  FieldMapRecordStream::Status last;
};

RecordStreamRun record_stream_read_all(FieldMapRecordStream& stream) {
  RecordStreamRun run{{}, FieldMapRecordStream::Status::kRecord};
  FieldMapDataSet set;
  while ((run.last = stream.next(set)) == FieldMapRecordStream::Status::kRecord) {
    // A record without a location is noted as time 0, so the count of times is still the count of
    // records.
    run.times.push_back(set.location_size() > 0 ? set.location(0).monotonic_time_usec() : 0);
  }
  return run;
}

}  // namespace

TEST(FieldMapRecordStreamTest, ReadsTheRecordsAfterTheOffsetAsTheReaderDoes) {
  TempDir dir;
  const std::string header = "[Field Map Data]\nfile_format=30\n[Data]\n";
  std::string records;
  for (uint64_t time : {5u, 6u, 7u}) ASSERT_TRUE(append_field_map_record(record_stream_location(time), records));
  write_file_text(dir.file("map.dat"), header + records);

  FieldMapRecordStream stream;
  ASSERT_TRUE(stream.open(dir.file("map.dat"), static_cast<int64_t>(header.size())));
  EXPECT_TRUE(stream.is_open());
  const RecordStreamRun run = record_stream_read_all(stream);
  EXPECT_EQ(run.times, (std::vector<uint64_t>{5, 6, 7}));
  EXPECT_EQ(run.last, FieldMapRecordStream::Status::kEnd);
  FieldMapDataSet set;
  // Asking again after the end gives kEnd again.
  EXPECT_EQ(stream.next(set), FieldMapRecordStream::Status::kEnd);

  FieldMapRecordReader reader(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(records.data()), records.size()));
  std::vector<uint64_t> read_whole;
  while (reader.next(set) == FieldMapRecordReader::Status::kRecord) {
    read_whole.push_back(set.location(0).monotonic_time_usec());
  }
  EXPECT_EQ(read_whole, run.times);

  // Opening again starts over; an offset at the very end gives no records.
  ASSERT_TRUE(stream.open(dir.file("map.dat"), static_cast<int64_t>(header.size())));
  EXPECT_EQ(record_stream_read_all(stream).times.size(), 3u);
  ASSERT_TRUE(stream.open(dir.file("map.dat"), static_cast<int64_t>(header.size() + records.size())));
  EXPECT_EQ(stream.next(set), FieldMapRecordStream::Status::kEnd);
}

TEST(FieldMapRecordStreamTest, AFileThatCannotBeReadThereIsNotOpened) {
  TempDir dir;
  write_file_text(dir.file("short.dat"), "abc");
  struct Case {
    const char* name;
    std::string path;
    int64_t offset;
  };
  const Case cases[] = {
      {"missing file", dir.file("none.dat"), 0},
      {"a folder", dir.path(), 0},
      {"offset past the end", dir.file("short.dat"), 4},
      {"negative offset", dir.file("short.dat"), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldMapRecordStream stream;
    // Offset 3 is the very end of "abc" and is allowed; 4 is refused. Opening successfully first
    // shows that a failed open also lets go of the earlier file.
    ASSERT_TRUE(stream.open(dir.file("short.dat"), 3));
    EXPECT_FALSE(stream.open(c.path, c.offset));
    EXPECT_FALSE(stream.is_open());
    FieldMapDataSet set;
    // A stream that is not open answers kEnd, just like a finished file. The result of open is
    // what tells an unreadable file from an empty one.
    EXPECT_EQ(stream.next(set), FieldMapRecordStream::Status::kEnd);
  }
}

// Seventy records of 1 MiB: more than the 64 MiB a single coded stream
// would read, so every record is read and the file ends normally.
TEST(FieldMapRecordStreamTest, AFileLongerThanAnyStreamLimitIsReadToItsEnd) {
  TempDir dir;
  constexpr int kRecordStreamBigRecords = 70;
  constexpr uint32_t kRecordStreamRecordBytes = 1u << 20;
  {
    // The inner block closes the file, and so flushes it, before the stream opens it.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(dir.file("long.dat").c_str(), "wb"), &std::fclose);
    ASSERT_NE(file, nullptr);
    for (int i = 0; i < kRecordStreamBigRecords; ++i) {
      const std::string location = record_stream_location(static_cast<uint64_t>(i) + 1).SerializeAsString();
      std::string record;
      // The two parts are joined into one message: a 4-byte location and padding of 1,048,572
      // bytes make exactly 1 MiB. With the 4-byte length in front, a record takes 1,048,580 bytes.
      ASSERT_TRUE(append_field_map_record(
          {location, record_stream_padding(kRecordStreamRecordBytes - static_cast<uint32_t>(location.size()))},
          record));
      ASSERT_EQ(std::fwrite(record.data(), 1, record.size(), file.get()), record.size());
    }
  }
  FieldMapRecordStream stream;
  ASSERT_TRUE(stream.open(dir.file("long.dat"), 0));
  const RecordStreamRun run = record_stream_read_all(stream);
  ASSERT_EQ(run.times.size(), static_cast<std::size_t>(kRecordStreamBigRecords));
  EXPECT_EQ(run.times.back(), static_cast<uint64_t>(kRecordStreamBigRecords));
  EXPECT_EQ(run.last, FieldMapRecordStream::Status::kEnd);
}

TEST(FieldMapRecordStreamTest, DamageEndsReadingAfterTheGoodRecords) {
  std::string good;
  ASSERT_TRUE(append_field_map_record(record_stream_location(1), good));
  TempDir dir;
  for (const FieldMapRecordDamage& c : field_map_record_damages()) {
    SCOPED_TRACE(c.name);
    std::string bytes = good;
    bytes.append(c.tail.begin(), c.tail.end());
    // A good record behind the damage shows that the stream does not search for a new start. The
    // cut cases go without it, because its bytes would complete the cut: a length of 5 with 4
    // bytes present would find its fifth.
    if (c.more_after) bytes += good;
    write_file_text(dir.file("damaged.dat"), bytes);
    FieldMapRecordStream stream;
    ASSERT_TRUE(stream.open(dir.file("damaged.dat"), 0));
    const RecordStreamRun run = record_stream_read_all(stream);
    EXPECT_EQ(run.times, (std::vector<uint64_t>{1}));
    EXPECT_EQ(run.last, FieldMapRecordStream::Status::kBad);
    FieldMapDataSet set;
    // Damage is lasting: a further call gives kBad again and does not move on to later bytes.
    EXPECT_EQ(stream.next(set), FieldMapRecordStream::Status::kBad);
  }
}

TEST(FieldMapRecordStreamTest, BytesAddedAfterOpeningAreNotRead) {
  TempDir dir;
  std::string records;
  ASSERT_TRUE(append_field_map_record(record_stream_location(1), records));
  write_file_text(dir.file("growing.dat"), records);
  FieldMapRecordStream stream;
  ASSERT_TRUE(stream.open(dir.file("growing.dat"), 0));
  // The file grows from 8 to 16 bytes after the open. The stream keeps the end it found when
  // opening, so it stops after the first record with kEnd, not kBad.
  ASSERT_TRUE(append_field_map_record(record_stream_location(2), records));
  write_file_text(dir.file("growing.dat"), records);
  const RecordStreamRun run = record_stream_read_all(stream);
  EXPECT_EQ(run.times, (std::vector<uint64_t>{1}));
  EXPECT_EQ(run.last, FieldMapRecordStream::Status::kEnd);
}
