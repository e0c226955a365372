// Tests of the system-log vocabulary and entry: the event-code layout with its
// aliases and sections, the system and component numbers, and how an entry
// reads when fields are missing or hold numbers the enumerations lack.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <set>
#include <string>
#include <vector>

#include "SystemLog.pb.h"
#include "SystemLogEntry.pb.h"

using veltrin::protobuf::SystemLog;
using veltrin::protobuf::SystemLogEntry;
namespace gp = google::protobuf;

namespace {

const gp::EnumDescriptor* event_codes() { return SystemLog::EventCode_descriptor(); }

// A name the enum lacks gives -1, which matches none of the numbers expected here, so a renamed
// code shows up as a failed comparison and not as a null dereference.
int code_of(const std::string& name) {
  const gp::EnumValueDescriptor* value = event_codes()->FindValueByName(name);
  return value == nullptr ? -1 : value->number();
}

// Scans the whole value list because a descriptor lookup by number returns a single value and
// would hide the aliases. Names come back in declaration order, and a number without a code gives
// an empty list.
std::vector<std::string> names_of(int number) {
  std::vector<std::string> names;
  for (int i = 0; i < event_codes()->value_count(); ++i) {
    if (event_codes()->value(i)->number() == number) names.push_back(event_codes()->value(i)->name());
  }
  return names;
}

}  // namespace

TEST(RecordSystemLogTest, EventCodeHasAllNamesOverDistinctNumbers) {
  const gp::EnumDescriptor* codes = event_codes();
  std::set<int> numbers;
  // Starting below zero lets code 0 pass the first comparison.
  int previous = -1;
  for (int i = 0; i < codes->value_count(); ++i) {
    const int number = codes->value(i)->number();
    numbers.insert(number);
    // Declared section by section, so the numbers never go back.
    EXPECT_GE(number, previous) << codes->value(i)->name();
    previous = number;
    EXPECT_TRUE(SystemLog::EventCode_IsValid(number));
  }
  // The 32 names beyond the 547 numbers are aliases. A new code on a free number raises both
  // counts, while a new alias raises only the first.
  EXPECT_EQ(codes->value_count(), 579);
  EXPECT_EQ(numbers.size(), 547u);
  // protoc rejects two names on one number unless this option is set, so the section markers could
  // not share numbers with events without it.
  EXPECT_TRUE(codes->options().allow_alias());
}

TEST(RecordSystemLogTest, SharedNumbersCarryEveryName) {
  struct Case {
    int number;
    std::vector<std::string> names;  // in declaration order
  };
  // Section markers sit on the same numbers as events and as each other: 1032 closes the Krotor
  // module section, opens the tank section and is itself an event. Code that switches on markers
  // and events together would meet duplicate values.
  const Case cases[] = {
      {0, {"EVENT_CODE_NONE"}},
      {1, {"EVENT_CODE_ENTIRE_SYSTEM_SECTION_START", "EVENT_CODE_UNSPECIFIED_EVENT"}},
      {13, {"EVENT_CODE_ENTIRE_SYSTEM_SECTION_END"}},
      {418, {"EVENT_CODE_ROW_UNIT_MODULE_LOAD_PIN_IGNORED", "EVENT_CODE_ROW_UNIT_MODULE_LAST_LOAD_PIN_EVENT"}},
      {569, {"EVENT_CODE_NIMBREL_TEMP_SENSOR_UNRESPONSIVE", "EVENT_CODE_NIMBREL_MODULE_LAST_BITMASK_EVENT"}},
      {900,
       {"EVENT_CODE_SRM_SECTION_START", "EVENT_CODE_SRM_MODULE_SECTION_START", "EVENT_CODE_SRM_UPDATE_FAILURE"}},
      {1032,
       {"EVENT_CODE_SRM_KROTOR_MODULE_SECTION_END", "EVENT_CODE_SRM_KROTOR_TANK_SECTION_START",
        "EVENT_CODE_SRM_KROTOR_LOSS_OF_KROTOR"}},
      {1064, {"EVENT_CODE_SRM_KROTOR_DU_SECTION_START", "EVENT_CODE_SRM_KROTOR_UNUSED_1064"}},
      {1308, {"EVENT_CODE_SRM_DU_KDOSE_EVENTS_PACKET_SECTION_START", "EVENT_CODE_KDOSE_UNUSED_1308"}},
      {1364,
       {"EVENT_CODE_SRM_DU_KDOSE_EVENTS_PACKET_SECTION_END", "EVENT_CODE_KDOSE_MODULE_SECTION_END",
        "EVENT_CODE_KDOSE_DU_SECTION_START", "EVENT_CODE_KDOSE_UNUSED_1364"}},
      {1374, {"EVENT_CODE_KDOSE_DU_SECTION_END"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(names_of(c.number), c.names);
    // A number prints with its first declared name.
    EXPECT_EQ(SystemLog::EventCode_Name(static_cast<SystemLog::EventCode>(c.number)), c.names.front());
  }
}

// The system number can be had from a code by dividing by 100, as 1374 / 100 = 13 for kDose. The
// one exception within these sections is a closing marker that lands on the next hundred.
TEST(RecordSystemLogTest, SectionsStartAtHundredTimesTheirSystem) {
  struct Case {
    SystemLog::SystemID system;
    const char* start;
    const char* end;
    int end_number;
  };
  const Case cases[] = {
      {SystemLog::SYSTEM_ID_DISPLAY_UNIT, "EVENT_CODE_DISPLAY_UNIT_SECTION_START", "EVENT_CODE_DISPLAY_UNIT_SECTION_END",
       115},
      {SystemLog::SYSTEM_ID_GPS, "EVENT_CODE_GPS_SECTION_START", "EVENT_CODE_GPS_SECTION_END", 205},
      {SystemLog::SYSTEM_ID_TESSIK_CONNECTOR, "EVENT_CODE_TESSIK_CONNECTOR_SECTION_START",
       "EVENT_CODE_TESSIK_CONNECTOR_SECTION_END", 315},
      {SystemLog::SYSTEM_ID_ROW_UNIT_MODULE, "EVENT_CODE_ROW_UNIT_MODULE_SECTION_START",
       "EVENT_CODE_ROW_UNIT_MODULE_SECTION_END", 419},
      {SystemLog::SYSTEM_ID_NIMBREL, "EVENT_CODE_NIMBREL_SECTION_START", "EVENT_CODE_NIMBREL_SECTION_END", 590},
      {SystemLog::SYSTEM_ID_CALVEX_ULTRA, "EVENT_CODE_CALVEX_ULTRA_SECTION_START",
       "EVENT_CODE_CALVEX_ULTRA_SECTION_END", 601},
      {SystemLog::SYSTEM_ID_LINTREL, "EVENT_CODE_LINTREL_SECTION_START", "EVENT_CODE_LINTREL_SECTION_END", 795},
      {SystemLog::SYSTEM_ID_INCAB, "EVENT_CODE_INCAB_SECTION_START", "EVENT_CODE_INCAB_SECTION_END", 809},
      {SystemLog::SYSTEM_ID_SRM, "EVENT_CODE_SRM_SECTION_START", "EVENT_CODE_SRM_GLOBAL_SECTION_END", 981},
      {SystemLog::SYSTEM_ID_KROTOR, "EVENT_CODE_SRM_KROTOR_SECTION_START", "EVENT_CODE_SRM_KROTOR_DU_SECTION_END",
       1100},
      {SystemLog::SYSTEM_ID_VELLOX, "EVENT_CODE_SRM_VELLOX_SECTION_START", "EVENT_CODE_SRM_VELLOX_DU_SECTION_END",
       1267},
      {SystemLog::SYSTEM_ID_KDOSE, "EVENT_CODE_KDOSE_SECTION_START", "EVENT_CODE_KDOSE_DU_SECTION_END", 1374},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // A misspelt name makes code_of return -1 and fails here, so the table checks names as well as
    // numbers.
    EXPECT_EQ(code_of(c.start), 100 * static_cast<int>(c.system));
    EXPECT_EQ(code_of(c.end), c.end_number);
    // The section ends before the next system's hundred.
    EXPECT_LE(c.end_number, 100 * (static_cast<int>(c.system) + 1));
  }
  // This section stands outside the hundreds rule and starts at 1, with 0 held by EVENT_CODE_NONE.
  EXPECT_EQ(code_of("EVENT_CODE_ENTIRE_SYSTEM_SECTION_START"), 1);
}

TEST(RecordSystemLogTest, UnusedNamesHoldTheirOwnNumber) {
  int unused = 0;
  for (int i = 0; i < event_codes()->value_count(); ++i) {
    const std::string name = event_codes()->value(i)->name();
    // Names without the marker are skipped. The marker is eight characters long, so at + 8 is
    // where the digits begin: EVENT_CODE_KDOSE_UNUSED_1308 leaves "1308". The digits must match
    // without padding, since to_string adds none.
    const std::size_t at = name.rfind("_UNUSED_");
    if (at == std::string::npos) continue;
    ++unused;
    EXPECT_EQ(name.substr(at + 8), std::to_string(event_codes()->value(i)->number())) << name;
  }
  // Guards the loop itself: if the naming changed and nothing matched, the comparisons above would
  // pass without having run.
  EXPECT_GT(unused, 100);
}

// A report bit maps to a code by adding its index to the block's first number, so inserting a code
// in the middle of a block would shift the meaning of the bits after it.
TEST(RecordSystemLogTest, ModuleFaultBlocksSpanTheirReportBits) {
  struct Case {
    const char* first;
    const char* last;
    int first_number;
    int last_number;
    // Size of the report in bytes, giving eight codes per byte. It need not match the block's
    // length: 9 bytes hold 72 bits for the 67 Nimbrel codes, while 10 bytes hold 80 bits for the
    // 96 Lintrel numbers.
    int report_bytes;
  };
  const Case cases[] = {
      {"EVENT_CODE_NIMBREL_MODULE_FIRST_BITMASK_EVENT", "EVENT_CODE_NIMBREL_MODULE_LAST_BITMASK_EVENT", 503, 569, 9},
      {"EVENT_CODE_LINTREL_SECTION_START", "EVENT_CODE_LINTREL_SECTION_END", 700, 795, 10},
      {"EVENT_CODE_INCAB_FIRST_BITMASK_EVENT", "EVENT_CODE_INCAB_LAST_BITMASK_EVENT", 803, 808, 1},
      {"EVENT_CODE_SRM_MODULE_SECTION_START", "EVENT_CODE_SRM_MODULE_SECTION_END", 900, 938, 8},
      {"EVENT_CODE_SRM_KROTOR_MODULE_SECTION_START", "EVENT_CODE_SRM_KROTOR_MODULE_SECTION_END", 1000, 1032, 4},
      {"EVENT_CODE_SRM_KROTOR_TANK_SECTION_START", "EVENT_CODE_SRM_KROTOR_TANK_SECTION_END", 1032, 1048, 2},
      {"EVENT_CODE_SRM_VELLOX_MODULE_SECTION_START", "EVENT_CODE_SRM_VELLOX_MODULE_SECTION_END", 1200, 1254, 8},
      {"EVENT_CODE_SRM_DU_KDOSE_EVENTS_PACKET_SECTION_START", "EVENT_CODE_SRM_DU_KDOSE_EVENTS_PACKET_SECTION_END",
       1308, 1364, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(code_of(c.first), c.first_number);
    EXPECT_EQ(code_of(c.last), c.last_number);
    // Every bit the report can hold within the block names a declared code.
    for (int n = c.first_number; n <= c.last_number && n < c.first_number + 8 * c.report_bytes; ++n) {
      EXPECT_TRUE(SystemLog::EventCode_IsValid(n)) << n;
    }
  }
  // Bit 0 and bit 66 of the Nimbrel report.
  EXPECT_EQ(names_of(503).back(), "EVENT_CODE_NIMBREL_MODULE_VOLTAGE_LOW");
  EXPECT_EQ(names_of(503 + 66).front(), "EVENT_CODE_NIMBREL_TEMP_SENSOR_UNRESPONSIVE");
  // Display-side sub-sections start 64 codes after their section.
  EXPECT_EQ(code_of("EVENT_CODE_SRM_GLOBAL_SECTION_START"), 964);
  EXPECT_EQ(code_of("EVENT_CODE_SRM_KROTOR_DU_SECTION_START"), 1064);
  EXPECT_EQ(code_of("EVENT_CODE_SRM_VELLOX_DU_SECTION_START"), 1264);
  EXPECT_EQ(code_of("EVENT_CODE_KDOSE_DU_SECTION_START"), 1364);
}

TEST(RecordSystemLogTest, GapsBetweenSectionsAreNotCodes) {
  // These numbers lie just outside the sections, such as 14 after the end marker 13, or 939 and
  // 963 on both edges of the gap between the SRM module and global parts. A new code that extends
  // a section into a gap has to be taken off this list.
  for (int n : {14, 99, 116, 591, 602, 939, 963, 982, 1101, 1199, 1255, 1263, 1268, 1299, 1375}) {
    EXPECT_FALSE(SystemLog::EventCode_IsValid(n)) << n;
  }
  // The misspelling is the stored name.
  EXPECT_EQ(code_of("EVENT_CODE_NIMBREL_GUAGE_CHECK_FAILED"), 575);
}

TEST(RecordSystemLogTest, SystemIdAcceptsItsSystemsAndTheSingleEventFilter) {
  for (int n = 0; n <= 13; ++n) EXPECT_TRUE(SystemLog::SystemID_IsValid(n)) << n;
  // This value stands apart from the run of 0 to 13, so code that sizes a table by the largest
  // system number or loops up to it must treat it separately.
  EXPECT_TRUE(SystemLog::SystemID_IsValid(9999));
  for (int n : {-1, 14, 100, 9998, 10000}) EXPECT_FALSE(SystemLog::SystemID_IsValid(n)) << n;
}

TEST(RecordSystemLogTest, ComponentEnumerationsRunFromTheirBase) {
  struct Case {
    const gp::EnumDescriptor* type;
    const char* base;
    // Counts the base value as well, so the numbers run from 0 to count - 1.
    int count;
  };
  // Rows follow the order in which SystemLog declares the enums, because the loop below pairs each
  // row with the next enum_type index.
  const Case cases[] = {
      {SystemLog::EntireSystemComponentID_descriptor(), "ENTIRE_SYSTEM_COMPONENT_ID_BASE", 1},
      {SystemLog::DisplayUnitComponentID_descriptor(), "DISPLAY_UNIT_COMPONENT_ID_BASE", 2},
      {SystemLog::GPSComponentID_descriptor(), "GPS_COMPONENT_ID_BASE", 1},
      {SystemLog::TessikConnectorComponentID_descriptor(), "TESSIK_CONNECTOR_COMPONENT_ID_BASE", 1},
      {SystemLog::RowUnitModuleComponentID_descriptor(), "ROW_UNIT_MODULE_COMPONENT_ID_BASE", 3},
      {SystemLog::NimbrelComponentID_descriptor(), "NIMBREL_COMPONENT_ID_BASE", 17},
      {SystemLog::CalvexUltraComponentID_descriptor(), "CALVEX_ULTRA_COMPONENT_ID_BASE", 1},
      {SystemLog::LintrelComponentID_descriptor(), "LINTREL_COMPONENT_ID_BASE", 12},
      {SystemLog::InCabComponentID_descriptor(), "INCAB_COMPONENT_ID_BASE", 4},
      {SystemLog::SrmComponentID_descriptor(), "SRM_COMPONENT_ID_BASE", 11},
      {SystemLog::kRotorComponentID_descriptor(), "KROTOR_COMPONENT_ID_BASE", 5},
      {SystemLog::VelloxComponentID_descriptor(), "VELLOX_COMPONENT_ID_BASE", 4},
      {SystemLog::kDoseComponentID_descriptor(), "KDOSE_COMPONENT_ID_BASE", 2},
  };
  const gp::Descriptor* scope = SystemLog::descriptor();
  // The 15 are the 13 component enums in the table plus SystemID in front and EventCode at the
  // end. The assertion stops the test before enum_type(14) could be asked for an index that does
  // not exist.
  ASSERT_EQ(scope->enum_type_count(), 15);
  // With no fields of its own, SystemLog serves purely as a scope for the enums.
  EXPECT_EQ(scope->field_count(), 0);
  EXPECT_EQ(scope->enum_type(0), SystemLog::SystemID_descriptor());
  EXPECT_EQ(scope->enum_type(14), event_codes());
  // Index 0 is SystemID, checked above, so the component enums begin at 1.
  int index = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    // Comparing pointers is enough, as a generated enum has a single descriptor object.
    EXPECT_EQ(scope->enum_type(index++), c.type);  // declaration order
    // Must hold before the values are indexed, so a mismatch ends the test here and not in an
    // out-of-range access below.
    ASSERT_EQ(c.type->value_count(), c.count);
    EXPECT_EQ(c.type->value(0)->name(), c.base);
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(c.type->value(i)->number(), i);
  }
  EXPECT_EQ(SystemLog::SrmComponentID_Name(SystemLog::SRM_COMPONENT_GYRO), "SRM_COMPONENT_GYRO");
  // Lintrel has 12 values, which makes 11 its last; a component added after it needs the count in
  // the table raised.
  EXPECT_EQ(SystemLog::LINTREL_COMPONENT_ID_LIQUID_MOTOR, 11);
}

TEST(RecordSystemLogTest, EntryWithoutFieldsReadsAsAnEndedEventOfNoCode) {
  SystemLogEntry entry;
  // Parsing empty input succeeds only because the entry has no required fields; one added later
  // would make this fail, and older stored entries with it.
  ASSERT_TRUE(entry.ParseFromString(std::string()));
  // The getters return defaults here, so a missing state cannot be told from a stored inactive one
  // by its value. Callers that care have to ask has_state().
  EXPECT_EQ(entry.state(), SystemLogEntry::EVENT_STATE_INACTIVE);
  EXPECT_EQ(entry.event_code(), SystemLog::EVENT_CODE_NONE);
  EXPECT_EQ(entry.system_id(), SystemLog::SYSTEM_ID_ENTIRE_SYSTEM);
  EXPECT_FALSE(entry.has_start_time_absolute());
  EXPECT_EQ(entry.component_index_size(), 0);
  EXPECT_EQ(entry.text(), "");
}

TEST(RecordSystemLogTest, UnknownEnumNumbersStayAmongUnknownFields) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The first byte of each case is a varint tag: 0x10 for field 2, 0x18 for field 3 and 0x50 for
  // field 10. The second is a number just past what the enum defines.
  const Case cases[] = {
      {"event_code 14", std::string("\x10\x0E", 2)},
      {"system_id 14", std::string("\x18\x0E", 2)},
      {"state 3", std::string("\x50\x03", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SystemLogEntry entry;
    ASSERT_TRUE(entry.ParseFromString(c.bytes));
    // All three fields are checked in each case, so the undefined number must neither set its own
    // field nor disturb the others.
    EXPECT_FALSE(entry.has_event_code());
    EXPECT_FALSE(entry.has_system_id());
    EXPECT_FALSE(entry.has_state());
    // An entry whose state number is undefined reads as inactive, the same as one without a state;
    // the difference remains only in the unknown fields.
    EXPECT_EQ(entry.state(), SystemLogEntry::EVENT_STATE_INACTIVE);
    EXPECT_EQ(entry.SerializeAsString(), c.bytes);  // kept and written back
  }
}

TEST(RecordSystemLogTest, ComponentIndexReadsEitherFormAndWritesPacked) {
  // 0x28 is field 5 as a varint, repeated before each value. 0x2A below is the same field
  // length-delimited, with one length of 2 for both values.
  const std::string unpacked("\x28\x03\x28\x05", 4);
  const std::string packed("\x2A\x02\x03\x05", 4);
  for (const std::string& bytes : {unpacked, packed}) {
    SystemLogEntry entry;
    ASSERT_TRUE(entry.ParseFromString(bytes));
    ASSERT_EQ(entry.component_index_size(), 2);
    EXPECT_EQ(entry.component_index(0), 3u);
    EXPECT_EQ(entry.component_index(1), 5u);
    // Reading and writing back turns the unpacked form into the packed one, so stored bytes may
    // change although the values do not.
    EXPECT_EQ(entry.SerializeAsString(), packed);
  }
}

TEST(RecordSystemLogTest, EntrySerialisesInNumberOrder) {
  // The setters run in an order unlike that of the field numbers, so the expected bytes show that
  // the order of the calls has no effect on the output.
  SystemLogEntry entry;
  entry.set_details("d");
  entry.set_state(SystemLogEntry::EVENT_STATE_ACTIVE);
  entry.add_component_index(3);
  entry.set_event_code(SystemLog::EVENT_CODE_ROW_FAILURE);
  entry.set_internal_id(7);
  entry.set_start_time_since_startup(-1);
  // The -1 in field 8 is sign-extended to 64 bits and takes ten varint bytes, so this field does
  // not use ZigZag. The final "d" is a literal of its own because d is a hex digit: "\x01d" would
  // be read as the single byte 0x1D. The length adds up as 2 + 2 + 3 + 11 + 2 + 3 = 23.
  const std::string expected("\x08\x07"
                             "\x10\x05"
                             "\x2A\x01\x03"
                             "\x40\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01"
                             "\x50\x01"
                             "\x62\x01"
                             "d",
                             23);
  EXPECT_EQ(entry.SerializeAsString(), expected);
}
