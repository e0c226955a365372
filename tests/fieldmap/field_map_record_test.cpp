// Field-map record framing: exact bytes, records of several parts, and a
// reader that stops cleanly at every kind of damage.
#include "fieldmap/field_map_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "field_map_record_damage.h"

using veltrin::protobuf::FieldMapData;
using veltrin::protobuf::FieldMapDataSet;

namespace {

// Builds framed records in memory and checks the bytes written, then reads them back through
// FieldMapRecordReader. Appending adds to the end of a string, so several calls make up a file,
// and the reader walks over those bytes without a file. The reader keeps a position behind the
// last good record and a status that stays once damage is found. Bytes are compared as numbers, so
// a failure shows the values.
std::vector<uint8_t> to_bytes(const std::string& text) { return {text.begin(), text.end()}; }

FieldMapDataSet one_location(uint64_t time) {
  FieldMapDataSet set;
  set.add_location()->set_monotonic_time_usec(time);
  return set;
}

}  // namespace

TEST(FieldMapRecordTest, OneLocationRecordIsStoredExactly) {
  std::string file;
  ASSERT_TRUE(append_field_map_record(one_location(1), file));
  // The length 4 comes first, lowest byte first. Then 0x0A opens a location of 2 bytes, which hold
  // the tag 0x08 and the time 1.
  EXPECT_EQ(to_bytes(file), (std::vector<uint8_t>{0x04, 0x00, 0x00, 0x00, 0x0A, 0x02, 0x08, 0x01}));
  std::string empty;
  ASSERT_TRUE(append_field_map_record(FieldMapDataSet(), empty));
  // An empty set is still a record: a length of 0 with nothing behind it.
  EXPECT_EQ(to_bytes(empty), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(FieldMapRecordTest, PartsOfARecordParseAsTheirUnion) {
  FieldMapDataSet record = one_location(1);
  record.add_system_log_event()->set_internal_id(20);
  FieldMapDataSet own_log;
  // Moves the log entries out of the record into a set of their own, so that they can be written
  // after the carried ones.
  own_log.mutable_system_log_event()->Swap(record.mutable_system_log_event());
  FieldMapDataSet carried;
  carried.add_system_log_event()->set_internal_id(3);
  carried.add_location()->set_monotonic_time_usec(2);

  std::string file;
  // Joined protobuf messages parse as one, with repeated fields appended in byte order. The parts
  // give locations 1 and 2, and log entry 3 before 20.
  ASSERT_TRUE(append_field_map_record(
      {record.SerializeAsString(), carried.SerializeAsString(), own_log.SerializeAsString()}, file));
  ASSERT_TRUE(append_field_map_record(one_location(3), file));

  FieldMapRecordReader reader(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
  FieldMapDataSet read;
  ASSERT_EQ(reader.next(read), FieldMapRecordReader::Status::kRecord);
  ASSERT_EQ(read.location_size(), 2);
  EXPECT_EQ(read.location(1).monotonic_time_usec(), 2u);
  ASSERT_EQ(read.system_log_event_size(), 2);
  EXPECT_EQ(read.system_log_event(0).internal_id(), 3u);  // carried entries first
  EXPECT_EQ(read.system_log_event(1).internal_id(), 20u);
  ASSERT_EQ(reader.next(read), FieldMapRecordReader::Status::kRecord);
  EXPECT_EQ(read.location_size(), 1);  // not merged with the first record
  EXPECT_EQ(read.location(0).monotonic_time_usec(), 3u);
  EXPECT_EQ(reader.next(read), FieldMapRecordReader::Status::kEnd);
  EXPECT_EQ(reader.position(), file.size());
}

TEST(FieldMapRecordTest, OversizedRecordIsNotWritten) {
  std::string file = "keep";
  const std::string big(kMaxFieldMapRecordBytes, 'x');
  // This part fills the maximum by itself, so the extra "y" puts the sum one byte over. The
  // refusal must leave the string as it was, without a half-written length.
  EXPECT_FALSE(append_field_map_record({big, "y"}, file));
  EXPECT_EQ(file, "keep");
  EXPECT_TRUE(append_field_map_record({std::string_view(big).substr(0, 10)}, file));
}

TEST(FieldMapRecordTest, DamagedInputEndsReadingAfterTheGoodRecords) {
  std::string good;
  ASSERT_TRUE(append_field_map_record(one_location(1), good));
  for (const FieldMapRecordDamage& c : field_map_record_damages()) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = to_bytes(good);
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    if (c.more_after) bytes.insert(bytes.end(), good.begin(), good.end());
    FieldMapRecordReader reader(bytes);
    FieldMapDataSet read;
    ASSERT_EQ(reader.next(read), FieldMapRecordReader::Status::kRecord);
    EXPECT_EQ(reader.next(read), FieldMapRecordReader::Status::kBad);
    EXPECT_EQ(reader.next(read), FieldMapRecordReader::Status::kBad);
    // The position stays at 8, the end of the good record, even after two failed calls, so it
    // marks where the damage begins.
    EXPECT_EQ(reader.position(), good.size());
  }
  FieldMapRecordReader nothing(std::span<const uint8_t>{});
  FieldMapDataSet read;
  // No bytes at all is a normal end, not damage.
  EXPECT_EQ(nothing.next(read), FieldMapRecordReader::Status::kEnd);
}

TEST(FieldMapRecordTest, RecordAtTheMaximumIsRead) {
  // A record of exactly kMaxFieldMapRecordBytes: one location padded by an unknown field.
  FieldMapDataSet set = one_location(1);
  std::string payload = set.SerializeAsString();
  const std::size_t fill = kMaxFieldMapRecordBytes - payload.size() - 5;  // tag (1) + length (4)
  payload += '\x7A';                                                      // field 15, length-delimited
  // The length takes four bytes of seven bits, matching the 4 subtracted above. With another width
  // the payload would miss the maximum, which the assertion below would catch.
  for (uint32_t value = static_cast<uint32_t>(fill), i = 0; i < 4; ++i, value >>= 7) {
    payload += static_cast<char>((value & 0x7F) | (i < 3 ? 0x80 : 0));
  }
  payload.append(fill, '\0');
  ASSERT_EQ(payload.size(), kMaxFieldMapRecordBytes);
  std::string file;
  ASSERT_TRUE(append_field_map_record({payload}, file));
  FieldMapRecordReader reader(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
  FieldMapDataSet read;
  // The limit includes its own value: a record of exactly the maximum is written and read, while
  // one byte more is refused.
  ASSERT_EQ(reader.next(read), FieldMapRecordReader::Status::kRecord);
  EXPECT_EQ(read.location_size(), 1);
}
