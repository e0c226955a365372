// Tests of the field-map record on the wire: exact bytes of small records, the
// order fields are written in, records written back to back, and what a reader
// does with numbers and forms it does not expect.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"

using namespace veltrin::protobuf;
namespace gp = google::protobuf;

namespace {

// Emits seven bits at a time, lowest group first, with the high bit set on each byte except the
// last. 300 gives 0x2C with the high bit, so 0xAC, then 300 >> 7 = 2, so the bytes are AC 02. Zero
// skips the loop and still yields one 0x00 byte, which the wire format needs.
std::string varint(uint64_t value) {
  std::string out;
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
  return out;
}

// The low three bits carry the wire type (0 for a varint, 2 for length-delimited) and the rest the
// field number. Numbers up to 15 fit one byte; from 16 on the shifted value passes 0x7F and
// varint() spills into a second.
std::string tag(int number, int wire_type) { return varint((static_cast<uint64_t>(number) << 3) | wire_type); }

// Building from an iterator range keeps zero bytes, which a plain C string literal would cut off.
std::string bytes(std::initializer_list<uint8_t> list) { return std::string(list.begin(), list.end()); }

}  // namespace

TEST(RecordFieldMapTest, OneLocationRecordIsItsElementAlone) {
  FieldMapDataSet record;
  record.add_location()->set_monotonic_time_usec(1);
  // 0x0A is field 1 with wire type 2, 0x02 the element's length, and 08 01 its own field 1 holding
  // 1. Nothing frames the record as a whole, so an empty record is zero bytes long.
  EXPECT_EQ(record.SerializeAsString(), bytes({0x0A, 0x02, 0x08, 0x01}));
  EXPECT_EQ(FieldMapDataSet().SerializeAsString(), "");
}

TEST(RecordFieldMapTest, SystemLogEventTakesATwoByteTag) {
  FieldMapDataSet record;
  record.add_system_log_event()->set_internal_id(1);
  // The list has number 2047: 2047 << 3 | 2 = 16378, whose low seven bits with the high bit set
  // give 0xFA, and 16378 >> 7 = 0x7F.
  EXPECT_EQ(record.SerializeAsString(), bytes({0xFA, 0x7F, 0x02, 0x08, 0x01}));
}

TEST(RecordFieldMapTest, FieldsAreWrittenInNumberOrder) {
  // One empty element in every list; declaration order differs from number order.
  FieldMapDataSet record;
  const gp::Descriptor* type = record.GetDescriptor();
  const gp::Reflection* reflection = record.GetReflection();
  std::vector<int> numbers;
  // field(i) walks the fields in the order the .proto declares them, not by number. AddMessage
  // accepts nothing but repeated message fields, so a singular or scalar field added to the record
  // would abort this loop.
  for (int i = 0; i < type->field_count(); ++i) {
    reflection->AddMessage(&record, type->field(i));
    numbers.push_back(type->field(i)->number());
  }
  // A new list in the record must be entered here at its declared place and in the sorted list
  // below at its numeric place.
  const std::vector<int> declared = {1,  2,  3,  4,  5,  6,  7,  8,  9,  17, 10, 19, 13, 21,
                                     22, 23, 11, 12, 14, 27, 29, 16, 18, 20, 2047, 50, 51};
  EXPECT_EQ(numbers, declared);

  std::string expected;
  for (int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 27, 29, 50, 51,
                     2047}) {
    // An empty element is its tag and a zero length, so field 1 contributes 0A 00. The zero is
    // added as a char because the literal "\0" would append nothing.
    expected += tag(number, 2) + '\0';
  }
  EXPECT_EQ(record.SerializeAsString(), expected);
}

TEST(RecordFieldMapTest, RecordsBackToBackParseAsOne) {
  FieldMapDataSet first;
  first.add_location()->set_monotonic_time_usec(1);
  first.add_system_log_event()->set_internal_id(1);
  first.add_seed_data()->set_monotonic_time_usec(10);

  FieldMapDataSet second;
  second.add_location()->set_monotonic_time_usec(2);
  second.add_seeds()->set_monotonic_time_usec(3);
  second.add_system_log_event()->set_internal_id(2);

  FieldMapDataSet merged;
  // Joining the bytes works as a merge because repeated elements are appended in the order they
  // arrive. The parser also accepts the second record's field 1 after the first one's field 2047,
  // so field numbers may go down again in the middle of the input.
  ASSERT_TRUE(merged.ParseFromString(first.SerializeAsString() + second.SerializeAsString()));
  ASSERT_EQ(merged.location_size(), 2);
  EXPECT_EQ(merged.location(0).monotonic_time_usec(), 1u);
  EXPECT_EQ(merged.location(1).monotonic_time_usec(), 2u);
  ASSERT_EQ(merged.seeds_size(), 1);
  EXPECT_EQ(merged.seeds(0).monotonic_time_usec(), 3u);
  ASSERT_EQ(merged.seed_data_size(), 1);
  ASSERT_EQ(merged.system_log_event_size(), 2);
  EXPECT_EQ(merged.system_log_event(0).internal_id(), 1u);
  EXPECT_EQ(merged.system_log_event(1).internal_id(), 2u);
}

// 15, 28 and 2046 are missing from the record's declared numbers. The cases cover both a varint
// and a length-delimited payload, since the parser must find the end of a field it has no type
// for.
TEST(RecordFieldMapTest, UnusedNumbersAreKeptAsUnknownFields) {
  struct Case {
    const char* what;
    std::string unknown;
  };
  const Case cases[] = {
      {"varint 15", tag(15, 0) + varint(300)},
      {"bytes 28", tag(28, 2) + varint(3) + "abc"},
      {"varint 2046", tag(2046, 0) + varint(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string location = bytes({0x0A, 0x02, 0x08, 0x05});
    FieldMapDataSet record;
    // The unknown field goes in first, so the location behind it is read only if the parser skips
    // exactly the right number of bytes.
    ASSERT_TRUE(record.ParseFromString(c.unknown + location));
    ASSERT_EQ(record.location_size(), 1);
    EXPECT_EQ(record.location(0).monotonic_time_usec(), 5u);
    EXPECT_FALSE(record.GetReflection()->GetUnknownFields(record).empty());
    EXPECT_EQ(record.SerializeAsString(), location + c.unknown);  // written back after the known fields
  }
}

TEST(RecordFieldMapTest, RepeatedScalarsReadEitherFormAndKeepTheirForm) {
  struct Case {
    const char* what;
    // A reference is enough because default instances live as long as the program; New() makes the
    // mutable copy of the same type that each parse fills.
    const gp::Message& prototype;
    int number;
    // Tells which form the field is written in. Reading takes both forms whatever this says.
    bool packed;
  };
  const Case cases[] = {
      {"row_new_seeds", SystemLocationData::default_instance(), 6, true},
      {"commanded_population_d10", SystemLocationData_ControlStatus::default_instance(), 1, true},
      {"motor_active", RowSeedData_RowSeedDataDetails::default_instance(), 18, true},
      {"down_force_minimum_lbs", RowUnitData_RowUnitDataDetails::default_instance(), 5, true},
      {"srm_auxiliary_data_value", RowUnitData_RowUnitDataDetails::default_instance(), 22, true},
      {"row_population", PlantingData::default_instance(), 2, true},
      {"sensor_reading", HighSpeedAuxData::default_instance(), 4, true},
      {"hex_shaft_error_x10", PlantingData::default_instance(), 5, false},
      {"source_rows", TessikFirmerData_RowFirmerDataDetails::default_instance(), 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Raw varints 1 and 0 are valid values of every type used here.
    const std::string unpacked = tag(c.number, 0) + varint(1) + tag(c.number, 0) + varint(0);
    // One tag and a byte length cover both values. For field 6 the packed input is 32 02 01 00 and
    // the unpacked one 30 01 30 00.
    const std::string packed = tag(c.number, 2) + varint(2) + varint(1) + varint(0);
    for (const std::string& input : {unpacked, packed}) {
      std::unique_ptr<gp::Message> message(c.prototype.New());
      ASSERT_TRUE(message->ParseFromString(input));
      const gp::FieldDescriptor* field = message->GetDescriptor()->FindFieldByNumber(c.number);
      ASSERT_NE(field, nullptr);
      EXPECT_EQ(message->GetReflection()->FieldSize(*message, field), 2);
      // Values in a form the field could not read would end up here, so an empty set shows they
      // reached the typed field.
      EXPECT_TRUE(message->GetReflection()->GetUnknownFields(*message).empty());
      // The output form follows the field's declaration and not the input, so one of the two
      // inputs comes back rewritten. The 0 is written too, as repeated elements are not dropped
      // for being zero.
      EXPECT_EQ(message->SerializeAsString(), c.packed ? packed : unpacked);
    }
  }
}

TEST(RecordFieldMapTest, SignedFieldsUseZigZag) {
  SystemLocationData_GpsReading reading;
  reading.set_speed_x1000(-1);
  // 0x60 is field 12 as a varint. ZigZag maps -1 to 1, so the value takes one byte where a plain
  // int32 would take ten.
  EXPECT_EQ(reading.SerializeAsString(), bytes({0x60, 0x01}));

  // A declared default is still written once it is set.
  SystemLocationData_VRDriveData drive;
  drive.set_distance_to_event_x100(1000000);
  EXPECT_TRUE(drive.has_distance_to_event_x100());
  // The value goes out as a plain varint; under ZigZag it would be 2000000.
  EXPECT_EQ(drive.SerializeAsString(), tag(7, 0) + varint(1000000));
}

TEST(RecordFieldMapTest, UndefinedEnumNumbersReadAsTheDeclaredDefault) {
  struct Case {
    const char* what;
    const gp::Message& prototype;
    int number;
    // A number the enum does not define; defining it later would make the field read as set and
    // break the case.
    int value;
    const char* expected;
  };
  const Case cases[] = {
      {"ButtonState 9", ProcessedSeedData::default_instance(), 4, 9, "STATE_NORMAL"},
      {"ButtonState 5", ProcessedRowUnitData::default_instance(), 3, 5, "STATE_NORMAL"},
      {"ModuleStatus 4", kDoseData_ProductData_ModuleData::default_instance(), 12, 4, "KDOSE_NOT_DETECTED"},
      {"ModuleStatus 5", kDoseData_ProductData_HDModuleData::default_instance(), 17, 5, "KDOSE_NOT_DETECTED"},
      {"LevelSensor 2", wPrismData_RowData::default_instance(), 3, 2, "WPRISM_LEVEL_SENSOR_EMPTY"},
      {"SourceType 5", TessikFirmerData_RowFirmerVoltsDetails::default_instance(), 1, 5, "SOURCE_TYPE_NONE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string input = tag(c.number, 0) + varint(static_cast<uint64_t>(c.value));
    std::unique_ptr<gp::Message> message(c.prototype.New());
    ASSERT_TRUE(message->ParseFromString(input));
    const gp::FieldDescriptor* field = message->GetDescriptor()->FindFieldByNumber(c.number);
    ASSERT_NE(field, nullptr);
    // The parser moves an undefined number to the unknown fields and leaves the enum field unset.
    // That is why the getter falls back to the default while serialising still returns the input,
    // such as 20 09 for the first case.
    EXPECT_FALSE(message->GetReflection()->HasField(*message, field));
    EXPECT_EQ(message->GetReflection()->GetEnum(*message, field)->name(), c.expected);
    EXPECT_EQ(message->SerializeAsString(), input);
  }
}
